/*
 * Drives the tool and effect dialogs from the main menu of a document window and compares the
 * resulting work file with samples computed in the test. Frames builds both the opening audio and
 * each expected result from a function of frame and channel, so a tool's effect is written as a
 * small formula over Sample. Each test queues its dialog steps on a ModalScript, chooses the menu
 * command, then checks the file, the undo count and the message boxes. The rows of a test share
 * one open document, so every row that changes the audio undoes its change before the next begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "FXDialog.h"
#include "FXResource.h"
#include "MenuResources.h"
#include "OperationCodes.h"
#include "RegionToolResource.h"
#include "TempoToolResource.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ListBox.h"
#include "platform/ScrollBar.h"
#include "platform/Static.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"

using namespace platform;
using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

// Adds to missing each id that has no control of type Control. The dynamic_cast gives null both
// for an absent control and for one of another class, so a single test catches the two cases.
// Results are collected rather than asserted here, so one run reports every gap of a dialog
// together.
template <typename Control>
void Need(const CDialog& dialog, bool groupOn, std::initializer_list<int> ids, std::vector<int>* missing)
{
    // A group that is switched off asks for nothing; its controls may be there or not.
    if (!groupOn)
        return;
    for (int id : ids) {
        if (!dynamic_cast<Control*>(dialog.GetDlgItem(id)))
            missing->push_back(id);
    }
}

// The controls the dialog's switched-on groups work with that its window
// lacks, or has as another kind of control.
std::vector<int> MissingControls(const CFXDialog& d)
{
    std::vector<int> missing;
    Need<CButton>(d, d.m_bHasApplyTo, {IDC_FX_APPLY_HIGHLIGHTED, IDC_FX_APPLY_MARKERS, IDC_FX_APPLY_ALL}, &missing);
    Need<CComboBox>(d, d.m_bHasUnits, {IDC_FX_UNITS}, &missing);
    Need<CComboBox>(d, d.m_bHasSlope, {IDC_FX_SLOPE}, &missing);
    Need<CButton>(d, d.m_bHasLock, {IDC_FX_LOCK}, &missing);
    Need<CButton>(d, d.m_bHasLockInitialFinal, {IDC_FX_LOCK_INITIAL_FINAL}, &missing);
    Need<CButton>(d, d.m_bHasChannels, {IDC_FX_LEFT_CHANNEL, IDC_FX_RIGHT_CHANNEL}, &missing);
    Need<CComboBox>(d, d.m_bHasScrollTool, {IDC_FX_SCROLL_TOOL}, &missing);
    Need<CScrollBar>(d, d.m_bHasScrollTool, {IDC_FX_SCROLL_LEFT, IDC_FX_SCROLL_RIGHT}, &missing);
    Need<CEdit>(d, d.m_volume1.bHasEdits, {IDC_FX_VOLUME1_LEFT, IDC_FX_VOLUME1_RIGHT}, &missing);
    Need<CStatic>(d, d.m_volume1.bHasEdits, {IDC_FX_VOLUME1_UNIT_LEFT, IDC_FX_VOLUME1_UNIT_RIGHT}, &missing);
    Need<CScrollBar>(d, d.m_volume1.bHasSliders, {IDC_FX_VOLUME1_BAR_LEFT, IDC_FX_VOLUME1_BAR_RIGHT}, &missing);
    Need<CEdit>(d, d.m_volume2.bHasEdits, {IDC_FX_VOLUME2_LEFT, IDC_FX_VOLUME2_RIGHT}, &missing);
    Need<CStatic>(d, d.m_volume2.bHasEdits, {IDC_FX_VOLUME2_UNIT_LEFT, IDC_FX_VOLUME2_UNIT_RIGHT}, &missing);
    Need<CScrollBar>(d, d.m_volume2.bHasSliders, {IDC_FX_VOLUME2_BAR_LEFT, IDC_FX_VOLUME2_BAR_RIGHT}, &missing);
    // The array starts at pair 3 while FX_PAIR_EDITS starts at pair 1, hence the two different
    // offsets: pair 5 reads values[2], which is m_value5, and row 4 of the id table. Adding a pair
    // means changing the array and the loop bounds together.
    const FXValuePair* values[] = {&d.m_value3, &d.m_value4, &d.m_value5, &d.m_value6, &d.m_value7};
    for (int pair = 3; pair <= 7; ++pair)
        Need<CEdit>(d, values[pair - 3]->bPresent, {FX_PAIR_EDITS[pair - 1][0], FX_PAIR_EDITS[pair - 1][1]}, &missing);
    Need<CEdit>(d, d.m_ratio.bPresent, {IDC_FX_RATIO_LEFT, IDC_FX_RATIO_RIGHT}, &missing);
    Need<CScrollBar>(d, d.m_ratio.bHasSliders, {IDC_FX_RATIO_BAR_LEFT, IDC_FX_RATIO_BAR_RIGHT}, &missing);
    Need<CListBox>(d, d.m_bHasPresets, {IDC_FX_PRESET_LIST}, &missing);
    Need<CEdit>(d, d.m_bHasPresets, {IDC_FX_PRESET_NAME}, &missing);
    Need<CButton>(d, d.m_bHasPresets, {IDC_FX_PRESET_ADD, IDC_FX_PRESET_REMOVE}, &missing);
    return missing;
}

// The entries of the main menu's pull-down menu of that title.
std::vector<unsigned> MenuCommands(const std::string& title)
{
    std::vector<unsigned> ids;
    for (const MenuItemTemplate& popup : LoadMenuResource(IDR_MAINFRAME).items) {
        // The title is compared as stored in the resource, mnemonic ampersand included, so callers
        // pass "&Tools" but "Effects". A title that matches nothing gives an empty list.
        if (popup.text != title)
            continue;
        for (const MenuItemTemplate& item : popup.popup) {
            // Entries with id 0 carry no command to choose, so they are left out of the comparison
            // with the table of tools.
            if (item.id != 0)
                ids.push_back(item.id);
        }
    }
    return ids;
}

// A stereo 16-bit document: frame i holds left 100 * i + 1 and right
// -(100 * i + 2), so every tool changes every frame in its own way.
constexpr uint32_t kFrames = 3000;

// The remainder keeps values within 16 bits, so the pattern repeats every 300 frames: frame 299
// holds 29901 and -29902, and frame 300 is back at 1 and -2. No sample is 0, so muting alters each
// one, and the largest size, 29902, can be negated without overflow.
int16_t Sample(uint32_t frame, int channel)
{
    const int value = int(100 * frame % 30000) + 1 + channel;
    return int16_t(channel == 0 ? value : -value);
}

// Lays the samples out as interleaved 16-bit stereo, 4 bytes a frame, left first. Passing Sample
// gives the opening audio; passing a row's result function gives the bytes expected after the
// tool.
Bytes Frames(const std::function<int16_t(uint32_t frame, int channel)>& sample)
{
    Bytes pcm(kFrames * 4);
    for (uint32_t frame = 0; frame < kFrames; ++frame) {
        for (int channel = 0; channel < 2; ++channel) {
            const int16_t value = sample(frame, channel);
            // The index counts samples and is then doubled to bytes: frame 5, right channel, is
            // sample 11 at byte 22. The copy through memcpy avoids writing an int16_t through a
            // byte pointer.
            std::memcpy(&pcm[(frame * 2 + uint32_t(channel)) * 2], &value, 2);
        }
    }
    return pcm;
}

class ToolMenuDialogs : public DocumentWindowFixture {
public:
    // Takes path and size from the document at each call, so a comparison made after a tool or an
    // undo sees the work file as it stands then.
    Bytes WorkFile() const { return Contents(edoc->workFile.pcmPath, edoc->workFile.pcmSize); }
};

} // namespace

// Every entry of the Tools and Effects menus opens its parameter dialog
// with the controls of every group it switched on, and without a box.
TEST_F(ToolMenuDialogs, EveryToolDialogOpensFromTheMenuWithTheControlsOfItsGroups)
{
    struct Case {
        unsigned command;
        int dialogTemplate;
        const char* caption;
        const char* placeholderReason; // set: the least form stands in for the tool's own dialog
    };
    const Case cases[] = {
        {ID_TOOLS_VOLUME, IDD_VOLUME, "Adjust Volume Level", nullptr},
        {ID_TOOLS_FADE, IDD_FADE, "Fade Audio In / Out", nullptr},
        {ID_TOOLS_MUTE, IDD_MUTE, "Mute", nullptr},
        {ID_TOOLS_INSERT_SILENCE, IDD_INSERT_SILENCE, "Insert Silence", nullptr},
        {ID_TOOLS_STRETCH_COMPRESS, IDD_STRETCH_COMPRESS, "Stretch / Compress Audio", nullptr},
        {ID_TOOLS_REVERSE, IDD_REVERSE, "Reverse", nullptr},
        {ID_TOOLS_SWAP, IDD_SWAP, "Swap Channels", nullptr},
        {ID_TOOLS_COPY_CHANNEL, IDD_COPY_CHANNEL, "Copy Channel", nullptr},
        {ID_TOOLS_INVERT, IDD_INVERT, "Invert Audio", nullptr},
        {ID_TOOLS_CHANGE_QUALITY, IDD_CHANGE_QUALITY, "Change Current Audio Quality", nullptr},
        {ID_EFFECTS_ECHO, IDD_ECHO, "Echo / Delay", nullptr},
        {ID_EFFECTS_REVERB, IDD_REVERB, "Reverb", nullptr},
        {ID_EFFECTS_CHORUS, IDD_CHORUS, "Chorus", nullptr},
        {ID_EFFECTS_FLANGE, IDD_FLANGE, "Flange", nullptr},
        {ID_EFFECTS_MULTI_VOICE, IDD_MULTI_VOICE, "Multi Voice", nullptr},
        {ID_EFFECTS_EQUALIZER, IDD_EQUALIZER, "Equalizer", nullptr},
        {ID_TOOLS_PITCH_SHIFT, IDD_PITCH_SHIFT, "Pitch Shift", nullptr},
    };
    // Both lists are sorted and compared whole, so a menu entry without a row, a row without a
    // menu entry and a command listed twice each stop the test before a dialog is opened.
    std::vector<unsigned> listed;
    for (const Case& c : cases)
        listed.push_back(c.command);
    std::vector<unsigned> inMenus = MenuCommands("&Tools");
    for (unsigned id : MenuCommands("Effects"))
        inMenus.push_back(id);
    std::sort(listed.begin(), listed.end());
    std::sort(inMenus.begin(), inMenus.end());
    ASSERT_EQ(listed, inMenus) << "every entry of the two menus has a row";

    OpenWindow(16, 2, Frames(Sample));
    // A fatal assertion inside OpenWindow only returns from that helper, so the test has to stop
    // here itself before it uses the document.
    ASSERT_FALSE(HasFatalFailure());
    // A highlighted section and both markers: every Apply To radio is in play.
    edoc->selectionStart = 400;
    edoc->selectionEnd = 800;
    edoc->beginMarker = 1200;
    edoc->endMarker = 1600;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + (c.placeholderReason ? std::string(" (") + c.placeholderReason + ")" : ""));
        // The recorder outlives the row, so it is emptied to keep one tool's message from being
        // charged to the next.
        boxes.Clear();
        ModalScript script;
        std::string caption;
        std::vector<int> missing;
        bool isToolDialog = false;
        script.Then([&](DialogDriver& driver) {
            caption = driver.Dialog().GetWindowText();
            // The pointer form of the cast yields null for a dialog of another class instead of
            // throwing; isToolDialog then stays false and missing stays empty. The controls are
            // looked up here because their windows exist only while the dialog is open.
            if (const auto* dialog = dynamic_cast<const CFXDialog*>(&driver.Dialog())) {
                isToolDialog = true;
                missing = MissingControls(*dialog);
            }
            // Change Audio Quality's Cancel has an id of its own.
            if (!driver.Press(IDCANCEL))
                driver.Press(IDC_CQ_CANCEL);
        });
        ASSERT_TRUE(ChooseMenuCommand(*frame, c.command));
        EXPECT_EQ(script.Shown(), std::vector<int>{c.dialogTemplate});
        EXPECT_EQ(caption, c.caption);
        // Change Audio Quality is a plain dialog, with no parameter groups.
        EXPECT_EQ(isToolDialog, c.command != ID_TOOLS_CHANGE_QUALITY);
        EXPECT_EQ(missing, std::vector<int>{});
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
        // The dialog was cancelled, so opening it must not have recorded a step to undo.
        EXPECT_EQ(edoc->undoCount, 0);
    }
}

// OK in each dialog runs the tool over the document from the menu; Undo
// from the Edit menu gives the audio back.
TEST_F(ToolMenuDialogs, SampleToolsRunFromTheMenuAndUndo)
{
    struct Case {
        unsigned command;
        // The sample expected at a frame and channel once the tool has run over the whole file.
        std::function<int16_t(uint32_t frame, int channel)> result;
    };
    // For frame 0, which holds 1 and -2, Invert expects -1 and 2, Swap expects -2 and 1, and
    // Reverse expects frame 2999's pair, 29901 and -29902.
    const Case cases[] = {
        {ID_TOOLS_MUTE, [](uint32_t, int) { return int16_t(0); }},
        {ID_TOOLS_INVERT, [](uint32_t frame, int channel) { return int16_t(-Sample(frame, channel)); }},
        {ID_TOOLS_REVERSE, [](uint32_t frame, int channel) { return Sample(kFrames - 1 - frame, channel); }},
        {ID_TOOLS_SWAP, [](uint32_t frame, int channel) { return Sample(frame, 1 - channel); }},
    };
    OpenWindow(16, 2, Frames(Sample));
    ASSERT_FALSE(HasFatalFailure());
    const Bytes original = WorkFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        boxes.Clear();
        ModalScript script;
        script.Then([](DialogDriver& driver) {
            // Nothing highlighted and no markers: the whole file.
            EXPECT_TRUE(driver.IsChecked(IDC_FX_APPLY_ALL));
            driver.Press(IDOK);
        });
        ASSERT_TRUE(ChooseMenuCommand(*frame, c.command));
        // Nothing pending means the dialog really opened and took its step; without this a command
        // that skipped the dialog could pass.
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(WorkFile(), Frames(c.result));
        EXPECT_EQ(edoc->undoCount, 1);
        // The undo is checked and also puts the audio back for the next row, whose expected result
        // is computed from the untouched samples.
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_UNDO));
        EXPECT_EQ(WorkFile(), original);
        EXPECT_EQ(edoc->undoCount, 0);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    }
}

// A channel the user unchecks keeps its samples, and stays unchecked at
// the next opening of the same tool.
TEST_F(ToolMenuDialogs, ChannelChecksChooseTheChannelsTheToolChanges)
{
    struct Case {
        unsigned command;
        int unchecked;
        std::function<int16_t(uint32_t frame, int channel)> result;
    };
    // Frame 0 starts as 1 and -2. Mute without the left channel gives 1 and 0, Invert without the
    // right gives -1 and -2, and Reverse without the left gives 1 and -29902. Each row unchecks
    // the other channel from the row before, so a check carried over from one tool to the next
    // would spoil the result.
    const Case cases[] = {
        {ID_TOOLS_MUTE, IDC_FX_LEFT_CHANNEL,
         [](uint32_t frame, int channel) { return channel == 0 ? Sample(frame, 0) : int16_t(0); }},
        {ID_TOOLS_INVERT, IDC_FX_RIGHT_CHANNEL,
         [](uint32_t frame, int channel) { return int16_t(channel == 0 ? -Sample(frame, 0) : Sample(frame, 1)); }},
        {ID_TOOLS_REVERSE, IDC_FX_LEFT_CHANNEL,
         [](uint32_t frame, int channel) { return Sample(channel == 0 ? frame : kFrames - 1 - frame, channel); }},
    };
    OpenWindow(16, 2, Frames(Sample));
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // One script serves two openings of the same tool: the first step unchecks and runs it,
        // the second only looks and cancels.
        ModalScript script;
        script.Then([&](DialogDriver& driver) {
            driver.Check(c.unchecked, false);
            driver.Press(IDOK);
        });
        bool stillUnchecked = false;
        script.Then([&](DialogDriver& driver) {
            stillUnchecked = !driver.IsChecked(c.unchecked);
            driver.Press(IDCANCEL);
        });
        ASSERT_TRUE(ChooseMenuCommand(*frame, c.command));
        EXPECT_EQ(WorkFile(), Frames(c.result));
        ASSERT_TRUE(ChooseMenuCommand(*frame, c.command));
        EXPECT_TRUE(stillUnchecked);
        EXPECT_EQ(script.Pending(), 0u);
        // One undo is enough, since the second opening was cancelled and changed nothing.
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_UNDO));
        EXPECT_EQ(WorkFile(), Frames(Sample));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    }
}
