#pragma once

#include <cstdio>
#include <cstdlib>

// A failed property of a fuzz target: says which and aborts, so both the
// seeded driver and libFuzzer keep the input that broke it.
inline void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}
