/*
 * Runs the whole application from InitInstance to CleanupBeforeExit in a scratch program folder
 * and checks the files, boxes, windows and documents it leaves. SetUp prepares a usable settings
 * record in memory; a test changes its fields, stores it with WriteRecord and calls Start, and
 * without WriteRecord the start is a first run. A stopped clock fixes the run folder's name, so
 * folder contents can be compared exactly and two starts can be made to meet in the same second.
 * CloseProgram must come before the application object is reset, since it needs the object to
 * close the window and clean up.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "EditorApp.h"
#include "EditorConfigFile.h"
#include "EditorDoc.h"
#include "LevelsDlg2.h"
#include "MainFrm.h"
#include "MyToolBarLower.h"
#include "QualityDlg.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "platform/Clock.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/FileFaults.h"
#include "platform/FolderLock.h"
#include "platform/HookSlot.h"
#include "platform/Profile.h"
#include "platform/WaveDevices.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/WindowEvents.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowSystem.h"

namespace fs = std::filesystem;
using platform::testing::DialogDriver;
using platform::testing::MessageBoxRecorder;
using platform::testing::ModalScript;

namespace {

// Fourteen digits: the stopped clock's year in four, then month, day, hour, minute and second in
// two each.
constexpr const char* kStamp = "20260304050607";

// Returns a set because a directory is listed in no fixed order. Only names directly in the folder
// are taken, not those below it.
std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Five pairs, the clipboard and four scratch files, each with a .pcm and a .pek part. The lock
// file is left out because it belongs to the folder and not to this list.
const std::set<std::string> kAppFiles = {
    "clip_0.pcm",   "clip_0.pek",   "temp_a_0.pcm", "temp_a_0.pek", "temp_b_0.pcm",
    "temp_b_0.pek", "temp_c_0.pcm", "temp_c_0.pek", "temp_d_0.pcm", "temp_d_0.pek",
};

// Takes its own copy, so the shared list stays as it is.
std::set<std::string> WithLock(std::set<std::string> names)
{
    names.insert(platform::FolderLock::FileName());
    return names;
}

// A program folder with a usable editor.cfg, a temp base and a profile of
// its own, and a clock stopped at kStamp.
class EditorAppStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing::EnsureWindowSystem();
        tempBase = programFolder + "/temp";
        fs::create_directory(tempBase);
        setenv("WENDMOOR_PROGRAM_DIR", programFolder.c_str(), 1);
        setenv("WENDMOOR_PROFILE_DIR", (programFolder + "/profile").c_str(), 1);
        std::strcpy(record.tempBaseFolder, tempBase.c_str());
        SetFirstRunDefaults(&record);
        // Panels are switched off here, so a test that wants one open has to ask for it.
        record.showAudioLevels = 0;
        record.showAudioQuality = 0;
    }
    // The application is destroyed before the windows waiting for deletion are flushed, so those
    // it gives up on the way are flushed too. The environment variables last until both are done.
    void TearDown() override
    {
        app.reset();
        platform::testing::FlushDestroyedWindows();
        platform::ClearFileFaults();
        unsetenv("WENDMOOR_PROGRAM_DIR");
        unsetenv("WENDMOOR_PROFILE_DIR");
    }

    std::string ConfigPath() const { return programFolder + "/editor.cfg"; }
    std::string RunFolder() const { return tempBase + "/" + kStamp; }

    // Stores the record as it stands at this moment, so fields must be changed before the call.
    void WriteRecord() const
    {
        const EditorConfigImage image = EncodeEditorConfig(record);
        WriteBytes(ConfigPath(), std::vector<uint8_t>(image.begin(), image.end()));
    }

    EditorConfig StoredRecord() const
    {
        EditorConfig stored;
        EXPECT_EQ(ReadEditorConfigFile(ConfigPath(), &stored), ConfigReadResult::Whole);
        return stored;
    }

    bool Start(std::vector<std::string> arguments = {})
    {
        // The new application is built before the assignment destroys the old one. Tests that
        // start twice therefore reset app first, so that two never exist together.
        app = std::make_unique<CEditorApp>();
        // Arguments have to be in place before InitInstance, which opens the file they name.
        app->SetArguments(std::move(arguments));
        return app->InitInstance();
    }

    // What the event loop's end does: the user closes the main window, then
    // the application cleans up before the window system goes.
    void CloseProgram()
    {
        // After a failed start there may be no main window, but the cleanup below has to run all
        // the same.
        if (platform::CWnd* window = app->GetMainWnd())
            platform::WindowEvents::Close(*window);
        app->CleanupBeforeExit();
    }

    // A wave file of 8000 bytes, 16-bit mono at 22050 Hz (00:00.181), and
    // the decoders beside the program to open it; the devices take it.
    std::string PlayableWave()
    {
        // The link leads to the running test program, and the decoders are taken from the folder
        // that holds it.
        const fs::path built = fs::read_symlink("/proc/self/exe").parent_path();
        for (const char* decoder : {"Drovask.so", "Pellmire.so", "Torvane.so"})
            fs::create_symlink(built / decoder, fs::path(programFolder) / decoder);
        devices->Accept(platform::WaveDirection::Output, 0, 22050, 16, 1);
        const std::string path = programFolder + "/good.wav";
        // 8000 bytes at 2 bytes a sample are 4000 samples, and 4000 / 22050 is 0.1814 seconds,
        // shown as 00:00.181.
        WriteBytes(path, MakeWave(1, 22050, 16, std::vector<uint8_t>(8000, 0x11)));
        return path;
    }

    ScratchFolder scratch;
    const std::string programFolder = scratch.Path();
    std::string tempBase;
    EditorConfig record;
    std::shared_ptr<platform::testing::FakeWaveBackend> devices =
        std::make_shared<platform::testing::FakeWaveBackend>(2, 1);
    platform::ScopedHook<std::shared_ptr<platform::WaveBackend>> installed{platform::SetWaveBackend, devices};
    // In place before any test builds the application, because the constructor already fills
    // timeStamp from this clock.
    platform::ScopedHook<platform::LocalTimeSource> clock{
        platform::SetLocalTimeSource, [] { return platform::LocalDateTime{2026, 3, 4, 5, 6, 7, 0}; }};
    std::unique_ptr<CEditorApp> app;
    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(EditorAppStartupTest, ConstructorFillsTheColourTableAndTimeStamp)
{
    app = std::make_unique<CEditorApp>();
    struct Row { const char* name; int red, green, blue; };
    const Row rows[COLOR_TABLE_SIZE] = {
        {"Blue", 0, 128, 255},      {"Red", 225, 15, 15},          {"White", 225, 225, 225},
        {"Orange", 255, 110, 0},    {"Purple", 105, 105, 255},     {"Dark Green", 0, 105, 0},
        {"Light Green", 59, 222, 110}, {"Black", 0, 0, 0},         {"Dull Yellow", 125, 125, 0},
    };
    // Compared place by place, so a changed order fails just as a changed shade does.
    for (int i = 0; i < COLOR_TABLE_SIZE; ++i) {
        EXPECT_STREQ(app->colorTable[i].name, rows[i].name) << i;
        EXPECT_EQ(app->colorTable[i].color, platform::RGB(rows[i].red, rows[i].green, rows[i].blue)) << i;
    }
    EXPECT_EQ(app->colorTable[1].color & 0xFF, 225u); // red in the low byte
    EXPECT_EQ(app->timeStamp, kStamp);
    EXPECT_EQ(AfxGetApp(), app.get());
}

TEST_F(EditorAppStartupTest, StartMakesTheRunFolderWithTenEmptyFilesAndExitLeavesNothing)
{
    WriteRecord();
    ASSERT_TRUE(Start());

    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
    EXPECT_STREQ(app->runTempFolder, RunFolder().c_str());
    EXPECT_STREQ(GetRunTempFolder(), RunFolder().c_str());
    EXPECT_EQ(Names(tempBase), std::set<std::string>{kStamp});
    EXPECT_EQ(Names(RunFolder()), WithLock(kAppFiles));
    for (const std::string& name : kAppFiles)
        EXPECT_EQ(fs::file_size(RunFolder() + "/" + name), 0u) << name;
    // The held lock tells other copies that this run is alive; a later start purges a folder only
    // when nobody holds it.
    EXPECT_TRUE(platform::FolderLock::IsHeld(RunFolder()));
    // Stored at the start and not at the exit, so that a run that crashes still leaves the next
    // one a path to purge.
    EXPECT_STREQ(StoredRecord().lastRunFolder, RunFolder().c_str());
    EXPECT_STREQ(app->clipFile.pcmPath, (RunFolder() + "/clip_0.pcm").c_str());
    ASSERT_NE(app->mainFrame, nullptr);
    EXPECT_EQ(app->GetMainWnd(), app->mainFrame);
    EXPECT_TRUE(app->mainFrame->IsWindowVisible());
    EXPECT_TRUE(app->mainFrame->AcceptsFiles());

    CloseProgram();
    // The ten files, the lock and the run folder itself are gone, but the temp base stays.
    EXPECT_TRUE(Names(tempBase).empty());
    EXPECT_EQ(app->mainFrame, nullptr);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
}

TEST_F(EditorAppStartupTest, PreviousRunFolderIsPurgedOnlyWithinTheRules)
{
    struct Case {
        const char* label;
        std::string lastRunFolder;
        bool locked;
        bool survives;
    };
    // The name has the form of a run folder, so only its place outside the temp base can save it.
    const std::string outside = programFolder + "/20250101000000";
    // A purge needs three things together: a name like a time stamp, a place directly under the
    // temp base, and no lock held by another copy. Each surviving case breaks just one of them.
    const Case cases[] = {
        {"crashed run", tempBase + "/20250101000000", false, false},
        {"crashed run, trailing slash", tempBase + "/20250101000000/", false, false},
        {"running copy", tempBase + "/20250101000000", true, true},
        {"not a run folder name", tempBase + "/keep", false, true},
        {"not under the temp base", outside, false, true},
        {"nested below a run folder", tempBase + "/20250101000000/20250101000000", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string folder = c.lastRunFolder;
        // Only the path used by the test loses its slash; the record below gets the path as
        // written in the case.
        while (folder.back() == '/')
            folder.pop_back();
        fs::create_directories(folder);
        // One file under a name the program uses and one it does not know. Only the first may go,
        // even when the folder qualifies for the purge.
        std::ofstream(folder + "/clip_0.pcm") << "old audio";
        std::ofstream(folder + "/notes.txt") << "the user's";
        platform::FolderLock otherCopy;
        if (c.locked) {
            // Held through the whole start, as a copy that is still running would hold it.
            ASSERT_TRUE(otherCopy.Acquire(folder));
        }
        std::strcpy(record.lastRunFolder, c.lastRunFolder.c_str());
        WriteRecord();

        ASSERT_TRUE(Start());
        EXPECT_EQ(fs::exists(folder + "/clip_0.pcm"), c.survives);
        EXPECT_TRUE(fs::exists(folder + "/notes.txt")); // never the program's to delete
        EXPECT_EQ(Names(RunFolder()), WithLock(kAppFiles));
        CloseProgram();
        app.reset();
        // Released only after the application has gone, so the folder counts as in use for the
        // whole run. The deletions that follow clear the way for the next case.
        otherCopy.Release();
        fs::remove_all(tempBase + "/20250101000000");
        fs::remove_all(tempBase + "/keep");
        fs::remove_all(outside);
        ASSERT_TRUE(Names(tempBase).empty());
    }
}

TEST_F(EditorAppStartupTest, ShortLastRunFolderIsLeftAlone)
{
    fs::create_directory(programFolder + "/ab");
    std::ofstream(programFolder + "/ab/clip_0.pcm") << "x";
    // Two characters, relative and without a parent folder: too short to be a run folder under any
    // base.
    std::strcpy(record.lastRunFolder, "ab");
    WriteRecord();
    const fs::path working = fs::current_path();
    // Makes the relative name lead to the folder just created. Otherwise the file would survive
    // merely because it was not found, and the test would prove nothing.
    fs::current_path(programFolder);
    // An expectation and not an assertion, so that the working folder is put back even when the
    // start fails.
    EXPECT_TRUE(Start());
    fs::current_path(working);
    EXPECT_TRUE(fs::exists(programFolder + "/ab/clip_0.pcm"));
}

TEST_F(EditorAppStartupTest, SecondStartInTheSameSecondFailsAndLeavesTheFirstRunsFolder)
{
    WriteRecord();
    // Another copy made this second's folder and works in it.
    fs::create_directory(RunFolder());
    std::ofstream(RunFolder() + "/clip_0.pcm") << "the other copy's clipboard";

    EXPECT_FALSE(Start());
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Error: Failed to create temp dir " + RunFolder() + " cannot continue"});
    // The cleanup after a failed start must not take the folder for its own. The file of the other
    // copy is still there below, and no lock file has been added.
    CloseProgram();
    app.reset();
    EXPECT_EQ(Names(RunFolder()), std::set<std::string>{"clip_0.pcm"});
}

TEST_F(EditorAppStartupTest, StartInTheSameSecondSucceedsOnceTheFirstRunHasEnded)
{
    WriteRecord();
    ASSERT_TRUE(Start());
    CloseProgram();
    app.reset();

    // The clock has not moved, so this run needs the very same folder name. It works only because
    // the first exit removed the folder.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Names(RunFolder()), WithLock(kAppFiles));
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
}

TEST_F(EditorAppStartupTest, EmptyTempBaseEndsTheStartWithoutAFolderAtTheRoot)
{
    std::strcpy(record.tempBaseFolder, "");
    WriteRecord();
    ModalScript script; // the temp folder dialog is cancelled
    EXPECT_FALSE(Start());
    EXPECT_EQ(boxes.Last(), "Error: No temp directory is set, cannot continue");
    // An empty base joined with a slash and the stamp would name a folder at the root of the file
    // system.
    EXPECT_FALSE(fs::exists("/" + std::string(kStamp)));
}

// The longest base holds its run folder with all fourteen digits; one more
// character ends the start with its reason, and no folder is made.
TEST_F(EditorAppStartupTest, TempBaseLengthIsCheckedAtTheStart)
{
    // Base, one slash and the x's make exactly MAX_TEMP_BASE_CHARS: the count of x's leaves out
    // the base's length and one more for the slash.
    const std::string longest = tempBase + "/" + std::string(MAX_TEMP_BASE_CHARS - tempBase.size() - 1, 'x');
    ASSERT_EQ(longest.size(), MAX_TEMP_BASE_CHARS);
    fs::create_directory(longest);
    std::strcpy(record.tempBaseFolder, longest.c_str());
    WriteRecord();
    ASSERT_TRUE(Start());
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
    EXPECT_EQ(Names(longest), std::set<std::string>{kStamp});
    EXPECT_EQ(Names(longest + "/" + kStamp), WithLock(kAppFiles));
    CloseProgram();
    app.reset();

    const std::string tooLong = longest + "y";
    fs::create_directory(tooLong);
    std::strcpy(record.tempBaseFolder, tooLong.c_str());
    WriteRecord();
    ModalScript script; // the temp folder dialog is cancelled
    EXPECT_FALSE(Start());
    // Two boxes for two steps: reading the settings explains the refusal and offers the dialog,
    // and after the cancel the start gives its reason for ending.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{TempBaseTooLongMessage(tooLong),
                                                       "Error: Temp directory " + tooLong
                                                           + " is too long, cannot continue"}));
    EXPECT_TRUE(Names(tooLong).empty());
}

// A document that refuses to close keeps the program, the document and the
// run folder's files as they were.
TEST_F(EditorAppStartupTest, ModifiedDocumentCanRefuseTheClose)
{
    WriteRecord();
    ASSERT_TRUE(Start());
    // File/New asks for the format; the devices take the one offered first.
    devices->Accept(platform::WaveDirection::Output, 0, 44100, 16, 2);
    devices->Accept(platform::WaveDirection::Input, 0, 44100, 16, 2);
    ModalScript script;
    // Answers the format dialog that opening a document without a path brings up.
    script.Then([](DialogDriver& dialog) { dialog.Press(platform::IDOK); });
    platform::CDocument* document = app->GetDocTemplate(0)->OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag();
    boxes.Answer(platform::AnswerCancel);
    // Only the window is closed here. CloseProgram would go on to the cleanup even though the
    // document has refused.
    platform::WindowEvents::Close(*app->GetMainWnd());

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to " + document->GetTitle() + "?"});
    EXPECT_EQ(app->GetDocTemplate(0)->DocumentCount(), 1);
    ASSERT_NE(app->mainFrame, nullptr);
    EXPECT_TRUE(app->mainFrame->HasWindow());
    // The document and its nine pairs of files stay.
    std::set<std::string> files = WithLock(kAppFiles);
    // One work file, four undo and four redo entries. The first number in each name is the
    // document's and the last is that of the file.
    for (const std::string stem : {"work_1", "undo_1_0", "undo_1_1", "undo_1_2", "undo_1_3", "redo_1_0", "redo_1_1",
                                   "redo_1_2", "redo_1_3"}) {
        files.insert(stem + "_0.pcm");
        files.insert(stem + "_0.pek");
    }
    EXPECT_EQ(Names(RunFolder()), files);
    // The same question is now answered with No, so the changes are dropped, the close goes
    // through and the document's files go with it.
    boxes.Answer(platform::AnswerNo);
    CloseProgram();
    EXPECT_EQ(app->GetDocTemplate(0)->DocumentCount(), 0);
    EXPECT_TRUE(Names(tempBase).empty());
}

TEST_F(EditorAppStartupTest, FailedTempFileEndsTheStartAndExitCleansUp)
{
    WriteRecord();
    // The fault strikes in the middle of the set: the files made before temp_b_0.pek exist by then
    // and the later ones do not.
    platform::InjectFileFault(platform::FileOp::Close, "temp_b_0.pek", ENOSPC);
    EXPECT_FALSE(Start());
    // Each level adds its own box on the way out, from the single file up to the whole start, so
    // the order runs from the cause to its consequence.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Failed to close newly created write file: " + RunFolder()
                                                           + "/temp_b_0.pek",
                                                       "SetupTempAudioFile Failed to create temp Peak File",
                                                       "Failed to create temp_b files",
                                                       "Failed to setup app temp files"}));
    // The exit has to cope with an incomplete set of files and still leave the temp base empty.
    CloseProgram();
    EXPECT_TRUE(Names(tempBase).empty());
}

TEST_F(EditorAppStartupTest, FailedCleanupShowsItsMessageAndShutdownGoesOn)
{
    WriteRecord();
    ASSERT_TRUE(Start());
    std::ofstream(app->tempFileA.pcmPath) << "recording";
    // Matches the nine bytes just written, so the record and the file agree and the injected fault
    // is the only trouble.
    app->tempFileA.pcmSize = 9;
    platform::InjectFileFault(platform::FileOp::Open, "temp_a_0.pcm", EACCES);
    CloseProgram();
    EXPECT_EQ(boxes.Texts().back(), "Failed to cleanup temp_a files");
    // Whatever is left stays for the next start's purge; the clipboard went first.
    EXPECT_FALSE(fs::exists(RunFolder() + "/clip_0.pcm"));
    EXPECT_TRUE(fs::exists(RunFolder() + "/temp_a_0.pcm"));
}

TEST_F(EditorAppStartupTest, StoredPanelsOpenAndTheirStateIsStoredAtExit)
{
    // Overrides the zeros from SetUp, and has to happen before the record is written.
    record.showAudioLevels = 1;
    record.showAudioQuality = 1;
    WriteRecord();
    ASSERT_TRUE(Start());
    ASSERT_NE(app->mainFrame->GetLevelsDlg(), nullptr);
    ASSERT_NE(app->mainFrame->GetQualityDlg(), nullptr);

    // The command closes a panel that is open. The other panel is left alone, so the two stored
    // values differ and cannot have been mixed up.
    app->mainFrame->OnViewAudioLevels();
    CloseProgram();
    EXPECT_EQ(StoredRecord().showAudioLevels, 0);
    EXPECT_EQ(StoredRecord().showAudioQuality, 1);
    // The window's place goes to the profile folder, not to editor.cfg.
    EXPECT_FALSE(platform::GetProfileString("Settings", "MainWndPos").empty());
}

TEST_F(EditorAppStartupTest, AudioQualityPanelShowsRateAndBits)
{
    WriteRecord();
    ASSERT_TRUE(Start());
    app->ShowAudioQuality(44100, 2, 16); // no panel: nothing to fill
    app->mainFrame->OnViewAudioQuality();
    struct Case { int32_t rate; int16_t bits; const char* rateText; const char* bitsText; };
    // The order matters, as the panel keeps its text between cases: rate 0 must blank the 8000 Hz
    // shown before it, and 24 bits must blank the 16 Bit.
    const Case cases[] = {
        {44100, 16, "44100 Hz", "16 Bit"}, {8000, 8, "8000 Hz", "8 Bit"}, {0, 16, "", "16 Bit"}, {22050, 24, "22050 Hz", ""},
    };
    for (const Case& c : cases) {
        app->ShowAudioQuality(c.rate, 1, c.bits);
        EXPECT_EQ(app->mainFrame->GetQualityDlg()->GetDlgItemText(IDC_QUALITY_RATE), c.rateText);
        EXPECT_EQ(app->mainFrame->GetQualityDlg()->GetDlgItemText(IDC_QUALITY_BITS), c.bitsText);
    }
}

TEST_F(EditorAppStartupTest, CommandLineFileIsOpenedAsAThrowAwayDocument)
{
    WriteRecord();
    // The option is passed over, the first path is opened and the second is ignored, which is why
    // only one document is created.
    ASSERT_TRUE(Start({"-nologo", "/music/song.wav", "/music/other.wav"}));
    EXPECT_EQ(app->documentsCreated, 1);
    EXPECT_EQ(app->viewCounter, 1);
    // The document was created and counted, but it is gone again after the failed import, and no
    // pointer to it or its view is left behind.
    EXPECT_EQ(app->GetDocTemplate(0)->DocumentCount(), 0);
    EXPECT_EQ(app->currentDocument, nullptr);
    EXPECT_EQ(app->currentView, nullptr);
    // The import runs; this program folder has no decoders. The refusal
    // says so, and nothing tries to play.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Missing Drovask.dll", "Failed to import wave file"}));
}

// What the command line named plays only when it opened: a refused open
// has said why, and "Please select an audio file to play." would only
// follow it.
TEST_F(EditorAppStartupTest, CommandLineFilePlaysOnlyWhenItOpened)
{
    const fs::path built = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* decoder : {"Drovask.so", "Pellmire.so", "Torvane.so"})
        fs::create_symlink(built / decoder, fs::path(programFolder) / decoder);
    devices->Accept(platform::WaveDirection::Output, 0, 22050, 16, 1);
    const std::string good = programFolder + "/good.wav";
    WriteBytes(good, MakeWave(1, 22050, 16, std::vector<uint8_t>(8000, 0x11)));
    const std::string garbage = programFolder + "/garbage.wav";
    // Has the right extension but no wave header, so the content has to be judged and not the
    // name.
    WriteBytes(garbage, std::vector<uint8_t>(3000, 0xA7));
    const std::string unreadable = programFolder + "/folder.wav";
    fs::create_directory(unreadable);
    struct Case {
        std::string path;
        bool opens;
    };
    const Case cases[] = {
        {programFolder + "/missing.wav", false}, {garbage, false}, {unreadable, false}, {good, true}};
    WriteRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        boxes.Clear();
        // The fake counts on over all the cases, so each case looks at the difference: a counter
        // of 0 before and 1 after means one output opened.
        const int opened = devices->OutputsOpened();
        ASSERT_TRUE(Start({c.path}));
        EXPECT_EQ(app->GetDocTemplate(0)->DocumentCount(), c.opens ? 1 : 0);
        EXPECT_EQ(devices->OutputsOpened() - opened, c.opens ? 1 : 0);
        // A box appears exactly when the file did not open: a refusal is explained and a success
        // is silent.
        EXPECT_EQ(boxes.Texts().empty(), c.opens) << (boxes.Texts().empty() ? "" : boxes.Texts().front());
        for (const std::string& text : boxes.Texts())
            EXPECT_NE(text, "Please select an audio file to play.");
        CloseProgram();
        app.reset();
        // Windows of the finished run are cleared away before the next application starts, and the
        // temp base is then made anew because each case uses the same stamp.
        platform::testing::FlushDestroyedWindows();
        fs::remove_all(tempBase);
        fs::create_directory(tempBase);
    }
}

// The file the command line named shows its length while it plays: the
// time fields follow the document from the moment it is opened, before the
// play starts.
TEST_F(EditorAppStartupTest, CommandLineFileShowsItsLengthWhileItPlays)
{
    const std::string wave = PlayableWave();
    WriteRecord();
    ASSERT_TRUE(Start({wave}));
    // Assertions here, because the fields only mean something while the play is running.
    ASSERT_EQ(devices->OutputsOpened(), 1);
    ASSERT_EQ(app->player.GetState(), PLAYER_PLAYING);
    CMyToolBarLower& bar = app->mainFrame->LowerToolBar();
    EXPECT_EQ(bar.StartField().GetWindowText(), "00:00.000");
    EXPECT_EQ(bar.EndField().GetWindowText(), "00:00.000");
    EXPECT_EQ(bar.LengthField().GetWindowText(), "00:00.181");
    CloseProgram();
}

// A document that stands for a file is named after it and takes no number:
// with a file open, the first File > New is Untitled1 and the next Untitled2.
TEST_F(EditorAppStartupTest, NewDocumentsAreNumberedFromOneWhateverFilesAreOpen)
{
    const std::string wave = PlayableWave();
    // The devices already take the wave file's format; the new documents need this second one for
    // both playing and recording.
    devices->Accept(platform::WaveDirection::Output, 0, 44100, 16, 2);
    devices->Accept(platform::WaveDirection::Input, 0, 44100, 16, 2);
    WriteRecord();
    ASSERT_TRUE(Start({wave}));
    platform::CWnd& mainWindow = *app->GetMainWnd();
    platform::testing::PressKey(mainWindow, platform::VK_ESCAPE); // File > New waits for the play to stop
    ModalScript script;
    script.Then([](DialogDriver& user) { user.Press(platform::IDOK); });
    // Each step answers one dialog, so two new documents need two steps.
    script.Then([](DialogDriver& user) { user.Press(platform::IDOK); });
    platform::testing::PressKey(mainWindow, 'N', platform::FCONTROL);
    platform::testing::PressKey(mainWindow, 'N', platform::FCONTROL);
    EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_NEW_AUDIO, IDD_NEW_AUDIO}));
    std::vector<std::string> titles;
    // The documents come in the order they were opened, so the file leads and the numbered ones
    // follow.
    for (int i = 0; i < app->GetDocTemplate(0)->DocumentCount(); ++i)
        titles.push_back(app->GetDocTemplate(0)->GetDocument(i)->GetTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"good.wav", "Untitled1", "Untitled2"}));
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
    CloseProgram();
}

TEST_F(EditorAppStartupTest, PlainStartOpensNoDocument)
{
    WriteRecord();
    // An option alone names no file, so nothing is opened.
    ASSERT_TRUE(Start({"-nologo"}));
    EXPECT_EQ(app->documentsCreated, 0);
    EXPECT_EQ(app->GetDocTemplate(0)->DocumentCount(), 0);
}

TEST_F(EditorAppStartupTest, FirstRunOpensTheIntroFile)
{
    ModalScript script;
    script.Then([](DialogDriver& user) { user.Press(platform::IDOK); });
    script.Then([this](DialogDriver& user) {
        user.SetText(IDC_TEMP_FOLDER, tempBase);
        user.Press(IDC_OK_BUTTON);
    });
    // No record was written, which makes this a first run. The path given here must lose to the
    // intro, so the one document created below is not this file.
    ASSERT_TRUE(Start({"/music/ignored-on-a-first-run.wav"}));
    EXPECT_EQ(app->firstRunResult, FIRST_TIME);
    EXPECT_EQ(app->documentsCreated, 1);
    EXPECT_EQ(Names(RunFolder()), WithLock(kAppFiles));
    EXPECT_STREQ(StoredRecord().tempBaseFolder, tempBase.c_str());
}

// The build puts the intro recording and the decoders beside the program;
// a first run from such a folder opens the recording whole and plays it.
TEST_F(EditorAppStartupTest, FirstRunPlaysTheIntroRecordingBuiltBesideTheProgram)
{
    const fs::path built = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* file : {"Drovask.so", "Pellmire.so", "Wendmoor Intro.mp3"})
        fs::create_symlink(built / file, fs::path(programFolder) / file);
    // The intro's own format, without which the devices would not take the play.
    devices->Accept(platform::WaveDirection::Output, 0, 44100, 16, 2);
    ModalScript script;
    script.Then([](DialogDriver& user) { user.Press(platform::IDOK); });
    script.Then([this](DialogDriver& user) {
        user.SetText(IDC_TEMP_FOLDER, tempBase);
        user.Press(IDC_OK_BUTTON);
    });
    ASSERT_TRUE(Start());
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
    CEditorDoc* intro = app->GetCurrentDoc();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetTitle(), "Wendmoor Intro.mp3");
    EXPECT_EQ(intro->channels, 2);
    EXPECT_EQ(intro->bitsPerSample, 16);
    EXPECT_EQ(intro->sampleRate, 44100);
    // Three and a half seconds, within the codec's padding.
    EXPECT_NEAR(double(intro->workFile.pcmSize) / (44100 * 4), 3.5, 0.1);
    EXPECT_EQ(devices->OutputsOpened(), 1);
    CloseProgram();
}

TEST_F(EditorAppStartupTest, CurrentDocumentDoesNotChangeWhileBusy)
{
    app = std::make_unique<CEditorApp>();
    // No document lies at this address. It serves only as a value to compare and must not be
    // followed.
    auto* document = reinterpret_cast<CEditorDoc*>(0x1000);
    app->SetBusy(1);
    app->SetCurrentDoc(document);
    EXPECT_EQ(app->GetCurrentDoc(), nullptr);
    app->SetBusy(0);
    app->SetCurrentDoc(document);
    EXPECT_EQ(app->GetCurrentDoc(), document);
    app->SetBusy(1);
    // Being busy blocks clearing the document as well as setting one, so a running operation does
    // not lose it.
    app->SetCurrentDoc(nullptr);
    EXPECT_EQ(app->GetCurrentDoc(), document);
    // Takes the made-up address out before TearDown destroys the application, so that nothing can
    // follow it. The field is set directly because the setter refuses while busy.
    app->currentDocument = nullptr;
}

TEST_F(EditorAppStartupTest, AccessorsHandOutTheSharedRecordsAndCountViews)
{
    app = std::make_unique<CEditorApp>();
    TempAudioFile *clip, *a, *b, *c, *d;
    // The files are handed out as pointers to the application's own records, so a caller's changes
    // are seen by the others. The clipboard comes first, then a to d.
    app->GetScratchFiles(&clip, &a, &b, &c, &d);
    EXPECT_EQ(clip, &app->clipFile);
    EXPECT_EQ(a, &app->tempFileA);
    EXPECT_EQ(b, &app->tempFileB);
    EXPECT_EQ(c, &app->tempFileC);
    EXPECT_EQ(d, &app->tempFileD);
    // The first number is 1, and asking for a number uses it up.
    EXPECT_EQ(app->NextViewNumber(), 1);
    EXPECT_EQ(app->NextViewNumber(), 2);
}
