#pragma once

#include <string>
#include <vector>

namespace platform {

// The desktop's record of default programs (mimeapps.list) and program
// entries (.desktop files), read as the freedesktop.org rules say.
struct DesktopEntries {
    // The first desktop entry named for `mimeType` under [Default
    // Applications] of a mimeapps.list text; empty when none.
    static std::string DefaultEntry(const std::string& mimeappsText, const std::string& mimeType);
    // The Exec line of a .desktop text as an argument list, the address in
    // place of its file or URL field code (after the rest when it has none),
    // other field codes left out, "%%" a '%', double quotes grouping words.
    // Empty when the entry has no Exec line.
    static std::vector<std::string> ExecArguments(const std::string& desktopText, const std::string& address);
    // The default program for text/html from the user's and the system's
    // files, with `address` in place; empty when none is found.
    static std::vector<std::string> HtmlHandler(const std::string& address);
};

} // namespace platform
