#pragma once

#include "SorvexRecords.h"
#include "ThreadedEffect.h"

// What echo and reverb share: a per-channel history of past input, the dry
// mix, and taps that add the history back in at falling gains.
//
// Flow per channel and block: the block is appended to the channel's
// history; the caller's samples become dry x input; then the subclass adds
// its taps, each reading the history a whole number of frames back.
// Time base 44100 frames per second whatever the stream's rate. Delays are
// held to 0..10000 ms, the most the history can reach back.
class CMultiTapDelay : public CThreadedEffect {
public:
    CMultiTapDelay(uint32_t type, const char* sourceFile);

    uint32_t Init(void* initRecord) override;
    uint32_t Reset() override;
    uint32_t ProcessMono() override;
    uint32_t ProcessStereo() override;
    uint32_t UpdateBufferSizes(uint32_t block, uint32_t maxInput) override;
    void SetParameters(const void* record) override;
    void GetParameters(void* record) override;

    // History frames kept per channel for a maximum input.
    static uint32_t HistoryCapacityFor(uint32_t maxInput);

protected:
    struct TapChannel {
        float dry;
        float first;
        float decay;
        uint32_t delayFrames;
    };
    // Where a tap reads: history index for the block's first output frame
    // that it reaches (skip), or index 0 when it starts later in the block.
    struct TapCursor {
        uint32_t t;
        uint32_t skip;
    };

    void ProcessChannel(int channel) final;
    // Adds the taps of one block, starting from the block's own place in
    // the history.
    virtual void AddTaps(int channel, const TapChannel& taps, TapCursor start) = 0;

    // Moves the read position back by `frames`; false once the tap lies
    // wholly before the history (and so does every tap after it).
    bool StepBack(TapCursor& cursor, uint32_t frames) const;
    void AddTap(int channel, const TapCursor& cursor, float gain);
    // The gain after one step, rounded to thousandths.
    static float NextGain(float gain, float step);

    // Reverb's layout; the echo uses its first eight fields.
    Sorvex_Reverb_Parameters m_Params{};

private:
    TapChannel ChannelParameters(int channel) const;
    void HistoryAppend(int channel, uint32_t delayFrames);
    void WriteDry(int channel, float dry);

    std::vector<int16_t> m_History[2];
    uint32_t m_nHistoryStart[2] = {0, 0};
    uint32_t m_nHistoryFill[2] = {0, 0};
    uint32_t m_nHistoryCapacity = 0;
    uint32_t m_nPosition = 0;
};
