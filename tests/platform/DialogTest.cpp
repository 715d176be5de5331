/*
 * Runs dialogs and message boxes over a real main window and checks results, data exchange,
 * ownership and focus. DoModal blocks until the dialog ends, so a test queues its steps on a
 * ModalScript beforehand; they act as the user on the open dialog through a DialogDriver, and the
 * test checks the dialog's members afterwards. The script must therefore exist before DoModal is
 * called. Modeless dialogs are driven directly after Create. The fixture supplies the main window
 * that the dialogs disable or stand over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/MainWindow.h"
#include "platform/MessageBox.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/RealBoxes.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowStacking.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

constexpr int kName = 100;
constexpr int kCount = 101;
constexpr int kLoud = 102;
constexpr int kApply = 103;
constexpr int kLocked = 104;

// Built once on first use and kept for the whole run, so dialogs can be made from the reference at
// any time. The id 77 is what ModalScript::Shown reports for these dialogs.
const DialogTemplate& SampleTemplate()
{
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.id = 77;
        d.caption = "Sample";
        d.cx = 200;
        d.cy = 100;
        d.controls = {
            {IDC_STATIC, ControlKind::Static, "Name:", 7, 7, 40, 8},
            {kName, ControlKind::Edit, "", 50, 5, 100, 12},
            {kCount, ControlKind::Edit, "", 50, 20, 100, 12},
            {kLoud, ControlKind::CheckBox, "Loud", 7, 40, 60, 10},
            {kApply, ControlKind::PushButton, "Apply", 7, 60, 50, 14},
            {kLocked, ControlKind::PushButton, "Locked", 60, 60, 50, 14, CsDisabled},
            {IDOK, ControlKind::DefPushButton, "OK", 90, 80, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 145, 80, 50, 14},
        };
        return d;
    }();
    return t;
}

// A dialog whose members show what happened to it: the exchanged values, the number of Apply
// commands, and a bound control. The tests set createResult and onApply before opening it to
// change its course.
class SampleDialog : public CDialog {
public:
    SampleDialog() : CDialog(SampleTemplate())
    {
        // The handler captures this, so it works on the object it was registered for. The count
        // goes up before onApply runs, and onApply may be empty.
        MapCommand(kApply, [this] {
            ++applied;
            if (onApply)
                onApply();
        });
    }

    std::string name = "first";
    int count = 3;
    int loud = 1;
    int applied = 0;
    // OnCreate returns this; 0 lets creation go on and -1 makes it fail.
    int createResult = 0;
    std::function<void()> onApply;
    CWnd apply;

protected:
    int OnCreate() override { return createResult; }
    // One routine serves both directions: it fills the controls from the members when the window
    // is made and reads them back on OK. The int overload of DDX_Text is also where text that is
    // no number is refused.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, kApply, apply);
        DDX_Text(dx, kName, name);
        DDX_Text(dx, kCount, count);
        DDX_Check(dx, kLoud, loud);
    }
};

class Dialogs : public ::testing::Test {
protected:
    // The window system must be up before any window is made, and the main window must be
    // registered before a dialog opens, since the tests expect it to be the owner.
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        ASSERT_TRUE(mainWindow.CreateTopLevel("Main", {100, 100, 700, 500}, WsVisible));
        SetMainWindow(&mainWindow);
    }
    // The registration is cleared first so that it doesn't outlive the window. The flush then
    // removes windows whose deletion was put off, so none reaches the next test.
    void TearDown() override
    {
        SetMainWindow(nullptr);
        mainWindow.DestroyWindow();
        platform::testing::FlushDestroyedWindows();
    }

    CWnd mainWindow;
};

} // namespace

TEST_F(Dialogs, ModalScriptFillsControlsAndOkReadsThemBack)
{
    SampleDialog dialog;
    ModalScript script;
    bool ownerDisabled = false;
    script.Then([&](DialogDriver& user) {
        EXPECT_EQ(user.Text(kName), "first");
        EXPECT_EQ(user.Text(kCount), "3");
        EXPECT_TRUE(user.IsChecked(kLoud));
        // Noted here because the owner is disabled only while the dialog runs; after DoModal it is
        // enabled again, which is checked below.
        ownerDisabled = !mainWindow.IsWindowEnabled();
        user.SetText(kName, "second");
        user.SetText(kCount, "12");
        user.Check(kLoud, false);
        EXPECT_TRUE(user.Press(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name, "second");
    EXPECT_EQ(dialog.count, 12);
    EXPECT_EQ(dialog.loud, 0);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_FALSE(dialog.apply.HasWindow()) << "bound controls are released with the window";
    EXPECT_EQ(script.Shown(), std::vector<int>{77});
}

TEST_F(Dialogs, EveryWayOutButOkCancelsAndKeepsTheValues)
{
    struct Case {
        const char* name;
        std::function<void(DialogDriver&)> step;
    };
    const Case cases[] = {
        {"cancel button", [](DialogDriver& user) { user.Press(IDCANCEL); }},
        {"escape", [](DialogDriver& user) { user.PressEscape(); }},
        {"close box", [](DialogDriver& user) { user.CloseBox(); }},
    };
    for (const Case& c : cases) {
        // A new dialog and script for each way out, so a value changed in one case can't hide a
        // failure in the next.
        SampleDialog dialog;
        ModalScript script;
        script.Then([&](DialogDriver& user) {
            user.SetText(kName, "changed");
            c.step(user);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.name;
        EXPECT_EQ(dialog.name, "first") << c.name;
    }
}

TEST_F(Dialogs, ReturnPressesTheDefaultButtonAndAnUnscriptedDialogIsCancelled)
{
    SampleDialog dialog;
    ModalScript script;
    script.Then([](DialogDriver& user) { user.PressReturn(); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The script's only step was used up by the first run, so this second run of the same object
    // has none and is cancelled.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Shown().size(), 2u);
}

TEST_F(Dialogs, MappedCommandsRunAndDisabledButtonsDoNotAnswer)
{
    SampleDialog dialog;
    ModalScript script;
    script.Then([&](DialogDriver& user) {
        EXPECT_TRUE(user.Press(kApply));
        EXPECT_TRUE(user.Press(kApply));
        EXPECT_FALSE(user.Press(kLocked));
        // No control in the template has the id 999, so there is nothing to press.
        EXPECT_FALSE(user.Press(999));
        // Disabling goes through the member and the next press through the id; the refusal shows
        // that both reach the same button. Only the two earlier presses count in applied.
        dialog.apply.EnableWindow(false);
        EXPECT_FALSE(user.Press(kApply)) << "the bound member is the control itself";
        EXPECT_FALSE(dialog.HasEnded());
    });
    EXPECT_EQ(dialog.DoModal(), -1) << "a script that leaves the dialog open";
    EXPECT_EQ(dialog.applied, 2);
}

TEST_F(Dialogs, ModelessDialogLivesUntilDestroyed)
{
    SampleDialog dialog;
    EXPECT_EQ(dialog.GetDlgItemText(kName), "") << "no window yet";
    ASSERT_TRUE(dialog.Create());
    DialogDriver user(dialog);
    EXPECT_EQ(user.Text(kName), "first");
    EXPECT_TRUE(dialog.apply.HasWindow());
    user.SetText(kName, "a name longer than the buffer");
    // Seven bytes hold six characters and the terminating null, so the text is cut to "a name" and
    // the returned length is 6.
    char shortText[7];
    EXPECT_EQ(dialog.GetDlgItemText(kName, shortText, sizeof shortText), 6);
    EXPECT_STREQ(shortText, "a name");
    EXPECT_TRUE(mainWindow.IsWindowEnabled()) << "a modeless dialog leaves its owner alone";
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_FALSE(dialog.apply.HasWindow());
    EXPECT_FALSE(dialog.DestroyWindow());
    ASSERT_TRUE(dialog.Create()) << "the object makes a new window";
    // The longer text was typed but never read back, as the dialog was destroyed without OK, so
    // the new window shows the member's old value.
    EXPECT_EQ(user.Text(kName), "first");
}

TEST_F(Dialogs, CreationFailsWhenOnCreateRefuses)
{
    SampleDialog dialog;
    dialog.createResult = -1;
    EXPECT_FALSE(dialog.Create());
    EXPECT_FALSE(dialog.HasWindow());
    ModalScript script;
    // The same refusal makes the modal run return -1 before the script sees a dialog, and the main
    // window must not be left disabled.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
}

TEST_F(Dialogs, OkRefusesTextThatIsNotANumberAndKeepsTheDialogOpen)
{
    platform::testing::MessageBoxRecorder boxes;
    SampleDialog dialog;
    ModalScript script;
    script.Then([&](DialogDriver& user) {
        // Trailing words, a non-number, hexadecimal and empty text are each refused. The recorder
        // is cleared on every round, so exactly one message must come from that round's OK.
        for (const char* text : {"12 apples", "nan", "0x10", ""}) {
            boxes.Clear();
            user.SetText(kCount, text);
            user.Press(IDOK);
            EXPECT_FALSE(dialog.HasEnded()) << text;
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please enter an integer."}) << text;
            EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kCount)) << "the refused control gets the focus";
        }
        // Blanks around the number are accepted, so this OK ends the dialog with -12.
        user.SetText(kCount, " -12 ");
        user.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.count, -12);
}

// A dialog opened from a dialog belongs to that dialog, whatever parent it
// was given: it stands over it, and the opening dialog waits, disabled,
// until it ends. A click on the main window reaches the newest of them.
TEST_F(Dialogs, DialogOpenedFromADialogBelongsToThatDialog)
{
    SampleDialog outer;
    SampleDialog inner;
    // The inner dialog runs inside the outer one's Apply command, so the press that starts it
    // returns only when the inner dialog has ended.
    outer.onApply = [&inner] { inner.DoModal(); };
    QWidget* outerWindow = nullptr;
    ModalScript script;
    script.Then([&](DialogDriver& user) {
        outerWindow = user.Dialog().GetSafeHwnd();
        user.Press(kApply);
        EXPECT_TRUE(outerWindow->isEnabled());
        user.PressEscape();
    });
    // This second step serves the inner dialog while the first is still waiting in its Press call.
    // It can use outerWindow because the first step sets it before pressing.
    script.Then([&](DialogDriver& user) {
        EXPECT_FALSE(outerWindow->isEnabled());
        EXPECT_FALSE(mainWindow.IsWindowEnabled());
        platform::testing::UserInput::Activate(mainWindow);
        QCoreApplication::processEvents();
        EXPECT_TRUE(platform::testing::StandsOver(user.Dialog().GetSafeHwnd(), outerWindow));
        user.PressEscape();
    });
    outer.DoModal();
    EXPECT_EQ(script.Shown(), (std::vector<int>{77, 77}));
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
}

// A box raised while none of the program's windows is active (the user is
// at another program as playback fails) still belongs to the main window.
TEST_F(Dialogs, BoxRaisedWhileTheProgramIsInTheBackgroundStandsOverTheMainWindow)
{
    const platform::testing::RealBoxes realBoxes([this](QMessageBox& box) {
        platform::testing::UserInput::Activate(mainWindow);
        QCoreApplication::processEvents();
        EXPECT_TRUE(platform::testing::StandsOver(&box, mainWindow.GetSafeHwnd()));
    });
    QApplication::setActiveWindow(nullptr);
    ShowMessageBox("Playback failed.");
    // The check on stacking sits in the callback, so without this count the test would pass even
    // if no box appeared.
    EXPECT_EQ(realBoxes.Seen(), 1);
}

// Closing a modal dialog gives the focus back to the control that had it,
// as the system does: the program follows the focus to know which document
// the commands act on.
TEST_F(Dialogs, TheFocusGoesBackWhereItWasWhenAModalDialogEnds)
{
    auto* edit = new QLineEdit(mainWindow.GetSafeHwnd());
    edit->show();
    // The window is activated before the edit takes the focus, since Qt reports a focus widget
    // only in the active window. The assertion below makes sure of the starting point.
    platform::testing::UserInput::Activate(mainWindow);
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    SampleDialog dialog;
    ModalScript script;
    script.Then([](DialogDriver& user) { user.PressEscape(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}
