// Halvoke rewriting the comments of Ogg Vorbis files made at test time,
// loaded from the program folder as Editor loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "AudioFixtures.h"
#include "HalvokeCalls.h"
#include "OggLayout.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "platform/OggVorbisDecoder.h"
#include "platform/testing/FileOwner.h"
#include "platform/testing/FileSizeLimit.h"

namespace fs = std::filesystem;

namespace {

constexpr int kChannels = 2;
constexpr int kRate = 44100;

std::vector<uint8_t> OggTone(const std::vector<std::string>& comments, int serial = 1)
{
    return EncodeOggVorbis(ToneSignal::Make(20000, kChannels, kRate, 8000.0), kChannels, kRate, comments, serial);
}

std::vector<uint8_t> Join(std::vector<uint8_t> first, const std::vector<uint8_t>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Streams in one chain need different serials: 0 gives 1 and 1 gives 7920. Stream 0 matches
// OggTone's default serial, which the test of the long stream relies on.
int SerialOf(size_t stream)
{
    return int(stream) * 7919 + 1;
}

// One stream of the tone for each comment list, one after another.
std::vector<uint8_t> Chained(const std::vector<std::vector<std::string>>& streams)
{
    std::vector<uint8_t> file;
    for (size_t s = 0; s < streams.size(); ++s)
        file = Join(file, OggTone(streams[s], SerialOf(s)));
    return file;
}

// The comments of each stream as the program's own Ogg decoder reads them.
class CommentLog : public platform::OggVorbisListener {
public:
    void SourceOpened(uint64_t) override {}
    bool BytesRead(uint64_t) override { return true; }
    void StreamComments(const std::vector<std::string>& comments) override { streams.push_back(comments); }

    std::vector<std::vector<std::string>> streams;
};

// A failed decode gives an empty list, which matches no expectation here, as each one names at
// least one stream. The decoded audio stays at pcmPath, so callers that list the folder afterwards
// remove it first.
std::vector<std::vector<std::string>> DecodedComments(const std::string& path, const std::string& pcmPath)
{
    CommentLog log;
    platform::OggVorbisDecoder decoder(log);
    if (decoder.Decode(path, pcmPath).status != platform::OggVorbisStatus::Ok)
        return {};
    return log.streams;
}

// Everything but the comment header, which the rewrite alone may change,
// and the page numbers, consecutive from 0 in every stream.
void ExpectSameAudio(const OggLayout& before, const OggLayout& after)
{
    // The fatal checks return from this helper alone, not from the calling test. They come before
    // the loops because the loops index the new streams and packets by the old counts.
    ASSERT_TRUE(after.intact);
    ASSERT_EQ(after.streams.size(), before.streams.size());
    for (size_t s = 0; s < before.streams.size(); ++s) {
        const OggLogicalStream& old = before.streams[s];
        const OggLogicalStream& now = after.streams[s];
        EXPECT_EQ(now.serial, old.serial);
        // The vendor text sits in the comment packet, which the packet loop skips, so it is
        // compared on its own.
        EXPECT_EQ(now.vendor, old.vendor);
        ASSERT_EQ(now.packets.size(), old.packets.size());
        for (size_t p = 0; p < old.packets.size(); ++p) {
            // Packet 0 identifies the stream, 1 holds the comments and 2 the codebooks; audio
            // follows.
            if (p != 1) {
                EXPECT_TRUE(now.packets[p] == old.packets[p]) << "stream " << s << " packet " << p;
            }
        }
        for (size_t n = 0; n < now.pageNumbers.size(); ++n)
            EXPECT_EQ(now.pageNumbers[n], n) << "stream " << s;
    }
}

class HalvokeTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test calls through a function
    // that was not found.
    void SetUp() override { ASSERT_TRUE(calls.Loaded()); }

    void WriteSong(const std::vector<uint8_t>& bytes)
    {
        WriteBytes(song, bytes);
        // The temp file exists before the rewrite, as an empty file, so the folder checks prove
        // its removal.
        WriteBytes(temp, {});
    }

    // Declared before the two paths, whose initialisers use it: members are built in this order.
    ScratchFolder folder;
    HalvokeCalls calls;
    const std::string song = folder.File("song.ogg");
    // The program's temp file; the library removes it whatever happens.
    const std::string temp = folder.File("ogg_update_comment_0");
};

struct RewriteCase {
    const char* name;
    std::vector<std::vector<std::string>> streamsBefore; // one entry per chained stream
    CommentPairs after;
};

TEST_F(HalvokeTest, FileCarriesExactlyTheAddedCommentsWithTheAudioUntouched)
{
    const std::string longKey(63, 'K');
    const std::string longValue = std::string(1021, 'v') + "\xC3\xA9"; // 1023 bytes, ending in UTF-8
    const RewriteCase cases[] = {
        {"basic keys replace old ones, lower case kept apart",
         {{"TITLE=Old", "ENCODER=tool"}},
         {{"TITLE", "New"}, {"ARTIST", ""}, {"ALBUM", "A"}, {"TRACKNUMBER", "3"}, {"DATE", ""}, {"GENRE", "Folk"},
          {"COMMENT", ""}, {"title", "lower"}}},
        {"every comment removed", {{"TITLE=Old", "ARTIST=Someone"}}, {}},
        {"key and value at the editor's limits", {{}}, {{longKey, longValue}}},
        {"value with separators and new lines", {{"A=1"}}, {{"COMMENT", "a=b\nsecond line=\r\n"}}},
        {"value of ten megabytes over many pages", {{"TITLE=Old"}}, {{"COMMENT", std::string(10 << 20, 'x')}}},
        {"each chained stream rewritten", {{"TITLE=First"}, {"TITLE=Second", "X=y"}}, {{"TITLE", "Both"}}},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> original = Chained(c.streamsBefore);
        WriteSong(original);

        ASSERT_EQ(calls.Rewrite(song, temp, c.after), HALVOKE_OK);

        ExpectSameAudio(ReadOggLayout(original), ReadOggLayout(ReadBytes(song)));
        // One call rewrites every stream with the same list, so the expectation repeats it once
        // per stream.
        const std::vector<std::vector<std::string>> expected(c.streamsBefore.size(), CommentTexts(c.after));
        EXPECT_EQ(DecodedComments(song, folder.File("pcm")), expected);
        // The decoder's output goes first, or the folder check would count it as a stray file.
        fs::remove(folder.File("pcm"));
        EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"song.ogg"});
    }
}

