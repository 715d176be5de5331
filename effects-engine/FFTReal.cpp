#include "FFTReal.h"

#include <cmath>
#include <numbers>

#include "ReportError.h"
#include "SampleMath.h"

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
        && AllocateZeroed(m_SplitSin, half) && AllocateZeroed(m_Re, half) && AllocateZeroed(m_Im, half);
}

namespace {

// One group of a stage: the four runs never overlap, and saying so lets
// the compiler use vector instructions.
void Butterflies(float* __restrict ar, float* __restrict ai, float* __restrict br, float* __restrict bi,
                 const float* __restrict wr, const float* __restrict wi, uint32_t span)
{
    for (uint32_t j = 0; j < span; ++j) {
        const float tr = br[j] * wr[j] - bi[j] * wi[j];
        const float ti = br[j] * wi[j] + bi[j] * wr[j];
        br[j] = ar[j] - tr;
        bi[j] = ai[j] - ti;
        ar[j] += tr;
        ai[j] += ti;
    }
}

} // namespace

// In-place radix-2 transform, input already in bit-reversed order. The
// first two stages need no multiplications and run on their own.
void CFFTReal::Transform(float* re, float* im) const
{
    const uint32_t half = m_nHalf;
    for (uint32_t a = 0; a < half; a += 2) {
        const float r = re[a + 1], i = im[a + 1];
        re[a + 1] = re[a] - r;
        im[a + 1] = im[a] - i;
        re[a] += r;
        im[a] += i;
    }
    // Span 2: the second butterfly's twiddle is -i.
    for (uint32_t a = 0; a + 3 < half; a += 4) {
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
    for (uint32_t span = 4; span < half; span *= 2) {
        const float* wr = m_StageCos.data() + span - 1;
        const float* wi = m_StageSin.data() + span - 1;
        for (uint32_t group = 0; group < half; group += 2 * span)
            Butterflies(re + group, im + group, re + group + span, im + group + span, wr, wi, span);
    }
}

void CFFTReal::Forward(const float* signal, float* spectrum)
{
    const uint32_t half = m_nHalf;
    for (uint32_t n = 0; n < half; ++n) {
        m_Re[m_BitReverse[n]] = signal[2 * n];
        m_Im[m_BitReverse[n]] = signal[2 * n + 1];
    }
    Transform(m_Re.data(), m_Im.data());
    spectrum[0] = m_Re[0] + m_Im[0];
    spectrum[half] = m_Re[0] - m_Im[0];
    for (uint32_t k = 1; k < half; ++k) {
        // Even part E = (Z[k] + conj Z[M-k]) / 2, odd part O = (Z[k] - conj Z[M-k]) / 2i.
        const float er = 0.5f * (m_Re[k] + m_Re[half - k]);
        const float ei = 0.5f * (m_Im[k] - m_Im[half - k]);
        const float orr = 0.5f * (m_Im[k] + m_Im[half - k]);
        const float oi = -0.5f * (m_Re[k] - m_Re[half - k]);
        const float c = m_SplitCos[k];
        const float s = m_SplitSin[k];
        spectrum[k] = er + c * orr + s * oi;
        spectrum[half + k] = ei + c * oi - s * orr;
    }
}

void CFFTReal::Inverse(const float* spectrum, float* signal)
{
    const uint32_t half = m_nHalf;
    for (uint32_t k = 0; k < half; ++k) {
        const uint32_t mirror = half - k;
        const float ar = spectrum[k];
        const float ai = k == 0 ? 0.0f : spectrum[half + k];
        const float br = spectrum[mirror];
        const float bi = mirror == half ? 0.0f : -spectrum[half + mirror];
        const float dr = ar - br;
        const float di = ai - bi;
        const float c = m_SplitCos[k];
        const float s = m_SplitSin[k];
        const float odr = dr * c - di * s;
        const float odi = dr * s + di * c;
        const uint32_t at = m_BitReverse[k];
        m_Re[at] = (ar + br) - odi;
        m_Im[at] = (ai + bi) + odr;
    }
    Transform(m_Im.data(), m_Re.data());
    for (uint32_t n = 0; n < half; ++n) {
        signal[2 * n] = m_Re[n];
        signal[2 * n + 1] = m_Im[n];
    }
}
