#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include "DocumentFixture.h"
#include "platform/FileFaults.h"

namespace {

// The document of every test: 8-bit mono, 128 bytes with 8 peak bytes, so
// that 16 bytes of audio go with one peak byte.
const Bytes WORK = Ramp(128, 0);
const Bytes WORK_PEAKS = Ramp(8, 200);

// A clipboard in the document's format, and one of 16-bit mono samples
// (k - 12) x 256 + 7 that converts to the 8-bit bytes 116 + k, whose one
// peak block (frames 0 to 32) has 20 as its top and 12 as its depth.
Bytes OtherFormatClip()
{
    Bytes bytes;
    for (int k = 0; k < 40; ++k) {
        const uint16_t sample = uint16_t((k - 12) * 256 + 7);
        bytes.push_back(uint8_t(sample & 0xFF));
        bytes.push_back(uint8_t(sample >> 8));
    }
    return bytes;
}

struct Clip {
    const char* what;
    Bytes pcm;
    Bytes peaks;
    int bits;
    Bytes pastedPcm; // what reaches the document
    Bytes pastedPeaks;
};

const Clip SAME_FORMAT{"same format", Ramp(48, 150), {1, 2}, 8, Ramp(48, 150), {1, 2}};
const Clip OTHER_FORMAT{"16-bit clipboard", OtherFormatClip(), {3, 4, 5, 6}, 16, Ramp(40, 116), {20, 12}};

// The document's audio, as an undo must give it back.
struct Audio {
    Bytes pcm;
    Bytes peaks;
    uint32_t dataLength;
    uint32_t peakTotal;
    bool operator==(const Audio&) const = default;
};

struct ClipState {
    Bytes pcm;
    Bytes peaks;
    int16_t bits, channels;
    int32_t rate;
    bool operator==(const ClipState&) const = default;
};

// [first, last) in bytes and its peak companion.
struct Range {
    uint32_t first, last, peakFirst, peakLast;
};

class EditorDocClipboardTest : public DocumentFixture {
public:
    // The document with `range` as the selection or as the markers, and a
    // different range in the other, so that the wrong form shows.
    void Arrange(bool markers, const Range& range)
    {
        NewDocument(8, 1, WORK, WORK_PEAKS);
        Place(markers, range);
    }
    void Place(bool markers, const Range& range)
    {
        const Range decoy{8, 24, 0, 1};
        const Range& selection = markers ? decoy : range;
        const Range& marked = markers ? range : decoy;
        doc->selectionStart = selection.first;
        doc->selectionEnd = selection.last;
        doc->peakSelectionStart = selection.peakFirst;
        doc->peakSelectionEnd = selection.peakLast;
        doc->beginMarker = marked.first;
        doc->endMarker = marked.last;
        doc->peakBeginMarker = marked.peakFirst;
        doc->peakEndMarker = marked.peakLast;
    }
    void FillClipboard(const Bytes& pcm, const Bytes& peaks, int bits)
    {
        ASSERT_EQ(doc->ClipboardStore(Source(pcm, peaks, bits, 1), int16_t(bits), 1, 8000), RESULT_OK);
    }
    Audio Current() const
    {
        const DocumentState state = State();
        return {state.pcm, state.peaks, doc->dataLength, doc->peakTotal};
    }
    ClipState Clipboard() const
    {
        const TempAudioFile& clip = *doc->clipFile;
        return {Contents(clip.pcmPath, clip.pcmSize), Contents(clip.peakPath, clip.peakSize), clip.bitsPerSample,
                clip.channels, clip.sampleRate};
    }
    bool CleanupFailed() const
    {
        for (const std::string& text : boxes.Texts()) {
            if (text.find("Failed to cleanup temp file") != std::string::npos)
                return true;
        }
        return false;
    }
    void ExpectScratchEmpty() const
    {
        for (const TempAudioFile* scratch : {doc->tempA, doc->tempB, doc->tempC}) {
            EXPECT_EQ(scratch->pcmSize + scratch->peakSize, 0u) << scratch->pcmPath;
            EXPECT_FALSE(IsTempAudioFileMapped(scratch, PCM_FILE) || IsTempAudioFileMapped(scratch, PEAK_FILE))
                << scratch->pcmPath;
        }
    }
    // Undo gives back `before`, redo `edited`, undo `before` again, each
    // through the dispatcher.
    void ExpectUndoAndRedo(const Audio& before, const Audio& edited)
    {
        ASSERT_EQ(app->PerformOperation(OP_UNDO, doc.get()), RESULT_OK);
        EXPECT_TRUE(Current() == before);
        ASSERT_EQ(app->PerformOperation(OP_REDO, doc.get()), RESULT_OK);
        EXPECT_TRUE(Current() == edited);
        ASSERT_EQ(app->PerformOperation(OP_UNDO, doc.get()), RESULT_OK);
        EXPECT_TRUE(Current() == before);
    }
    // A recording as the recorder leaves it in tempA: PCM only, unmapped.
    void Record(const Bytes& pcm)
    {
        TempAudioFile* a = doc->tempA;
        a->bitsPerSample = doc->bitsPerSample;
        a->channels = doc->channels;
        a->sampleRate = doc->sampleRate;
        a->pcmSize = uint32_t(pcm.size());
        ASSERT_EQ(DocMemMapFile(a, PCM_FILE, MAP_WRITE), RESULT_OK);
        std::copy(pcm.begin(), pcm.end(), a->pcmView);
        ASSERT_EQ(CloseMemMapFile(a, PCM_FILE), 1);
    }
};

struct Spot {
    const char* what;
    Range range;
};

} // namespace

