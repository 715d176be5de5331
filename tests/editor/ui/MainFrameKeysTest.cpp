/*
 * Sends key presses to a real frame window and checks which command ids come out, using the same
 * accelerator table as the main frame. The fixture loads that table into a frame that records
 * commands instead of running them, and CommandOf turns one press into one id. One test takes its
 * expectations from the table itself, the other from a hand-written list, so a changed table entry
 * shows up in the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AcceleratorResources.h"
#include "Resource.h"
#include "platform/MDIFrameWnd.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::PressKey;

namespace {

// A main window that notes every command it gets.
class KeyFrame : public CMDIFrameWnd {
public:
    // The range starts at 1, which leaves 0 free for CommandOf to mean that no command came.
    KeyFrame() { MapCommandRange(1, 0xFFFF, [this](unsigned id) { commands.push_back(int(id)); }); }
    std::vector<int> commands;
};

class MainFrameKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        ASSERT_TRUE(frame.LoadFrame("Main", {0, 0, 640, 480}));
        frame.LoadAccelTable(LoadAcceleratorResource(IDR_MAINFRAME));
        frame.ShowWindow(true);
    }
    void TearDown() override
    {
        frame.DestroyWindow();
        platform::testing::FlushDestroyedWindows();
    }

    // The command one key press gives, 0 for none.
    int CommandOf(unsigned key, unsigned char modifiers)
    {
        frame.commands.clear();
        PressKey(frame, key, modifiers);
        // Two commands from one press also give 0, so a key that is expected to have a command
        // fails if it fires twice.
        return frame.commands.size() == 1 ? frame.commands.front() : 0;
    }

    KeyFrame frame;
};

} // namespace

TEST_F(MainFrameKeys, EveryControlLetterAlsoWorksWithShift)
{
    int letters = 0;
    for (const ACCEL& entry : LoadAcceleratorResource(IDR_MAINFRAME).entries) {
        // With FVIRTKEY masked off, the flags must be exactly FCONTROL: entries that already carry
        // Shift or Alt are skipped, as are keys outside A to Z such as VK_INSERT.
        if ((entry.fVirt & ~FVIRTKEY) != FCONTROL || entry.key < 'A' || entry.key > 'Z')
            continue;
        SCOPED_TRACE(std::string(1, char(entry.key)));
        ++letters;
        EXPECT_EQ(CommandOf(entry.key, FCONTROL), int(entry.cmd));
        EXPECT_EQ(CommandOf(entry.key, FCONTROL | FSHIFT), int(entry.cmd));
        EXPECT_EQ(CommandOf(entry.key, FCONTROL | FALT), 0);
        EXPECT_EQ(CommandOf(entry.key, 0), 0);
    }
    // Keeps the loop from passing on an empty or shortened table. The ten are C, X, V, Z, Y, L, R,
    // N, O and S.
    EXPECT_EQ(letters, 10);
}

TEST_F(MainFrameKeys, EachCommandHasItsKeys)
{
    const struct {
        unsigned key;
        unsigned char modifiers;
        int command;
    } keys[] = {
        {'C', FCONTROL, ID_EDIT_COPY},
        {VK_INSERT, FCONTROL, ID_EDIT_COPY},
        {'X', FCONTROL, ID_EDIT_CUT},
        {VK_DELETE, FSHIFT, ID_EDIT_CUT},
        {VK_DELETE, 0, ID_EDIT_DELETE_SECTION},
        {'V', FCONTROL, ID_EDIT_PASTE_INSERT},
        {VK_INSERT, FSHIFT, ID_EDIT_PASTE},
        {'Z', FCONTROL, ID_EDIT_UNDO},
        {VK_BACK, FALT, ID_EDIT_UNDO},
        {'Y', FCONTROL, ID_EDIT_REDO},
        {VK_SPACE, 0, ID_PLAY},
        {'L', FCONTROL, ID_PLAY_LOOP},
        {'R', FCONTROL, ID_RECORD},
        {'N', FCONTROL, ID_FILE_NEW},
        {'O', FCONTROL, ID_FILE_OPEN},
        {'S', FCONTROL, ID_FILE_SAVE_AUDIO},
        {VK_ESCAPE, 0, ID_STOP},
        {VK_LEFT, FCONTROL, ID_REWIND},
        {VK_RIGHT, FCONTROL, ID_FAST_FORWARD},
        {VK_ADD, FCONTROL, ID_VIEW_ZOOM_IN},
        {VK_SUBTRACT, FCONTROL, ID_VIEW_ZOOM_OUT},
        {VK_OEM_PLUS, FCONTROL, 0}, // the main keyboard's plus is not the keypad's
        {VK_F1, 0, ID_HELP_LAUNCH},
        {VK_F1, FSHIFT, ID_HELP_LAUNCH},
        {VK_LEFT, 0, 0},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(std::to_string(k.key) + " with " + std::to_string(k.modifiers));
        EXPECT_EQ(CommandOf(k.key, k.modifiers), k.command);
    }
}
