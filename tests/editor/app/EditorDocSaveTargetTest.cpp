#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "DocumentFixture.h"
#include "ScratchFolder.h"
#include "TempFolderPurge.h"
#include "ToneSignal.h"
#include "Resource.h"
#include "platform/FileFaults.h"
#include "platform/PlacementRecord.h"
#include "platform/testing/ModalScript.h"

namespace {

namespace fs = std::filesystem;

void WriteOld(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << "old contents";
}

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// Each writer of a save: the two built-in ones and the encoders.
const char* const kExtensions[] = {"wav", "pcm", "ogg", "mp3", "wma"};

class EditorDocSaveTargetTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        NewDocument(16, 2, BytesOf(ToneSignal::Make(4410, 2, 44100, 8000)), {}, 44100);
    }

    // An encoded format's settings are taken as they stand.
    int SaveTo(const std::string& path)
    {
        std::snprintf(doc->documentPath, sizeof doc->documentPath, "%s", path.c_str());
        const std::string extension = path.substr(path.size() - 4);
        if (extension == ".ogg" || extension == ".mp3" || extension == ".wma")
            script.Then([](platform::testing::DialogDriver& user) { user.Press(IDC_EXPORT_OK); });
        return doc->SaveDocument();
    }

    // What the same save writes to a fresh name, to hold a target against.
    Bytes Reference(const std::string& extension)
    {
        const std::string path = folder + "/reference." + extension;
        EXPECT_EQ(SaveTo(path), RESULT_OK);
        Bytes bytes = ReadBytes(path);
        fs::remove(path);
        return bytes;
    }

    // The new file, as far as a save can repeat itself: an Ogg stream takes a
    // new serial number each time, so encoded files are held to their size
    // and their first bytes.
    static void ExpectSaved(const std::string& path, const Bytes& reference)
    {
        const Bytes written = ReadBytes(path);
        ASSERT_EQ(written.size(), reference.size()) << path;
        EXPECT_EQ(Slice(written, 0, 4), Slice(reference, 0, 4)) << path;
    }

    int FilesNamed(const std::string& part)
    {
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            count += entry.path().filename().string().find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    platform::testing::ModalScript script;
};

TEST_F(EditorDocSaveTargetTest, PrivateFileKeepsItsPermissionsAndOwner)
{
    for (const char* extension : kExtensions) {
        SCOPED_TRACE(extension);
        const Bytes reference = Reference(extension);
        const std::string target = folder + "/private." + extension;
        WriteOld(target);
        ::chmod(target.c_str(), 0600);
        // Only a process that may give files away can show the owner kept.
        const bool mayGiveAway = ::geteuid() == 0 && ::chown(target.c_str(), 65534, 65534) == 0;
        ASSERT_EQ(SaveTo(target), RESULT_OK);
        ExpectSaved(target, reference);
        const struct stat after = StatOf(target);
        EXPECT_EQ(after.st_mode & 07777, 0600u);
        if (mayGiveAway) {
            EXPECT_EQ(after.st_uid, 65534u);
            EXPECT_EQ(after.st_gid, 65534u);
        }
        EXPECT_EQ(FilesNamed(".new"), 0);
    }
}

// A relative link to a link to the file: both links stay links, and the file
// at the end of the chain, in a folder of its own, takes the new contents.
TEST_F(EditorDocSaveTargetTest, SaveThroughLinksWritesTheFileTheyName)
{
    fs::create_directories(folder + "/music/real");
    fs::create_directories(folder + "/links");
    for (const char* extension : kExtensions) {
        SCOPED_TRACE(extension);
        const Bytes reference = Reference(extension);
        const std::string real = folder + "/music/real/song." + extension;
        const std::string middle = folder + "/links/middle." + extension;
        const std::string link = folder + "/song." + extension;
        WriteOld(real);
        ::chmod(real.c_str(), 0640);
        fs::create_symlink(real, middle);
        fs::create_symlink(std::string("links/middle.") + extension, link);

        ASSERT_EQ(SaveTo(link), RESULT_OK);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(middle));
        ExpectSaved(real, reference);
        EXPECT_EQ(StatOf(real).st_mode & 07777, 0640u);
        EXPECT_EQ(FilesNamed(".new"), 0);
        EXPECT_EQ(std::string(doc->documentPath), link);
    }
}