TEST_F(EditorDocClipboardTest, CutCopyAndDeleteOnTheSelectionAndBetweenTheMarkers)
{
    struct Operation {
        int code;
        bool markers;
        bool removes;
        bool toClipboard;
    };
    const Operation operations[] = {
        {OP_CUT, false, true, true},         {OP_CUT_MARKER, true, true, true},
        {OP_DELETE, false, true, false},     {OP_DELETE_MARKER, true, true, false},
        {OP_COPY, false, false, true},       {OP_COPY_MARKER, true, false, true},
    };
    const Spot places[] = {
        {"start", {0, 32, 0, 2}},
        {"middle", {32, 64, 2, 4}},
        {"end", {96, 128, 6, 8}},
        {"whole", {0, 128, 0, 8}},
    };
    const Bytes oldClip = Ramp(10, 240);
    for (const Operation& op : operations) {
        for (const Spot& place : places) {
            SCOPED_TRACE(std::string(GetOperationName(op.code)) + " at the " + place.what);
            const Range& r = place.range;
            Arrange(op.markers, r);
            FillClipboard(oldClip, {9, 9}, 16);
            const Audio before = Current();
            const ClipState clipBefore = Clipboard();
            boxes.Clear();

            ASSERT_EQ(app->PerformOperation(op.code, doc.get()), RESULT_OK);
            const Bytes pcm = op.removes ? Cat({Slice(WORK, 0, r.first), Slice(WORK, r.last, WORK.size())}) : WORK;
            const Bytes peaks = op.removes
                ? Cat({Slice(WORK_PEAKS, 0, r.peakFirst), Slice(WORK_PEAKS, r.peakLast, WORK_PEAKS.size())})
                : WORK_PEAKS;
            const Audio edited{pcm, peaks, uint32_t(pcm.size()), uint32_t(peaks.size())};
            EXPECT_TRUE(Current() == edited);
            EXPECT_EQ(doc->hasAudio, pcm.empty() ? 0 : 1);
            const ClipState clipAfter{Slice(WORK, r.first, r.last), Slice(WORK_PEAKS, r.peakFirst, r.peakLast), 8, 1,
                                      8000};
            EXPECT_TRUE(Clipboard() == (op.toClipboard ? clipAfter : clipBefore));
            EXPECT_EQ(doc->undoCount, op.removes ? 1 : 0);
            EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
            ExpectScratchEmpty();
            if (op.removes) {
                EXPECT_EQ(doc->selectionStart, doc->selectionEnd);
                ExpectUndoAndRedo(before, edited);
            } else {
                EXPECT_EQ(app->PerformOperation(OP_UNDO, doc.get()), RESULT_CANCELLED);
            }
            EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
        }
    }
}

