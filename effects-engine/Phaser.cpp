#include "Phaser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ReportError.h"
#include "WetMix.h"

namespace {

// A longer period than this (below about 0.0026 Hz) is refused rather
// than allocated: the table would pass 64 MB.
constexpr float kLongestTable = 16777216.0f;

// A channel mixes a frame in about a nanosecond, so up to this many frames
// (the editor passes 16384) take less time here than a hand-off to the
// workers and back.
constexpr uint32_t kLargestBlockHere = 65536;

// trunc(ms / 1000 x 44100) frames, held to 0..limit.
uint32_t MsToFrames(float ms, uint32_t limit)
{
    const float frames = ms / 1000.0f * 44100.0f;
    if (!(frames > 0.0f))
        return 0;
    if (frames >= float(limit))
        return limit;
    return static_cast<uint32_t>(frames);
}

// The largest change between neighbouring entries of an LFO table.
float LargestStep(const std::vector<float>& table)
{
    float largest = 0.0f;
    for (size_t i = 1; i < table.size(); ++i)
        largest = std::max(largest, std::fabs(table[i] - table[i - 1]));
    return largest;
}

} // namespace

CPhaser::CPhaser(uint32_t type)
    : CThreadedEffect(type, __FILE__, kLargestBlockHere),
      m_Params{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 3.0f, 3.0f, 6.0f, 6.0f}
{
}

uint32_t CPhaser::Init(void*)
{
    m_nLineCapacity = 2 * m_nMaxInput;
    if (!InitChannel(0))
        return 0;
    if (m_nChannels == 2)
        InitChannel(1);
    return 0;
}

bool CPhaser::InitChannel(int channel)
{
    StartWorker(channel);
    Channel& state = m_Channels[channel];
    state.lfoIndex = state.frames = 0;
    if (!AllocateZeroed(state.line, m_nLineCapacity + 2 * wetmix::kLinePadding)) {
        ReportError(__FILE__, __LINE__, "");
        return false;
    }
    BuildTable(channel);
    return true;
}

CPhaser::Settings CPhaser::ChannelSettings(int channel) const
{
    const Sorvex_Phaser_Parameters& p = m_Params;
    if (channel == 0)
        return {p.dryGainLeft, p.wetGainLeft, p.lfoFrequencyLeft, p.lfoPhaseLeft, p.delayLeft, p.depthLeft};
    return {p.dryGainRight, p.wetGainRight, p.lfoFrequencyRight, p.lfoPhaseRight, p.delayRight,
            p.depthRight};
}

void CPhaser::BuildTable(int channel)
{
    const Settings settings = ChannelSettings(channel);
    Channel& state = m_Channels[channel];
    std::vector<float>& table = state.table;
    std::vector<float>().swap(table);
    // Also covers 0, negative and NaN frequencies without a division.
    const float frequency = settings.frequency;
    if (!(frequency > 0.0f && frequency <= 44100.0f)) {
        ReportError(__FILE__, __LINE__, "Divide by Zero Error");
        return;
    }
    const float entries = std::trunc(44100.0f / frequency);
    if (entries >= kLongestTable || !AllocateZeroed(table, static_cast<size_t>(entries))) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    const uint32_t n = static_cast<uint32_t>(entries);
    const float start = settings.phase * 3.1415927f / 360.0f;
    for (uint32_t i = 0; i < n; ++i) {
        const float angle = start + 6.2831855f * float(i) / float(n) - 0.7853982f;
        table[i] = static_cast<float>(std::sin(double(angle)) * 0.5 + 0.5);
    }
    state.slope = LargestStep(table);
}

uint32_t CPhaser::Reset()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    ResetState();
    return 0;
}

void CPhaser::ResetState()
{
    m_nPosition = 0;
    for (Channel& state : m_Channels)
        state.fill = state.lfoIndex = state.frames = 0;
}

uint32_t CPhaser::ProcessMono()
{
    return RunLocked(1);
}

