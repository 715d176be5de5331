/*
 * Closes a modified document in several ways and checks that each way asks before anything is
 * lost. Every case builds a new application with a main window and one document template, opens a
 * document, queues the answer to the question and then runs the close. The message box recorder
 * gives that answer and keeps the text and style of the box, while the document's save is replaced
 * by a counter with a chosen outcome. The counter and the outcome are globals shared with the
 * document, so they are set again before each case.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MDIChildWnd.h"
#include "platform/MDIFrameWnd.h"
#include "platform/MainWindow.h"
#include "platform/ModalLoops.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "platform/WindowEvents.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::MessageBoxRecorder;

namespace {

int saves = 0;
// Read by the document at the moment it saves, so it must be set before the close begins.
bool saveSucceeds = true;

class SavingDoc : public CDocument {
public:
    bool DoFileSave() override
    {
        // Counted before the outcome is looked at, so a failed save shows up as well.
        ++saves;
        // Only a save that works clears the modified flag; after a failed one the document must
        // still count as modified.
        if (saveSucceeds)
            SetModifiedFlag(false);
        return saveSucceeds;
    }
};

class CloseVetoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        NewApp();
    }
    void TearDown() override
    {
        // The application goes first, so that the flush finds the windows it gave up.
        app.reset();
        platform::testing::FlushDestroyedWindows();
    }

    // An application with its main window and one document template.
    void NewApp()
    {
        // The old application is gone, windows included, before the next one is made, so two never
        // exist at once. A case may have closed the main window, which is why the next case cannot
        // go on with the same application.
        app.reset();
        platform::testing::FlushDestroyedWindows();
        app = std::make_unique<CWinApp>("Tester");
        auto frame = std::make_unique<CMDIFrameWnd>();
        ASSERT_TRUE(frame->LoadFrame("Main", {0, 0, 640, 480}));
        app->SetMainWnd(std::move(frame));
        app->AddDocTemplate(std::make_unique<CMultiDocTemplate>(
            129, [] { return std::make_unique<SavingDoc>(); }, [] { return std::make_unique<CMDIChildWnd>(); },
            [] { return std::make_unique<CView>(); }));
    }

    CMultiDocTemplate& Template() { return *app->GetDocTemplate(0); }

    CDocument* ModifiedDocument()
    {
        CDocument* document = Template().OpenDocumentFile(nullptr);
        document->SetModifiedFlag();
        return document;
    }

    // Looks through every widget of the program for the document window whose active view shows
    // this document. Null means that no such window is left.
    CWnd* ChildFrameOf(CDocument* document)
    {
        for (QWidget* window : QApplication::allWidgets()) {
            auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(window));
            // The cast gives null for windows of other kinds, and a document window may have no
            // active view, so both are tested before use.
            if (child && child->GetActiveView() && child->GetActiveView()->GetDocument() == document)
                return child;
        }
        return nullptr;
    }

    std::unique_ptr<CWinApp> app;
    MessageBoxRecorder boxes;
};

// One way to close; it gets the fixture and the document and uses whichever it needs.
struct ClosePath {
    const char* label;
    std::function<void(CloseVetoTest&, CDocument*)> close;
};

} // namespace

// Every close path asks a modified document once; Cancel leaves the
// document, its window and the main window as they were, No closes it
// unsaved, Yes saves it first, and a failed save refuses like Cancel.
TEST_F(CloseVetoTest, EveryClosePathAsksTheDocumentAndStopsWhenItRefuses)
{
    // The paths start at different places: the document's own window, the main window above it,
    // and the application with no window closing first.
    const ClosePath paths[] = {
        {"child frame", [](CloseVetoTest& t, CDocument* d) { WindowEvents::Close(*t.ChildFrameOf(d)); }},
        {"main window", [](CloseVetoTest& t, CDocument*) { WindowEvents::Close(*t.app->GetMainWnd()); }},
        {"end of the session", [](CloseVetoTest& t, CDocument*) { t.app->EndSession(); }},
    };
    struct Answer {
        int answer;
        bool saveWorks;
        bool closes;
        int saved;
    };
    // For Cancel and No the saveWorks value plays no part, as no save runs; the expected count of
    // 0 checks just that.
    const Answer answers[] = {
        {AnswerCancel, true, false, 0},
        {AnswerYes, false, false, 1},
        {AnswerNo, true, true, 0},
        {AnswerYes, true, true, 1},
    };
    for (const ClosePath& path : paths) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(path.label) + ", answer " + std::to_string(a.answer));
            NewApp();
            saves = 0;
            saveSucceeds = a.saveWorks;
            boxes.Clear();
            CDocument* document = ModifiedDocument();
            document->SetTitle("song.wav");
            // The answer has to be queued before the close, which shows its box and waits for it.
            boxes.Answer(a.answer);

            path.close(*this, document);
            // Comparing the whole list also catches a second question, for example one from the
            // window and another from its document.
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to song.wav?"});
            EXPECT_EQ(boxes.Boxes()[0].style, unsigned(BoxYesNoCancel | BoxQuestion));
            EXPECT_EQ(saves, a.saved);
            EXPECT_EQ(Template().DocumentCount(), a.closes ? 0 : 1);
            if (!a.closes) {
                // The same document object must still be there, not a new one in its place.
                EXPECT_EQ(Template().GetDocument(0), document);
                EXPECT_TRUE(document->IsModified());
                ASSERT_NE(ChildFrameOf(document), nullptr);
                EXPECT_TRUE(ChildFrameOf(document)->HasWindow());
                ASSERT_NE(app->GetMainWnd(), nullptr);
                EXPECT_TRUE(app->GetMainWnd()->HasWindow());
                // A refused end of the session leaves boxes working.
                EXPECT_FALSE(ModalLoopsRefused());
            }
        }
    }
}

TEST_F(CloseVetoTest, UnmodifiedDocumentsCloseWithoutAQuestion)
{
    CDocument* document = Template().OpenDocumentFile(nullptr);
    EXPECT_TRUE(document->SaveModified());
    document->SetModifiedFlag();
    // Set and cleared again, so the test covers a document that was once modified as well as one
    // that never was.
    document->SetModifiedFlag(false);
    EXPECT_FALSE(document->IsModified());
    WindowEvents::Close(*app->GetMainWnd());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Template().DocumentCount(), 0);
    EXPECT_EQ(GetMainWindow(), nullptr);
}
