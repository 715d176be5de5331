#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "ID3GenreTable.h"
#include "KeyValueList.h"

namespace {

// A genre number of -1 is no genre, as an empty text is no title.
bool Filled(const char* value, const char* key)
{
    return value && *value && !(std::strcmp(key, "V2GenreNumber") == 0 && std::strcmp(value, "-1") == 0);
}

// The first of the keys with a value; else the last key's value, when the
// list holds it; else null.
const char* FirstFilled(const CKeyValueList& list, const char* first, const char* second)
{
    const char* value = list.Get(first);
    if (Filled(value, first))
        return value;
    return second ? list.Get(second) : value;
}

void SetIn(CKeyValueList* list, const char* key, const char* value)
{
    if (list && key && value)
        list->Set(key, value);
}

// A specific genre text wins; else the ID3v1 number, as its name.
const char* GenreText(const CKeyValueList& id3)
{
    const char* specific = id3.Get("V2SpecificGenre");
    if (specific && *specific)
        return specific;
    const char* number = id3.Get("V1Genre");
    return number && *number ? ID3GenreTable::GenreName(std::atoi(number)) : nullptr;
}

// A target of a mapping row: a key, and whether it takes the genre's
// number rather than its text.
struct Target {
    constexpr Target(const char* key = nullptr, bool genreNumber = false) : key(key), genreNumber(genreNumber) {}
    const char* key;
    bool genreNumber;
};

struct Row {
    const char* source;
    const char* fallback;
    Target into[2][3];
};

std::string GenreNumber(const char* name)
{
    return std::to_string(ID3GenreTable::GenreIndex(name));
}

// Applies each row whose source has a value; the targets a list does not
// hold are left out by Set.
void Map(const CKeyValueList& from, std::initializer_list<Row> rows, CKeyValueList* first, CKeyValueList* second)
{
    CKeyValueList* lists[2] = {first, second};
    for (const Row& row : rows) {
        const char* value = from.Find(row.source);
        if ((!value || !*value) && row.fallback)
            value = from.Find(row.fallback);
        if (!value || !*value)
            continue;
        for (int side = 0; side < 2; ++side) {
            for (const Target& target : row.into[side]) {
                if (target.key && lists[side])
                    lists[side]->Set(target.key, target.genreNumber ? GenreNumber(value).c_str() : value);
            }
        }
    }
    for (CKeyValueList* list : lists) {
        if (list)
            list->Commit();
    }
}

} // namespace

void CKeyValueList::SyncFromWMA(const CKeyValueList& wma, CKeyValueList* id3, CKeyValueList* vorbis)
{
    // "WM/GenreID" comes after "WM/Genre", so a stored genre number wins
    // over the one looked up from the name.
    Map(wma,
        {
            {"Title", nullptr, {{{"V1Title"}, {"V2Title"}}, {{"TITLE"}}}},
            {"Author", "WM/AlbumArtist", {{{"V1Artist"}, {"V2Artist"}}, {{"ARTIST"}}}},
            {"WM/AlbumTitle", nullptr, {{{"V1Album"}, {"V2Album"}}, {{"ALBUM"}}}},
            {"WM/Year", nullptr, {{{"V1Year"}, {"V2Year"}}, {}}},
            {"WM/Genre", nullptr, {{{"V1Genre", true}, {"V2SpecificGenre"}}, {{"GENRE"}}}},
            {"WM/GenreID", nullptr, {{{"V1Genre"}, {"V2GenreNumber"}}, {}}},
            {"Description", nullptr, {{{"V1Comment"}, {"V2Comment"}}, {{"COMMENT"}}}},
            {"WM/Composer", nullptr, {{{"Composer"}}, {}}},
            {"WM/OriginalArtist", nullptr, {{{"OrigArtist"}}, {}}},
            {"Copyright", nullptr, {{{"Copyright"}}, {}}},
            {"WM/PromotionURL", nullptr, {{{"URL"}}, {}}},
            {"WM/EncodedBy", nullptr, {{{"EncodedBy"}}, {}}},
            {"WM/Track", nullptr, {{{"V2Track"}}, {{"TRACKNUMBER"}}}},
        },
        id3, vorbis);
}

void CKeyValueList::SyncFromOGG(const CKeyValueList& vorbis, CKeyValueList* id3, CKeyValueList* wma)
{
    // "ALBUM" after "TITLE": without an album the WMA album title is the title.
    Map(vorbis,
        {
            {"TITLE", nullptr, {{{"V1Title"}, {"V2Title"}}, {{"Title"}, {"WM/AlbumTitle"}}}},
            {"ARTIST", nullptr, {{{"V1Artist"}, {"V2Artist"}}, {{"Author"}, {"WM/AlbumArtist"}}}},
            {"ALBUM", nullptr, {{{"V1Album"}, {"V2Album"}}, {{"WM/AlbumTitle"}}}},
            {"GENRE", nullptr, {{{"V1Genre", true}, {"V2GenreNumber", true}, {"V2SpecificGenre"}}, {{"WM/Genre"}}}},
            {"COMMENT", nullptr, {{{"V1Comment"}, {"V2Comment"}}, {{"Description"}}}},
            {"TRACKNUMBER", nullptr, {{{"V2Track"}}, {{"WM/Track"}}}},
        },
        id3, wma);
}

void CKeyValueList::SyncFromID3(const CKeyValueList& id3, CKeyValueList* wma, CKeyValueList* vorbis)
{
    static const struct {
        const char* first;
        const char* second;
        const char* wmaKey;
        const char* vorbisKey;
    } kRows[] = {
        {"V2Title", "V1Title", "Title", "TITLE"},
        {"V2Artist", "V1Artist", "Author", "ARTIST"},
        {"V2Album", "V1Album", "WM/AlbumTitle", "ALBUM"},
        {"V2Year", "V1Year", "WM/Year", nullptr},
        {nullptr, nullptr, "WM/Genre", "GENRE"},
        {"V2GenreNumber", "V1Genre", "WM/GenreID", nullptr},
        {"V2Comment", "V1Comment", "Description", nullptr},
        {"Composer", nullptr, "WM/Composer", nullptr},
        {"OrigArtist", nullptr, "WM/OriginalArtist", nullptr},
        {"Copyright", nullptr, "Copyright", nullptr},
        {"URL", nullptr, "WM/PromotionURL", nullptr},
        {"EncodedBy", nullptr, "WM/EncodedBy", nullptr},
        {"V2Track", nullptr, "WM/Track", "TRACKNUMBER"},
    };
    for (const auto& row : kRows) {
        const char* value = row.first ? FirstFilled(id3, row.first, row.second) : GenreText(id3);
        SetIn(wma, row.wmaKey, value);
        SetIn(vorbis, row.vorbisKey, value);
    }
    for (CKeyValueList* target : {wma, vorbis}) {
        if (target)
            target->Commit();
    }
}
