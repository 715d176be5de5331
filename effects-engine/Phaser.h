#pragma once

#include <mutex>

#include "SorvexRecords.h"
#include "ThreadedEffect.h"

// Chorus (type 3) and flange (type 4): one algorithm, told apart only by
// the type code and the caller's parameters.
//
// Flow per channel: the block is appended to a delay line. The first
// `delay` ms after a reset are dry x input; from then on each frame is
// dry x input plus wet x the delay line read (linearly interpolated)
// `delay` - lfo x `depth` ms back, lfo running over a one-period sine
// table of 44100 / frequency entries in 0..1. The LFO advances only over
// wet frames and keeps its place across blocks.
//
// Ranges: frequency above 0 and at most 44100 Hz (otherwise the table is
// empty and the channel is left dry-untouched with a report); delay and
// depth are held inside the delay line, which holds twice the maximum
// input. Every parameter change restarts the start-up.
class CPhaser : public CThreadedEffect {
public:
    explicit CPhaser(uint32_t type);

    uint32_t Init(void* initRecord) override;
    uint32_t Reset() override;
    uint32_t ProcessMono() override;
    uint32_t ProcessStereo() override;
    uint32_t UpdateBufferSizes(uint32_t block, uint32_t maxInput) override;
    void SetParameters(const void* record) override;
    void GetParameters(void* record) override;
    uint32_t ParametersSize() const override { return sizeof(Sorvex_Phaser_Parameters); }

protected:
    void ProcessChannel(int channel) override;

private:
    struct Channel {
        std::vector<int16_t> line;
        uint32_t fill = 0;
        uint32_t lfoIndex = 0;
        uint32_t frames = 0;
        std::vector<float> table;
        // The table's largest step between neighbouring entries.
        float slope = 0.0f;
    };
    struct Settings {
        float dry, wet, frequency, phase, delay, depth;
    };

    Settings ChannelSettings(int channel) const;
    bool InitChannel(int channel);
    void BuildTable(int channel);
    void ResetState();
    uint32_t RunLocked(int channels);
    void MixBlock(int channel, const Settings& settings);

    Sorvex_Phaser_Parameters m_Params;
    Channel m_Channels[2];
    uint32_t m_nLineCapacity = 0;
    uint32_t m_nPosition = 0;
    std::mutex m_Lock;
};
