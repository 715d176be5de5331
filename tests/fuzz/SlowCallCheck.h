#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

// Fails the fuzz run when one call into the code under test takes longer
// than a second: under fuzzing a slow call is a hang in the field. Wrap each
// decoded call: SlowCallCheck check("ProcessAudio"); ...
// WENDMOOR_FUZZ_SLOW_CALL (seconds) loosens it where the build is slow by
// design: ctest's short runs of the unoptimised sanitizer build on shared
// cores.
class SlowCallCheck {
public:
    explicit SlowCallCheck(const char* what) : m_pWhat(what), m_Start(Clock::now()) {}
    SlowCallCheck(const SlowCallCheck&) = delete;
    SlowCallCheck& operator=(const SlowCallCheck&) = delete;
    ~SlowCallCheck()
    {
        const double seconds = std::chrono::duration<double>(Clock::now() - m_Start).count();
        if (seconds > Limit()) {
            std::fprintf(stderr, "slow call: %s took %.2f s\n", m_pWhat, seconds);
            std::abort();
        }
    }

private:
    static double Limit()
    {
        static const double limit = [] {
            const char* text = std::getenv("WENDMOOR_FUZZ_SLOW_CALL");
            const double value = text ? std::atof(text) : 0.0;
            return value > 0.0 ? value : 1.0;
        }();
        return limit;
    }

    using Clock = std::chrono::steady_clock;
    const char* m_pWhat;
    Clock::time_point m_Start;
};
