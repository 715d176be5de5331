/*
 * Checks exclusive file handles, and the mappings and views built on them, against real files. The
 * usual path is OpenExclusiveFile, CreateFileMapping, then MapViewOfFile, with the view, mapping
 * and handle released afterwards; each of the three keeps the file held by itself. Failing calls
 * leave an errno value that the tests read from GetLastSystemError before making another call that
 * could change it. Faults are armed by operation and part of a file name, and the fixture disarms
 * them after each test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/File.h"
#include "platform/FileFaults.h"
#include "platform/FileMapping.h"
#include "platform/LastError.h"
#include "ScratchFolder.h"

using namespace platform;

namespace {

class FileMappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = folder + "/data.pcm";
    }

    // A fault that no call used up would otherwise stay armed for the next test, whose file is
    // called data.pcm too.
    void TearDown() override { ClearFileFaults(); }

    // Replaces whatever the file held and closes it again, so that the caller can open it
    // exclusively next. A failed ASSERT here leaves only this helper; the calling test runs on.
    void WriteFile(const std::string& bytes)
    {
        File out = File::Open(path, FileAccess::Write, FileCreation::CreateAlways);
        ASSERT_TRUE(out.Write(bytes.data(), bytes.size()));
        ASSERT_TRUE(out.Close());
    }

    // Read without opening the file, which a hold would refuse.
    uint64_t SizeOnDisk() { return std::filesystem::file_size(path); }

    // Must stay above folder, whose initialiser reads it: members are built in the order they are
    // declared.
    ScratchFolder scratch;
    const std::string folder = scratch.Path();
    std::string path;
};

} // namespace

TEST_F(FileMappingTest, WriteMapReservesZeroedBytesAndReadMapSeesThem)
{
    WriteFile("old contents that the write map must drop");
    FileHandle file = OpenExclusiveFile(path, MapAccess::Write);
    ASSERT_NE(file, nullptr);
    MappingHandle mapping = CreateFileMapping(file, MapAccess::Write, 10000);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(SizeOnDisk(), 10000u); // reserved before any store
    void* view = nullptr;
    ASSERT_TRUE(MapViewOfFile(mapping, &view));
    unsigned char* bytes = static_cast<unsigned char*>(view);
    // The old text began at this byte, so a zero here shows that it was dropped. Byte 9999 is the
    // last one reserved.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[9999], 0);
    std::memcpy(bytes + 4096, "wave", 4);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseFileMapping(mapping));
    EXPECT_TRUE(CloseExclusiveFile(file));

    // Opening again works only because view, mapping and handle were all released above. The new
    // read map then proves that the store made through memory reached the file.
    file = OpenExclusiveFile(path, MapAccess::Read);
    mapping = CreateFileMapping(file, MapAccess::Read, 10000);
    ASSERT_NE(mapping, nullptr);
    ASSERT_TRUE(MapViewOfFile(mapping, &view));
    EXPECT_EQ(std::string(static_cast<const char*>(view) + 4096, 4), "wave");
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseFileMapping(mapping));
    EXPECT_TRUE(CloseExclusiveFile(file));
}

TEST_F(FileMappingTest, WritesGoThroughTheFileIntoItsReservedBytesAndTheViewSeesThem)
{
    FileHandle file = OpenExclusiveFile(path, MapAccess::Write);
    ASSERT_NE(file, nullptr);
    MappingHandle mapping = CreateFileMapping(file, MapAccess::Write, 10000);
    ASSERT_NE(mapping, nullptr);
    void* view = nullptr;
    ASSERT_TRUE(MapViewOfFile(mapping, &view));
    const std::string page(4096, 'p');
    EXPECT_TRUE(WriteExclusiveFile(file, 4096, page.data(), page.size()));
    // 9998 + 2 ends exactly at the 10000 reserved bytes, so the size checked below must not have
    // grown.
    EXPECT_TRUE(WriteExclusiveFile(file, 9998, "ab", 2));
    EXPECT_TRUE(WriteExclusiveFile(file, 0, "", 0));
    const char* bytes = static_cast<const char*>(view);
    // The byte just before the page written at 4096 must still be zero, which catches a write that
    // starts too early.
    EXPECT_EQ(bytes[4095], 0);
    EXPECT_EQ(std::string(bytes + 4096, 4096), page);
    EXPECT_EQ(std::string(bytes + 9998, 2), "ab");
    EXPECT_EQ(SizeOnDisk(), 10000u);

    InjectFileFault(FileOp::Write, "data.pcm", ENOSPC);
    EXPECT_FALSE(WriteExclusiveFile(file, 0, "x", 1));
    EXPECT_EQ(GetLastSystemError(), ENOSPC);
    // The failed write must not have stored its byte: the view still shows the zero from the
    // reservation.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseFileMapping(mapping));
    EXPECT_TRUE(CloseExclusiveFile(file));

    file = OpenExclusiveFile(path, MapAccess::Read);
    ASSERT_NE(file, nullptr);
    // Writing through a read handle fails with EBADF, whereas asking for a write map on one fails
    // with EACCES in a later test.
    EXPECT_FALSE(WriteExclusiveFile(file, 0, "x", 1));
    EXPECT_EQ(GetLastSystemError(), EBADF);
    EXPECT_TRUE(CloseExclusiveFile(file));
}

// Within one file system the kernel copies; from a tmpfs file into the
// scratch folder it refuses, and the copy goes through in blocks (more than
// one here) all the same.
TEST_F(FileMappingTest, CopiesARangeFileToFileWithinAndAcrossFileSystems)
{
    std::vector<uint8_t> source((3 << 20) + 5);
    // i * 7 alone repeats every 256 bytes, so data misplaced by a whole page would still compare
    // equal. Adding the page number prevents that: byte 0 is 0, while byte 4096 is 28672 + 1,
    // which is 1 as a byte.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i * 7 + i / 4096);
    // /dev/shm is shared by all processes, so the process id keeps test runs at the same time from
    // using one another's file.
    const std::string shared = "/dev/shm/wendmoor-copy-" + std::to_string(::getpid()) + ".pcm";
    for (const std::string& sourcePath : {folder + "/source.pcm", shared}) {
        SCOPED_TRACE(sourcePath);
        // A system without /dev/shm skips the second pass instead of failing it.
        if (!std::filesystem::is_directory(std::filesystem::path(sourcePath).parent_path()))
            continue;
        WriteBytes(sourcePath, source);
        FileHandle from = OpenExclusiveFile(sourcePath, MapAccess::Read);
        FileHandle to = OpenExclusiveFile(path, MapAccess::Write);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        // Source bytes from 3 to the end land at 7, so the target becomes 4 bytes longer than the
        // source. Nothing writes its first 7 bytes, which read as zeros. The copy of length 0 that
        // follows must succeed and change nothing.
        EXPECT_TRUE(CopyExclusiveFile(to, 7, from, 3, source.size() - 3));
        EXPECT_TRUE(CopyExclusiveFile(to, 0, from, 0, 0));
        EXPECT_TRUE(CloseExclusiveFile(from));
        EXPECT_TRUE(CloseExclusiveFile(to));
        std::vector<uint8_t> expected(7, 0);
        expected.insert(expected.end(), source.begin() + 3, source.end());
        EXPECT_TRUE(ReadBytes(path) == expected);
        // The tmpfs source lies outside the scratch folder, so it has to be removed by name.
        std::filesystem::remove(sourcePath);
    }
}

// Offsets a whole number of pages apart go by the kernel's copy, any other
// shift by blocks laid on the destination's block boundaries: both land
// every byte where it belongs, into bytes reserved as the editor reserves
// them, whether the target starts before or after the source, mid-page or
// mid-block.
TEST_F(FileMappingTest, CopiesAtEveryShiftOfTheTwoOffsets)
{
    // The size is 2101251 bytes, two whole MiB plus one page and 3 bytes, so a copy to the end
    // stops in the middle of a page. The fill adds the page number for the same reason as in the
    // test above.
    std::vector<uint8_t> source((2 << 20) + 4099);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i * 13 + i / 4096);
    const std::string sourcePath = folder + "/source.pcm";
    WriteBytes(sourcePath, source);
    // Offset is where the bytes land in the target. sourceOffset + length must not pass the end of
    // the source, or the copy fails with ENODATA.
    struct Case {
        uint64_t offset;
        uint64_t sourceOffset;
        uint64_t length;
    };
    const Case cases[] = {
        {4096, 0, (1 << 20) + 17},         // whole pages later
        {0, 8192, (2 << 20) - 8192},       // whole pages earlier
        {1152, 0, source.size()},          // a part of a page later, past a block end
        {0, 1152, source.size() - 1152},   // a part of a page earlier
        {(1 << 20) - 3, 5, 4096 + 7},      // across the destination's block boundary
        {3, 1, 2},                         // within one page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.sourceOffset);
        FileHandle from = OpenExclusiveFile(sourcePath, MapAccess::Read);
        // Every pass reuses this path, so the bytes of the pass before must be gone. The third
        // case, for example, expects its first 1152 bytes to be zero although the second case
        // filled them.
        FileHandle to = OpenExclusiveFile(path, MapAccess::Write);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        // Sizes the target to exactly where the copy will end: 1048573 + 4103 = 1052676 bytes in
        // the fifth case. The whole-file comparison below would show a copy that ran past it.
        MappingHandle reserved = CreateFileMapping(to, MapAccess::Write, c.offset + c.length);
        ASSERT_NE(reserved, nullptr);
        EXPECT_TRUE(CopyExclusiveFile(to, c.offset, from, c.sourceOffset, c.length));
        EXPECT_TRUE(CloseFileMapping(reserved));
        EXPECT_TRUE(CloseExclusiveFile(from));
        EXPECT_TRUE(CloseExclusiveFile(to));
        std::vector<uint8_t> expected(c.offset, 0);
        expected.insert(expected.end(), source.begin() + long(c.sourceOffset),
                        source.begin() + long(c.sourceOffset + c.length));
        EXPECT_TRUE(ReadBytes(path) == expected);
    }
}

TEST_F(FileMappingTest, CopyFailsOnAShortSourceAReadTargetAndAnInjectedFault)
{
    const std::string sourcePath = folder + "/source.pcm";
    WriteBytes(sourcePath, std::vector<uint8_t>(100, 9));
    FileHandle from = OpenExclusiveFile(sourcePath, MapAccess::Read);
    FileHandle to = OpenExclusiveFile(path, MapAccess::Write);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    // 50 + 51 = 101 asks for one byte more than the 100 the source has. The call reports failure
    // instead of a shorter copy.
    EXPECT_FALSE(CopyExclusiveFile(to, 0, from, 50, 51));
    EXPECT_EQ(GetLastSystemError(), ENODATA);
    // The handles are swapped here, so the target is the one opened for reading.
    EXPECT_FALSE(CopyExclusiveFile(from, 0, to, 0, 1));
    EXPECT_EQ(GetLastSystemError(), EBADF);
    // The name matches only the target; the source is called source.pcm.
    InjectFileFault(FileOp::Write, "data.pcm", ENOSPC);
    EXPECT_FALSE(CopyExclusiveFile(to, 0, from, 0, 10));
    EXPECT_EQ(GetLastSystemError(), ENOSPC);
    EXPECT_TRUE(CloseExclusiveFile(from));
    EXPECT_TRUE(CloseExclusiveFile(to));
}

// Reads see what the view sees, from any offset, on several threads at
// once; one past the end, an injected fault and a missing handle fail with
// their reasons.
TEST_F(FileMappingTest, ReadsGoThroughTheFileBesideTheView)
{
    std::string bytes(3 * 4096 + 5, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 + i / 4096);
    WriteFile(bytes);
    FileHandle file = OpenExclusiveFile(path, MapAccess::Read);
    ASSERT_NE(file, nullptr);
    MappingHandle mapping = CreateFileMapping(file, MapAccess::Read, bytes.size());
    ASSERT_NE(mapping, nullptr);
    void* view = nullptr;
    ASSERT_TRUE(MapViewOfFile(mapping, &view));
    std::vector<std::thread> readers;
    // Sized before any thread starts, so the vector never reallocates under them. Each thread
    // touches only its own element, which is why no lock is needed.
    std::vector<std::string> seen(4);
    for (size_t reader = 0; reader < seen.size(); ++reader) {
        readers.emplace_back([&, reader] {
            // Readers start at 0, 4093, 8189 and 12285. All but the first begin 3 bytes before a
            // page boundary, and the last reads 12293 - 12285 = 8 bytes.
            const uint64_t offset = reader * 4096 - (reader > 0 ? 3 : 0);
            seen[reader].resize(bytes.size() - offset);
            if (!ReadExclusiveFile(file, offset, seen[reader].data(), seen[reader].size()))
                seen[reader] = "failed";
        });
    }
    // The strings may be read only after every thread has been joined.
    for (std::thread& reader : readers)
        reader.join();
    // Each reader read up to the end of the file, so its offset is found again from the length of
    // what it got. ReadExclusiveFile has no part in the expected value, which comes from the view.
    for (size_t reader = 0; reader < seen.size(); ++reader)
        EXPECT_EQ(seen[reader], std::string(static_cast<const char*>(view) + bytes.size() - seen[reader].size(),
                                            seen[reader].size()))
            << reader;
    EXPECT_EQ(seen[3], bytes.substr(3 * 4096 - 3));
    // Reading nothing exactly at the end is no error, and needs no buffer.
    EXPECT_TRUE(ReadExclusiveFile(file, bytes.size(), nullptr, 0));

    char two[2];
    // Only one byte is left at this offset, and a read that cannot be filled fails as a whole.
    EXPECT_FALSE(ReadExclusiveFile(file, bytes.size() - 1, two, 2));
    EXPECT_EQ(GetLastSystemError(), ENODATA);
    InjectFileFault(FileOp::Read, "data.pcm", EIO);
    EXPECT_FALSE(ReadExclusiveFile(file, 0, two, 2));
    EXPECT_EQ(GetLastSystemError(), EIO);
    EXPECT_TRUE(ReadExclusiveFile(file, 0, two, 2)) << "the fault was for one call";
    EXPECT_EQ(std::string(two, 2), bytes.substr(0, 2));
    EXPECT_FALSE(ReadExclusiveFile(nullptr, 0, two, 2));
    EXPECT_EQ(GetLastSystemError(), EBADF);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseFileMapping(mapping));
    EXPECT_TRUE(CloseExclusiveFile(file));
}

TEST_F(FileMappingTest, ReadMapOfShortFileFailsBeforeAnyAccess)
{
    WriteFile("12345");
    FileHandle file = OpenExclusiveFile(path, MapAccess::Read);
    ASSERT_NE(file, nullptr);
    // One byte more than the file has. Touching a mapped page wholly past the end of a file raises
    // SIGBUS, so the size has to be checked when the map is made.
    EXPECT_EQ(CreateFileMapping(file, MapAccess::Read, 6), nullptr);
    EXPECT_EQ(GetLastSystemError(), ENODATA);
    EXPECT_EQ(SizeOnDisk(), 5u); // a read map never grows the file
    EXPECT_TRUE(CloseExclusiveFile(file));
}

TEST_F(FileMappingTest, ZeroSizeMapsNothingAndSucceeds)
{
    // mmap itself refuses a length of 0, so an empty file needs its own path through mapping,
    // viewing and release, for both kinds of access.
    for (MapAccess access : {MapAccess::Read, MapAccess::Write}) {
        WriteFile("");
        FileHandle file = OpenExclusiveFile(path, access);
        MappingHandle mapping = CreateFileMapping(file, access, 0);
        ASSERT_NE(mapping, nullptr);
        // Starts as a non-null pointer, so the null checked below must have been stored by
        // MapViewOfFile.
        void* view = &file;
        EXPECT_TRUE(MapViewOfFile(mapping, &view));
        EXPECT_EQ(view, nullptr);
        // Releasing the null view must succeed, so that callers need no special case for empty
        // files.
        EXPECT_TRUE(UnmapViewOfFile(view));
        EXPECT_TRUE(CloseFileMapping(mapping));
        EXPECT_TRUE(CloseExclusiveFile(file));
    }
}

TEST_F(FileMappingTest, WriteMapOnReadHandleIsRefused)
{
    WriteFile("abc");
    FileHandle file = OpenExclusiveFile(path, MapAccess::Read);
    // The size matches the file's 3 bytes, which leaves the access mode as the only reason to
    // refuse.
    EXPECT_EQ(CreateFileMapping(file, MapAccess::Write, 3), nullptr);
    EXPECT_EQ(GetLastSystemError(), EACCES);
    CloseExclusiveFile(file);
}

// A file past the process's file-size limit stands in for a full disk: the
// reservation must fail at map time, not as a fault on a later store.
TEST_F(FileMappingTest, WriteMapFailsAtMapTimeWhenBytesCannotBeReserved)
{
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the system call returns EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, to 65536 bytes, so the process may raise it again
    // afterwards. The map below asks for 1048576.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    FileHandle file = OpenExclusiveFile(path, MapAccess::Write);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CreateFileMapping(file, MapAccess::Write, 1024 * 1024), nullptr);
    EXPECT_EQ(GetLastSystemError(), EFBIG);
    EXPECT_TRUE(CloseExclusiveFile(file));

    // Limit and signal handler belong to the whole process and would affect later tests. The limit
    // goes back first, so the default handler is never active while the small limit is.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
}

// Each way another part of the program may reach a held file, and whether it
// is refused while the handle, the mapping or the view is still open.
TEST_F(FileMappingTest, HeldFileRefusesEveryOtherAccessUntilAllIsClosed)
{
    const std::string other = folder + "/other.pcm";
    // Names the same file by another spelling, so a hold that compared path texts would miss it.
    const std::string relative = folder + "/./data.pcm";
    // Each entry returns true only if its access went through. The first closes the handle it
    // gained, and "rename away" moves the file back, so neither leaves a hold or a missing file
    // behind.
    const std::vector<std::pair<const char*, std::function<bool()>>> accesses = {
        {"second exclusive open", [&] {
             FileHandle second = OpenExclusiveFile(path, MapAccess::Read);
             return second && CloseExclusiveFile(second);
         }},
        {"plain open for reading", [&] { return File::Open(relative, FileAccess::Read, FileCreation::OpenExisting).IsOpen(); }},
        {"truncate", [&] { return File::Open(path, FileAccess::Write, FileCreation::CreateAlways).IsOpen(); }},
        {"delete", [&] { return DeleteFile(path); }},
        {"delete freeing later", [&] { return DeleteFileFreeingLater(path); }},
        {"rename away", [&] { return MoveFile(path, other) && MoveFile(other, path); }},
        {"rename over it", [&] {
             File::Open(other, FileAccess::Write, FileCreation::CreateAlways);
             return MoveFile(other, path);
         }},
    };
    // The file is written anew for every entry, because the last call of each round succeeds and
    // may have emptied, deleted or replaced it.
    for (const auto& [name, access] : accesses) {
        SCOPED_TRACE(name);
        WriteFile("abcd");
        FileHandle file = OpenExclusiveFile(path, MapAccess::Read);
        MappingHandle mapping = CreateFileMapping(file, MapAccess::Read, 4);
        void* view = nullptr;
        ASSERT_TRUE(MapViewOfFile(mapping, &view));

        EXPECT_FALSE(access());
        EXPECT_EQ(GetLastSystemError(), EBUSY);
        // Released in the order handle, mapping, view, with a try after each step; only the try
        // after the last one may succeed.
        CloseExclusiveFile(file); // the mapping and the view still hold it
        EXPECT_FALSE(access());
        CloseFileMapping(mapping);
        EXPECT_FALSE(access());
        UnmapViewOfFile(view);
        EXPECT_TRUE(access());
    }
}

TEST_F(FileMappingTest, InjectedFaultsFailTheirStepAndReleaseStaysPossible)
{
    WriteFile("abcd");
    // "data" is enough to match data.pcm. The fault serves one call, so the same handle can be
    // mapped further down, which also shows that a failed map leaves it usable.
    InjectFileFault(FileOp::Map, "data", ENOMEM);
    FileHandle file = OpenExclusiveFile(path, MapAccess::Read);
    EXPECT_EQ(CreateFileMapping(file, MapAccess::Read, 4), nullptr);
    EXPECT_EQ(GetLastSystemError(), ENOMEM);

    InjectFileFault(FileOp::MapView, "data", ENOMEM);
    MappingHandle mapping = CreateFileMapping(file, MapAccess::Read, 4);
    void* view = nullptr;
    EXPECT_FALSE(MapViewOfFile(mapping, &view));
    // The retry uses the same mapping, which a failed view must leave intact.
    ASSERT_TRUE(MapViewOfFile(mapping, &view));

    InjectFileFault(FileOp::Unmap, "data", EINVAL);
    EXPECT_FALSE(UnmapViewOfFile(view)); // still mapped, so a retry works
    EXPECT_TRUE(UnmapViewOfFile(view));

    // Both faults are armed together, and each waits for its own operation, so the order of the
    // two closes decides which fires first.
    InjectFileFault(FileOp::CloseMapping, "data", EIO);
    InjectFileFault(FileOp::Close, "data", EIO);
    EXPECT_FALSE(CloseFileMapping(mapping));
    EXPECT_FALSE(CloseExclusiveFile(file));
    EXPECT_EQ(GetLastSystemError(), EIO);
    EXPECT_TRUE(DeleteFile(path)); // failed closes still let the file go
}
