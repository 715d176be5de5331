/*
 * Checks WMA attribute reads and writes on tagged files that are built in memory and written to a
 * scratch folder. The tests share one cached fixture holding text, numbers, a flag and bytes, call
 * get or set on a copy of it or of a variant, and then look at the file itself: its text read
 * back, its audio part, its inode, mode and links, and the folder's entries. A tag reader and a
 * decoder confirm that others understand what set stored. Failure cases compare the whole file
 * with the bytes written at the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AsfTagFixture.h"
#include "AudioFixtures.h"
#include "DecoderFixtures.h"
#include "FileTags.h"
#include "ScratchFolder.h"
#include "WmaAttributeCalls.h"

namespace {

// Type codes stored with each extended attribute. The byte count given to NumberValue goes with
// the code: four for a flag or dword, eight for a qword, two for a word.
constexpr uint16_t kText = 0, kBytes = 1, kFlag = 2, kDword = 3, kQword = 4, kWord = 5;

// 1500 characters of two bytes make 3000 bytes, more than the 2047 a get returns. As 2047 is odd,
// a plain cut there would split a character, so the expected text is 2046 bytes, or 1023 whole
// characters.
const std::string kLongAccented = [] {
    std::string text;
    for (int i = 0; i < 1500; ++i)
        text += "\xC3\xA9"; // é, two bytes in UTF-8
    return text;
}();

AsfTestTags TagsOfEveryKind()
{
    AsfTestTags tags;
    tags.description = {"Caf\xC3\xA9 \xE2\x98\x95", "The Author", "(c) 2026", "A long description", "PG"};
    tags.extended = {
        {"WM/AlbumTitle", kText, Utf16Value("Album")},
        {"WM/TrackNumber", kDword, NumberValue(7, 4)},
        {"WM/Year", kText, Utf16Value("1999")},
        {"WM/GenreID", kWord, NumberValue(13, 2)},
        {"WM/EncodingTime", kQword, NumberValue(128000000000ull, 8)},
        {"IsVBR", kFlag, NumberValue(1, 4)},
        {"WM/MCDI", kBytes, {1, 2, 3, 4}},
        {"WM/Lyrics", kText, Utf16Value(kLongAccented)},
    };
    return tags;
}

const std::vector<uint8_t>& TaggedFixture()
{
    static const std::vector<uint8_t> fixture = WithAsfTags(FixtureOf(DecoderKind::Wma), TagsOfEveryKind());
    return fixture;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Uses lstat, so a symbolic link is described itself and not the file it points to.
struct stat StatusOf(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

} // namespace

TEST(Gristlet, GetsEveryKindOfAttributeAsText)
{
    WmaAttributeCalls calls;
    ASSERT_TRUE(calls.Loaded());
    ScratchFolder folder;
    const std::string path = folder.File("tagged.wma");
    WriteBytes(path, TaggedFixture());
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"Title", "Caf\xC3\xA9 \xE2\x98\x95"},
        {"Author", "The Author"},
        {"Copyright", "(c) 2026"},
        {"Description", "A long description"},
        {"Rating", "PG"},
        {"WM/AlbumTitle", "Album"},
        {"WM/TrackNumber", "7"},
        {"WM/GenreID", "13"},
        {"WM/EncodingTime", "128000000000"},
        {"IsVBR", "1"},
        {"WM/MCDI", ""},            // bytes have no text
        {"WM/Genre", ""},           // missing
        {"wm/albumtitle", ""},      // names are kept as they are
        {"WM/Lyrics", kLongAccented.substr(0, 2046)}, // cut at a whole character
    };
    // Missing names and byte values also report success with an empty text, so a caller cannot
    // tell them from an empty attribute by the result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AttributeRead read = calls.Get(path, c.name);
        EXPECT_EQ(read.result, WMA_ATTRIBUTE_OK);
        EXPECT_TRUE(read.terminated);
        EXPECT_EQ(read.value, c.value);
    }
}

TEST(Gristlet, SetStoresTheValueAndLeavesTheAudioAsItWas)
{
    WmaAttributeCalls calls;
    OutsideDecoderCalls decoders;
    AsfTestTags bare;
    bare.withDescription = bare.withExtended = false;
    const struct {
        const char* what;
        std::vector<uint8_t> fixture;
        const char* name;
        std::string value;
        const char* libavKey; // how libavformat names it; null: not a text it shows
        bool keepsHeaderSize = false;
    } cases[] = {
        {"title replaced", TaggedFixture(), "Title", "Neuer Titel \xC3\xBC", "title"},
        {"description grows", TaggedFixture(), "Description", std::string(3000, 'd'), "comment"},
        {"author emptied", TaggedFixture(), "Author", "", nullptr},
        {"text replaced", TaggedFixture(), "WM/AlbumTitle", "Second Album", "album"},
        {"number stays a number", TaggedFixture(), "WM/TrackNumber", "12", "track", true},
        {"number becomes text", TaggedFixture(), "WM/TrackNumber", "12a", "track"},
        {"bytes become text", TaggedFixture(), "WM/MCDI", "disc", "wm/mcdi"},
        {"new WM/ name", TaggedFixture(), "WM/Mood", "Calm", "wm/mood"},
        {"name with odd case", TaggedFixture(), "WM/genre", "Jazz", "genre"},
        {"title into a file without descriptions", FixtureOf(DecoderKind::Wma), "Title", "First", "title"},
        {"WM/ name into a bare header", WithAsfTags(FixtureOf(DecoderKind::Wma), bare), "WM/Genre", "Rock",
         "genre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder.File("song.wma");
        WriteBytes(path, c.fixture);
        ASSERT_EQ(calls.Set(path, c.name, c.value), WMA_ATTRIBUTE_OK);

        // A get returns at most 2047 bytes: the 3000-letter description reads back as its first
        // 2047 letters, while the tag reader further down must show all 3000.
        EXPECT_EQ(calls.Get(path, c.name).value, c.value.substr(0, 2047));
        EXPECT_EQ(calls.Get(path, "Copyright").value, c.fixture == TaggedFixture() ? "(c) 2026" : "");
        const std::vector<uint8_t> after = ReadBytes(path);
        EXPECT_EQ(AsfBody(after), AsfBody(c.fixture));
        // 12 fits the four-byte number that held 7, so the header keeps its length; 12a does not
        // parse as a number and has to be stored as text.
        if (c.keepsHeaderSize) {
            EXPECT_EQ(AsfHeaderSize(after), AsfHeaderSize(c.fixture));
        }
        if (c.libavKey != nullptr) {
            EXPECT_EQ(ReadFileTags(path)[c.libavKey], c.value);
        }
        EXPECT_EQ(decoders.Torvane(path, folder.File("out.pcm")).channels, 2);
        EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"out.pcm", "song.wma"}));
    }
}

TEST(Gristlet, AnEmptyValueRemovesAnExtendedAttribute)
{
    WmaAttributeCalls calls;
    ScratchFolder folder;
    const std::string path = folder.File("song.wma");
    WriteBytes(path, TaggedFixture());
    ASSERT_EQ(calls.Set(path, "WM/AlbumTitle", ""), WMA_ATTRIBUTE_OK);
    EXPECT_EQ(ReadFileTags(path).count("wm/albumtitle"), 0u);
    EXPECT_EQ(calls.Get(path, "WM/Year").value, "1999");
}

TEST(Gristlet, ASetThatChangesNothingLeavesTheFileAlone)
{
    WmaAttributeCalls calls;
    ScratchFolder folder;
    const std::string path = folder.File("song.wma");
    WriteBytes(path, TaggedFixture());
    const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    // An old fixed time, set before the first status is taken, so that any later write would show
    // as a newer one.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
    const struct stat before = StatusOf(path);
    // Each value is what a get would give, but for the lyrics: those are passed whole, 3000 bytes,
    // and must match the stored text rather than its 2046-byte cut. For the byte attribute and the
    // missing name an empty text means no change.
    const struct {
        const char* name;
        std::string value;
    } cases[] = {{"Title", "Caf\xC3\xA9 \xE2\x98\x95"}, {"WM/TrackNumber", "7"}, {"IsVBR", "1"},
                 {"WM/MCDI", ""}, {"WM/Genre", ""}, {"WM/Lyrics", kLongAccented}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calls.Set(path, c.name, c.value), WMA_ATTRIBUTE_OK);
        const struct stat after = StatusOf(path);
        // The inode would change if the file were replaced by a new one, the time if it were
        // written in place.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(ReadBytes(path), TaggedFixture());
    }
}

TEST(Gristlet, TheFileKeepsItsModeLinksAndName)
{
    WmaAttributeCalls calls;
    ScratchFolder folder;
    const std::string real = folder.File("real.wma"), link = folder.File("link.wma"), second = folder.File("second.wma");

    WriteBytes(real, TaggedFixture());
    ASSERT_EQ(::symlink("real.wma", link.c_str()), 0);
    for (const mode_t mode : {0600, 0644, 0640}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(real.c_str(), mode), 0);
        // The title differs in each round, since setting the value already stored leaves the file
        // alone and would test nothing.
        const std::string title = "Through the link " + std::to_string(mode);
        ASSERT_EQ(calls.Set(link, "Title", title), WMA_ATTRIBUTE_OK);
        EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
        EXPECT_EQ(calls.Get(real, "Title").value, title);
        EXPECT_EQ(StatusOf(real).st_mode & 07777, mode);
    }

    // Only a process that may give files away can check the owner is kept.
    if (::chown(real.c_str(), 4321, 4322) == 0) {
        ASSERT_EQ(calls.Set(link, "Title", "Owner kept"), WMA_ATTRIBUTE_OK);
        EXPECT_EQ(StatusOf(real).st_uid, 4321u);
        EXPECT_EQ(StatusOf(real).st_gid, 4322u);
    }

    // With a second name for the file, a set has to write into the same inode: swapping in a new
    // file would leave the other name with the old title and drop the link count to 1.
    ASSERT_EQ(::link(real.c_str(), second.c_str()), 0);
    ASSERT_EQ(calls.Set(real, "Title", "Both links"), WMA_ATTRIBUTE_OK);
    EXPECT_EQ(StatusOf(real).st_nlink, 2u);
    EXPECT_EQ(calls.Get(second, "Title").value, "Both links");
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"link.wma", "real.wma", "second.wma"}));
}

TEST(Gristlet, AFailedWriteLeavesTheOldFileAndNoStrayFile)
{
    WmaAttributeCalls calls;
    ScratchFolder folder;
    const std::string path = folder.File("song.wma");
    WriteBytes(path, TaggedFixture());
    // Writes past the limit fail, as on a full disk; the signal is the
    // process's to ignore, so the write reports the failure instead.
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    // Half the file's size makes a rewrite run out part way. Only the soft limit moves, so the
    // process can raise it again without privileges.
    small.rlim_cur = TaggedFixture().size() / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and handler are back, so a failed check
    // cannot leave them changed for later tests.
    const int result = calls.Set(path, "Title", "Never stored");
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, WMA_ATTRIBUTE_FAILED);
    EXPECT_EQ(ReadBytes(path), TaggedFixture());
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"song.wma"}));
}

TEST(Gristlet, ValuesTheFormatCannotHoldAreRefused)
{
    WmaAttributeCalls calls;
    ScratchFolder folder;
    const std::string path = folder.File("song.wma");
    WriteBytes(path, TaggedFixture());
    // An existing description, an existing extended text and a new name. Ten megabytes of letters
    // take about twenty as UTF-16, far more than a 16-bit length can state.
    for (const char* name : {"Title", "WM/Lyrics", "WM/Brand new"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(calls.Set(path, name, std::string(10 << 20, 'v')), WMA_ATTRIBUTE_FAILED);
        EXPECT_EQ(ReadBytes(path), TaggedFixture());
    }
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"song.wma"}));
}

TEST(Gristlet, OtherFilesAreRefusedAndLeftAlone)
{
    WmaAttributeCalls calls;
    ScratchFolder folder;
    std::vector<uint8_t> headerPastTheEnd = TaggedFixture();
    // The size is a little-endian 64-bit field at byte 16, so its fourth byte adds 0x7F000000,
    // about two gigabytes.
    headerPastTheEnd[16 + 3] = 0x7F; // the header's size field, far past the file
    std::vector<uint8_t> cutInsideTheHeader(TaggedFixture().begin(), TaggedFixture().begin() + 200);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"wave", FixtureOf(DecoderKind::Wave)},
        {"mp3", FixtureOf(DecoderKind::Mp3)},
        {"ogg", OggFixture()},
        {"empty", {}},
        {"header past the end", headerPastTheEnd},
        {"cut inside the header", cutInsideTheHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File("file.wma");
        WriteBytes(path, c.bytes);
        const AttributeRead read = calls.Get(path, "Title");
        EXPECT_EQ(read.result, WMA_ATTRIBUTE_FAILED);
        EXPECT_EQ(read.value, "");
        EXPECT_EQ(calls.Set(path, "Title", "x"), WMA_ATTRIBUTE_FAILED);
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
    EXPECT_EQ(calls.Get(folder.File("missing.wma"), "Title").result, WMA_ATTRIBUTE_FAILED);
    EXPECT_EQ(calls.Set(folder.File("missing.wma"), "Title", "x"), WMA_ATTRIBUTE_FAILED);
    EXPECT_EQ(calls.Set(folder.Path(), "Title", "x"), WMA_ATTRIBUTE_FAILED);
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"file.wma"}));
}

TEST(Gristlet, DamagedHeadersAreRefusedAndOddOnesRead)
{
    WmaAttributeCalls calls;
    // Overwrites bytes in place without changing the file's length, so the offsets found in the
    // good fixture hold for the damaged copy.
    const auto damaged = [](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> file = TaggedFixture();
        std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(at));
        return file;
    };
    const size_t description = DescriptionObjectAt(TaggedFixture(), false);
    const size_t extended = DescriptionObjectAt(TaggedFixture(), true);
    // Zero means the object was not found; going on would damage the file's head instead of the
    // object.
    ASSERT_NE(description, 0u);
    ASSERT_NE(extended, 0u);
    AsfTestTags padded = TagsOfEveryKind();
    padded.padding = 10 << 20;
    // The header's own head takes 30 bytes: 16 of GUID, 8 of size, 4 of object count, 2 reserved.
    // The first object thus starts at 30 with its size at 46. Offset 24 is the field after GUID
    // and size: the object count in the header, the title length in one description object and the
    // number of descriptors in the other.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        // False where a size, length or count contradicts the bytes around it. The huge object
        // count is expected to read, so a file may not be refused for that number alone.
        bool readable;
    } cases[] = {
        {"first object past the header's end", damaged(30 + 16, {0xFF, 0xFF, 0xFF, 0x00}), false},
        {"first object shorter than its head", damaged(30 + 16, {0x10, 0, 0, 0, 0, 0, 0, 0}), false},
        {"object size of 2^64-1", damaged(30 + 16, std::vector<uint8_t>(8, 0xFF)), false},
        {"title length past the object", damaged(description + 24, {0xFF, 0xFF}), false},
        {"more descriptors than there are", damaged(extended + 24, {0xFF, 0xFF}), false},
        {"object count of 2^32-1", damaged(24, {0xFF, 0xFF, 0xFF, 0xFF}), true},
        {"ten megabytes of padding in the header", WithAsfTags(FixtureOf(DecoderKind::Wma), padded), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder.File("song.wma");
        WriteBytes(path, c.bytes);
        const AttributeRead read = calls.Get(path, "Title");
        EXPECT_EQ(read.result, c.readable ? WMA_ATTRIBUTE_OK : WMA_ATTRIBUTE_FAILED);
        EXPECT_EQ(read.value, c.readable ? "Caf\xC3\xA9 \xE2\x98\x95" : "");
        // WM/Mood is in none of the files, so a set that works has to add to the header and still
        // leave the body after it unchanged.
        EXPECT_EQ(calls.Set(path, "WM/Mood", "Calm"), c.readable ? WMA_ATTRIBUTE_OK : WMA_ATTRIBUTE_FAILED);
        EXPECT_EQ(calls.Get(path, "WM/Mood").value, c.readable ? "Calm" : "");
        if (!c.readable) {
            EXPECT_EQ(ReadBytes(path), c.bytes);
        }
        EXPECT_EQ(AsfBody(ReadBytes(path)), AsfBody(c.bytes));
        EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"song.wma"}));
    }
}