// One page of an Ogg file as its bytes, with what the test looks at.
struct OggPage {
    std::vector<uint8_t> bytes;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    bool header = false;
};

// Little-endian: bytes 01 02 00 00 give 513. Each byte is widened to unsigned before the shift,
// since an int cannot hold a high byte moved up by 24.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// A page is a header page while its stream has not yet finished its three
// header packets; a packet finishes at each lacing value below 255.
std::vector<OggPage> PagesOf(const std::vector<uint8_t>& file)
{
    std::vector<OggPage> pages;
    std::map<uint32_t, int> finishedPackets;
    // A page has 27 fixed bytes, the last of them the number of lacing values, then those values,
    // then the body. Scanning stops once fewer than 27 bytes are left.
    for (size_t at = 0; at + 27 <= file.size();) {
        const size_t segments = file[at + 26];
        size_t size = 27 + segments;
        int finishing = 0;
        for (size_t i = 0; i < segments; ++i) {
            // The lacing values add up to the body. With 255, 255 and 10 the page takes 27 + 3 +
            // 520 = 550 bytes and finishes one packet; a value of 255 says that the packet goes
            // on.
            size += file[at + 27 + i];
            finishing += file[at + 27 + i] < 255 ? 1 : 0;
        }
        OggPage page;
        // A last page cut short keeps the bytes there are instead of reading past the end.
        page.bytes.assign(file.begin() + long(at), file.begin() + long(std::min(at + size, file.size())));
        page.serial = Le32(page.bytes, 14);
        page.sequence = Le32(page.bytes, 18);
        int& finished = finishedPackets[page.serial];
        // Decided before this page's packets are counted, so the page that finishes the third
        // header packet is still a header page and the stream's next one is its first audio page.
        page.header = finished < 3;
        finished += finishing;
        pages.push_back(std::move(page));
        at += size;
    }
    return pages;
}

std::vector<OggPage> AudioPagesOf(const std::vector<OggPage>& pages, uint32_t serial, size_t* headerPages)
{
    std::vector<OggPage> audio;
    *headerPages = 0;
    for (const OggPage& page : pages) {
        if (page.serial != serial)
            continue;
        if (page.header)
            ++*headerPages;
        else
            audio.push_back(page);
    }
    return audio;
}

// The same bytes apart from the page number and the CRC.
std::vector<uint8_t> WithoutNumberAndChecksum(std::vector<uint8_t> page)
{
    // Bytes 18 to 21 hold the page number and 22 to 25 the CRC. The page comes by value, so the
    // caller's copy stays whole.
    std::fill(page.begin() + 18, page.begin() + 26, uint8_t(0));
    return page;
}

