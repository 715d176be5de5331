/*
 * Finds the program that opens web pages on a freedesktop.org desktop and builds its command line.
 * HtmlHandler gathers the mimeapps.list files in order of precedence, asks DefaultEntry for the
 * entry each one names, and hands that entry's text to ExecArguments with the address. A missing
 * file reads as empty text and so as an entry without a value, which makes the search go on to the
 * next candidate.
 */
#include "platform/DesktopEntries.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// The value of `key` in the section `section` of an ini-style text.
std::string ValueIn(const std::string& text, const std::string& section, const std::string& key)
{
    std::istringstream lines(text);
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        // ReadText opens files in binary, so a carriage return before the newline is still here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[" + section + "]";
            continue;
        }
        // The key must start the line and be followed by '=', so Exec does not match TryExec= or
        // Exec[de]=.
        if (inSection && line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return {};
}

std::vector<std::string> Words(const std::string& exec)
{
    // `started` tells an empty quoted word from a run of blanks. The text app "a b" "" gives three
    // words: app, a b and an empty one.
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, started = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (c == '\\' && quoted && i + 1 < exec.size()) {
            word += exec[++i];
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (started)
                words.push_back(word);
            word.clear();
            started = false;
        } else {
            word += c;
            started = true;
        }
    }
    if (started)
        words.push_back(word);
    return words;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Environment(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::vector<std::string> Folders(const std::string& list)
{
    std::vector<std::string> folders;
    std::istringstream entries(list);
    for (std::string folder; std::getline(entries, folder, ':');) {
        if (!folder.empty())
            folders.push_back(folder);
    }
    return folders;
}

} // namespace

std::string DesktopEntries::DefaultEntry(const std::string& mimeappsText, const std::string& mimeType)
{
    const std::string value = ValueIn(mimeappsText, "Default Applications", mimeType);
    return value.substr(0, value.find(';'));
}

std::vector<std::string> DesktopEntries::ExecArguments(const std::string& desktopText, const std::string& address)
{
    std::vector<std::string> arguments;
    bool placed = false;
    for (const std::string& word : Words(ValueIn(desktopText, "Desktop Entry", "Exec"))) {
        // Only a field code that is a whole word takes the address, and only the first one does:
        // app %u %U gives app and the address once.
        if (word == "%u" || word == "%U" || word == "%f" || word == "%F") {
            if (!placed)
                arguments.push_back(address);
            placed = true;
            continue;
        }
        std::string argument;
        for (size_t i = 0; i < word.size(); ++i) {
            // A code inside a word loses both characters and %% leaves one: 50%% becomes 50%, and
            // a lone %i comes out empty and is dropped below.
            if (word[i] != '%' || i + 1 == word.size())
                argument += word[i];
            else if (word[++i] == '%')
                argument += '%';
        }
        if (!argument.empty())
            arguments.push_back(argument);
    }
    // A line that names no program before the address starts nothing.
    if (arguments.empty() || (placed && arguments.front() == address))
        return {};
    if (!placed)
        arguments.push_back(address);
    return arguments;
}

std::vector<std::string> DesktopEntries::HtmlHandler(const std::string& address)
{
    const std::string home = Environment("HOME", "");
    const std::string configHome = Environment("XDG_CONFIG_HOME", home + "/.config");
    const std::string dataHome = Environment("XDG_DATA_HOME", home + "/.local/share");
    std::vector<std::string> dataFolders{dataHome};
    for (const std::string& folder : Folders(Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share")))
        dataFolders.push_back(folder);
    std::vector<std::string> lists{configHome + "/mimeapps.list"};
    for (const std::string& folder : Folders(Environment("XDG_CONFIG_DIRS", "/etc/xdg")))
        lists.push_back(folder + "/mimeapps.list");
    for (const std::string& folder : dataFolders)
        lists.push_back(folder + "/applications/mimeapps.list");
    for (const std::string& list : lists) {
        const std::string entry = DefaultEntry(ReadText(list), "text/html");
        // The name is joined to a folder path below, so one with a '/' is passed over.
        if (entry.empty() || entry.find('/') != std::string::npos)
            continue;
        // The user's data folder comes first, so an entry there wins over a system one of the same
        // name.
        for (const std::string& folder : dataFolders) {
            std::vector<std::string> arguments = ExecArguments(ReadText(folder + "/applications/" + entry), address);
            if (!arguments.empty())
                return arguments;
        }
    }
    return {};
}

} // namespace platform
