/*
 * Checks the five routines that build a target file from byte ranges of the work file or a source:
 * extract, cut, insert, overwrite and copy. Small factories wrap each call as a Primitive, so one
 * table of expected bytes can be run over four formats and the failure tests can reuse the same
 * calls. Every routine writes to scratch record C and has to leave the document as it was, on
 * success, cancel and failure alike. Longer copies are checked for their progress positions too.
 * Record C is emptied between runs that have written to it.
 */
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "platform/FileFaults.h"
#include "tests/editor/core/CopyChecks.h"

namespace {

// A work file of 64 bytes with 8 peak bytes, and a source of 16 bytes with
// 2 peak bytes: every range below is a whole number of frames in each of
// the four formats.
const Bytes W = Ramp(64, 0);
const Bytes WP = Ramp(8, 200);
// Work file and source are filled from different starting values, and so are PCM and peaks, so a
// piece taken from the wrong file or place compares unequal. These constants must stand above
// ROWS, which is built from them during static initialisation.
const Bytes S = Ramp(16, 100);
const Bytes SP = {0xF0, 0xF1};

using Primitive = std::function<int(CEditorDoc&, TempAudioFile* source, TempAudioFile* target)>;

// One call with the PCM and peak bytes it must leave in the target.
struct Row {
    const char* what;
    Primitive run;
    Bytes pcm;
    Bytes peaks;
};

Bytes Sl(const Bytes& bytes, size_t first, size_t last)
{
    return Slice(bytes, first, last);
}

// The arguments are captured by value, because the call is made much later, from the table. The
// source is ignored: an extract reads the work file only.
Primitive Extract(uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast)
{
    return [=](CEditorDoc& d, TempAudioFile*, TempAudioFile* t) { return d.DocOpExtract(t, first, last, peakFirst, peakLast); };
}

Primitive CutOut(uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast)
{
    return [=](CEditorDoc& d, TempAudioFile*, TempAudioFile* t) { return d.DocOpCut(t, first, last, peakFirst, peakLast); };
}

Primitive Insert(uint32_t position, uint32_t peakPosition)
{
    return [=](CEditorDoc& d, TempAudioFile* s, TempAudioFile* t) { return d.DocOpInsert(s, t, position, peakPosition); };
}

// pastEnd decides what becomes of the work file behind the source. With 0 it is kept: at position
// 0 the target is S and then W from 16 to 64. With 1 the target ends with the source: at position
// 8 it is 8 + 16 = 24 bytes long.
Primitive Overwrite(uint32_t position, uint32_t peakPosition, int32_t pastEnd)
{
    return [=](CEditorDoc& d, TempAudioFile* s, TempAudioFile* t) {
        return d.DocOpOverwrite(s, t, position, peakPosition, pastEnd);
    };
}

// Takes its range from the source, not from the work file, so the limits are 16 PCM bytes and 2
// peak bytes.
Primitive CopySource(uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast)
{
    return [=](CEditorDoc& d, TempAudioFile* s, TempAudioFile* t) {
        return d.DocOpCopySourceDest(s, t, first, last, peakFirst, peakLast);
    };
}

// Ranges and positions past the end are held to the data: extracting 60 to 100 gives 60 to 64, and
// inserting at 100 appends at 64. An empty PCM range gives no peaks either, even where the peak
// range, 2 to 4, is not empty. The byte table test picks the expected format by whether a name
// begins with "copy", so new rows have to be named to match.
const std::vector<Row> ROWS = {
    {"extract at the start", Extract(0, 8, 0, 2), Sl(W, 0, 8), Sl(WP, 0, 2)},
    {"extract at the end", Extract(56, 64, 6, 8), Sl(W, 56, 64), Sl(WP, 6, 8)},
    {"extract past the end", Extract(60, 100, 7, 20), Sl(W, 60, 64), Sl(WP, 7, 8)},
    {"extract wholly past the end", Extract(80, 100, 10, 20), {}, {}},
    {"extract nothing", Extract(8, 8, 2, 4), {}, {}},
    {"cut at the start", CutOut(0, 8, 0, 2), Sl(W, 8, 64), Sl(WP, 2, 8)},
    {"cut at the end", CutOut(56, 64, 6, 8), Sl(W, 0, 56), Sl(WP, 0, 6)},
    {"cut in the middle", CutOut(16, 24, 2, 3), Cat({Sl(W, 0, 16), Sl(W, 24, 64)}), Cat({Sl(WP, 0, 2), Sl(WP, 3, 8)})},
    {"cut past the end", CutOut(60, 100, 7, 20), Sl(W, 0, 60), Sl(WP, 0, 7)},
    {"insert at the start", Insert(0, 0), Cat({S, W}), Cat({SP, WP})},
    {"insert in the middle", Insert(32, 4), Cat({Sl(W, 0, 32), S, Sl(W, 32, 64)}), Cat({Sl(WP, 0, 4), SP, Sl(WP, 4, 8)})},
    {"insert at the end", Insert(64, 8), Cat({W, S}), Cat({WP, SP})},
    {"insert past the end", Insert(100, 20), Cat({W, S}), Cat({WP, SP})},
    {"overwrite at the start", Overwrite(0, 0, 0), Cat({S, Sl(W, 16, 64)}), Cat({SP, Sl(WP, 2, 8)})},
    {"overwrite reaching the end", Overwrite(48, 6, 0), Cat({Sl(W, 0, 48), S}), Cat({Sl(WP, 0, 6), SP})},
    {"overwrite running past the end", Overwrite(56, 7, 0), Cat({Sl(W, 0, 56), S}), Cat({Sl(WP, 0, 7), SP})},
    {"overwrite ending with the source", Overwrite(8, 1, 1), Cat({Sl(W, 0, 8), S}), Cat({Sl(WP, 0, 1), SP})},
    {"overwrite from past the end", Overwrite(100, 20, 1), Cat({W, S}), Cat({WP, SP})},
    {"copy the source's start", CopySource(0, 8, 0, 1), Sl(S, 0, 8), Sl(SP, 0, 1)},
    {"copy more than the source holds", CopySource(0, 100, 0, 20), S, SP},
};

struct Format {
    int bits;
    int channels;
};

class EditorDocPrimitivesTest : public DocumentFixture {};

} // namespace

