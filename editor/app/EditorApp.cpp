/*
 * Builds the application object and looks after its settings record from start-up to each write.
 * ReadConfig sorts the outcome of reading editor.cfg: a whole record is used, an unreadable file
 * leads to defaults, and a missing or short one to the first-run pages if the caller allows them.
 * configState carries that outcome to WriteConfig, which writes only in the Settled state. The
 * split settings live in their dialog and the device choices beside the record; WriteConfig
 * gathers both again before it writes.
 */
#include "EditorApp.h"

#include <cstring>
#include <string>

#include "EditorConfigFile.h"
#include "Intro2Dialog.h"
#include "IntroDialog.h"
#include "MainFrm.h"
#include "QualityDlg.h"
#include "Resource.h"
#include "TempFileDialog.h"
#include "WindowsVersion.h"
#include "platform/File.h"
#include "platform/Folders.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/WaveDevices.h"

namespace {

CEditorApp* theApp = nullptr;

// `out` needs room for MAX_PATH_CHARS characters whatever the length of `folder`, because strncpy
// fills a short path up with zeros. A longer path is cut, and the last line ends it, which strncpy
// would not do.
void CopyFolder(char* out, const std::string& folder)
{
    std::strncpy(out, folder.c_str(), MAX_PATH_CHARS - 1);
    out[MAX_PATH_CHARS - 1] = '\0';
}

struct NamedColor {
    const char* name;
    platform::ColorRef color;
};

// A missing row would leave a null name, which strncpy in FillColorTable cannot take.
constexpr NamedColor kColors[COLOR_TABLE_SIZE] = {
    {"Blue", platform::RGB(0, 128, 255)},
    {"Red", platform::RGB(225, 15, 15)},
    {"White", platform::RGB(225, 225, 225)},
    {"Orange", platform::RGB(255, 110, 0)},
    {"Purple", platform::RGB(105, 105, 255)},
    {"Dark Green", platform::RGB(0, 105, 0)},
    {"Light Green", platform::RGB(59, 222, 110)},
    {"Black", platform::RGB(0, 0, 0)},
    {"Dull Yellow", platform::RGB(125, 125, 0)},
};

} // namespace

CEditorApp* AfxGetApp()
{
    return theApp;
}

CEditorApp::CEditorApp() : platform::CWinApp("Editor")
{
    // Members are built before this body runs, so their constructors cannot reach this object
    // through AfxGetApp.
    theApp = this;
    // The code the failure report names in its mail subject.
    windowsVersion = GetWindowsVersionCode();
    timeStamp = GetTimeStamp();
    viewCounter = 0;
    busy = 0;
    closingDocument = nullptr;
    documentsCreated = 0;
    stopInProgress = 0;
    recentImportCount = 0;
    recentImportNext = 0;
    for (auto& path : recentImports)
        path[0] = '\0';
    FillColorTable();
    MapCommands();
    player.SetListener(&playbackWindows);
    recorder.SetListener(&recordingWindows);
}

CEditorApp::~CEditorApp()
{
    CleanupBeforeExit();
    // Another application object may have registered itself since; its pointer must stay.
    if (theApp == this)
        theApp = nullptr;
}

void CEditorApp::FillColorTable()
{
    for (int i = 0; i < COLOR_TABLE_SIZE; ++i) {
        std::strncpy(colorTable[i].name, kColors[i].name, sizeof colorTable[i].name - 1);
        colorTable[i].name[sizeof colorTable[i].name - 1] = '\0';
        colorTable[i].color = kColors[i].color;
    }
}

void CEditorApp::SetCurrentDoc(CEditorDoc* document)
{
    if (!busy)
        currentDocument = document;
}

void CEditorApp::GetScratchFiles(TempAudioFile** clip, TempAudioFile** a, TempAudioFile** b, TempAudioFile** c,
                                 TempAudioFile** d)
{
    *clip = &clipFile;
    *a = &tempFileA;
    *b = &tempFileB;
    *c = &tempFileC;
    *d = &tempFileD;
}

void CEditorApp::ShowAudioQuality(int32_t sampleRate, int16_t, int16_t bits)
{
    CQualityDlg* panel = mainFrame ? mainFrame->GetQualityDlg() : nullptr;
    if (!panel)
        return;
    // A rate of 0 clears its field, as a bit depth other than 8 or 16 clears the one below; 44100
    // shows as "44100 Hz".
    panel->SetDlgItemText(IDC_QUALITY_RATE, sampleRate == 0 ? std::string() : std::to_string(sampleRate) + " Hz");
    panel->SetDlgItemText(IDC_QUALITY_BITS, bits == 16 ? "16 Bit" : bits == 8 ? "8 Bit" : "");
}

void CEditorApp::CloseHelpDialog()
{
    helpDialog.DestroyWindow();
}

void CEditorApp::CloseHelpTopicDialog()
{
    helpTopicDialog.DestroyWindow();
}

void CEditorApp::ShowHelpTopic(int topic)
{
    if (topic < 100)
        helpDialog.OnViewHelpInfo(topic);
}

void CEditorApp::GetConfigPath(char* out) const
{
    char folder[MAX_PATH_CHARS];
    GetProgramFolder(folder);
    CopyFolder(out, std::string(folder) + "/editor.cfg");
}

int CEditorApp::ConfigExists() const
{
    char path[MAX_PATH_CHARS];
    GetConfigPath(path);
    platform::File file = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    uint64_t size = 0;
    return file.IsOpen() && file.IsRegular() && file.Size(&size) && size > 0 ? 1 : 0;
}

