#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Real discrete Fourier transform of a power-of-two length N >= 4.
//
// Packing of a spectrum f of N floats: f[0..N/2] are the real parts of
// bins 0 to N/2, f[N/2 + k] the imaginary part of bin k for k from 1 to
// N/2 - 1 (bins 0 and N/2 of a real signal have none). Forward uses
// exp(-2 pi i n k / N) and does not scale; Inverse undoes it and returns
// N times the signal.
//
// Internally a complex transform of N/2 points over the even and odd
// samples, split into the real spectrum afterwards.
class CFFTReal {
public:
    explicit CFFTReal(uint32_t length);

    // False when the length is not a power of two from 4 on or the tables
    // could not be allocated (reported).
    bool IsValid() const { return m_nLength != 0; }
    uint32_t GetLength() const { return m_nLength; }

    void Forward(const float* signal, float* spectrum);
    void Inverse(const float* spectrum, float* signal);

private:
    // One stage's twiddles, in order.
    struct Twiddles {
        const float* re;
        const float* im;
    };

    bool Allocate(uint32_t length);
    Twiddles StageTwiddles(uint32_t span) const
    {
        return {m_StageCos.data() + span - 1, m_StageSin.data() + span - 1};
    }
    // The first three stages of the complex transform of (re, im), the first
    // two of which need no multiplications, fused with putting the input in
    // bit-reversed order: point n of the input is (inRe[stride n],
    // inIm[stride n]), the stride 1 or 2.
    void LoadFirstStages(const float* inRe, const float* inIm, size_t stride, float* re, float* im) const;
    // The remaining stages, in place; with the two arrays exchanged the
    // whole is the unscaled inverse.
    void LaterStages(float* re, float* im) const;
    // One stage of the given span over all the points.
    void Stage(float* re, float* im, uint32_t span) const;

    uint32_t m_nLength = 0;
    uint32_t m_nHalf = 0;
    std::vector<uint32_t> m_BitReverse;
    // exp(-2 pi i j / (2 span)) for j below span, one run per stage with a
    // span of 4 or more, the stage of span s starting at s - 1, so that each
    // stage reads its twiddles in order.
    std::vector<float> m_StageCos, m_StageSin;
    // exp(-2 pi i k / N) for the split, k below N/2.
    std::vector<float> m_SplitCos, m_SplitSin;
    std::vector<float> m_Re, m_Im;
    // The inverse's split spectrum, in natural order.
    std::vector<float> m_SplitRe, m_SplitIm;
};
