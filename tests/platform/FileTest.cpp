/*
 * Exercises plain file reading, writing, deleting and flushing, and the fault injection that other
 * tests rely on. There is no fixture: each test that needs files makes its own scratch folder, and
 * one that arms a fault clears it before it ends, because armed faults are not tied to a File
 * object.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/File.h"
#include "platform/FileFaults.h"
#include "platform/FileSync.h"
#include "platform/LastError.h"
#include "ScratchFolder.h"

using namespace platform;

TEST(File, WritesReadsAndReportsSize)
{
    const ScratchFolder scratch;
    const std::string& folder = scratch.Path();
    const std::string path = folder + "/a.bin";
    File out = File::Open(path, FileAccess::Write, FileCreation::CreateAlways);
    ASSERT_TRUE(out.IsOpen());
    ASSERT_TRUE(out.Write("abcdef", 6));
    ASSERT_TRUE(out.Close());

    File in = File::Open(path, FileAccess::Read, FileCreation::OpenExisting);
    uint64_t size = 0;
    ASSERT_TRUE(in.Size(&size));
    EXPECT_EQ(size, 6u);
    char buffer[10];
    size_t got = 0;
    // Asking for 10 bytes of a 6-byte file succeeds; the count, not the result, tells how much of
    // the buffer is filled.
    ASSERT_TRUE(in.Read(buffer, sizeof buffer, &got));
    EXPECT_EQ(std::string(buffer, got), "abcdef");
    in.Close();

    std::vector<std::string> names;
    ASSERT_TRUE(ListFolder(folder, &names));
    EXPECT_EQ(names.size(), 3u); // ".", ".." and the file
    EXPECT_TRUE(DeleteFile(path));
    EXPECT_TRUE(RemoveFolder(folder));
}

// Writes at offsets land where they are aimed, in whatever order, and leave
// the position to the plain writes; Truncate cuts what lies past its size.
TEST(File, WritesAtOffsetsAndTruncates)
{
    const ScratchFolder scratch;
    const std::string path = scratch.Path() + "/a.bin";
    File out = File::Open(path, FileAccess::Write, FileCreation::CreateAlways);
    // The two offset writes give "abcdefgh" and leave the position at 0, so the plain write turns
    // it into "ABcdefgh". "ijkl" at 8 makes 12 bytes, and the cut to 10 drops "kl".
    ASSERT_TRUE(out.WriteAt(4, "efgh", 4));
    ASSERT_TRUE(out.WriteAt(0, "abcd", 4));
    ASSERT_TRUE(out.Write("AB", 2));
    ASSERT_TRUE(out.WriteAt(8, "ijkl", 4));
    ASSERT_TRUE(out.Truncate(10));
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadText(path), "ABcdefghij");

    File again = File::Open(path, FileAccess::Write, FileCreation::OpenExisting);
    InjectFileFault(FileOp::Write, "a.bin", ENOSPC);
    EXPECT_FALSE(again.WriteAt(0, "z", 1));
    EXPECT_EQ(GetLastSystemError(), ENOSPC);
    ClearFileFaults();
}

// The name goes at once, so a new file can take it straight away; a missing
// file and an injected fault fail as DeleteFile does.
TEST(File, DeleteFreeingLaterDropsTheNameAtOnce)
{
    const ScratchFolder scratch;
    const std::string path = scratch.Path() + "/a.bin";
    // A small file, and one large enough to be freed in the background.
    for (const uint64_t size : {uint64_t(6), uint64_t(40) << 20}) {
        File out = File::Open(path, FileAccess::Write, FileCreation::CreateAlways);
        ASSERT_TRUE(out.Write("abcdef", 6));
        // Writing one byte at size - 1 sets the length without filling the gap. For 6 it replaces
        // the "f"; for 40 MiB it lands at 41943039.
        ASSERT_TRUE(out.Seek(size - 1) && out.Write("z", 1));
        ASSERT_TRUE(out.Close());
        EXPECT_TRUE(DeleteFileFreeingLater(path));
        EXPECT_FALSE(FileExists(path));
    }
    // The last round already removed the name, so this is the missing-file case.
    EXPECT_FALSE(DeleteFileFreeingLater(path));
    EXPECT_EQ(GetLastSystemError(), ENOENT);
    // Puts an empty file back, so that the injected fault is the only cause of the next failure.
    File::Open(path, FileAccess::Write, FileCreation::CreateAlways).Close();
    InjectFileFault(FileOp::Delete, "a.bin", EACCES);
    EXPECT_FALSE(DeleteFileFreeingLater(path));
    EXPECT_EQ(GetLastSystemError(), EACCES);
    EXPECT_TRUE(FileExists(path));
    ClearFileFaults();
}

TEST(File, MissingFileSetsLastError)
{
    File in = File::Open("/nonexistent-folder/x", FileAccess::Read, FileCreation::OpenExisting);
    EXPECT_FALSE(in.IsOpen());
    EXPECT_EQ(GetLastSystemError(), ENOENT);
    EXPECT_FALSE(SystemErrorText(ENOENT).empty());
}

TEST(File, FlushToDiskKeepsTheContentsAndNamesAMissingFile)
{
    const ScratchFolder scratch;
    const std::string path = scratch.Path() + "/a.bin";
    File out = File::Open(path, FileAccess::Write, FileCreation::CreateAlways);
    ASSERT_TRUE(out.Write("abc", 3));
    ASSERT_TRUE(out.Close());
    EXPECT_TRUE(FlushFileToDisk(path));
    uint64_t size = 0;
    EXPECT_TRUE(File::Open(path, FileAccess::Read, FileCreation::OpenExisting).Size(&size));
    EXPECT_EQ(size, 3u);

    // Resets the error, so the ENOENT below must come from this flush and not from an earlier
    // test.
    SetLastSystemError(0);
    EXPECT_FALSE(FlushFileToDisk(scratch.Path() + "/missing.bin"));
    EXPECT_EQ(GetLastSystemError(), ENOENT);
}

TEST(FileFaults, InjectedFaultHitsOnlyMatchingCallsAfterSkip)
{
    const ScratchFolder scratch;
    const std::string& folder = scratch.Path();
    const std::string path = folder + "/target.pcm";
    // Skips one matching call and then fails one. Opening the file is not a write and uses up
    // neither, so of the three writes only the second fails.
    InjectFileFault(FileOp::Write, "target", ENOSPC, 1, 1);
    File out = File::Open(path, FileAccess::Write, FileCreation::CreateAlways);
    EXPECT_TRUE(out.Write("x", 1));  // skipped
    EXPECT_FALSE(out.Write("y", 1)); // fails
    EXPECT_EQ(GetLastSystemError(), ENOSPC);
    EXPECT_TRUE(out.Write("z", 1)); // used up
    ClearFileFaults();
    out.Close();
}
