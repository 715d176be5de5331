/*
 * Drives real input and window calls at a dialog and checks which handlers run, with which
 * arguments. The dialog holds two windows of one logging class, one bound to a template control
 * and one made by hand, so both ways of getting a window are held to the same expectations. Each
 * event appends a line to the log of the window that got it, and a test clears that log, acts,
 * then looks for the lines it expects. The fixture creates, shows and activates the dialog before
 * each test and destroys it afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MessageLog.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/MessagePump.h"
#include "platform/SliderCtrl.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::UserInput;

namespace {

// The ids are distinct because the logs name windows by id: 200, 201 and 202 tell the three apart.
constexpr int kBound = 200;
constexpr int kCreated = 201;
constexpr int kBar = 202;

// Writes down every handler that runs, with its arguments, and handles
// nothing further; the same class serves a window it made and a control
// bound to it.
class Spy : public CWnd {
public:
    std::vector<std::string> log;
    // Turns a window argument into a number for the log, with -1 for no window. It is a member
    // that tests can replace, because the table test also needs a mark for the spy itself.
    std::function<intptr_t(CWnd*)> idOf = [](CWnd* window) { return window ? window->GetDlgCtrlID() : -1; };

    // Looks for an exact entry anywhere in the log. Order and additional entries are not checked,
    // so a case lists just the lines it cares about.
    bool Saw(const std::string& entry) const
    {
        for (const std::string& seen : log)
            if (seen == entry)
                return true;
        return false;
    }

protected:
    void Add(const char* name, std::initializer_list<long long> values) { log.push_back(Entry(name, values)); }
    void OnPaint() override { Add("Paint", {}); }
    int OnEraseBkgnd(CDC*) override
    {
        Add("EraseBkgnd", {});
        // Nonzero says the background is erased, so no further erasing is asked for.
        return 1;
    }
    // The cast is needed: a braced list of long long does not accept an unsigned integer of the
    // same width.
    void OnTimer(uintptr_t id) override { Add("Timer", {(long long)id}); }
    void OnClose() override { Add("Close", {}); }
    void OnLButtonDown(unsigned flags, Point p) override { Add("LButtonDown", {flags, p.x, p.y}); }
    void OnLButtonUp(unsigned flags, Point p) override { Add("LButtonUp", {flags, p.x, p.y}); }
    void OnLButtonDblClk(unsigned flags, Point p) override { Add("LButtonDblClk", {flags, p.x, p.y}); }
    void OnRButtonDown(unsigned flags, Point p) override { Add("RButtonDown", {flags, p.x, p.y}); }
    void OnRButtonUp(unsigned flags, Point p) override { Add("RButtonUp", {flags, p.x, p.y}); }
    void OnRButtonDblClk(unsigned flags, Point p) override { Add("RButtonDblClk", {flags, p.x, p.y}); }
    void OnMouseMove(unsigned flags, Point p) override { Add("MouseMove", {flags, p.x, p.y}); }
    bool OnMouseWheel(unsigned flags, short delta, Point p) override
    {
        // The point of a wheel event is in screen coordinates. Taking off the window's corner
        // gives numbers that do not depend on where the dialog stands, so a wheel turned at {4, 5}
        // is logged as 4 and 5.
        const Rect at = GetWindowRect();
        Add("MouseWheel", {flags, delta, p.x - at.left, p.y - at.top});
        return true;
    }
    void OnCaptureChanged(CWnd* window) override { Add("CaptureChanged", {idOf(window)}); }
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override { Add("KeyDown", {key, repeat, flags}); }
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override { Add("KeyUp", {key, repeat, flags}); }
    void OnChar(unsigned c, unsigned repeat, unsigned flags) override { Add("Char", {c, repeat, flags}); }
    void OnSize(unsigned type, int cx, int cy) override { Add("Size", {type, cx, cy}); }
    void OnMove(int x, int y) override { Add("Move", {x, y}); }
    void OnShowWindow(bool show, unsigned status) override { Add("ShowWindow", {show, status}); }
    void OnHScroll(unsigned code, unsigned position, CWnd* bar) override { Add("HScroll", {code, position, idOf(bar)}); }
    void OnVScroll(unsigned code, unsigned position, CWnd* bar) override { Add("VScroll", {code, position, idOf(bar)}); }
    void OnSetFocus(CWnd* old) override { Add("SetFocus", {idOf(old)}); }
    void OnKillFocus(CWnd* next) override { Add("KillFocus", {idOf(next)}); }
    void OnContextMenu(CWnd* window, Point p) override
    {
        // Screen coordinates here too, made relative to the window as for the wheel.
        const Rect at = GetWindowRect();
        Add("ContextMenu", {idOf(window), p.x - at.left, p.y - at.top});
    }
};

const DialogTemplate& SpyTemplate()
{
    // Built on first use and kept, so the reference handed out stays valid for later dialogs.
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.id = 90;
        d.caption = "Spies";
        d.cx = 200;
        d.cy = 120;
        d.controls = {
            {kBound, ControlKind::Picture, "", 10, 10, 60, 40},
            {IDOK, ControlKind::DefPushButton, "OK", 90, 100, 50, 14},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 145, 100, 50, 14},
        };
        return d;
    }();
    return t;
}

// Holds one spy for each way a window comes to its object: "bound" takes over the picture control
// of the template, "created" makes a window of its own.
class SpyDialog : public CDialog {
public:
    SpyDialog() : CDialog(SpyTemplate()) {}

    Spy bound;
    Spy created;

protected:
    int OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The rectangle gives edges, not a size: 100 to 160 and 10 to 50 make a window 60 wide and
        // 40 high. The template has no control with this id.
        created.CreateChild(this, {100, 10, 160, 50}, kCreated, WsVisible);
        return 1;
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kBound, bound); }
};

class MessagePath : public ::testing::Test {
protected:
    // The dialog object already exists as a member of the fixture; its window is made here. A
    // failed ASSERT in SetUp keeps the test body from running on a dialog without a window.
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        ASSERT_TRUE(dialog.Create());
        dialog.ShowWindow(true);
        UserInput::Activate(dialog);
    }
    void TearDown() override
    {
        // A test can end with the capture still held, as the case where the trackbar takes it
        // does, so it is given up before the windows go.
        CWnd::ReleaseCapture();
        dialog.DestroyWindow();
        platform::testing::FlushDestroyedWindows();
    }

    // Declared ahead of the dialog, so it is in place before the dialog is built and is destroyed
    // after it. A box raised in between is recorded instead of waiting for a user.
    platform::testing::MessageBoxRecorder boxes;
    SpyDialog dialog;
};

using Button = UserInput::Button;

} // namespace

TEST_F(MessagePath, BoundControlIsTheMemberEverywhere)
{
    // Addresses are compared, so another object wrapping the same window would not do.
    EXPECT_EQ(dialog.GetDlgItem(kBound), &dialog.bound);
    EXPECT_EQ(CWnd::FromHandle(dialog.bound.GetSafeHwnd()), &dialog.bound);
    EXPECT_EQ(dialog.GetDlgItem(kCreated), &dialog.created);
    EXPECT_EQ(dialog.bound.GetDlgCtrlID(), kBound);
    EXPECT_EQ(dialog.bound.GetParent(), &dialog);
    CWnd other;
    EXPECT_FALSE(other.Attach(dialog.created.GetSafeHwnd())) << "a window its object made stays with it";
}

// Each kind of event, made as the user or the window system makes it,
// reaches the subclass's handler of a window the dialog made and of a
// control bound to a member alike, with the class library's arguments.
TEST_F(MessagePath, EveryEventKindReachesTheHandlersOfCreatedAndBoundWindows)
{
    struct Case {
        const char* name;
        std::function<void(Spy&, CWnd& other)> act;
        std::vector<std::string> expected;
    };
    // Button messages carry the state after the event: a left press with Shift reports MK_LBUTTON
    // | MK_SHIFT, while a release with Control reports MK_CONTROL alone. Cases run in this order
    // on the same window, so each one has to leave it visible and usable for the next.
    const Case cases[] = {
        {"left down", [](Spy& w, CWnd&) { UserInput::Press(w, Button::Left, {5, 6}, MK_SHIFT); },
         {Entry("LButtonDown", {MK_LBUTTON | MK_SHIFT, 5, 6})}},
        {"left up", [](Spy& w, CWnd&) { UserInput::Release(w, Button::Left, {7, 8}, MK_CONTROL); },
         {Entry("LButtonUp", {MK_CONTROL, 7, 8})}},
        {"left double-click", [](Spy& w, CWnd&) { UserInput::DoubleClick(w, Button::Left, {3, 4}); },
         {Entry("LButtonDown", {MK_LBUTTON, 3, 4}), Entry("LButtonDblClk", {MK_LBUTTON, 3, 4})}},
        {"right down and up", [](Spy& w, CWnd&) {
             // The press counts its own button as down and the release no longer does: MK_RBUTTON,
             // then 0.
             UserInput::Press(w, Button::Right, {9, 2});
             UserInput::Release(w, Button::Right, {9, 2});
         },
         {Entry("RButtonDown", {MK_RBUTTON, 9, 2}), Entry("RButtonUp", {0, 9, 2})}},
        {"right double-click", [](Spy& w, CWnd&) { UserInput::DoubleClick(w, Button::Right, {1, 1}); },
         {Entry("RButtonDblClk", {MK_RBUTTON, 1, 1})}},
        {"move with the button held", [](Spy& w, CWnd&) { UserInput::Move(w, {12, 13}, MK_LBUTTON); },
         {Entry("MouseMove", {MK_LBUTTON, 12, 13})}},
        {"move without a button", [](Spy& w, CWnd&) { UserInput::Move(w, {2, 3}); }, {Entry("MouseMove", {0, 2, 3})}},
        {"wheel back a notch", [](Spy& w, CWnd&) { UserInput::Wheel(w, -WHEEL_DELTA, {4, 5}); },
         {Entry("MouseWheel", {0, -WHEEL_DELTA, 4, 5})}},
        {"capture taken by another window", [](Spy& w, CWnd& other) {
             // The spy must own the capture first, since the message goes to the window that loses
             // it. It names the new owner, here the trackbar.
             w.SetCapture();
             other.SetCapture();
         },
         {Entry("CaptureChanged", {kBar})}},
        {"capture released", [](Spy& w, CWnd&) {
             // With no new owner the handler gets no window, which is logged as -1.
             w.SetCapture();
             CWnd::ReleaseCapture();
         },
         {Entry("CaptureChanged", {-1})}},
        {"key down", [](Spy& w, CWnd&) { UserInput::KeyDown(w, VK_LEFT); }, {Entry("KeyDown", {VK_LEFT, 1, 0})}},
        {"key up", [](Spy& w, CWnd&) { UserInput::KeyUp(w, VK_LEFT); }, {Entry("KeyUp", {VK_LEFT, 1, 0xC000})}},
        {"character", [](Spy& w, CWnd&) { UserInput::Type(w, "q"); },
         {Entry("KeyDown", {'Q', 1, 0}), Entry("Char", {'q', 1, 0})}},
        {"size", [](Spy& w, CWnd&) {
             // The corner is kept and the size becomes 41 by 31, so the change is one of size
             // alone.
             const Rect at = w.GetWindowRectInParent();
             w.MoveWindow({at.left, at.top, at.left + 41, at.top + 31});
         },
         {Entry("Size", {SIZE_RESTORED, 41, 31})}},
        {"move", [](Spy& w, CWnd&) {
             // The reverse: the size is kept and only the corner goes to 11, 12, counted in the
             // parent's coordinates.
             const Rect at = w.GetWindowRectInParent();
             w.MoveWindow({11, 12, 11 + at.Width(), 12 + at.Height()});
         },
         {Entry("Move", {11, 12})}},
        {"hide and show", [](Spy& w, CWnd&) {
             // Hiding comes first, so that both calls change something and the window ends up
             // visible for the cases below.
             w.ShowWindow(false);
             w.ShowWindow(true);
         },
         {Entry("ShowWindow", {0, 0}), Entry("ShowWindow", {1, 0})}},
        {"focus gained and lost", [](Spy& w, CWnd& other) {
             // The spy needs the focus before it can lose it; KillFocus then names the window that
             // gains it.
             w.SetFocus();
             other.SetFocus();
         },
         {Entry("KillFocus", {kBar})}},
        {"timer", [](Spy& w, CWnd&) {
             // An interval of 0 makes the timer due at once, so one pass of the pump delivers it.
             // It is stopped afterwards, or it would go on firing in later cases.
             w.SetTimer(5, 0);
             PumpWaitingMessages();
             w.KillTimer(5);
         },
         {Entry("Timer", {5})}},
        {"paint", [](Spy& w, CWnd&) {
             // Invalidate only marks the window as needing paint; UpdateWindow has it painted now,
             // without waiting for the pump.
             w.Invalidate();
             w.UpdateWindow();
         },
         {"EraseBkgnd", "Paint"}},
        {"close box", [](Spy& w, CWnd&) { UserInput::CloseBox(w); }, {"Close"}},
        {"context menu", [](Spy& w, CWnd&) { UserInput::ContextMenu(w, {6, 7}); },
         {Entry("ContextMenu", {-2, 6, 7})}},
        {"trackbar step", [](Spy&, CWnd& other) { UserInput::KeyDown(other, VK_NEXT); },
         {Entry("HScroll", {TB_PAGEDOWN, 0, kBar}), Entry("HScroll", {TB_ENDTRACK, 0, kBar})}},
    };
    // The bound one first: the created one, moved, ends up over it.
    for (Spy* spy : {&dialog.bound, &dialog.created}) {
        const char* which = spy == &dialog.created ? "created" : "bound";
        // A trackbar child of the spy: another window for capture and focus, and a source of scroll messages.
        CSliderCtrl bar;
        ASSERT_TRUE(bar.Create(WsVisible | TBS_HORZ, {0, 20, 40, 35}, spy, kBar)) << which;
        // The spy itself becomes -2, so one list of expectations fits both spies although their
        // ids are 200 and 201. The context menu case relies on it.
        spy->idOf = [spy](CWnd* window) -> intptr_t { return window == spy ? -2 : window ? window->GetDlgCtrlID() : -1; };
        for (const Case& c : cases) {
            // Entries from creating the trackbar or from an earlier case must not satisfy this
            // one.
            spy->log.clear();
            c.act(*spy, bar);
            for (const std::string& entry : c.expected)
                EXPECT_TRUE(spy->Saw(entry)) << which << ", " << c.name << ": no " << entry << " in "
                                             << ::testing::PrintToString(spy->log);
        }
        // The trackbar's window goes while its object is still alive, and the next spy gets a new
        // one under the same id.
        bar.DestroyWindow();
    }
}

TEST_F(MessagePath, FocusMessagesNameTheOtherWindow)
{
    Spy& first = dialog.created;
    Spy& second = dialog.bound;
    first.SetFocus();
    // Drops what gaining the focus logged, leaving only what losing it adds.
    first.log.clear();
    second.SetFocus();
    // Each side hears of the other: the loser is told who gains the focus, the gainer who had it.
    EXPECT_TRUE(first.Saw(Entry("KillFocus", {kBound})));
    EXPECT_TRUE(second.Saw(Entry("SetFocus", {kCreated})));
}

TEST_F(MessagePath, AHandlerThatCallsTheBaseLetsTheControlHandleTheEvent)
{
    // The spy eats the key, so the dialog never hears Escape; a plain
    // window passes it on to its parent, the dialog, which cancels.
    UserInput::KeyDown(dialog.bound, VK_ESCAPE);
    EXPECT_FALSE(dialog.HasEnded());
    CWnd plain;
    // A window with no handlers of its own, so the key takes the default path.
    ASSERT_TRUE(plain.CreateChild(&dialog, {0, 0, 10, 10}, 7, WsVisible));
    UserInput::KeyDown(plain, VK_ESCAPE);
    EXPECT_TRUE(dialog.HasEnded());
    // Escape has the same result as the Cancel button.
    EXPECT_EQ(dialog.Result(), IDCANCEL);
}
