/*
 * Saves documents through WriteWAV, WritePCM and SaveDocument and compares the resulting files
 * byte for byte with expectations built from the small byte helpers. The writers put the data in a
 * file named wave_write_ in the fixture's folder and then move it over the target. So the tests
 * that cancel or inject a file fault check two things: the old target is intact, and the expected
 * number of temp files is left. A test makes a document, sets its path with SaveTo, arms a cancel
 * or fault if it needs one, and only then runs the writer.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "ScratchFolder.h"
#include "platform/FileDialog.h"
#include "platform/FileFaults.h"
#include "platform/testing/ModalScript.h"

namespace {

// Lowest byte first, as RIFF stores its numbers: 4036 is 0x0FC4 and becomes C4 0F 00 00. Each cast
// keeps only the low eight bits of the shifted value.
Bytes U32(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Takes 32 bits so that callers can pass computed values, but only the low 16 reach the file.
Bytes U16(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8)};
}

// The terminating zero is left out, since chunk names and file contents are compared without it.
Bytes Text(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

// The expected 44 bytes before the samples. The RIFF size counts what follows its own field, 36
// header bytes plus the data and its pad byte, while the data size leaves the pad out: 9 bytes of
// data give 46 and 9.
Bytes WaveHeader(uint32_t length, int channels, int bits, int rate)
{
    const uint32_t align = uint32_t(channels * bits / 8);
    return Cat({Text("RIFF"), U32(length + 36 + (length & 1)), Text("WAVEfmt "), U32(16), U16(1), U16(uint32_t(channels)),
                U32(uint32_t(rate)), U32(align * uint32_t(rate)), U16(align), U16(uint32_t(bits)), Text("data"),
                U32(length)});
}

class EditorDocWriteTest : public DocumentFixture {
protected:
    std::string Target(const char* name) { return folder + "/" + name; }

    // Writes no file: it only sets the path that the next write takes as its target. A path longer
    // than the buffer would be cut short by snprintf.
    void SaveTo(const std::string& path) { std::snprintf(doc->documentPath, sizeof doc->documentPath, "%s", path.c_str()); }

    int TempFilesLeft()
    {
        int count = 0;
        // rfind with position 0 can match only at the start of the name, so this counts names
        // beginning with the prefix. Subfolders are not entered.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            count += entry.path().filename().string().rfind("wave_write_", 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(EditorDocWriteTest, WaveFileIsHeaderAndDataForEachForm)
{
    struct Case {
        int bits, channels, rate;
        // 9 is odd and needs a pad byte; 0 must still give a complete header and nothing after it.
        size_t bytes;
    } cases[] = {{8, 1, 8000, 20000}, {8, 2, 11025, 9}, {16, 1, 22050, 40000}, {16, 2, 44100, 4000}, {16, 2, 8000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits * 10 + c.channels);
        const Bytes pcm = Ramp(c.bytes, 7);
        NewDocument(c.bits, c.channels, pcm, {}, c.rate);
        SaveTo(Target("out.wav"));
        // Cleared so that the counts below cover this write alone, without reports from earlier
        // cases.
        progress.ranges.clear();
        progress.messages.clear();
        EXPECT_EQ(doc->WriteWAV(), RESULT_OK);
        const Bytes pad(c.bytes & 1, 0);
        EXPECT_EQ(ReadBytes(Target("out.wav")), Cat({WaveHeader(uint32_t(c.bytes), c.channels, c.bits, c.rate), pcm, pad}));
        ASSERT_EQ(progress.ranges.size(), 1u);
        // Progress is measured in hundreds of bytes, rounded down, so the 9-byte case has a range
        // of 0.
        EXPECT_EQ(progress.ranges[0], c.bytes / 100);
        EXPECT_EQ(progress.messages.back(), "Saving current audio as a wave file...");
        EXPECT_EQ(TempFilesLeft(), 0);
        EXPECT_TRUE(boxes.Texts().empty());
    }
}

// Inverse of U32. It does no bounds check, so the caller must know that four bytes exist at the
// position. Casting before the shift keeps a high byte of 128 or more out of the sign bit of an
// int.
uint32_t LittleEndianAt(const Bytes& file, size_t at)
{
    return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 | uint32_t(file[at + 3]) << 24;
}

// A reader walks the chunks, each padded to an even size: it must come out
// exactly at the end the RIFF size gives, having met the two chunks whole.
TEST_F(EditorDocWriteTest, OddDataIsPaddedSoTheChunksWalkToTheEnd)
{
    // With 1 byte the file is 46 bytes long: fmt runs from 12 to 36, and data takes 8 + 1 + 1 from
    // there to 46, which is also the RIFF size 38 plus 8.
    for (const size_t bytes : {size_t(1), size_t(20001), size_t(20000)}) {
        SCOPED_TRACE(bytes);
        const Bytes pcm = Ramp(bytes, 5);
        NewDocument(8, 1, pcm, {}, 8000);
        SaveTo(Target("odd.wav"));
        ASSERT_EQ(doc->WriteWAV(), RESULT_OK);
        const Bytes file = ReadBytes(Target("odd.wav"));
        ASSERT_GE(file.size(), 12u);
        EXPECT_EQ(file.size() % 2, 0u);
        EXPECT_EQ(file.size(), size_t(LittleEndianAt(file, 4)) + 8);
        std::vector<std::string> chunks;
        size_t at = 12;
        // A chunk is read only if its whole 8-byte header is in the file, so a wrong size ends the
        // walk and shows up in the position check afterwards.
        while (at + 8 <= file.size()) {
            const uint32_t size = LittleEndianAt(file, at + 4);
            chunks.emplace_back(file.begin() + long(at), file.begin() + long(at) + 4);
            if (chunks.back() == "data")
                EXPECT_EQ(Slice(file, at + 8, std::min(file.size(), at + 8 + size)), pcm);
            at += 8 + size_t(size) + (size & 1);
        }
        EXPECT_EQ(at, file.size());
        EXPECT_EQ(chunks, (std::vector<std::string>{"fmt ", "data"}));
    }
}

TEST_F(EditorDocWriteTest, StereoSixteenBitHeaderFields)
{
    NewDocument(16, 2, Ramp(4000, 0), {}, 44100);
    SaveTo(Target("tone.wav"));
    ASSERT_EQ(doc->WriteWAV(), RESULT_OK);
    const Bytes file = ReadBytes(Target("tone.wav"));
    ASSERT_EQ(file.size(), 4044u);
    // 4000 data bytes + 36; then 44100 frames of 4 bytes make 176400 bytes a second, and 4 is the
    // size of one frame.
    EXPECT_EQ(Slice(file, 4, 8), U32(4036));
    EXPECT_EQ(Slice(file, 28, 32), U32(176400));
    EXPECT_EQ(Slice(file, 32, 34), U16(4));
}

TEST_F(EditorDocWriteTest, ProgressFollowsTheBlocksOfEachWidth)
{
    NewDocument(8, 1, Ramp(20000, 0), {});
    SaveTo(Target("a.wav"));
    progress.positions.clear();
    ASSERT_EQ(doc->WriteWAV(), RESULT_OK);
    // 8-bit data goes in blocks of 8124 bytes: 8124 and 16248 give 81 and 162, and the short last
    // block is reported too, at 20000 / 100.
    EXPECT_EQ(progress.positions, (std::vector<uint32_t>{81, 162, 200}));

    NewDocument(16, 1, Ramp(40000, 0), {});
    SaveTo(Target("a.wav"));
    progress.positions.clear();
    ASSERT_EQ(doc->WriteWAV(), RESULT_OK);
    // 16-bit blocks are 16384 bytes, giving 163 and 327. The remaining 7232 bytes get no report,
    // so the bar stops short of 400.
    EXPECT_EQ(progress.positions, (std::vector<uint32_t>{163, 327}));
}

// Long enough for the data to go out in more than one write: the file, the
// reports and a cancel or a failed write late in the data must not show it.
TEST_F(EditorDocWriteTest, LongDataKeepsItsBytesAndReportsOfEachWidth)
{
    struct Case {
        int bits;
        size_t bytes;
        uint32_t chunk;
        bool reportsShortEnd;
    } cases[] = {{8, 1100000, 8124, true}, {16, 2200000, 16384, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const Bytes pcm = Ramp(c.bytes, 9);
        NewDocument(c.bits, 2, pcm, {}, 44100);
        SaveTo(Target("long.wav"));
        progress.positions.clear();
        ASSERT_EQ(doc->WriteWAV(), RESULT_OK);
        EXPECT_EQ(ReadBytes(Target("long.wav")), Cat({WaveHeader(uint32_t(c.bytes), 2, c.bits, 44100), pcm}));
        std::vector<uint32_t> expected;
        // Only full blocks are counted here: 135 for the 8-bit case, which then gets one more for
        // its short end, and 134 for the 16-bit case.
        for (size_t done = c.chunk; done <= c.bytes; done += c.chunk)
            expected.push_back(uint32_t(done / 100));
        if (c.reportsShortEnd && c.bytes % c.chunk != 0)
            expected.push_back(uint32_t(c.bytes / 100));
        EXPECT_EQ(progress.positions, expected);

        WriteBytes(Target("long.wav"), Text("old contents"));
        progress.positions.clear();
        // The call number counts from the progress object's start, hence the calls so far are
        // added. For 8 bits, 136 reports are expected and the cancel comes at the 134th, which is
        // still recorded.
        progress.CancelAtCall(progress.setPosCalls + int(expected.size()) - 2);
        EXPECT_EQ(doc->WriteWAV(), RESULT_CANCELLED);
        EXPECT_EQ(progress.positions.size(), expected.size() - 2);
        // Both the armed call and the flag it raised must be reset, or the next run could end as a
        // cancel before it reaches the failing write.
        progress.CancelAtCall(0);
        progress.m_bCancel = 0;
        // Two writes to the temp file go through and the third fails, so the failure comes after
        // part of the file has been written.
        platform::InjectFileFault(platform::FileOp::Write, "wave_write_", ENOSPC, 1, 2);
        EXPECT_EQ(doc->WriteWAV(), RESULT_FAILED);
        platform::ClearFileFaults();
        EXPECT_EQ(ReadBytes(Target("long.wav")), Text("old contents"));
        EXPECT_EQ(TempFilesLeft(), 0);
    }
}

TEST_F(EditorDocWriteTest, RawFileIsTheDataAlone)
{
    const Bytes pcm = Ramp(10000, 3);
    NewDocument(16, 2, pcm, {}, 44100);
    SaveTo(Target("out.pcm"));
    EXPECT_EQ(doc->WritePCM(), RESULT_OK);
    EXPECT_EQ(ReadBytes(Target("out.pcm")), pcm);
    EXPECT_EQ(progress.messages.back(), "Saving current audio as a pcm (raw audio) file...");
    // Writing raw data must leave the document's own format alone.
    EXPECT_EQ(doc->channels, 2);
}

TEST_F(EditorDocWriteTest, CancelLeavesTheOldTargetAndNoTempFile)
{
    NewDocument(8, 1, Ramp(30000, 0), {});
    SaveTo(Target("keep.wav"));
    WriteBytes(Target("keep.wav"), Text("old contents"));
    // 30000 bytes make three full 8124-byte blocks, so the second report falls in the middle of
    // the data. A cancel is the user's choice and shows no message.
    progress.CancelAtCall(2);
    EXPECT_EQ(doc->WriteWAV(), RESULT_CANCELLED);
    EXPECT_EQ(ReadBytes(Target("keep.wav")), Text("old contents"));
    EXPECT_EQ(TempFilesLeft(), 0);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(EditorDocWriteTest, FailureAtEachStepLeavesTheOldTarget)
{
    // Opens of a temp name: the free-name probe, the creation, the writer's own.
    struct Case {
        platform::FileOp op;
        // Chooses which name the fault matches: the target's or the temp file's prefix.
        bool onTarget;
        // How many matching operations fail, after how many have passed. Open with skip 2 lets the
        // probe and the creation through and hits the writer's own open.
        int times, skip;
        const char* message;
        // Only the failed move keeps its temp file: it is then complete and the sole copy of the
        // new data, so the message says where it is.
        int tempsLeft;
    } cases[] = {
        {platform::FileOp::Open, false, 1000, 0, "CEditorDoc::WriteWAV: Failed to create temp file", 0},
        {platform::FileOp::Open, false, 1, 2, "WriteWaveFile: Unable to write to temp file " , 0},
        {platform::FileOp::Write, false, 1, 0, "WriteWaveFile: Unable to write to temp file ", 0},
        {platform::FileOp::Write, false, 1, 1, "WriteWaveFile: Unable to write to temp file ", 0},
        {platform::FileOp::Close, false, 1, 1, "WriteWaveFile: Unable to write to temp file ", 0},
        {platform::FileOp::Open, true, 1, 0, "WriteWaveFile: Unable to write to wave file ", 0},
        {platform::FileOp::Move, false, 1, 0, "WriteWaveFile: Failed to move newly written file over existing file ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + std::to_string(c.skip));
        NewDocument(8, 2, Ramp(20000, 0), {});
        SaveTo(Target("keep.wav"));
        WriteBytes(Target("keep.wav"), Text("old contents"));
        boxes.Clear();
        // Armed after the old contents are in place and cleared before they are read back, so that
        // only WriteWAV runs under the fault.
        platform::InjectFileFault(c.op, c.onTarget ? "keep.wav" : "wave_write_", ENOSPC, c.times, c.skip);
        EXPECT_EQ(doc->WriteWAV(), RESULT_FAILED);
        platform::ClearFileFaults();
        EXPECT_EQ(ReadBytes(Target("keep.wav")), Text("old contents"));
        ASSERT_FALSE(boxes.Texts().empty());
        EXPECT_EQ(boxes.Last().rfind(c.message, 0), 0u) << boxes.Last();
        if (c.tempsLeft) {
            EXPECT_NE(boxes.Last().find("Your new file exists at " + folder + "/wave_write_"), std::string::npos);
            EXPECT_NE(boxes.Last().find("Please contact customer support."), std::string::npos);
        }
        EXPECT_EQ(TempFilesLeft(), c.tempsLeft);
        // Removes the file a failed move leaves, after it has been counted, so that it cannot add
        // to a later count.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind("wave_write_", 0) == 0)
                std::filesystem::remove(entry.path());
    }
}

TEST_F(EditorDocWriteTest, TempFolderOnAnotherFileSystemIsCopiedBesideTheTarget)
{
    const Bytes pcm = Ramp(70000, 5);
    NewDocument(8, 1, pcm, {});
    SaveTo(Target("far.pcm"));
    WriteBytes(Target("far.pcm"), Text("old contents"));
    // EXDEV is what a rename across file systems reports. The writer must answer it by copying,
    // not by failing, and the old contents must still be replaced.
    platform::InjectFileFault(platform::FileOp::Move, "wave_write_", EXDEV);
    EXPECT_EQ(doc->WritePCM(), RESULT_OK);
    EXPECT_EQ(ReadBytes(Target("far.pcm")), pcm);
    EXPECT_EQ(TempFilesLeft(), 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Any other name containing the target's would be an intermediate copy left beside it.
        EXPECT_TRUE(name == "far.pcm" || name.find("far.pcm") == std::string::npos) << name;
    }
}

TEST_F(EditorDocWriteTest, SaveChoosesTheWriterByExtensionAndClearsTheModifiedFlag)
{
    const Bytes pcm = Ramp(3000, 1);
    NewDocument(16, 1, pcm, {}, 22050);
    // The upper-case extension must still select the wave writer; raw selects the plain data.
    SaveTo(Target("song.WAV"));
    doc->SetModifiedFlag(true);
    EXPECT_EQ(doc->SaveDocument(), RESULT_OK);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ReadBytes(Target("song.WAV")), Cat({WaveHeader(3000, 1, 16, 22050), pcm}));

    SaveTo(Target("song.raw"));
    doc->SetModifiedFlag(true);
    EXPECT_EQ(doc->SaveDocument(), RESULT_OK);
    EXPECT_EQ(ReadBytes(Target("song.raw")), pcm);

    // Without a path, Save As asks where; its dialog cancelled saves nothing.
    doc->documentPath[0] = '\0';
    doc->SetModifiedFlag(true);
    platform::testing::ModalScript script;
    // OK here does not mean that a file was written: after a cancelled dialog only the modified
    // flag tells that the changes are still unsaved.
    EXPECT_EQ(doc->SaveDocument(), RESULT_OK);
    EXPECT_EQ(script.Shown(), std::vector<int>{platform::FILEOPENORD});
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditorDocWriteTest, FailedSaveKeepsTheDocumentModified)
{
    NewDocument(8, 1, Ramp(100, 0), {});
    SaveTo(Target("x.wav"));
    doc->SetModifiedFlag(true);
    // Unlike EXDEV, EACCES is not answered with a copy: the save fails, no target appears, and the
    // flag must stay set so the changes still count as unsaved.
    platform::InjectFileFault(platform::FileOp::Move, "wave_write_", EACCES);
    EXPECT_EQ(doc->SaveDocument(), RESULT_FAILED);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(std::filesystem::exists(Target("x.wav")));
}

} // namespace