// Where the new headers take as many pages as the old ones, every later
// page is the old one byte for byte (it is copied whole); where they take
// more or fewer, only its number moves by the difference, and its CRC.
TEST_F(HalvokeTest, LaterPagesChangeOnlyWhenTheHeadersTakeAnotherNumberOfPages)
{
    // A page body holds at most 255 * 255 = 65025 bytes, so this comment needs at least four pages
    // and putting a short title in its place lowers the page count.
    const std::string big = "COMMENT=" + std::string(200000, 'c');
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> streamsBefore;
        CommentPairs after;
        std::vector<bool> asManyHeaderPages; // per stream
    } cases[] = {
        {"as many header pages in both streams", {{"TITLE=Old"}, {"TITLE=Other"}}, {{"TITLE", "New"}}, {true, true}},
        {"fewer in the first stream only", {{big}, {"TITLE=Other"}}, {{"TITLE", "New"}}, {false, true}},
        {"fewer in the second stream only", {{"TITLE=Old"}, {big}}, {{"TITLE", "New"}}, {true, false}},
        {"more in the one stream", {{"TITLE=Old"}}, {{"COMMENT", std::string(300000, 'x')}}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> original = Chained(c.streamsBefore);
        WriteSong(original);

        ASSERT_EQ(calls.Rewrite(song, temp, c.after), HALVOKE_OK);

        const std::vector<uint8_t> rewritten = ReadBytes(song);
        ExpectSameAudio(ReadOggLayout(original), ReadOggLayout(rewritten));
        const std::vector<OggPage> oldPages = PagesOf(original), newPages = PagesOf(rewritten);
        for (size_t s = 0; s < c.streamsBefore.size(); ++s) {
            const uint32_t serial = uint32_t(SerialOf(s));
            size_t oldHeaders = 0, newHeaders = 0;
            const std::vector<OggPage> before = AudioPagesOf(oldPages, serial, &oldHeaders);
            const std::vector<OggPage> after = AudioPagesOf(newPages, serial, &newHeaders);
            ASSERT_EQ(after.size(), before.size());
            // Without audio pages the loop below would pass having compared nothing.
            ASSERT_FALSE(before.empty());
            const bool sameCount = oldHeaders == newHeaders;
            // Makes sure the case really is what its name says, since the branch below follows the
            // measured counts.
            ASSERT_EQ(sameCount, c.asManyHeaderPages[s]) << "stream " << s;
            for (size_t p = 0; p < before.size(); ++p) {
                if (sameCount) {
                    EXPECT_TRUE(after[p].bytes == before[p].bytes) << "stream " << s << " page " << p;
                } else {
                    // Unsigned wrap-around does the subtraction: with five old header pages and
                    // two new ones the difference becomes 2^32 - 3, and adding it lowers each
                    // number by 3.
                    EXPECT_EQ(after[p].sequence, before[p].sequence + uint32_t(newHeaders - oldHeaders));
                    EXPECT_TRUE(WithoutNumberAndChecksum(after[p].bytes) == WithoutNumberAndChecksum(before[p].bytes))
                        << "stream " << s << " page " << p;
                }
            }
        }
        EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"song.ogg"});
    }
}

