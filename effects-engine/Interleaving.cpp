#include "Interleaving.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define WENDMOOR_AVX512_SHUFFLES
#include <immintrin.h>
#endif

namespace interleaving {
namespace {

// Saying the buffers never overlap lets the compiler vectorise. Indices
// are size_t: 2 x i in 32 bits might wrap, which keeps the compiler from
// vectorising.
void DeinterleavePlain(const int16_t* __restrict stereo, int16_t* __restrict left, int16_t* __restrict right,
                       size_t frames)
{
    for (size_t i = 0; i < frames; ++i) {
        left[i] = stereo[2 * i];
        right[i] = stereo[2 * i + 1];
    }
}

void InterleavePlain(const int16_t* __restrict left, const int16_t* __restrict right, int16_t* __restrict stereo,
                     size_t frames)
{
    for (size_t i = 0; i < frames; ++i) {
        stereo[2 * i] = left[i];
        stereo[2 * i + 1] = right[i];
    }
}

#ifdef WENDMOOR_AVX512_SHUFFLES
#define WENDMOOR_AVX512 __attribute__((target("avx512f,avx512bw")))

// GCC 12's 512-bit intrinsics start their results from a vector left
// undefined on purpose, which its own flow analysis then takes for a read
// of an unset value.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

// 32 frames a step: one two-register word permute picks each channel out
// of two loads, and two put them back.
WENDMOOR_AVX512 void DeinterleaveWide(const int16_t* stereo, int16_t* left, int16_t* right, size_t frames)
{
    const __m512i evens = _mm512_set_epi16(62, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38, 36, 34, 32, 30, 28,
                                           26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i odds = _mm512_add_epi16(evens, _mm512_set1_epi16(1));
    size_t i = 0;
    for (; i + 32 <= frames; i += 32) {
        const __m512i first = _mm512_loadu_si512(stereo + 2 * i);
        const __m512i second = _mm512_loadu_si512(stereo + 2 * i + 32);
        _mm512_storeu_si512(left + i, _mm512_permutex2var_epi16(first, evens, second));
        _mm512_storeu_si512(right + i, _mm512_permutex2var_epi16(first, odds, second));
    }
    DeinterleavePlain(stereo + 2 * i, left + i, right + i, frames - i);
}

WENDMOOR_AVX512 void InterleaveWide(const int16_t* left, const int16_t* right, int16_t* stereo, size_t frames)
{
    const __m512i low = _mm512_set_epi16(47, 15, 46, 14, 45, 13, 44, 12, 43, 11, 42, 10, 41, 9, 40, 8, 39, 7, 38,
                                         6, 37, 5, 36, 4, 35, 3, 34, 2, 33, 1, 32, 0);
    const __m512i high = _mm512_add_epi16(low, _mm512_set1_epi16(16));
    size_t i = 0;
    for (; i + 32 <= frames; i += 32) {
        const __m512i l = _mm512_loadu_si512(left + i);
        const __m512i r = _mm512_loadu_si512(right + i);
        _mm512_storeu_si512(stereo + 2 * i, _mm512_permutex2var_epi16(l, low, r));
        _mm512_storeu_si512(stereo + 2 * i + 32, _mm512_permutex2var_epi16(l, high, r));
    }
    InterleavePlain(left + i, right + i, stereo + 2 * i, frames - i);
}
#pragma GCC diagnostic pop

bool HasWideShuffles()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}
#endif

} // namespace

void Deinterleave(const int16_t* stereo, int16_t* left, int16_t* right, size_t frames)
{
#ifdef WENDMOOR_AVX512_SHUFFLES
    if (HasWideShuffles())
        return DeinterleaveWide(stereo, left, right, frames);
#endif
    DeinterleavePlain(stereo, left, right, frames);
}

void Interleave(const int16_t* left, const int16_t* right, int16_t* stereo, size_t frames)
{
#ifdef WENDMOOR_AVX512_SHUFFLES
    if (HasWideShuffles())
        return InterleaveWide(left, right, stereo, frames);
#endif
    InterleavePlain(left, right, stereo, frames);
}

} // namespace interleaving
