#include <gtest/gtest.h>

#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "OutputFile.h"
#include "ScratchFolder.h"

namespace {

std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + i / 251);
    return bytes;
}

// Where the copy reads from and how much the output holds before it: whole
// blocks apart the kernel copies, at any other shift the bytes go through
// a buffer, longer than one block here.
struct CopyCase {
    uint64_t offset;
    size_t before;
};

// A megabyte and a bit to copy from, in a folder of its own, open for
// reading while the test runs.
struct CopySource {
    CopySource()
    {
        WriteBytes(folder.File("source"), bytes);
        descriptor = ::open(folder.File("source").c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~CopySource()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    CopySource(const CopySource&) = delete;
    CopySource& operator=(const CopySource&) = delete;

    const ScratchFolder folder;
    const std::vector<uint8_t> bytes = Pattern((1 << 20) + 4321);
    int descriptor = -1;
};

} // namespace

// The output ends with exactly the bytes given, however much room was set
// aside for it and whichever way the copy went.
TEST(OutputFile, CopiesFromAnyOffsetAndEndsAtWhatWasWritten)
{
    const CopySource copySource;
    const ScratchFolder& folder = copySource.folder;
    const std::vector<uint8_t>& source = copySource.bytes;
    const int from = copySource.descriptor;
    ASSERT_GE(from, 0);
    for (const CopyCase& c : {CopyCase{0, 0}, CopyCase{44, 0}, CopyCase{4096, 0}, CopyCase{44, 4052},
                              CopyCase{100, 100}, CopyCase{3, 1}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", before " << c.before);
        const std::string path = folder.File("out");
        const size_t count = source.size() - c.offset - 17;
        const std::vector<uint8_t> head = Pattern(c.before);
        {
            OutputFile output(path.c_str());
            output.Expect(c.before + count + 65536);
            ASSERT_TRUE(output.Write(head.data(), head.size()));
            ASSERT_TRUE(output.CopyFrom(from, c.offset, count));
            ASSERT_TRUE(output.Commit());
        }
        std::vector<uint8_t> expected = head;
        expected.insert(expected.end(), source.begin() + long(c.offset), source.begin() + long(c.offset + count));
        EXPECT_EQ(ReadBytes(path), expected);
    }
}

// Pieces copied by position on two threads, out of order, count once
// adopted, and what is written next goes after them.
TEST(OutputFile, CopiesPiecesByPositionSideBySideAndWritesOnAfterThem)
{
    const CopySource copySource;
    const ScratchFolder& folder = copySource.folder;
    const std::vector<uint8_t>& source = copySource.bytes;
    const int from = copySource.descriptor;
    ASSERT_GE(from, 0);
    for (const uint64_t offset : {uint64_t(44), uint64_t(100)}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset);
        const std::string path = folder.File("out");
        const size_t half = 300000;
        const std::vector<uint8_t> tail = Pattern(999);
        {
            OutputFile output(path.c_str());
            ASSERT_TRUE(output.CopyFrom(from, 0, 100));
            bool late = false;
            std::thread second([&] { late = output.CopyAt(from, offset + half, half, half + 5); });
            const bool early = output.CopyAt(from, offset, 0, half);
            second.join();
            ASSERT_TRUE(early && late);
            ASSERT_TRUE(output.Adopt(2 * half + 5));
            ASSERT_TRUE(output.Write(tail.data(), tail.size()));
            EXPECT_EQ(output.Written(), 100 + 2 * half + 5 + tail.size());
            ASSERT_TRUE(output.Commit());
        }
        std::vector<uint8_t> expected(source.begin(), source.begin() + 100);
        expected.insert(expected.end(), source.begin() + long(offset), source.begin() + long(offset + 2 * half + 5));
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(ReadBytes(path), expected);
    }
}
