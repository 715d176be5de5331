/*
 * Inserts the piece number by cutting the source at its extension: "a.b/take.wav" with piece 2
 * gives "a.b/take-2.wav".
 */
#include "SplitImportPath.h"

std::string SplitImportPath(const std::string& source, int piece)
{
    const size_t slash = source.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t point = source.rfind('.');
    // In "a.b/take" the point (1) lies before nameStart (4), so it starts no extension.
    const bool hasExtension = point != std::string::npos && point > nameStart;
    const size_t at = hasExtension ? point : source.size();
    return source.substr(0, at) + "-" + std::to_string(piece) + source.substr(at);
}
