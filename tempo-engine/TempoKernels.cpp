#include "TempoKernels.h"

#include <algorithm>

#include "VectorClones.h"

namespace {

// The larger less the smaller fits 16 unsigned bits exactly, which lets the
// vector code take sixteen samples a step before widening the sum.
inline uint32_t AbsoluteDifference(int16_t a, int16_t b)
{
    const uint16_t high = uint16_t(std::max(a, b));
    const uint16_t low = uint16_t(std::min(a, b));
    return uint16_t(high - low);
}

} // namespace

InterpolatorRun InterpolateFrames(const int16_t* src, uint32_t from, uint32_t count, int channels, float step,
                                  int16_t* last, float* phase, int16_t* dst, uint32_t maxOut)
{
    uint32_t i = from;
    uint32_t j = 0;
    float at = *phase;
    for (;;) {
        while (at >= 1.0f && i < count) {
            std::copy(src + size_t(i) * channels, src + size_t(i + 1) * channels, last);
            ++i;
            at -= 1.0f;
        }
        if (i >= count || j >= maxOut)
            break;
        const int16_t* next = src + size_t(i) * channels;
        for (int c = 0; c < channels; ++c) {
            const float value = float(last[c]) + float(next[c] - last[c]) * at;
            dst[size_t(j) * channels + c] = int16_t(int32_t(value));
        }
        ++j;
        at += step;
    }
    *phase = at;
    return {i, j};
}

namespace {

// Samples summed between looks at the bound: enough for the vector loop to
// run at full width, few enough that a hopeless candidate stops early.
constexpr uint32_t kBoundStep = 128;

// The sum over the samples from `from` to `end`, stopping once it reaches
// `bound`: integer sums come out the same whatever the grouping, so a sum
// below the bound is the full sum.
inline uint32_t ContiguousSum(const int16_t* a, const int16_t* b, uint32_t from, uint32_t end, uint64_t bound)
{
    uint32_t sum = 0;
    for (uint32_t h = from; h < end && sum < bound;) {
        const uint32_t stop = end - h > kBoundStep ? h + kBoundStep : end;
        uint32_t part = 0;
        for (; h < stop; ++h)
            part += AbsoluteDifference(a[h], b[h]);
        sum += part;
    }
    return sum;
}

inline uint32_t SumBelow(const int16_t* a, const int16_t* b, uint32_t from, uint32_t to, uint32_t stride,
                         uint32_t width, uint32_t bound)
{
    if (stride == width) {
        // Every sample from `from` on takes part: one plain loop the
        // compiler turns into vector code. It covers the same samples as
        // the strided walk below, whose last step may reach past `to`.
        const uint32_t span = from < to ? (to - from + width - 1) / width * width : 0;
        return ContiguousSum(a, b, from, from + span, bound);
    }
    uint32_t sum = 0;
    for (uint32_t h = from; h < to; h += stride)
        for (uint32_t k = 0; k < width; ++k)
            sum += AbsoluteDifference(a[h + k], b[h + k]);
    return sum;
}

} // namespace

WENDMOOR_VECTOR_CLONES uint32_t SumOfAbsoluteDifferences(const int16_t* a, const int16_t* b, uint32_t from,
                                                         uint32_t to, uint32_t stride, uint32_t width)
{
    return SumBelow(a, b, from, to, stride, width, UINT32_MAX);
}

