/*
 * Drives whole documents from construction to destruction: their numbers and scratch files, the
 * new-document path with its dialog and device checks, opening with a filled record, and the
 * hand-over of recent imports on closing. The tests build CEditorDoc objects themselves, because
 * construction and destruction are what they look at, and read the effects on the shared app
 * object. A scripted dialog stands in for the user and a fake wave backend for the sound devices,
 * so each answer is chosen by the test.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "DocumentFixture.h"
#include "Resource.h"
#include "platform/FileFaults.h"
#include "platform/Profile.h"
#include "platform/WaveDevices.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

class EditorDocLifecycleTest : public DocumentFixture {
public:
    // The base set-up runs first and the fake backend goes in after it; TearDown undoes the two in
    // the reverse order.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        platform::SetWaveBackend(devices);
    }
    void TearDown() override
    {
        platform::SetWaveBackend(nullptr);
        DocumentFixture::TearDown();
    }

    // Built with the fixture, before SetUp hands it over. The format test puts a new backend here
    // for each case, so this member is the one in use at any time.
    std::shared_ptr<platform::testing::FakeWaveBackend> devices =
        std::make_shared<platform::testing::FakeWaveBackend>(1, 1);
};

} // namespace

TEST_F(EditorDocLifecycleTest, DocumentsAreNumberedAndEachGetsItsNineRecords)
{
    // Three documents are made and the middle one goes before the third is built. The third still
    // gets number 3, so numbers count creations and are not handed out again; two live documents
    // can't share a file name.
    auto first = std::make_unique<CEditorDoc>();
    auto discarded = std::make_unique<CEditorDoc>();
    // Opening by path alone returns false but still sets openedThroughLibrary, which the
    // recent-import test below depends on.
    EXPECT_FALSE(discarded->OnOpenDocument("/nowhere/some.wav"));
    EXPECT_EQ(discarded->openedThroughLibrary, 1);
    discarded.reset();
    auto third = std::make_unique<CEditorDoc>();
    EXPECT_EQ(app->documentsCreated, 3);
    EXPECT_EQ(std::string(first->workFile.pcmPath), folder + "/work_1_0.pcm");
    EXPECT_EQ(std::string(third->workFile.pcmPath), folder + "/work_3_0.pcm");
    EXPECT_EQ(std::string(third->undoRing[3].file.peakPath), folder + "/undo_3_3_0.pek");
    EXPECT_EQ(std::string(third->redoRing[0].file.pcmPath), folder + "/redo_3_0_0.pcm");
    EXPECT_EQ(third->tempB, &app->tempFileB);
    EXPECT_EQ(third->clipFile, &app->clipFile);
    EXPECT_EQ(third->progress, &app->operationDialog);
    EXPECT_EQ(app->currentDocument, third.get());
    // Destruction deletes the document's own files and nothing else.
    const std::string work = third->workFile.pcmPath;
    // The current document goes first, then the other. The shared scratch record B must outlive
    // both, and no pointer to a destroyed document may stay in the app.
    third.reset();
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(work));
    EXPECT_TRUE(std::filesystem::exists(app->tempFileB.pcmPath));
    EXPECT_EQ(app->currentDocument, nullptr);
}

TEST_F(EditorDocLifecycleTest, CurrentDocumentDoesNotChangeWhileBusy)
{
    auto first = std::make_unique<CEditorDoc>();
    // The busy flag is set between the two constructions, so the second constructor meets it and
    // has to leave the first document current.
    app->SetBusy(1);
    auto second = std::make_unique<CEditorDoc>();
    EXPECT_EQ(app->currentDocument, first.get());
    app->SetBusy(0);
}

TEST_F(EditorDocLifecycleTest, ADocumentWithoutTempFilesIsRefused)
{
    // Opens of the third undo record of document 1 fail up to 1000 times, so repeated attempts
    // fail as well. The constructor reports the record by its index, 2, and then the failure as a
    // whole; hence the last two messages are compared in that order.
    platform::InjectFileFault(platform::FileOp::Open, "undo_1_2", EACCES, 1000);
    CEditorDoc refused;
    const auto texts = boxes.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "Failed to setup undo file 2");
    EXPECT_EQ(texts.back(), "Failed to setup doc temp files");
    EXPECT_FALSE(refused.HasTempFiles());
    // With an import pending the format needs no dialog, so the refusal here can only come from
    // the missing scratch files.
    app->pendingImport = 1;
    EXPECT_FALSE(refused.OnNewDocument());
}

TEST_F(EditorDocLifecycleTest, NewDocumentAsksForTheFormatAndTheDevices)
{
    struct Case {
        const char* rate;
        bool ok;          // pressed OK, else Cancel
        bool outputTakes; // the output device takes the format
        bool inputTakes;
        bool made;
        const char* message;
    };
    // 6000 and 5999 stand on either side of the lowest rate, 384001 lies above the highest, and
    // 2147483647 is the largest value std::stoi can return in a 32-bit int.
    const Case cases[] = {
        {"6000", true, true, true, true, ""},
        {"5999", true, true, true, false, "Sorry, sample rates cannot go below 6000 Hz."},
        {"6000", false, true, true, false, ""},
        {"6000", true, false, true, false, "Sorry, sample rate of 6000 Hz is not supported by the current output device."},
        {"6000", true, true, false, false, "Sorry, sample rate of 6000 Hz is not supported by the current input device."},
        // Above what the editor plays, whatever the devices answer.
        {"384001", true, true, true, false, "Sorry, sample rate of 384001 Hz is not supported by the current output device."},
        {"2147483647", true, true, true, false,
         "Sorry, sample rate of 2147483647 Hz is not supported by the current output device."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + (c.ok ? " OK" : " Cancel") + c.message);
        // A new backend for each case, or formats accepted in an earlier case would still be
        // accepted in this one.
        devices = std::make_shared<platform::testing::FakeWaveBackend>(1, 1);
        if (c.outputTakes)
            devices->Accept(platform::WaveDirection::Output, 0, std::stoi(c.rate), 8, 1);
        if (c.inputTakes)
            devices->Accept(platform::WaveDirection::Input, 0, std::stoi(c.rate), 8, 1);
        platform::SetWaveBackend(devices);
        boxes.Clear();
        ModalScript script;
        // The step runs inside OnNewDocument, while the variables it captures by reference are
        // still alive. Both buttons of each pair are set, since the dialog keeps its controls from
        // the case before.
        script.Then([&](DialogDriver& dialog) {
            dialog.Check(IDC_NEW_MONO, true);
            dialog.Check(IDC_NEW_STEREO, false);
            dialog.Check(IDC_NEW_8BIT, true);
            dialog.Check(IDC_NEW_16BIT, false);
            dialog.SetText(IDC_NEW_RATE, c.rate);
            dialog.Press(c.ok ? platform::IDOK : platform::IDCANCEL);
        });
        CEditorDoc document;
        EXPECT_EQ(document.OnNewDocument(), c.made);
        EXPECT_EQ(script.Shown(), std::vector<int>{IDD_NEW_AUDIO});
        EXPECT_EQ(boxes.Last(), c.message);
        // Cancel stores the controls too, for the next time.
        EXPECT_EQ(app->newAudioDialog.GetSampleRate(), std::stoi(c.rate));
        if (!c.made)
            continue;
        // 6000 frames a second of one byte each give 6000 bytes a second and a block of 1.
        EXPECT_EQ(document.channels, 1);
        EXPECT_EQ(document.bitsPerSample, 8);
        EXPECT_EQ(document.sampleRate, 6000);
        EXPECT_EQ(document.bytesPerSecond, 6000);
        EXPECT_EQ(document.blockAlign, 1);
        EXPECT_EQ(document.workFile.channels, 1);
        EXPECT_EQ(document.workFile.pcmSize, 0u);
        EXPECT_EQ(document.beginMarker, MARKER_NOT_SET);
        EXPECT_EQ(document.endMarker, MARKER_NOT_SET);
        EXPECT_EQ(document.selectionStart, 0u);
        EXPECT_EQ(document.hasAudio, 0);
    }
}

TEST_F(EditorDocLifecycleTest, PendingImportGivesTheFormatWithoutAsking)
{
    app->pendingImport = 1;
    app->pendingChannels = 2;
    app->pendingSampleRate = 22050;
    app->pendingBits = 16;
    ModalScript script;
    CEditorDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_TRUE(script.Shown().empty());
    // 22050 frames of 2 channels with 2 bytes each: 22050 * 4 = 88200.
    EXPECT_EQ(document.bytesPerSecond, 88200);
    EXPECT_EQ(document.blockAlign, 4);
}

TEST_F(EditorDocLifecycleTest, OpenWithARecordDrawsThePeaksAndShowsTheWholeFile)
{
    CEditorDoc document;
    document.progress = &progress;
    // The document's own work record is passed to OnOpenDocument. It is filled through a write
    // map, which is closed again before the call.
    TempAudioFile* record = &document.workFile;
    record->bitsPerSample = 8;
    record->channels = 1;
    record->sampleRate = 8000;
    record->pcmSize = 100;
    ASSERT_EQ(DocMemMapFile(record, PCM_FILE, MAP_WRITE), RESULT_OK);
    std::memset(record->pcmView, 200, 100);
    ASSERT_EQ(CloseMemMapFile(record, PCM_FILE), 1);

    EXPECT_EQ(document.OnOpenDocument("/music/take one.wav", record), OpenOutcome::Opened);
    EXPECT_EQ(document.GetTitle(), "take one.wav");
    EXPECT_STREQ(document.documentPath, "/music/take one.wav");
    EXPECT_EQ(document.dataLength, 100u);
    // The blocks cover 97 of the 100 frames; the last 3 are too few for another block. Each mono
    // block takes 2 bytes, hence 6.
    EXPECT_EQ(document.peakTotal, 6u); // 3 blocks of 33, 32 and 32 frames
    EXPECT_EQ(document.viewEnd, 100u);
    EXPECT_EQ(document.peakViewEnd, 6u);
    EXPECT_EQ(document.hasAudio, 1);
    EXPECT_EQ(document.blockAlign, 1);
    EXPECT_EQ(document.beginMarker, MARKER_NOT_SET);
    EXPECT_EQ(app->IsBusy(), 0);
    EXPECT_NE(document.workFile.peakView, nullptr);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
}

TEST_F(EditorDocLifecycleTest, ClosingADocumentHandsTheRecentImportsOnOldestOnTop)
{
    setenv("WENDMOOR_PROFILE_DIR", (folder + "/profile").c_str(), 1);
    app->SetRegistryKey("Wendmoor tests");
    app->LoadStdProfileSettings(4);
    const char* imported[] = {"/music/a.wav", "/music/b.wav", "/music/c.wav"};
    // Fills the ring by hand: the next slot wraps at RECENT_IMPORTS and the count grows with each
    // entry.
    for (const char* path : imported) {
        std::strcpy(app->recentImports[app->recentImportNext], path);
        app->recentImportNext = (app->recentImportNext + 1) % RECENT_IMPORTS;
        ++app->recentImportCount;
    }
    auto discarded = std::make_unique<CEditorDoc>();
    auto kept = std::make_unique<CEditorDoc>();
    auto other = std::make_unique<CEditorDoc>();
    // A document opened by path alone must not hand the imports on when it closes, so the list is
    // still empty after its reset.
    discarded->OnOpenDocument("/music/d.wav");
    discarded.reset();
    EXPECT_TRUE(app->GetRecentFileList()->Entries().empty());
    kept.reset();
    other.reset();
    // Looked at after both remaining documents have closed: the second close must neither add
    // entries nor change their order.
    EXPECT_EQ(app->GetRecentFileList()->Entries(),
              (std::vector<std::string>{"/music/a.wav", "/music/b.wav", "/music/c.wav"}));
    EXPECT_EQ(app->recentImportCount, 0);
    unsetenv("WENDMOOR_PROFILE_DIR");
}
