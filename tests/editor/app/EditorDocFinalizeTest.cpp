#include <cerrno>
#include <string>

#include "DocumentFixture.h"
#include "platform/testing/ModalScript.h"
#include "platform/FileFaults.h"
#include "platform/MessageBox.h"

namespace {

class EditorDocFinalizeTest : public DocumentFixture {
public:
    // A result of `length` PCM bytes and `peaks` peak bytes in the
    // document's format, in scratch record B, as a primitive leaves it.
    TempAudioFile* Result(uint32_t length, uint32_t peaks)
    {
        TempAudioFile* source = Source(Ramp(length, 3), Ramp(peaks, 1), doc->bitsPerSample, doc->channels);
        CloseMemMapFile(source, BOTH_FILES);
        return source;
    }
};

} // namespace

TEST_F(EditorDocFinalizeTest, PeaksAreRebuiltWhenEmptyOrDriftingOnALongFile)
{
    struct Case {
        int bits, channels;
        uint32_t length, peaks;
        uint32_t peaksAfter; // the rebuilt size when rebuilt
    };
    const Case cases[] = {
        {16, 2, 80000, 2493, 2493}, // expects 2500: 7 off is kept
        {16, 2, 80000, 2492, 2496}, // 8 off: rebuilt, 624 blocks of 4 bytes
        {8, 1, 80000, 4993, 4993},  // expects 5000
        {8, 1, 80000, 4992, 4998},
        {16, 1, 70000, 100, 100}, // not over 70000 bytes: left alone
        {8, 1, 33, 0, 2},         // empty peaks and more than 32 frames
        {8, 1, 32, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes, " + std::to_string(c.peaks) + " peak bytes");
        NewDocument(c.bits, c.channels, Ramp(64, 0), Ramp(4, 0));
        const int disabledBefore = progress.cancelDisabled;
        ASSERT_EQ(doc->DocFinalize(OP_PASTE_OVER, Result(c.length, c.peaks), 0, 64, 0, 4), RESULT_OK);
        EXPECT_EQ(doc->workFile.peakSize, c.peaksAfter);
        EXPECT_EQ(doc->peakTotal, c.peaksAfter);
        EXPECT_EQ(doc->dataLength, c.length);
        EXPECT_EQ(progress.cancelDisabled - disabledBefore, c.peaksAfter != c.peaks ? 1 : 0);
        EXPECT_NE(doc->workFile.pcmView, nullptr);
        EXPECT_EQ(doc->workFile.peakView != nullptr, c.peaksAfter > 0);
    }
}

// The install has happened; the failure is reported and the positions
// describe the new data, which has no peaks now.
TEST_F(EditorDocFinalizeTest, FailedPeakRebuildIsAFailureWithAMessage)
{
    NewDocument(16, 2, Ramp(64, 0), Ramp(4, 0));
    doc->selectionStart = 40;
    doc->selectionEnd = 60;
    doc->peakSelectionStart = 1;
    doc->peakSelectionEnd = 3;
    TempAudioFile* result = Result(80000, 0);
    // The first open of the peak file maps the installed one; the second is the rebuild.
    platform::InjectFileFault(platform::FileOp::Open, doc->workFile.peakPath, ENOSPC, 1, 1);
    EXPECT_EQ(doc->DocFinalize(OP_CUT, result, 0, 0, 0, 0), RESULT_FAILED);
    EXPECT_EQ(boxes.Last(), "DocFinalize: Failed to rebuild the peak file of the new working file");
    EXPECT_EQ(doc->dataLength, 80000u);
    EXPECT_EQ(doc->peakTotal, 0u);
    EXPECT_EQ(doc->workFile.pcmSize, 80000u);
    EXPECT_EQ(doc->selectionStart, 40u);
    EXPECT_EQ(doc->peakSelectionStart, 0u);
    EXPECT_EQ(doc->peakViewEnd, 0u);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditorDocFinalizeTest, PositionsFollowTheInstalledData)
{
    // A cut that removes everything.
    NewDocument(8, 1, Ramp(64, 0), Ramp(4, 0));
    doc->selectionStart = 8;
    doc->selectionEnd = 16;
    ASSERT_EQ(doc->DocFinalize(OP_CUT, Result(0, 0), 0, 64, 0, 4), RESULT_OK);
    EXPECT_EQ(doc->dataLength, 0u);
    EXPECT_EQ(doc->hasAudio, 0);
    EXPECT_EQ(doc->selectionStart, 0u);
    EXPECT_EQ(doc->selectionEnd, 0u);
    EXPECT_EQ(doc->viewEnd, 0u);
    EXPECT_EQ(doc->peakViewEnd, 0u);

    // The first paste into an empty document shows the whole file.
    NewDocument(8, 1, {}, {});
    ASSERT_EQ(doc->DocFinalize(OP_PASTE_INSERT, Result(48, 2), 0, 48, 0, 2), RESULT_OK);
    EXPECT_EQ(doc->hasAudio, 1);
    EXPECT_EQ(doc->viewEnd, 48u);
    EXPECT_EQ(doc->viewLength, 48u);
    EXPECT_EQ(doc->peakViewEnd, 2u);
    EXPECT_EQ(doc->selectionLength, 0u);

    // A paste over that shortens the data: nothing points past the end or
    // into a frame, in either domain.
    NewDocument(16, 2, Ramp(400, 0), Ramp(12, 0));
    doc->selectionStart = 200;
    doc->selectionEnd = 398;
    doc->peakSelectionStart = 6;
    doc->peakSelectionEnd = 12;
    doc->beginMarker = 100;
    doc->peakBeginMarker = 3;
    doc->endMarker = 390;
    doc->peakEndMarker = 11;
    ASSERT_EQ(doc->DocFinalize(OP_PASTE_OVER, Result(102, 3), 96, 102, 2, 3), RESULT_OK);
    EXPECT_EQ(doc->selectionStart, 100u);
    EXPECT_EQ(doc->selectionEnd, 100u);
    EXPECT_EQ(doc->viewEnd, 100u);
    EXPECT_EQ(doc->beginMarker, 100u);
    EXPECT_EQ(doc->endMarker, 100u);
    EXPECT_EQ(doc->peakSelectionEnd, 0u);
    EXPECT_EQ(doc->peakEndMarker, 0u);
    EXPECT_EQ(doc->peakViewEnd, 0u);
}

TEST_F(EditorDocFinalizeTest, ReplaceTakesTheResultsFormatAndKeepsMarkersAtTheSameMoment)
{
    // The old data: 64 bytes of 8-bit mono, markers at frames 8 and 16; the
    // clamp aligns the rescaled positions to the new frames and peak blocks.
    struct Case {
        const char* name;
        int16_t bits, channels;
        uint32_t length, peaks;
        uint32_t begin, end, peakBegin;
    };
    const Case cases[] = {
        {"same format and length", 8, 1, 64, 4, 8, 16, 2},
        {"twice the length", 8, 1, 128, 8, 16, 32, 4},
        {"16-bit stereo, same frames", 16, 2, 256, 16, 32, 64, 8},
        {"a length the old one does not divide", 16, 2, 100, 6, 12, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument(8, 1, Ramp(64, 0), Ramp(4, 0));
        doc->beginMarker = 8;
        doc->endMarker = 16;
        doc->peakBeginMarker = 2;
        doc->peakEndMarker = 3;
        doc->selectionStart = 4;
        TempAudioFile* result = Source(Ramp(c.length, 9), Ramp(c.peaks, 1), c.bits, c.channels, 22050);
        ASSERT_EQ(doc->DocFinalize(OP_REPLACE, result, 0, c.length, 0, c.peaks), RESULT_OK);
        EXPECT_EQ(doc->bitsPerSample, c.bits);
        EXPECT_EQ(doc->channels, c.channels);
        EXPECT_EQ(doc->sampleRate, 22050);
        EXPECT_EQ(doc->bytesPerSecond, c.bits / 8 * c.channels * 22050);
        EXPECT_EQ(doc->selectionStart, 0u);
        EXPECT_EQ(doc->viewEnd, c.length);
        EXPECT_EQ(doc->beginMarker, c.begin);
        EXPECT_EQ(doc->endMarker, c.end);
        EXPECT_EQ(doc->peakBeginMarker, c.peakBegin);
        EXPECT_LE(doc->peakEndMarker, c.peaks);
    }
}

TEST_F(EditorDocFinalizeTest, EditsSetTheModifiedFlagAndFailedInstallsDoNot)
{
    NewDocument(8, 1, Ramp(64, 0), Ramp(4, 0));
    EXPECT_FALSE(doc->IsModified());
    platform::InjectFileFault(platform::FileOp::Move, "", EACCES);
    EXPECT_EQ(Cut(0, 8, 0, 1), RESULT_FAILED);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(boxes.Last().rfind("UndoStore: Failed to move files", 0), 0u);
    EXPECT_EQ(Cut(0, 8, 0, 1), RESULT_OK);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditorDocFinalizeTest, ClipboardStoreMovesTheRecordInWithItsFormat)
{
    NewDocument(8, 1, Ramp(64, 0), Ramp(4, 0));
    ASSERT_EQ(doc->DocOpExtract(doc->tempA, 8, 24, 1, 2), RESULT_OK);
    ASSERT_EQ(doc->ClipboardStore(doc->tempA, 16, 2, 32000), RESULT_OK);
    EXPECT_EQ(Contents(doc->clipFile->pcmPath, doc->clipFile->pcmSize), Slice(Ramp(64, 0), 8, 24));
    EXPECT_EQ(doc->clipFile->peakSize, 1u);
    EXPECT_EQ(doc->clipFile->bitsPerSample, 16);
    EXPECT_EQ(doc->clipFile->channels, 2);
    EXPECT_EQ(doc->clipFile->sampleRate, 32000);
    EXPECT_NE(doc->clipFile->pcmView, nullptr);
    EXPECT_EQ(doc->tempA->pcmSize, 0u);
}

// Until saving exists, "Yes" saves nothing and so keeps the document open:
// an edit is never lost to a close.
TEST_F(EditorDocFinalizeTest, AnEditedDocumentAsksBeforeItCloses)
{
    struct Case {
        int answer;
        bool closes;
    };
    // Yes on a document without a path asks where to save; cancelled, the close does not go on.
    platform::testing::ModalScript script;
    for (const Case c : {Case{platform::AnswerNo, true}, Case{platform::AnswerCancel, false},
                         Case{platform::AnswerYes, false}}) {
        SCOPED_TRACE(c.answer);
        NewDocument(8, 1, Ramp(64, 0), Ramp(4, 0));
        EXPECT_TRUE(doc->SaveModified());
        ASSERT_EQ(Cut(0, 8, 0, 1), RESULT_OK);
        doc->SetTitle("take.wav");
        boxes.Clear();
        boxes.Answer(c.answer);
        EXPECT_EQ(doc->SaveModified(), c.closes);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to take.wav?"});
    }
}
