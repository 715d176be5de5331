/*
 * Runs a small application from start to clean-up and checks that, however it ends, the main
 * window is destroyed once, before the clean-up, and that no dialog or box holds up the end. App
 * and Frame write what they see into one log, whose exact contents show both order and count. Work
 * that needs the running program is posted before RunApp and carried out after InitInstance, so it
 * finds the main window in place. The last two tests cover the command line and the stored list of
 * recent files.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/CommandLineInfo.h"
#include "platform/Dialog.h"
#include "platform/GuiThread.h"
#include "platform/MDIFrameWnd.h"
#include "platform/MainWindow.h"
#include "platform/MessageBox.h"
#include "platform/ModalLoops.h"
#include "platform/WindowEvents.h"
#include "platform/Profile.h"
#include "platform/WinApp.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

// Records what the frame's end and the application's shutdown see.
class Frame : public CMDIFrameWnd {
public:
    // The log belongs to the App, which must outlive the frame because OnDestroy still writes to
    // it.
    Frame(std::vector<std::string>* log, std::function<void()> duringDestroy)
        : log(log), duringDestroy(std::move(duringDestroy))
    {
    }

protected:
    void OnDestroy() override
    {
        // Logged before the hook runs, so a box shown by the hook cannot delay the entry, and a
        // second destruction would show up as a second entry.
        log->push_back(HasWindow() ? "frame destroyed, window up" : "frame without window");
        if (duringDestroy)
            duringDestroy();
    }

private:
    std::vector<std::string>* log;
    std::function<void()> duringDestroy;
};

// An application whose start can be made to fail or to end the session at once. The switches and
// the hook must be set before Run, since InitInstance reads them and gives the frame its own copy
// of the hook.
class App : public CWinApp {
public:
    App() : CWinApp("Tester") {}

    bool InitInstance() override
    {
        log.push_back("init");
        auto frame = std::make_unique<Frame>(&log, duringDestroy);
        if (!frame->LoadFrame("Tester", {0, 0, 300, 200}))
            return false;
        // The window is handed over before the result is decided, so even a failed start leaves a
        // main window that has to be closed.
        SetMainWnd(std::move(frame));
        GetMainWnd()->ShowWindow(true);
        if (endDuringInit)
            EndSession();
        return initSucceeds;
    }
    void CleanupBeforeExit() override
    {
        log.push_back(QCoreApplication::instance() ? "cleanup with Qt" : "cleanup without Qt");
        log.push_back(GetMainWnd() ? "main window left" : "main window gone");
    }

    bool initSucceeds = true;
    bool endDuringInit = false;
    std::function<void()> duringDestroy;
    std::vector<std::string> log;
};

// Run takes writable strings, hence the local arrays. They end with a null pointer, as in main,
// and stay valid until Run returns.
int RunApp(App& app)
{
    char name[] = "tester";
    char* argv[] = {name, nullptr};
    return app.Run(1, argv);
}

class WinAppTest : public ::testing::Test {
protected:
    void SetUp() override { platform::testing::EnsureWindowSystem(); }
    void TearDown() override { platform::testing::FlushDestroyedWindows(); }
};

} // namespace

// However the run ends, the main window's end comes first and the clean-up
// after it, with Qt still there.
TEST_F(WinAppTest, EveryWayOfEndingClosesTheMainWindowThenCleansUpWhileQtLives)
{
    struct Case {
        const char* label;
        bool initSucceeds;
        bool endDuringInit;
        bool endFromLoop;
    };
    const Case cases[] = {
        {"session end from the event loop", true, false, true},
        {"failed start", false, false, false},
        {"session end during the start", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        App app;
        app.initSucceeds = c.initSucceeds;
        app.endDuringInit = c.endDuringInit;
        // The other two cases end inside InitInstance and need nothing posted.
        if (c.endFromLoop) {
            ASSERT_TRUE(PostToGuiThread([&app] { app.EndSession(); }));
        }
        // A failed start also returns 0 here, so the log is what tells how the run went.
        EXPECT_EQ(RunApp(app), 0);
        EXPECT_EQ(app.log, (std::vector<std::string>{"init", "frame destroyed, window up", "cleanup with Qt",
                                                     "main window gone"}));
        EXPECT_EQ(GetMainWindow(), nullptr);
        // TearDown runs once, after the last case, so the windows of each case are flushed here.
        platform::testing::FlushDestroyedWindows();
    }
}

TEST_F(WinAppTest, ExitCommandClosesTheMainWindowAsItsCloseBoxDoes)
{
    App app;
    ASSERT_TRUE(PostToGuiThread([&app] { EXPECT_TRUE(app.ExecuteCommand(ID_APP_EXIT)); }));
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"init", "frame destroyed, window up", "cleanup with Qt",
                                                 "main window gone"}));
}

TEST_F(WinAppTest, SessionEndWaitsWhileTheMainWindowIsDisabled)
{
    App app;
    // EndSession returns with the window still up, which the log entry records. Enabling is
    // posted, not called, so it happens in a later turn, and the close that was put off follows
    // it.
    ASSERT_TRUE(PostToGuiThread([&app] {
        app.GetMainWnd()->EnableWindow(false); // a long operation runs
        app.EndSession();
        app.log.push_back(app.GetMainWnd() ? "still up while disabled" : "closed while disabled");
        PostToGuiThread([&app] { app.GetMainWnd()->EnableWindow(true); });
    }));
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"init", "still up while disabled", "frame destroyed, window up",
                                                 "cleanup with Qt", "main window gone"}));
}

// A box or dialog left open when the session ends would hold the program
// forever: it is cancelled, later ones are answered Cancel at once, and the
// program closes as usual.
TEST_F(WinAppTest, SessionEndCancelsDialogsAndBoxesNobodyWillAnswer)
{
    static const DialogTemplate question = [] {
        DialogTemplate d;
        d.id = 1;
        d.caption = "Question";
        d.cx = 120;
        d.cy = 50;
        // The buttons fit the 120 by 50 template: OK spans 10 to 60 and Cancel 65 to 115, and both
        // end at 30 + 14 = 44.
        d.controls = {{IDOK, ControlKind::DefPushButton, "OK", 10, 30, 50, 14},
                      {IDCANCEL, ControlKind::PushButton, "Cancel", 65, 30, 50, 14}};
        return d;
    }();
    App app;
    int dialogAnswer = 0;
    int laterBox = 0;
    ASSERT_TRUE(PostToGuiThread([&] {
        // Posted before DoModal blocks, so the session ends inside the dialog's own loop. DoModal
        // then returns Cancel, and the box after it is raised when the session has already ended.
        PostToGuiThread([&app] { app.EndSession(); });
        CDialog dialog(question);
        dialogAnswer = dialog.DoModal();
        laterBox = ShowMessageBox("Nobody reads this.", BoxInformation | BoxOkCancel);
    }));
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(dialogAnswer, IDCANCEL);
    EXPECT_EQ(laterBox, AnswerCancel);
    EXPECT_EQ(app.log, (std::vector<std::string>{"init", "frame destroyed, window up", "cleanup with Qt",
                                                 "main window gone"}));
}

// A box does not disable the main window, yet nobody will answer it either:
// the end of the session cancels it before it closes the window, so the
// window is never closed under it.
TEST_F(WinAppTest, SessionEndCancelsABoxUpInTheLoop)
{
    App app;
    int answer = 0;
    bool windowUpAfterTheBox = false;
    ASSERT_TRUE(PostToGuiThread([&] {
        // Runs while the box below is waiting, as the box turns the event loop itself.
        PostToGuiThread([&app] { app.EndSession(); });
        answer = ShowMessageBox("Warning: The entire config file was not read in.");
        // Looked at as soon as the box returns: the window must still be there, which shows that
        // the cancel came before the close.
        windowUpAfterTheBox = app.GetMainWnd() && app.GetMainWnd()->HasWindow();
    }));
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(answer, AnswerCancel);
    EXPECT_TRUE(windowUpAfterTheBox);
    EXPECT_EQ(app.log, (std::vector<std::string>{"init", "frame destroyed, window up", "cleanup with Qt",
                                                 "main window gone"}));
}

// Once the session ends, a box raised by the close itself (a failed write
// of the settings) is answered at once instead of holding the close.
TEST_F(WinAppTest, BoxRaisedWhileTheSessionEndsDoesNotHoldTheClose)
{
    App app;
    int answer = 0;
    bool refusedAtOnce = false;
    // Called from the frame's OnDestroy, when the session end is already closing the window. The
    // refusal is read before the box is raised, so it cannot be an effect of the box.
    app.duringDestroy = [&] {
        refusedAtOnce = ModalLoopsRefused();
        answer = ShowMessageBox("Failed to open config file for writing.");
    };
    ASSERT_TRUE(PostToGuiThread([&app] { app.EndSession(); }));
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_TRUE(refusedAtOnce);
    EXPECT_EQ(answer, AnswerCancel);
    EXPECT_EQ(app.log, (std::vector<std::string>{"init", "frame destroyed, window up", "cleanup with Qt",
                                                 "main window gone"}));
}

// The user closes the window, its end shows a box, and the session ends
// (once or twice) while that box is up: the box is cancelled, the window
// is destroyed once, and the run ends.
TEST_F(WinAppTest, SessionEndDuringTheMainWindowsEndDestroysItOnce)
{
    App app;
    app.duringDestroy = [&app] {
        // Posted from within OnDestroy and carried out in the loop of the box below, while the
        // window is half way through its end. Two session ends and another close arrive there, and
        // the single "frame destroyed" entry shows that none of them starts a second destruction.
        PostToGuiThread([&app] {
            app.EndSession();
            app.EndSession();
            // The application may have let go of the window by now, so the pointer is checked
            // first.
            if (CWnd* window = app.GetMainWnd())
                WindowEvents::Close(*window);
        });
        ShowMessageBox("Failed to write config file.");
    };
    // The close comes from the user this time, so modal loops are not yet refused when the box
    // goes up.
    ASSERT_TRUE(PostToGuiThread([&app] { WindowEvents::Close(*app.GetMainWnd()); }));
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"init", "frame destroyed, window up", "cleanup with Qt",
                                                 "main window gone"}));
}

// What one application's end of the session refused does not reach the next.
TEST_F(WinAppTest, RefusedModalLoopsEndWithTheApplication)
{
    {
        // The inner scope ends the App. The refusal outlasts Run and is lifted when the object
        // goes.
        App app;
        ASSERT_TRUE(PostToGuiThread([&app] { app.EndSession(); }));
        EXPECT_EQ(RunApp(app), 0);
        EXPECT_TRUE(ModalLoopsRefused());
    }
    EXPECT_FALSE(ModalLoopsRefused());
}

// A switch is passed over and does not change the command. The first other argument becomes the
// file to open, even when it starts with a slash or contains a space, and later ones are ignored:
// "-x", "first.wav", "second.wav" opens first.wav.
TEST(CommandLineInfo, OnlyTheFirstFileNameIsTaken)
{
    struct Case {
        std::vector<std::string> arguments;
        CCommandLineInfo::ShellCommand command;
        const char* file;
    };
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"-nologo"}, CCommandLineInfo::FileNew, ""},
        {{"song.wav"}, CCommandLineInfo::FileOpen, "song.wav"},
        {{"/music/a b.mp3"}, CCommandLineInfo::FileOpen, "/music/a b.mp3"},
        {{"-x", "first.wav", "second.wav"}, CCommandLineInfo::FileOpen, "first.wav"},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        info.Parse(c.arguments);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}

TEST(WinAppProfile, KeyNamesTheProfileAndTheRecentListKeepsTheNewestFour)
{
    const ScratchFolder scratch;
    const std::string& folder = scratch.Path();
    // Points the profile at the scratch folder, and must come before the path is first asked for.
    setenv("WENDMOOR_PROFILE_DIR", folder.c_str(), 1);
    {
        App app;
        app.SetRegistryKey("Local AppWizard-Generated Applications");
        // The key names the folder, and the application's name, given in App's constructor, names
        // the file.
        EXPECT_EQ(ProfileFilePath(), folder + "/Local AppWizard-Generated Applications/Tester.ini");
        app.LoadStdProfileSettings(4);
        // With room for four, the first five paths leave e, d, c, b, as a drops out. Adding c
        // again moves it to the front instead of listing it twice: c, e, d, b.
        for (const char* path : {"/a.wav", "/b.wav", "/c.wav", "/d.wav", "/e.wav", "/c.wav"})
            app.AddToRecentFileList(path);
    }
    // A second App starts with an empty list of its own, so what it shows must have come from the
    // stored profile.
    App reloaded;
    reloaded.SetRegistryKey("Local AppWizard-Generated Applications");
    reloaded.LoadStdProfileSettings(4);
    EXPECT_EQ(reloaded.GetRecentFileList()->Entries(),
              (std::vector<std::string>{"/c.wav", "/e.wav", "/d.wav", "/b.wav"}));
    // The profile key is not tied to an App object, and neither is the environment variable. Both
    // are changed here so that later tests do not inherit this test's settings.
    SetProfileKey("Wendmoor", "Editor");
    unsetenv("WENDMOOR_PROFILE_DIR");
}