TEST_F(EditorDocPrimitivesTest, ByteTablesInEveryFormat)
{
    for (const Format format : {Format{8, 1}, Format{8, 2}, Format{16, 1}, Format{16, 2}}) {
        // The document runs at 11025 Hz and the source at 22050, so even where both are 16-bit
        // stereo the rate tells whose format the target took.
        NewDocument(format.bits, format.channels, W, WP, 11025);
        TempAudioFile* source = Source(S, SP, 16, 2, 22050);
        for (const Row& row : ROWS) {
            SCOPED_TRACE(std::string(row.what) + ", " + std::to_string(format.bits) + " bits, "
                         + std::to_string(format.channels) + " channels");
            const DocumentState before = State();
            ASSERT_EQ(row.run(*doc, source, doc->tempC), RESULT_OK);
            EXPECT_EQ(Contents(doc->tempC->pcmPath, doc->tempC->pcmSize), row.pcm);
            EXPECT_EQ(Contents(doc->tempC->peakPath, doc->tempC->peakSize), row.peaks);
            EXPECT_EQ(doc->tempC->pcmSize, row.pcm.size());
            EXPECT_EQ(doc->tempC->peakSize, row.peaks.size());
            // Copies take the source's format, the others the document's.
            const bool copy = std::string(row.what).rfind("copy", 0) == 0;
            EXPECT_EQ(doc->tempC->bitsPerSample, copy ? 16 : format.bits);
            EXPECT_EQ(doc->tempC->channels, copy ? 2 : format.channels);
            EXPECT_EQ(doc->tempC->sampleRate, copy ? 22050 : 11025);
            EXPECT_EQ(doc->tempC->pcmView, nullptr);
            EXPECT_TRUE(State() == before);
            EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
            // The rows share one target, so it is emptied before the next row writes to it.
            ASSERT_EQ(CleanupTempAudioFile(doc->tempC, 0), RESULT_OK);
        }
    }
}

