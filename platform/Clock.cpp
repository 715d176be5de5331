/*
 * Supplies the local date and time and a millisecond tick, each from a replaceable source held in
 * its own slot. With no source installed, the date comes from the system clock and the tick from
 * the steady clock, which does not jump when the system time is set.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/HookSlot.h"

namespace platform {

namespace {

// Function-local, so the clock also serves the application object's
// constructor, which runs during static initialisation.
HookSlot<std::function<LocalDateTime()>>& LocalTimeSlot()
{
    static HookSlot<std::function<LocalDateTime()>> slot;
    return slot;
}

HookSlot<std::function<uint32_t()>>& TickSlot()
{
    static HookSlot<std::function<uint32_t()>> slot;
    return slot;
}

} // namespace

LocalDateTime LocalTime()
{
    if (const auto source = LocalTimeSlot().Get())
        return source();
    // A single reading gives both the seconds and the milliseconds, so the two parts belong to the
    // same moment.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min, local.tm_sec, int(millis.count())};
}

uint32_t TickCount()
{
    if (const auto source = TickSlot().Get())
        return source();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count returns to 0 after 4294967295, about 49.7 days.
    // An unsigned difference of two ticks stays right across one wrap.
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

LocalTimeSource SetLocalTimeSource(LocalTimeSource source)
{
    return LocalTimeSlot().Replace(std::move(source));
}

TickCountSource SetTickCountSource(TickCountSource source)
{
    return TickSlot().Replace(std::move(source));
}

} // namespace platform
