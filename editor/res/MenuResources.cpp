/*
 * Describes the main menu bar and the waveform view's context menu as data and hands them out by
 * resource id. LoadMenuResource is the one way in: its first call builds both menus, and later
 * calls return the same objects. The marker commands come from one helper that both menus use, so
 * a change there shows in both. Entries carry only text and a command id; what a command does is
 * decided by whoever handles that id.
 */
#include "MenuResources.h"

#include <vector>

#include "OperationCodes.h"
#include "Resource.h"
#include "platform/MDIFrameWnd.h"
#include "platform/WinApp.h"

using namespace platform;

namespace {

// The marker commands, as the Markers menu and the view's context menu
// both show them.
std::vector<MenuItemTemplate> MarkerCommands()
{
    // The letter after each & is the access key, and the six differ: B, E, H, r, a, s. The Erase
    // entries mark later letters because E already belongs to "Set End Marker". A new entry needs
    // a letter that is still free here.
    return {
        MenuCommand("Set &Begin Marker", ID_MARKERS_SET_BEGIN),
        MenuCommand("Set &End Marker", ID_MARKERS_SET_END),
        MenuCommand("Set &Highlighted Section As Markers", ID_MARKERS_SET_FROM_SELECTION),
        MenuSeparator(),
        MenuCommand("E&rase Begin Marker", ID_MARKERS_ERASE_BEGIN),
        MenuCommand("Er&ase End Marker", ID_MARKERS_ERASE_END),
        MenuCommand("Era&se Both Markers", ID_MARKERS_ERASE_BOTH),
    };
}

// Adds to the shared list what only the menu bar offers.
std::vector<MenuItemTemplate> MarkersMenu()
{
    // The helper returns a new vector each time, so the two entries pushed below do not reach the
    // context menu. The result has nine entries, separators included.
    std::vector<MenuItemTemplate> entries = MarkerCommands();
    entries.push_back(MenuSeparator());
    entries.push_back(MenuCommand("Input Marker Times", ID_MARKERS_INPUT_TIMES));
    return entries;
}

// The order of the list is the order on the bar, and the filler has to stay last to take up the
// space after Help.
MenuTemplate MainMenu()
{
    // Text after \t is the shortcut shown at the entry's right; it is only a label, and the key
    // itself has to be bound elsewhere, so the two must be changed together. Actions on the
    // highlighted section and between the markers have separate ids, as with ID_EDIT_CUT and
    // ID_EDIT_CUT_MARKER. An id's prefix does not always name its menu: Pitch Shift stands under
    // Effects with ID_TOOLS_PITCH_SHIFT. Among the popups, Effects alone has no access key; E
    // opens Edit.
    return MenuTemplate{
        IDR_MAINFRAME,
        {
            MenuPopup("&File", {
                                   MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
                                   MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
                                   MenuCommand("&Save\tCtrl+S", ID_FILE_SAVE_AUDIO),
                                   MenuCommand("Save &As...", ID_FILE_SAVE_AS_AUDIO),
                                   MenuSeparator(),
                                   MenuCommand("E&xit", ID_APP_EXIT),
                               }),
            MenuPopup("&Edit", {
                                   MenuCommand("&Undo\tCtrl+Z", ID_EDIT_UNDO),
                                   MenuCommand("&Redo\tCtrl+Y", ID_EDIT_REDO),
                                   MenuSeparator(),
                                   MenuCommand("Cu&t Highlighted Section\tCtrl+X", ID_EDIT_CUT),
                                   MenuCommand("Cut Between Markers", ID_EDIT_CUT_MARKER),
                                   MenuCommand("&Copy Highlighted Section\tCtrl+C", ID_EDIT_COPY),
                                   MenuCommand("Copy Between Markers", ID_EDIT_COPY_MARKER),
                                   MenuCommand("&Delete Highlighted Section\tDel", ID_EDIT_DELETE_SECTION),
                                   MenuCommand("Delete Between Markers", ID_EDIT_DELETE_MARKER),
                                   MenuSeparator(),
                                   MenuCommand("&Paste Insert at Tracking Bar\tCtrl+V", ID_EDIT_PASTE_INSERT),
                                   MenuCommand("Paste Insert at Begin Marker", ID_EDIT_PASTE_INSERT_MARKER),
                                   MenuCommand("Paste Over at Tracking Bar", ID_EDIT_PASTE_OVER),
                                   MenuCommand("Paste Over at Begin Marker", ID_EDIT_PASTE_OVER_MARKER),
                                   MenuCommand("Paste Mix at Tracking Bar", ID_EDIT_PASTE_MIX),
                                   MenuCommand("Paste Mix at Begin Marker", ID_EDITOR_EDIT_MARKER_PASTE_MIX),
                                   MenuSeparator(),
                                   MenuCommand("Edit Tag Info", ID_EDIT_TAG_INFO),
                               }),
            MenuPopup("&Tools", {
                                    MenuCommand("Adjust Volume Levels", ID_TOOLS_VOLUME),
                                    MenuCommand("Fade / Pan", ID_TOOLS_FADE),
                                    MenuCommand("Mute Audio", ID_TOOLS_MUTE),
                                    MenuCommand("Insert Silence", ID_TOOLS_INSERT_SILENCE),
                                    MenuCommand("Stretch / Compress", ID_TOOLS_STRETCH_COMPRESS),
                                    MenuCommand("Reverse Audio", ID_TOOLS_REVERSE),
                                    MenuCommand("Swap Left / Right Channels", ID_TOOLS_SWAP),
                                    MenuCommand("Copy Channel", ID_TOOLS_COPY_CHANNEL),
                                    MenuCommand("Invert Audio", ID_TOOLS_INVERT),
                                    MenuCommand("Change Audio Quality", ID_TOOLS_CHANGE_QUALITY),
                                }),
            MenuPopup("Effects", {
                                     MenuCommand("Echo / Delay", ID_EFFECTS_ECHO),
                                     MenuCommand("Reverb", ID_EFFECTS_REVERB),
                                     MenuCommand("Chorus", ID_EFFECTS_CHORUS),
                                     MenuCommand("Flange", ID_EFFECTS_FLANGE),
                                     MenuCommand("Multi Voice", ID_EFFECTS_MULTI_VOICE),
                                     MenuCommand("Equalizer", ID_EFFECTS_EQUALIZER),
                                     MenuCommand("Pitch Shift", ID_TOOLS_PITCH_SHIFT),
                                 }),
            MenuPopup("&Markers", MarkersMenu()),
            MenuPopup("&View", {
                                   MenuCommand("&Zoom In", ID_VIEW_ZOOM_IN),
                                   MenuCommand("Zoom &Out", ID_VIEW_ZOOM_OUT),
                                   MenuCommand("&Full View", ID_VIEW_FULL_VIEW),
                                   MenuSeparator(),
                                   MenuCommand("Audio Quality", ID_VIEW_AUDIO_QUALITY),
                                   MenuCommand("&Audio Levels", ID_VIEW_AUDIO_LEVELS),
                               }),
            MenuPopup("&Settings", {
                                       MenuCommand("I/O Device Settings", ID_SETTINGS_IO_DEVICE),
                                       MenuCommand("Temp File Settings", ID_SETTINGS_TEMP_FILE),
                                       MenuCommand("Color Settings", ID_SETTINGS_COLOR),
                                       MenuCommand("Split File Settings", ID_SETTINGS_SPLIT_FILE),
                                   }),
            MenuPopup("&Window", {
                                     MenuCommand("&Cascade", ID_WINDOW_CASCADE),
                                     MenuCommand("Tile &Horizontally", ID_WINDOW_TILE_HORZ),
                                     MenuCommand("Tile &Vertically", ID_WINDOW_TILE_VERT),
                                 }),
            MenuPopup("&Help", {
                                   MenuCommand("Launch Help / Documentation\tF1", ID_HELP_LAUNCH),
                                   MenuCommand("&About", ID_APP_ABOUT),
                               }),
            // Paints the bar white up to the window's edge; nothing handles it.
            MenuCommand("NADA", ID_MENU_FILLER),
        },
    };
}

// The editing entries use the same ids as the Edit menu, so one handler can serve both places.
// Their texts leave out shortcuts and access keys, while the marker entries added below keep
// theirs.
MenuTemplate ViewContextMenu()
{
    // The entries sit inside a single untitled popup, not at the top level, so code that shows
    // this menu has to take the first item's popup. The closing separator divides the editing
    // entries from the marker entries that follow.
    MenuTemplate menu{
        IDR_VIEW_CONTEXT,
        {MenuPopup("", {
                           MenuCommand("Cut Highlighted Section", ID_EDIT_CUT),
                           MenuCommand("Copy Highlighted Section", ID_EDIT_COPY),
                           MenuCommand("Paste Insert at Tracking Bar", ID_EDIT_PASTE_INSERT),
                           MenuCommand("Paste Over at Tracking Bar", ID_EDIT_PASTE_OVER),
                           MenuCommand("Delete Highlighted Section", ID_EDIT_DELETE_SECTION),
                           MenuSeparator(),
                       })},
    };
    // This reference stays good only while `menu.items` itself does not grow; the loop below adds
    // to the inner list, not to that one.
    std::vector<MenuItemTemplate>& entries = menu.items.front().popup;
    // The temporary vector lives until the loop ends, and nothing else uses it, so its items can
    // be moved out and not copied.
    for (MenuItemTemplate& item : MarkerCommands())
        entries.push_back(std::move(item));
    // The popup now has 13 entries: five commands, a separator and the seven from MarkerCommands.
    return menu;
}

} // namespace

// Returns a reference that stays valid until the program ends. The menus are shared and constant,
// so a caller that wants to alter one has to work on a copy.
const MenuTemplate& LoadMenuResource(int id)
{
    // All three statics are set up on the first call, whichever id is asked for, and C++
    // guarantees that this happens once even with several threads.
    static const MenuTemplate main = MainMenu();
    static const MenuTemplate context = ViewContextMenu();
    // Stands in for an unknown id, so the function can return a reference in each case. It has no
    // items, and callers can tell a missing menu by that; taking its first item would be an error.
    static const MenuTemplate missing;
    if (id == IDR_MAINFRAME)
        return main;
    // A new menu needs its own static above and its own test here, or its id falls through to the
    // empty one.
    return id == IDR_VIEW_CONTEXT ? context : missing;
}
