#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/FileFaults.h"
#include "platform/FileReplacement.h"
#include "platform/NewFileBeside.h"
#include "platform/PlacementRecord.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// How the target stands before the save: alone, with a second hard link,
// or not there yet; and whether the folder's file system may make nameless
// files or the new file needs its hidden name from the start.
struct Setting {
    const char* name;
    int links;
    bool hiddenFromTheStart;
};

const Setting kSettings[] = {
    {"one link", 1, false},      {"two links", 2, false},      {"new file", 0, false},
    {"one link, hidden", 1, true}, {"two links, hidden", 2, true}, {"new file, hidden", 0, true},
};

// A user's folder holding the target (and its second link), and the run
// folder the records go to.
class NewFileBesideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(user);
        fs::create_directory(run);
        platform::SetPlacementRecordFolder(run);
    }
    void TearDown() override
    {
        platform::ClearFileFaults();
        platform::SetPlacementRecordFolder("");
    }

    void Prepare(const Setting& s)
    {
        platform::ClearFileFaults();
        fs::remove_all(user);
        fs::create_directory(user);
        if (s.links > 0) {
            WriteText(target, "old contents");
            ::chmod(target.c_str(), 0640);
        }
        if (s.links > 1)
            fs::create_hard_link(target, second);
        if (s.hiddenFromTheStart)
            platform::InjectFileFault(platform::FileOp::OpenUnnamed, "", EOPNOTSUPP, 1000);
    }
    // The user's folder after the save, and before it.
    std::vector<std::string> Expected(const Setting& s) const
    {
        if (s.links == 2)
            return {"second.wav", "song.wav"};
        return {"song.wav"};
    }
    std::vector<std::string> Before(const Setting& s) const
    {
        return s.links > 0 ? Expected(s) : std::vector<std::string>{};
    }

    ScratchFolder scratch;
    const std::string user = scratch.File("user"), run = scratch.File("run");
    const std::string target = user + "/song.wav", second = user + "/second.wav";
};

TEST_F(NewFileBesideTest, NewContentsReachTheFileAndNothingElseStays)
{
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.name);
        Prepare(s);
        platform::NewFileBeside file(target);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Contents().Write("new contents!", 13));
        // Killed now, a run leaves nothing the next start cannot find: the
        // new file is nameless, or hidden and recorded as partial.
        EXPECT_EQ(Names(user).size(), Before(s).size() + (s.hiddenFromTheStart ? 1 : 0));
        EXPECT_EQ(Names(run).size(), s.hiddenFromTheStart ? 1u : 0u);
        ASSERT_TRUE(file.Commit());
        EXPECT_EQ(ReadText(target), "new contents!");
        EXPECT_EQ(Names(user), Expected(s));
        EXPECT_TRUE(Names(run).empty());
        struct stat info {};
        ::stat(target.c_str(), &info);
        EXPECT_EQ(info.st_nlink, nlink_t(s.links == 2 ? 2 : 1));
        if (s.links > 0) {
            EXPECT_EQ(info.st_mode & 07777, 0640u);
        }
        if (s.links == 2) {
            EXPECT_EQ(ReadText(second), "new contents!");
        }
    }
}

// Every step of the save that fails leaves the old file and nothing beside
// it; the flush before the new file takes the old one's place is one of
// them.
TEST_F(NewFileBesideTest, AFailedStepLeavesTheOldFileAndNothingElse)
{
    struct Fault {
        platform::FileOp op;
        const char* on;
    };
    const Fault faults[] = {
        {platform::FileOp::Write, ".song.wav.wendmoor-"}, {platform::FileOp::Sync, ".song.wav.wendmoor-"},
        {platform::FileOp::Close, ".song.wav.wendmoor-"}, {platform::FileOp::Link, ".song.wav.wendmoor-"},
        {platform::FileOp::Move, ".song.wav.wendmoor-"},  {platform::FileOp::Open, "/song.wav"},
    };
    for (const Setting& s : kSettings) {
        for (const Fault& fault : faults) {
            // A rename only replaces a file of one link; an in-place write a
            // file of two; and a hidden file is never linked.
            if ((fault.op == platform::FileOp::Move && s.links == 2) ||
                (fault.op == platform::FileOp::Open && s.links != 2) ||
                (fault.op == platform::FileOp::Link && s.hiddenFromTheStart))
                continue;
            SCOPED_TRACE(std::string(s.name) + ", fault " + std::to_string(int(fault.op)));
            Prepare(s);
            {
                platform::NewFileBeside file(target);
                ASSERT_TRUE(file.Open());
                platform::InjectFileFault(fault.op, fault.on, EIO);
                EXPECT_FALSE(file.Contents().Write("new contents!", 13) && file.Commit());
            }
            if (s.links > 0) {
                EXPECT_EQ(ReadText(target), "old contents");
            }
            EXPECT_EQ(Names(user), Before(s));
            EXPECT_TRUE(Names(run).empty());
        }
    }
}

