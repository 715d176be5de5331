/*
 * Checks two helpers on real files: one follows symbolic links to the final name, the other puts a
 * new file in the place of an old one. The replacement test runs a failure first and then reuses
 * the same untouched files for the success, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "platform/FileFaults.h"
#include "platform/FileReplacement.h"
#include "platform/LastError.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class FileReplacementTest : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return folder + "/" + name; }

    ScratchFolder scratch;
    const std::string folder = scratch.Path();
};

TEST_F(FileReplacementTest, LinkChainsEndAtTheFileTheyName)
{
    fs::create_directories(At("deep/er"));
    WriteText(At("deep/er/file"), "x");
    // A relative target counts from the folder of the link, so this one means deep/er/file.
    fs::create_symlink("er/file", At("deep/relative"));
    fs::create_symlink(At("deep/relative"), At("absolute"));
    fs::create_symlink("nowhere", At("dangling"));
    fs::create_symlink("loop-b", At("loop-a"));
    fs::create_symlink("loop-a", At("loop-b"));
    // The final name need not exist, as "dangling" and "missing" show. A loop has no end, so the
    // path comes back as given.
    const struct {
        std::string path, final;
    } cases[] = {
        {At("deep/er/file"), At("deep/er/file")},
        {At("absolute"), At("deep/er/file")},
        {At("dangling"), At("nowhere")},
        {At("missing"), At("missing")},
        {At("loop-a"), At("loop-a")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FinalLinkTarget(c.path), c.final) << c.path;
}

// A failure keeps `from` whole and says why; a file of several links, once
// written in place, loses `from`.
TEST_F(FileReplacementTest, FailureKeepsTheNewFileAndInPlaceWritingTakesItAway)
{
    WriteText(At("new"), "new contents");
    WriteText(At("old"), "old");
    platform::InjectFileFault(platform::FileOp::Move, "new", EACCES);
    EXPECT_FALSE(platform::ReplaceFileWith(At("new"), At("old")));
    // Clearing the faults must leave the last error alone, since it is read just after.
    platform::ClearFileFaults();
    EXPECT_EQ(platform::GetLastSystemError(), EACCES);
    EXPECT_EQ(ReadText(At("new")), "new contents");
    EXPECT_EQ(ReadText(At("old")), "old");

    // With a second link, renaming over "old" would leave "other" with the old contents. The new
    // text in "other" and the count of 2 show that the shared file itself was rewritten.
    fs::create_hard_link(At("old"), At("other"));
    EXPECT_TRUE(platform::ReplaceFileWith(At("new"), At("old")));
    EXPECT_FALSE(fs::exists(At("new")));
    EXPECT_EQ(ReadText(At("other")), "new contents");
    EXPECT_EQ(fs::hard_link_count(At("old")), 2u);
}

} // namespace
