/*
 * Builds tagged sound files byte by byte, runs them through the ID3 reader and writer, and
 * compares the resulting key values or file bytes. The helpers at the top nest: frame builders
 * make frames, Tag wraps them in a header, and audio and a 128-byte end block are joined on with
 * +. The fixture puts the bytes into a scratch file, from which Read fills an ID3Tags and through
 * which Update runs a rewrite. Separate cases check the genre table, the key list's limits and the
 * copying of ID3 texts into the two other key lists.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Generic.h"
#include "ID3GenreTable.h"
#include "ID3TagReader.h"
#include "ID3TagWriter.h"
#include "ID3Tags.h"
#include "ScratchFolder.h"
#include "platform/FileFaults.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies by length, so zero bytes inside the string are kept and no terminator is added. Frames
// that need a terminator add it as a separate Bytes{0}.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Takes the left side by value and grows that copy, so a chain of + joins its parts in order and
// leaves the caller's operands unchanged.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes the lowest `count` bytes, highest first, and drops anything above them. With count 3, the
// value 328 becomes 0x00 0x01 0x48.
Bytes BigEndian(uint32_t value, int count)
{
    Bytes out;
    for (int i = count - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
    return out;
}

// Puts seven bits in each of four bytes so that no top bit is set, as ID3 tag headers need. 200
// becomes 0, 0, 1, 0x48, since 1 * 128 + 72 is 200. Values of 2^28 and above lose their upper
// bits.
Bytes SevenBits(uint32_t value)
{
    return {uint8_t((value >> 21) & 0x7F), uint8_t((value >> 14) & 0x7F), uint8_t((value >> 7) & 0x7F),
            uint8_t(value & 0x7F)};
}

// A frame as version 3 writes it; `size` overrides the true size.
Bytes Frame3(const std::string& id, const Bytes& data, int64_t size = -1)
{
    return Text(id) + BigEndian(uint32_t(size < 0 ? int64_t(data.size()) : size), 4) + Bytes{0, 0} + data;
}

// Differs from Frame3 in its size field, which has seven bits a byte. The two agree for data
// shorter than 128 bytes, so only a longer frame can tell a wrong decoding from a right one.
Bytes Frame4(const std::string& id, const Bytes& data)
{
    return Text(id) + SevenBits(uint32_t(data.size())) + Bytes{0, 0} + data;
}

// Version 2 headers take six bytes: a three-letter identifier, a three-byte size and no flags.
Bytes Frame2(const std::string& id, const Bytes& data)
{
    return Text(id) + BigEndian(uint32_t(data.size()), 3) + data;
}

// The size in the header counts the frames alone, not the ten header bytes, so a tag takes up its
// stated size plus 10.
Bytes Tag(int version, const Bytes& frames)
{
    return Text("ID3") + Bytes{uint8_t(version), 0, 0} + SevenBits(uint32_t(frames.size())) + frames;
}

// Title bytes beyond the 30 of the field are dropped, and whatever isn't filled stays zero. The
// genre is the last byte of the block.
Bytes V1(const std::string& title, uint8_t genre)
{
    Bytes block(128, 0);
    std::memcpy(block.data(), "TAG", 3);
    std::memcpy(block.data() + 3, title.data(), std::min<size_t>(title.size(), 30));
    block[127] = genre;
    return block;
}

// The bytes run from 0xE0 to 0xFE and repeat every 31, so none of them is an ASCII letter. Audio
// can therefore never be mistaken for "ID3", "TAG" or a frame identifier, and a shifted copy
// doesn't compare equal.
Bytes Audio(size_t size)
{
    Bytes audio(size);
    for (size_t i = 0; i < size; ++i)
        audio[i] = uint8_t(0xE0 + i % 31);
    return audio;
}

std::string Get(const ID3Tags& tags, const char* key)
{
    const char* value = tags.list.Get(key);
    return value ? value : "<none>";
}

// Gives each test a scratch folder of its own with one working file in it. Read and Update both
// overwrite that file first, so nothing carries over on disk from one call to the next.
class ID3TagsTest : public ::testing::Test {
protected:
    // Expects RESULT_OK for every input, including files without a tag or with a damaged one.
    // Whether a tag was found shows in includeV1 and includeV2, not in the result.
    ID3Tags Read(const Bytes& file)
    {
        WriteBytes(path, file);
        ID3Tags tags;
        EXPECT_EQ(ID3TagReader::ReadFile(path.c_str(), &tags), RESULT_OK);
        return tags;
    }

    // The bytes given here are what the rewrite finds on disk. A test about keeping frames must
    // pass the same bytes that it read the tags from.
    Bytes Update(const Bytes& file, const ID3Tags& tags)
    {
        WriteBytes(path, file);
        std::string message;
        EXPECT_EQ(ID3TagWriter::UpdateTags(path.c_str(), tags, &message), RESULT_OK) << message;
        return ReadBytes(path);
    }

    // Must be declared before `path`, whose initializer calls it; members are initialized in order
    // of declaration.
    ScratchFolder folder;
    std::string path = folder.File("song.mp3");
};

// Lookup by name is exact: another letter case or a trailing space gives -1. Numbers on either
// side of the table give a null name.
TEST(ID3GenreTableTest, NamesAndNumbersLookUpBothWays)
{
    const struct {
        int number;
        const char* name;
    } names[] = {{0, "Blues"}, {17, "Rock"}, {79, "Hard Rock"}, {147, "SynthPop"}, {-1, nullptr}, {148, nullptr}};
    // A row with a null name stands for a number outside the table. It stops after the null check,
    // so GenreIndex is never handed a null name.
    for (const auto& c : names) {
        SCOPED_TRACE(c.number);
        const char* name = ID3GenreTable::GenreName(c.number);
        if (!c.name) {
            EXPECT_EQ(name, nullptr);
            continue;
        }
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(ID3GenreTable::GenreIndex(c.name), c.number);
    }
    for (const char* unknown : {"rock", "Rock ", "", "Polka Punk"})
        EXPECT_EQ(ID3GenreTable::GenreIndex(unknown), -1) << unknown;
    // Holds every name to at most 31 characters, which with the terminator makes 32 bytes.
    for (int n = 0; n < ID3GenreTable::kCount; ++n)
        EXPECT_LT(std::strlen(ID3GenreTable::GenreName(n)), 32u) << n;
}

TEST(ID3TagsKeysTest, AFreshSetHoldsTheNineteenKeysWithNoGenre)
{
    const ID3Tags tags;
    EXPECT_EQ(tags.list.Count(), 19u);
    for (const char* key : ID3Tags::kKeys) {
        const bool genre = std::strcmp(key, "V1Genre") == 0 || std::strcmp(key, "V2GenreNumber") == 0;
        EXPECT_EQ(Get(tags, key), genre ? "-1" : "") << key;
    }
    EXPECT_EQ(tags.includeV1, 0);
    EXPECT_EQ(tags.includeV2, 0);
}

TEST_F(ID3TagsTest, FramesOfAVersionThreeTagFillTheirKeys)
{
    // TIT3 has no key of its own and stands before WXXX, so a filled URL shows that the walk steps
    // over frames it doesn't map. WXXX has two zeros ahead of the address: the encoding byte and
    // the end of an empty description.
    const Bytes frames = Frame3("TIT2", Bytes{0} + Text("Harbour")) + Frame3("TPE1", Bytes{0} + Text("Ada")) +
                         Frame3("COMM", Bytes{0} + Text("eng") + Bytes{0} + Text("hello")) +
                         Frame3("TCON", Bytes{0} + Text("(17)Whatever")) +
                         Frame3("TIT3", Bytes{0} + Text("unmapped")) +
                         Frame3("WXXX", Bytes{0, 0} + Text("http://x.example"));
    const ID3Tags tags = Read(Tag(3, frames) + Audio(300));
    EXPECT_EQ(tags.includeV2, 1);
    EXPECT_EQ(tags.includeV1, 0);
    EXPECT_EQ(Get(tags, "V2Title"), "Harbour");
    EXPECT_EQ(Get(tags, "V2Artist"), "Ada");
    // The language code is printable and stays; the terminators go.
    EXPECT_EQ(Get(tags, "V2Comment"), "enghello");
    EXPECT_EQ(Get(tags, "V2GenreNumber"), "17");
    EXPECT_EQ(Get(tags, "V2SpecificGenre"), "Rock");
    EXPECT_EQ(Get(tags, "URL"), "http://x.example");
}

// A number in parentheses decides the name, and the text after it is ignored: "(17)Whatever" gives
// Rock. A number without a name, such as 200, is kept while the name stays empty. Empty
// parentheses hold no number, so the whole text counts as the name.
TEST_F(ID3TagsTest, GenreTextsReadAsNumberAndName)
{
    const struct {
        const char* text;
        const char* number;
        const char* specific;
    } cases[] = {{"(17)Whatever", "17", "Rock"}, {"(0)", "0", "Blues"}, {"Lounge", "-1", "Lounge"},
                 {"(200)Own", "200", ""},        {"()Odd", "-1", "()Odd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ID3Tags tags = Read(Tag(3, Frame3("TCON", Bytes{0} + Text(c.text))));
        EXPECT_EQ(Get(tags, "V2GenreNumber"), c.number);
        EXPECT_EQ(Get(tags, "V2SpecificGenre"), c.specific);
    }
}

TEST_F(ID3TagsTest, ALongFrameKeepsThePrintableBytesOfItsFirst1023AndTheWalkGoesOn)
{
    // The limit of 1023 counts raw bytes. The encoding byte uses one of them and isn't printable,
    // which leaves 1022 letters.
    const Bytes title = Bytes{0} + Bytes(1999, 'a');
    const ID3Tags tags = Read(Tag(3, Frame3("TIT2", title) + Frame3("TPE1", Bytes{0} + Text("after"))));
    EXPECT_EQ(Get(tags, "V2Title"), std::string(1022, 'a'));
    EXPECT_EQ(Get(tags, "V2Artist"), "after");

    // Ten megabytes in one frame: the text is cut as before, yet the walk must still step by the
    // frame's full size to reach the year behind it.
    const Bytes huge = Bytes{0} + Bytes(10 << 20, 'h');
    const ID3Tags big = Read(Tag(3, Frame3("TALB", huge) + Frame3("TYER", Bytes{0} + Text("2001"))) + Audio(64));
    EXPECT_EQ(Get(big, "V2Album"), std::string(1022, 'h'));
    EXPECT_EQ(Get(big, "V2Year"), "2001");
}

// Each damaged frame header ends the walk at that frame: the ones before it
// count, nothing after it is read, and nothing is read past the tag.
TEST_F(ID3TagsTest, TheFrameWalkStopsAtADamagedFrame)
{
    const Bytes good = Frame3("TIT2", Bytes{0} + Text("kept"));
    const Bytes after = Frame3("TPE1", Bytes{0} + Text("never"));
    // Both identifier cases carry a correct size of 3, so only the identifier can end the walk.
    // The short header leaves six of its ten bytes inside the tag; reading on would take the
    // missing four from the frame behind the tag.
    const struct {
        const char* what;
        Bytes damaged;
    } cases[] = {
        // 10 + 0xFFFFFFF6 is 0 in 32 bits: a walk adding it would stand still.
        {"a size that wraps the step to zero", Frame3("TALB", {}, 0xFFFFFFF6)},
        {"a size past the tag's end", Frame3("TALB", Bytes{0} + Text("x"), 500)},
        {"a zero identifier", Bytes{0, 0, 0, 0} + BigEndian(3, 4) + Bytes{0, 0, 0, 'x', 'y'}},
        {"an identifier of other bytes", Text("ti?2") + BigEndian(3, 4) + Bytes{0, 0, 0, 'x', 'y'}},
        {"a header cut short", Text("TALB") + Bytes{0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file goes on past the tag with bytes that look like a frame.
        const ID3Tags tags = Read(Tag(3, good + c.damaged) + after + Audio(200));
        // The title shows that the walk began, the empty album that the damaged frame was dropped,
        // and the empty artist that the intact frame behind the tag was not picked up.
        EXPECT_EQ(Get(tags, "V2Title"), "kept");
        EXPECT_EQ(Get(tags, "V2Album"), "");
        EXPECT_EQ(Get(tags, "V2Artist"), "");
    }
}

TEST_F(ID3TagsTest, VersionFourAndVersionTwoTagsAreRead)
{
    // 200 bytes: 0x01 0x48 seven bits a byte, 328 read as plain big-endian.
    const Bytes longTitle = Bytes{3} + Text("Caf\xC3\xA9 ") + Bytes(193, 'b');
    // The artist follows the 200-byte title, so a title size decoded wrongly would lose the artist
    // as well. Encoding byte 3 marks UTF-8, whose bytes beyond ASCII must come through unchanged.
    const Bytes v4 = Tag(4, Frame4("TIT2", longTitle) + Frame4("TPE1", Bytes{3} + Text("\xC3\x85sa")) +
                                Frame4("TCON", Bytes{0} + Text("(8)")));
    ID3Tags tags = Read(v4 + Audio(400));
    EXPECT_EQ(tags.includeV2, 1);
    EXPECT_EQ(Get(tags, "V2Title"), "Caf\xC3\xA9 " + std::string(193, 'b'));
    EXPECT_EQ(Get(tags, "V2Artist"), "\xC3\x85sa");
    EXPECT_EQ(Get(tags, "V2SpecificGenre"), "Jazz");

    // The three-letter identifiers fill the same V2 keys as their four-letter counterparts.
    const Bytes v2 = Tag(2, Frame2("TT2", Bytes{0} + Text("Old")) + Frame2("TP1", Bytes{0} + Text("Timer")) +
                                Frame2("COM", Bytes{0} + Text("engnote")));
    tags = Read(v2 + Audio(400));
    EXPECT_EQ(Get(tags, "V2Title"), "Old");
    EXPECT_EQ(Get(tags, "V2Artist"), "Timer");
    EXPECT_EQ(Get(tags, "V2Comment"), "engnote");
}

TEST_F(ID3TagsTest, VersionOneFieldsStayInsideTheirWidths)
{
    // Filling with 'z' leaves every field without a terminator, so a reader that looks for one
    // would run on into the next field.
    Bytes block(128, 'z');
    std::memcpy(block.data(), "TAG", 3);
    // Copies six bytes, the terminator included, so the title ends at "Short" although more z's
    // follow within its field.
    std::memcpy(block.data() + 3, "Short", 6);
    // A genre byte of 0xFF means no genre and reads as "-1", not 255.
    block[127] = 0xFF;
    ID3Tags tags = Read(Audio(500) + block);
    EXPECT_EQ(tags.includeV1, 1);
    EXPECT_EQ(Get(tags, "V1Title"), "Short");
    // No terminator: the field ends at its width, not in the next field.
    EXPECT_EQ(Get(tags, "V1Artist"), std::string(30, 'z'));
    EXPECT_EQ(Get(tags, "V1Year"), "zzzz");
    EXPECT_EQ(Get(tags, "V1Comment"), std::string(30, 'z'));
    EXPECT_EQ(Get(tags, "V1Genre"), "-1");

    tags = Read(Audio(500) + V1("Song", 17));
    EXPECT_EQ(Get(tags, "V1Genre"), "17");
}

TEST_F(ID3TagsTest, ATagLargerThanTheFileIsNoTag)
{
    Bytes file = Tag(3, Frame3("TIT2", Bytes{0} + Text("big")));
    // The file has 24 bytes: 10 of tag header, 10 of frame header and 4 of data. The changed
    // header claims 127 + 10 = 137.
    file[9] = 0x7F; // the size now claims more than the file holds
    const ID3Tags tags = Read(file);
    EXPECT_EQ(tags.includeV2, 0);
    EXPECT_EQ(Get(tags, "V2Title"), "");
    // A rewrite treats it all as audio.
    ID3Tags plain;
    // Both flags are 0 here, so a tag that was recognised would be removed. Getting the same bytes
    // back shows that it was not.
    EXPECT_EQ(Update(file, plain), file);
}

// Keys keep 63 characters and values 1023, through Add and Set alike. Set changes existing keys
// only: for an absent key it fails and adds nothing.
TEST_F(ID3TagsTest, ListKeysAndValuesAreCut)
{
    CKeyValueList list;
    list.Add(std::string(80, 'k').c_str(), std::string(2000, 'v').c_str());
    const std::string key(63, 'k');
    // An assertion, because the next line builds a string from the pointer and must not get null.
    ASSERT_NE(list.Get(key.c_str()), nullptr);
    EXPECT_EQ(std::string(list.Get(key.c_str())), std::string(1023, 'v'));
    EXPECT_EQ(list.Set(key.c_str(), std::string(1500, 'w').c_str()), RESULT_OK);
    EXPECT_EQ(std::string(list.Get(key.c_str())), std::string(1023, 'w'));
    EXPECT_EQ(list.Set("absent", "x"), RESULT_FAILED);
    EXPECT_EQ(list.Get("absent"), nullptr);
}

// The tag for an untagged file, byte for byte.
TEST_F(ID3TagsTest, AnEmptyVersionThreeTagIs147Bytes)
{
    ID3Tags tags;
    tags.includeV2 = 1;
    const Bytes audio = Audio(1000);
    const Bytes file = Update(audio, tags);
    ASSERT_EQ(file.size(), 1147u);
    // The tag is 147 bytes, so its header states 137, which in seven-bit bytes is 1 and 9 (128 +
    // 9).
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 10), (Bytes{'I', 'D', '3', 3, 0, 0, 0, 0, 1, 9}));
    // The data sizes add up to 17 bytes; with twelve frame headers of 10 and the tag header of 10
    // that makes 147. A text frame without text is just its encoding byte. WXXX adds the end of
    // its description, and COMM adds three language bytes as well.
    const struct {
        const char* id;
        size_t size;
    } frames[] = {{"TRCK", 1}, {"TENC", 1}, {"WXXX", 2}, {"TCOM", 1}, {"TALB", 1}, {"TIT2", 1},
                  {"TPE1", 1}, {"TYER", 1}, {"TCON", 1}, {"COMM", 5}, {"TOPE", 1}, {"TCOP", 1}};
    // Walks frame by frame, so the order of the frames is checked too. A frame that is missing or
    // longer throws off every check after it.
    size_t at = 10;
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.id);
        EXPECT_EQ(std::string(file.begin() + long(at), file.begin() + long(at) + 4), frame.id);
        const Bytes sizeAndFlags = BigEndian(uint32_t(frame.size), 4) + Bytes(2, 0);
        EXPECT_EQ(Bytes(file.begin() + long(at) + 4, file.begin() + long(at) + 10), sizeAndFlags);
        EXPECT_EQ(Bytes(file.begin() + long(at) + 10, file.begin() + long(at + 10 + frame.size)), Bytes(frame.size, 0));
        at += 10 + frame.size;
    }
    EXPECT_EQ(at, 147u);
    EXPECT_EQ(Bytes(file.begin() + 147, file.end()), audio);
}

// Totals start from the 147 bytes of an empty tag. "(17)Rock" adds 8 and "abc" 3, which gives 158;
// "Chill" adds 5, which gives 152. A genre number of -1 puts no parentheses in front of the name.
TEST_F(ID3TagsTest, TagSizesFollowTheTexts)
{
    const struct {
        const char* what;
        const char* number;
        const char* specific;
        const char* title;
        size_t total;
        std::string genreData;
    } cases[] = {
        {"genre 17 and a title", "17", "Rock", "abc", 158, std::string(1, '\0') + "(17)Rock"},
        {"no genre number", "-1", "Chill", "", 152, std::string(1, '\0') + "Chill"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ID3Tags tags;
        tags.includeV2 = 1;
        tags.list.Set("V2GenreNumber", c.number);
        tags.list.Set("V2SpecificGenre", c.specific);
        tags.list.Set("V2Title", c.title);
        const Bytes tag = ID3TagWriter::V2Tag(tags);
        ASSERT_EQ(tag.size(), c.total);
        EXPECT_EQ(Bytes(tag.begin() + 6, tag.begin() + 10), SevenBits(uint32_t(c.total - 10)));
        const std::string text(tag.begin(), tag.end());
        const size_t genre = text.find("TCON");
        ASSERT_NE(genre, std::string::npos);
        // The size follows the four identifier bytes and is below 256 here, so only its last byte
        // is set. The data starts after the ten-byte frame header.
        EXPECT_EQ(text.substr(genre + 4, 4), std::string(3, '\0') + char(c.genreData.size()));
        EXPECT_EQ(text.substr(genre + 10, c.genreData.size()), c.genreData);
    }
}

// Both overlong fields are cut to their widths: the title fills bytes 3 to 32 and the year bytes
// 93 to 96, so "199999" becomes "1999". Genre "-1" is stored as 0xFF and must read back as "-1".
TEST_F(ID3TagsTest, TheVersionOneBlockCutsItsFieldsAndMarksNoGenre)
{
    ID3Tags tags;
    tags.includeV1 = 1;
    tags.list.Set("V1Title", std::string(40, 'T').c_str());
    tags.list.Set("V1Year", "199999");
    tags.list.Set("V1Genre", "-1");
    const Bytes audio = Audio(600);
    const Bytes file = Update(audio, tags);
    ASSERT_EQ(file.size(), 728u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 600), audio);
    const Bytes block(file.begin() + 600, file.end());
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 33), Text("TAG") + Bytes(30, 'T'));
    EXPECT_EQ(Bytes(block.begin() + 93, block.begin() + 97), Text("1999"));
    EXPECT_EQ(block[127], 0xFF);
    const ID3Tags back = Read(file);
    EXPECT_EQ(Get(back, "V1Title"), std::string(30, 'T'));
    EXPECT_EQ(Get(back, "V1Genre"), "-1");

    tags.list.Set("V1Genre", "17");
    EXPECT_EQ(ID3TagWriter::V1Block(tags.list)[127], 17);
}

TEST_F(ID3TagsTest, RewritesKeepTheAudioAndReplaceOnlyTheVersionThreeTag)
{
    const Bytes audio = Audio(700);
    const Bytes v3 = Tag(3, Frame3("TIT2", Bytes{0} + Text("Old")));
    const Bytes v4 = Tag(4, Frame4("TIT2", Bytes{3} + Text("Four")));
    const Bytes v1 = V1("Old", 3);
    ID3Tags none;
    ID3Tags both;
    both.includeV1 = both.includeV2 = 1;
    // The expected tag and block come from the writer itself. The cases below therefore check
    // which parts a rewrite keeps and in what order, while other tests check the layout.
    const Bytes newTag = ID3TagWriter::V2Tag(both);
    const std::array<uint8_t, 128> block = ID3TagWriter::V1Block(both.list);
    const Bytes newBlock(block.begin(), block.end());
    // The header claims 200 bytes; the file ends with the block 82 bytes in.
    const Bytes intoBlock = Text("ID3") + Bytes{3, 0, 0} + SevenBits(200) + Bytes(72, 0) + v1;
    const struct {
        const char* what;
        Bytes file;
        const ID3Tags* tags;
        Bytes expected;
    } cases[] = {
        {"no tags stay no tags", audio, &none, audio},
        {"cleared flags drop both tags", v3 + audio + v1, &none, audio},
        {"a version 4 tag stays after the new tag", v4 + audio, &both, newTag + v4 + audio + newBlock},
        {"old tags are replaced", v3 + audio + v1, &both, newTag + audio + newBlock},
        // The tag claims bytes of the block: no audio, never a wrapped range.
        {"a tag reaching into the block", intoBlock, &none, Bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Update(c.file, *c.tags), c.expected);
    }
}

TEST_F(ID3TagsTest, ARewriteKeepsOtherFramesAndTheBytesOfUneditedOnes)
{
    // A title in UTF-16: encoding byte 1, a little-endian byte order mark and two bytes a letter.
    // Writing "Sea" anew in the plain encoding would give other bytes, so finding these again
    // proves that the frame was copied.
    const Bytes utf16Title = Bytes{1, 0xFF, 0xFE, 'S', 0, 'e', 0, 'a', 0};
    const Bytes picture = Frame3("APIC", Bytes{0} + Text("image/png") + Bytes{0, 3, 0} + Bytes(300, 0x89));
    const Bytes lyrics = Frame3("USLT", Bytes{0} + Text("eng") + Bytes{0} + Text("la la"));
    const Bytes ownText = Frame3("TXXX", Bytes{0} + Text("MOOD") + Bytes{0} + Text("calm"));
    // A comment with a description stands ahead of the plain one. It must survive as a frame of
    // its own, and V2Comment must still read "enghi" after the rewrite.
    const Bytes otherComment = Frame3("COMM", Bytes{0} + Text("eng") + Text("iTunNORM") + Bytes{0} + Text("x"));
    const Bytes title = Frame3("TIT2", utf16Title);
    const Bytes comment = Frame3("COMM", Bytes{0} + Text("eng") + Bytes{0} + Text("hi"));
    const Bytes source = Tag(3, picture + title + lyrics + otherComment + comment + ownText) + Audio(256);
    ID3Tags tags = Read(source);
    ASSERT_EQ(Get(tags, "V2Title"), "Sea");
    tags.list.Set("V2Artist", "New Artist");
    tags.list.Commit();

    const Bytes file = Update(source, tags);
    const std::string text(file.begin(), file.end());
    for (const Bytes* kept : {&picture, &lyrics, &ownText, &otherComment, &title, &comment})
        EXPECT_NE(text.find(std::string(kept->begin(), kept->end())), std::string::npos);
    // The size of 11 is the encoding byte plus ten letters. The three zeros after it are two flag
    // bytes and the encoding.
    EXPECT_NE(text.find(std::string("TPE1") + std::string(3, '\0') + char(11) + std::string(3, '\0') + "New Artist"),
              std::string::npos);
    // One title and one "eng" comment with no description: nothing doubled.
    EXPECT_EQ(text.find("TIT2", text.find("TIT2") + 1), std::string::npos);
    const ID3Tags back = Read(file);
    EXPECT_EQ(Get(back, "V2Artist"), "New Artist");
    EXPECT_EQ(Get(back, "V2Title"), "Sea");
    EXPECT_EQ(Get(back, "V2Comment"), "enghi");

    // An edited field is written anew, in the plain encoding.
    tags.list.Set("V2Title", "Lake");
    const Bytes editedTag = ID3TagWriter::V2Tag(tags);
    const std::string edited(editedTag.begin(), editedTag.end());
    EXPECT_EQ(edited.find(std::string(utf16Title.begin(), utf16Title.end())), std::string::npos);
    EXPECT_NE(edited.find(std::string("TIT2") + std::string(3, '\0') + char(5) + std::string(3, '\0') + "Lake"),
              std::string::npos);
}

TEST_F(ID3TagsTest, LettersBeyondAsciiAreWrittenAsUtf16)
{
    // includeV2 stays 0: V2Tag builds the tag whatever the flag says, and the flag matters to
    // UpdateTags.
    ID3Tags tags;
    tags.list.Set("V2Title", "Caf\xC3\xA9");
    const Bytes bytes = ID3TagWriter::V2Tag(tags);
    const std::string tag(bytes.begin(), bytes.end());
    // The size of 11 is the encoding byte, two bytes of byte order mark and four letters of two
    // bytes each. The literal is split before "C" because C is a hexadecimal digit and would
    // otherwise become part of the \xFE escape.
    const std::string frame = std::string("TIT2") + std::string(3, '\0') + char(11) + std::string(2, '\0') +
                              "\x01\xFF\xFE" "C" + std::string(1, '\0') + "a" + std::string(1, '\0') + "f" +
                              std::string(1, '\0') + "\xE9" + std::string(1, '\0');
    EXPECT_NE(tag.find(frame), std::string::npos);
}

TEST_F(ID3TagsTest, AFailedRewriteLeavesTheFileAsItWasAndNoStrayFile)
{
    const Bytes source = Tag(3, Frame3("TIT2", Bytes{0} + Text("Old"))) + Audio(5000) + V1("Old", 1);
    ID3Tags tags = Read(source);
    tags.list.Set("V2Title", "New");
    // The two Open rows differ in `skip` alone: 0 fails the first open, that of the source, while
    // 1 lets it through and fails the open of the new file.
    const struct {
        const char* what;
        platform::FileOp op;
        int skip;
    } faults[] = {{"the new file cannot be made", platform::FileOp::Open, 1},
                  {"the disk fills", platform::FileOp::Write, 1},
                  {"the rename fails", platform::FileOp::Move, 0},
                  {"the source cannot be opened", platform::FileOp::Open, 0}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        WriteBytes(path, source);
        // Set after the source is written and cleared before the file is compared, so only the
        // rewrite can meet the fault.
        platform::InjectFileFault(fault.op, "", ENOSPC, 1, fault.skip);
        std::string message;
        EXPECT_EQ(ID3TagWriter::UpdateTags(path.c_str(), tags, &message), RESULT_FAILED);
        platform::ClearFileFaults();
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(ReadBytes(path), source);
        std::vector<std::string> names;
        // Lists the whole folder, so a partly written file left behind under any name fails the
        // test.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"song.mp3"});
    }
}

TEST_F(ID3TagsTest, ARewriteGoesThroughALinkAndKeepsThePermissions)
{
    const Bytes source = Audio(900);
    const std::string real = folder.File("real.mp3");
    WriteBytes(real, source);
    // Sets the mode explicitly, because the one a new file gets depends on the umask of the
    // process.
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const std::string link = folder.File("link.mp3");
    // The target is relative, so it is resolved from the folder of the link and not from the
    // working directory.
    ASSERT_EQ(::symlink("real.mp3", link.c_str()), 0);
    ID3Tags tags;
    tags.includeV2 = 1;
    tags.list.Set("V2Title", "Linked");
    std::string message;
    ASSERT_EQ(ID3TagWriter::UpdateTags(link.c_str(), tags, &message), RESULT_OK) << message;
    // A rename onto the link's own name would put a regular file in its place and leave the real
    // file unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const Bytes written = ReadBytes(real);
    EXPECT_EQ(written, ID3TagWriter::V2Tag(tags) + source);
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Which ID3 field each shared field takes: the ID3v2 one when it has a
// text, else the ID3v1 one; keys a target does not hold stay out of it.
TEST(ID3SyncTest, SharedFieldsPreferTheVersionTwoTexts)
{
    // V1Genre 17 gives both the name Rock and the id 17. Number 200 has no name, so GENRE is left
    // alone; V2GenreNumber 9 then supplies the id but no genre text.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> id3;
        const char* title;
        const char* genre;
        const char* wmaGenreId;
    } cases[] = {
        {"version two texts", {{"V2Title", "Two"}, {"V1Title", "One"}, {"V2SpecificGenre", "Dub"}}, "Two", "Dub", "-1"},
        {"version one fallback", {{"V1Title", "One"}, {"V1Genre", "17"}}, "One", "Rock", "17"},
        {"no genre at all", {{"V1Genre", "-1"}}, "", "Keep", "-1"},
        {"a number past the table", {{"V1Genre", "200"}, {"V2GenreNumber", "9"}}, "", "Keep", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ID3Tags tags;
        for (const auto& [key, value] : c.id3)
            tags.list.Set(key, value);
        CKeyValueList vorbis;
        CKeyValueList wma;
        // GENRE starts as "Keep" so that a genre left untouched can be told from one overwritten
        // with an empty text.
        for (const char* key : {"TITLE", "GENRE", "DATE"})
            vorbis.Add(key, key == std::string("GENRE") ? "Keep" : "");
        for (const char* key : {"Title", "WM/GenreID"})
            wma.Add(key, "");
        CKeyValueList::SyncFromID3(tags.list, &wma, &vorbis);
        EXPECT_STREQ(vorbis.Get("TITLE"), c.title);
        EXPECT_STREQ(vorbis.Get("GENRE"), c.genre);
        EXPECT_STREQ(vorbis.Get("DATE"), "");
        EXPECT_STREQ(wma.Get("Title"), c.title);
        EXPECT_STREQ(wma.Get("WM/GenreID"), c.wmaGenreId);
        // ALBUM was never added to the list, so the sync must not create it. The count of 2 checks
        // the same for the other list.
        EXPECT_EQ(vorbis.Get("ALBUM"), nullptr);
        EXPECT_EQ(wma.Count(), 2u);
    }
}

} // namespace
