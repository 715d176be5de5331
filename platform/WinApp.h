#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/CmdTarget.h"

class QObject;

namespace platform {

class CCommandLineInfo;
class CDocument;
class CMultiDocTemplate;
class CWnd;
class RecentFileList;

// The base of the program's application object: what the class library
// keeps for a program (profile key, recent-file list, document templates,
// main window) and the run itself.
//
// Run: the window system starts, InitInstance runs, and when it succeeds the
// event loop runs until the main window is destroyed (closed by the user, or
// by the end of the session: SIGTERM, SIGINT or SIGHUP close it the same
// way). The main window object then goes, and CleanupBeforeExit runs while
// the window system still exists, so its messages can be shown.
// The class library's File Exit.
inline constexpr unsigned ID_APP_EXIT = 0xE141;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The whole run; uses the window system already running, if one is.
    // Returns the exit code.
    int Run(int argc, char** argv);

    // False ends the program at once.
    virtual bool InitInstance() { return true; }
    // The program's own shutdown, after the event loop and before the
    // window system goes.
    virtual void CleanupBeforeExit() {}

    // The application object that exists, or null.
    static CWinApp* Current();

    // Profile: the key names the profile (platform/Profile.h); the standard
    // settings are the recent-file list of `recentFileCount` entries.
    void SetRegistryKey(const char* key);
    void LoadStdProfileSettings(int recentFileCount);
    void AddToRecentFileList(const std::string& path);
    RecentFileList* GetRecentFileList() const { return recentFiles.get(); }

    void AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
    CMultiDocTemplate* GetDocTemplate(int index) const;
    // Opens by path through the first template; null when the document
    // failed (and was discarded).
    virtual CDocument* OpenDocumentFile(const char* path);
    // Asks every open document (CDocument::SaveModified) and stops at the
    // first that refuses: false then, and nothing is closed.
    bool SaveAllModified();
    void CloseAllDocuments();

    // Reads the arguments Run was given, Qt's own options taken out.
    void ParseCommandLine(CCommandLineInfo& info) const;
    void SetArguments(std::vector<std::string> programArguments) { arguments = std::move(programArguments); }

    // The main window: SetMainWnd hands it to the application, which owns
    // it, and names it to the layer; GetMainWnd answers the window named to
    // the layer (platform/MainWindow.h).
    void SetMainWnd(std::unique_ptr<CWnd> window);
    CWnd* GetMainWnd() const;
    // Destroys the main window, if it is still up, and ends its object.
    void DeleteMainWnd();
    // File Exit: closes the main window as its close box does, so the
    // documents are asked first.
    void OnAppExit();
    // How the main window shows first (platform/WindowPlacement.h).
    int m_nCmdShow;

    // The layer's frames report their end here: the end of the main window
    // ends the event loop.
    void OnWindowDestroyed(CWnd* window);
    // The end of the session: closes the main window as its close box does,
    // once nothing waits for the user: boxes and dialogs are cancelled, a
    // long operation (the main window disabled) is let finish. The documents
    // are asked as for any close; once they agree, no box may hold the close
    // (it is answered Cancel at once). A document's refusal ends the attempt
    // and the program goes on. The session's end is handled once: a repeat
    // while it runs only cancels what still waits for the user.
    void EndSession();

private:
    int RunEventLoop();
    void ContinueEndSession();
    void RetryEndSessionLater();

    std::string appName;
    std::unique_ptr<RecentFileList> recentFiles;
    std::vector<std::unique_ptr<CMultiDocTemplate>> templates;
    std::vector<std::string> arguments;
    std::unique_ptr<CWnd> mainWindow;
    bool loopRunning = false;
    bool quitRequested = false;
    bool sessionEnding = false;
    // Owns the pending retry of the session's end, so it dies with the application.
    std::unique_ptr<QObject> retryOwner;
};

} // namespace platform
