/*
 * Checks how command maps choose a handler for an identifier and a notification code, and how
 * update handlers set the state of a menu or toolbar item. A plain target with overlapping entries
 * logs what runs, and a small item records the check it is given. The last test sends real mouse
 * clicks through a dialog's buttons, to show that its own map is reached and comes before the
 * handling of the base class.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "platform/CmdTarget.h"
#include "platform/CmdUI.h"
#include "platform/Dialog.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

constexpr int kChange = 0x300; // an edit's change
constexpr int kSelect = 1;     // a list's new selection

// Logs each handler that runs. Its entries overlap on purpose: 12 lies inside the range 10 to 19,
// and 5 is mapped for a change notification but not as a command.
class Target : public CCmdTarget {
public:
    Target()
    {
        MapCommand(1, [this] { log.push_back("one"); });
        MapControl(kChange, 5, [this] { log.push_back("change 5"); });
        MapCommandRange(10, 19, [this](unsigned id) { log.push_back("range " + std::to_string(id)); });
        MapCommand(12, [this] { log.push_back("twelve"); }); // a later entry wins
        MapControlRange(kSelect, 20, 29, [this](unsigned id) { log.push_back("select " + std::to_string(id)); });
        // Reads the flag each time it is asked, so a test can switch the command off and on after
        // construction.
        MapUpdateCommandUI(1, [this](CCmdUI* ui) { ui->Enable(oneEnabled); });
        // Turns the identifier into a check value: 10 gives 0 and 11 gives 1.
        MapUpdateCommandUIRange(10, 11, [](CCmdUI* ui) { ui->SetCheck(int(ui->m_nID) - 10); });
    }

    std::vector<std::string> log;
    bool oneEnabled = true;
};

// An item that shows what its update asked for.
class Item : public CCmdUI {
public:
    using CCmdUI::CCmdUI;
    // Stays -1 while no handler sets a check, which keeps that case apart from an explicit 0.
    int check = -1;

protected:
    void ApplyCheck(int value) override { check = value; }
};

} // namespace

// A handler is found by identifier and code together: 5 runs for its change code but not as a
// command, and 20 to 29 run for a selection alone. Both ends of the ranges are tried, as is 30,
// one past the last.
TEST(CommandMaps, ACommandRunsTheNewestEntryForItsIdAndCode)
{
    const struct {
        unsigned id;
        int code;
        const char* runs; // empty: not handled
    } cases[] = {
        {1, CN_COMMAND, "one"},          {1, kChange, ""},          {5, CN_COMMAND, ""},
        {5, kChange, "change 5"},        {10, CN_COMMAND, "range 10"}, {12, CN_COMMAND, "twelve"},
        {19, CN_COMMAND, "range 19"},    {20, CN_COMMAND, ""},      {25, kSelect, "select 25"},
        {30, kSelect, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " code " + std::to_string(c.code));
        // A new target for each case, so the log holds what this one message ran.
        Target target;
        const bool handledIt = target.OnCmdMsg(c.id, c.code);
        EXPECT_EQ(handledIt, *c.runs != '\0');
        EXPECT_EQ(target.log, *c.runs ? std::vector<std::string>{c.runs} : std::vector<std::string>{});
    }
}

// An update handler has the final word on an item. Without one, the item is enabled if a command
// handler exists, and is disabled otherwise when the caller asks for that.
TEST(CommandMaps, UpdateHandlersDecideAndWithoutOneAHandlerMustExist)
{
    Target target;
    target.oneEnabled = false;
    const struct {
        unsigned id;
        bool disableIfNoHandler;
        bool enabled;
        int check;
    } cases[] = {
        {1, true, false, -1},  // its update handler disables it
        {11, true, true, 1},   // a checking update handler leaves it enabled
        {15, true, true, -1},  // no update handler, a command handler
        {5, true, false, -1},  // only a control notification: no command handler
        {99, true, false, -1}, // nothing
        {99, false, true, -1}, // nothing, and the item keeps its state
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Item item(c.id);
        item.DoUpdate(target, c.disableIfNoHandler);
        EXPECT_EQ(item.IsEnabled(), c.enabled);
        EXPECT_EQ(item.check, c.check);
    }
    EXPECT_TRUE(target.log.empty()) << "asking for a handler runs none";

    // Running a command asks its update handler first, so the flag cleared above stops it.
    EXPECT_FALSE(target.ExecuteCommand(1)) << "a disabled command does not run";
    target.oneEnabled = true;
    EXPECT_TRUE(target.ExecuteCommand(1));
    EXPECT_FALSE(target.ExecuteCommand(99));
    // Of the three attempts a single one ran: the first was disabled and 99 has no handler.
    EXPECT_EQ(target.log, std::vector<std::string>{"one"});
}

namespace {

constexpr int kLeft = 100;
constexpr int kRight = 102;

const DialogTemplate& ChoiceTemplate()
{
    // Built once and kept to the end of the program, so the reference handed to a dialog stays
    // valid.
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.id = 78;
        d.caption = "Choice";
        d.cx = 200;
        d.cy = 60;
        d.style |= DsVisible;
        d.controls = {
            {kLeft, ControlKind::PushButton, "Left", 5, 5, 40, 14},
            {kLeft + 1, ControlKind::PushButton, "Middle", 50, 5, 40, 14},
            {kRight, ControlKind::PushButton, "Right", 95, 5, 40, 14},
            {IDOK, ControlKind::DefPushButton, "OK", 90, 40, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 145, 40, 50, 14},
        };
        return d;
    }();
    return t;
}

class ChoiceDialog : public CDialog {
public:
    ChoiceDialog() : CDialog(ChoiceTemplate())
    {
        // The range takes in 100, 101 and 102, so the middle button is covered without an entry of
        // its own.
        MapCommandRange(kLeft, kRight, [this](unsigned id) { chosen.push_back(int(id)); });
        MapCommand(IDOK, [this] { chosen.push_back(IDOK); }); // OK only notes, it does not end
    }

    std::vector<int> chosen;
};

} // namespace

// The order of the clicks differs from the order of the buttons, so the log proves that each click
// brought its own identifier.
TEST(CommandMaps, DialogButtonsReachTheDialogsMapAndItsEntriesWinOverTheBase)
{
    platform::testing::EnsureWindowSystem();
    ChoiceDialog dialog;
    ASSERT_TRUE(dialog.Create());
    for (int id : {kRight, kLeft + 1, IDOK})
        QTest::mouseClick(dialog.GetDlgItem(id)->GetSafeHwnd(), Qt::LeftButton);
    EXPECT_EQ(dialog.chosen, (std::vector<int>{kRight, kLeft + 1, IDOK}));
    // The dialog's own entry for OK ran in place of the base's, which would have ended it.
    EXPECT_FALSE(dialog.HasEnded());
    // Cancel has no entry in this dialog, so the handling of the base class still applies and ends
    // it.
    QTest::mouseClick(dialog.GetDlgItem(IDCANCEL)->GetSafeHwnd(), Qt::LeftButton);
    EXPECT_TRUE(dialog.HasEnded());
    dialog.DestroyWindow();
    platform::testing::FlushDestroyedWindows();
}
