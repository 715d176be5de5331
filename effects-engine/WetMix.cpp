#include "WetMix.h"

#include <cmath>

#include "SampleMath.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define WENDMOOR_GATHER
#include <immintrin.h>
#endif

namespace wetmix {
namespace {

// One wet frame: the delay line read lfo x depth frames past `read`,
// between the two frames there by straight line, mixed with the dry input.
// Positions stay below 2^31, where int and uint32_t conversions agree.
inline int16_t MixWetFrame(float lfo, float depth, uint32_t read, const int16_t* line, int16_t input, float wet,
                           float dry)
{
    const float h = lfo * depth + float(int32_t(read));
    const int32_t at = int32_t(h);
    const float fraction = h - float(at);
    const float base = float(line[at]);
    const float step = float(line[at + 1] - line[at]);
    return TruncToInt16(wet * (base + fraction * step) + dry * float(input));
}

void MixWetRunOneByOne(const float* lfo, float depth, uint32_t read, const int16_t* line, int16_t* samples,
                       uint32_t count, float wet, float dry)
{
    for (uint32_t i = 0; i < count; ++i)
        samples[i] = MixWetFrame(lfo[i], depth, read + i, line, samples[i], wet, dry);
}

#ifdef WENDMOOR_GATHER
// Eight frames from `from` on, widened to 32 bits.
__attribute__((target("avx2"))) inline __m256i LoadWidened(const int16_t* from)
{
    return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
}

// The delay line's frames at eight read positions (`first`) and the frames
// after them (`second`), widened to 32 bits. The positions move by a frame
// a frame give or take the LFO's slope, so mostly each lies within a frame
// of the first position plus its lane: then four loads of eight frames
// from one before the first position cover them all, and each lane picks
// its frame from the load its offset names. Where a run is not known to be
// that smooth, the offsets are checked, and where they are larger one
// 32-bit gather at each position fetches both frames of its pair (the low
// half is the first, the sign shifts bring each back to 32 bits).
template <bool kSmooth>
__attribute__((target("avx2"))) inline void ReadPairs(const int16_t* line, __m256i at, __m256i& first, __m256i& second)
{
    const __m256i one = _mm256_set1_epi32(1);
    const int32_t at0 = _mm256_cvtsi256_si32(at);
    const __m256i offset = _mm256_sub_epi32(at, _mm256_add_epi32(_mm256_set1_epi32(at0),
                                                                  _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    if (!kSmooth) {
        // offset + 1 in 0..2 as an unsigned number means offset in -1..1.
        const __m256i two = _mm256_set1_epi32(2);
        const __m256i near = _mm256_cmpeq_epi32(_mm256_max_epu32(_mm256_add_epi32(offset, one), two), two);
        if (_mm256_movemask_epi8(near) != -1) {
            const __m256i words = _mm256_i32gather_epi32(reinterpret_cast<const int*>(line), at, 2);
            first = _mm256_srai_epi32(_mm256_slli_epi32(words, 16), 16);
            second = _mm256_srai_epi32(words, 16);
            return;
        }
    }
    const int16_t* from = line + at0 - 1;
    const __m256i before = LoadWidened(from), at1 = LoadWidened(from + 1);
    const __m256i after = LoadWidened(from + 2), later = LoadWidened(from + 3);
    const __m256i back = _mm256_cmpeq_epi32(offset, _mm256_set1_epi32(-1));
    const __m256i ahead = _mm256_cmpeq_epi32(offset, one);
    first = _mm256_blendv_epi8(_mm256_blendv_epi8(at1, before, back), after, ahead);
    second = _mm256_blendv_epi8(_mm256_blendv_epi8(after, at1, back), later, ahead);
}

// The same as MixWetRunOneByOne, eight frames a step in one pass: the same
// IEEE operations in the same order as MixWetFrame, so the same bits. The
// clamp takes NaN to 0 by masking it, then holds the rest to +-32767
// before the truncation.
template <bool kSmooth>
__attribute__((target("avx2"))) void MixWetRunEights(const float* lfo, float depth, uint32_t read,
                                                     const int16_t* line, int16_t* samples, uint32_t count,
                                                     float wet, float dry)
{
    const __m256 depths = _mm256_set1_ps(depth);
    const __m256 wets = _mm256_set1_ps(wet);
    const __m256 drys = _mm256_set1_ps(dry);
    const __m256 low = _mm256_set1_ps(-32767.0f);
    const __m256 high = _mm256_set1_ps(32767.0f);
    __m256i reads = _mm256_add_epi32(_mm256_set1_epi32(int32_t(read)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256 h = _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(lfo + i), depths), _mm256_cvtepi32_ps(reads));
        const __m256i at = _mm256_cvttps_epi32(h);
        const __m256 fraction = _mm256_sub_ps(h, _mm256_cvtepi32_ps(at));
        __m256i first, second;
        ReadPairs<kSmooth>(line, at, first, second);
        const __m256 base = _mm256_cvtepi32_ps(first);
        const __m256 step = _mm256_cvtepi32_ps(_mm256_sub_epi32(second, first));
        const __m128i dryWords = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
        const __m256 input = _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(dryWords));
        __m256 mixed = _mm256_add_ps(_mm256_mul_ps(wets, _mm256_add_ps(base, _mm256_mul_ps(fraction, step))),
                                     _mm256_mul_ps(drys, input));
        mixed = _mm256_and_ps(mixed, _mm256_cmp_ps(mixed, mixed, _CMP_ORD_Q));
        mixed = _mm256_min_ps(_mm256_max_ps(mixed, low), high);
        const __m256i whole = _mm256_cvttps_epi32(mixed);
        const __m128i packed = _mm_packs_epi32(_mm256_castsi256_si128(whole), _mm256_extracti128_si256(whole, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + i), packed);
        reads = _mm256_add_epi32(reads, _mm256_set1_epi32(8));
    }
    MixWetRunOneByOne(lfo + i, depth, read + i, line, samples + i, count - i, wet, dry);
}

#define WENDMOOR_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// GCC 12's 512-bit intrinsics start their results from a vector left
// undefined on purpose, which its own flow analysis then takes for a read
// of an unset value.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

// Sixteen frames from `from` on, widened to 32 bits.
WENDMOOR_AVX512 inline __m512i LoadWidened16(const int16_t* from)
{
    return _mm512_cvtepi16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
}

// The frames before the first of sixteen positions that one window load
// also covers, for positions that fall back by an LFO's turn.
constexpr int32_t kWindowBack = 8;

// The delay line's frames at sixteen read positions and the frames after
// them, widened to 32 bits. Whatever the LFO's slope, sixteen positions
// mostly lie within a few frames of the first one plus their lane, so two
// loads of sixteen frames from a little before the first position hold
// them all and two permutes pick each lane's pair out of the window. Where
// a position falls outside it, one 32-bit gather at each position fetches
// both frames of its pair, as with eight.
WENDMOOR_AVX512 inline void ReadPairs16(const int16_t* line, __m512i at, __m512i& first, __m512i& second)
{
    const int32_t at0 = _mm_cvtsi128_si32(_mm512_castsi512_si128(at));
    const __m512i index = _mm512_sub_epi32(at, _mm512_set1_epi32(at0 - kWindowBack));
    // Both frames of every pair inside the 32-frame window, as unsigned numbers.
    if (_mm512_cmpgt_epu32_mask(index, _mm512_set1_epi32(30)) != 0) {
        const __m512i words = _mm512_i32gather_epi32(at, line, 2);
        first = _mm512_srai_epi32(_mm512_slli_epi32(words, 16), 16);
        second = _mm512_srai_epi32(words, 16);
        return;
    }
    const int16_t* from = line + at0 - kWindowBack;
    const __m512i low = LoadWidened16(from), high = LoadWidened16(from + 16);
    first = _mm512_permutex2var_epi32(low, index, high);
    second = _mm512_permutex2var_epi32(low, _mm512_add_epi32(index, _mm512_set1_epi32(1)), high);
}

// Sixteen frames of MixWetRunOneByOne, the same IEEE operations in the
// same order as MixWetFrame, so the same bits; `reads` holds their
// positions as floats, the same values MixWetFrame converts. The clamp is that of MixWetRunEights;
// with finite gains (kFinite) the mix cannot be NaN and needs no mask.
template <bool kFinite>
WENDMOOR_AVX512 inline void MixSixteen(const float* lfo, __m512 depths, __m512 reads, const int16_t* line,
                                       int16_t* samples, __m512 wets, __m512 drys)
{
    const __m512 h = _mm512_add_ps(_mm512_mul_ps(_mm512_loadu_ps(lfo), depths), reads);
    const __m512i at = _mm512_cvttps_epi32(h);
    const __m512 fraction = _mm512_sub_ps(h, _mm512_cvtepi32_ps(at));
    __m512i first, second;
    ReadPairs16(line, at, first, second);
    const __m512 base = _mm512_cvtepi32_ps(first);
    const __m512 step = _mm512_cvtepi32_ps(_mm512_sub_epi32(second, first));
    const __m512 input = _mm512_cvtepi32_ps(LoadWidened16(samples));
    __m512 mixed = _mm512_add_ps(_mm512_mul_ps(wets, _mm512_add_ps(base, _mm512_mul_ps(fraction, step))),
                                 _mm512_mul_ps(drys, input));
    if (!kFinite)
        mixed = _mm512_maskz_mov_ps(_mm512_cmp_ps_mask(mixed, mixed, _CMP_ORD_Q), mixed);
    mixed = _mm512_min_ps(_mm512_max_ps(mixed, _mm512_set1_ps(-32767.0f)), _mm512_set1_ps(32767.0f));
    const __m256i packed = _mm512_cvtepi32_epi16(_mm512_cvttps_epi32(mixed));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples), packed);
}

