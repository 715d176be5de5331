/*
 * Checks how CEditorApp reads and writes editor.cfg, using real files in a scratch folder together
 * with fake wave devices, recorded message boxes and scripted dialogs. A typical test puts a
 * record, a damaged file or no file in place, calls ReadConfig, and then compares the result code,
 * app->config, the boxes shown and the bytes left on disk. Memory and file are compared separately
 * because they may rightly differ, as after a first run or with a missing device. Dialog answers
 * must be queued in a ModalScript before the call that opens the dialog; a dialog without a step
 * is cancelled.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "EditorApp.h"
#include "EditorConfigFile.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "platform/FileFaults.h"
#include "platform/HookSlot.h"
#include "platform/WaveDevices.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::FakeWaveBackend;
using platform::testing::MessageBoxRecorder;
using platform::testing::ModalScript;

namespace {

using Bytes = std::vector<uint8_t>;

// A program folder of its own, with two output devices and one input.
class EditorAppConfigTest : public ::testing::Test {
protected:
    // The folder and the environment variable come before the application object, so the object
    // never exists without them. Tests that build a second object rely on the variable still being
    // set.
    void SetUp() override
    {
        tempBase = programFolder + "/temp";
        std::filesystem::create_directory(tempBase);
        setenv("WENDMOOR_PROGRAM_DIR", programFolder.c_str(), 1);
        app = std::make_unique<CEditorApp>();
    }
    // The application goes first, while its folder setting still stands. The environment belongs
    // to the whole process, so a variable left behind would reach the tests that run next.
    void TearDown() override
    {
        app.reset();
        platform::ClearFileFaults();
        unsetenv("WENDMOOR_PROGRAM_DIR");
    }

    std::string ConfigPath() const { return programFolder + "/editor.cfg"; }

    void WriteFile(const Bytes& bytes) const { WriteBytes(ConfigPath(), bytes); }

    // Uses the same encoder that the tests use to compare records, so the file holds exactly the
    // image a comparison expects.
    void WriteRecord(const EditorConfig& config) const
    {
        const EditorConfigImage image = EncodeEditorConfig(config);
        WriteFile(Bytes(image.begin(), image.end()));
    }

    Bytes FileBytes() const { return ReadBytes(ConfigPath()); }

    // Reads from disk and not from app->config, which is how a test sees what was really stored. A
    // file that is not whole fails the expectation, but the test still goes on with the record it
    // got.
    EditorConfig StoredRecord() const
    {
        EditorConfig config;
        EXPECT_EQ(ReadEditorConfigFile(ConfigPath(), &config), ConfigReadResult::Whole);
        return config;
    }

    // A record that ReadConfig accepts without a box or a dialog, because its temp folder exists.
    // Tests spoil single fields of it, so a changed outcome can be put down to those fields.
    EditorConfig UsableRecord() const
    {
        EditorConfig config;
        std::strcpy(config.tempBaseFolder, tempBase.c_str());
        SetFirstRunDefaults(&config);
        return config;
    }

    // The user's part on both first-run pages: OK on the welcome, then the
    // folder typed into the second page and its OK.
    void ScriptFirstRun(ModalScript& script, const std::string& folder)
    {
        script.Then([](DialogDriver& user) { user.Press(platform::IDOK); });
        script.Then([folder](DialogDriver& user) {
            user.SetText(IDC_TEMP_FOLDER, folder);
            user.Press(IDC_OK_BUTTON);
        });
    }

    // Members are built in this order: programFolder takes its value from scratch, and installed
    // takes devices. Destruction runs in reverse, so the backend hook is undone before the fixture
    // lets go of the fake, and the scratch folder object goes last.
    ScratchFolder scratch;
    const std::string programFolder = scratch.Path();
    std::string tempBase;
    // The outputs are numbered 0 and 1 and the single input is 0, so output numbers 2 and 3 in the
    // tests stand for devices that are missing.
    std::shared_ptr<FakeWaveBackend> devices = std::make_shared<FakeWaveBackend>(2, 1);
    platform::ScopedHook<std::shared_ptr<platform::WaveBackend>> installed{platform::SetWaveBackend, devices};
    std::unique_ptr<CEditorApp> app;
    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(EditorAppConfigTest, ConfigPathAndExistence)
{
    char path[MAX_PATH_CHARS];
    app->GetConfigPath(path);
    // One side is a std::string, so this compares the characters and not the addresses.
    EXPECT_EQ(path, ConfigPath());
    EXPECT_EQ(app->ConfigExists(), 0);
    WriteFile({});
    // An empty file counts as no file. One byte is enough to count as existing, though it is far
    // too short for a record, so ConfigExists says nothing about whether the settings can be read.
    EXPECT_EQ(app->ConfigExists(), 0);
    WriteFile({1});
    EXPECT_EQ(app->ConfigExists(), 1);
}

TEST_F(EditorAppConfigTest, StoredRecordIsReadAndItsSplitSettingsGoLive)
{
    EditorConfig stored = UsableRecord();
    stored.outputDevice = 1;
    stored.inputDevice = 0;
    // The split values 0 and 45 differ from the first-run defaults 1 and 12, so finding them in
    // the dialog proves they came from the file.
    stored.bodyColor = 4;
    stored.splitOnLoad = 0;
    stored.splitMinutes = 45;
    WriteRecord(stored);
    ModalScript script;

    EXPECT_EQ(app->ReadConfig(BOTH_FILES), RESULT_OK);
    // Comparing the encoded images covers the stored fields in one step.
    EXPECT_EQ(EncodeEditorConfig(app->config), EncodeEditorConfig(stored));
    EXPECT_EQ(app->splitSettingsDialog.m_bAskToSplit, 0);
    EXPECT_EQ(app->splitSettingsDialog.m_nMinutes, 45);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(script.Shown().empty());
}

// An unplugged interface gives way to the default device for the run, but
// its number is stored again unless the user picks another device.
TEST_F(EditorAppConfigTest, DeviceMissingTodayKeepsItsStoredNumber)
{
    EditorConfig stored = UsableRecord();
    stored.outputDevice = 3; // devices 0 and 1 exist
    stored.inputDevice = 0;
    WriteRecord(stored);
    ASSERT_EQ(app->ReadConfig(BOTH_FILES), RESULT_OK);
    EXPECT_EQ(app->config.outputDevice, 0);
    // Memory says 0 and the file gets 3: the write puts back the number the fallback replaced,
    // without changing the device in use.
    ASSERT_EQ(app->WriteConfig(), 1);
    EXPECT_EQ(StoredRecord().outputDevice, 3);
    EXPECT_EQ(app->config.outputDevice, 0);

    app->config.outputDevice = 1; // the user's choice in the device dialog
    app->config.inputDevice = 0;
    // With 1 in place of the fallback 0, the remembered 3 is dropped and 1 reaches the file.
    ASSERT_EQ(app->WriteConfig(), 1);
    EXPECT_EQ(StoredRecord().outputDevice, 1);
    EXPECT_EQ(StoredRecord().inputDevice, 0);
}

// A temp base too long for the run folder and its files is refused at the
// start like an unusable one: the message says why, and the temp folder
// dialog offers to choose another.
TEST_F(EditorAppConfigTest, TempBaseTooLongAsksForAnother)
{
    // The slash takes one character and the x's add MAX_TEMP_BASE_CHARS less the base's length, so
    // the path ends up exactly one character over the limit.
    const std::string tooLong = tempBase + "/" + std::string(MAX_TEMP_BASE_CHARS - tempBase.size(), 'x');
    // The folder really exists, so its length is the only ground left for refusing it.
    std::filesystem::create_directory(tooLong);
    EditorConfig stored = UsableRecord();
    std::strcpy(stored.tempBaseFolder, tooLong.c_str());
    WriteRecord(stored);
    ModalScript script;
    script.Then([&](DialogDriver& user) {
        user.SetText(IDC_TEMP_FOLDER, tempBase);
        user.Press(IDC_OK_BUTTON);
    });

    EXPECT_EQ(app->ReadConfig(BOTH_FILES), RESULT_OK);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{TempBaseTooLongMessage(tooLong)});
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_TEMP_FILE});
    // The test makes no WriteConfig call, so the new folder must have been stored while ReadConfig
    // ran.
    EXPECT_STREQ(StoredRecord().tempBaseFolder, tempBase.c_str());
}

TEST_F(EditorAppConfigTest, ValuesTheMachineCannotUseFallBackToDefaults)
{
    EditorConfig stored = UsableRecord();
    stored.outputDevice = 2; // only devices 0 and 1 exist
    stored.inputDevice = -1;
    // The named colours are numbered 0 to 8, so 9 is the first number past the end and -3 lies
    // before the start. Each field falls back to its own default, 7 for the outline and 2 for the
    // marker, not to a shared one.
    stored.outlineColor = 9;
    stored.markerColor = -3;
    // Fills the field to its last byte and leaves no closing zero. Reading must put one in the
    // last place, which is why the length below is one less than MAX_PATH_CHARS; without it strlen
    // would run into the next field.
    std::memset(stored.lastRunFolder, 'x', sizeof stored.lastRunFolder);
    WriteRecord(stored);

    EXPECT_EQ(app->ReadConfig(BOTH_FILES), RESULT_OK);
    EXPECT_EQ(app->config.outputDevice, 0);
    EXPECT_EQ(app->config.inputDevice, 0);
    EXPECT_EQ(app->config.outlineColor, 7);
    EXPECT_EQ(app->config.markerColor, 2);
    EXPECT_EQ(std::strlen(app->config.lastRunFolder), size_t(MAX_PATH_CHARS - 1));
}

TEST_F(EditorAppConfigTest, UnusableStoredTempFolderAsksForAnotherAndKeepsIt)
{
    EditorConfig stored = UsableRecord();
    std::strcpy(stored.tempBaseFolder, "/nonexistent-wendmoor-temp");
    WriteRecord(stored);
    ModalScript script;
    std::string shownFolder;
    script.Then([&](DialogDriver& user) {
        // Read while the dialog is open, before the new text replaces it: the refused folder is
        // offered for correction instead of an empty field.
        shownFolder = user.Text(IDC_TEMP_FOLDER);
        user.SetText(IDC_TEMP_FOLDER, tempBase);
        user.Press(IDC_OK_BUTTON);
    });

    EXPECT_EQ(app->ReadConfig(BOTH_FILES), RESULT_OK);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error: Temp directory /nonexistent-wendmoor-temp is invalid.  "
                                                      "Please choose a new temp directory."});
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_TEMP_FILE});
    EXPECT_EQ(shownFolder, "/nonexistent-wendmoor-temp");
    EXPECT_STREQ(app->config.tempBaseFolder, tempBase.c_str());
    EXPECT_STREQ(StoredRecord().tempBaseFolder, tempBase.c_str());
}

TEST_F(EditorAppConfigTest, CancelledTempFolderDialogStillReadsTheFile)
{
    EditorConfig stored = UsableRecord();
    std::strcpy(stored.tempBaseFolder, "/nonexistent-wendmoor-temp");
    WriteRecord(stored);
    ModalScript script; // no step: the dialog is cancelled
    // RESULT_OK does not promise a usable temp folder. After a cancel the bad path stays in
    // config, so whoever starts the run has to check it again.
    EXPECT_EQ(app->ReadConfig(BOTH_FILES), RESULT_OK);
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_TEMP_FILE});
    EXPECT_STREQ(app->config.tempBaseFolder, "/nonexistent-wendmoor-temp");
}

TEST_F(EditorAppConfigTest, FirstRunShowsBothPagesAndStoresTheChosenFolder)
{
    ModalScript script;
    ScriptFirstRun(script, tempBase);

    EXPECT_EQ(app->ReadConfig(BOTH_FILES), FIRST_TIME);
    EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_INTRO, IDD_INTRO2}));
    EXPECT_EQ(boxes.Count(), 0u);
    // The page wrote the folder alone; the defaults are in memory until the next write.
    EditorConfig pageRecord;
    std::strcpy(pageRecord.tempBaseFolder, tempBase.c_str());
    pageRecord.splitMinutes = 3; // the split dialog's value before any settings were read
    EXPECT_EQ(EncodeEditorConfig(StoredRecord()), EncodeEditorConfig(pageRecord));
    // At this point memory and file differ: the split minutes are 12 in memory and 3 in the file.
    EXPECT_EQ(EncodeEditorConfig(app->config), EncodeEditorConfig(UsableRecord()));
    EXPECT_EQ(app->splitSettingsDialog.m_bAskToSplit, 1);
    EXPECT_EQ(app->splitSettingsDialog.m_nMinutes, 12);

    // This write brings the file level with memory, so the 3 minutes become 12.
    ASSERT_EQ(app->WriteConfig(), 1);
    EXPECT_EQ(EncodeEditorConfig(StoredRecord()), EncodeEditorConfig(UsableRecord()));
}

TEST_F(EditorAppConfigTest, SecondPageProposesTheSystemTempFolder)
{
    setenv("WENDMOOR_TEMP_DIR", tempBase.c_str(), 1);
    ModalScript script;
    std::string proposed;
    script.Then([](DialogDriver& user) { user.Press(platform::IDOK); });
    // OK is pressed without typing, so the folder that ends up in config can only be the proposed
    // one.
    script.Then([&](DialogDriver& user) {
        proposed = user.Text(IDC_TEMP_FOLDER);
        user.Press(IDC_OK_BUTTON);
    });
    EXPECT_EQ(app->ReadConfig(BOTH_FILES), FIRST_TIME);
    unsetenv("WENDMOOR_TEMP_DIR");
    EXPECT_EQ(proposed, tempBase);
    EXPECT_STREQ(app->config.tempBaseFolder, tempBase.c_str());
}

// Until the second page's OK nothing is settled: nothing is stored, so the
// next start is a first run again, and a damaged file stays as it was.
TEST_F(EditorAppConfigTest, FirstRunLeftWithoutOkStoresNothing)
{
    // No file and a file of three bytes are the two ways into the first run that are tried here.
    for (const Bytes& before : {Bytes{}, Bytes{1, 2, 3}}) {
        SCOPED_TRACE(before.size());
        std::filesystem::remove(ConfigPath());
        if (!before.empty())
            WriteFile(before);
        // A fresh application for each round, so that nothing the first round settled can decide
        // the second.
        app = std::make_unique<CEditorApp>();
        boxes.Clear();
        ModalScript script; // both pages cancelled: no folder chosen
        EXPECT_EQ(app->ReadConfig(BOTH_FILES), RESULT_FAILED);
        EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_INTRO, IDD_INTRO2}));
        // The failed read also blocks writing. Otherwise an ordinary save at exit would store a
        // record without a chosen folder, and the next start would not ask again.
        EXPECT_EQ(app->WriteConfig(), 0);
        if (before.empty())
            EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
        else
            EXPECT_EQ(FileBytes(), before);
    }
}

TEST_F(EditorAppConfigTest, FirstRunWithAFolderThatCannotBeWrittenCannotContinue)
{
    ModalScript script;
    ScriptFirstRun(script, "/nonexistent-wendmoor-temp");
    // The page takes the folder and its OK, but the folder then fails the check for writing, so
    // the result is RESULT_FAILED and not FIRST_TIME.
    EXPECT_EQ(app->ReadConfig(BOTH_FILES), RESULT_FAILED);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error: Temp File Path /nonexistent-wendmoor-temp is not "
                                                      "writeable, cannot continue"});
}

// editor.cfg is there but cannot be read: the user is told which file and
// why, the run goes on with the defaults and the system's temp folder
// without the first-run pages, and the file is never written over.
TEST_F(EditorAppConfigTest, FileThatCannotBeReadIsNamedAndNeverWrittenOver)
{
    setenv("WENDMOOR_TEMP_DIR", tempBase.c_str(), 1);
    const std::string prefix = "Error: The settings file " + ConfigPath()
        + " cannot be read, so this run uses the default settings and leaves the file as it is.\nSystem Error Msg: ";
    struct Case {
        const char* label;
        std::function<void()> make;
        std::string reason;
    };
    // As long as a real record, so the size gives no reason to refuse it, and filled with one
    // value so that any overwriting shows.
    const Bytes stored(EDITOR_CONFIG_BYTES, 0x33);
    // Opening a pipe that has no writer would normally wait without end. The expected reason shows
    // that it is turned down for its type instead.
    const Case cases[] = {
        {"no permission",
         [&] {
             WriteFile(stored);
             platform::InjectFileFault(platform::FileOp::Open, "editor.cfg", EACCES);
         },
         "Permission denied"},
        {"a folder", [&] { std::filesystem::create_directory(ConfigPath()); }, "It is not a regular file."},
        {"a pipe nobody writes", [&] { ASSERT_EQ(mkfifo(ConfigPath().c_str(), 0600), 0); },
         "It is not a regular file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An earlier round may have left a folder or a pipe under this name, so whatever is there
        // is removed first.
        std::filesystem::remove_all(ConfigPath());
        c.make();
        app = std::make_unique<CEditorApp>();
        boxes.Clear();
        ModalScript script;

        EXPECT_EQ(app->ReadConfig(BOTH_FILES), RESULT_OK);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{prefix + c.reason});
        EXPECT_TRUE(script.Shown().empty());
        EXPECT_STREQ(app->config.tempBaseFolder, tempBase.c_str());
        EXPECT_EQ(app->config.showAudioLevels, 1);
        // Only the regular file with content counts as existing; a folder or a pipe of that name
        // does not.
        EXPECT_EQ(app->ConfigExists(), c.label == std::string("no permission") ? 1 : 0);
        app->SetConfig(UsableRecord()); // not even a new record is stored
        EXPECT_EQ(app->WriteConfig(), 0);
        EXPECT_EQ(boxes.Count(), 1u);
        // Reading a pipe or a folder as bytes makes no sense here, so for those the type alone
        // shows that no regular file took their place.
        const auto type = std::filesystem::status(ConfigPath()).type();
        if (c.label == std::string("no permission"))
            EXPECT_EQ(FileBytes(), stored);
        else
            EXPECT_NE(type, std::filesystem::file_type::regular);
    }
    unsetenv("WENDMOOR_TEMP_DIR");
}

TEST_F(EditorAppConfigTest, ShortFileWarnsAndIsTreatedAsAFirstRun)
{
    const EditorConfigImage image = EncodeEditorConfig(UsableRecord());
    // The smallest file that counts as existing, and one that holds nearly the whole record. A
    // partial record is not used even when little is missing.
    for (const size_t size : {size_t(1), size_t(547)}) {
        SCOPED_TRACE(size);
        boxes.Clear();
        app = std::make_unique<CEditorApp>();
        WriteFile(Bytes(image.begin(), image.begin() + std::ptrdiff_t(size)));
        ModalScript script;
        ScriptFirstRun(script, tempBase);

        EXPECT_EQ(app->ReadConfig(BOTH_FILES), FIRST_TIME);
        // Stops the test before the index below can reach into an empty list.
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Warning: The entire config file was not read in.");
        EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_INTRO, IDD_INTRO2}));
        EXPECT_EQ(FileBytes().size(), EDITOR_CONFIG_BYTES);
    }
}

TEST_F(EditorAppConfigTest, WithoutFirstRunPermissionNothingHappens)
{
    ModalScript script;
    // With 0 the first-run pages are not allowed. A missing file then gives 0 and a short one
    // gives RESULT_FAILED, so the caller can tell the two apart.
    EXPECT_EQ(app->ReadConfig(0), 0);
    WriteFile({1, 2, 3});
    EXPECT_EQ(app->ReadConfig(0), RESULT_FAILED);
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Warning: The entire config file was not read in."});
    EXPECT_STREQ(app->config.tempBaseFolder, "");
}

TEST_F(EditorAppConfigTest, WriteCopiesTheLiveSplitSettings)
{
    app->SetConfig(UsableRecord());
    // Changed after SetConfig, so the record still says 1 and 12 while the dialog says 0 and 99.
    // The write must take the dialog's values.
    app->splitSettingsDialog.m_bAskToSplit = 0;
    app->splitSettingsDialog.m_nMinutes = 99;
    ASSERT_EQ(app->WriteConfig(), 1);
    const Bytes bytes = FileBytes();
    ASSERT_EQ(bytes.size(), EDITOR_CONFIG_BYTES);
    // The ask flag starts at byte 540 and the minutes at 544, low byte first: 99 is stored as 99
    // at 544 and 0 at 545.
    EXPECT_EQ(bytes[540], 0);
    EXPECT_EQ(bytes[544], 99);
    EXPECT_EQ(bytes[545], 0);
    EXPECT_EQ(app->GetConfig()->splitMinutes, 99);
}

TEST_F(EditorAppConfigTest, FailedWriteSaysSoAndKeepsTheFile)
{
    app->SetConfig(UsableRecord());
    ASSERT_EQ(app->WriteConfig(), 1);
    const Bytes before = FileBytes();
    app->config.bodyColor = 5;

    // A failed write carries the system's reason in its box, while the failed open further down
    // gives the bare message.
    platform::InjectFileFault(platform::FileOp::Write, "editor.cfg", ENOSPC);
    EXPECT_EQ(app->WriteConfig(), 0);
    EXPECT_EQ(boxes.Last(), "Failed to write config file.\nSystem Error Msg: No space left on device");

    platform::InjectFileFault(platform::FileOp::Open, "editor.cfg", EACCES);
    EXPECT_EQ(app->WriteConfig(), 0);
    EXPECT_EQ(boxes.Last(), "Failed to open config file for writing.");
    EXPECT_EQ(FileBytes(), before);
    // The unsaved change stays in memory, so a later write can still store it.
    EXPECT_EQ(app->config.bodyColor, 5);
}
