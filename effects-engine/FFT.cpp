/*
 * Builds a table of scaled window reciprocals and a real FFT for one length, then uses the table
 * to turn 16-bit samples into windowed floats. A failed step in the constructor is reported and
 * leaves IsValid false, so check that before loading or transforming.
 */
#include "FFT.h"

#include <cmath>
#include <limits>
#include <new>
#include <numbers>

#include "ReportError.h"
#include "SampleMath.h"
#include "VectorClones.h"

CFFT::CFFT(uint32_t length)
    : m_nLength(length)
{
    while ((1u << m_nLog2Length) < length)
        ++m_nLog2Length;
    if (length < 2 || !AllocateZeroed(m_Reciprocal, length)) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    const double intervals = double(length - 1);
    for (uint32_t i = 0; i < length; ++i) {
        // For length 4, entry 1 has window 0.75 and reciprocal about 43690.67, so a sample of
        // 16384 loads as 0.375.
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / intervals);
        // The window's two ends are 0: loading divides by infinity there.
        m_Reciprocal[i] = window > 0.0 ? float(32768.0 / window) : std::numeric_limits<float>::infinity();
    }
    m_pReal.reset(new (std::nothrow) CFFTReal(length));
    if (!m_pReal)
        ReportError(__FILE__, __LINE__, "");
}

CFFT::~CFFT() = default;

WENDMOOR_VECTOR_CLONES void CFFT::Load(const int16_t* samples, uint32_t count, uint32_t offset, float* out,
                                       uint32_t outCount) const
{
    // The offset selects where in the window the samples fall; offset plus count must not exceed
    // the table's length.
    const float* reciprocal = m_Reciprocal.data() + offset;
    for (uint32_t i = 0; i < count; ++i)
        out[i] = float(samples[i]) / reciprocal[i];
    for (uint32_t i = count; i < outCount; ++i)
        out[i] = 0.0f;
}
