/*
 * Loads, repairs and saves the settings record, and registers the application object for global
 * access. Reading leads either to the stored record, which is repaired and may prompt for another
 * temp folder, or to the first-run pages. The split settings live in two places: they are copied
 * from the record to the dialog object after loading, and back to the record before each write.
 * Loading must therefore come before any write, or the dialog's values replace those of the
 * record.
 */
#include "EditorApp.h"

#include <cstring>
#include <string>

#include "EditorConfigFile.h"
#include "Intro2Dialog.h"
#include "IntroDialog.h"
#include "TempFileDialog.h"
#include "platform/File.h"
#include "platform/MainWindow.h"
#include "platform/MessageBox.h"
#include "platform/WaveDevices.h"

namespace {

CEditorApp* theApp = nullptr;

// Needs room for MAX_PATH_CHARS at out and cuts longer text silently. strncpy adds no terminator
// when the text fills its count, so the last place is set by hand.
void CopyFolder(char* out, const std::string& folder)
{
    std::strncpy(out, folder.c_str(), MAX_PATH_CHARS - 1);
    out[MAX_PATH_CHARS - 1] = '\0';
}

} // namespace

CEditorApp* AfxGetApp()
{
    return theApp;
}

CEditorApp::CEditorApp()
{
    // The object constructed last is the one registered.
    theApp = this;
}

CEditorApp::~CEditorApp()
{
    // The test keeps the destruction of an earlier object from withdrawing a later one.
    if (theApp == this)
        theApp = nullptr;
}

platform::CWnd* CEditorApp::GetMainWnd() const
{
    return platform::GetMainWindow();
}

// The caller's buffer must hold MAX_PATH_CHARS characters.
void CEditorApp::GetConfigPath(char* out) const
{
    char folder[MAX_PATH_CHARS];
    GetProgramFolder(folder);
    CopyFolder(out, std::string(folder) + "/editor.cfg");
}

// An empty file counts as absent, and so does one that cannot be opened or measured.
int CEditorApp::ConfigExists() const
{
    char path[MAX_PATH_CHARS];
    GetConfigPath(path);
    platform::File file = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    uint64_t size = 0;
    return file.IsOpen() && file.Size(&size) && size > 0 ? 1 : 0;
}

int CEditorApp::ReadConfig(int firstRunAllowed)
{
    char path[MAX_PATH_CHARS];
    GetConfigPath(path);
    // Read into a local record, so the live settings stay untouched unless the whole file was
    // read.
    EditorConfig record;
    const ConfigReadResult read = ReadEditorConfigFile(path, &record);
    if (read == ConfigReadResult::Whole) {
        UseStoredConfig(record);
        return RESULT_OK;
    }
    // A partial record is never used: the run starts over as a first run.
    if (read == ConfigReadResult::Short)
        platform::ShowMessageBox("Warning: The entire config file was not read in.", platform::BoxInformation);
    if (firstRunAllowed != BOTH_FILES)
        return read == ConfigReadResult::Short ? RESULT_FAILED : 0;
    return RunFirstRun();
}

void CEditorApp::UseStoredConfig(const EditorConfig& record)
{
    config = record;
    // Repair comes first because the split settings and the folder test below use the repaired
    // values.
    RepairEditorConfig(&config, platform::WaveDeviceCount(platform::WaveDirection::Input),
                       platform::WaveDeviceCount(platform::WaveDirection::Output));
    LoadSplitSettings();
    if (!IsFolderWritable(config.tempBaseFolder)) {
        platform::ShowMessageBox(std::string("Error: Temp directory ") + config.tempBaseFolder
                                     + " is invalid.  Please choose a new temp directory.",
                                 platform::BoxInformation);
        ChooseTempFolder();
    }
}

// Whatever the user does here, start-up goes on and tests the folder again
// when it makes the run's temp folder.
void CEditorApp::ChooseTempFolder()
{
    CTempFileDialog dialog;
    dialog.m_strFolder = config.tempBaseFolder;
    // Cancelling or keeping the same folder writes nothing.
    if (dialog.DoModal() != platform::IDOK || dialog.m_strFolder == config.tempBaseFolder)
        return;
    CopyFolder(config.tempBaseFolder, dialog.m_strFolder);
    // This write takes the split values from the dialog object, so it depends on LoadSplitSettings
    // having run before, as it has in UseStoredConfig.
    WriteConfig();
}

// The results of both dialogs are ignored, so cancelling a page leads to the same steps as
// confirming it. Unlike with a stored record, an unwritable temp folder is not asked for again but
// ends in RESULT_FAILED.
int CEditorApp::RunFirstRun()
{
    CIntroDialog welcome;
    welcome.DoModal();
    CIntro2Dialog settings; // its OK stores a new record with the chosen folder
    settings.DoModal();

    SetFirstRunDefaults(&config);
    LoadSplitSettings();
    if (!IsFolderWritable(config.tempBaseFolder)) {
        platform::ShowMessageBox(std::string("Error: Temp File Path ") + config.tempBaseFolder
                                     + " is not writeable, cannot continue",
                                 platform::BoxInformation);
        return RESULT_FAILED;
    }
    return FIRST_TIME;
}

void CEditorApp::LoadSplitSettings()
{
    splitSettingsDialog.m_bAskToSplit = config.splitOnLoad;
    splitSettingsDialog.m_nMinutes = config.splitMinutes;
}

int CEditorApp::WriteConfig()
{
    // The dialog object is the authority for these two fields; a value set only in the record is
    // lost here.
    config.splitOnLoad = splitSettingsDialog.m_bAskToSplit;
    config.splitMinutes = splitSettingsDialog.m_nMinutes;
    char path[MAX_PATH_CHARS];
    GetConfigPath(path);
    switch (WriteEditorConfigFile(path, config)) {
    case ConfigWriteResult::Written: return 1;
    case ConfigWriteResult::OpenFailed:
        platform::ShowMessageBox("Failed to open config file for writing.", platform::BoxInformation);
        return 0;
    // Leaves the switch for the system error message below, while a failed open has already
    // returned with its own text.
    case ConfigWriteResult::WriteFailed: break;
    }
    ShowSystemError("Failed to write config file.");
    return 0;
}

// Changes neither the file nor the split dialog. A later WriteConfig replaces the new record's
// split fields with the dialog's values unless those are brought in line first.
void CEditorApp::SetConfig(const EditorConfig& record)
{
    config = record;
}
