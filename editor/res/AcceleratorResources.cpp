/*
 * Builds the main window's key table in code and hands out a reference to it by resource id.
 * MainFrameKeys enters the letter commands in pairs through AddControlLetter, then appends the
 * remaining keys as they stand.
 */
#include "AcceleratorResources.h"

#include <vector>

#include "Resource.h"
#include "platform/VirtualKeyCodes.h"

using namespace platform;

namespace {

// Every Ctrl+letter key also works with Shift held: a user with Caps Lock
// habits or a reached-for Shift still gets the command.
void AddControlLetter(std::vector<ACCEL>& keys, char letter, int command)
{
    // The character doubles as the virtual key code, which holds for capitals only: 'C' is 0x43,
    // the C key, while 'c' would be 0x63, a key of the number pad.
    keys.push_back({FVIRTKEY | FCONTROL, unsigned(letter), unsigned(command)});
    keys.push_back({FVIRTKEY | FCONTROL | FSHIFT, unsigned(letter), unsigned(command)});
}

AcceleratorTemplate MainFrameKeys()
{
    AcceleratorTemplate table{IDR_MAINFRAME, {}};
    std::vector<ACCEL>& keys = table.entries;
    const struct {
        char letter;
        int command;
    } letters[] = {
        {'C', ID_EDIT_COPY}, {'X', ID_EDIT_CUT},     {'V', ID_EDIT_PASTE_INSERT}, {'Z', ID_EDIT_UNDO},
        {'Y', ID_EDIT_REDO}, {'L', ID_PLAY_LOOP},    {'R', ID_RECORD},            {'N', ID_FILE_NEW},
        {'O', ID_FILE_OPEN}, {'S', ID_FILE_SAVE_AUDIO},
    };
    for (const auto& entry : letters)
        AddControlLetter(keys, entry.letter, entry.command);
    // Each combination of modifiers needs a row of its own: Delete alone removes the section, with
    // Shift it cuts, and F1 is listed twice to work with and without Shift.
    const ACCEL others[] = {
        {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
        {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {FVIRTKEY, VK_DELETE, ID_EDIT_DELETE_SECTION},
        {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
        {FVIRTKEY, VK_SPACE, ID_PLAY},
        {FVIRTKEY, VK_ESCAPE, ID_STOP},
        {FVIRTKEY | FCONTROL, VK_LEFT, ID_REWIND},
        {FVIRTKEY | FCONTROL, VK_RIGHT, ID_FAST_FORWARD},
        {FVIRTKEY | FCONTROL, VK_ADD, ID_VIEW_ZOOM_IN},
        {FVIRTKEY | FCONTROL, VK_SUBTRACT, ID_VIEW_ZOOM_OUT},
        {FVIRTKEY, VK_F1, ID_HELP_LAUNCH},
        {FVIRTKEY | FSHIFT, VK_F1, ID_HELP_LAUNCH},
    };
    keys.insert(keys.end(), std::begin(others), std::end(others));
    return table;
}

} // namespace

const AcceleratorTemplate& LoadAcceleratorResource(int id)
{
    // Both tables are built once, on the first call, and live until the program ends, so a caller
    // may keep the reference.
    static const AcceleratorTemplate mainFrame = MainFrameKeys();
    static const AcceleratorTemplate missing;
    return id == IDR_MAINFRAME ? mainFrame : missing;
}
