// The application's start-up and shutdown: InitInstance step by step, the
// run temp folder and the application's temp audio files.
#include <cstdio>
#include <cstring>
#include <string>

#include "ChildFrm.h"
#include "EditorApp.h"
#include "EditorConfigFile.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "LibraryReportHooks.h"
#include "MainFrm.h"
#include "MainWndPlacement.h"
#include "Resource.h"
#include "TempFolderPurge.h"
#include "platform/CommandLineInfo.h"
#include "platform/DocTemplate.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/PlacementRecord.h"
#include "platform/WindowPlacement.h"

namespace {

constexpr const char* kProfileKey = "Local AppWizard-Generated Applications";
constexpr int kRecentFiles = 4;
constexpr const char* kTitle = "Wendmoor";
constexpr const char* kIntroFile = "Wendmoor Intro.mp3";
// Where the main window first appears when no placement applies.
constexpr platform::Rect kDefaultFrameRect{100, 100, 100 + 892, 100 + 556};

struct AppTempFile {
    TempAudioFile CEditorApp::*record;
    const char* stem;
};

constexpr AppTempFile kAppTempFiles[] = {
    {&CEditorApp::clipFile, "clip"},     {&CEditorApp::tempFileA, "temp_a"}, {&CEditorApp::tempFileB, "temp_b"},
    {&CEditorApp::tempFileC, "temp_c"}, {&CEditorApp::tempFileD, "temp_d"},
};

// The base and a name joined by one separator, however the base ends.
std::string JoinPath(const char* base, const std::string& name)
{
    std::string path = base;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path != "/")
        path += '/';
    return path + name;
}

std::string WithFolder(const char* format, const char* folder)
{
    char text[MAX_PATH_CHARS + 128];
    std::snprintf(text, sizeof text, format, folder);
    return text;
}

} // namespace

bool CEditorApp::InitInstance()
{
    InstallLibraryReportHooks();
    reportHooksInstalled = true;
    // The common controls need no set-up on this platform, so the first
    // step cannot fail.
    SetRegistryKey(kProfileKey);
    LoadStdProfileSettings(kRecentFiles);
    AddDocTemplate(std::make_unique<platform::CMultiDocTemplate>(
        IDR_EDITORTYPE, [] { return std::make_unique<CEditorDoc>(); },
        [] { return std::make_unique<CChildFrame>(); }, [] { return std::make_unique<CEditorView>(); }));
    if (!CreateMainFrame())
        return false;

    // A plain start makes no empty document; only the file name is used.
    platform::CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (commandLine.m_nShellCommand == platform::CCommandLineInfo::FileNew)
        commandLine.m_nShellCommand = platform::CCommandLineInfo::FileNothing;
    ShowMainWindow();

    firstRunResult = ReadConfig(BOTH_FILES);
    PurgeTempFolder(config.lastRunFolder);
    // Copies that died while another ran never became the last run.
    PurgeAbandonedRunFolders(config.tempBaseFolder);
    if (!CreateRunTempFolder())
        return false;
    std::strncpy(config.lastRunFolder, runTempFolder, MAX_PATH_CHARS - 1);
    config.lastRunFolder[MAX_PATH_CHARS - 1] = '\0';
    WriteConfig();
    if (!SetupAppTempFiles()) {
        platform::ShowMessageBox("Failed to setup app temp files");
        return false;
    }
    ShowStoredPanels();

    if (firstRunResult == FIRST_TIME) {
        char folder[MAX_PATH_CHARS];
        GetProgramFolder(folder);
        OpenAndPlay(JoinPath(folder, kIntroFile));
    } else if (!commandLine.m_strFileName.empty()) {
        OpenAndPlay(commandLine.m_strFileName);
    }
    return true;
}

bool CEditorApp::CreateMainFrame()
{
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame(kTitle, kDefaultFrameRect))
        return false;
    frame->DragAcceptFiles();
    SetMainWnd(std::move(frame));
    return true;
}