TEST_F(EditorDocClipboardTest, PasteInsertAndPasteOverWithAClipboardOfTheSameAndOfAnotherFormat)
{
    struct Operation {
        int code;
        bool markers;
        bool over;
    };
    const Operation operations[] = {
        {OP_PASTE_INSERT, false, false},
        {OP_PASTE_INSERT_MARKER, true, false},
        {OP_PASTE_OVER, false, true},
        {OP_PASTE_OVER_MARKER, true, true},
    };
    // Paste over from the last place runs past the end of the data; paste
    // insert there appends.
    struct Position {
        const char* what;
        uint32_t insertAt, insertPeak, overAt, overPeak;
    };
    const Position positions[] = {
        {"start", 0, 0, 0, 0},
        {"middle", 64, 4, 64, 4},
        {"end", 128, 8, 96, 6},
    };
    for (const Clip* clip : {&SAME_FORMAT, &OTHER_FORMAT}) {
        for (const Operation& op : operations) {
            for (const Position& at : positions) {
                SCOPED_TRACE(std::string(GetOperationName(op.code)) + " at the " + at.what + ", " + clip->what);
                const uint32_t p = op.over ? at.overAt : at.insertAt;
                const uint32_t pp = op.over ? at.overPeak : at.insertPeak;
                Arrange(op.markers, {p, p, pp, pp});
                FillClipboard(clip->pcm, clip->peaks, clip->bits);
                const Audio before = Current();
                const ClipState clipBefore = Clipboard();
                const Bytes& s = clip->pastedPcm;
                const Bytes& sp = clip->pastedPeaks;
                boxes.Clear();

                ASSERT_EQ(app->PerformOperation(op.code, doc.get()), RESULT_OK);
                const bool pastEnd = op.over && p + s.size() > WORK.size();
                const size_t tail = op.over ? p + s.size() : p;
                const size_t peakTail = op.over ? pp + sp.size() : pp;
                const Bytes pcm = pastEnd ? Cat({Slice(WORK, 0, p), s})
                                          : Cat({Slice(WORK, 0, p), s, Slice(WORK, tail, WORK.size())});
                const Bytes peaks = pastEnd ? Cat({Slice(WORK_PEAKS, 0, pp), sp})
                                            : Cat({Slice(WORK_PEAKS, 0, pp), sp,
                                                   Slice(WORK_PEAKS, peakTail, WORK_PEAKS.size())});
                const Audio edited{pcm, peaks, uint32_t(pcm.size()), uint32_t(peaks.size())};
                EXPECT_TRUE(Current() == edited);
                EXPECT_TRUE(Clipboard() == clipBefore);
                EXPECT_EQ(doc->undoCount, 1);
                EXPECT_EQ(doc->undoRing[doc->undoTop].record.pastEnd, pastEnd ? 1 : 0);
                EXPECT_EQ(doc->selectionStart, op.markers ? 8u : p);
                EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
                ExpectScratchEmpty();
                ExpectUndoAndRedo(before, edited);
                EXPECT_TRUE(Clipboard() == clipBefore);
                EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
            }
        }
    }
}

// The clipboard is the application's: what one document copies another of
// another format pastes, converted, while the clipboard keeps its format.
TEST_F(EditorDocClipboardTest, AClipboardFromAnEightBitMonoDocumentPastesIntoASixteenBitStereoOne)
{
    NewDocument(8, 1, Ramp(40, 100), {});
    doc->selectionEnd = 40;
    ASSERT_EQ(app->PerformOperation(OP_COPY, doc.get()), RESULT_OK);
    const ClipState clip = Clipboard();
    EXPECT_EQ(clip.bits, 8);
    EXPECT_EQ(clip.channels, 1);

    NewDocument(16, 2, Ramp(16, 0), {});
    doc->selectionStart = doc->selectionEnd = 8;
    const Audio before = Current();
    ASSERT_EQ(app->PerformOperation(OP_PASTE_INSERT, doc.get()), RESULT_OK);
    // Sample 100 + k is (k - 28) x 256 on both sides; the one peak block
    // (frames 0 to 32) of each side has 4 as its top and 28 as its depth.
    Bytes converted;
    for (int k = 0; k < 40; ++k)
        converted.insert(converted.end(), {0, uint8_t(k - 28), 0, uint8_t(k - 28)});
    const Bytes work = Ramp(16, 0);
    const Audio edited{Cat({Slice(work, 0, 8), converted, Slice(work, 8, 16)}), {4, 28, 4, 28}, 176, 4};
    EXPECT_TRUE(Current() == edited);
    EXPECT_TRUE(Clipboard() == clip);
    ExpectScratchEmpty();
    ExpectUndoAndRedo(before, edited);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
}

