#pragma once

#include <string>
#include <utility>
#include <vector>

#include "KeyValueList.h"

// Writes a Vorbis list back into its Ogg file through Halvoke. What the
// user left alone goes back as the file had it: the list holds one value a
// key, cut at 1023 bytes and with any '=' in it dropped, while the file
// may hold a key several times, longer values and values with '='.
class OggCommentUpdate {
public:
    using Comments = std::vector<std::pair<std::string, std::string>>;

    // The comments a rewrite writes, in list order: for a pair whose value
    // is still the one the file's comments gave it, those comments as they
    // were read; for any other pair, the pair. Deleted pairs, and empty
    // ones the file did not have, are not written.
    static Comments Plan(const CKeyValueList& list, const std::vector<std::string>& asRead);
    // The comments as "key=value" texts, as a reader gives them back.
    static std::vector<std::string> Texts(const Comments& comments);

    // Rewrites the file at `oggPath` with `comments`, `tempPath` being the
    // empty file made for the library (deleted when the rewrite ends).
    // RESULT_OK, or RESULT_FAILED with the message the user is to see; the
    // file is then as it was.
    static int Rewrite(const char* oggPath, const char* tempPath, const Comments& comments, std::string* message);
};
