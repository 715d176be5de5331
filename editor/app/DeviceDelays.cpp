#include "DeviceDelays.h"

#include "platform/Clock.h"

void CountLateness(uint32_t lastTick, int32_t* consecutive, int32_t* accumulated)
{
    // Unsigned difference: the tick count wraps; exactly 1200 ms is on time.
    if (lastTick != 0 && (platform::TickCount() - lastTick > kLateServiceMs || *consecutive >= kLateInARow)) {
        ++*consecutive;
        ++*accumulated;
    } else {
        *consecutive = 0;
    }
}
