#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MDIChildWnd.h"
#include "platform/MDIFrameWnd.h"
#include "platform/MainWindow.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "platform/WindowEvents.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

std::vector<std::string> events;
bool openSucceeds = false;

class Doc : public CDocument {
public:
    Doc() { events.push_back("document"); }
    ~Doc() override { events.push_back("~document"); }
    bool OnNewDocument() override
    {
        events.push_back("new");
        return true;
    }
    bool OnOpenDocument(const char* path) override
    {
        events.push_back(std::string("open ") + path);
        return openSucceeds;
    }
    void OnCloseDocument() override
    {
        events.push_back("close");
        CDocument::OnCloseDocument();
    }
};

class Frame : public CMDIChildWnd {
public:
    Frame() { events.push_back("frame"); }
    ~Frame() override { events.push_back("~frame"); }
};

class View : public CView {
public:
    View() { events.push_back("view"); }
    ~View() override { events.push_back("~view"); }
};

class DocTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        events.clear();
        openSucceeds = false;
        auto frame = std::make_unique<CMDIFrameWnd>();
        ASSERT_TRUE(frame->LoadFrame("Main", {0, 0, 640, 480}));
        app.SetMainWnd(std::move(frame));
        app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
            129, [] { return std::make_unique<Doc>(); }, [] { return std::make_unique<Frame>(); },
            [] { return std::make_unique<View>(); }));
    }
    void TearDown() override
    {
        app.DeleteMainWnd();
        platform::testing::FlushDestroyedWindows();
    }

    CMDIFrameWnd& MainFrame() { return *static_cast<CMDIFrameWnd*>(app.GetMainWnd()); }
    CMultiDocTemplate& Template() { return *app.GetDocTemplate(0); }

    void Drop(const QList<QUrl>& urls)
    {
        MainFrame().ShowWindow(true);
        QMimeData data;
        data.setUrls(urls);
        // As the system does: the drop reaches only a window that took the drag in.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(MainFrame().GetSafeHwnd(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(MainFrame().GetSafeHwnd(), &drop);
    }

    CWinApp app{"Tester"};
};

} // namespace

TEST_F(DocTemplateTest, FailedOpenByPathDiscardsDocumentWindowAndView)
{
    EXPECT_EQ(app.OpenDocumentFile("/music/song.wav"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"document", "frame", "view", "open /music/song.wav", "close",
                                                "~view", "~frame", "~document"}));
    EXPECT_EQ(Template().DocumentCount(), 0);
}

TEST_F(DocTemplateTest, OpenedDocumentShowsItsWindowAndClosingTheWindowEndsIt)
{
    openSucceeds = true;
    CDocument* document = app.OpenDocumentFile("/music/song.wav");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Template().DocumentCount(), 1);
    EXPECT_EQ(document->GetTitle(), "/music/song.wav");
    ASSERT_NE(MainFrame().MdiClient(), nullptr);

    CDocument* fresh = Template().OpenDocumentFile(nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetTitle(), "Untitled1");
    EXPECT_EQ(events.back(), "new");

    events.clear();
    app.CloseAllDocuments();
    EXPECT_EQ(events, (std::vector<std::string>{"close", "~view", "~frame", "~document", "close", "~view", "~frame",
                                                "~document"}));
    EXPECT_EQ(Template().DocumentCount(), 0);
}

// As after the open dialog: the document opens while another window is
// still the active one. Once the main window is active again its window is
// the active child and its view has the keyboard, as the class library's
// frame gives it, not the view that had it before the dialog.
TEST_F(DocTemplateTest, ADocumentOpenedWhileAnotherWindowIsActiveIsTheActiveOneAfterwards)
{
    openSucceeds = true;
    MainFrame().ShowWindow(true);
    MainFrame().GetSafeHwnd()->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_NE(app.OpenDocumentFile("/a.wav"), nullptr);
    CMDIChildWnd* first = MainFrame().MDIGetActive();
    ASSERT_NE(first, nullptr);
    // The user has clicked into its view.
    static_cast<QMdiSubWindow*>(first->GetSafeHwnd())->widget()->setFocus(Qt::MouseFocusReason);

    QWidget dialog;
    dialog.show();
    dialog.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_FALSE(MainFrame().GetSafeHwnd()->isActiveWindow());
    // A modal window leaves the main window disabled until it ends.
    MainFrame().EnableWindow(false);
    ASSERT_NE(app.OpenDocumentFile("/b.wav"), nullptr);
    MainFrame().EnableWindow(true);
    dialog.hide();
    MainFrame().GetSafeHwnd()->activateWindow();
    QCoreApplication::processEvents();

    ASSERT_TRUE(MainFrame().GetSafeHwnd()->isActiveWindow());
    CMDIChildWnd* second = MainFrame().MDIGetActive();
    EXPECT_NE(second, first);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->GetSafeHwnd()->isAncestorOf(QApplication::focusWidget()));
}

