#include "FFTReal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ReportError.h"
#include "SampleMath.h"
#include "VectorClones.h"

CFFTReal::CFFTReal(uint32_t length)
{
    if (length < 4 || (length & (length - 1)) != 0 || !Allocate(length)) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    m_nLength = length;
    m_nHalf = length / 2;
    const uint32_t half = m_nHalf;
    uint32_t bits = 0;
    while ((1u << bits) < half)
        ++bits;
    for (uint32_t i = 0; i < half; ++i) {
        uint32_t reversed = 0;
        for (uint32_t b = 0; b < bits; ++b)
            reversed |= ((i >> b) & 1u) << (bits - 1 - b);
        m_BitReverse[i] = reversed;
    }
    const double pi = std::numbers::pi;
    for (uint32_t span = 1; span < half; span *= 2) {
        for (uint32_t j = 0; j < span; ++j) {
            m_StageCos[span - 1 + j] = float(std::cos(pi * j / span));
            m_StageSin[span - 1 + j] = float(-std::sin(pi * j / span));
        }
    }
    for (uint32_t k = 0; k < half; ++k) {
        m_SplitCos[k] = float(std::cos(2.0 * pi * k / length));
        m_SplitSin[k] = float(std::sin(2.0 * pi * k / length));
    }
}

bool CFFTReal::Allocate(uint32_t length)
{
    const uint32_t half = length / 2;
    return AllocateZeroed(m_BitReverse, half) && AllocateZeroed(m_StageCos, half)
        && AllocateZeroed(m_StageSin, half) && AllocateZeroed(m_SplitCos, half)
        && AllocateZeroed(m_SplitSin, half) && AllocateZeroed(m_Re, half) && AllocateZeroed(m_Im, half)
        && AllocateZeroed(m_SplitRe, half) && AllocateZeroed(m_SplitIm, half);
}

namespace {

// One butterfly of a stage: a := a + w b, b := a - w b.
inline void Butterfly(float& ar, float& ai, float& br, float& bi, float wr, float wi)
{
    const float tr = br * wr - bi * wi;
    const float ti = br * wi + bi * wr;
    br = ar - tr;
    bi = ai - ti;
    ar += tr;
    ai += ti;
}

// One group of a stage: the four runs never overlap, and saying so lets
// the compiler use vector instructions.
void Butterflies(float* __restrict ar, float* __restrict ai, float* __restrict br, float* __restrict bi,
                 const float* __restrict wr, const float* __restrict wi, uint32_t span)
{
    for (uint32_t j = 0; j < span; ++j)
        Butterfly(ar[j], ai[j], br[j], bi[j], wr[j], wi[j]);
}

// One group of two stages, spans s and 2s, over 4s points in quarters 0 to
// 3: the stage of span s pairs quarter 0 with 1 and 2 with 3 (twiddles w),
// the next 0 with 2 (the first half of its twiddles, u) and 1 with 3 (the
// second half, v). Each point sees the butterflies of the two passes, in
// the same order with the same twiddles, but stays in registers between
// them, which halves the trips through memory. The runs never overlap, and
// saying so lets the compiler use vector instructions.
WENDMOOR_VECTOR_CLONES void TwoStages(float* __restrict r0, float* __restrict i0, float* __restrict r1,
                                      float* __restrict i1, float* __restrict r2, float* __restrict i2,
                                      float* __restrict r3, float* __restrict i3, const float* __restrict wr,
                                      const float* __restrict wi, const float* __restrict ur,
                                      const float* __restrict ui, const float* __restrict vr,
                                      const float* __restrict vi, uint32_t span)
{
    for (uint32_t j = 0; j < span; ++j) {
        float ar = r0[j], ai = i0[j], br = r1[j], bi = i1[j];
        float cr = r2[j], ci = i2[j], dr = r3[j], di = i3[j];
        Butterfly(ar, ai, br, bi, wr[j], wi[j]);
        Butterfly(cr, ci, dr, di, wr[j], wi[j]);
        Butterfly(ar, ai, cr, ci, ur[j], ui[j]);
        Butterfly(br, bi, dr, di, vr[j], vi[j]);
        r0[j] = ar;
        i0[j] = ai;
        r1[j] = br;
        i1[j] = bi;
        r2[j] = cr;
        i2[j] = ci;
        r3[j] = dr;
        i3[j] = di;
    }
}

// The stage of span 4, whose runs are too short for the general loop's
// vector width: each group's four butterflies written out, the compiler
// takes them four or eight at a time.
WENDMOOR_VECTOR_CLONES void SpanFourStage(float* __restrict re, float* __restrict im, const float* __restrict wr,
                                          const float* __restrict wi, uint32_t half)
{
    for (size_t group = 0; group < half; group += 8) {
        float* r = re + group;
        float* i = im + group;
        for (size_t j = 0; j < 4; ++j) {
            float ar = r[j], ai = i[j], br = r[j + 4], bi = i[j + 4];
            Butterfly(ar, ai, br, bi, wr[j], wi[j]);
            r[j] = ar;
            i[j] = ai;
            r[j + 4] = br;
            i[j + 4] = bi;
        }
    }
}

// Stages of span 1 and 2 over `Points` (2 or 4) consecutive points of
// bit-reversed input: the second butterfly of span 2 has the twiddle -i.
template <uint32_t Points>
inline void FirstStages(float (&re)[4], float (&im)[4])
{
    for (uint32_t a = 0; a < Points; a += 2) {
        const float r = re[a + 1], i = im[a + 1];
        re[a + 1] = re[a] - r;
        im[a + 1] = im[a] - i;
        re[a] += r;
        im[a] += i;
    }
    if constexpr (Points == 4) {
        const float r0 = re[2], i0 = im[2];
        re[2] = re[0] - r0;
        im[2] = im[0] - i0;
        re[0] += r0;
        im[0] += i0;
        const float r1 = im[3], i1 = -re[3];
        re[3] = re[1] - r1;
        im[3] = im[1] - i1;
        re[1] += r1;
        im[1] += i1;
    }
}

// Each group of points is fetched in bit-reversed order and runs through
// the first two stages in registers, which saves two passes over the
// arrays; every point sees the same operations in the same order.
template <uint32_t Points, class Fetch>
void LoadGroups(const uint32_t* bitReverse, uint32_t half, float* re, float* im, Fetch fetch)
{
    for (uint32_t p = 0; p < half; p += Points) {
        float r[4], i[4];
        for (uint32_t j = 0; j < Points; ++j)
            fetch(bitReverse[p + j], r[j], i[j]);
        FirstStages<Points>(r, i);
        for (uint32_t j = 0; j < Points; ++j) {
            re[p + j] = r[j];
            im[p + j] = i[j];
        }
    }
}

} // namespace

