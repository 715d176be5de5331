// Copies long enough to go on several threads must still land byte for
// byte, report as one copy would and stop as a single copy stops.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "CopyChecks.h"
#include "CopyWithProgress.h"
#include "Generic.h"
#include "platform/FileFaults.h"
#include "platform/FileMapping.h"
#include "platform/LastError.h"
#include "tests/editor/ui/FakeOperationDialog.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 40 MiB, or 41943040 bytes.
constexpr uint32_t SOURCE_BYTES = 40 << 20;

// Gives each test a source file filled from the shared bytes, an open target and a dialog that
// records the positions reported to it. The tests compare what the target holds and what the
// dialog saw.
class CopyWithProgressTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes(folder.File("source"), source);
        from = platform::OpenExclusiveFile(folder.File("source"), platform::MapAccess::Read);
        to = platform::OpenExclusiveFile(folder.File("target"), platform::MapAccess::Write);
        ASSERT_TRUE(from && to);
    }
    void TearDown() override
    {
        // An injected fault is not held by this object, so one left over could otherwise reach the
        // closes below or the next test.
        platform::ClearFileFaults();
        platform::CloseExclusiveFile(from);
        platform::CloseExclusiveFile(to);
    }

    // The target's bytes [offset, offset + length).
    Bytes Target(uint64_t offset, uint64_t length) const
    {
        Bytes bytes(length);
        // A failed read gives an empty vector, which cannot equal the expected bytes, so it shows
        // as a failed comparison and not as a block of zeros.
        if (!platform::ReadExclusiveFile(to, offset, bytes.data(), length))
            return {};
        return bytes;
    }

    // Made once: scrambling megabytes takes a while in a checked build.
    static const Bytes& Source()
    {
        static const Bytes bytes = Scrambled(SOURCE_BYTES);
        return bytes;
    }

    ScratchFolder folder;
    const Bytes& source = Source();
    platform::FileHandle from = nullptr;
    platform::FileHandle to = nullptr;
    FakeOperationDialog progress;
};

TEST_F(CopyWithProgressTest, LongCopiesLandWholeAndReportEvery8192Bytes)
{
    struct Case {
        const char* what;
        uint64_t offset;
        uint64_t sourceOffset;
        uint32_t length;
    };
    // The offsets put source and target at different distances from page and megabyte borders. The
    // second row ends exactly at the end of the source.
    const Case cases[] = {
        {"whole pages apart", 0, 0, SOURCE_BYTES},
        {"a shift within a page", 3, 1000004, SOURCE_BYTES - 1000004},
        {"starting inside a chunk", (5 << 20) + 7, 12345, 30 << 20},
        {"ending inside a megabyte", 4096, 8190, (17 << 20) + 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reports count on from the dialog's position, so a base other than 0 shows whether it was
        // kept: 11, then 11 + 8192 / 100 = 92, then 174. The list is cleared afterwards to hold
        // the copy's reports alone.
        progress.SetPos(11);
        progress.positions.clear();
        ASSERT_EQ(CopyWithProgress(to, c.offset, from, c.sourceOffset, c.length, &progress), RESULT_OK);
        EXPECT_TRUE(Target(c.offset, c.length)
                    == Bytes(source.begin() + long(c.sourceOffset), source.begin() + long(c.sourceOffset + c.length)));
        EXPECT_EQ(progress.positions, CopyReports(11, c.length));
    }
}

TEST_F(CopyWithProgressTest, CancelOfALongCopyLeavesWhatCameBeforeItsReport)
{
    // A multiple of 8192, 24141824, so a report falls exactly here, with position 241418.
    const uint64_t cancelledAt = (23 << 20) + 8192 * 3;
    progress.SetPos(0);
    progress.positions.clear();
    progress.CancelAtPosition(uint32_t(cancelledAt / 100));
    EXPECT_EQ(CopyWithProgress(to, 5, from, 0, SOURCE_BYTES, &progress), RESULT_CANCELLED);
    // CopyReports stops before its length, so the + 1 takes in the report at cancelledAt itself,
    // the one that cancels. Nothing may be reported after it.
    EXPECT_EQ(progress.positions, CopyReports(0, cancelledAt + 1));
    EXPECT_TRUE(Target(5, cancelledAt) == Bytes(source.begin(), source.begin() + long(cancelledAt)));
}

TEST_F(CopyWithProgressTest, AFailedWriteOfALongCopyFailsItWithItsError)
{
    platform::InjectFileFault(platform::FileOp::Write, "target", ENOSPC, 1, 9);
    EXPECT_EQ(CopyWithProgress(to, 0, from, 7, SOURCE_BYTES - 7, &progress), RESULT_FAILED);
    // The error number must outlast whatever the copy does after the failed write, since the
    // caller reads it only once the copy has returned.
    EXPECT_EQ(platform::GetLastSystemError(), ENOSPC);
}

} // namespace
