/*
 * Checks the way of a command from a menu entry, toolbar button or key to the object that handles
 * it, together with the layout of the windows and bars around it. View, document, document window,
 * main frame and application each map an overlapping set of identifiers, and a shared log tells
 * which of them ran. The fixture builds the application with its visible main frame, and tests
 * open documents when they need the first three stages. Toolbar states are renewed in an idle pass
 * and menu states as the menu opens, so a test must cause one of these before it reads them.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/CmdUI.h"
#include "platform/Dialog.h"
#include "platform/DispatchScope.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/IdleUpdate.h"
#include "platform/MDIChildWnd.h"
#include "platform/MDIFrameWnd.h"
#include "platform/Menu.h"
#include "platform/ToolBar.h"
#include "platform/View.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/WinApp.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

// Shared by the handlers of all stages and emptied in SetUp; an entry is the stage's name and the
// identifier, such as "view 100".
std::vector<std::string> handled;

// Command kFirst + k is handled by route stage k and every later stage:
// view (0), document (1), document window (2), main frame (3), application (4).
constexpr unsigned kFirst = 100;
constexpr unsigned kViewOrApp = 110; // the view and the application alone
constexpr unsigned kPlay = 200;      // the application; disabled while playing
constexpr unsigned kLoop = 201;      // the application; checked and retitled while looping
constexpr unsigned kOrphan = 300;    // nobody
constexpr unsigned kGap = 400;       // a toolbar place for a control

// The name and identifier are captured by value, since the handler outlives this call.
std::function<void()> Record(const std::string& who, unsigned id)
{
    return [who, id] { handled.push_back(who + " " + std::to_string(id)); };
}

// Adds to any class with a command map the handlers of one place in the route. Stage 2 maps 100,
// 101 and 102, so command 102 is the first that gets past the view and the document.
template <class Base>
class RouteStage : public Base {
public:
    template <class... BaseArguments>
    RouteStage(const std::string& name, unsigned stage, BaseArguments... arguments) : Base(arguments...)
    {
        // MapCommand belongs to a base that depends on the template argument, so it is found only
        // through this->.
        for (unsigned k = 0; k <= stage; ++k)
            this->MapCommand(kFirst + k, Record(name, kFirst + k));
    }
};

class TestView : public RouteStage<CView> {
public:
    // Besides 100 the view takes 110, which the application maps too; the stages between them
    // leave it alone.
    TestView() : RouteStage("view", 0) { MapCommand(kViewOrApp, Record("view", kViewOrApp)); }
};

class TestDocument : public RouteStage<CDocument> {
public:
    TestDocument() : RouteStage("document", 1) {}
};

class TestChild : public RouteStage<CMDIChildWnd> {
public:
    TestChild() : RouteStage("child", 2) {}
};

const MenuTemplate& TestMenu()
{
    // Positions matter as well as identifiers: in the first popup the separator is at 6, Play at 7
    // and Orphan at 9, and tests use these numbers. The second popup has no separator of its own,
    // so whatever follows one there is the window list.
    static const MenuTemplate menu{1, {MenuPopup("&File", {MenuCommand("&View First", kFirst),
                                                            MenuCommand("&Document First", kFirst + 1),
                                                            MenuCommand("&Child First", kFirst + 2),
                                                            MenuCommand("&Frame First", kFirst + 3),
                                                            MenuCommand("&Application Only", kFirst + 4),
                                                            MenuCommand("View &Or Application", kViewOrApp),
                                                            MenuSeparator(), MenuCommand("&Play\tSpace", kPlay),
                                                            MenuCommand("&Loop", kLoop),
                                                            MenuCommand("O&rphan", kOrphan)}),
                                   MenuPopup("&Window", {MenuCommand("&Cascade", ID_WINDOW_CASCADE),
                                                         MenuCommand("&Tile", ID_WINDOW_TILE_HORZ),
                                                         MenuCommand("Tool&bar", ID_VIEW_TOOLBAR)})}};
    return menu;
}

const ToolBarTemplate& TestBar()
{
    // Pictures of 20 by 16 pixels. The places are a button, a separator, two buttons and the gap
    // at index 4, and the layout test adds up their widths.
    static const ToolBarTemplate bar{
        1, 20, 16, {{kFirst, "View First"}, {ID_SEPARATOR, ""}, {kPlay, "Play"}, {kOrphan, "Orphan"}, {kGap, ""}}};
    return bar;
}

const AcceleratorTemplate& TestKeys()
{
    // The plus of the number pad and the plus of the main keys lead to different commands, so a
    // mix-up of the two shows in the log.
    static const AcceleratorTemplate keys{1,
                                          {{FVIRTKEY | FCONTROL, 'E', kFirst},
                                           {FVIRTKEY | FCONTROL | FSHIFT, 'E', kFirst},
                                           {FVIRTKEY, VK_SPACE, kPlay},
                                           {FVIRTKEY | FCONTROL, VK_ADD, kFirst + 4},
                                           {FVIRTKEY | FCONTROL, VK_OEM_PLUS, kFirst + 3}}};
    return keys;
}

class TestFrame : public RouteStage<CMDIFrameWnd> {
public:
    TestFrame() : RouteStage("frame", 3) {}

    CToolBar toolbar;
    CMenu menu;

protected:
    // Each step needs the one before it, as buttons can be loaded only into a bar that exists; the
    // first failure skips the rest and returns -1.
    int OnCreate() override
    {
        if (!toolbar.CreateEx(this) || !toolbar.LoadToolBar(TestBar()) || !menu.LoadMenu(TestMenu()))
            return -1;
        SetMenu(&menu);
        LoadAccelTable(TestKeys());
        return 0;
    }
};

// The last stage of the route. Its two flags are read by the update handlers whenever a state is
// renewed, so changing one has no effect on the screen until then.
class TestApp : public RouteStage<CWinApp> {
public:
    TestApp() : RouteStage("app", 4, "Tester")
    {
        MapCommand(kViewOrApp, Record("app", kViewOrApp));
        MapCommand(kPlay, Record("app", kPlay));
        MapUpdateCommandUI(kPlay, [this](CCmdUI* ui) { ui->Enable(!playing); });
        MapCommand(kLoop, Record("app", kLoop));
        MapUpdateCommandUI(kLoop, [this](CCmdUI* ui) {
            ui->SetCheck(looping ? 1 : 0);
            // The text is set in both states, or the entry would keep "Loop Off" after looping
            // ends.
            ui->SetText(looping ? "&Loop Off" : "&Loop");
        });
    }

    bool playing = false;
    bool looping = false;
};

const DialogTemplate& QuestionTemplate()
{
    static const DialogTemplate question = [] {
        DialogTemplate d;
        d.id = 5;
        d.caption = "Question";
        d.cx = 120;
        d.cy = 40;
        d.controls = {{IDOK, ControlKind::DefPushButton, "OK", 35, 20, 50, 14}};
        return d;
    }();
    return question;
}

// Owns the application and keeps a plain pointer to its main frame. That pointer is valid until
// TearDown deletes the main window.
class CommandRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        handled.clear();
        auto window = std::make_unique<TestFrame>();
        // Taken before the move below hands the frame to the application.
        frame = window.get();
        ASSERT_TRUE(frame->LoadFrame("Main", {0, 0, 640, 480}));
        app.SetMainWnd(std::move(window));
        // Opening a document calls these three makers, which puts the view, document and child
        // stages into the route.
        app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
            129, [] { return std::make_unique<TestDocument>(); }, [] { return std::make_unique<TestChild>(); },
            [] { return std::make_unique<TestView>(); }));
        frame->ShowWindow(true);
    }
    void TearDown() override
    {
        // The window is deleted while the application, a member of the fixture, still exists; the
        // flush then finishes windows whose end was put off.
        app.DeleteMainWnd();
        platform::testing::FlushDestroyedWindows();
    }

    CDocument* OpenDocument()
    {
        CDocument* document = app.GetDocTemplate(0)->OpenDocumentFile(nullptr);
        // Lets the new window's events run, so that tests find it shown and active.
        QCoreApplication::processEvents();
        return document;
    }
    // Looks in one popup, by default the first. It gives null for an identifier that is not there,
    // so callers that use the result at once must name an existing entry.
    QAction* MenuAction(unsigned id, int popup = 0) const
    {
        for (QAction* action : frame->GetMenu()->GetSubMenu(popup)->GetSafeHmenu()->actions()) {
            if (action->data().toUInt() == id && !action->isSeparator())
                return action;
        }
        return nullptr;
    }
    QWidget* Button(unsigned id) const
    {
        Rect rect;
        frame->toolbar.GetItemRect(frame->toolbar.CommandToIndex(id), &rect);
        // The widget is found by the middle of the item's rectangle, in the toolbar's own
        // coordinates, so the item must be laid out and visible.
        return frame->toolbar.GetSafeHwnd()->childAt(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
    }
    // Any input of the user ends in an idle pass.
    void UserClicksTheClientArea()
    {
        QTest::mouseClick(frame->MdiClient()->viewport(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void OpenFileMenu(int popup = 0)
    {
        auto* bar = frame->GetSafeHwnd()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        // A real click on the title in the menu bar, so the update handlers run as they do for a
        // user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(popup)).center());
        ASSERT_TRUE(frame->GetMenu()->GetSubMenu(popup)->GetSafeHmenu()->isVisible());
    }
    std::string Last() const { return handled.empty() ? "" : handled.back(); }
    // Keys go to the active view when a document is open, otherwise to the frame itself.
    QWidget* Focus() const
    {
        CView* view = frame->GetActiveView();
        return view ? view->GetSafeHwnd() : frame->GetSafeHwnd();
    }

    TestApp app;
    TestFrame* frame = nullptr;
};

} // namespace

// Each command from 100 to 104 is mapped by one stage fewer than the one before, so the list walks
// the whole route. Command 110 is mapped at both ends, and the view must win.
TEST_F(CommandRouting, TheFirstStageOfTheRouteWithAHandlerRunsAMenuCommand)
{
    ASSERT_NE(OpenDocument(), nullptr);
    ASSERT_NE(frame->GetActiveView(), nullptr);
    const struct {
        unsigned id;
        const char* runs;
    } cases[] = {
        {kFirst, "view 100"},          {kFirst + 1, "document 101"}, {kFirst + 2, "child 102"},
        {kFirst + 3, "frame 103"},     {kFirst + 4, "app 104"},      {kViewOrApp, "view 110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        handled.clear();
        // Triggers the entry without opening the menu, so this is about the route alone.
        MenuAction(c.id)->trigger();
        EXPECT_EQ(handled, std::vector<std::string>{c.runs});
    }
}

TEST_F(CommandRouting, WithoutAViewTheApplicationHandlesWhatTheViewWould)
{
    MenuAction(kViewOrApp)->trigger();
    MenuAction(kFirst)->trigger(); // the frame is next after the view's stages
    CDocument* document = OpenDocument();
    ASSERT_NE(document, nullptr);
    MenuAction(kViewOrApp)->trigger();
    // Closing the document takes its view out of the route, so the last command must reach the
    // application again as the first did.
    document->OnCloseDocument();
    QCoreApplication::processEvents();
    MenuAction(kViewOrApp)->trigger();
    EXPECT_EQ(handled, (std::vector<std::string>{"app 110", "frame 100", "view 110", "app 110"}));
}

// Each change of the flag is followed by a click in the client area, as the button follows it only
// after an idle pass.
TEST_F(CommandRouting, UpdateHandlersEnableAndDisableAToolbarButton)
{
    UserClicksTheClientArea();
    EXPECT_TRUE(frame->toolbar.GetState(kPlay) & TBSTATE_ENABLED);
    EXPECT_FALSE(frame->toolbar.GetState(kOrphan) & TBSTATE_ENABLED) << "a command nobody handles";

    app.playing = true;
    UserClicksTheClientArea();
    EXPECT_FALSE(frame->toolbar.GetState(kPlay) & TBSTATE_ENABLED);
    // The click lands on the disabled button and must leave the log empty.
    QTest::mouseClick(Button(kPlay), Qt::LeftButton);
    EXPECT_TRUE(handled.empty());

    app.playing = false;
    UserClicksTheClientArea();
    EXPECT_TRUE(frame->toolbar.GetState(kPlay) & TBSTATE_ENABLED);
    QTest::mouseClick(Button(kPlay), Qt::LeftButton);
    EXPECT_EQ(handled, std::vector<std::string>{"app 200"});
}

TEST_F(CommandRouting, ToolbarButtonsShowPressedAndHotAndIndeterminateTakesNoClicks)
{
    UserClicksTheClientArea();
    QWidget* play = Button(kPlay);
    // The hot item is the one under the mouse, given as an index in the bar and not as a command.
    QTest::mouseMove(play);
    EXPECT_EQ(frame->toolbar.GetHotItem(), frame->toolbar.CommandToIndex(kPlay));
    QTest::mousePress(play, Qt::LeftButton);
    EXPECT_TRUE(frame->toolbar.GetState(kPlay) & TBSTATE_PRESSED);
    QTest::mouseRelease(play, Qt::LeftButton);
    EXPECT_FALSE(frame->toolbar.GetState(kPlay) & TBSTATE_PRESSED);
    // One press and release make one command, sent by the release.
    EXPECT_EQ(handled, std::vector<std::string>{"app 200"});

    // As around a modal dialog: the buttons go indeterminate and the frame
    // is disabled, so no idle pass enables them behind the dialog's back.
    handled.clear();
    frame->toolbar.SetState(kPlay, TBSTATE_INDETERMINATE);
    frame->EnableWindow(false);
    // An idle pass would normally enable Play, whose update handler says so; with the frame
    // disabled it must leave the state alone.
    RunIdleUpdate();
    EXPECT_EQ(frame->toolbar.GetState(kPlay), TBSTATE_INDETERMINATE);
    frame->EnableWindow(true);
    // The frame takes input again but the button is still indeterminate, which alone must stop the
    // click.
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(handled.empty());

    // With the state cleared by hand, the next idle pass decides again and enables the button.
    frame->toolbar.SetState(kPlay, 0);
    UserClicksTheClientArea();
    EXPECT_EQ(frame->toolbar.GetState(kPlay), TBSTATE_ENABLED);
}

TEST_F(CommandRouting, UpdateHandlersEnableCheckAndRetitleMenuItemsAsTheMenuOpens)
{
    OpenFileMenu();
    EXPECT_TRUE(MenuAction(kPlay)->isEnabled());
    EXPECT_FALSE(MenuAction(kOrphan)->isEnabled()) << "a command nobody handles";
    EXPECT_FALSE(MenuAction(kLoop)->isChecked());
    // The menu is closed so that opening it again runs the update handlers with the new flags.
    frame->GetMenu()->GetSubMenu(0)->GetSafeHmenu()->close();

    app.playing = true;
    app.looping = true;
    OpenFileMenu();
    EXPECT_FALSE(MenuAction(kPlay)->isEnabled());
    EXPECT_TRUE(MenuAction(kLoop)->isChecked());
    EXPECT_EQ(MenuAction(kLoop)->text().toStdString(), "&Loop Off");
    // Triggering a disabled entry does nothing, even when it is done from code.
    MenuAction(kPlay)->trigger();
    EXPECT_TRUE(handled.empty());

    // Choosing an entry leaves its check to the handlers.
    MenuAction(kLoop)->trigger();
    EXPECT_EQ(handled, std::vector<std::string>{"app 201"});
    // A checkable entry would flip its own mark when chosen. The flag is still true, so the mark
    // must still be there.
    EXPECT_TRUE(MenuAction(kLoop)->isChecked());
}

TEST_F(CommandRouting, TheFrameArrangesDocumentWindowsAndShowsOrHidesItsToolbar)
{
    constexpr int kWindow = 1;
    OpenFileMenu(kWindow);
    // The frame handles this command itself, yet must disable it while there is nothing to
    // arrange.
    EXPECT_FALSE(MenuAction(ID_WINDOW_CASCADE, kWindow)->isEnabled()) << "no document window";
    EXPECT_TRUE(MenuAction(ID_VIEW_TOOLBAR, kWindow)->isChecked());
    frame->GetMenu()->GetSubMenu(kWindow)->GetSafeHmenu()->close();

    ASSERT_NE(OpenDocument(), nullptr);
    ASSERT_NE(OpenDocument(), nullptr);
    OpenFileMenu(kWindow);
    EXPECT_TRUE(MenuAction(ID_WINDOW_CASCADE, kWindow)->isEnabled());
    MenuAction(ID_WINDOW_TILE_HORZ, kWindow)->trigger();
    const QList<QMdiSubWindow*> windows = frame->MdiClient()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    // Freshly opened windows may overlap; after tiling they must share no pixel.
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry())) << "tiled side by side";

    // Measured while the toolbar is still shown, to compare with the place of the client once it
    // is hidden.
    const int clientTop = frame->MdiClient()->geometry().top();
    MenuAction(ID_VIEW_TOOLBAR, kWindow)->trigger();
    EXPECT_FALSE(frame->toolbar.IsWindowVisible());
    EXPECT_LT(frame->MdiClient()->geometry().top(), clientTop) << "the client takes the toolbar's place";
    frame->GetMenu()->GetSubMenu(kWindow)->GetSafeHmenu()->close();
    // The check mark is renewed only as the menu opens, so it is opened again before it is read.
    OpenFileMenu(kWindow);
    EXPECT_FALSE(MenuAction(ID_VIEW_TOOLBAR, kWindow)->isChecked());
}

// Past nine windows the list keeps its nine places, the last one for the
// active window when its own would come later, and "More Windows..." after
// them; a title's ampersand shows.
TEST_F(CommandRouting, WindowMenuListsNineWindowsAndAlwaysTheActiveOne)
{
    constexpr int kWindow = 1;
    std::vector<CDocument*> documents;
    // Eleven windows are two more than the list has places. The last one opened is active, and its
    // own place would be the eleventh.
    for (int i = 0; i < 11; ++i)
        documents.push_back(OpenDocument());
    documents[0]->SetTitle("Rock & Roll");
    // Opens the menu so that the list is filled in, then returns what follows the separator, with
    // " *" added to the checked entry.
    const auto listed = [&] {
        OpenFileMenu(kWindow);
        std::vector<std::string> entries;
        bool afterSeparator = false;
        for (QAction* action : frame->GetMenu()->GetSubMenu(kWindow)->GetSafeHmenu()->actions()) {
            if (action->isSeparator())
                afterSeparator = true;
            else if (afterSeparator)
                entries.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
        }
        frame->GetMenu()->GetSubMenu(kWindow)->GetSafeHmenu()->close();
        return entries;
    };
    std::vector<std::string> entries = listed();
    // Nine windows and the entry for the rest.
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[9], "&More Windows...");
    // A single ampersand would mark the next letter as a shortcut, so it is doubled in the menu
    // text.
    EXPECT_EQ(entries[0], "&1 Rock && Roll");
    EXPECT_EQ(entries[7], "&8 " + documents[7]->GetTitle());
    // The ninth place holds window eleven instead of window nine, because it is the active one.
    EXPECT_EQ(entries[8], "&9 " + documents[10]->GetTitle() + " *");

    // The identifiers count from 0, so adding 2 chooses the entry marked with a 3.
    MenuAction(AFX_IDM_FIRST_MDICHILD + 2, kWindow)->trigger();
    EXPECT_EQ(frame->GetActiveView()->GetDocument(), documents[2]);
    entries = listed();
    EXPECT_EQ(entries[2], "&3 " + documents[2]->GetTitle() + " *");
    // The active window now has a place of its own among the nine, so the ninth goes back to
    // window nine.
    EXPECT_EQ(entries[8], "&9 " + documents[8]->GetTitle());
}

// Bands too thin to show more than a title bar go into columns, and
// columns too narrow into rows; together they still fill the area.
TEST_F(CommandRouting, TilingManyWindowsFillsTheAreaInSeveralLines)
{
    // Enough windows that neither command can put them all in one line of the 640 by 480 frame.
    constexpr int kWindows = 14;
    for (int i = 0; i < kWindows; ++i)
        ASSERT_NE(OpenDocument(), nullptr);
    const QSize area = frame->MdiClient()->viewport()->size();
    for (unsigned command : {ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(frame->ExecuteCommand(command));
        QRegion covered;
        int covering = 0;
        std::set<int> lefts;
        std::set<int> tops;
        for (QMdiSubWindow* window : frame->MdiClient()->subWindowList()) {
            covered += window->geometry();
            covering += window->width() * window->height();
            lefts.insert(window->x());
            tops.insert(window->y());
            // Each window must be higher than its title bar and a few pixels of border, so that
            // some of its content can be seen.
            EXPECT_GT(window->height(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4);
        }
        EXPECT_EQ(covered, QRegion(QRect(QPoint(), area)));
        // The union above equals the area. If the sizes also add up to that area, no pixel is
        // covered twice: two halves of 100 give 200, while an overlap of 10 would give 210.
        EXPECT_EQ(covering, area.width() * area.height()) << "no overlap";
        // More than one left edge and more than one top edge mean both several columns and several
        // rows.
        EXPECT_GT(lefts.size(), 1u);
        EXPECT_GT(tops.size(), 1u);
    }
}

// The modifiers must match exactly: Ctrl+E and Ctrl+Shift+E each have an entry, while Ctrl+Alt+E
// and a bare E have none and run nothing.
TEST_F(CommandRouting, AcceleratorsFireInTheMainWindowAndNotWhileAModalDialogIsUp)
{
    ASSERT_NE(OpenDocument(), nullptr);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* runs;
    } keys[] = {
        {Qt::Key_E, Qt::ControlModifier, "view 100"},
        {Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, "view 100"},
        {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, ""},
        {Qt::Key_E, Qt::NoModifier, ""},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "app 104"},
        {Qt::Key_Plus, Qt::ControlModifier, "frame 103"},
        {Qt::Key_Space, Qt::NoModifier, "app 200"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        // Emptied for each key, so that Last() gives an empty string when the key ran nothing.
        handled.clear();
        QTest::keyClick(Focus(), k.key, k.modifiers);
        EXPECT_EQ(Last(), k.runs);
    }

    handled.clear();
    app.playing = true;
    QTest::keyClick(Focus(), Qt::Key_Space);
    EXPECT_TRUE(handled.empty()) << "a disabled command does not run from its key";
    app.playing = false;

    platform::testing::ModalScript script;
    // The step is queued first, as DoModal comes back only when the dialog ends. It sends the key
    // both to the window behind and to the dialog, and then presses OK to end it.
    script.Then([this](platform::testing::DialogDriver& driver) {
        QTest::keyClick(Focus(), Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(driver.Dialog().GetSafeHwnd(), Qt::Key_E, Qt::ControlModifier);
        driver.Press(IDOK);
    });
    CDialog question(QuestionTemplate());
    EXPECT_EQ(question.DoModal(), IDOK);
    EXPECT_TRUE(handled.empty());

    frame->EnableWindow(false); // a long operation runs
    QTest::keyClick(Focus(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(handled.empty());
    frame->EnableWindow(true);
    QTest::keyClick(Focus(), Qt::Key_E, Qt::ControlModifier);
    // The same key works again once the frame is enabled, so the silence before came from the
    // disabled frame and not from a lost table.
    EXPECT_EQ(handled, std::vector<std::string>{"view 100"});
}

TEST_F(CommandRouting, MenuItemsAndToolbarButtonsCarryTheirNames)
{
    // Asks for the button as a screen reader would: the role must say that it is a button, and the
    // name must be there although the bar shows pictures.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Button(kPlay));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name).toStdString(), "Play");

    OpenFileMenu();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(frame->GetMenu()->GetSubMenu(0)->GetSafeHmenu());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    // The part after the tab is the shortcut, so "Play\tSpace" is cut to "Play". The separator
    // counts as a child with an empty name.
    for (int i = 0; i < menu->childCount(); ++i)
        names.push_back(menu->child(i)->text(QAccessible::Name).section('\t', 0, 0).toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"View First", "Document First", "Child First", "Frame First",
                                               "Application Only", "View Or Application", "", "Play", "Loop",
                                               "Orphan"}));
}

TEST_F(CommandRouting, AContextMenuRunsTheChosenEntryThroughItsOwner)
{
    CMenu context;
    // A second menu from the same template, apart from the one in the frame's bar.
    ASSERT_TRUE(context.LoadMenu(TestMenu()));
    CMenu* popup = context.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemID(7), int(kPlay));
    // A separator has the identifier 0, while an entry that opens a popup gives -1, as the next
    // check shows.
    EXPECT_EQ(popup->GetMenuItemID(6), 0);
    EXPECT_EQ(context.GetMenuItemID(0), -1);
    EXPECT_EQ(popup->GetMenuString(7), "&Play\tSpace");
    // Each call returns the state from before it, so the second of each pair proves that the first
    // took effect. The entry lies in a popup and is found from the menu above it.
    EXPECT_EQ(context.CheckMenuItem(kOrphan, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(context.CheckMenuItem(kOrphan, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(context.EnableMenuItem(kOrphan, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(context.EnableMenuItem(kOrphan, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(context.CheckMenuItem(999, MF_CHECKED), kNoMenuItem);

    // The user moves down to the second entry and chooses it.
    QTimer::singleShot(0, [] {
        // Runs from the event loop of the open menu, as TrackPopupMenu does not return before a
        // choice is made.
        QWidget* shown = QApplication::activePopupWidget();
        ASSERT_NE(shown, nullptr);
        QTest::keyClick(shown, Qt::Key_Down);
        QTest::keyClick(shown, Qt::Key_Down);
        QTest::keyClick(shown, Qt::Key_Return);
    });
    EXPECT_TRUE(popup->TrackPopupMenu(TPM_RIGHTBUTTON, 100, 100, frame));
    // The second entry is command 101, the document's; the frame is the next stage that maps it.
    EXPECT_EQ(handled, std::vector<std::string>{"frame 101"}) << "no document is open";
}

// The fixture's toolbar docks under the menu bar and a second one at the bottom, with the client
// area filling what is left. The gap is then widened to hold a control.
TEST_F(CommandRouting, BarsDockAroundTheClientAndGapsLeaveTheirPlaceToAControl)
{
    CToolBar lower;
    ASSERT_TRUE(lower.CreateEx(frame, WsVisible | CBRS_ALIGN_BOTTOM, AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(lower.LoadToolBar(TestBar()));
    frame->RecalcLayout();
    const int menuHeight = frame->GetSafeHwnd()->findChild<QMenuBar*>()->height();
    EXPECT_EQ(frame->toolbar.GetWindowRectInParent().top, menuHeight);
    // A picture of 20 by 16 pixels has 7 more each way around it, which makes 27 by 23.
    EXPECT_EQ(frame->toolbar.GetButtonSize(), (Size{27, 23}));
    EXPECT_EQ(lower.GetWindowRectInParent().bottom, frame->GetClientRect().bottom);
    EXPECT_EQ(frame->MdiClient()->geometry().top(), menuHeight + 23);
    // Qt gives the last row inside the rectangle as its bottom, while Rect has the first row past
    // it, hence the 1.
    EXPECT_EQ(frame->MdiClient()->geometry().bottom() + 1, frame->GetClientRect().bottom - 23);

    const int gap = lower.CommandToIndex(kGap);
    // The width of a separator can be set, and 80 pixels take the place of its usual 8.
    lower.SetButtonInfo(gap, kGap, TBBS_SEPARATOR, 80);
    Rect place;
    lower.GetItemRect(gap, &place);
    // The button, separator and two buttons before the gap take 27 + 8 + 27 + 27 = 89 pixels, so
    // the gap runs from 89 to 169.
    EXPECT_EQ(place, (Rect{27 + 8 + 27 + 27, 0, 27 + 8 + 27 + 27 + 80, 23}));
    CWnd control;
    ASSERT_TRUE(control.CreateChild(&lower, place, 42871, WsVisible));
    // A point inside the gap must find the control itself, with nothing of the toolbar lying over
    // it.
    EXPECT_EQ(lower.GetSafeHwnd()->childAt(place.left + 5, 5), control.GetSafeHwnd());
}

// A frame may end inside a handler, when its window goes only as the loop
// next turns; keys meanwhile must not reach the ended object.
TEST(Accelerators, AFrameEndedBeforeItsWindowTakesNoKeys)
{
    platform::testing::EnsureWindowSystem();
    CWnd other;
    ASSERT_TRUE(other.CreateTopLevel("Other", {0, 0, 100, 100}, WsVisible));
    auto frame = std::make_unique<CMDIFrameWnd>();
    ASSERT_TRUE(frame->LoadFrame("Main", {0, 0, 200, 200}));
    frame->LoadAccelTable({1, {{FVIRTKEY | FCONTROL, 'E', kFirst}}});
    // Taken while the frame still exists, as the frame cannot be asked for its window later.
    QWidget* window = frame->GetSafeHwnd();
    {
        // Stands in for a running handler: while it lasts the ended frame's window stays, so the
        // last key below still has a widget to go to.
        DispatchScope dispatching;
        frame->DestroyWindow();
        frame.reset();
        QTest::keyClick(other.GetSafeHwnd(), Qt::Key_E, Qt::ControlModifier);
        // There is no result to compare; the test is that a key sent to either window does not
        // touch the frame that is gone.
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    }
    other.DestroyWindow();
    platform::testing::FlushDestroyedWindows();
}

TEST_F(CommandRouting, AToolbarEndedUnderTheMouseGetsNoLateEvents)
{
    auto lower = std::make_unique<CToolBar>();
    ASSERT_TRUE(lower->CreateEx(frame, WsVisible | CBRS_ALIGN_BOTTOM, AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(lower->LoadToolBar(TestBar()));
    frame->RecalcLayout();
    Rect play;
    lower->GetItemRect(lower->CommandToIndex(kPlay), &play);
    QTest::mouseMove(lower->GetSafeHwnd(), QPoint(play.left + 2, play.top + 2));
    // Makes sure that the mouse really is over the button, or ending the bar below would prove
    // nothing.
    ASSERT_EQ(lower->GetHotItem(), lower->CommandToIndex(kPlay));
    lower.reset();
    // Delivers whatever was still queued for the mouse over the bar; none of it may reach the
    // ended object.
    QCoreApplication::processEvents();
}
