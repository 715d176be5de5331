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

// The figures of a device's polling on the null device: the polling
// thread's CPU (`who`, the goal under 2 % of one core) and the whole
// process's, over `wall` seconds.
inline void PrintPollingCpu(const char* who, double pollingCpu, double processCpu, double wall)
{
    std::printf("%s (polling thread): %.3f s CPU, %.3f %% of one core (goal under 2 %%)\n", who, pollingCpu,
                100.0 * pollingCpu / wall);
    std::printf("whole process (with the device's thread): %.3f s CPU, %.3f %% of one core\n", processCpu,
                100.0 * processCpu / wall);
}
