/*
 * Collects the container's tags first and then those of each stream into one map, so where both
 * hold a key the container's value stays.
 */
#include "FileTags.h"

#include <cctype>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

void Gather(const AVDictionary* dictionary, std::map<std::string, std::string>& tags)
{
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with the ignore-suffix flag matches every entry; passing the last entry back
    // moves on to the next.
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)) != nullptr) {
        std::string key = entry->key;
        for (char& c : key)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // emplace leaves an existing key alone, so "TITLE" followed by "title" keeps the first
        // value.
        tags.emplace(key, entry->value);
    }
}

} // namespace

std::map<std::string, std::string> ReadFileTags(const std::string& path)
{
    av_log_set_level(AV_LOG_QUIET);
    std::map<std::string, std::string> tags;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return tags;
    if (avformat_find_stream_info(format, nullptr) >= 0) {
        Gather(format->metadata, tags);
        // Ogg keeps its comments with the stream.
        for (unsigned i = 0; i < format->nb_streams; ++i)
            Gather(format->streams[i]->metadata, tags);
    }
    avformat_close_input(&format);
    return tags;
}
