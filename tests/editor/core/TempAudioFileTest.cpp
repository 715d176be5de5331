/*
 * Exercises records of temporary audio, each a PCM file paired with a peak file, against real
 * files in a run folder. A record starts empty, is given sizes and data, mapped through
 * DocMemMapFile, released through CloseMemMapFile, and then moved onto another record or cleaned
 * up. Error paths are reached with InjectFileFault, which makes one kind of operation fail with a
 * chosen errno on paths containing a given text. Messages collect in boxes, so loops that count
 * them clear it before each case.
 */
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "TempAudioFileFixture.h"
#include "platform/File.h"
#include "platform/FileFaults.h"

using platform::FileOp;
using platform::InjectFileFault;

namespace {

// The four arrays share no byte value, and the lengths differ between the pairs (8 and 4 bytes
// against 4 and 2), so a mixed-up file or a leftover tail shows in a comparison.
const std::vector<uint8_t> SOME_PCM = {1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<uint8_t> SOME_PEAKS = {9, 10, 11, 12};
const std::vector<uint8_t> OTHER_PCM = {20, 21, 22, 23};
const std::vector<uint8_t> OTHER_PEAKS = {30, 31};

class TempAudioFileTest : public TempAudioFileFixture {
protected:
    // A source of 16-bit stereo at 22050 Hz and a destination of another format, both filled.
    void FillMovePair(TempAudioFile* src, TempAudioFile* dst)
    {
        *src = NewRecord("temp_b");
        *dst = NewRecord("work_5");
        Fill(src, SOME_PCM, 16, 2, 22050);
        FillPeaks(src, SOME_PEAKS);
        Fill(dst, OTHER_PCM, 8, 1, 8000);
        FillPeaks(dst, OTHER_PEAKS);
    }
};

} // namespace

TEST_F(TempAudioFileTest, CreateUniqueFileTakesTheFirstFreeNumber)
{
    for (const char* taken : {"/temp_a_0.pcm", "/temp_a_1.pcm"})
        platform::File::Open(folder + taken, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    char path[MAX_PATH_CHARS];
    ASSERT_EQ(CreateUniqueFile(folder.c_str(), "temp_a", "pcm", path), 1);
    EXPECT_EQ(std::string(path), folder + "/temp_a_2.pcm");
    EXPECT_TRUE(PathExists(path));
    EXPECT_TRUE(ReadBytes(path).empty());
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(TempAudioFileTest, CreateUniqueFileFailuresAreReported)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string stem;
        std::string message; // after the folder and a slash
    };
    // The count of 1000 outlasts the 102 numbers tried, so the message names the last one, 101.
    // The close fault strikes at number 0 and the message names that file: a failed close ends the
    // call instead of moving on to number 1.
    const std::vector<Case> cases = {
        // Every probe and every creation fails: n = 0 to 101 are tried.
        {"creation keeps failing", [] { InjectFileFault(FileOp::Open, "stuck_", EACCES, 1000); }, "stuck",
         "Failed to create write file: #/stuck_101.pcm"},
        {"close fails", [] { InjectFileFault(FileOp::Close, "shut_", EIO); }, "shut",
         "Failed to close newly created write file: #/shut_0.pcm"},
        {"name longer than a path buffer", [] {}, std::string(300, 'x'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        c.arrange();
        char path[MAX_PATH_CHARS];
        EXPECT_EQ(CreateUniqueFile(folder.c_str(), c.stem.c_str(), "pcm", path), 0);
        ASSERT_EQ(boxes.Count(), 1u);
        // An empty message marks the overlong name, where only the opening of the text is
        // compared; rfind with position 0 is a starts-with test. Reading path after this failure
        // needs the call to leave a terminated string in it.
        if (c.message.empty()) {
            EXPECT_EQ(boxes.Last().rfind("Failed to create write file: ", 0), 0u);
            EXPECT_FALSE(PathExists(path));
        } else {
            std::string expected = c.message;
            expected.replace(expected.find('#'), 1, folder);
            EXPECT_EQ(boxes.Last(), expected);
        }
        platform::ClearFileFaults();
    }
}

TEST_F(TempAudioFileTest, SetupCreatesBothFilesEmptyInTheRunFolder)
{
    TempAudioFile first = NewRecord("clip");
    TempAudioFile second = NewRecord("clip");
    EXPECT_EQ(std::string(first.pcmPath), folder + "/clip_0.pcm");
    EXPECT_EQ(std::string(first.peakPath), folder + "/clip_0.pek");
    EXPECT_EQ(std::string(second.pcmPath), folder + "/clip_1.pcm");
    EXPECT_TRUE(ReadBytes(first.pcmPath).empty());
    EXPECT_TRUE(PathExists(second.peakPath));
    EXPECT_EQ(first.channels, 0);
    EXPECT_EQ(first.bitsPerSample, 0);
    EXPECT_EQ(first.sampleRate, 0);
    ExpectUnmapped(first);
}

TEST_F(TempAudioFileTest, SetupFailuresNameTheFileThatFailed)
{
    for (const auto& [extension, message] : {std::pair{".pcm", "SetupTempAudioFile Failed to create temp PCM File"},
                                             std::pair{".pek", "SetupTempAudioFile Failed to create temp Peak File"}}) {
        boxes.Clear();
        // Matching on the extension fails one of the two files and lets the other be created; the
        // count of 1000 outlasts the numbers tried.
        InjectFileFault(FileOp::Open, extension, EACCES, 1000);
        TempAudioFile file;
        EXPECT_EQ(SetupTempAudioFile(&file, "temp_b"), RESULT_FAILED);
        EXPECT_EQ(boxes.Last(), message);
        platform::ClearFileFaults();
    }
}

TEST_F(TempAudioFileTest, WriteMapGivesExactlyTheRecordedSizeAndReadMapShowsIt)
{
    TempAudioFile file = NewRecord("work_1");
    platform::File old = platform::File::Open(file.pcmPath, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    // These are 39 bytes against a recorded size of 6, so the write map has to cut the file down
    // and hand out zeros, not the old text.
    old.Write("leftover bytes of an older, longer file", 39);
    old.Close();

    file.pcmSize = 6;
    file.peakSize = 2;
    ASSERT_EQ(DocMemMapFile(&file, BOTH_FILES, MAP_WRITE), RESULT_OK);
    EXPECT_EQ(std::vector<uint8_t>(file.pcmView, file.pcmView + 6), std::vector<uint8_t>(6, 0));
    file.pcmView[5] = 0x5A;
    // Peaks are signed: -1 is stored as the byte 0xFF, which the raw read below expects and the
    // read map shows as -1 again.
    file.peakView[0] = -1;
    ASSERT_EQ(CloseMemMapFile(&file, BOTH_FILES), 1);
    ExpectUnmapped(file);
    EXPECT_EQ(ReadBytes(file.pcmPath), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0x5A}));
    EXPECT_EQ(ReadBytes(file.peakPath), (std::vector<uint8_t>{0xFF, 0}));

    ASSERT_EQ(DocMemMapFile(&file, BOTH_FILES, MAP_READ), RESULT_OK);
    EXPECT_EQ(file.pcmView[5], 0x5A);
    EXPECT_EQ(file.peakView[0], -1);
    EXPECT_EQ(CloseMemMapFile(&file, BOTH_FILES), 1);
}

// A size of 0 counts as success with the handles left null, so RESULT_OK alone does not promise a
// usable view. Closing such a record succeeds as well and shows no box.
TEST_F(TempAudioFileTest, EmptyRecordMapsNothingAndCloses)
{
    TempAudioFile file = NewRecord("temp_c");
    for (int mode : {MAP_READ, MAP_WRITE}) {
        EXPECT_EQ(DocMemMapFile(&file, BOTH_FILES, mode), RESULT_OK);
        ExpectUnmapped(file);
        EXPECT_EQ(CloseMemMapFile(&file, BOTH_FILES), 1);
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

// Whichever step fails, the call leaves nothing open behind it: the record's
// handles stay null and the same call succeeds once the fault is gone.
TEST_F(TempAudioFileTest, FailedMapReleasesWhatItOpened)
{
    struct Case {
        const char* what;
        FileOp op;
        const char* pathPart;
        int error;
        int mode;
        std::string message; // % stands for the failing file's path
        bool pcmFails;
    };
    // The PCM file is opened and mapped before the peak file, so a fault on .pek strikes when the
    // PCM part is already held and has to be undone too. Only the PCM open message carries the
    // error number, 13 for EACCES.
    const std::vector<Case> cases = {
        {"pcm open", FileOp::Open, ".pcm", EACCES, MAP_READ, "DocMemMapFile: Error: (13) Failed to open file %", true},
        {"peak open after the pcm mapped", FileOp::Open, ".pek", EACCES, MAP_READ, "DocMemMapFile: Failed to open file %", false},
        {"full disk at the peak write map", FileOp::Map, ".pek", ENOSPC, MAP_WRITE, "DocMemMapFile: Failed to map file %", false},
        {"pcm view", FileOp::MapView, ".pcm", ENOMEM, MAP_READ, "DocMemMapFile: Failed to get base for %", true},
        {"peak view", FileOp::MapView, ".pek", ENOMEM, MAP_WRITE, "DocMemMapFile: Failed to get base for %", false},
    };
    TempAudioFile file = NewRecord("work_2");
    Fill(&file, SOME_PCM, 8, 1);
    FillPeaks(&file, SOME_PEAKS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        // Without a count the fault strikes once: the failing call uses it up, and the repeat
        // below succeeds with nothing cleared in between.
        InjectFileFault(c.op, c.pathPart, c.error);
        EXPECT_EQ(DocMemMapFile(&file, BOTH_FILES, c.mode), RESULT_FAILED);
        std::string message = c.message;
        message.replace(message.find('%'), 1, c.pcmFails ? file.pcmPath : file.peakPath);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{WithSystemText(message, c.error)});
        ExpectUnmapped(file);

        ASSERT_EQ(DocMemMapFile(&file, BOTH_FILES, c.mode), RESULT_OK);
        // A write map hands out zeroed bytes, so the 8 PCM and 4 peak bytes are gone by now, and
        // the final check needs them.
        if (c.mode == MAP_WRITE) { // put the contents back for the next case
            std::copy(SOME_PCM.begin(), SOME_PCM.end(), file.pcmView);
            std::copy(SOME_PEAKS.begin(), SOME_PEAKS.end(), file.peakView);
        }
        ASSERT_EQ(CloseMemMapFile(&file, BOTH_FILES), 1);
    }
    ExpectHolds(file, SOME_PCM, SOME_PEAKS);
}

TEST_F(TempAudioFileTest, ReadMapOfAFileShorterThanItsRecordFailsCleanly)
{
    TempAudioFile file = NewRecord("undo_1_0");
    Fill(&file, SOME_PCM, 16, 2);
    // The record now claims 4096 bytes for a file of 8. A read map cannot lengthen the file, so it
    // fails, here with ENODATA, and gives back what it had opened.
    file.pcmSize = 4096;
    EXPECT_EQ(DocMemMapFile(&file, PCM_FILE, MAP_READ), RESULT_FAILED);
    EXPECT_EQ(boxes.Last(), WithSystemText(std::string("DocMemMapFile: Failed to map file ") + file.pcmPath, ENODATA));
    ExpectUnmapped(file);
}

TEST_F(TempAudioFileTest, MappedFileCannotBeTouchedThroughAnotherHandle)
{
    TempAudioFile file = NewRecord("work_3");
    Fill(&file, SOME_PCM, 8, 1);
    ASSERT_EQ(DocMemMapFile(&file, PCM_FILE, MAP_READ), RESULT_OK);
    TempAudioFile copy = file; // a second record naming the same file
    // The plain copy took the open handles along. Clearing them makes it a closed record of the
    // same path and leaves file as the one owner of the mapping.
    copy.pcmFile = nullptr;
    copy.pcmMapping = nullptr;
    copy.pcmView = nullptr;
    // A write map let in here would zero the bytes that the first record still has mapped. The
    // refusal is EBUSY, 16, and the delete below is turned down too.
    EXPECT_EQ(DocMemMapFile(&copy, PCM_FILE, MAP_WRITE), RESULT_FAILED);
    EXPECT_EQ(boxes.Last(), WithSystemText("DocMemMapFile: Error: (16) Failed to open file " + std::string(file.pcmPath), EBUSY));
    EXPECT_FALSE(platform::DeleteFile(file.pcmPath));
    ASSERT_EQ(CloseMemMapFile(&file, PCM_FILE), 1);
    ExpectHolds(file, SOME_PCM, {});
}

// A failing PCM close reports at once and leaves the peak part alone; the
// handles already released are null, so a second close finishes the job.
TEST_F(TempAudioFileTest, FailedCloseReportsAndCanBeFinishedLater)
{
    struct Case {
        FileOp op;
        int error;
        std::string message; // % stands for the pcm path
    };
    // Release runs from the view to the mapping handle to the file handle, and each case breaks
    // one step. Only the unmap message ends with the error number, 22 for EINVAL.
    const std::vector<Case> cases = {
        {FileOp::Unmap, EINVAL, "CloseMemMapFile: Failed to unmap view of file %.  Error: 22"},
        {FileOp::CloseMapping, EIO, "CloseMemMapFile: Failed to close map handle of file %"},
        {FileOp::Close, EIO, "CloseMemMapFile: Failed to close file handle of file %"},
    };
    TempAudioFile file = NewRecord("redo_1_0");
    Fill(&file, SOME_PCM, 8, 1);
    FillPeaks(&file, SOME_PEAKS);
    for (const Case& c : cases) {
        boxes.Clear();
        ASSERT_EQ(DocMemMapFile(&file, BOTH_FILES, MAP_READ), RESULT_OK);
        InjectFileFault(c.op, ".pcm", c.error);
        EXPECT_EQ(CloseMemMapFile(&file, BOTH_FILES), OEC_OPERATION_FAILED);
        std::string message = c.message;
        message.replace(message.find('%'), 1, file.pcmPath);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{WithSystemText(message, c.error)});
        // The view goes first, so it survives only when unmapping itself fails; in the other two
        // cases it is already null. The second close must skip what is gone and release the rest,
        // peak part included.
        EXPECT_EQ(file.pcmView != nullptr, c.op == FileOp::Unmap);
        EXPECT_NE(file.peakView, nullptr);
        EXPECT_EQ(CloseMemMapFile(&file, BOTH_FILES), 1);
        ExpectUnmapped(file);
    }
    ExpectHolds(file, SOME_PCM, SOME_PEAKS);
}

TEST_F(TempAudioFileTest, CleanupKeepingFilesOnlyUnmaps)
{
    TempAudioFile file = MappedRecord("temp_d", SOME_PCM, SOME_PEAKS);
    // The second argument decides what becomes of the files: 1 keeps them and their sizes, 0
    // deletes them and zeroes the sizes.
    EXPECT_EQ(CleanupTempAudioFile(&file, 1), RESULT_OK);
    ExpectUnmapped(file);
    ExpectHolds(file, SOME_PCM, SOME_PEAKS);
}

TEST_F(TempAudioFileTest, CleanupDeletesBothFilesOfAMappedRecord)
{
    TempAudioFile file = MappedRecord("temp_d", SOME_PCM, SOME_PEAKS);
    EXPECT_EQ(CleanupTempAudioFile(&file, 0), RESULT_OK);
    ExpectUnmapped(file);
    EXPECT_EQ(file.pcmSize, 0u);
    EXPECT_EQ(file.peakSize, 0u);
    EXPECT_FALSE(PathExists(file.pcmPath));
    EXPECT_FALSE(PathExists(file.peakPath));
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(TempAudioFileTest, CleanupFailuresStopWithTheirMessage)
{
    struct Case {
        FileOp op;
        const char* pathPart;
        std::string message; // % stands for the path
        bool pcm;
    };
    // Cleanup finishes with the PCM file before it turns to the peak file. For each it first
    // unmaps, then opens the file again to empty it, so an open fault hits the emptying step, with
    // EIO shown as 5.
    const std::vector<Case> cases = {
        {FileOp::Unmap, ".pcm", "CleanupTempAudioFile - Failed to close map to target file: %", true},
        {FileOp::Open, ".pcm", "Failed to empty PCM file: %  Error: 5", true},
        {FileOp::CloseMapping, ".pek", "CleanupTempAudioFile - Failed to close map to target file: %", false},
        {FileOp::Open, ".pek", "Failed to empty Peak file: %  Error: 5", false},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        // Each round needs a new record, since the last one ended deleted. The fault is armed
        // after the mapping, whose own opening would otherwise use it up.
        TempAudioFile file = MappedRecord("work_4", SOME_PCM, SOME_PEAKS);
        InjectFileFault(c.op, c.pathPart, EIO);
        EXPECT_EQ(CleanupTempAudioFile(&file, 0), RESULT_FAILED);
        std::string message = c.message;
        message.replace(message.find('%'), 1, c.pcm ? file.pcmPath : file.peakPath);
        EXPECT_EQ(boxes.Last(), WithSystemText(message, EIO));
        EXPECT_TRUE(PathExists(file.peakPath)); // the failure stops before the peak file goes
        platform::ClearFileFaults();
        EXPECT_EQ(CleanupTempAudioFile(&file, 0), RESULT_OK);
    }
}

TEST_F(TempAudioFileTest, MovePassesFilesSizesAndFormat)
{
    TempAudioFile src;
    TempAudioFile dst;
    FillMovePair(&src, &dst);
    const std::string srcPcm = src.pcmPath;

    // The files change names, not the records: the data ends up under the destination's paths,
    // while the source keeps its old path with size 0 and no file behind it.
    EXPECT_EQ(MoveAudioFile(&src, &dst), 1);
    ExpectHolds(dst, SOME_PCM, SOME_PEAKS);
    EXPECT_TRUE(IsSameAudioFormat(&src, &dst));
    EXPECT_EQ(dst.sampleRate, 22050);
    EXPECT_EQ(src.pcmSize, 0u);
    EXPECT_EQ(src.peakSize, 0u);
    EXPECT_EQ(std::string(src.pcmPath), srcPcm);
    EXPECT_FALSE(PathExists(src.pcmPath));

    // The source's next write map makes a fresh file under its old name.
    src.pcmSize = 4;
    ASSERT_EQ(DocMemMapFile(&src, PCM_FILE, MAP_WRITE), RESULT_OK);
    EXPECT_EQ(CloseMemMapFile(&src, PCM_FILE), 1);
    EXPECT_EQ(ReadBytes(srcPcm).size(), 4u);
    ExpectHolds(dst, SOME_PCM, SOME_PEAKS);
}

TEST_F(TempAudioFileTest, MoveFromAnEmptySourceEmptiesTheDestination)
{
    TempAudioFile src = NewRecord("temp_a");
    TempAudioFile dst = NewRecord("work_6");
    // The source has a format but no audio. The format is still passed on, and the destination's
    // files are deleted, not left at zero length.
    src.bitsPerSample = 16;
    src.channels = 1;
    src.sampleRate = 11025;
    Fill(&dst, OTHER_PCM, 8, 1, 8000);
    FillPeaks(&dst, OTHER_PEAKS);
    EXPECT_EQ(MoveAudioFile(&src, &dst), 1);
    EXPECT_EQ(dst.pcmSize, 0u);
    EXPECT_EQ(dst.peakSize, 0u);
    EXPECT_FALSE(PathExists(dst.pcmPath));
    EXPECT_FALSE(PathExists(dst.peakPath));
    EXPECT_TRUE(IsSameAudioFormat(&src, &dst));
}

// A rename that fails part-way must leave each record describing what is
// really on disk, so both can still be mapped, moved or cleaned up.
TEST_F(TempAudioFileTest, FailedMoveLeavesBothRecordsTrueToTheDisk)
{
    TempAudioFile src;
    TempAudioFile dst;
    FillMovePair(&src, &dst);

    // The old destination PCM is removed before the rename, so a failure here leaves the
    // destination without PCM but with its peaks, while the source still has everything. The fault
    // strikes once, so the second move gets past this step.
    InjectFileFault(FileOp::Move, src.pcmPath, EXDEV);
    EXPECT_EQ(MoveAudioFile(&src, &dst), 0);
    EXPECT_EQ(boxes.Last(), WithSystemText("MoveAudioFile: Failed to move " + std::string(src.pcmPath) + " over "
                                               + dst.pcmPath + "  Error: 18",
                                           EXDEV));
    ExpectHolds(src, SOME_PCM, SOME_PEAKS);
    ExpectHolds(dst, {}, OTHER_PEAKS);

    InjectFileFault(FileOp::Move, src.peakPath, EXDEV);
    EXPECT_EQ(MoveAudioFile(&src, &dst), 0);
    EXPECT_EQ(boxes.Last(), WithSystemText("MoveAudioFile: Failed to move " + std::string(src.peakPath) + " over "
                                               + dst.peakPath,
                                           EXDEV));
    // The move stopped between the two renames: the 8 PCM bytes now belong to the destination, the
    // 4 peak bytes still to the source. The format went with the PCM, so the destination describes
    // the bytes it holds.
    ExpectHolds(src, {}, SOME_PEAKS);
    ExpectHolds(dst, SOME_PCM, {});
    EXPECT_TRUE(IsSameAudioFormat(&src, &dst));

    for (TempAudioFile* file : {&src, &dst}) {
        EXPECT_EQ(DocMemMapFile(file, BOTH_FILES, MAP_READ), RESULT_OK);
        EXPECT_EQ(CloseMemMapFile(file, BOTH_FILES), 1);
    }
    EXPECT_EQ(CleanupTempAudioFile(&src, 0), RESULT_OK);
    EXPECT_EQ(CleanupTempAudioFile(&dst, 0), RESULT_OK);
}

// A mapped source is turned down before anything on disk changes: the destination's old PCM, which
// a move removes first, is still there afterwards.
TEST_F(TempAudioFileTest, MoveRefusesAMappedRecordWithoutTouchingEither)
{
    TempAudioFile src = NewRecord("temp_b");
    TempAudioFile dst = NewRecord("work_8");
    Fill(&src, SOME_PCM, 8, 1);
    Fill(&dst, OTHER_PCM, 8, 1);
    ASSERT_EQ(DocMemMapFile(&src, PCM_FILE, MAP_READ), RESULT_OK);
    boxes.Answer(platform::AnswerCancel); // no copy of the fault report to the clipboard
    EXPECT_EQ(MoveAudioFile(&src, &dst), 0);
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(CloseMemMapFile(&src, PCM_FILE), 1);
    ExpectHolds(src, SOME_PCM, {});
    ExpectHolds(dst, OTHER_PCM, {});
}