// The Ogg CRC: polynomial 0x04C11DB7, most significant bit first, over the
// page with its CRC field taken as zero.
uint32_t OggChecksum(const std::vector<uint8_t>& page)
{
    // Starts from zero and is not inverted at the end, unlike the common CRC-32.
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        crc ^= uint32_t(i >= 22 && i < 26 ? 0 : page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

void SetLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

// The tone's audio pages over and over, numbered on, for a stream of some
// megabytes without encoding minutes of audio.
std::vector<uint8_t> LongStream(size_t bytes)
{
    const std::vector<OggPage> pages = PagesOf(OggTone({"TITLE=Old"}));
    std::vector<uint8_t> file;
    uint32_t sequence = 0;
    auto append = [&](std::vector<uint8_t> page) {
        // The number goes in before the CRC is computed, as the CRC covers it. The page is a copy,
        // so the source pages can be appended again and again.
        SetLe32(page, 18, sequence++);
        SetLe32(page, 22, OggChecksum(page));
        file.insert(file.end(), page.begin(), page.end());
    };
    for (const OggPage& page : pages) {
        if (page.header)
            append(page.bytes);
    }
    // The stream ends only at the last page: the repeats lose their end flag.
    while (file.size() < bytes) {
        for (const OggPage& page : pages) {
            std::vector<uint8_t> repeat = page.bytes;
            // Byte 5 holds the page flags, and 4 marks the end of the stream.
            repeat[5] &= uint8_t(~4u);
            if (!page.header)
                append(repeat);
        }
    }
    // The unchanged last page still carries its end flag and closes the stream.
    append(pages.back().bytes);
    return file;
}

TEST_F(HalvokeTest, AStreamOfManyCopiedPartsKeepsItsPagesInOrder)
{
    const std::vector<uint8_t> original = LongStream(3 << 20);
    WriteSong(original);

    ASSERT_EQ(calls.Rewrite(song, temp, {{"TITLE", "New"}}), HALVOKE_OK);

    const std::vector<uint8_t> rewritten = ReadBytes(song);
    EXPECT_TRUE(ReadOggLayout(rewritten).intact);
    size_t oldHeaders = 0, newHeaders = 0;
    const std::vector<OggPage> before = AudioPagesOf(PagesOf(original), uint32_t(SerialOf(0)), &oldHeaders);
    const std::vector<OggPage> after = AudioPagesOf(PagesOf(rewritten), uint32_t(SerialOf(0)), &newHeaders);
    // An old and a new title of three letters need equally many header pages, so every later page
    // must be identical, numbers and CRCs included.
    ASSERT_EQ(newHeaders, oldHeaders);
    ASSERT_EQ(after.size(), before.size());
    for (size_t p = 0; p < before.size(); ++p)
        ASSERT_TRUE(after[p].bytes == before[p].bytes) << "page " << p;
}

TEST_F(HalvokeTest, RewriteKeepsModeAndOwner)
{
    using fs::perms;
    // 0600 against a new file's usual 0644; 0640 against the 0600 a unique
    // temp file starts with; set-group against an owner change clearing it.
    const perms modes[] = {perms::owner_read | perms::owner_write,
                           perms::owner_read | perms::owner_write | perms::group_read,
                           perms::set_gid | perms::owner_all | perms::group_read | perms::group_exec};
    const platform::testing::FileOwner stranger{4321, 8765};
    for (const perms mode : modes) {
        SCOPED_TRACE(int(mode));
        WriteSong(OggTone({"TITLE=Old"}));
        const bool gaveAway = platform::testing::GiveFileTo(song, stranger);
        // Set after the owner changes, as chown may clear the set-group bit.
        fs::permissions(song, mode);
        // Giving the file away needs privileges; without them the file must keep the owner it had.
        const platform::testing::FileOwner owner = platform::testing::OwnerOf(song);

        ASSERT_EQ(calls.Rewrite(song, temp, {{"TITLE", "New"}}), HALVOKE_OK);

        EXPECT_EQ(fs::status(song).permissions(), mode);
        EXPECT_EQ(platform::testing::OwnerOf(song), gaveAway ? stranger : owner);
        EXPECT_EQ(DecodedComments(song, folder.File("pcm")), std::vector<std::vector<std::string>>{{"TITLE=New"}});
        fs::remove(folder.File("pcm"));
    }
}

TEST_F(HalvokeTest, RewriteThroughALinkChangesTheFileItNamesAndKeepsTheLink)
{
    fs::create_directory(folder.File("music"));
    // The file lies in a folder of its own, so listing that folder shows whether the rewrite left
    // anything beside it.
    const std::string real = folder.File("music/song.ogg");
    WriteBytes(real, OggTone({"TITLE=Old"}));
    fs::create_symlink(real, folder.File("link.ogg"));
    WriteBytes(temp, {});

    ASSERT_EQ(calls.Rewrite(folder.File("link.ogg"), temp, {{"TITLE", "New"}}), HALVOKE_OK);

    EXPECT_TRUE(fs::is_symlink(folder.File("link.ogg")));
    // The link must still be a link with the same target: a rename onto its path would have put a
    // plain file there.
    EXPECT_EQ(fs::read_symlink(folder.File("link.ogg")), real);
    EXPECT_EQ(DecodedComments(real, folder.File("pcm")), std::vector<std::vector<std::string>>{{"TITLE=New"}});
    EXPECT_EQ(FolderNames(folder.File("music")), std::vector<std::string>{"song.ogg"});
}

TEST_F(HalvokeTest, TempFileThatIsTheSongItselfIsNotDeleted)
{
    WriteSong(OggTone({"TITLE=Old"}));
    // The library removes its temp file, so with one path for both it has to notice that this is
    // the song.
    ASSERT_EQ(calls.Rewrite(song, song, {{"TITLE", "New"}}), HALVOKE_OK);
    EXPECT_EQ(DecodedComments(song, folder.File("pcm")), std::vector<std::vector<std::string>>{{"TITLE=New"}});
}

// Packets of a good stream, for headers made to order.
std::vector<std::vector<uint8_t>> GoodPackets()
{
    return ReadOggLayout(OggTone({"TITLE=Old"})).streams.at(0).packets;
}

std::vector<uint8_t> WithCommentCount(uint32_t count)
{
    std::vector<std::vector<uint8_t>> packets = GoodPackets();
    std::vector<uint8_t>& comments = packets[1];
    // The comment packet starts with a type byte and the word vorbis, 7 bytes, then a 4-byte
    // vendor length and the vendor text; the count follows. With a vendor text of 44 bytes the
    // count is at 7 + 4 + 44 = 55.
    const size_t at = 7 + 4 + (comments[7] | comments[8] << 8 | comments[9] << 16 | size_t(comments[10]) << 24);
    for (int i = 0; i < 4; ++i)
        comments[at + size_t(i)] = uint8_t(count >> (8 * i));
    // The packets are paged anew after the change, rather than patched inside finished pages,
    // whose CRC would no longer match.
    return PageOggPackets(1, packets);
}

std::vector<uint8_t> OtherCodec()
{
    std::vector<std::vector<uint8_t>> packets = GoodPackets();
    const std::string head = "OpusHead\x01\x02\x38\x01\x44\xAC\x00\x00\x00\x00\x00";
    packets[0].assign(head.begin(), head.end());
    return PageOggPackets(1, packets);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> Flipped(std::vector<uint8_t> bytes, size_t at)
{
    // One changed bit without a new CRC, so the page no longer matches its checksum. An offset
    // past the end throws.
    bytes.at(at) ^= 0x10;
    return bytes;
}

// A second stream's pages between the first one's first and second page.
std::vector<uint8_t> Interleaved()
{
    const std::vector<uint8_t> first = OggTone({}, 1);
    const size_t firstPage = 28 + first[26] + first[27];
    std::vector<uint8_t> out(first.begin(), first.begin() + long(firstPage));
    out = Join(out, OggTone({}, 2));
    out.insert(out.end(), first.begin() + long(firstPage), first.end());
    return out;
}

struct RefusalCase {
    const char* name;
    std::function<std::vector<uint8_t>()> file; // not written when empty
    CommentPairs comments;
    int status;
};

TEST_F(HalvokeTest, RefusedRewriteLeavesTheFileByteForByteAndNothingBeside)
{
    const std::vector<uint8_t> good = OggTone({"TITLE=Old"});
    const CommentPairs title = {{"TITLE", "New"}};
    // A file that does not pass as whole Ogg Vorbis must give HALVOKE_NOT_VORBIS, a key that is
    // not allowed HALVOKE_BAD_CALL on a good file. In the case of A=B the first pair is
    // acceptable, so a comment accepted earlier must not reach the file either.
    const RefusalCase cases[] = {
        {"a wave file", [] { return MakeWave(2, 44100, 16, std::vector<uint8_t>(4000, 1)); }, title,
         HALVOKE_NOT_VORBIS},
        {"another codec in Ogg", OtherCodec, title, HALVOKE_NOT_VORBIS},
        {"comment count of 2^32-1", [] { return WithCommentCount(0xFFFFFFFFu); }, title, HALVOKE_NOT_VORBIS},
        {"cut within the headers", [&] { return Cut(good, 1000); }, title, HALVOKE_NOT_VORBIS},
        {"cut within the last page", [&] { return Cut(good, good.size() - 10); }, title, HALVOKE_NOT_VORBIS},
        {"a damaged audio page", [&] { return Flipped(good, good.size() / 2); }, title, HALVOKE_NOT_VORBIS},
        {"audio on the last header page", [] { return PageOggPackets(1, GoodPackets(), true); }, title,
         HALVOKE_NOT_VORBIS},
        {"streams interleaved", Interleaved, title, HALVOKE_NOT_VORBIS},
        {"an empty file", [] { return std::vector<uint8_t>{}; }, title, HALVOKE_NOT_VORBIS},
        {"a key holding '='", [&] { return good; }, {{"TITLE", "New"}, {"A=B", "c"}}, HALVOKE_BAD_CALL},
        {"an empty key", [&] { return good; }, {{"", "c"}}, HALVOKE_BAD_CALL},
        {"a key with a control character", [&] { return good; }, {{"TI\tTLE", "c"}}, HALVOKE_BAD_CALL},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> before = c.file();
        WriteSong(before);

        // Rewrite reports the first failure, so for a bad key this is the status of the add, not
        // of the commit that follows.
        EXPECT_EQ(calls.Rewrite(song, temp, c.comments), c.status);

        EXPECT_TRUE(ReadBytes(song) == before);
        EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"song.ogg"});
    }
}

TEST_F(HalvokeTest, FileThatCannotBeReplacedSafelyIsLeftAlone)
{
    const std::vector<uint8_t> good = OggTone({"TITLE=Old"});
    WriteSong(good);
    // Replacing a file that has a second hard link would leave the other name with the old
    // contents, so the rewrite is expected to refuse.
    fs::create_hard_link(song, folder.File("other-name.ogg"));
    EXPECT_EQ(calls.Rewrite(song, temp, {{"TITLE", "New"}}), HALVOKE_UNSUPPORTED_FILE);
    EXPECT_TRUE(ReadBytes(song) == good);
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"other-name.ogg", "song.ogg"}));

    fs::remove(folder.File("other-name.ogg"));
    fs::remove(song);
    // The first attempt removed the temp file, as the folder list shows, so the second needs a new
    // one; afterwards neither it nor a new song may exist.
    WriteBytes(temp, {});
    EXPECT_EQ(calls.Rewrite(song, temp, {{"TITLE", "New"}}), HALVOKE_UNSUPPORTED_FILE);
    EXPECT_TRUE(FolderNames(folder.Path()).empty());
}