namespace {

// The first two stages for every group of four points, taken in the order
// of the input: the group that ends up at 4q takes the input's points r,
// r + M/2, r + M/4 and r + 3M/4, where r is the bit reversal of 4q, and is
// written at 4r for PlaceGroups to move. Point n of the input is
// (inRe[Stride n], inIm[Stride n]). Reading in order lets the compiler use
// vector instructions, which the bit-reversed fetch of LoadGroups rules out.
template <size_t Stride>
inline void FirstStagesInOrder(const float* __restrict inRe, const float* __restrict inIm, float* __restrict re,
                               float* __restrict im, size_t quarter)
{
    for (size_t r = 0; r < quarter; ++r) {
        const size_t at[4] = {r, r + 2 * quarter, r + quarter, r + 3 * quarter};
        float pr[4], pi[4];
        for (size_t t = 0; t < 4; ++t) {
            pr[t] = inRe[Stride * at[t]];
            pi[t] = inIm[Stride * at[t]];
        }
        FirstStages<4>(pr, pi);
        for (size_t t = 0; t < 4; ++t) {
            re[4 * r + t] = pr[t];
            im[4 * r + t] = pi[t];
        }
    }
}

// The forward transform's input: the signal's pairs are its points.
WENDMOOR_VECTOR_CLONES void FirstStagesOfPairs(const float* __restrict signal, float* __restrict re,
                                               float* __restrict im, size_t quarter)
{
    FirstStagesInOrder<2>(signal, signal + 1, re, im, quarter);
}

WENDMOOR_VECTOR_CLONES void FirstStagesOfParts(const float* __restrict inRe, const float* __restrict inIm,
                                               float* __restrict re, float* __restrict im, size_t quarter)
{
    FirstStagesInOrder<1>(inRe, inIm, re, im, quarter);
}

// Moves the group written at 4r to 4q: bit reversal pairs the groups, so
// each pair swaps.
void PlaceGroups(const uint32_t* bitReverse, size_t quarter, float* re, float* im)
{
    for (size_t r = 0; r < quarter; ++r) {
        const size_t to = bitReverse[r];
        if (to > 4 * r) {
            std::swap_ranges(re + 4 * r, re + 4 * r + 4, re + to);
            std::swap_ranges(im + 4 * r, im + 4 * r + 4, im + to);
        }
    }
}

} // namespace

// The stages the load leaves: that of span 4 alone (two at a time would
// leave too few points a run for vector instructions), then two at a time
// while two remain.
WENDMOOR_VECTOR_CLONES void CFFTReal::LaterStages(float* re, float* im) const
{
    const uint32_t half = m_nHalf;
    uint32_t span = 4;
    if (span < half) {
        const Twiddles twiddles = StageTwiddles(span);
        SpanFourStage(re, im, twiddles.re, twiddles.im, half);
        span *= 2;
    }
    for (; 4 * span <= half; span *= 4) {
        const Twiddles first = StageTwiddles(span), second = StageTwiddles(2 * span);
        for (uint32_t group = 0; group < half; group += 4 * span) {
            float* r = re + group;
            float* i = im + group;
            TwoStages(r, i, r + span, i + span, r + 2 * span, i + 2 * span, r + 3 * span, i + 3 * span, first.re,
                      first.im, second.re, second.im, second.re + span, second.im + span, span);
        }
    }
    if (span < half)
        Stage(re, im, span);
}