// MixWetRunOneByOne sixteen frames a step; the last few frames go eight
// at a time and one by one. The positions count on as floats, which hold
// them exactly while the run stays below 2^24.
template <bool kFinite>
WENDMOOR_AVX512 void MixWetRunSixteens(const float* lfo, float depth, uint32_t read, const int16_t* line,
                                       int16_t* samples, uint32_t count, float wet, float dry)
{
    const __m512 depths = _mm512_set1_ps(depth);
    const __m512 wets = _mm512_set1_ps(wet);
    const __m512 drys = _mm512_set1_ps(dry);
    __m512 reads = _mm512_cvtepi32_ps(_mm512_add_epi32(
        _mm512_set1_epi32(int32_t(read)), _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)));
    uint32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        MixSixteen<kFinite>(lfo + i, depths, reads, line, samples + i, wets, drys);
        reads = _mm512_add_ps(reads, _mm512_set1_ps(16.0f));
    }
    MixWetRunEights<false>(lfo + i, depth, read + i, line, samples + i, count - i, wet, dry);
}
#pragma GCC diagnostic pop
#endif

// Whether every eight positions of a run lie within a frame of the first
// one plus their lane, known beforehand. Below 2^22 each of the two
// roundings of a position errs by at most an eighth of a frame, so the
// positions of lanes i and 0 differ from i by at most 7 x the LFO's
// largest step between entries x depth plus a half: less than one when
// 8 x slope x depth stays below a half (the eighth lane's slack covers the
// rounding of the slope itself).
bool IsSmoothRun(float slope, float depth, uint32_t read, uint32_t count)
{
    return 8.0 * slope * depth < 0.5 && double(read) + count + depth < 4194304.0;
}