TEST_F(EditorDocPrimitivesTest, CopiesReportProgressEvery8192BytesFromWhereTheLastLeftOff)
{
    const Bytes big = Ramp(20000, 0);
    NewDocument(16, 2, big, Ramp(624, 0));
    // The copy starts at position 7 to show that it adds to what is there. Reports fall after 0,
    // 8192 and 16384 bytes at one step per 100 bytes: 7, 88 and 170. The empty range makes the cut
    // a plain copy, and its empty first piece reports nothing.
    progress.SetRange(400);
    progress.SetPos(7);
    progress.positions.clear();
    ASSERT_EQ(doc->DocOpCut(doc->tempC, 0, 0, 0, 0), RESULT_OK);
    // 20000 PCM bytes from 7, then 624 peak bytes from where the PCM left it.
    EXPECT_EQ(progress.positions, (std::vector<uint32_t>{7, 7 + 81, 7 + 163, 7 + 163}));
}

// Pieces of megabytes land at offsets that are not a whole number of pages
// from where they are read, nor from the megabytes of the target; the
// copies are cut into calls by the target's megabytes, not by the reports.
TEST_F(EditorDocPrimitivesTest, PiecesAcrossMegabytesKeepTheirBytesReportsAndCancel)
{
    // A ramp of bytes repeats after 256, so a piece shifted by a whole page would still compare
    // equal in one.
    const Bytes work = Scrambled(3 * 1048576 + 1000);
    // The tail is read from 1500008, which is 872 bytes into a 4096-byte page, and written at
    // 1000004, which is 580 bytes into one.
    const uint32_t first = 1000004;
    const uint32_t last = 1500008;
    NewDocument(8, 1, work, Ramp(100, 0));
    const Bytes expected = Cat({Slice(work, 0, first), Slice(work, last, work.size())});
    const std::vector<uint32_t> head = CopyReports(0, first);
    std::vector<uint32_t> reports = head;
    // The tail's reports go on from the head's last position, not from the number of bytes the
    // head copied.
    for (uint32_t position : CopyReports(head.back(), uint32_t(work.size()) - last))
        reports.push_back(position);
    // The two peak pieces, each reported once at its start.
    reports.insert(reports.end(), 2, reports.back());

    progress.SetPos(0);
    progress.positions.clear();
    // The peak range 10 to 10 removes nothing, yet splits the peaks into two pieces, so the target
    // must hold all 100 bytes again.
    ASSERT_EQ(doc->DocOpCut(doc->tempC, first, last, 10, 10), RESULT_OK);
    EXPECT_EQ(Contents(doc->tempC->pcmPath, doc->tempC->pcmSize), expected);
    EXPECT_EQ(Contents(doc->tempC->peakPath, doc->tempC->peakSize), Slice(Ramp(100, 0), 0, 100));
    EXPECT_EQ(progress.positions, reports);
    ASSERT_EQ(CleanupTempAudioFile(doc->tempC, 0), RESULT_OK);

    // Cancelled at the tail's report of 491520 bytes, past the target's
    // second megabyte: what comes before that report is written.
    const uint32_t tailDone = 491520;
    progress.SetPos(0);
    progress.CancelAtPosition(head.back() + tailDone / 100);
    EXPECT_EQ(doc->DocOpCut(doc->tempC, first, last, 10, 10), RESULT_CANCELLED);
    EXPECT_EQ(Contents(doc->tempC->pcmPath, first + tailDone), Slice(expected, 0, first + tailDone));
    progress.CancelAtPosition(0);
    // The cancel flag stays set after a cancelled run, so it is cleared by hand along with the
    // trigger.
    progress.m_bCancel = 0;
    ASSERT_EQ(CleanupTempAudioFile(doc->tempC, 0), RESULT_OK);
}