WENDMOOR_VECTOR_CLONES void CFFTReal::Stage(float* re, float* im, uint32_t span) const
{
    const Twiddles twiddles = StageTwiddles(span);
    for (uint32_t group = 0; group < m_nHalf; group += 2 * span)
        Butterflies(re + group, im + group, re + group + span, im + group + span, twiddles.re, twiddles.im, span);
}

namespace {

// Even part E = (Z[k] + conj Z[M-k]) / 2, odd part O = (Z[k] - conj Z[M-k]) / 2i,
// for k from 1 to M - 1; the arrays never overlap, which lets the compiler
// use vector instructions.
WENDMOOR_VECTOR_CLONES void SplitForward(const float* __restrict re, const float* __restrict im,
                                         const float* __restrict cosine, const float* __restrict sine,
                                         float* __restrict spectrum, size_t half)
{
    for (size_t k = 1; k < half; ++k) {
        const float er = 0.5f * (re[k] + re[half - k]);
        const float ei = 0.5f * (im[k] - im[half - k]);
        const float orr = 0.5f * (im[k] + im[half - k]);
        const float oi = -0.5f * (re[k] - re[half - k]);
        const float c = cosine[k];
        const float s = sine[k];
        spectrum[k] = er + c * orr + s * oi;
        spectrum[half + k] = ei + c * oi - s * orr;
    }
}

// The inverse's split for k from `from` to M - 1; bin 0's imaginary part
// and that of bin M (mirror of 0) are 0, so k = 0 takes from = 0 with
// `edge` set and the rest from = 1.
void SplitInverse(const float* __restrict spectrum, const float* __restrict cosine, const float* __restrict sine,
                  float* __restrict outRe, float* __restrict outIm, size_t from, size_t to, size_t half,
                  bool edge)
{
    for (size_t k = from; k < to; ++k) {
        const size_t mirror = half - k;
        const float ar = spectrum[k];
        const float ai = edge ? 0.0f : spectrum[half + k];
        const float br = spectrum[mirror];
        const float bi = edge ? 0.0f : -spectrum[half + mirror];
        const float dr = ar - br;
        const float di = ai - bi;
        const float c = cosine[k];
        const float s = sine[k];
        const float odr = dr * c - di * s;
        const float odi = dr * s + di * c;
        outRe[k] = (ar + br) - odi;
        outIm[k] = (ai + bi) + odr;
    }
}

void Interleave(const float* __restrict re, const float* __restrict im, float* __restrict signal, size_t half)
{
    for (size_t n = 0; n < half; ++n) {
        signal[2 * n] = re[n];
        signal[2 * n + 1] = im[n];
    }
}

} // namespace

WENDMOOR_VECTOR_CLONES void CFFTReal::Forward(const float* signal, float* spectrum)
{
    const uint32_t half = m_nHalf;
    if (half < 4) {
        LoadGroups<2>(m_BitReverse.data(), half, m_Re.data(), m_Im.data(), [signal](uint32_t n, float& re, float& im) {
            re = signal[2 * n];
            im = signal[2 * n + 1];
        });
    } else {
        FirstStagesOfPairs(signal, m_Re.data(), m_Im.data(), half / 4);
        PlaceGroups(m_BitReverse.data(), half / 4, m_Re.data(), m_Im.data());
    }
    LaterStages(m_Re.data(), m_Im.data());
    spectrum[0] = m_Re[0] + m_Im[0];
    spectrum[half] = m_Re[0] - m_Im[0];
    SplitForward(m_Re.data(), m_Im.data(), m_SplitCos.data(), m_SplitSin.data(), spectrum, half);
}

WENDMOOR_VECTOR_CLONES void CFFTReal::Inverse(const float* spectrum, float* signal)
{
    const uint32_t half = m_nHalf;
    float* splitRe = m_SplitRe.data();
    float* splitIm = m_SplitIm.data();
    SplitInverse(spectrum, m_SplitCos.data(), m_SplitSin.data(), splitRe, splitIm, 0, 1, half, true);
    SplitInverse(spectrum, m_SplitCos.data(), m_SplitSin.data(), splitRe, splitIm, 1, half, half, false);
    // The inverse is the forward transform with real and imaginary parts
    // exchanged.
    if (half < 4) {
        LoadGroups<2>(m_BitReverse.data(), half, m_Im.data(), m_Re.data(),
                      [splitRe, splitIm](uint32_t n, float& re, float& im) {
                          re = splitIm[n];
                          im = splitRe[n];
                      });
    } else {
        FirstStagesOfParts(splitIm, splitRe, m_Im.data(), m_Re.data(), half / 4);
        PlaceGroups(m_BitReverse.data(), half / 4, m_Im.data(), m_Re.data());
    }
    LaterStages(m_Im.data(), m_Re.data());
    Interleave(m_Re.data(), m_Im.data(), signal, half);
}