// New document windows cascade from the active one by a title bar, and
// start again at the top left once they would begin past the middle.
TEST_F(DocTemplateTest, NewDocumentWindowsCascadeFromTheActiveOne)
{
    openSucceeds = true;
    MainFrame().ShowWindow(true);
    QCoreApplication::processEvents();
    const auto activePosition = [&] { return MainFrame().MDIGetActive()->GetSafeHwnd()->pos(); };
    ASSERT_NE(app.OpenDocumentFile("/a.wav"), nullptr);
    EXPECT_EQ(activePosition(), QPoint(0, 0));
    ASSERT_NE(app.OpenDocumentFile("/b.wav"), nullptr);
    const int step = activePosition().x();
    EXPECT_GT(step, 0);
    EXPECT_EQ(activePosition(), QPoint(step, step));

    const QSize area = MainFrame().MdiClient()->size();
    MainFrame().MDIGetActive()->GetSafeHwnd()->move(area.width() / 2 - step + 1, 0);
    ASSERT_NE(app.OpenDocumentFile("/c.wav"), nullptr);
    EXPECT_EQ(activePosition(), QPoint(0, 0)) << "past the middle";
}

// Closing the active document window hands the activation to the window
// that was active before it, not to the first one opened.
TEST_F(DocTemplateTest, ClosingTheActiveWindowActivatesTheOneActiveBeforeIt)
{
    openSucceeds = true;
    MainFrame().ShowWindow(true);
    QCoreApplication::processEvents();
    for (const char* path : {"/a.wav", "/b.wav", "/c.wav"})
        ASSERT_NE(app.OpenDocumentFile(path), nullptr);
    const auto activeTitle = [&] { return MainFrame().MDIGetActive()->GetActiveView()->GetDocument()->GetTitle(); };
    ASSERT_EQ(activeTitle(), "/c.wav");
    WindowEvents::Close(*MainFrame().MDIGetActive());
    QCoreApplication::processEvents();
    ASSERT_NE(MainFrame().MDIGetActive(), nullptr);
    EXPECT_EQ(activeTitle(), "/b.wav");
}

// The close box closes the document from inside the window's own event
// handler, which goes on using the window when the document is gone: the
// window stays until the event loop next turns.
TEST_F(DocTemplateTest, ADocumentClosedFromItsCloseBoxKeepsItsWindowUntilTheLoopTurns)
{
    openSucceeds = true;
    ASSERT_NE(app.OpenDocumentFile("/a.wav"), nullptr);
    QPointer<QWidget> window = MainFrame().MDIGetActive()->GetSafeHwnd();
    window->close();
    EXPECT_EQ(Template().DocumentCount(), 0);
    EXPECT_FALSE(window.isNull());
    platform::testing::FlushDestroyedWindows();
    EXPECT_TRUE(window.isNull());
}

TEST_F(DocTemplateTest, ClosingTheMainWindowClosesEveryDocumentFirst)
{
    openSucceeds = true;
    ASSERT_NE(app.OpenDocumentFile("/a.wav"), nullptr);
    events.clear();
    WindowEvents::Close(MainFrame());
    EXPECT_EQ(events, (std::vector<std::string>{"close", "~view", "~frame", "~document"}));
    EXPECT_EQ(GetMainWindow(), nullptr);
}

TEST_F(DocTemplateTest, DroppedLocalFilesOpenInDropOrderOnceAccepted)
{
    const QList<QUrl> urls = {QUrl::fromLocalFile("/music/one.wav"), QUrl("https://example.invalid/two.wav"),
                              QUrl::fromLocalFile("/music/three.wav")};
    Drop(urls);
    EXPECT_TRUE(events.empty());

    MainFrame().DragAcceptFiles();
    Drop(urls);
    std::vector<std::string> opened;
    for (const std::string& event : events) {
        if (event.rfind("open ", 0) == 0)
            opened.push_back(event);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"open /music/one.wav", "open /music/three.wav"}));
}