// The in-place write of a file of several links failing part way, as a
// kill would stop it: the whole new file stays beside it, recorded, and the
// next start puts it in place.
TEST_F(NewFileBesideTest, AnInPlaceWriteCutShortIsFinishedByTheNextStart)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "nameless");
        Prepare({"", 2, hidden});
        const std::string contents(64 << 10, 'n');
        {
            platform::NewFileBeside file(target);
            ASSERT_TRUE(file.Open());
            ASSERT_TRUE(file.Contents().Write(contents.data(), contents.size()));
            platform::InjectFileFault(platform::FileOp::Write, "/song.wav", EIO);
            EXPECT_FALSE(file.Commit());
        }
        EXPECT_NE(ReadText(target), contents);
        ASSERT_EQ(Names(user).size(), 3u);
        ASSERT_EQ(Names(run).size(), 1u);

        EXPECT_TRUE(platform::ResumePlacements(run));
        EXPECT_EQ(ReadText(target), contents);
        EXPECT_EQ(ReadText(second), contents);
        EXPECT_EQ(Names(user), Expected({"", 2, false}));
        EXPECT_TRUE(Names(run).empty());
    }
}

// What a run that died leaves, and what the next start makes of it.
TEST_F(NewFileBesideTest, RecordsOfADeadRunAreSettled)
{
    using Kind = platform::PlacementRecord::Kind;
    struct Case {
        const char* name;
        Kind kind;
        int links;
        bool besideThere;
        bool targetReplaced;
        const char* after;
        size_t namesAfter;
    } cases[] = {
        {"partial file goes", Kind::Partial, 1, true, false, "old contents", 1},
        {"whole file replaces a file of one link", Kind::Whole, 1, true, false, "new contents", 1},
        {"whole file is written into a file of two", Kind::Whole, 2, true, false, "new contents", 2},
        {"whole file becomes a file never made", Kind::Whole, 0, true, false, "new contents", 1},
        {"record of a file already gone", Kind::Whole, 1, false, false, "old contents", 1},
        {"another file took the target's place", Kind::Whole, 1, true, true, "someone else's", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare({"", c.links, false});
        const std::string beside = user + "/.song.wav.wendmoor-1-0";
        if (c.besideThere)
            WriteText(beside, "new contents");
        {
            platform::PlacementRecord record;
            ASSERT_TRUE(record.Write(c.kind, beside, target));
            record.Keep();
        }
        if (c.targetReplaced) {
            WriteText(user + "/theirs", "someone else's");
            fs::rename(user + "/theirs", target);
        }
        EXPECT_TRUE(platform::ResumePlacements(run));
        EXPECT_EQ(ReadText(target), c.after);
        EXPECT_EQ(Names(user).size(), c.namesAfter);
        EXPECT_TRUE(Names(run).empty());
    }
}

// A save from a file elsewhere (the run folder) flushes it before the
// rename, and from another file system or into a file of two links goes
// through a file beside the target that a failure takes away.
TEST_F(NewFileBesideTest, ReplacingFromAnotherFolderFlushesAndLeavesNothingOnFailure)
{
    const std::string from = run + "/wave_write__0";
    struct Case {
        const char* name;
        int links;
        bool otherFileSystem;
        platform::FileOp op;
        const char* on;
    } cases[] = {
        {"flush before the rename", 1, false, platform::FileOp::Sync, "wave_write_"},
        {"copy across: write", 1, true, platform::FileOp::Write, ".song.wav.wendmoor-"},
        {"copy across: flush", 1, true, platform::FileOp::Sync, ".song.wav.wendmoor-"},
        {"copy across: rename", 1, true, platform::FileOp::Move, ".song.wav.wendmoor-"},
        {"two links: flush", 2, false, platform::FileOp::Sync, ".song.wav.wendmoor-"},
        {"two links: target refused", 2, false, platform::FileOp::Open, "/song.wav"},
    };
    for (const Case& c : cases) {
        for (const bool hidden : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (hidden ? ", hidden" : ""));
            Prepare({"", c.links, hidden});
            WriteText(from, "new contents");
            if (c.otherFileSystem)
                platform::InjectFileFault(platform::FileOp::Move, "wave_write_", EXDEV);
            platform::InjectFileFault(c.op, c.on, EIO);
            EXPECT_FALSE(platform::ReplaceFileWith(from, target));
            EXPECT_EQ(ReadText(target), "old contents");
            EXPECT_EQ(ReadText(from), "new contents");
            EXPECT_EQ(Names(user), Expected({"", c.links, false}));
            EXPECT_EQ(Names(run), std::vector<std::string>{"wave_write__0"});

            platform::ClearFileFaults();
            if (c.otherFileSystem)
                platform::InjectFileFault(platform::FileOp::Move, "wave_write_", EXDEV);
            if (hidden)
                platform::InjectFileFault(platform::FileOp::OpenUnnamed, "", EOPNOTSUPP, 1000);
            EXPECT_TRUE(platform::ReplaceFileWith(from, target));
            EXPECT_EQ(ReadText(target), "new contents");
            EXPECT_EQ(Names(user), Expected({"", c.links, false}));
            EXPECT_TRUE(Names(run).empty());
        }
    }
}

} // namespace