void CEditorApp::ShowMainWindow()
{
    platform::CWnd* window = GetMainWnd();
    if (ConfigExists())
        RestoreMainWindowPlacement(m_nCmdShow);
    else
        platform::ShowWindowCommand(*window, m_nCmdShow);
    window->UpdateWindow();
}

void CEditorApp::ShowStoredPanels()
{
    if (!mainFrame)
        return;
    if (config.showAudioLevels)
        mainFrame->OnViewAudioLevels();
    if (config.showAudioQuality)
        mainFrame->OnViewAudioQuality();
}

// A refused open has said why already; Play would only add that there is
// nothing to play.
void CEditorApp::OpenAndPlay(const std::string& path)
{
    const int32_t before = importsOpened;
    OpenDocumentFile(path.c_str());
    if (importsOpened != before)
        OnPlay();
}

int CEditorApp::PurgeTempFolder(const char* folder)
{
    return PurgeRunFolder(config.tempBaseFolder, folder);
}

int CEditorApp::CreateRunTempFolder()
{
    // Without a temp base the folder would land at the root of the disk.
    if (config.tempBaseFolder[0] == '\0') {
        platform::ShowMessageBox("Error: No temp directory is set, cannot continue");
        return 0;
    }
    // A name cut at the path limit would be another folder, never purged.
    if (!IsTempBaseLengthUsable(config.tempBaseFolder)) {
        platform::ShowMessageBox(
            WithFolder("Error: Temp directory %s is too long, cannot continue", config.tempBaseFolder));
        return 0;
    }
    const std::string folder = JoinPath(config.tempBaseFolder, timeStamp);
    std::strncpy(runTempFolder, folder.c_str(), MAX_PATH_CHARS - 1);
    runTempFolder[MAX_PATH_CHARS - 1] = '\0';
    if (!platform::CreateFolder(runTempFolder)) {
        platform::ShowMessageBox(WithFolder("Error: Failed to create temp dir %s cannot continue", runTempFolder));
        return 0;
    }
    runFolderCreated = true;
    runLock.Acquire(runTempFolder);
    if (!IsFolderWritable(runTempFolder)) {
        platform::ShowMessageBox(
            WithFolder("Error: Temp File Path %s is not writeable, cannot continue", runTempFolder));
        return 0;
    }
    SetRunTempFolder(runTempFolder);
    platform::SetPlacementRecordFolder(runTempFolder);
    return 1;
}

int CEditorApp::SetupAppTempFiles()
{
    for (const AppTempFile& file : kAppTempFiles) {
        if (SetupTempAudioFile(&(this->*file.record), file.stem) != RESULT_OK) {
            platform::ShowMessageBox(std::string("Failed to create ") + file.stem + " files");
            return 0;
        }
    }
    return 1;
}

int CEditorApp::CleanupAppTempFiles()
{
    for (const AppTempFile& file : kAppTempFiles) {
        if (CleanupTempAudioFile(&(this->*file.record), 0) != RESULT_OK) {
            platform::ShowMessageBox(std::string("Failed to cleanup ") + file.stem + " files");
            return 0;
        }
    }
    return 1;
}

void CEditorApp::CleanupBeforeExit()
{
    if (cleanedUp)
        return;
    cleanedUp = true;
    // The device is closed before the documents and windows it plays from go.
    if (player.GetState() != PLAYER_IDLE)
        player.StopPlayback();
    CloseAllDocuments();
    DeleteMainWnd();
    CleanupAppTempFiles();
    RemoveRunTempFolder();
    if (reportHooksInstalled)
        RemoveLibraryReportHooks();
}

// Whatever is left in the folder is purged at the next start, or by
// whichever copy of the program starts next: the lock file stays with it
// (unheld), the mark of a folder its run has left.
void CEditorApp::RemoveRunTempFolder()
{
    if (!runFolderCreated)
        return;
    platform::SetPlacementRecordFolder("");
    runLock.Release();
    if (!platform::RemoveFolder(runTempFolder))
        platform::File::Open(JoinPath(runTempFolder, platform::FolderLock::FileName()), platform::FileAccess::Write,
                             platform::FileCreation::CreateAlways);
    runFolderCreated = false;
}