TEST_F(EditorDocClipboardTest, ARecordingIsInsertedAtTheSelectionWithItsPeaksDrawn)
{
    // 80 frames from 100 up: the two peak blocks cover frames 0-32 (-28 to
    // 4) and 33-64 (5 to 36).
    const Bytes recording = Ramp(80, 100);
    const Bytes recordingPeaks = {4, 28, 36, 0};

    NewDocument(8, 1, WORK, WORK_PEAKS);
    doc->selectionStart = 32;
    doc->selectionEnd = 48;
    doc->peakSelectionStart = 2;
    doc->peakSelectionEnd = 3;
    Record(recording);
    const Audio before = Current();
    ASSERT_EQ(app->PerformOperation(OP_HANDLE_RECORD, doc.get()), RESULT_OK);
    const Audio edited{Cat({Slice(WORK, 0, 32), recording, Slice(WORK, 32, 128)}),
                       Cat({Slice(WORK_PEAKS, 0, 2), recordingPeaks, Slice(WORK_PEAKS, 2, 8)}), 208, 12};
    EXPECT_TRUE(Current() == edited);
    ExpectScratchEmpty();
    ExpectUndoAndRedo(before, edited);

    // Into an empty document the recording is the whole file, shown whole.
    NewDocument(8, 1, {}, {});
    Record(recording);
    ASSERT_EQ(app->PerformOperation(OP_HANDLE_RECORD, doc.get()), RESULT_OK);
    EXPECT_TRUE(Current() == (Audio{recording, recordingPeaks, 80, 4}));
    EXPECT_EQ(doc->hasAudio, 1);
    EXPECT_EQ(doc->selectionStart, 0u);
    EXPECT_EQ(doc->selectionEnd, 0u);
    EXPECT_EQ(doc->viewStart, 0u);
    EXPECT_EQ(doc->viewEnd, 80u);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
}

// Cancel at the first progress report of each operation: the operation
// says which step it was in, ends with RESULT_CANCELLED and no box, and
// leaves the document, its rings, the clipboard and the scratch records as
// they were.
TEST_F(EditorDocClipboardTest, CancelAtTheFirstReportChangesNothing)
{
    struct Case {
        int code;
        const Clip* clip; // null: a recording in tempA
        const char* message;
    };
    const Case cases[] = {
        {OP_CUT, &SAME_FORMAT, "Performing cut operation..."},
        {OP_DELETE_MARKER, &SAME_FORMAT, "Performing delete operation..."},
        {OP_COPY_MARKER, &SAME_FORMAT, "Performing copy operation..."},
        {OP_PASTE_INSERT, &SAME_FORMAT, "Performing paste insert operation..."},
        {OP_PASTE_OVER_MARKER, &SAME_FORMAT, "Performing paste over operation..."},
        {OP_PASTE_INSERT_MARKER, &OTHER_FORMAT, nullptr}, // cancelled in the conversion
        {OP_PASTE_OVER, &OTHER_FORMAT, nullptr},
        {OP_HANDLE_RECORD, nullptr, nullptr}, // cancelled while its peaks are drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetOperationName(c.code));
        Arrange(c.code == OP_DELETE_MARKER || c.code == OP_COPY_MARKER || c.code == OP_PASTE_OVER_MARKER
                    || c.code == OP_PASTE_INSERT_MARKER,
                {32, 64, 2, 4});
        if (c.clip)
            FillClipboard(c.clip->pcm, c.clip->peaks, c.clip->bits);
        else
            Record(Ramp(80, 100));
        const DocumentState before = State();
        const ClipState clipBefore = Clipboard();
        progress = FakeOperationDialog();
        progress.CancelAtCall(1);
        boxes.Clear();
        EXPECT_EQ(app->PerformOperation(c.code, doc.get()), RESULT_CANCELLED);
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
        if (c.message) {
            ASSERT_EQ(progress.messages.size(), 1u);
            EXPECT_EQ(progress.messages[0], c.message);
        }
        EXPECT_TRUE(State() == before);
        EXPECT_TRUE(Clipboard() == clipBefore);
        ExpectScratchEmpty();
    }
}

// The clipboard store comes after the undo push: when it fails, the push is
// taken back, so the document keeps one undo entry (the earlier cut) and an
// undo gives back the original data once, not the failed cut's range too.
TEST_F(EditorDocClipboardTest, ACutWhoseClipboardStoreFailsLeavesNoUndoEntry)
{
    Arrange(false, {0, 16, 0, 1});
    const Audio original = Current();
    ASSERT_EQ(doc->UserOpCut(), RESULT_OK);
    doc->selectionEnd = 32;
    doc->peakSelectionEnd = 2;
    const DocumentState before = State();
    const ClipState clipBefore = Clipboard();
    boxes.Clear();
    platform::InjectFileFault(platform::FileOp::Move, "clip", EIO);
    EXPECT_EQ(doc->UserOpCut(), RESULT_FAILED);
    platform::ClearFileFaults();
    EXPECT_EQ(boxes.Last(), "UserOpCut: UndoStore Failed");
    EXPECT_TRUE(State() == before);
    EXPECT_TRUE(Clipboard() == clipBefore);
    ExpectScratchEmpty();
    ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
    EXPECT_TRUE(Current() == original);
}

