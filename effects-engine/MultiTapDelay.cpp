/*
 * Mixes delayed copies of the input into the caller's buffer, leaving the pattern of taps to
 * AddTaps in a subclass. m_nPosition counts stream frames and m_nHistoryStart is the stream frame
 * at index 0 of a channel's history, so their difference is the block's index in the history. Init
 * must have allocated the histories before a block is processed, and Reset sets the counts back
 * together.
 */
#include "MultiTapDelay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ReportError.h"

namespace {

constexpr float kLongestDelayMs = 10000.0f;

// Written as an inverted test so that a NaN becomes 0 along with negative delays.
float ClampDelay(float ms)
{
    if (!(ms > 0.0f))
        return 0.0f;
    return std::min(ms, kLongestDelayMs);
}

} // namespace

CMultiTapDelay::CMultiTapDelay(uint32_t type, const char* sourceFile)
    : CThreadedEffect(type, sourceFile)
{
}

// Both branches leave room for the longest delay, 441000 frames, plus twice the maximum input.
// Inputs up to 44100 count as 44100, which gives 88200 + 441000 = 529200.
uint32_t CMultiTapDelay::HistoryCapacityFor(uint32_t maxInput)
{
    if (maxInput <= 44100)
        return 529200;
    return 2 * maxInput + 441000;
}

uint32_t CMultiTapDelay::Init(void*)
{
    StartWorker(0);
    StartWorker(1);
    m_nHistoryCapacity = HistoryCapacityFor(m_nMaxInput);
    // A failure is reported but 0 is still returned; ProcessChannel checks for an empty history
    // before using it.
    if (!AllocateZeroed(m_History[0], m_nHistoryCapacity)
        || !AllocateZeroed(m_History[1], m_nHistoryCapacity))
        ReportError(m_pSourceFile, __LINE__, "");
    return 0;
}

uint32_t CMultiTapDelay::Reset()
{
    m_nPosition = 0;
    // The old samples can stay in place, because AddTap reads only below the fill count.
    for (int c = 0; c < 2; ++c)
        m_nHistoryStart[c] = m_nHistoryFill[c] = 0;
    return 0;
}

uint32_t CMultiTapDelay::ProcessMono()
{
    RunChannels(1);
    // ProcessChannel reads the position, so it may move on only after the channels have run.
    m_nPosition += m_nBlock;
    return 0;
}

uint32_t CMultiTapDelay::ProcessStereo()
{
    RunChannels(2);
    m_nPosition += m_nBlock;
    return 0;
}

uint32_t CMultiTapDelay::UpdateBufferSizes(uint32_t block, uint32_t maxInput)
{
    CEffect::UpdateBufferSizes(block, maxInput);
    const uint32_t capacity = HistoryCapacityFor(m_nMaxInput);
    // The capacity never shrinks, and it is raised only when both histories have grown, so it does
    // not exceed what either one holds.
    if (capacity <= m_nHistoryCapacity)
        return 0;
    // Grown in place, so the echoes of what was already heard go on.
    if (GrowKeeping(m_History[0], capacity) && GrowKeeping(m_History[1], capacity))
        m_nHistoryCapacity = capacity;
    else
        ReportError(m_pSourceFile, __LINE__, "");
    return 0;
}

void CMultiTapDelay::SetParameters(const void* record)
{
    if (!record) {
        ReportError(m_pSourceFile, __LINE__, "");
        return;
    }
    // The copy takes only as many bytes as the subclass's record has. The delays are clamped in
    // the stored record, so GetParameters returns the clamped values.
    std::memcpy(&m_Params, record, ParametersSize());
    m_Params.delayLeft = ClampDelay(m_Params.delayLeft);
    m_Params.delayRight = ClampDelay(m_Params.delayRight);
}

void CMultiTapDelay::GetParameters(void* record)
{
    std::memcpy(record, &m_Params, ParametersSize());
}

