/*
 * Splits a filter text into entries and derives from each the string for Qt's dialog and the
 * extension for a typed name. ParseFileFilter drops entries without patterns, and FilterExtension
 * needs that, as it reads the first pattern unchecked.
 */
#include "platform/FileFilter.h"

namespace platform {

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    // The rest is added even when empty: "a;" gives "a" and "", and an empty text gives one empty
    // part.
    parts.push_back(text.substr(from));
    return parts;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Patterns(const std::string& field)
{
    std::vector<std::string> patterns;
    for (const std::string& part : Split(field, ';'))
        if (std::string pattern = Trimmed(part); !pattern.empty())
            patterns.push_back(pattern);
    return patterns;
}

} // namespace

std::vector<FileFilter> ParseFileFilter(const std::string& text)
{
    std::vector<FileFilter> filters;
    const std::vector<std::string> fields = Split(text, '|');
    // An empty description is the closing "||".
    for (size_t at = 0; at + 1 < fields.size() && !fields[at].empty(); at += 2) {
        // A field such as " ; " leaves no pattern, so its entry is dropped and parsing goes on
        // with the next pair.
        FileFilter filter{fields[at], Patterns(fields[at + 1])};
        if (!filter.patterns.empty())
            filters.push_back(std::move(filter));
    }
    return filters;
}

std::string QtNameFilter(const FileFilter& filter)
{
    std::string patterns;
    // Patterns "*.mp3" and "*.*" come out as "(*.mp3 *)".
    for (const std::string& pattern : filter.patterns)
        patterns += (patterns.empty() ? "" : " ") + (pattern == "*.*" ? std::string("*") : pattern);
    return filter.description + " (" + patterns + ")";
}

std::string FilterExtension(const FileFilter& filter)
{
    const std::string& first = filter.patterns.front();
    if (first.size() < 3 || first.compare(0, 2, "*.") != 0)
        return {};
    const std::string extension = first.substr(2);
    // A second dot rules the extension out as a wildcard does, so "*.tar.gz" gives an empty
    // string.
    return extension.find_first_of("*?.") == std::string::npos ? extension : std::string();
}

} // namespace platform
