/*
 * Lets libavformat open and probe the file, then turns its duration from AV_TIME_BASE units into
 * seconds: 2500000 becomes 2.5.
 */
#include "StatedLength.h"

extern "C" {
#include <libavformat/avformat.h>
}

double StatedSeconds(const std::string& path)
{
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return -1.0;
    double seconds = -1.0;
    if (avformat_find_stream_info(format, nullptr) >= 0 && format->duration != AV_NOPTS_VALUE)
        seconds = double(format->duration) / AV_TIME_BASE;
    avformat_close_input(&format);
    return seconds;
}
