#include "FFTReal.h"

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

// Stages of span 1 and 2 over `Points` (2, 4 or 8) consecutive points of
// bit-reversed input (the second butterfly of span 2 has the twiddle -i),
// and for eight points the stage of span 4, whose twiddles are wr, wi.
template <uint32_t Points>
inline void FirstStages(float* re, float* im, const float* wr, const float* wi)
{
    for (uint32_t a = 0; a < Points; a += 2) {
        const float r = re[a + 1], i = im[a + 1];
        re[a + 1] = re[a] - r;
        im[a + 1] = im[a] - i;
        re[a] += r;
        im[a] += i;
    }
    for (uint32_t a = 0; a + 2 < Points; a += 4) {
        const float r0 = re[a + 2], i0 = im[a + 2];
        re[a + 2] = re[a] - r0;
        im[a + 2] = im[a] - i0;
        re[a] += r0;
        im[a] += i0;
        const float r1 = im[a + 3], i1 = -re[a + 3];
        re[a + 3] = re[a + 1] - r1;
        im[a + 3] = im[a + 1] - i1;
        re[a + 1] += r1;
        im[a + 1] += i1;
    }
    if constexpr (Points == 8) {
        for (uint32_t j = 0; j < 4; ++j)
            Butterfly(re[j], im[j], re[j + 4], im[j + 4], wr[j], wi[j]);
    }
}

// The short transforms: each group of points is fetched in bit-reversed
// order and runs through the first stages in registers.
template <uint32_t Points, class Fetch>
void LoadGroups(const uint32_t* bitReverse, uint32_t half, float* re, float* im, Fetch fetch)
{
    for (uint32_t p = 0; p < half; p += Points) {
        float r[Points], i[Points];
        for (uint32_t j = 0; j < Points; ++j)
            fetch(bitReverse[p + j], r[j], i[j]);
        FirstStages<Points>(r, i, nullptr, nullptr);
        for (uint32_t j = 0; j < Points; ++j) {
            re[p + j] = r[j];
            im[p + j] = i[j];
        }
    }
}

// The first three stages for every group of eight points, taken in the
// order of the input: the group that ends up at 8q takes the input's points
// r + k M/8 for k = 0, 4, 2, 6, 1, 5, 3, 7 (the bit reversals of 0 to 7),
// where r is the bit reversal of 8q, and is written at 8r for PlaceGroups
// to move. Point n of the input is (inRe[Stride n], inIm[Stride n]); wr, wi
// are the twiddles of span 4. Reading in order lets the compiler use vector
// instructions, which a bit-reversed fetch rules out; every point sees the
// same operations in the same order.
template <size_t Stride>
inline void FirstStagesInOrder(const float* __restrict inRe, const float* __restrict inIm, float* __restrict re,
                               float* __restrict im, size_t eighth, const float* wr, const float* wi)
{
    static constexpr size_t kReversed[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const float w[2][4] = {{wr[0], wr[1], wr[2], wr[3]}, {wi[0], wi[1], wi[2], wi[3]}};
    for (size_t r = 0; r < eighth; ++r) {
        float pr[8], pi[8];
        for (size_t t = 0; t < 8; ++t) {
            pr[t] = inRe[Stride * (r + kReversed[t] * eighth)];
            pi[t] = inIm[Stride * (r + kReversed[t] * eighth)];
        }
        FirstStages<8>(pr, pi, w[0], w[1]);
        for (size_t t = 0; t < 8; ++t) {
            re[8 * r + t] = pr[t];
            im[8 * r + t] = pi[t];
        }
    }
}

// The input's points as pairs of one array (the forward transform's) or
// from two arrays (the inverse's).
WENDMOOR_VECTOR_CLONES void FirstStagesOfPairs(const float* __restrict inRe, const float* __restrict inIm,
                                               float* __restrict re, float* __restrict im, size_t eighth,
                                               const float* wr, const float* wi)
{
    FirstStagesInOrder<2>(inRe, inIm, re, im, eighth, wr, wi);
}

WENDMOOR_VECTOR_CLONES void FirstStagesOfParts(const float* __restrict inRe, const float* __restrict inIm,
                                               float* __restrict re, float* __restrict im, size_t eighth,
                                               const float* wr, const float* wi)
{
    FirstStagesInOrder<1>(inRe, inIm, re, im, eighth, wr, wi);
}

// Eight floats each way between two runs that never overlap, in one
// vector register each way where there is one.
inline void SwapEight(float* __restrict a, float* __restrict b)
{
    float held[8];
    for (size_t k = 0; k < 8; ++k)
        held[k] = a[k];
    for (size_t k = 0; k < 8; ++k)
        a[k] = b[k];
    for (size_t k = 0; k < 8; ++k)
        b[k] = held[k];
}

// Moves the group written at 8r to 8q: bit reversal pairs the groups, so
// each pair swaps.
WENDMOOR_VECTOR_CLONES void PlaceGroups(const uint32_t* bitReverse, size_t eighth, float* re, float* im)
{
    for (size_t r = 0; r < eighth; ++r) {
        const size_t to = bitReverse[r];
        if (to > 8 * r) {
            SwapEight(re + 8 * r, re + to);
            SwapEight(im + 8 * r, im + to);
        }
    }
}

} // namespace

void CFFTReal::LoadFirstStages(const float* inRe, const float* inIm, size_t stride, float* re, float* im) const
{
    const uint32_t half = m_nHalf;
    if (half < 8) {
        const auto fetch = [=](uint32_t n, float& r, float& i) {
            r = inRe[stride * n];
            i = inIm[stride * n];
        };
        if (half < 4)
            LoadGroups<2>(m_BitReverse.data(), half, re, im, fetch);
        else
            LoadGroups<4>(m_BitReverse.data(), half, re, im, fetch);
        return;
    }
    const Twiddles span4 = StageTwiddles(4);
    if (stride == 2)
        FirstStagesOfPairs(inRe, inIm, re, im, half / 8, span4.re, span4.im);
    else
        FirstStagesOfParts(inRe, inIm, re, im, half / 8, span4.re, span4.im);
    PlaceGroups(m_BitReverse.data(), half / 8, re, im);
}

// The stages the load leaves, two at a time while two remain.
WENDMOOR_VECTOR_CLONES void CFFTReal::LaterStages(float* re, float* im) const
{
    const uint32_t half = m_nHalf;
    uint32_t span = 8;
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
    LoadFirstStages(signal, signal + 1, 2, m_Re.data(), m_Im.data());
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
    LoadFirstStages(splitIm, splitRe, 1, m_Im.data(), m_Re.data());
    LaterStages(m_Im.data(), m_Re.data());
    Interleave(m_Re.data(), m_Im.data(), signal, half);
}