// A failure injected at each file step in turn, of each kind, until the
// operation gets through. A failure before the install leaves the document,
// both rings and the clipboard as they were; one after it (the clean-up of
// a converted clipboard) leaves the edit in place with its undo entry.
// Either way the scratch records can be mapped again: the same operation
// run next succeeds, and an installed edit undoes once to the original.
TEST_F(EditorDocClipboardTest, EveryFailureLeavesTheDocumentSoundAndTheScratchRecordsFree)
{
    struct Case {
        const char* what;
        bool markers;
        Range range;
        const Clip* clip; // null: a recording in tempA
        OperationResult (CEditorDoc::*routine)();
    };
    const Case cases[] = {
        {"cut", false, {32, 64, 2, 4}, &SAME_FORMAT, &CEditorDoc::UserOpCut},
        {"delete between markers", true, {32, 64, 2, 4}, &SAME_FORMAT, &CEditorDoc::UserOpDeleteMarker},
        {"copy", false, {32, 64, 2, 4}, &OTHER_FORMAT, &CEditorDoc::UserOpCopy},
        {"paste insert", false, {64, 64, 4, 4}, &SAME_FORMAT, &CEditorDoc::UserOpPasteInsert},
        {"paste insert converted", true, {64, 64, 4, 4}, &OTHER_FORMAT, &CEditorDoc::UserOpPasteInsertMarker},
        {"paste over converted past the end", false, {96, 96, 6, 6}, &OTHER_FORMAT, &CEditorDoc::UserOpPasteOver},
        {"recording", false, {64, 64, 4, 4}, nullptr, &CEditorDoc::RecordPasteInsert},
    };
    const auto arrange = [&](const Case& c) {
        NewDocument(8, 1, WORK, WORK_PEAKS);
        // One earlier edit on the undo ring.
        ASSERT_EQ(Cut(112, 128, 6, 8), RESULT_OK);
        Place(c.markers, c.range);
        if (c.clip)
            FillClipboard(c.clip->pcm, c.clip->peaks, c.clip->bits);
        else
            Record(Ramp(80, 100));
    };
    const platform::FileOp ops[] = {platform::FileOp::Open,    platform::FileOp::Close,  platform::FileOp::Move,
                                    platform::FileOp::Map,     platform::FileOp::MapView, platform::FileOp::Unmap,
                                    platform::FileOp::CloseMapping};
    for (const Case& c : cases) {
        arrange(c);
        const Audio original = Current();
        ASSERT_EQ((doc.get()->*c.routine)(), RESULT_OK);
        const Audio edited = Current();
        for (const platform::FileOp op : ops) {
            int failures = 0;
            for (int skip = 0;; ++skip) {
                SCOPED_TRACE(std::string(c.what) + ", file operation " + std::to_string(int(op)) + ", after "
                             + std::to_string(skip));
                arrange(c);
                const DocumentState before = State();
                const ClipState clipBefore = Clipboard();
                const uint32_t installs = doc->installs;
                boxes.Clear();
                platform::InjectFileFault(op, "", EIO, 1, skip);
                const int result = (doc.get()->*c.routine)();
                platform::ClearFileFaults();
                if (result == RESULT_OK && boxes.Count() == 0)
                    break;
                ++failures;
                EXPECT_NE(result, RESULT_OK);
                EXPECT_GE(boxes.Count(), 1u);
                if (doc->installs == installs) {
                    EXPECT_TRUE(State() == before);
                    EXPECT_TRUE(Clipboard() == clipBefore);
                    arrange(c);
                    EXPECT_EQ((doc.get()->*c.routine)(), RESULT_OK);
                    EXPECT_TRUE(Current() == edited);
                } else {
                    EXPECT_TRUE(Current() == edited);
                    EXPECT_EQ(doc->undoCount, before.undoCount + 1);
                    ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
                    EXPECT_TRUE(Current() == original);
                }
                // A clean-up that failed has said so; the next edit closes what it left.
                if (!CleanupFailed())
                    ExpectScratchEmpty();
                ASSERT_LT(skip, 80);
            }
            if (op != platform::FileOp::Close && op != platform::FileOp::Open) {
                EXPECT_GT(failures, 0) << c.what;
            }
        }
    }
}
