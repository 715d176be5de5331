#pragma once

#include <span>
#include <string>
#include <string_view>

#include "FileFormat.h"

// The kinds of audio file the editor knows, in the order the file dialogs
// list them. A path is looked at as bytes, never decoded as text: only the
// letters A to Z fold to lower case.
class FileFormatTable {
public:
    static std::span<const FileFormat> All();

    // The format the end of the path's file name gives: a dot and three
    // characters, which name a format in any case or else stand for raw PCM.
    // Null for a name that ends otherwise.
    static const FileFormat* Find(std::string_view path);
    // What a path is imported and saved as: the format Find gives, else raw
    // PCM.
    static const FileFormat& ForPath(std::string_view path);

    // What the file dialogs add to a name typed without an extension: wave's.
    static std::string DefaultExtension();
    // Every format at once first, then each under all its extensions.
    static std::string OpenFilter();
    // The path's own format first (wave for a name without an extension),
    // then the others, each under the extension it is saved with.
    static std::string SaveFilter(std::string_view path);
};
