/*
 * Translates between ID3 genre numbers and names through one constant array in which a name's
 * position is its number. Number to name is an index behind a range check; name to number is a
 * linear search. The order of the array is therefore part of the file format: moving or inserting
 * an entry would change what the numbers already stored in files mean. The names are string
 * literals, so a returned pointer stays valid for the whole run.
 */
#include "ID3GenreTable.h"

#include <cstring>

namespace {

// Each name fits the 32-byte slot the tag editors keep it in.
constexpr const char* kNames[ID3GenreTable::kCount] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
    "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop",
    "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game",
    "Sound Clip", "Gospel", "Noise", "Alternative Rock", "Bass", "Soul", "Punk", "Space", "Meditative",
    "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial",
    "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40",
    "Christian Rap", "Pop/Funk", "Jungle", "Native US", "Cabaret", "New Wave", "Psychadelic", "Rave",
    "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical",
    "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob",
    "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock",
    "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic",
    "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus",
    "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad",
    "Rhytmic Soul", "Freestyle", "Duet", "Punk Rock", "Drum Solo", "Acapella", "Euro-House", "Dance Hall",
    "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror", "Indie", "BritPop", "Negerpunk", "Polsk Punk",
    "Beat", "Christian Gangsta", "Heavy Metal", "Black Metal", "Crossover", "Contemporary C",
    "Christian Rock", "Merengue", "Salsa", "Thrash Metal", "Anime", "JPop", "SynthPop",
};

} // namespace

const char* ID3GenreTable::GenreName(int number)
{
    // Both ends are checked before indexing: 147 is the last number with a name, while -1 and 148
    // give null, so callers must test the result.
    if (number < 0 || number >= kCount)
        return nullptr;
    return kNames[number];
}

int ID3GenreTable::GenreIndex(const char* name)
{
    if (!name)
        return -1;
    for (int number = 0; number < kCount; ++number) {
        // The comparison is case-sensitive: "Rock" gives 17, "rock" gives -1.
        if (std::strcmp(kNames[number], name) == 0)
            return number;
    }
    return -1;
}
