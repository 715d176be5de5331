#pragma once

#include <cstdint>
#include <functional>

namespace platform {

struct LocalDateTime {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

LocalDateTime LocalTime();

// Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
uint32_t TickCount();

// Tests replace either clock (platform::ScopedHook); an empty function
// restores the system's. Each returns the source it replaces.
using LocalTimeSource = std::function<LocalDateTime()>;
using TickCountSource = std::function<uint32_t()>;
LocalTimeSource SetLocalTimeSource(LocalTimeSource source);
TickCountSource SetTickCountSource(TickCountSource source);

} // namespace platform
