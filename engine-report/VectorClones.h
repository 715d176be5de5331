#pragma once

// WENDMOOR_VECTOR_CLONES before a function built around a loop the compiler
// vectorises: on x86-64 GCC it builds the function twice, once for AVX2
// (eight floats a step) and once for the plain target, and the loader picks
// the one the processor runs. Both clones do the same IEEE operations on
// every element in the same order, and with contraction off (no fused
// multiply-add) the results are the same bits; only the width differs.
// Elsewhere the macro is empty and the one plain build remains; so it is
// under ThreadSanitizer, whose instrumented choosers run before its runtime
// is up and crash the program at load.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) \
    && !defined(__SANITIZE_THREAD__)
#define WENDMOOR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WENDMOOR_VECTOR_CLONES
#endif
