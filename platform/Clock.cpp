#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {

std::function<LocalDateTime()>& LocalTimeSource()
{
    static std::function<LocalDateTime()> source;
    return source;
}

std::function<uint32_t()>& TickSource()
{
    static std::function<uint32_t()> source;
    return source;
}

} // namespace

LocalDateTime LocalTime()
{
    if (LocalTimeSource())
        return LocalTimeSource()();
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min, local.tm_sec, int(millis.count())};
}

uint32_t TickCount()
{
    if (TickSource())
        return TickSource()();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SetLocalTimeSource(std::function<LocalDateTime()> source)
{
    LocalTimeSource() = std::move(source);
}

void SetTickCountSource(std::function<uint32_t()> source)
{
    TickSource() = std::move(source);
}

} // namespace platform
