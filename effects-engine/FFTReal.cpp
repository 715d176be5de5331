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
    for (uint32_t j = 0; j < half / 2; ++j) {
        m_StageCos[j] = float(std::cos(2.0 * pi * j / half));
        m_StageSin[j] = float(std::sin(2.0 * pi * j / half));
    }
    for (uint32_t k = 0; k < half; ++k) {
        m_SplitCos[k] = float(std::cos(2.0 * pi * k / length));
        m_SplitSin[k] = float(std::sin(2.0 * pi * k / length));
    }
}

bool CFFTReal::Allocate(uint32_t length)
{
    const uint32_t half = length / 2;
    return AllocateZeroed(m_BitReverse, half) && AllocateZeroed(m_StageCos, half / 2)
        && AllocateZeroed(m_StageSin, half / 2) && AllocateZeroed(m_SplitCos, half)
        && AllocateZeroed(m_SplitSin, half) && AllocateZeroed(m_Re, half) && AllocateZeroed(m_Im, half);
}

// In-place radix-2 transform of m_Re/m_Im, whose input is already in
// bit-reversed order. Inverse runs with the conjugate twiddles, unscaled.
void CFFTReal::Transform(bool inverse)
{
    const uint32_t half = m_nHalf;
    float* re = m_Re.data();
    float* im = m_Im.data();
    const float sign = inverse ? 1.0f : -1.0f;
    for (uint32_t span = 1; span < half; span *= 2) {
        const uint32_t stride = half / (2 * span);
        for (uint32_t group = 0; group < half; group += 2 * span) {
            for (uint32_t j = 0; j < span; ++j) {
                const float wr = m_StageCos[j * stride];
                const float wi = sign * m_StageSin[j * stride];
                const uint32_t a = group + j;
                const uint32_t b = a + span;
                const float tr = re[b] * wr - im[b] * wi;
                const float ti = re[b] * wi + im[b] * wr;
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] += tr;
                im[a] += ti;
            }
        }
    }
}

void CFFTReal::Forward(const float* signal, float* spectrum)
{
    const uint32_t half = m_nHalf;
    for (uint32_t n = 0; n < half; ++n) {
        m_Re[m_BitReverse[n]] = signal[2 * n];
        m_Im[m_BitReverse[n]] = signal[2 * n + 1];
    }
    Transform(false);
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
    Transform(true);
    for (uint32_t n = 0; n < half; ++n) {
        signal[2 * n] = m_Re[n];
        signal[2 * n + 1] = m_Im[n];
    }
}
