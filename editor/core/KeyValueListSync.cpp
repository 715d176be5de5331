#include <cstdlib>
#include <cstring>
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

} // namespace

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
