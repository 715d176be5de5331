/*
 * Drives the document windows through the Window menu, title bar buttons and keys, then compares
 * their places, their order and which one is active. Each test starts with three documents opened
 * in turn, so windows[2] is the active one and the indexes in the expected values count in opening
 * order. Most steps post events, so the message queue is pumped before the result is read. Places
 * are compared in the coordinates of the area that holds the windows, which lets a window's
 * rectangle be set against the area's own.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/ListBox.h"
#include "platform/MessagePump.h"
#include "platform/SelectWindowDialog.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/UserInput.h"

namespace platform {

// Stands in namespace platform because GoogleTest finds a PrintTo through the namespace of the
// argument's type; elsewhere a failed Rect comparison would not print these four numbers.
void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

} // namespace platform

using namespace platform;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;
using platform::testing::PressKey;
using platform::testing::UserInput;

namespace {

// Position of the Window menu in the main frame's menu, used both to click its title and to fetch
// its entries, so the two must agree when menus are added or moved.
constexpr int kWindowMenu = 7;

// The main frame with three documents open in their windows, as the user
// has them after opening three files.
class DocumentWindows : public DocumentWindowFixture {
public:
    void SetUp() override
    {
        // The base class must come first, as it makes the document template that Open needs.
        DocumentWindowFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            Open();
    }

    void Open()
    {
        ASSERT_NE(OpenNew(16, 2, 8000), nullptr);
        platform::PumpWaitingMessages();
        // A window just opened is the active one, so asking the frame for it gives the child frame
        // of this document; the tests rely on windows growing by one here.
        windows.push_back(frame->MDIGetActive());
    }

    // The document windows' area.
    Rect Client() const
    {
        // Right and bottom are built from width and height because QRect::right() is one less than
        // left plus width, while the rectangles compared here end just past their last pixel.
        const QRect area = frame->MdiClient()->viewport()->rect();
        return {0, 0, area.width(), area.height()};
    }
    static Rect Where(const CWnd* window) { return window->GetWindowRectInParent(); }

    QMenu* WindowMenu() const { return frame->GetMenu()->GetSubMenu(kWindowMenu)->GetSafeHmenu(); }
    // Opens the Window menu by clicking its title, as the user does.
    void OpenWindowMenu()
    {
        UserInput::OpenMenu(*frame, kWindowMenu);
        ASSERT_TRUE(WindowMenu()->isVisible());
    }
    void CloseWindowMenu() { WindowMenu()->close(); }
    QAction* Entry(const QString& text) const
    {
        // The text must match in full, including the ampersand of the shortcut; null means there
        // is no such entry, which one test uses to show that an entry is absent.
        for (QAction* action : WindowMenu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    // Chooses a Window menu entry as the user does: open the menu, click it.
    void Choose(const QString& text)
    {
        OpenWindowMenu();
        QAction* action = Entry(text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        ASSERT_TRUE(action->isEnabled()) << text.toStdString();
        // A command that opens a dialog has finished with it by the time Choose returns, so a
        // ModalScript must be set up before the call and can be examined right after it.
        action->trigger();
        CloseWindowMenu();
        platform::PumpWaitingMessages();
    }

    // The Window menu's entries after its own commands.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> entries;
        // Entries before the first separator are the menu's own commands and are skipped. A
        // checked entry gets " *" at its end, so an active third document reads as "&3 title *".
        bool afterSeparator = false;
        for (QAction* action : WindowMenu()->actions()) {
            if (action->isSeparator())
                afterSeparator = true;
            else if (afterSeparator)
                entries.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
        }
        return entries;
    }

    std::vector<CMDIChildWnd*> windows; // in the order they opened
};

TEST_F(DocumentWindows, CascadeKeepsEachWindowsSizeAndStepsByATitleBar)
{
    const Rect client = Client();
    // Three different sizes show that cascading moves windows without making them alike; the
    // second one is too large on purpose, to reach the limit of the area.
    windows[0]->MoveWindow({300, 120, 300 + 500, 120 + 250});
    windows[1]->MoveWindow({10, 10, 10 + 3000, 10 + 3000}); // larger than the area
    windows[2]->MoveWindow({200, 40, 200 + 640, 40 + 300});
    // A maximized window is restored first.
    UserInput::ClickTitleButton(*windows[2], UserInput::TitleButton::Maximize);
    ASSERT_EQ(Where(windows[2]), client);
    Choose("&Cascade");

    // The active window stays active and ends in front, last of the stack.
    EXPECT_EQ(frame->MDIGetActive(), windows[2]);
    // The step is measured from the first two windows instead of being fixed, since it depends on
    // the height of a title bar; the bounds only rule out absurd values.
    const int step = Where(windows[1]).left - Where(windows[0]).left;
    EXPECT_GT(step, 10);
    EXPECT_LT(step, 60);
    // With a step of 25, the third window would be at {50, 50, 690, 350}: its size from before it
    // was maximized, moved by two steps. The second one starts at 25 and is cut off at the area's
    // right and bottom edges.
    const std::vector<Rect> expected = {
        {0, 0, 500, 250},
        {step, step, client.right, client.bottom}, // what the area has room for
        {2 * step, 2 * step, 2 * step + 640, 2 * step + 300},
    };
    for (size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(Where(windows[i]), expected[i]) << i;
}

TEST_F(DocumentWindows, TileHorizontallyStacksBandsAndTileVerticallyPutsColumnsSideBySide)
{
    const Rect client = Client();
    const struct {
        const char* entry;
        bool bands;
    } tilings[] = {{"Tile &Horizontally", true}, {"Tile &Vertically", false}};
    for (const auto& tiling : tilings) {
        SCOPED_TRACE(tiling.entry);
        Choose(tiling.entry);
        std::vector<Rect> rects;
        for (const CMDIChildWnd* window : windows)
            rects.push_back(Where(window));
        // The active window comes first, at the top or the left.
        EXPECT_EQ(frame->MDIGetActive(), windows[2]);
        // These two checks must come before the sort, while rects still has the order of windows
        // and rects[2] belongs to the active one.
        EXPECT_EQ(rects[2].top, 0);
        EXPECT_EQ(rects[2].left, 0);
        std::sort(rects.begin(), rects.end(), [&](const Rect& a, const Rect& b) {
            return tiling.bands ? a.top < b.top : a.left < b.left;
        });
        // Edge is where the previous window ended, so each one must start exactly there. The final
        // value must be the far side of the area, which proves that the three fill it.
        int edge = 0;
        for (const Rect& rect : rects) {
            const int along = tiling.bands ? rect.top : rect.left;
            const int length = tiling.bands ? rect.Height() : rect.Width();
            EXPECT_EQ(along, edge) << "no gap, no overlap";
            // One pixel of tolerance covers the remainder of the division: a height of 500 gives
            // 500 / 3 = 166, and bands of 166, 167 and 167 all pass.
            EXPECT_NEAR(length, (tiling.bands ? client.Height() : client.Width()) / 3, 1);
            // Across the area, each takes all of it.
            EXPECT_EQ(tiling.bands ? rect.left : rect.top, 0);
            EXPECT_EQ(tiling.bands ? rect.right : rect.bottom, tiling.bands ? client.right : client.bottom);
            edge = along + length;
        }
        EXPECT_EQ(edge, tiling.bands ? client.bottom : client.right);
    }
}

// A minimized document stays minimized where it lies, at the bottom of the
// area; the arrangements place the other windows in the room above it.
TEST_F(DocumentWindows, ArrangementsLeaveAMinimizedDocumentWhereItLiesAndUncovered)
{
    UserInput::ClickTitleButton(*windows[1], UserInput::TitleButton::Minimize);
    platform::PumpWaitingMessages();
    ASSERT_TRUE(windows[1]->GetSafeHwnd()->isMinimized());
    // Taken once before the arrangements, so every later comparison is with the place where the
    // window first came to lie.
    const Rect icon = Where(windows[1]);
    const Rect client = Client();
    ASSERT_EQ(icon.bottom, client.bottom) << "minimized at the bottom";
    for (const char* entry : {"&Cascade", "Tile &Horizontally", "Tile &Vertically"}) {
        SCOPED_TRACE(entry);
        Choose(entry);
        EXPECT_TRUE(windows[1]->GetSafeHwnd()->isMinimized());
        EXPECT_EQ(Where(windows[1]), icon);
        for (const CMDIChildWnd* window : {windows[0], windows[2]}) {
            const Rect place = Where(window);
            EXPECT_LE(place.bottom, icon.top) << "clear of the minimized window";
            // Keeps an arrangement from passing by squeezing the windows to almost nothing above
            // the minimized one.
            EXPECT_GT(place.Height(), 40);
        }
    }
    // Tiled, the two fill the room above the minimized one.
    const Rect first = Where(windows[2]);
    // The loop ended with "Tile &Vertically", so these are columns and their widths add up to the
    // area's; another last entry would need other checks.
    const Rect second = Where(windows[0]);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(std::max(first.bottom, second.bottom), icon.top);
    EXPECT_EQ(first.Width() + second.Width(), client.Width());
}

TEST_F(DocumentWindows, MaximizeFillsTheAreaAndRestoreGivesBackTheWindowsPlace)
{
    CMDIChildWnd& window = *windows[2]; // the active one, in front
    // This is the place that restoring must give back at the end, even though the main window
    // changes size in between.
    window.MoveWindow({30, 40, 30 + 500, 40 + 200});
    UserInput::ClickTitleButton(window, UserInput::TitleButton::Maximize);
    platform::PumpWaitingMessages();
    EXPECT_EQ(frame->MDIGetActive(), &window);
    EXPECT_EQ(Where(&window), Client());

    // It follows the main window's size.
    frame->MoveWindow({0, 0, 1200, 800});
    platform::PumpWaitingMessages();
    // Client() is asked again because the area has changed with the main window; a value kept from
    // before would be out of date.
    EXPECT_EQ(Where(&window), Client());

    UserInput::ClickTitleButton(window, UserInput::TitleButton::Restore);
    platform::PumpWaitingMessages();
    EXPECT_EQ(Where(&window), (Rect{30, 40, 30 + 500, 40 + 200}));
}

TEST_F(DocumentWindows, WhileOneIsMaximizedTheNextDocumentOpensMaximized)
{
    UserInput::ClickTitleButton(*windows[2], UserInput::TitleButton::Maximize);
    platform::PumpWaitingMessages();
    Open();
    // Open adds the new window at the end, so back() is the fourth one, which nobody maximized by
    // hand.
    CMDIChildWnd& opened = *windows.back();
    EXPECT_EQ(frame->MDIGetActive(), &opened);
    EXPECT_EQ(Where(&opened), Client());
    // Restored, it shows at the size every new document window has.
    UserInput::ClickTitleButton(opened, UserInput::TitleButton::Restore);
    platform::PumpWaitingMessages();
    EXPECT_EQ(Where(&opened).Width(), 640);
    EXPECT_EQ(Where(&opened).Height(), 300);
}

TEST_F(DocumentWindows, WindowMenuListsTheDocumentsAndActivatesTheOneChosen)
{
    const auto listed = [&] { return Listed(); };
    const std::string names[] = {windows[0]->GetWindowText(), windows[1]->GetWindowText(),
                                 windows[2]->GetWindowText()};
    ASSERT_FALSE(names[0].empty());
    OpenWindowMenu();
    EXPECT_EQ(listed(), (std::vector<std::string>{"&1 " + names[0], "&2 " + names[1], "&3 " + names[2] + " *"}));
    CloseWindowMenu();

    Choose(QString::fromStdString("&1 " + names[0]));
    EXPECT_EQ(frame->MDIGetActive(), windows[0]);
    OpenWindowMenu();
    EXPECT_EQ(listed(), (std::vector<std::string>{"&1 " + names[0] + " *", "&2 " + names[1], "&3 " + names[2]}));
    CloseWindowMenu();

    // A closed document leaves the list, and the ones after it move up.
    PressKey(*frame, VK_F4, FCONTROL);
    platform::PumpWaitingMessages();
    OpenWindowMenu();
    const std::vector<std::string> left = listed();
    CloseWindowMenu();
    ASSERT_EQ(left.size(), 2u);
    // rfind with position 0 tests only the beginning of the entry, so the " *" of whichever window
    // became active after the close does not matter.
    EXPECT_EQ(left[0].rfind("&1 " + names[1], 0), 0u);
    EXPECT_EQ(left[1].rfind("&2 " + names[2], 0), 0u);
}

// Past nine documents the menu ends with "&More Windows...", whose list
// holds them all, the active one selected; the one picked there becomes the
// active window, and Cancel leaves the active one as it was.
TEST_F(DocumentWindows, MoreWindowsListsEveryDocumentPastNineToChooseFrom)
{
    OpenWindowMenu();
    EXPECT_EQ(Entry("&More Windows..."), nullptr) << "three fit the list";
    CloseWindowMenu();
    // Nineteen is well past the nine that the menu can list; the last one opened, windows[18], is
    // then the active one.
    while (windows.size() < 19)
        Open();
    std::vector<std::string> titles;
    for (const CMDIChildWnd* window : windows)
        titles.push_back(window->GetWindowText());
    OpenWindowMenu();
    const std::vector<std::string> entries = Listed();
    CloseWindowMenu();
    // Nine documents and the "&More Windows..." entry. Place nine would be windows[8] by order,
    // but shows windows[18] so that the active one is not left out.
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[0], "&1 " + titles[0]);
    EXPECT_EQ(entries[8], "&9 " + titles[18] + " *") << "the active one keeps the last place";
    EXPECT_EQ(entries[9], "&More Windows...");

    // The cases run in this order and each starts from the window the one before left active: 18,
    // then 14, 11 and 2. Cancel and Escape select 17 before closing, so an accepted choice would
    // show as a change from 2.
    const struct {
        const char* way;
        int active; // the window active afterwards
        void (*choose)(DialogDriver&);
    } cases[] = {
        {"OK", 14,
         [](DialogDriver& d) {
             EXPECT_TRUE(d.Select(IDC_SELECT_WINDOW_LIST, 14));
             EXPECT_TRUE(d.Press(IDOK));
         }},
        {"a double click", 11, [](DialogDriver& d) { EXPECT_TRUE(d.DoubleClick(IDC_SELECT_WINDOW_LIST, 11)); }},
        {"Return", 2,
         [](DialogDriver& d) {
             EXPECT_TRUE(d.Select(IDC_SELECT_WINDOW_LIST, 2));
             d.PressReturn();
         }},
        {"Cancel", 2,
         [](DialogDriver& d) {
             EXPECT_TRUE(d.Select(IDC_SELECT_WINDOW_LIST, 17));
             EXPECT_TRUE(d.Press(IDCANCEL));
         }},
        {"Escape", 2,
         [](DialogDriver& d) {
             EXPECT_TRUE(d.Select(IDC_SELECT_WINDOW_LIST, 17));
             d.PressEscape();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // Its distance from begin() is the index the dialog must show as selected, 18 in the first
        // case.
        const auto before = std::find(windows.begin(), windows.end(), frame->MDIGetActive());
        ASSERT_NE(before, windows.end());
        ModalScript script;
        script.Then([&](DialogDriver& d) {
            EXPECT_EQ(d.Dialog().GetWindowText(), "Select Window");
            auto* list = dynamic_cast<CListBox*>(d.Dialog().GetDlgItem(IDC_SELECT_WINDOW_LIST));
            ASSERT_NE(list, nullptr);
            std::vector<std::string> shown(size_t(list->GetCount()));
            for (int i = 0; i < list->GetCount(); ++i)
                list->GetText(i, shown[size_t(i)]);
            EXPECT_EQ(shown, titles);
            EXPECT_EQ(list->GetCurSel(), before - windows.begin());
            // Comes last, as it closes the dialog whose list was just read.
            c.choose(d);
        });
        Choose("&More Windows...");
        EXPECT_EQ(script.Shown(), std::vector<int>{IDD_SELECT_WINDOW});
        EXPECT_EQ(frame->MDIGetActive(), windows[size_t(c.active)]);
    }
}

TEST_F(DocumentWindows, ControlF6AndControlTabMoveThroughTheWindowsAndControlF4ClosesTheActiveOne)
{
    // The expected values follow a stack that turns like a ring. From 2, 1, 0, front to back, a
    // press sends the front window to the back, giving 1, 0, 2, then 0, 2, 1, then 2, 1, 0 again.
    // With Shift the rearmost comes forward: 0, 1, 2.
    const struct {
        unsigned key;
        unsigned char modifiers;
        int becomesActive[3];
    } walks[] = {
        {VK_F6, FCONTROL, {1, 0, 2}},           // each press reaches the window behind the active one
        {VK_F6, FCONTROL | FSHIFT, {0, 1, 2}},  // back the other way
        {VK_TAB, FCONTROL, {1, 0, 2}},          // the same with Tab
        {VK_TAB, FCONTROL | FSHIFT, {0, 1, 2}},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(std::to_string(walk.key) + " with " + std::to_string(walk.modifiers));
        // Three presses over three windows come full circle, so every walk leaves the start that
        // the next one needs.
        ASSERT_EQ(frame->MDIGetActive(), windows[2]);
        for (int expected : walk.becomesActive) {
            PressKey(*frame, walk.key, walk.modifiers);
            platform::PumpWaitingMessages();
            EXPECT_EQ(frame->MDIGetActive(), windows[size_t(expected)]);
        }
    }

    PressKey(*frame, VK_F4, FCONTROL);
    platform::PumpWaitingMessages();
    EXPECT_EQ(docTemplate->DocumentCount(), 2);
    ASSERT_NE(frame->MDIGetActive(), nullptr);
    // The closed window's pointer is only compared here, not followed, since its document is gone.
    EXPECT_NE(frame->MDIGetActive(), windows[2]);
}

} // namespace