int CEditorApp::ReadConfig(int firstRunAllowed)
{
    char path[MAX_PATH_CHARS];
    GetConfigPath(path);
    EditorConfig record;
    const ConfigReadResult read = ReadEditorConfigFile(path, &record);
    if (read == ConfigReadResult::Whole) {
        UseStoredConfig(record);
        return RESULT_OK;
    }
    // Kept away from the first run, whose OK would settle the record and let WriteConfig replace
    // the user's file.
    if (read == ConfigReadResult::Unreadable || read == ConfigReadResult::NotAFile) {
        UseDefaultsForUnreadableFile(path, read);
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
    // Has to precede UseTempFolderOrChooseAnother, whose WriteConfig stores nothing until the
    // record is settled.
    configState = ConfigState::Settled;
    RepairEditorConfig(&config);
    inputChoice = ChooseDevice(config.inputDevice, platform::WaveDeviceCount(platform::WaveDirection::Input));
    outputChoice = ChooseDevice(config.outputDevice, platform::WaveDeviceCount(platform::WaveDirection::Output));
    // config holds the device this run uses; the whole choice is kept because WriteConfig needs it
    // to work out the number to store.
    config.inputDevice = inputChoice.used;
    config.outputDevice = outputChoice.used;
    // WriteConfig copies the dialog's values back into config, so without this a new temp folder
    // would be stored together with the dialog's old split settings.
    LoadSplitSettings();
    UseTempFolderOrChooseAnother();
}

// The user's file stays as it is: this run works with the defaults and the
// system's temp folder and stores nothing.
void CEditorApp::UseDefaultsForUnreadableFile(const char* path, ConfigReadResult read)
{
    // The error text is fetched before the message box opens, since later system calls may replace
    // the last error.
    const std::string reason = read == ConfigReadResult::NotAFile
        ? std::string("It is not a regular file.")
        : platform::SystemErrorText(platform::GetLastSystemError());
    platform::ShowMessageBox(std::string("Error: The settings file ") + path
                                 + " cannot be read, so this run uses the default settings and leaves the file as it"
                                   " is.\nSystem Error Msg: "
                                 + reason,
                             platform::BoxInformation);
    config = EditorConfig{};
    // In this state a folder chosen below serves this run only, as WriteConfig returns before it
    // opens the file.
    configState = ConfigState::FileUnreadable;
    CopyFolder(config.tempBaseFolder, platform::SystemTempFolder());
    SetFirstRunDefaults(&config);
    LoadSplitSettings();
    UseTempFolderOrChooseAnother();
}

void CEditorApp::UseTempFolderOrChooseAnother()
{
    // The two tests exclude each other, so the user sees one message and is asked once.
    if (!IsTempBaseLengthUsable(config.tempBaseFolder)) {
        platform::ShowMessageBox(TempBaseTooLongMessage(config.tempBaseFolder), platform::BoxInformation);
        ChooseTempFolder();
    } else if (!IsFolderWritable(config.tempBaseFolder)) {
        platform::ShowMessageBox(std::string("Error: Temp directory ") + config.tempBaseFolder
                                     + " is invalid.  Please choose a new temp directory.",
                                 platform::BoxInformation);
        ChooseTempFolder();
    }
}

// Whatever the user does here, start-up goes on and tests the folder again
// when it makes the run's temp folder.
bool CEditorApp::ChooseTempFolder()
{
    CTempFileDialog dialog;
    dialog.m_strFolder = config.tempBaseFolder;
    // OK with the same folder counts as no choice, so nothing is written.
    if (dialog.DoModal() != platform::IDOK || dialog.m_strFolder == config.tempBaseFolder)
        return false;
    CopyFolder(config.tempBaseFolder, dialog.m_strFolder);
    WriteConfig();
    return true;
}

int CEditorApp::RunFirstRun()
{
    CIntroDialog welcome;
    welcome.DoModal();
    CIntro2Dialog settings; // its OK stores a new record with the chosen folder
    // Left without OK, this stays a first run: nothing is stored, and the
    // start ends for want of a temp folder (CreateRunTempFolder says so).
    if (settings.DoModal() != platform::IDOK || configState != ConfigState::Settled)
        return RESULT_FAILED;

    // Comes after the dialog because SetConfig replaces the whole record and would wipe out
    // anything set earlier.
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
    // Done before the state is tested, so config in memory follows the dialog even when nothing is
    // written.
    config.splitOnLoad = splitSettingsDialog.m_bAskToSplit;
    config.splitMinutes = splitSettingsDialog.m_nMinutes;
    if (configState != ConfigState::Settled)
        return 0;
    // The device numbers to store go into a copy, so config keeps the ones in use.
    EditorConfig stored = config;
    stored.inputDevice = DeviceToStore(inputChoice, config.inputDevice);
    stored.outputDevice = DeviceToStore(outputChoice, config.outputDevice);
    char path[MAX_PATH_CHARS];
    GetConfigPath(path);
    switch (WriteEditorConfigFile(path, stored)) {
    case ConfigWriteResult::Written: return 1;
    case ConfigWriteResult::OpenFailed:
        platform::ShowMessageBox("Failed to open config file for writing.", platform::BoxInformation);
        return 0;
    case ConfigWriteResult::WriteFailed: break;
    }
    ShowSystemError("Failed to write config file.");
    return 0;
}

void CEditorApp::SetConfig(const EditorConfig& record)
{
    config = record;
    // Both members get the same number, which drops any difference ChooseDevice left between the
    // stored device and the one used.
    inputChoice = {config.inputDevice, config.inputDevice};
    outputChoice = {config.outputDevice, config.outputDevice};
    // FileUnreadable is kept, so settings handed over after a failed read last for this run only
    // and the file stays untouched.
    if (configState != ConfigState::FileUnreadable)
        configState = ConfigState::Settled;
}
