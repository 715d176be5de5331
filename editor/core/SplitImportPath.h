#pragma once

#include <string>

// The document path of piece `piece` (1-based) of a split import: the
// source path with "-<piece>" before the extension of its file name, or at
// the end when the name has none. Dots in folder names do not count, nor
// one that begins the name.
std::string SplitImportPath(const std::string& source, int piece);
