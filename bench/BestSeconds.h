#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

// The best wall time of `rounds` runs of `work`, in seconds: the least
// disturbed run is the one that says most about the code. A run that fails
// ends the benchmark with `failure`.
inline double BestSeconds(int rounds, const std::function<bool()>& work, const char* failure = "a benchmark run failed")
{
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        if (!work()) {
            std::fprintf(stderr, "%s\n", failure);
            std::exit(1);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = seconds < best ? seconds : best;
    }
    return best;
}
