#pragma once

#include <string>
#include <vector>

namespace platform {

// One entry of the class library's filter text, "Description|*.a;*.b|...||":
// what the list of file types shows, and the name patterns it lets through.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;

    bool operator==(const FileFilter&) const = default;
};

// The entries in order, up to the closing "||" or the end of the text. A
// pattern list loses its blanks and empty entries (the text may end one
// with ";"); an entry with no pattern left, or a description with no
// pattern field after it, is not an entry.
std::vector<FileFilter> ParseFileFilter(const std::string& text);

// The entry as Qt's file dialog takes it: the description, then the
// patterns in parentheses. "*.*" matches every name, as it does on the
// system the texts were written for, not only names with a dot.
std::string QtNameFilter(const FileFilter& filter);

// The extension a save dialog adds to a typed name without one while this
// entry is chosen: that of its first pattern when it names one ("*.mp3"
// gives "mp3"); empty for a pattern with wildcards after its dot ("*.*").
std::string FilterExtension(const FileFilter& filter);

} // namespace platform
