/*
 * Reads a rate from leading digits, stopping at INT32_MAX.
 */
#include "LeadingRate.h"

#include <limits>

int32_t LeadingRate(std::string_view text)
{
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    int64_t rate = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // 64 bits hold ten times INT32_MAX plus nine, so the check below comes in time.
        rate = rate * 10 + (c - '0');
        if (rate > highest)
            return int32_t(highest);
    }
    return int32_t(rate);
}
