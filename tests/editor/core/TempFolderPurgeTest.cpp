/*
 * Checks what the purge deletes and what it leaves, on real files below a scratch folder used as
 * the base. IsTempFileName judges single names, PurgeRunFolder handles one folder, and
 * PurgeAbandonedRunFolders goes through the folders below the base. Where a test needs a running
 * copy, it holds that folder's FolderLock during the purge. The outcome is read from the disk, not
 * from the result of the calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <string>

#include "TempFolderPurge.h"
#include "platform/File.h"
#include "platform/FolderLock.h"
#include "platform/PlacementRecord.h"
#include "ScratchFolder.h"

namespace {

class TempFolderPurgeTest : public ::testing::Test {
protected:
    std::string MakeRunFolder(const std::string& name, std::initializer_list<const char*> files)
    {
        const std::string folder = base + "/" + name;
        platform::CreateFolder(folder);
        for (const char* file : files)
            platform::File::Open(folder + "/" + file, platform::FileAccess::Write, platform::FileCreation::CreateAlways)
                .Write("data", 4);
        return folder;
    }

    ScratchFolder scratch;
    // This is built from scratch, so it must stay declared after it: members are initialised in
    // order of declaration.
    const std::string base = scratch.Path();
};

TEST(TempFileNames, SchemeIsRecognisedAndNothingElse)
{
    struct Case { const char* name; bool temp; };
    // A number is required, so clip_0.pcm passes and clip.pcm does not, and temp_e is no known
    // stem though temp_d is. The number may carry a sign, as in work_-2_0.pcm. The bare final dot
    // of wave_write__3. is accepted, the two of clip_0.. are not.
    const Case cases[] = {
        {"clip_0.pcm", true}, {"temp_d_12.pek", true}, {"work_3_0.pcm", true}, {"undo_2_3_1.pek", true},
        {"redo_1_0_0.pcm", true}, {"import_4_0.pcm", true}, {"wave_write__0", true},
        {"mp3_write__2.wav", true}, {"write_check_0", true}, {"ogg_update_comment__1.ogg", true},
        {"notes.txt", false}, {"temp_e_0.pcm", false}, {"clip.pcm", false}, {"..", false},
        {"work_x_0.pcm", false}, {"clip_0.pcm.bak", false}, {"wave_write__3.", true}, {"clip_0..", false},
        {"work_-2_0.pcm", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTempFileName(c.name), c.temp) << c.name;
}

TEST_F(TempFolderPurgeTest, RemovesACrashedRunFolderAndOnlyItsTempFiles)
{
    const std::string folder = MakeRunFolder("20261216093000", {"clip_0.pcm", "work_1_0.pek"});
    EXPECT_EQ(PurgeRunFolder(base, folder), 1);
    EXPECT_FALSE(platform::FolderExists(folder));

    const std::string mixed = MakeRunFolder("20261216093001", {"clip_0.pcm", "thesis.doc"});
    PurgeRunFolder(base + "/", mixed);
    EXPECT_FALSE(platform::FileExists(mixed + "/clip_0.pcm"));
    EXPECT_TRUE(platform::FileExists(mixed + "/thesis.doc")); // not ours: kept, and so is the folder
}

TEST_F(TempFolderPurgeTest, LeavesFoldersTheRulesDoNotAllow)
{
    const std::string named = MakeRunFolder("Documents", {"clip_0.pcm"});
    const std::string deeper = MakeRunFolder("x", {});
    const std::string nested = deeper + "/20261216093000";
    platform::CreateFolder(nested);
    platform::File::Open(nested + "/clip_0.pcm", platform::FileAccess::Write, platform::FileCreation::CreateAlways);

    // In turn: a name no run folder has, a run folder's name one level too deep, a path climbing
    // out through .., the root, and a path shorter than the base. Each is refused yet answers 1,
    // just like a successful purge, so only the files can show the refusal.
    for (const std::string& folder : {named, nested, base + "/../20261216093000", std::string("/"), std::string("ab")})
        EXPECT_EQ(PurgeRunFolder(base, folder), 1) << folder;
    EXPECT_TRUE(platform::FileExists(named + "/clip_0.pcm"));
    EXPECT_TRUE(platform::FileExists(nested + "/clip_0.pcm"));
    EXPECT_EQ(PurgeRunFolder("", named), 1);
    EXPECT_TRUE(platform::FileExists(named + "/clip_0.pcm"));
}

TEST_F(TempFolderPurgeTest, FolderOfARunningCopyIsLeftAlone)
{
    const std::string folder = MakeRunFolder("20261216093000", {"work_1_0.pcm"});
    platform::FolderLock running;
    ASSERT_TRUE(running.Acquire(folder));
    PurgeRunFolder(base, folder);
    EXPECT_TRUE(platform::FileExists(folder + "/work_1_0.pcm"));
    running.Release();
    PurgeRunFolder(base, folder);
    EXPECT_FALSE(platform::FolderExists(folder));
}

// Every folder of a copy that died goes, whichever run was the last; a
// save it left half done is finished first. A folder some copy holds, or
// one a copy is just starting in (no lock file yet), stays.
TEST_F(TempFolderPurgeTest, RemovesTheFolderOfEveryCopyThatDied)
{
    // A lock file that nobody holds marks a copy that died, so here it is put into folders as a
    // plain file without taking the lock.
    const std::string lock = platform::FolderLock::FileName();
    const std::string dead = MakeRunFolder("20261216093000", {"work_1_0.pcm", lock.c_str()});
    const std::string saving = MakeRunFolder("20261216093001", {"clip_0.pcm", lock.c_str()});
    const std::string held = MakeRunFolder("20261216093002", {"work_1_0.pcm"});
    const std::string starting = MakeRunFolder("20261216093003", {});
    const std::string named = MakeRunFolder("Documents", {"work_1_0.pcm", lock.c_str()});
    platform::FolderLock running;
    ASSERT_TRUE(running.Acquire(held));

    // The run died while a file of two links was written over in place.
    ScratchFolder user;
    const std::string song = user.File("song.wav"), beside = user.File(".song.wav.wendmoor-7-0");
    WriteText(song, "half written");
    ::link(song.c_str(), user.File("other.wav").c_str());
    WriteText(beside, "new contents");
    platform::SetPlacementRecordFolder(saving);
    {
        platform::PlacementRecord record;
        ASSERT_TRUE(record.Write(platform::PlacementRecord::Kind::Whole, beside, song));
        // Keep lets the record outlast this block, as it would when a run dies in mid-save; the
        // purge needs it to finish the save.
        record.Keep();
    }
    platform::SetPlacementRecordFolder("");

    PurgeAbandonedRunFolders(base + "/");
    EXPECT_FALSE(platform::FolderExists(dead));
    EXPECT_FALSE(platform::FolderExists(saving));
    EXPECT_TRUE(platform::FileExists(held + "/work_1_0.pcm"));
    EXPECT_TRUE(platform::FolderExists(starting));
    EXPECT_TRUE(platform::FileExists(named + "/work_1_0.pcm"));
    EXPECT_EQ(ReadText(song), "new contents");
    // This name is a hard link to the same file. It shows the new text only because the bytes were
    // written into the existing file; a rename over song.wav would have left the half-written text
    // here.
    EXPECT_EQ(ReadText(user.File("other.wav")), "new contents");
    EXPECT_FALSE(platform::FileExists(beside));
}

} // namespace