TEST_F(EditorDocSaveTargetTest, HardLinkedFileKeepsItsLinks)
{
    for (const char* extension : kExtensions) {
        SCOPED_TRACE(extension);
        const Bytes reference = Reference(extension);
        const std::string first = folder + "/first." + extension;
        const std::string second = folder + "/second." + extension;
        WriteOld(first);
        fs::create_hard_link(first, second);
        const ino_t inode = StatOf(first).st_ino;

        ASSERT_EQ(SaveTo(first), RESULT_OK);
        ExpectSaved(first, reference);
        EXPECT_EQ(ReadBytes(second), ReadBytes(first));
        EXPECT_EQ(StatOf(second).st_ino, inode);
        EXPECT_EQ(StatOf(first).st_nlink, 2u);
        EXPECT_EQ(FilesNamed(".new"), 0);
        EXPECT_EQ(FilesNamed("wave_write_"), 0);
    }
}

// The target lies on another file system than the run temp folder: the copy
// made beside it takes the old file's permissions too.
TEST_F(EditorDocSaveTargetTest, CopyFromAnotherFileSystemKeepsThePermissions)
{
    for (const char* extension : {"wav", "pcm"}) {
        SCOPED_TRACE(extension);
        const std::string target = folder + "/far." + extension;
        WriteOld(target);
        ::chmod(target.c_str(), 0600);
        platform::InjectFileFault(platform::FileOp::Move, "wave_write_", EXDEV);
        ASSERT_EQ(SaveTo(target), RESULT_OK);
        platform::ClearFileFaults();
        EXPECT_EQ(StatOf(target).st_mode & 07777, 0600u);
        EXPECT_NE(ReadBytes(target).size(), 12u);
        EXPECT_EQ(FilesNamed(".new"), 0);
        EXPECT_EQ(FilesNamed("wave_write_"), 0);
    }
}

// A full disk part-way through the temp copy takes the copy away with the
// save; a copy kept after a failed move, which the message names, has a
// name the next start's purge clears.
TEST_F(EditorDocSaveTargetTest, FailedSaveLeavesNoTempFileThePurgeWouldMiss)
{
    for (const char* extension : {"wav", "pcm"}) {
        SCOPED_TRACE(extension);
        const std::string target = folder + "/full." + extension;
        WriteOld(target);
        platform::InjectFileFault(platform::FileOp::Write, "wave_write_", ENOSPC);
        EXPECT_EQ(SaveTo(target), RESULT_FAILED);
        platform::ClearFileFaults();
        EXPECT_EQ(FilesNamed("wave_write_"), 0);
        EXPECT_EQ(ReadBytes(target).size(), 12u);

        platform::InjectFileFault(platform::FileOp::Move, "wave_write_", ENOSPC);
        EXPECT_EQ(SaveTo(target), RESULT_FAILED);
        platform::ClearFileFaults();
        ASSERT_EQ(FilesNamed("wave_write_"), 1);
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("wave_write_", 0) == 0) {
                EXPECT_TRUE(IsTempFileName(name)) << name;
                fs::remove(entry.path());
            }
        }
    }
}

// A save of a file with two links stopped part way through writing it over
// in place (a full disk, or a kill, would stop it there): the whole new file
// waits beside it, recorded in the run folder, and the next start's purge of
// that folder finishes the save. Each writer is tried.
TEST_F(EditorDocSaveTargetTest, HardLinkedFileCutShortIsMadeWholeByTheNextStart)
{
    const std::string base = folder + "/temp", run = base + "/20261216093000", music = folder + "/music";
    fs::create_directories(run);
    fs::create_directories(music);
    platform::SetPlacementRecordFolder(run);
    for (const char* extension : kExtensions) {
        SCOPED_TRACE(extension);
        const Bytes reference = Reference(extension);
        const std::string first = music + "/cut." + extension, second = music + "/other." + extension;
        WriteOld(first);
        fs::create_hard_link(first, second);

        platform::InjectFileFault(platform::FileOp::Write, "music/cut.", EIO);
        EXPECT_EQ(SaveTo(first), RESULT_FAILED);
        platform::ClearFileFaults();
        EXPECT_NE(ReadBytes(first).size(), 12u);
        EXPECT_EQ(FilesNamed(std::string(".cut.") + extension + ".wendmoor-"), 1);

        PurgeRunFolder(base, run);
        ExpectSaved(first, reference);
        EXPECT_EQ(ReadBytes(second), ReadBytes(first));
        EXPECT_EQ(StatOf(first).st_nlink, 2u);
        EXPECT_EQ(FilesNamed(".wendmoor-"), 0);
        fs::remove(first);
        fs::remove(second);
        fs::create_directories(run);
    }
    platform::SetPlacementRecordFolder("");
}

} // namespace