TEST_F(EditorDocPrimitivesTest, CancelStopsAtTheNextReportAndLeavesTheWorkFileAlone)
{
    NewDocument(16, 2, Ramp(20000, 0), Ramp(624, 0));
    const DocumentState before = State();
    // The PCM copy of 20000 bytes reports three times, so the second call falls in the middle of
    // it. A cancel is not a failure and shows no message.
    progress.CancelAtCall(2);
    EXPECT_EQ(doc->DocOpExtract(doc->tempC, 0, 20000, 0, 624), RESULT_CANCELLED);
    EXPECT_TRUE(State() == before);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(CleanupTempAudioFile(doc->tempC, 0), RESULT_OK);
}

TEST_F(EditorDocPrimitivesTest, TargetThatCannotBeMappedIsReportedByTheRoutine)
{
    NewDocument(8, 1, W, WP);
    TempAudioFile* source = Source(S, SP);
    // The routine's name is part of the message, so each has its own text. The copy routine also
    // returns a different failure code from the other four.
    struct Case {
        Primitive run;
        std::string message;
        int result;
    };
    const std::string target = doc->tempC->pcmPath;
    const Case cases[] = {
        {Extract(0, 8, 0, 2), "DocOpExtract: Failed to open write map to target file: " + target, RESULT_FAILED},
        {CutOut(0, 8, 0, 2), "DocOpCut: Failed to open write map to target file: " + target, RESULT_FAILED},
        {Insert(0, 0), "DocOpInsert: Failed to open write map to target file: " + target, RESULT_FAILED},
        {Overwrite(0, 0, 0), "DocOpOverwrite: Failed to open write map to target file: " + target, RESULT_FAILED},
        {CopySource(0, 8, 0, 1), "DocOpCopySourceDest: Failed to open write map to dest file: " + target,
         OEC_OPERATION_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.Clear();
        platform::InjectFileFault(platform::FileOp::Map, "temp_c", ENOSPC);
        EXPECT_EQ(c.run(*doc, source, doc->tempC), c.result);
        EXPECT_EQ(boxes.Last(), c.message);
        platform::ClearFileFaults();
    }
}

TEST_F(EditorDocPrimitivesTest, TargetThatRefusesTheCopyIsReportedByTheRoutineAndTheWorkFileStays)
{
    NewDocument(8, 1, W, WP);
    TempAudioFile* source = Source(S, SP);
    struct Case {
        Primitive run;
        // The overwrite at 8 copies a head first, so with one write let through the refusal meets
        // a target that already holds data.
        int skip; // writes of the target that pass before the refused one
        std::string message;
        int result;
    };
    const std::string target = doc->tempC->pcmPath;
    const Case cases[] = {
        {Extract(0, 8, 0, 2), 0, "DocOpExtract: Failed to open write map to target file: " + target, RESULT_FAILED},
        {CutOut(0, 8, 0, 2), 1, "DocOpCut: Failed to open write map to target file: " + target, RESULT_FAILED},
        {Insert(0, 0), 0, "DocOpInsert: Failed to open write map to target file: " + target, RESULT_FAILED},
        {Overwrite(8, 1, 0), 1, "DocOpOverwrite: Failed to open write map to target file: " + target, RESULT_FAILED},
        {CopySource(0, 8, 0, 1), 0, "DocOpCopySourceDest: Failed to open write map to dest file: " + target,
         OEC_OPERATION_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + ", skip " + std::to_string(c.skip));
        const DocumentState before = State();
        boxes.Clear();
        platform::InjectFileFault(platform::FileOp::Write, "temp_c", ENOSPC, 1, c.skip);
        EXPECT_EQ(c.run(*doc, source, doc->tempC), c.result);
        EXPECT_EQ(boxes.Last(), c.message);
        EXPECT_TRUE(State() == before);
        platform::ClearFileFaults();
        // A refused write can leave a partly filled target, which must not reach the next case.
        ASSERT_EQ(CleanupTempAudioFile(doc->tempC, 0), RESULT_OK);
    }
}
