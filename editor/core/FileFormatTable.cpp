/*
 * Matches file names to the audio formats the editor knows and builds the file dialogs' filter
 * texts, both from one constant table. Find does the matching and returns a pointer into that
 * table; ForPath and SaveFilter add their own fallback where it returns null. The filter functions
 * walk the table in order, so its order is also the order in the dialogs.
 */
#include "FileFormatTable.h"

#include "OperationCodes.h"

namespace {

constexpr FileFormat FORMATS[] = {
    {"WAV", {"wav", nullptr}, "Wave Files", "Failed to import wave file", FormatDecoder::Wave, WRITE_WAV_FILE,
     FormatTags::None},
    {"MP3", {"mp3", nullptr}, "MP3 Files", "Failed to import MP3 file", FormatDecoder::Mp3, WRITE_MP3_FILE,
     FormatTags::Id3},
    {"WMA", {"wma", nullptr}, "Windows Media Files", "Failed to import WMA file", FormatDecoder::Wma,
     WRITE_WMA_FILE, FormatTags::WmaAttributes},
    // ".oga" is the name Ogg audio-only files are given; saving keeps to ".ogg".
    {"OGG", {"ogg", "oga"}, "OGG Vorbis Files", "Failed to import OGG file", FormatDecoder::Ogg, WRITE_OGG_FILE,
     FormatTags::OggComments},
    {"PCM", {"pcm", nullptr}, "PCM Files", "Failed to import PCM file", FormatDecoder::RawPcm, WRITE_PCM_FILE,
     FormatTags::None},
};
// These two go by position, so a row added or moved in the table needs new indexes here.
constexpr const FileFormat& WAVE = FORMATS[0];
constexpr const FileFormat& RAW_PCM = FORMATS[4];

// A filter is a run of "text|pattern|" pairs, and the second bar at the end closes the whole list.
// This entry therefore has to come last.
constexpr const char* ALL_FILES = "All Files (*.*) |*.*||";

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only the first argument is folded, so the table's extensions must be in lower case or they never
// match.
bool IsExtension(std::string_view extension, std::string_view lowerCase)
{
    if (extension.size() != lowerCase.size())
        return false;
    for (size_t i = 0; i < extension.size(); ++i)
        if (AsciiLower(extension[i]) != lowerCase[i])
            return false;
    return true;
}

// "*.ogg; *.oga" with "; ", "*.ogg;*.oga" with ";".
std::string Patterns(const FileFormat& format, const char* separator)
{
    std::string patterns;
    for (const char* extension : format.extensions) {
        // Unused places in the extension array are null and come after the used ones.
        if (!extension)
            break;
        if (!patterns.empty())
            patterns += separator;
        patterns += std::string("*.") + extension;
    }
    return patterns;
}

std::string AllPatterns(const char* separator)
{
    std::string patterns;
    for (const FileFormat& format : FORMATS) {
        if (!patterns.empty())
            patterns += separator;
        patterns += Patterns(format, separator);
    }
    return patterns;
}

// Wave gives "Wave Files (*.wav)|*.wav|". Only the first extension is offered, since that is the
// one saved under.
std::string SaveEntry(const FileFormat& format)
{
    const std::string pattern = std::string("*.") + format.extensions[0];
    return std::string(format.typeName) + " (" + pattern + ")|" + pattern + "|";
}

} // namespace

std::span<const FileFormat> FileFormatTable::All()
{
    return FORMATS;
}

const FileFormat* FileFormatTable::Find(std::string_view path)
{
    // Only the file name counts: a dot in a folder's name is no extension.
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The dot must be the fourth character from the end: "song.ogg" passes, while "song.flac" and
    // "song" give null.
    if (name.size() < 4 || name[name.size() - 4] != '.')
        return nullptr;
    const std::string_view extension = name.substr(name.size() - 3);
    for (const FileFormat& format : FORMATS)
        for (const char* known : format.extensions)
            if (known && IsExtension(extension, known))
                return &format;
    // Three characters that match no format, as in "song.xyz", stand for raw PCM.
    return &RAW_PCM;
}

const FileFormat& FileFormatTable::ForPath(std::string_view path)
{
    const FileFormat* format = Find(path);
    return format ? *format : RAW_PCM;
}

std::string FileFormatTable::DefaultExtension()
{
    return std::string(".") + WAVE.extensions[0];
}

std::string FileFormatTable::OpenFilter()
{
    // The first entry joins the patterns of all formats, with blanks in the text shown and none in
    // the pattern used.
    std::string filter = "All Formats (" + AllPatterns("; ") + ")|" + AllPatterns(";") + ";|";
    for (const FileFormat& format : FORMATS)
        filter += std::string(format.typeName) + " (" + Patterns(format, "; ") + ")|" + Patterns(format, ";") + "|";
    return filter + ALL_FILES;
}

std::string FileFormatTable::SaveFilter(std::string_view path)
{
    const FileFormat* own = Find(path);
    if (!own)
        own = &WAVE;
    std::string filter = SaveEntry(*own);
    // Comparing addresses works because own points into this same table, either from Find or as
    // WAVE. The path's format is thus not listed twice.
    for (const FileFormat& format : FORMATS)
        if (&format != own)
            filter += SaveEntry(format);
    return filter + ALL_FILES;
}
