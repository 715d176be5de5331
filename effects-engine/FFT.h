#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "FFTReal.h"

// One channel's transform: the Hann window over N - 1 intervals, kept as
// reciprocals so that loading divides by them, and the real FFT of length N.
class CFFT {
public:
    explicit CFFT(uint32_t length);
    virtual ~CFFT();

    // False when the table or the real FFT could not be built (reported).
    bool IsValid() const { return m_pReal && m_pReal->IsValid() && !m_Reciprocal.empty(); }
    uint32_t GetLength() const { return m_nLength; }

    // out[i] := sample[i] x window[offset + i] / 32768 for i below count,
    // and 0 from count up to outCount (a queue that ran short).
    void Load(const int16_t* samples, uint32_t count, uint32_t offset, float* out, uint32_t outCount) const;
    CFFTReal& Real() { return *m_pReal; }

private:
    uint32_t m_nLength;
    uint32_t m_nLog2Length = 0;
    std::vector<float> m_Reciprocal;
    std::unique_ptr<CFFTReal> m_pReal;
};
