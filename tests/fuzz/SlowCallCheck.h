#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Fails the fuzz run when one call into the code under test takes longer
// than a second: under fuzzing a slow call is a hang in the field. Wrap each
// decoded call: SlowCallCheck check("ProcessAudio"); ...
// The time is the process's processor time (its worker threads included),
// not the wall clock, so a machine busy with other work does not fail it.
// WENDMOOR_FUZZ_SLOW_CALL (seconds) loosens it where the build is slow by
// design: ctest's short runs under the sanitizers.
class SlowCallCheck {
public:
    explicit SlowCallCheck(const char* what) : m_pWhat(what), m_Start(std::clock()) {}
    SlowCallCheck(const SlowCallCheck&) = delete;
    SlowCallCheck& operator=(const SlowCallCheck&) = delete;
    ~SlowCallCheck()
    {
        const double seconds = double(std::clock() - m_Start) / CLOCKS_PER_SEC;
        if (seconds > Limit()) {
            std::fprintf(stderr, "slow call: %s took %.2f s of processor time\n", m_pWhat, seconds);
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

    const char* m_pWhat;
    std::clock_t m_Start;
};
