#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "ReplacementFile.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<uint8_t> kNew = {'n', 'e', 'w', ' ', 'b', 'y', 't', 'e', 's'};
const std::vector<uint8_t> kOther = {'s', 'o', 'm', 'e', 'o', 'n', 'e', ' ', 'e', 'l', 's', 'e'};

struct stat StatusOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What commits the new contents: for a file of one name a rename, for one
// of several an in-place write; each must land on the file it read.
struct LinkCase {
    const char* name;
    bool secondName;
};

const LinkCase kLinkCases[] = {{"one name", false}, {"two names", true}};

// The old file, under a second name where the case asks, and its
// replacement holding the new contents, not yet committed.
struct PendingReplacement {
    explicit PendingReplacement(const LinkCase& c)
    {
        WriteBytes(file, kOld);
        if (c.secondName) {
            EXPECT_EQ(::link(file.c_str(), second.c_str()), 0);
        }
        replacement = std::make_unique<ReplacementFile>(file, StatusOf(file), "test");
        EXPECT_TRUE(replacement->Write(kNew.data(), kNew.size()));
    }

    ScratchFolder folder;
    const std::string file = folder.File("song"), second = folder.File("second");
    std::unique_ptr<ReplacementFile> replacement;
};

TEST(ReplacementFile, NewContentsReachEveryNameOfTheFile)
{
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        PendingReplacement p(c);

        ASSERT_TRUE(p.replacement->Commit());

        EXPECT_EQ(ReadBytes(p.file), kNew);
        if (c.secondName) {
            EXPECT_EQ(ReadBytes(p.second), kNew);
        }
        EXPECT_EQ(FolderNames(p.folder.Path()).size(), c.secondName ? 2u : 1u);
        EXPECT_FALSE(p.replacement->Write(kNew.data(), kNew.size()));
    }
}

TEST(ReplacementFile, AFilePutInTheTargetsPlaceSinceItWasReadIsLeftAlone)
{
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        PendingReplacement p(c);

        // Another program saves its own version meanwhile, by a rename.
        const std::string theirs = p.folder.File("theirs");
        WriteBytes(theirs, kOther);
        ASSERT_EQ(::rename(theirs.c_str(), p.file.c_str()), 0);

        EXPECT_FALSE(p.replacement->Commit());
        EXPECT_EQ(ReadBytes(p.file), kOther);
        if (c.secondName) {
            EXPECT_EQ(ReadBytes(p.second), kOld);
        }
        EXPECT_EQ(FolderNames(p.folder.Path()).size(), c.secondName ? 2u : 1u);
    }
}

TEST(ReplacementFile, ALargeWriteAndACopiedRangeKeepTheirOrder)
{
    ScratchFolder folder;
    const std::string file = folder.File("song"), source = folder.File("source");
    std::vector<uint8_t> big(3u << 20);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = uint8_t(i * 7 + i / 251);
    WriteBytes(file, kOld);
    WriteBytes(source, big);
    const int sourceFd = ::open(source.c_str(), O_RDONLY);
    ASSERT_GE(sourceFd, 0);

    ReplacementFile replacement(file, StatusOf(file), "test");
    ASSERT_TRUE(replacement.Write(kNew.data(), kNew.size()));
    ASSERT_TRUE(replacement.Write(big.data(), big.size()));
    ASSERT_TRUE(replacement.CopyFrom(sourceFd, 5, 200005));
    ASSERT_TRUE(replacement.Write(kOld.data(), kOld.size()));
    ASSERT_TRUE(replacement.Commit());
    ::close(sourceFd);

    std::vector<uint8_t> expected = kNew;
    expected.insert(expected.end(), big.begin(), big.end());
    expected.insert(expected.end(), big.begin() + 5, big.begin() + 200005);
    expected.insert(expected.end(), kOld.begin(), kOld.end());
    EXPECT_TRUE(ReadBytes(file) == expected);
}

// While it is written the new file has no name, where the file system
// allows, so a program killed meanwhile leaves nothing; elsewhere a hidden
// one, which a commit that fails takes away as well.
TEST(ReplacementFile, NothingStaysBesideTheFileWhileWrittenOrAfterAFailure)
{
    for (const bool nameless : {true, false}) {
        for (const LinkCase& c : kLinkCases) {
            SCOPED_TRACE(std::string(c.name) + (nameless ? ", nameless" : ", hidden"));
            ReplacementFile::AllowNamelessFiles(nameless);
            PendingReplacement p(c);
            const size_t names = c.secondName ? 2u : 1u;
            EXPECT_EQ(FolderNames(p.folder.Path()).size(), nameless ? names : names + 1);

            // Another program saves its own version meanwhile, so the commit fails.
            const std::string theirs = p.folder.File("theirs");
            WriteBytes(theirs, kOther);
            ASSERT_EQ(::rename(theirs.c_str(), p.file.c_str()), 0);
            EXPECT_FALSE(p.replacement->Commit());
            EXPECT_EQ(ReadBytes(p.file), kOther);
            EXPECT_EQ(FolderNames(p.folder.Path()).size(), names);
        }
    }
    ReplacementFile::AllowNamelessFiles(true);
}

} // namespace
