/*
 * Exercises a dialog's controls the way a user would and checks what reaches the parent and what
 * the controls hold afterwards. A template supplies the controls, and the dialog built on it binds
 * wrapper objects to some of them and turns incoming commands, scrolls and draw requests into
 * strings in a log. The fixture creates and shows a new dialog for each test. Tests then act
 * through a driver or call the wrappers directly, and compare log entries, control state,
 * accessible names or captured pixels. Since creation and earlier steps may leave entries behind,
 * the log has to be cleared before the action whose messages matter.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MessageLog.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/ListBox.h"
#include "platform/MessagePump.h"
#include "platform/ScrollBar.h"
#include "platform/SliderCtrl.h"
#include "platform/SpinButtonCtrl.h"
#include "platform/Static.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::DialogDriver;

namespace {

// The ids run on from 300 in this order, so kOwner is 311. Log entries are built from them on both
// the recording and the expecting side, so the numbers may shift as long as they stay distinct.
enum : int {
    kButton = 300,
    kCheck,
    kRadioA,
    kRadioB,
    kEdit,
    kList,
    kDrop,
    kCombo,
    kBar,
    kTrack,
    kSpin,
    kOwner,
};

// Built once, on first use, and shared by every dialog of this shape. Order in the control list
// matters: the "&Name:" label stands directly before kEdit, which gives the edit its accessible
// name and its Alt+N key, and CsGroupStart on kRadioA makes it index 0 and kRadioB index 1 of one
// radio group.
const DialogTemplate& ControlsTemplate()
{
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.id = 91;
        d.caption = "Controls";
        d.cx = 300;
        d.cy = 200;
        d.controls = {
            {kButton, ControlKind::PushButton, "&Apply", 5, 5, 50, 14},
            {kCheck, ControlKind::CheckBox, "Lock", 60, 5, 120, 10}, // wider than its text
            {kRadioA, ControlKind::RadioButton, "Left", 185, 5, 40, 10, CsGroupStart},
            {kRadioB, ControlKind::RadioButton, "Right", 230, 5, 60, 10},
            {IDC_STATIC, ControlKind::Static, "&Name:", 5, 25, 30, 8},
            {kEdit, ControlKind::Edit, "", 40, 24, 60, 12},
            {kList, ControlKind::ListBox, "", 5, 40, 80, 50},
            {kDrop, ControlKind::DropDownList, "", 90, 40, 60, 50},
            {kCombo, ControlKind::ComboBox, "", 155, 40, 60, 50},
            {kBar, ControlKind::ScrollBar, "", 5, 100, 150, 10},
            {kTrack, ControlKind::Trackbar, "", 5, 115, 150, 15},
            {kSpin, ControlKind::Spin, "", 160, 100, 10, 14},
            {kOwner, ControlKind::PushButton, "", 180, 100, 24, 24, CsOwnerDraw},
            {IDOK, ControlKind::DefPushButton, "OK", 190, 180, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 245, 180, 50, 14},
        };
        return d;
    }();
    return t;
}

// Writes down what reaches the dialog from its controls. The scroll bar
// steps as the effect dialogs' bars do: a line is 1, a page 10, within 0 to 1000.
class ControlsDialog : public CDialog {
public:
    ControlsDialog() : CDialog(ControlsTemplate()) {}

    CListBox list;
    CComboBox drop;
    CComboBox combo;
    CScrollBar bar;
    CSliderCtrl track;
    CSpinButtonCtrl spin;
    std::vector<std::string> log;

protected:
    int OnInitDialog() override
    {
        // The base call has to come first: the wrappers filled below need their windows, which
        // they get from DoDataExchange during the base initialisation.
        CDialog::OnInitDialog();
        for (const char* name : {"one", "two", "three"})
            list.AddString(name);
        drop.AddString("Decibel");
        drop.AddString("Percentage");
        // The one entry here counts later: the combo test adds "alpha" and expects two entries in
        // all.
        combo.AddString("a");
        bar.SetScrollRange(0, 1000);
        track.SetRange(0, 1000);
        // A page of 10 is what takes the trackbar from 500 to 510 in the page case.
        track.SetPageSize(10);
        return 1;
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, kList, list);
        DDX_Control(dx, kDrop, drop);
        DDX_Control(dx, kCombo, combo);
        DDX_Control(dx, kBar, bar);
        DDX_Control(dx, kTrack, track);
        DDX_Control(dx, kSpin, spin);
    }
    bool OnCmdMsg(unsigned id, int code, CCmdUI* ui) override
    {
        // A non-null ui means the framework is asking about a command's state rather than
        // delivering one, so only real notifications are logged. Returning false reports the
        // command as not handled here.
        if (!ui)
            log.push_back(Entry("Command", {id, code}));
        return false;
    }
    void OnHScroll(unsigned code, unsigned position, CWnd* from) override
    {
        // What the handler sees of the bar before it does anything.
        const int seen = from == &bar ? bar.GetScrollPos() : from == &track ? track.GetPos() : -1;
        // Logged before the bar is moved, so the last number shows whether the control moved by
        // itself or waits for this handler. It is -1 for a sender that is neither the bar nor the
        // trackbar, and a null sender logs id 0.
        log.push_back(Entry("HScroll", {code, position, from ? from->GetDlgCtrlID() : 0, seen}));
        // The trackbar sets its own position, so stepping is done for the scroll bar alone.
        if (from != &bar)
            return;
        // Indexed by scroll code: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP and SB_PAGEDOWN are 0 to 3, so
        // this order must match them. Page up from 999 gives 989, while page down from 1000 gives
        // 1010 and is clamped back to 1000. Codes such as SB_THUMBPOSITION and SB_ENDSCROLL are
        // logged but move nothing.
        const int steps[] = {-1, 1, -10, 10};
        if (code <= SB_PAGEDOWN)
            bar.SetScrollPos(std::clamp(bar.GetScrollPos() + steps[code], 0, 1000));
        else if (code == SB_THUMBTRACK)
            bar.SetScrollPos(int(position));
    }
    void OnVScroll(unsigned code, unsigned position, CWnd* from) override
    {
        log.push_back(Entry("VScroll", {code, position, from ? from->GetDlgCtrlID() : 0}));
    }
    void OnDrawItem(int id, DRAWITEMSTRUCT* item) override
    {
        // The last number is 1 when the item's window is the very control that the id names,
        // otherwise 0.
        log.push_back(Entry("DrawItem", {id, item->CtlType, item->itemState, item->hwndItem == GetDlgItem(id)}));
    }
};

class ControlNotifications : public ::testing::Test {
protected:
    // A failed ASSERT here makes the test body be skipped, so the tests can rely on a created and
    // visible dialog.
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        ASSERT_TRUE(dialog.Create());
        dialog.ShowWindow(true);
    }
    void TearDown() override
    {
        // The window is closed first and then flushed, so that nothing of it is still pending when
        // the next test creates its own.
        dialog.DestroyWindow();
        platform::testing::FlushDestroyedWindows();
    }

    // Looks for an exact match anywhere in the log. Order, repeats and additional entries are
    // ignored, so a case lists only the messages it insists on.
    bool Logged(const std::string& entry) const
    {
        return std::find(dialog.log.begin(), dialog.log.end(), entry) != dialog.log.end();
    }

    platform::testing::MessageBoxRecorder boxes;
    ControlsDialog dialog;
};

} // namespace

// The user's actions on each kind of control reach the parent with the
// class library's notification and scroll codes.
TEST_F(ControlNotifications, UserActionsReachTheParentWithTheClassLibrarysCodes)
{
    struct Case {
        const char* name;
        std::function<void(DialogDriver&, ControlsDialog&)> act;
        std::vector<std::string> expected;
    };
    // All cases run in this order on one dialog, and control state and focus carry over from one
    // to the next. A case that depends on a position sets it first.
    const Case cases[] = {
        {"button", [](DialogDriver& user, ControlsDialog&) { user.Press(kButton); }, {Entry("Command", {kButton, BN_CLICKED})}},
        {"check box", [](DialogDriver& user, ControlsDialog&) { user.Check(kCheck, true); },
         {Entry("Command", {kCheck, BN_CLICKED})}},
        {"radio", [](DialogDriver& user, ControlsDialog&) { user.Press(kRadioB); }, {Entry("Command", {kRadioB, BN_CLICKED})}},
        {"typing into an edit", [](DialogDriver& user, ControlsDialog&) { user.SetText(kEdit, "ab"); },
         {Entry("Command", {kEdit, EN_SETFOCUS}), Entry("Command", {kEdit, EN_CHANGE})}},
        {"leaving an edit for a button", [](DialogDriver& user, ControlsDialog&) {
             // Typing puts the focus in the edit, so that pressing the button afterwards makes the
             // edit lose it and send EN_KILLFOCUS.
             user.SetText(kEdit, "c");
             user.Press(kButton);
         },
         {Entry("Command", {kEdit, EN_KILLFOCUS}), Entry("Command", {kButton, BN_CLICKED})}},
        {"list selection", [](DialogDriver& user, ControlsDialog&) { user.Select(kList, 1); },
         {Entry("Command", {kList, LBN_SELCHANGE})}},
        {"list double-click", [](DialogDriver& user, ControlsDialog&) { user.DoubleClick(kList, 2); },
         {Entry("Command", {kList, LBN_DBLCLK})}},
        {"drop list selection", [](DialogDriver& user, ControlsDialog&) { user.Select(kDrop, 1); },
         {Entry("Command", {kDrop, CBN_SELCHANGE})}},
        {"typing into a combo box", [](DialogDriver& user, ControlsDialog&) { user.SetText(kCombo, "x"); },
         {Entry("Command", {kCombo, CBN_EDITCHANGE})}},
        {"scroll bar page down at the end", [](DialogDriver& user, ControlsDialog& d) {
             // Starting at the upper end shows that the page code is still sent when the bar
             // cannot move. The handler sees 1000 both times because the clamp holds it there.
             d.bar.SetScrollPos(1000);
             user.Scroll(kBar, SB_PAGEDOWN);
         },
         {Entry("HScroll", {SB_PAGEDOWN, 0, kBar, 1000}), Entry("HScroll", {SB_ENDSCROLL, 0, kBar, 1000})}},
        {"scroll bar line up", [](DialogDriver& user, ControlsDialog& d) {
             d.bar.SetScrollPos(500);
             user.Scroll(kBar, SB_LINEUP);
         },
         {Entry("HScroll", {SB_LINEUP, 0, kBar, 500})}},
        {"scroll bar thumb", [](DialogDriver& user, ControlsDialog& d) {
             // While the thumb is tracked the handler still sees the old 500 next to the requested
             // 300. It then stores 300, which is what the closing SB_THUMBPOSITION finds.
             d.bar.SetScrollPos(500);
             user.DragThumb(kBar, 300);
         },
         {Entry("HScroll", {SB_THUMBTRACK, 300, kBar, 500}), Entry("HScroll", {SB_THUMBPOSITION, 300, kBar, 300})}},
        {"trackbar page", [](DialogDriver& user, ControlsDialog& d) {
             // Unlike the scroll bar, the trackbar has moved before it notifies, so the handler
             // already sees 500 + 10 = 510 with the page code.
             d.track.SetPos(500);
             user.Scroll(kTrack, SB_PAGEDOWN);
         },
         {Entry("HScroll", {TB_PAGEDOWN, 0, kTrack, 510}), Entry("HScroll", {TB_ENDTRACK, 0, kTrack, 510})}},
        {"trackbar thumb", [](DialogDriver& user, ControlsDialog&) { user.DragThumb(kTrack, 250); },
         {Entry("HScroll", {TB_THUMBTRACK, 250, kTrack, 250}), Entry("HScroll", {TB_THUMBPOSITION, 250, kTrack, 250})}},
        {"spin up at 0", [](DialogDriver& user, ControlsDialog&) { user.Scroll(kSpin, SB_LINEUP); },
         {Entry("VScroll", {SB_THUMBPOSITION, 0, kSpin})}},
        {"spin down", [](DialogDriver& user, ControlsDialog& d) {
             // No range has been set on this spin, and in that state the down arrow counts
             // upwards, from 0 to 1. After SetRange(1, 120) in the next test it counts downwards.
             d.spin.SetPos(0);
             user.Scroll(kSpin, SB_LINEDOWN);
         },
         {Entry("VScroll", {SB_THUMBPOSITION, 1, kSpin})}},
        {"owner-drawn button", [](DialogDriver&, ControlsDialog& d) {
             PumpWaitingMessages(); // the window is up on the screen
             d.GetDlgItem(kOwner)->UpdateWindow();
         },
         {Entry("DrawItem", {kOwner, ODT_BUTTON, 0, 1})}},
    };
    DialogDriver user(dialog);
    for (const Case& c : cases) {
        // Clearing per case keeps an entry from an earlier action from satisfying a later
        // expectation.
        dialog.log.clear();
        c.act(user, dialog);
        for (const std::string& entry : c.expected)
            EXPECT_TRUE(Logged(entry)) << c.name << ": no " << entry << " in " << ::testing::PrintToString(dialog.log);
    }
}

TEST_F(ControlNotifications, ScrollBarsWaitForTheHandlerAndTrackbarsMoveThemselves)
{
    DialogDriver user(dialog);
    dialog.bar.SetScrollPos(1000);
    user.Scroll(kBar, SB_PAGEDOWN);
    EXPECT_EQ(dialog.bar.GetScrollPos(), 1000) << "page down at the end stays at the end";
    user.Scroll(kBar, SB_LINEUP);
    user.Scroll(kBar, SB_PAGEUP);
    // The handler does the moving: a line up takes 1000 to 999 and a page up takes that to 989.
    EXPECT_EQ(dialog.bar.GetScrollPos(), 989);
    dialog.track.SetPos(995);
    user.Scroll(kTrack, SB_PAGEDOWN);
    // The trackbar limits itself to its range: 995 plus a page of 10 would be 1005, and it stops
    // at 1000.
    EXPECT_EQ(dialog.track.GetPos(), 1000);
    dialog.spin.SetRange(1, 120);
    dialog.spin.SetPos(120);
    user.Scroll(kSpin, SB_LINEUP);
    EXPECT_EQ(dialog.spin.GetPos(), 120) << "the up arrow stops at the upper end";
    user.Scroll(kSpin, SB_LINEDOWN);
    EXPECT_EQ(dialog.spin.GetPos(), 119);
}

TEST_F(ControlNotifications, ProgramChangesTellTheParentNothing)
{
    // Drops whatever was logged while the dialog was created and shown, so the empty check below
    // covers only the setter calls.
    dialog.log.clear();
    dialog.list.SetCurSel(2);
    dialog.drop.SetCurSel(1);
    dialog.bar.SetScrollPos(10);
    dialog.track.SetPos(10);
    dialog.CheckDlgButton(kCheck, 1);
    EXPECT_TRUE(dialog.log.empty()) << ::testing::PrintToString(dialog.log);
    EXPECT_EQ(dialog.list.GetCurSel(), 2);
    EXPECT_EQ(dialog.drop.GetCurSel(), 1);
    std::string text;
    // GetLBText returns the length of the text, and "Percentage" has 10 characters.
    EXPECT_EQ(dialog.drop.GetLBText(1, text), 10);
    EXPECT_EQ(text, "Percentage");
}

TEST_F(ControlNotifications, ListsAndCombosStartEmptyAndAnswerErrForNone)
{
    EXPECT_EQ(dialog.drop.GetCurSel(), CB_ERR) << "a new entry is not selected by itself";
    EXPECT_EQ(dialog.list.GetCurSel(), LB_ERR);
    // DeleteString returns how many entries remain. With "two" gone, "three" moves down to index
    // 1, which the GetText call below relies on.
    EXPECT_EQ(dialog.list.DeleteString(1), 2);
    std::string text;
    EXPECT_EQ(dialog.list.GetText(1, text), 5);
    EXPECT_EQ(text, "three");
    // An index past the end, for reading or for selecting, gives LB_ERR.
    EXPECT_EQ(dialog.list.GetText(5, text), LB_ERR);
    EXPECT_EQ(dialog.list.SetCurSel(7), LB_ERR);
    dialog.list.ResetContent();
    EXPECT_EQ(dialog.list.GetCount(), 0);
}

TEST_F(ControlNotifications, RadiosExchangeAsAGroupIndex)
{
    // Exchanges only the radio group, as a zero-based index counted from kRadioA. The starting
    // value 1 therefore checks kRadioB as soon as the dialog is created.
    struct RadioDialog : ControlsDialog {
        int side = 1;
        void DoDataExchange(CDataExchange* dx) override { DDX_Radio(dx, kRadioA, side); }
    } radios;
    ASSERT_TRUE(radios.Create());
    EXPECT_EQ(radios.IsDlgButtonChecked(kRadioB), 1);
    // An index of -1 stands for no selection, and writing it to the controls must clear the button
    // that was checked.
    radios.side = -1;
    radios.UpdateData(false);
    EXPECT_EQ(radios.IsDlgButtonChecked(kRadioA) + radios.IsDlgButtonChecked(kRadioB), 0) << "none checked";
    DialogDriver(radios).Press(kRadioA);
    ASSERT_TRUE(radios.UpdateData(true));
    EXPECT_EQ(radios.side, 0);
    // The fixture closes only its own dialog, so this one has to be closed here.
    radios.DestroyWindow();
}

TEST_F(ControlNotifications, DialogsReportAsDialogsAndControlsCarryTheirTemplateNames)
{
    // Qt keeps ownership of the interfaces it returns, so they are not deleted here.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Controls");
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(kButton)->GetSafeHwnd());
    ASSERT_NE(button, nullptr);
    // The caption is "&Apply"; the key marker is not part of the accessible name.
    EXPECT_EQ(button->text(QAccessible::Name).toStdString(), "Apply");
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(kEdit)->GetSafeHwnd());
    ASSERT_NE(edit, nullptr);
    // The edit has no caption of its own. It takes "&Name:" from the label, without the marker and
    // the colon.
    EXPECT_EQ(edit->text(QAccessible::Name).toStdString(), "Name") << "from the label before it";
}

// An owner-drawn button class draws itself when its parent leaves
// WM_DRAWITEM to the default, and a picture shows the bitmap it is given.
TEST_F(ControlNotifications, OwnerDrawnButtonsDrawThemselvesAndPicturesShowTheirBitmap)
{
    // Logs its id and whether it was given a rectangle of positive width, then fills that with a
    // colour the pixel check can recognise.
    struct SelfDrawn : CButton {
        std::vector<std::string> log;
        void DrawItem(DRAWITEMSTRUCT* item) override
        {
            log.push_back(Entry("DrawItem", {item->CtlID, item->rcItem.Width() > 0}));
            item->pDC->FillSolidRect(item->rcItem, RGB(200, 0, 0));
        }
    };
    // Has to be static, because the local class below may not use an automatic variable of the
    // enclosing function.
    static const DialogTemplate pictureTemplate = [] {
        DialogTemplate d;
        d.id = 92;
        d.cx = 100;
        d.cy = 60;
        d.controls = {{kOwner, ControlKind::PushButton, "", 5, 5, 20, 20, CsOwnerDraw},
                      {kEdit, ControlKind::Picture, "", 40, 5, 40, 40}};
        return d;
    }();
    struct PictureDialog : CDialog {
        PictureDialog() : CDialog(pictureTemplate) {}
        SelfDrawn button;
        CStatic picture;
        void DoDataExchange(CDataExchange* dx) override
        {
            DDX_Control(dx, kOwner, button);
            DDX_Control(dx, kEdit, picture);
        }
    } pictures;
    ASSERT_TRUE(pictures.Create());
    pictures.ShowWindow(true);
    PumpWaitingMessages();
    CBitmap shown;
    ASSERT_TRUE(platform::testing::CaptureWindow(pictures.button, &shown));
    ASSERT_FALSE(pictures.button.log.empty());
    // Only the last entry is compared, since the button may be painted more than once before and
    // during the capture.
    EXPECT_EQ(pictures.button.log.back(), Entry("DrawItem", {kOwner, 1}));
    EXPECT_EQ(shown.GetPixel(3, 3), RGB(200, 0, 0));

    CBitmap green;
    ASSERT_TRUE(green.CreateBitmap(8, 8));
    // Every pixel is set, so the one sampled at (2, 2) is known to be green.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            green.SetPixel(x, y, RGB(0, 180, 0));
    pictures.picture.SetBitmap(&green);
    ASSERT_TRUE(platform::testing::CaptureWindow(pictures.picture, &shown));
    EXPECT_EQ(shown.GetPixel(2, 2), RGB(0, 180, 0));
    // Closed while green still exists. As the later local, green is destroyed before the dialog
    // object that was given it.
    pictures.DestroyWindow();
}

// An editable combo box keeps what the user types, as the system's does:
// no longer entry that starts alike is completed into it, and Return adds
// no entry. A label's "&" gives its key to the control after it.
TEST_F(ControlNotifications, EditableCombosKeepTheTypedTextAndLabelKeysReachTheirControl)
{
    DialogDriver user(dialog);
    dialog.combo.AddString("alpha");
    // "al" is the start of the entry "alpha", so any automatic completion would show up in the
    // text read back.
    ASSERT_TRUE(user.SetText(kCombo, "al"));
    EXPECT_EQ(user.Text(kCombo), "al");
    ASSERT_TRUE(user.SetText(kCombo, "zz"));
    QTest::keyClick(dialog.combo.GetSafeHwnd(), Qt::Key_Return);
    // The two entries are "a" from OnInitDialog and "alpha" from above; "zz" must not become a
    // third.
    EXPECT_EQ(dialog.combo.GetCount(), 2);
    EXPECT_EQ(user.Text(kCombo), "zz");

    // Moves the focus to a control other than the edit, so that finding it there afterwards proves
    // that Alt+N moved it.
    user.Focus(kList);
    QTest::keyClick(dialog.GetSafeHwnd(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kEdit));
}
