/*
 * Tests a list of key and value texts that is kept sorted by key, and the work built on it: taking
 * in "KEY=value" strings and file attributes, offering keys for a choice, carrying fields between
 * tag formats and planning the comments of an Ogg file. Edits to a list stay pending until Commit
 * takes them or Rollback undoes them. Tests build a list, often with ListOf, edit it and compare
 * what PairsOf reads back in list order. The two sync tests give each case a fresh Lists, so that
 * no case sees the values of another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Generic.h"
#include "ID3Tags.h"
#include "KeyValueList.h"
#include "OggCommentUpdate.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs PairsOf(const CKeyValueList& list)
{
    Pairs pairs;
    list.ForEach([&](const char* key, const char* value) { pairs.emplace_back(key, value); });
    return pairs;
}

// The commit makes these pairs the state that a later Rollback returns to; without it they would
// be pending additions, and Rollback would remove them.
CKeyValueList ListOf(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CKeyValueList list;
    for (const auto& [key, value] : pairs)
        list.Add(key, value);
    list.Commit();
    return list;
}

TEST(KeyValueListTest, KeysSortByteWiseWithDuplicatesInFront)
{
    CKeyValueList list;
    // In byte order capitals come before small letters, so "V2Title" precedes "title", and a key
    // that begins another comes first, as "TIT" before "TITLE".
    for (const char* key : {"title", "V2Title", "TITLE", "V1Title", "TIT", "A"})
        list.Add(key, key);
    list.Add("TITLE", "second");
    EXPECT_EQ(PairsOf(list), (Pairs{{"A", "A"},
                                    {"TIT", "TIT"},
                                    {"TITLE", "second"},
                                    {"TITLE", "TITLE"},
                                    {"V1Title", "V1Title"},
                                    {"V2Title", "V2Title"},
                                    {"title", "title"}}));
    // Among equal keys Find returns the front one, which is the one added last. Letter case
    // counts, so "Title" matches neither "TITLE" nor "title".
    EXPECT_STREQ(list.Find("TITLE"), "second");
    EXPECT_EQ(list.Find("Title"), nullptr);
    EXPECT_EQ(CKeyValueList().ForEach([](const char*, const char*) {}), 0);
}

TEST(KeyValueListTest, PendingEditsCommitOrRollBack)
{
    CKeyValueList list = ListOf({{"ALBUM", "Tides"}, {"TITLE", "Low"}});
    list.Set("TITLE", "High");
    list.Set("TITLE", "Higher");
    list.MarkDeleted("ALBUM");
    list.Add("DATE", "2001");
    // Set and MarkDeleted work on keys already in the list; for a missing key they fail and add
    // nothing.
    EXPECT_EQ(list.Set("GENRE", "Rock"), RESULT_FAILED);
    EXPECT_EQ(list.MarkDeleted("GENRE"), RESULT_FAILED);
    EXPECT_STREQ(list.Find("ALBUM"), "Tides") << "a deleted pair is still found until the commit";

    // The copy carries the pending edits with it, so the same state can be rolled back here and
    // committed below.
    CKeyValueList rolledBack = list;
    rolledBack.Rollback();
    // The value from before the second Set comes back, as the list keeps one.
    EXPECT_EQ(PairsOf(rolledBack), (Pairs{{"ALBUM", "Tides"}, {"TITLE", "High"}}));

    list.Commit();
    EXPECT_EQ(PairsOf(list), (Pairs{{"DATE", "2001"}, {"TITLE", "Higher"}}));
    list.Rollback();
    EXPECT_EQ(PairsOf(list), (Pairs{{"DATE", "2001"}, {"TITLE", "Higher"}})) << "nothing pending after a commit";

    // A list of pending additions alone is empty after a rollback, and one with both its pairs
    // marked is empty after a commit.
    CKeyValueList allNew;
    allNew.Add("A", "1");
    allNew.Add("B", "2");
    allNew.Rollback();
    EXPECT_EQ(allNew.Count(), 0u);
    CKeyValueList allDeleted = ListOf({{"A", "1"}, {"B", "2"}});
    allDeleted.MarkDeleted("A");
    allDeleted.MarkDeleted("B");
    allDeleted.Commit();
    EXPECT_EQ(allDeleted.Count(), 0u);
}

TEST(KeyValueListTest, TextsAreCutAtTheirLimitsWithoutSplittingALetter)
{
    CKeyValueList list;
    // The key of 70 bytes is cut to 63. The value has 1022 + 2 = 1024 bytes, one over the limit of
    // 1023, and a plain cut there would keep half of the last letter.
    list.Add(std::string(70, 'K').c_str(), (std::string(1022, 'v') + "\xC3\xA9").c_str());
    const Pairs pairs = PairsOf(list);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, std::string(63, 'K'));
    EXPECT_EQ(pairs[0].second, std::string(1022, 'v')) << "the two-byte letter would end past byte 1023";
    list.Set(pairs[0].first.c_str(), std::string(2000, 'w').c_str());
    EXPECT_EQ(std::strlen(list.Find(pairs[0].first.c_str())), 1023u);
}

TEST(KeyValueListTest, AddFromStringTakesKeyEqualsValue)
{
    // RESULT_OK means that a new pair was added. RESULT_FAILED covers two outcomes that only the
    // list tells apart: the value of an existing key was replaced, or the text had no separator or
    // no value and nothing changed. Further separators are dropped from the value, so "TITLE=a=b"
    // stores "ab" and "TITLE==" has no value left. An empty key is accepted.
    const struct {
        const char* text;
        int result;
        Pairs after;
    } cases[] = {
        {"GENRE=Rock", RESULT_OK, {{"GENRE", "Rock"}, {"TITLE", "Old"}}},
        {"TITLE=New", RESULT_FAILED, {{"TITLE", "New"}}},
        {"TITLE=a=b", RESULT_FAILED, {{"TITLE", "ab"}}},
        {"NOTE==x=", RESULT_OK, {{"NOTE", "x"}, {"TITLE", "Old"}}},
        {"=orphan", RESULT_OK, {{"", "orphan"}, {"TITLE", "Old"}}},
        {"TITLE=", RESULT_FAILED, {{"TITLE", "Old"}}},
        {"TITLE==", RESULT_FAILED, {{"TITLE", "Old"}}},
        {"no separator", RESULT_FAILED, {{"TITLE", "Old"}}},
        {"", RESULT_FAILED, {{"TITLE", "Old"}}},
        {"title=lower", RESULT_OK, {{"TITLE", "Old"}, {"title", "lower"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CKeyValueList list = ListOf({{"TITLE", "Old"}});
        EXPECT_EQ(list.AddFromString(c.text, '='), c.result);
        EXPECT_EQ(PairsOf(list), c.after);
    }
}

// The reader as Gristlet would answer for a file holding `attributes`;
// it writes nothing at all for a missing one.
Pairs readerFile;
int FakeReader(const char*, int reserved, const char* name, char* value)
{
    EXPECT_EQ(reserved, 0);
    for (const auto& [key, text] : readerFile) {
        if (key == name)
            std::strcpy(value, text.c_str());
    }
    // The result is 0 even when no name matched, so an untouched buffer is the one sign of a
    // missing attribute.
    return 0;
}

TEST(KeyValueListTest, ReadAttributesFillsEveryValueAndDropsATrackNumberOfLetters)
{
    // A number such as "07/12" is kept as written, with its leading zero and total; one made of
    // letters leaves an empty value, not the old one.
    const struct {
        const char* track;
        const char* kept;
    } cases[] = {{"7", "7"}, {"07/12", "07/12"}, {"Seven", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        readerFile = {{"Author", "Someone"}, {"WM/TrackNumber", c.track}};
        CKeyValueList list = ListOf({{"Author", "old"}, {"Title", "old"}, {"WM/TrackNumber", "old"}});
        EXPECT_EQ(list.ReadAttributes(FakeReader, "f.wma"), RESULT_OK);
        // The title, which the reader leaves unwritten, does not take the
        // author's value that went before it.
        EXPECT_EQ(PairsOf(list), (Pairs{{"Author", "Someone"}, {"Title", ""}, {"WM/TrackNumber", c.kept}}));
        list.Rollback();
        EXPECT_STREQ(list.Find("Author"), "Someone") << "the read is committed";
    }
}

TEST(KeyValueListTest, ComboKeysLeaveOutTheEditorsOwnFieldsAndDeletedKeys)
{
    // The keys left out depend on the format and match by letter case: "OGG" drops TITLE and
    // ARTIST but keeps Title, while "WMA" drops Title and keeps the other two. "MP3" loses just
    // the deleted GONE, which leaves 5 of the 6.
    CKeyValueList list = ListOf({{"TITLE", ""}, {"ARTIST", ""}, {"Title", ""}, {"WM/Mood", ""}, {"MOOD", ""}, {"GONE", ""}});
    list.MarkDeleted("GONE");
    EXPECT_EQ(list.ComboKeys("OGG"), (std::vector<std::string>{"MOOD", "Title", "WM/Mood"}));
    EXPECT_EQ(list.ComboKeys("WMA"), (std::vector<std::string>{"ARTIST", "MOOD", "TITLE", "WM/Mood"}));
    EXPECT_EQ(list.ComboKeys("MP3").size(), 5u);
    EXPECT_TRUE(ListOf({{"TITLE", ""}, {"COMMENT", ""}}).ComboKeys("OGG").empty());

    // The result is capped: 200 different keys give 150.
    CKeyValueList many;
    for (int i = 0; i < 200; ++i)
        many.Add(("K" + std::to_string(1000 + i)).c_str(), "");
    EXPECT_EQ(many.ComboKeys("OGG").size(), 150u);
}

// A sync sets the values of keys already present and adds none, so these lists start with the keys
// that the cases look up. DATE holds a year to show that a sync from Windows Media leaves it
// alone.
struct Lists {
    ID3Tags id3;
    CKeyValueList wma = ListOf({{"Title", ""},   {"Author", ""},     {"WM/AlbumArtist", ""}, {"WM/AlbumTitle", ""},
                                {"WM/Genre", ""}, {"WM/GenreID", ""}, {"Description", ""},    {"WM/Track", ""},
                                {"WM/Year", ""}});
    CKeyValueList vorbis = ListOf({{"TITLE", ""}, {"ARTIST", ""}, {"ALBUM", ""}, {"GENRE", ""}, {"COMMENT", ""},
                                   {"TRACKNUMBER", ""}, {"DATE", "1999"}});
};

TEST(KeyValueListTest, WindowsMediaFieldsReachTheOtherLists)
{
    // V1Genre takes a number, 17 for "Rock" and -1 for an unknown name, while V2SpecificGenre and
    // GENRE take the name itself. A number in WM/GenreID beats the one looked up: "Rock" with 9
    // gives V1Genre 9 and still GENRE "Rock". WM/AlbumArtist fills the artist when Author is
    // empty.
    const struct {
        const char* what;
        Pairs wma;
        Pairs id3;
        Pairs vorbis;
    } cases[] = {
        {"texts",
         {{"Title", "Low"}, {"WM/AlbumArtist", "Band"}, {"WM/Year", "2001"}, {"Description", "Hi"}, {"WM/Track", "3"}},
         {{"V1Title", "Low"}, {"V2Title", "Low"}, {"V1Artist", "Band"}, {"V2Year", "2001"}, {"V2Comment", "Hi"},
          {"V2Track", "3"}},
         {{"TITLE", "Low"}, {"ARTIST", "Band"}, {"COMMENT", "Hi"}, {"TRACKNUMBER", "3"}, {"DATE", "1999"}}},
        {"the author before the album artist", {{"Author", "Solo"}, {"WM/AlbumArtist", "Band"}},
         {{"V1Artist", "Solo"}, {"V2Artist", "Solo"}}, {{"ARTIST", "Solo"}}},
        {"a known genre", {{"WM/Genre", "Rock"}},
         {{"V1Genre", "17"}, {"V2SpecificGenre", "Rock"}, {"V2GenreNumber", "-1"}}, {{"GENRE", "Rock"}}},
        {"an unknown genre", {{"WM/Genre", "Dub Step"}}, {{"V1Genre", "-1"}, {"V2SpecificGenre", "Dub Step"}},
         {{"GENRE", "Dub Step"}}},
        {"a stored genre number wins", {{"WM/Genre", "Rock"}, {"WM/GenreID", "9"}},
         {{"V1Genre", "9"}, {"V2GenreNumber", "9"}}, {{"GENRE", "Rock"}}},
        {"empty fields change nothing", {{"Title", ""}}, {{"V1Title", ""}}, {{"TITLE", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lists lists;
        for (const auto& [key, value] : c.wma)
            lists.wma.Set(key.c_str(), value.c_str());
        CKeyValueList::SyncFromWMA(lists.wma, &lists.id3.list, &lists.vorbis);
        for (const auto& [key, value] : c.id3)
            EXPECT_STREQ(lists.id3.list.Find(key.c_str()), value.c_str()) << key;
        for (const auto& [key, value] : c.vorbis)
            EXPECT_STREQ(lists.vorbis.Find(key.c_str()), value.c_str()) << key;
        EXPECT_EQ(lists.vorbis.Find("Title"), nullptr) << "no key is added";
        // Had the sync left its edits pending, they would be undone here and the comparison below
        // would find the old texts.
        lists.id3.list.Rollback();
        lists.vorbis.Rollback();
        for (const auto& [key, value] : c.vorbis)
            EXPECT_STREQ(lists.vorbis.Find(key.c_str()), value.c_str()) << "committed: " << key;
    }
}

TEST(KeyValueListTest, VorbisCommentsReachTheOtherLists)
{
    // In this direction the genre name sets V2GenreNumber as well as V1Genre, 8 for "Jazz"; from
    // WM/Genre alone V2GenreNumber stays -1. The lookup minds letter case, so "jazz" gives -1
    // though the name is still passed on. DATE is not carried over, and the year fields stay
    // empty.
    const struct {
        const char* what;
        Pairs vorbis;
        Pairs id3;
        Pairs wma;
    } cases[] = {
        {"a title alone is also the album title", {{"TITLE", "Low"}, {"ARTIST", "Band"}},
         {{"V1Title", "Low"}, {"V2Title", "Low"}, {"V2Artist", "Band"}},
         {{"Title", "Low"}, {"WM/AlbumTitle", "Low"}, {"Author", "Band"}, {"WM/AlbumArtist", "Band"}}},
        {"an album replaces it", {{"TITLE", "Low"}, {"ALBUM", "Tides"}}, {{"V2Album", "Tides"}, {"V1Album", "Tides"}},
         {{"Title", "Low"}, {"WM/AlbumTitle", "Tides"}}},
        {"genre numbers", {{"GENRE", "Jazz"}}, {{"V1Genre", "8"}, {"V2GenreNumber", "8"}, {"V2SpecificGenre", "Jazz"}},
         {{"WM/Genre", "Jazz"}}},
        {"an unknown genre", {{"GENRE", "jazz"}}, {{"V1Genre", "-1"}, {"V2GenreNumber", "-1"}, {"V2SpecificGenre", "jazz"}},
         {{"WM/Genre", "jazz"}}},
        {"comment and track", {{"COMMENT", "Hi"}, {"TRACKNUMBER", "4"}, {"DATE", "2020"}},
         {{"V1Comment", "Hi"}, {"V2Comment", "Hi"}, {"V2Track", "4"}, {"V1Year", ""}, {"V2Year", ""}},
         {{"Description", "Hi"}, {"WM/Track", "4"}, {"WM/Year", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lists lists;
        for (const auto& [key, value] : c.vorbis)
            lists.vorbis.Set(key.c_str(), value.c_str());
        CKeyValueList::SyncFromOGG(lists.vorbis, &lists.id3.list, &lists.wma);
        for (const auto& [key, value] : c.id3)
            EXPECT_STREQ(lists.id3.list.Find(key.c_str()), value.c_str()) << key;
        for (const auto& [key, value] : c.wma)
            EXPECT_STREQ(lists.wma.Find(key.c_str()), value.c_str()) << key;
    }
}

// What the user did not touch goes back as the file had it; what the user
// changed goes back as the list holds it.
TEST(OggCommentUpdateTest, UneditedCommentsGoBackAsRead)
{
    const std::string longValue(1500, 'x');
    // The list cannot hold these as read: the second ARTIST replaces the first, NOTE loses its
    // inner separator, LONG is cut at 1023 bytes and EMPTY is refused for want of a value. The
    // plan therefore needs the strings themselves as well.
    const std::vector<std::string> read = {"ARTIST=One", "ARTIST=Two", "NOTE=a=b", "LONG=" + longValue, "EMPTY=",
                                           "TITLE=Low", "junk"};
    CKeyValueList list = ListOf({{"TITLE", ""}, {"ARTIST", ""}, {"ALBUM", ""}, {"COMMENT", ""}});
    for (const std::string& text : read)
        list.AddFromString(text.c_str(), '=');
    list.Commit();

    // Comments come out in key order, the two artists in the order read, and EMPTY, which has no
    // pair in the list, follows at the end. ALBUM and COMMENT have no value and are left out, as
    // is "junk", which has no separator.
    EXPECT_EQ(OggCommentUpdate::Plan(list, read),
              (OggCommentUpdate::Comments{{"ARTIST", "One"},
                                          {"ARTIST", "Two"},
                                          {"LONG", longValue},
                                          {"NOTE", "a=b"},
                                          {"TITLE", "Low"},
                                          {"EMPTY", ""}}));

    // One edit of ARTIST replaces both comments read under that key. Nothing is committed here, so
    // the plan also goes by pending values and deletions.
    list.Set("ARTIST", "Three");
    list.Set("ALBUM", "Tides");
    list.MarkDeleted("NOTE");
    list.Set("LONG", "short");
    EXPECT_EQ(OggCommentUpdate::Plan(list, read), (OggCommentUpdate::Comments{{"ALBUM", "Tides"},
                                                                              {"ARTIST", "Three"},
                                                                              {"LONG", "short"},
                                                                              {"TITLE", "Low"},
                                                                              {"EMPTY", ""}}));
}

} // namespace