// The delay in frames is cut to a whole number: 250 ms gives 11025 frames, and 1 ms gives 44 from
// 44.1.
CMultiTapDelay::TapChannel CMultiTapDelay::ChannelParameters(int channel) const
{
    const bool left = channel == 0;
    const float delay = left ? m_Params.delayLeft : m_Params.delayRight;
    return {left ? m_Params.dryGainLeft : m_Params.dryGainRight,
            left ? m_Params.firstGainLeft : m_Params.firstGainRight,
            left ? m_Params.decayLeft : m_Params.decayRight,
            static_cast<uint32_t>(delay / 1000.0f * 44100.0f)};
}

void CMultiTapDelay::ProcessChannel(int channel)
{
    const TapChannel taps = ChannelParameters(channel);
    // A block larger than the whole history could not be appended even after dropping everything.
    if (m_History[channel].empty() || !m_pCallerBuffer || m_nBlock > m_nHistoryCapacity) {
        ReportError(m_pSourceFile, __LINE__, "");
        return;
    }
    // The block goes in before the taps are added, since a delay shorter than the block reads
    // frames of the block itself. The dry mix overwrites the output, so it must also come before
    // the taps.
    HistoryAppend(channel, taps.delayFrames);
    WriteDry(channel, taps.dry);
    AddTaps(channel, taps, {m_nPosition - m_nHistoryStart[channel], 0});
}

void CMultiTapDelay::HistoryAppend(int channel, uint32_t delayFrames)
{
    int16_t* history = m_History[channel].data();
    uint32_t& fill = m_nHistoryFill[channel];
    const uint32_t n = m_nBlock;
    if (fill + n > m_nHistoryCapacity) {
        // Drop at least a whole delay, so a tap never needs what was dropped.
        const uint32_t drop = std::min(std::max(n, delayFrames), fill);
        std::copy(history + drop, history + fill, history);
        // The start moves by the same amount as the samples, which keeps the position minus the
        // start a valid index.
        m_nHistoryStart[channel] += drop;
        fill -= drop;
    }
    std::copy_n(Work(channel), n, history + fill);
    fill += n;
}

void CMultiTapDelay::WriteDry(int channel, float dry)
{
    // A gain of 1 leaves the caller's samples as they are.
    if (dry == 1.0f)
        return;
    const int16_t* input = Work(channel);
    for (uint32_t j = 0; j < m_nBlock; ++j)
        m_pCallerBuffer[j * m_nChannels + channel] = TruncToInt16(dry * input[j]);
}

// For a block of 512 and t = 100, stepping back 300 gives t = 0 and skip = 200: output frame 200
// reads history[0]. Another 400 makes skip 600, past the block, and the result is false.
bool CMultiTapDelay::StepBack(TapCursor& cursor, uint32_t frames) const
{
    if (cursor.t < frames) {
        cursor.skip += frames - cursor.t;
        cursor.t = 0;
    } else {
        cursor.t -= frames;
        cursor.skip = 0;
    }
    return cursor.skip < m_nBlock;
}

void CMultiTapDelay::AddTap(int channel, const TapCursor& cursor, float gain)
{
    const int16_t* history = m_History[channel].data();
    const uint32_t fill = m_nHistoryFill[channel];
    int16_t* out = m_pCallerBuffer + channel;
    for (uint32_t j = cursor.skip, i = cursor.t; j < m_nBlock && i < fill; ++j, ++i) {
        int16_t& sample = out[j * m_nChannels];
        // The sum returns to 16 bits after each tap, so the next tap adds to an already converted
        // value.
        sample = TruncToInt16(sample + gain * history[i]);
    }
}

// A gain of 0.7 less 0.0504 is 0.6496; times 1000 plus 0.5 is 650.1, cut to 650, so 0.65.
float CMultiTapDelay::NextGain(float gain, float step)
{
    const float fallen = gain - step;
    return static_cast<float>(std::trunc(double(fallen) * 1000.0 + 0.5) / 1000.0);
}