// Whether a gain times any interpolated frame stays finite, so that no mix
// of two such products can be NaN. False for NaN.
bool IsFinite(float gain)
{
    return std::fabs(gain) <= 1e30f;
}

} // namespace

Width Widest()
{
#ifdef WENDMOOR_GATHER
    static const Width widest = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
            && __builtin_cpu_supports("avx512vl")
        ? Width::Avx512
        : __builtin_cpu_supports("avx2") ? Width::Avx2
                                         : Width::Plain;
    return widest;
#else
    return Width::Plain;
#endif
}

void MixRun(Width width, const float* lfo, float depth, uint32_t read, const int16_t* line, int16_t* samples,
            uint32_t count, float wet, float dry, float slope)
{
#ifdef WENDMOOR_GATHER
    // The sixteen-frame loop counts positions on as floats, exact below 2^24.
    if (width == Width::Avx512 && double(read) + count < 16777216.0) {
        if (IsFinite(wet) && IsFinite(dry))
            return MixWetRunSixteens<true>(lfo, depth, read, line, samples, count, wet, dry);
        return MixWetRunSixteens<false>(lfo, depth, read, line, samples, count, wet, dry);
    }
    if (width != Width::Plain && IsSmoothRun(slope, depth, read, count))
        return MixWetRunEights<true>(lfo, depth, read, line, samples, count, wet, dry);
    if (width != Width::Plain)
        return MixWetRunEights<false>(lfo, depth, read, line, samples, count, wet, dry);
#else
    (void)width;
    (void)slope;
#endif
    MixWetRunOneByOne(lfo, depth, read, line, samples, count, wet, dry);
}

} // namespace wetmix
