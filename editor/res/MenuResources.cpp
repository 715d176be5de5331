#include "MenuResources.h"

#include "Resource.h"
#include "platform/MDIFrameWnd.h"

using namespace platform;

namespace {

constexpr unsigned kAppExit = 0xE141;
constexpr unsigned kAppAbout = 0xE140;

MenuTemplate MainMenu()
{
    return MenuTemplate{
        IDR_MAINFRAME,
        {
            MenuPopup("&File", {MenuCommand("&New\tCtrl+N", ID_FILE_NEW), MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
                                MenuCommand("&Save\tCtrl+S", ID_FILE_SAVE_AUDIO), MenuCommand("Save &As...", 32842),
                                MenuSeparator(), MenuCommand("E&xit", kAppExit)}),
            MenuPopup("&Edit", {MenuCommand("&Undo\tCtrl+Z", ID_EDIT_UNDO), MenuCommand("&Redo\tCtrl+Y", ID_EDIT_REDO),
                                MenuSeparator(), MenuCommand("Cu&t Highlighted Section\tCtrl+X", ID_EDIT_CUT),
                                MenuCommand("Cut Between Markers", 32870),
                                MenuCommand("&Copy Highlighted Section\tCtrl+C", ID_EDIT_COPY),
                                MenuCommand("Copy Between Markers", 32871),
                                MenuCommand("&Delete Highlighted Section\tDel", ID_EDIT_DELETE_SECTION),
                                MenuCommand("Delete Between Markers", 32818), MenuSeparator(),
                                MenuCommand("&Paste Insert at Tracking Bar\tCtrl+V", ID_EDIT_PASTE_INSERT),
                                MenuCommand("Paste Insert at Begin Marker", 32872),
                                MenuCommand("Paste Over at Tracking Bar", 32789),
                                MenuCommand("Paste Over at Begin Marker", 32873),
                                MenuCommand("Paste Mix at Tracking Bar", 32815),
                                MenuCommand("Paste Mix at Begin Marker", 32816), MenuSeparator(),
                                MenuCommand("Edit Tag Info", 32846)}),
            MenuPopup("&Tools", {MenuCommand("Adjust Volume Levels", 32799), MenuCommand("Fade / Pan", 32802),
                                 MenuCommand("Mute Audio", 32803), MenuCommand("Insert Silence", 32865),
                                 MenuCommand("Stretch / Compress", 32859), MenuCommand("Reverse Audio", 32804),
                                 MenuCommand("Swap Left / Right Channels", 32798), MenuCommand("Copy Channel", 32805),
                                 MenuCommand("Invert Audio", 32860), MenuCommand("Change Audio Quality", 32814)}),
            MenuPopup("Effects", {MenuCommand("Echo / Delay", 32806), MenuCommand("Reverb", 42807),
                                  MenuCommand("Chorus", 32862), MenuCommand("Flange", 32863),
                                  MenuCommand("Multi Voice", 52808), MenuCommand("Equalizer", 32864),
                                  MenuCommand("Pitch Shift", 32861)}),
            MenuPopup("&Markers", {MenuCommand("Set &Begin Marker", 32855), MenuCommand("Set &End Marker", 32856),
                                   MenuCommand("Set &Highlighted Section As Markers", 32857), MenuSeparator(),
                                   MenuCommand("E&rase Begin Marker", 52813), MenuCommand("Er&ase End Marker", 32858),
                                   MenuCommand("Era&se Both Markers", 32817), MenuSeparator(),
                                   MenuCommand("Input Marker Times", 32829)}),
            MenuPopup("&View", {MenuCommand("&Zoom In", ID_VIEW_ZOOM_IN), MenuCommand("Zoom &Out", ID_VIEW_ZOOM_OUT),
                                MenuCommand("&Full View", 32795), MenuSeparator(),
                                MenuCommand("Audio Quality", ID_VIEW_AUDIO_QUALITY),
                                MenuCommand("&Audio Levels", ID_VIEW_AUDIO_LEVELS)}),
            MenuPopup("&Settings", {MenuCommand("I/O Device Settings", 42811), MenuCommand("Temp File Settings", 42812),
                                    MenuCommand("Color Settings", 32867), MenuCommand("Split File Settings", 32875)}),
            MenuPopup("&Window", {MenuCommand("&Cascade", ID_WINDOW_CASCADE),
                                  MenuCommand("Tile &Horizontally", ID_WINDOW_TILE_HORZ),
                                  MenuCommand("Tile &Vertically", ID_WINDOW_TILE_VERT)}),
            MenuPopup("&Help", {MenuCommand("Launch Help / Documentation\tF1", ID_HELP_LAUNCH),
                                MenuCommand("&About", kAppAbout)}),
        },
    };
}

MenuTemplate ViewContextMenu()
{
    return MenuTemplate{
        IDR_VIEW_CONTEXT,
        {MenuPopup("", {MenuCommand("Cut Highlighted Section", ID_EDIT_CUT),
                        MenuCommand("Copy Highlighted Section", ID_EDIT_COPY),
                        MenuCommand("Paste Insert at Tracking Bar", ID_EDIT_PASTE_INSERT),
                        MenuCommand("Paste Over at Tracking Bar", 32789),
                        MenuCommand("Delete Highlighted Section", ID_EDIT_DELETE_SECTION), MenuSeparator(),
                        MenuCommand("Set &Begin Marker", 32855), MenuCommand("Set &End Marker", 32856),
                        MenuCommand("Set &Highlighted Section As Markers", 32857), MenuSeparator(),
                        MenuCommand("E&rase Begin Marker", 52813), MenuCommand("Er&ase End Marker", 32858),
                        MenuCommand("Era&se Both Markers", 32817)})},
    };
}

} // namespace

const MenuTemplate& LoadMenuResource(int id)
{
    static const MenuTemplate main = MainMenu();
    static const MenuTemplate context = ViewContextMenu();
    static const MenuTemplate missing;
    if (id == IDR_MAINFRAME)
        return main;
    return id == IDR_VIEW_CONTEXT ? context : missing;
}