namespace {

// Candidates whose heads are summed together, so the seed of each block is
// picked among them.
constexpr uint32_t kSeedBlock = 256;

struct Pick {
    uint32_t sum, index;
};

// Takes candidate i, whose first samples (up to headEnd) sum to `head`,
// when its sum is smaller than the pick's, or equal and i comes first: the
// first candidate of the least sum wins whatever the order they are taken
// in. Its sum is taken only as far as that bound.
inline void Consider(Pick& pick, uint32_t i, uint32_t head, const int16_t* tail, const int16_t* candidate,
                     uint32_t headEnd, uint32_t end)
{
    const uint64_t bound = uint64_t(pick.sum) + (i < pick.index ? 1 : 0);
    if (head >= bound)
        return;
    const uint64_t sum = head + uint64_t(ContiguousSum(tail, candidate, headEnd, end, bound - head));
    if (sum < bound)
        pick = {uint32_t(sum), i};
}

// The search over every sample of the overlap, stopping short of the end
// only at an exact match (which is the least sum there can be). Each block
// of candidates sums the heads first, no more than a tenth of the work and
// a floor for each sum, and takes the one of least head in full first: its
// sum is likely near the least, so the others stop early.
WENDMOOR_VECTOR_CLONES uint32_t SeededBestFit(const int16_t* tail, const int16_t* candidates, uint32_t count,
                                              const BestFitScan& scan)
{
    const uint32_t span = scan.first < scan.to ? (scan.to - scan.first + scan.width - 1) / scan.width * scan.width : 0;
    const uint32_t end = scan.first + span;
    const uint32_t headEnd = scan.first + std::min(span, kBoundStep);
    Pick pick{UINT32_MAX, 0};
    uint32_t heads[kSeedBlock];
    for (uint32_t first = 0; first < count && pick.sum >= scan.stopBelow; first += kSeedBlock) {
        const uint32_t n = std::min(kSeedBlock, count - first);
        const int16_t* block = candidates + size_t(first) * scan.width;
        uint32_t seed = 0;
        for (uint32_t j = 0; j < n; ++j) {
            heads[j] = ContiguousSum(tail, block + size_t(j) * scan.width, scan.first, headEnd, UINT64_MAX);
            seed = heads[j] < heads[seed] ? j : seed;
        }
        Consider(pick, first + seed, heads[seed], tail, block + size_t(seed) * scan.width, headEnd, end);
        for (uint32_t j = 0; j < n; ++j) {
            if (j != seed)
                Consider(pick, first + j, heads[j], tail, block + size_t(j) * scan.width, headEnd, end);
        }
    }
    return pick.index;
}

} // namespace

// A candidate whose sum reaches the best so far cannot replace it, so its
// sum stops there. Where the search may stop before the least sum, it
// takes the candidates in order; elsewhere in the order that finds a good
// bound soonest.
WENDMOOR_VECTOR_CLONES uint32_t BestFitOffset(const int16_t* tail, const int16_t* candidates, uint32_t count,
                                              const BestFitScan& scan)
{
    if (scan.stride == scan.width && scan.stopBelow <= 1)
        return SeededBestFit(tail, candidates, count, scan);
    uint32_t best = UINT32_MAX;
    uint32_t index = 0;
    for (uint32_t i = 0; i < count && best >= scan.stopBelow; ++i) {
        const uint32_t sum =
            SumBelow(tail, candidates + size_t(i) * scan.width, scan.first, scan.to, scan.stride, scan.width, best);
        if (sum < best) {
            best = sum;
            index = i;
        }
    }
    return index;
}

WENDMOOR_VECTOR_CLONES void CrossFade(const int16_t* fadingOut, const int16_t* fadingIn, const uint16_t* falling,
               const uint16_t* rising, uint32_t frames, int channels, int16_t* dst)
{
    for (uint32_t i = 0; i < frames; ++i) {
        const int32_t down = falling[i];
        const int32_t up = rising[i];
        for (int c = 0; c < channels; ++c) {
            const uint32_t s = i * uint32_t(channels) + uint32_t(c);
            dst[s] = int16_t((int32_t(fadingOut[s]) * down + int32_t(fadingIn[s]) * up) >> 16);
        }
    }
}

void FillFades(uint16_t* falling, uint16_t* rising, uint32_t overlap)
{
    for (uint32_t i = 0; i < overlap; ++i) {
        const float position = float(i) / float(overlap);
        rising[i] = uint16_t(Truncate(position * 65535.0f + 0.5f));
        falling[i] = uint16_t(Truncate((1.0f - position) * 65535.0f + 0.5f));
    }
}

// The splices stay inside the window as long as it holds two overlaps and
// two searches, which set-up makes sure of.
MultiSplice MultiSpliceFor(uint32_t advance, const SpliceGeometry& g)
{
    MultiSplice shape{};
    shape.k = (advance - g.maxSingleAdvance) / (g.window - g.search - g.overlap);
    const float p = float(advance) / float(shape.k + 3);
    const float margin = g.halfOverlap + g.halfSearch;
    shape.e = margin > p ? 0 : Truncate(p - margin + 0.5f);
    const float reach = p + float(g.overlap) + g.halfSearch;
    shape.h = reach + 0.5f <= float(g.window) ? Truncate(float(g.window) - reach + 0.5f) : 0;
    if (g.search + g.overlap + shape.h > g.window)
        shape.h = g.window - g.search - g.overlap;
    shape.m = 2 * g.overlap + g.search + shape.h > g.window ? 0 : g.window - g.search - 2 * g.overlap - shape.h;
    return shape;
}
