#pragma once

#include <memory>

#include "FFT.h"
#include "SampleQueue.h"
#include "SorvexRecords.h"
#include "ThreadedEffect.h"

// Ten-band graphic equalizer (type 6), in the frequency domain.
//
// Flow per channel: input is queued; each hop takes N queued samples
// (N the FFT length, hops of N/2), applies a Hann window, transforms,
// multiplies every bin by the gain curve interpolated between the ten band
// gains, transforms back and overlap-adds the first half onto the previous
// frame's second half. The first hop of a stream is primed with a frame of
// N/2 zeros and the first N/2 samples, so output frame k is input frame k.
//
// Frame accounting: every call hands back exactly the chain's output
// frames, taking queued output first and queuing the surplus of the last
// hop; the latency tells the caller how much input keeps 8192 samples in
// the two queues. Band frequencies are in Hz on a fixed 22050 Hz Nyquist;
// N is a power of two from 4 to 8192; gains are linear factors, 0 until
// the first parameters arrive.
class CEqualizer : public CThreadedEffect {
public:
    CEqualizer();

    uint32_t Init(void* initRecord) override;
    uint32_t Reset() override;
    uint32_t ProcessMono() override;
    uint32_t ProcessStereo() override;
    uint32_t GetMinSamplesNeededForOutput() override;
    void SetParameters(const void* record) override;
    void GetParameters(void* record) override;
    uint32_t ParametersSize() const override { return sizeof(Sorvex_Equalizer_Parameters); }

protected:
    void ProcessChannel(int channel) override;

private:
    struct Channel {
        CSampleQueue input;
        CSampleQueue output;
        std::vector<int16_t> time;
        std::vector<int16_t> tail;
        std::vector<int16_t> mixed;
        std::vector<float> transformInput;
        std::vector<float> spectrum;
        std::vector<float> curve;
        std::unique_ptr<CFFT> fft;
        // The call's output frames, and how many of them were placed.
        std::vector<int16_t> handed;
        uint32_t placed = 0;
        bool priming = true;
    };

    bool InitChannel(Channel& state);
    bool IsBuilt(const Channel& state) const;
    void BuildCurve(Channel& state, const float* gains);
    uint32_t QueueInput(int channels);
    void PrimeTail(Channel& state);
    bool Hop(Channel& state, uint32_t consumed);
    void TransformFrame(Channel& state);
    void HandOut(Channel& state);

    Sorvex_Equalizer_Init m_Init{};
    Sorvex_Equalizer_Parameters m_Params{};
    uint32_t m_nLength = 0;
    uint32_t m_nHalf = 0;
    Channel m_Channels[2];
};
