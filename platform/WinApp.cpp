#include "platform/WinApp.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QTimer>
#include <thread>

#include "platform/CommandLineInfo.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MainWindow.h"
#include "platform/ModalLoops.h"
#include "platform/Profile.h"
#include "platform/SessionEnd.h"
#include "platform/WindowEvents.h"
#include "platform/WindowPicture.h"
#include "platform/WindowPlacement.h"
#include "platform/Wnd.h"

namespace platform {

namespace {

CWinApp* currentApp = nullptr;

constexpr int kEndSessionRetryMs = 100;

// The bytes as the program was given them: a file name is bytes, and one
// that is no valid text in the system's encoding must still open. Qt has
// taken its own options out of argv by now.
std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    std::vector<std::string> result;
    for (int i = 1; i < argc; ++i)
        if (argv[i])
            result.emplace_back(argv[i]);
    return result;
}

// Qt reads the system's font configuration when the main window first
// draws text: some milliseconds of parsing, while nothing else goes on.
// Read on a thread of its own beside Qt's start-up, it is there by then.
std::thread ReadFontConfigurationAside()
{
    return std::thread([] { FcInit(); });
}

} // namespace

CWinApp::CWinApp(const char* appName)
    : m_nCmdShow(SW_SHOWNORMAL), appName(appName), retryOwner(std::make_unique<QObject>())
{
    currentApp = this;
    // A new run: what an earlier session's end refused is allowed again.
    AllowModalLoops();
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
}

void CWinApp::OnAppExit()
{
    if (CWnd* window = GetMainWnd())
        WindowEvents::Close(*window);
}

CWinApp::~CWinApp()
{
    // Documents and windows still reach the application while they end.
    for (auto& docTemplate : templates)
        docTemplate->CloseAllDocuments();
    DeleteMainWnd();
    templates.clear();
    if (currentApp == this)
        currentApp = nullptr;
    AllowModalLoops();
}

CWinApp* CWinApp::Current()
{
    return currentApp;
}

int CWinApp::Run(int argc, char** argv)
{
    std::thread fontConfiguration = ReadFontConfigurationAside();
    std::unique_ptr<QApplication> windowSystem;
    if (!QCoreApplication::instance())
        windowSystem = std::make_unique<QApplication>(argc, argv);
    fontConfiguration.join();
    // The program ends when its main window goes, not when its last window
    // closes: a box shown before the main window shows must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    SetArguments(ProgramArguments(argc, argv));
    InstallSessionEndHandler([this] { EndSession(); });

    const int code = InitInstance() ? RunEventLoop() : 0;
    for (auto& docTemplate : templates)
        docTemplate->CloseAllDocuments();
    DeleteMainWnd();
    CleanupBeforeExit();
    InstallSessionEndHandler([] {});
    return code;
}

int CWinApp::RunEventLoop()
{
    CWnd* window = GetMainWnd();
    if (quitRequested || !window || !window->HasWindow())
        return 0;
    loopRunning = true;
    const int code = QCoreApplication::exec();
    loopRunning = false;
    return code;
}

void CWinApp::SetRegistryKey(const char* key)
{
    SetProfileKey(key, appName);
}

void CWinApp::LoadStdProfileSettings(int recentFileCount)
{
    recentFiles = std::make_unique<RecentFileList>(recentFileCount);
    recentFiles->Load();
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (recentFiles)
        recentFiles->Add(path);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate)
{
    templates.push_back(std::move(docTemplate));
}

CMultiDocTemplate* CWinApp::GetDocTemplate(int index) const
{
    return index >= 0 && index < int(templates.size()) ? templates[size_t(index)].get() : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    return templates.empty() ? nullptr : templates.front()->OpenDocumentFile(path);
}

bool CWinApp::SaveAllModified()
{
    for (auto& docTemplate : templates) {
        for (int i = 0; i < docTemplate->DocumentCount(); ++i) {
            if (!docTemplate->GetDocument(i)->SaveModified())
                return false;
        }
    }
    // At the session's end what follows is the close itself: a box raised
    // in it (a failed settings write) must not hold it.
    if (sessionEnding)
        EndAllModalLoops();
    return true;
}

void CWinApp::CloseAllDocuments()
{
    for (auto& docTemplate : templates)
        docTemplate->CloseAllDocuments();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    info.Parse(arguments);
}

void CWinApp::SetMainWnd(std::unique_ptr<CWnd> window)
{
    DeleteMainWnd();
    mainWindow = std::move(window);
    SetMainWindow(mainWindow.get());
}

CWnd* CWinApp::GetMainWnd() const
{
    return GetMainWindow();
}

void CWinApp::DeleteMainWnd()
{
    if (!mainWindow)
        return;
    // Taken out first: the window's own end reports back here.
    std::unique_ptr<CWnd> window = std::move(mainWindow);
    window->DestroyWindow();
    if (GetMainWindow() == window.get())
        SetMainWindow(nullptr);
}

void CWinApp::OnWindowDestroyed(CWnd* window)
{
    if (!window || window != GetMainWindow())
        return;
    SetMainWindow(nullptr);
    quitRequested = true;
    if (loopRunning)
        QCoreApplication::exit(0);
}

void CWinApp::EndSession()
{
    if (sessionEnding) {
        EndAllModalLoops();
        return;
    }
    sessionEnding = true;
    SaveWindowPictureIfAsked(GetMainWnd());
    ContinueEndSession();
}

void CWinApp::ContinueEndSession()
{
    CWnd* window = GetMainWnd();
    if (!window || !window->HasWindow()) {
        quitRequested = true;
        if (loopRunning)
            QCoreApplication::exit(0);
        return;
    }
    // A modal loop (a box, a dialog) or a disabled main window (a long
    // operation) is under way below this turn of the loop: closing the
    // documents now would pull them from under it. Boxes and dialogs nobody
    // will answer are cancelled, a long operation is let finish, and the
    // close waits until they are over.
    if (ModalLoopsRunning() || !window->IsWindowEnabled()) {
        EndAllModalLoops();
        RetryEndSessionLater();
        return;
    }
    // The documents' own questions are real ones.
    AllowModalLoops();
    WindowEvents::Close(*window);
    if (GetMainWnd() == window && window->HasWindow()) {
        // Refused (or the close was already under way further down): the
        // program goes on as before.
        sessionEnding = false;
        AllowModalLoops();
    }
}

void CWinApp::RetryEndSessionLater()
{
    QTimer::singleShot(kEndSessionRetryMs, retryOwner.get(), [this] { ContinueEndSession(); });
}

} // namespace platform
