#pragma once

#include <time.h>

#include <cstdio>

// CPU seconds of a clock such as CLOCK_THREAD_CPUTIME_ID (the calling thread)
// or CLOCK_PROCESS_CPUTIME_ID (every thread of the process).
inline double CpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The figures of a device's polling on the null device over `wall` seconds:
// the polling thread's CPU (`who`, the refills and levels the program does
// on its timer), the device's own thread (everything else the process ran:
// the null device takes and paces the audio there, as a sound card's
// thread would), and the two together, the share of a core the device
// costs while it runs. The goal is under 2 % of one core for each.
inline void PrintPollingCpu(const char* who, double pollingCpu, double processCpu, double wall)
{
    const double deviceCpu = processCpu > pollingCpu ? processCpu - pollingCpu : 0.0;
    std::printf("%s (polling thread): %.3f s CPU, %.3f %% of one core (goal under 2 %%)\n", who, pollingCpu,
                100.0 * pollingCpu / wall);
    std::printf("device thread: %.3f s CPU, %.3f %% of one core\n", deviceCpu, 100.0 * deviceCpu / wall);
    std::printf("%s with its device thread: %.3f s CPU, %.3f %% of one core (goal under 2 %%)\n", who, processCpu,
                100.0 * processCpu / wall);
}
