/*
 * Holds the fixed tables that tie list keys to ID3v2.3 frames and ID3v1 fields, and builds a list
 * in which each of those keys exists from the start. Later code can then use Set, which fails on a
 * key the list lacks.
 */
#include "ID3Tags.h"

#include <cstring>

const char* const ID3Tags::kKeys[kKeyCount] = {
    "V1Title",  "V1Artist",      "V1Album",         "V1Year",    "V1Genre",  "V1Comment",  "V2Track",
    "V2Title",  "V2Artist",      "V2Album",         "V2Year",    "V2GenreNumber", "V2SpecificGenre",
    "V2Comment", "Composer",     "OrigArtist",      "Copyright", "URL",      "EncodedBy"};

const ID3Tags::FrameKey ID3Tags::kFrames[kFrameCount] = {
    {"TRCK", "V2Track"}, {"TENC", "EncodedBy"}, {"WXXX", "URL"},     {"TCOM", "Composer"},
    {"TALB", "V2Album"}, {"TIT2", "V2Title"},   {"TPE1", "V2Artist"}, {"TYER", "V2Year"},
    {"TCON", nullptr},   {"COMM", "V2Comment"}, {"TOPE", "OrigArtist"}, {"TCOP", "Copyright"}};

const ID3Tags::V1Field ID3Tags::kV1Fields[5] = {
    {"V1Title", 3, 30}, {"V1Artist", 33, 30}, {"V1Album", 63, 30}, {"V1Year", 93, 4}, {"V1Comment", 97, 30}};

const ID3Tags::FrameKey* ID3Tags::FindFrame(const std::string& id)
{
    for (const FrameKey& frame : kFrames) {
        if (id == frame.id)
            return &frame;
    }
    return nullptr;
}

ID3Tags::ID3Tags()
{
    for (const char* key : kKeys)
        list.Add(key, "");
    // Set needs the keys in place, so this follows the loop.
    list.Set("V1Genre", "-1");
    list.Set("V2GenreNumber", "-1");
    list.Commit();
}

bool ID3Tags::Unedited(const Frame& frame) const
{
    // A frame that filled no key passes at once, and a key gone from the list counts as edited.
    for (const auto& [key, value] : frame.gave) {
        const char* now = list.Get(key.c_str());
        if (!now || value != now)
            return false;
    }
    return true;
}
