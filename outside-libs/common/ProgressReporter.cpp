/*
 * Turns byte counts into a whole percentage, 100 for an empty total, and relays the callback's
 * wish to go on.
 */
#include "ProgressReporter.h"

bool ProgressReporter::Report(uint64_t done, uint64_t total)
{
    if (callback == nullptr)
        return true;
    const int percent = total == 0 || done >= total ? 100 : int(done * 100 / total);
    if (percent == lastPercent)
        return true;
    lastPercent = percent;
    int keepGoing = 1;
    callback(percent, &keepGoing);
    return keepGoing != 0;
}