TEST_F(HalvokeTest, WriteFailurePartWayLeavesTheOldFileAndNoStrayFile)
{
    const std::vector<uint8_t> good = OggTone({"TITLE=Old"});
    WriteSong(good);
    {
        // Set after the song is written in full and meant for this block alone, so the rewrite is
        // what gets cut short, at about half its output.
        platform::testing::FileSizeLimit limit(good.size() / 2);
        EXPECT_EQ(calls.Rewrite(song, temp, {{"TITLE", "New"}}), HALVOKE_WRITE_FAILED);
    }
    EXPECT_TRUE(ReadBytes(song) == good);
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"song.ogg"});
}

TEST_F(HalvokeTest, CommentsPastTheSizeLimitAreRefusedAndSpoilTheRewrite)
{
    const std::vector<uint8_t> good = OggTone({"TITLE=Old"});
    WriteSong(good);
    // This value alone is as long as the limit, so with its key and the title before it the total
    // goes past.
    const std::string tooLong(size_t(kHalvokeCommentBytesLimit), 'x');
    // The calls are made one by one because Rewrite would give just the first failure.
    ASSERT_EQ(calls.Init(song, temp), HALVOKE_OK);
    EXPECT_EQ(calls.Add("TITLE", "New"), HALVOKE_OK);
    EXPECT_EQ(calls.Add("COMMENT", tooLong), HALVOKE_BAD_CALL);
    // A refused comment spoils the session: even a short one after it is refused, and so is the
    // commit.
    EXPECT_EQ(calls.Add("ARTIST", "fits"), HALVOKE_BAD_CALL);
    EXPECT_EQ(calls.Commit(), HALVOKE_BAD_CALL);
    EXPECT_TRUE(ReadBytes(song) == good);
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"song.ogg"});
}

TEST_F(HalvokeTest, CallsOutsideASessionAreRefused)
{
    const std::vector<uint8_t> good = OggTone({"TITLE=Old"});
    WriteSong(good);
    // No init has been made yet, so the song and its temp file are still there for the rewrite
    // below.
    EXPECT_EQ(calls.Add("TITLE", "New"), HALVOKE_BAD_CALL);
    EXPECT_EQ(calls.Commit(), HALVOKE_BAD_CALL);
    // A finished session does not carry over into a commit of its own.
    ASSERT_EQ(calls.Rewrite(song, temp, {{"TITLE", "New"}}), HALVOKE_OK);
    EXPECT_EQ(calls.Commit(), HALVOKE_BAD_CALL);
    // Read last, to show that the refused commit left the finished rewrite as it was.
    EXPECT_EQ(DecodedComments(song, folder.File("pcm")), std::vector<std::vector<std::string>>{{"TITLE=New"}});
}

} // namespace
