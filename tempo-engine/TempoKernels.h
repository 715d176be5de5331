#pragma once

#include <cstdint>

// The arithmetic of the rate and tempo stages, kept apart from CQuenlit's
// bookkeeping: no state of its own and no reports, so the compiler can
// vectorise the inner loops and CQuenlit's unit stays about its stages.
// Counts are frames; samples are interleaved.

// Truncation toward zero, as every size and position here takes it; a
// negative (or not-a-number) value gives 0, one past 32 bits the largest.
inline uint32_t Truncate(float value)
{
    if (value >= 4294967296.0f)
        return UINT32_MAX;
    return value > 0.0f ? uint32_t(value) : 0;
}

// Whether Truncate(value) is the truncated value itself.
inline bool FitsIn32Bits(float value)
{
    return !(value >= 4294967296.0f);
}

// Linear interpolation of `count` input frames into dst, at most maxOut
// frames. `last` (one sample per channel) is the frame before src[from]
// and `phase` the position of the next output frame past it, both carried
// between calls. Between two input frames it emits the frames at phases 0,
// step, 2 x step, ... below 1, every channel of a frame at the same phase;
// the phase is caught up before each output frame, so a phase left at 1 or
// beyond by the previous block skips input instead of extrapolating.
struct InterpolatorRun {
    uint32_t consumed; // input frames used up (src[0..consumed))
    uint32_t produced; // output frames written
};
InterpolatorRun InterpolateFrames(const int16_t* src, uint32_t from, uint32_t count, int channels, float step,
                                  int16_t* last, float* phase, int16_t* dst, uint32_t maxOut);

// Sum of |a[h] - b[h]| over h = from, from + stride, ... while h < to, adding
// `width` neighbouring samples at each h (2 for both samples of a stereo
// pair). The sum is 32-bit unsigned: callers compare at most 2 x 65535
// samples, so it cannot wrap.
uint32_t SumOfAbsoluteDifferences(const int16_t* a, const int16_t* b, uint32_t from, uint32_t to,
                                  uint32_t stride, uint32_t width);

// Which samples of the overlap a best-fit comparison takes (see
// SumOfAbsoluteDifferences) and when the search may stop early.
struct BestFitScan {
    uint32_t first, to, stride, width;
    uint64_t stopBelow; // the search ends once the best sum is below this
};

// The offset in [0, candidates) whose frames, starting there, differ least
// from the tail; ties keep the first.
uint32_t BestFitOffset(const int16_t* tail, const int16_t* candidates, uint32_t count, const BestFitScan& scan);

// dst := (fadingOut x falling + fadingIn x rising) >> 16, frame by frame, the
// same gain for every channel of a frame. Gains are 1/65536 steps whose sum
// never exceeds 65536, so the 32-bit products and sum cannot overflow.
void CrossFade(const int16_t* fadingOut, const int16_t* fadingIn, const uint16_t* falling,
               const uint16_t* rising, uint32_t frames, int channels, int16_t* dst);

// Fade gains over `overlap` frames in 1/65536 steps: falling from 65535,
// rising from 0; each pair sums to 65535 or 65536.
void FillFades(uint16_t* falling, uint16_t* rising, uint32_t overlap);

// Window geometry the splices work with, all in frames.
struct SpliceGeometry {
    uint32_t window, search, overlap, maxSingleAdvance;
    float halfSearch, halfOverlap;
};

// The shape of a multiple splice of `advance` frames: k + 1 loop splices
// that fade into the tail taken at h, e frames copied first, m frames
// copied after each loop splice.
struct MultiSplice {
    uint32_t k, e, h, m;
};
MultiSplice MultiSpliceFor(uint32_t advance, const SpliceGeometry& g);