uint32_t CPhaser::ProcessStereo()
{
    return RunLocked(2);
}

uint32_t CPhaser::RunLocked(int channels)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    RunChannels(channels);
    // A channel that was not processed still holds its input.
    const int16_t* const results[2] = {WorkOut(0), WorkOut(1)};
    const uint32_t frames[2] = {m_nBlock, m_nBlock};
    StoreChannels(results, frames);
    m_nPosition += m_nBlock;
    return 0;
}

uint32_t CPhaser::UpdateBufferSizes(uint32_t block, uint32_t maxInput)
{
    CEffect::UpdateBufferSizes(block, maxInput);
    const uint32_t capacity = 2 * m_nMaxInput;
    if (capacity <= m_nLineCapacity)
        return 0;
    for (int c = 0; c < m_nChannels; ++c) {
        if (!GrowKeeping(m_Channels[c].line, capacity + 2 * wetmix::kLinePadding)) {
            ReportError(__FILE__, __LINE__, "");
            return 0;
        }
    }
    m_nLineCapacity = capacity;
    return 0;
}

void CPhaser::SetParameters(const void* record)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!record) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    const Sorvex_Phaser_Parameters old = m_Params;
    std::memcpy(&m_Params, record, sizeof m_Params);
    if (m_Params.lfoFrequencyLeft != old.lfoFrequencyLeft || m_Params.lfoPhaseLeft != old.lfoPhaseLeft)
        BuildTable(0);
    if (m_nChannels == 2
        && (m_Params.lfoFrequencyRight != old.lfoFrequencyRight
            || m_Params.lfoPhaseRight != old.lfoPhaseRight))
        BuildTable(1);
    ResetState();
}

void CPhaser::GetParameters(void* record)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    std::memcpy(record, &m_Params, sizeof m_Params);
}

void CPhaser::ProcessChannel(int channel)
{
    Channel& state = m_Channels[channel];
    if (state.line.empty() || !m_pCallerBuffer || state.fill + m_nBlock > m_nLineCapacity) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    if (state.table.empty()) {
        ReportError(__FILE__, __LINE__, "Divide by zero error.");
        return;
    }
    MixBlock(channel, ChannelSettings(channel));
}

void CPhaser::MixBlock(int channel, const Settings& settings)
{
    Channel& state = m_Channels[channel];
    // Held to half the line each, so the fill and every read stay inside it.
    const uint32_t half = m_nLineCapacity / 2;
    const uint32_t startup = MsToFrames(settings.delay, half);
    const float depth = float(MsToFrames(settings.depth, half > 0 ? half - 1 : 0));
    // The output takes the input's place, each frame read before it is written.
    const int16_t* input = Work(channel);
    int16_t* out = WorkOut(channel);
    int16_t* line = state.line.data() + wetmix::kLinePadding;
    const float* table = state.table.data();
    const uint32_t length = uint32_t(state.table.size());
    const uint32_t n = m_nBlock;

    std::copy_n(input, n, line + state.fill);
    const float dry = settings.dry, wet = settings.wet;
    // Frames still inside the start-up are dry only.
    const uint32_t dryFrames = state.frames >= startup ? 0 : std::min(n, startup - state.frames);
    for (uint32_t j = 0; j < dryFrames; ++j)
        out[j] = TruncToInt16(dry * input[j]);
    uint32_t read = 0;
    uint32_t entry = state.lfoIndex % length;
    for (uint32_t j = dryFrames; j < n;) {
        // A run never passes the end of the table, so its LFO values lie in a row.
        const uint32_t count = std::min(n - j, length - entry);
        wetmix::MixRun(wetmix::Widest(), table + entry, depth, read, line, out + j, count, wet, dry, state.slope);
        j += count;
        read += count;
        entry += count;
        if (entry == length)
            entry = 0;
    }
    state.frames += n;
    state.lfoIndex += read;
    const uint32_t kept = state.fill + n - read;
    std::copy(line + read, line + read + kept, line);
    state.fill = kept;
}
