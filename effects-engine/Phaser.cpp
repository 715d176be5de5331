#include "Phaser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ReportError.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define WENDMOOR_GATHER
#include <immintrin.h>
#endif

namespace {

// A longer period than this (below about 0.0026 Hz) is refused rather
// than allocated: the table would pass 64 MB.
constexpr float kLongestTable = 16777216.0f;

// Zeroed frames before and after the delay line, never written: the vector
// reads load a few frames on either side of the positions they read.
constexpr uint32_t kLinePadding = 16;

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

// One wet frame: the delay line read lfo x depth frames past `read`,
// between the two frames there by straight line, mixed with the dry input.
// Positions stay below 2^31, where int and uint32_t conversions agree.
inline int16_t MixWetFrame(float lfo, float depth, uint32_t read, const int16_t* line, int16_t input, float wet,
                           float dry)
{
    const float h = lfo * depth + float(int32_t(read));
    const int32_t at = int32_t(h);
    const float fraction = h - float(at);
    const float base = float(line[at]);
    const float step = float(line[at + 1] - line[at]);
    return TruncToInt16(wet * (base + fraction * step) + dry * float(input));
}

// Wet frames read..read + count - 1 of a block, in place over their input,
// the LFO values in a row.
void MixWetRunOneByOne(const float* lfo, float depth, uint32_t read, const int16_t* line, int16_t* samples,
                       uint32_t count, float wet, float dry)
{
    for (uint32_t i = 0; i < count; ++i)
        samples[i] = MixWetFrame(lfo[i], depth, read + i, line, samples[i], wet, dry);
}

#ifdef WENDMOOR_GATHER
// Eight frames from `from` on, widened to 32 bits.
__attribute__((target("avx2"))) inline __m256i LoadWidened(const int16_t* from)
{
    return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
}

// The delay line's frames at eight read positions (`first`) and the frames
// after them (`second`), widened to 32 bits. The positions move by a frame
// a frame give or take the LFO's slope, so mostly each lies within a frame
// of the first position plus its lane: then four loads of eight frames
// from one before the first position cover them all, and each lane picks
// its frame from the load its offset names. Where a run is not known to be
// that smooth, the offsets are checked, and where they are larger one
// 32-bit gather at each position fetches both frames of its pair (the low
// half is the first, the sign shifts bring each back to 32 bits).
template <bool kSmooth>
__attribute__((target("avx2"))) inline void ReadPairs(const int16_t* line, __m256i at, __m256i& first, __m256i& second)
{
    const __m256i one = _mm256_set1_epi32(1);
    const int32_t at0 = _mm256_cvtsi256_si32(at);
    const __m256i offset = _mm256_sub_epi32(at, _mm256_add_epi32(_mm256_set1_epi32(at0),
                                                                  _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    if (!kSmooth) {
        // offset + 1 in 0..2 as an unsigned number means offset in -1..1.
        const __m256i two = _mm256_set1_epi32(2);
        const __m256i near = _mm256_cmpeq_epi32(_mm256_max_epu32(_mm256_add_epi32(offset, one), two), two);
        if (_mm256_movemask_epi8(near) != -1) {
            const __m256i words = _mm256_i32gather_epi32(reinterpret_cast<const int*>(line), at, 2);
            first = _mm256_srai_epi32(_mm256_slli_epi32(words, 16), 16);
            second = _mm256_srai_epi32(words, 16);
            return;
        }
    }
    const int16_t* from = line + at0 - 1;
    const __m256i before = LoadWidened(from), at1 = LoadWidened(from + 1);
    const __m256i after = LoadWidened(from + 2), later = LoadWidened(from + 3);
    const __m256i back = _mm256_cmpeq_epi32(offset, _mm256_set1_epi32(-1));
    const __m256i ahead = _mm256_cmpeq_epi32(offset, one);
    first = _mm256_blendv_epi8(_mm256_blendv_epi8(at1, before, back), after, ahead);
    second = _mm256_blendv_epi8(_mm256_blendv_epi8(after, at1, back), later, ahead);
}

// The same as MixWetRunOneByOne, eight frames a step in one pass: the same
// IEEE operations in the same order as MixWetFrame, so the same bits. The
// clamp takes NaN to 0 by masking it, then holds the rest to +-32767
// before the truncation.
template <bool kSmooth>
__attribute__((target("avx2"))) void MixWetRunEights(const float* lfo, float depth, uint32_t read,
                                                     const int16_t* line, int16_t* samples, uint32_t count,
                                                     float wet, float dry)
{
    const __m256 depths = _mm256_set1_ps(depth);
    const __m256 wets = _mm256_set1_ps(wet);
    const __m256 drys = _mm256_set1_ps(dry);
    const __m256 low = _mm256_set1_ps(-32767.0f);
    const __m256 high = _mm256_set1_ps(32767.0f);
    __m256i reads = _mm256_add_epi32(_mm256_set1_epi32(int32_t(read)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256 h = _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(lfo + i), depths), _mm256_cvtepi32_ps(reads));
        const __m256i at = _mm256_cvttps_epi32(h);
        const __m256 fraction = _mm256_sub_ps(h, _mm256_cvtepi32_ps(at));
        __m256i first, second;
        ReadPairs<kSmooth>(line, at, first, second);
        const __m256 base = _mm256_cvtepi32_ps(first);
        const __m256 step = _mm256_cvtepi32_ps(_mm256_sub_epi32(second, first));
        const __m128i dryWords = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
        const __m256 input = _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(dryWords));
        __m256 mixed = _mm256_add_ps(_mm256_mul_ps(wets, _mm256_add_ps(base, _mm256_mul_ps(fraction, step))),
                                     _mm256_mul_ps(drys, input));
        mixed = _mm256_and_ps(mixed, _mm256_cmp_ps(mixed, mixed, _CMP_ORD_Q));
        mixed = _mm256_min_ps(_mm256_max_ps(mixed, low), high);
        const __m256i whole = _mm256_cvttps_epi32(mixed);
        const __m128i packed = _mm_packs_epi32(_mm256_castsi256_si128(whole), _mm256_extracti128_si256(whole, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + i), packed);
        reads = _mm256_add_epi32(reads, _mm256_set1_epi32(8));
    }
    MixWetRunOneByOne(lfo + i, depth, read + i, line, samples + i, count - i, wet, dry);
}
#endif

// Whether every eight positions of a run lie within a frame of the first
// one plus their lane, known beforehand. Below 2^22 each of the two
// roundings of a position errs by at most an eighth of a frame, so the
// positions of lanes i and 0 differ from i by at most 7 x the LFO's
// largest step between entries x depth plus a half: less than one when
// 8 x slope x depth stays below a half (the eighth lane's slack covers the
// rounding of the slope itself).
bool IsSmoothRun(float slope, float depth, uint32_t read, uint32_t count)
{
    return 8.0 * slope * depth < 0.5 && double(read) + count + depth < 4194304.0;
}

// The largest change between neighbouring entries of an LFO table.
float LargestStep(const std::vector<float>& table)
{
    float largest = 0.0f;
    for (size_t i = 1; i < table.size(); ++i)
        largest = std::max(largest, std::fabs(table[i] - table[i - 1]));
    return largest;
}

void MixWetRun(const float* lfo, float depth, uint32_t read, const int16_t* line, int16_t* samples, uint32_t count,
               float wet, float dry, float slope)
{
#ifdef WENDMOOR_GATHER
    static const bool vector = __builtin_cpu_supports("avx2");
    if (vector && IsSmoothRun(slope, depth, read, count))
        return MixWetRunEights<true>(lfo, depth, read, line, samples, count, wet, dry);
    if (vector)
        return MixWetRunEights<false>(lfo, depth, read, line, samples, count, wet, dry);
#endif
    MixWetRunOneByOne(lfo, depth, read, line, samples, count, wet, dry);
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
    if (!AllocateZeroed(state.line, m_nLineCapacity + 2 * kLinePadding)) {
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
        if (!GrowKeeping(m_Channels[c].line, capacity + 2 * kLinePadding)) {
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
    int16_t* line = state.line.data() + kLinePadding;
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
        MixWetRun(table + entry, depth, read, line, out + j, count, wet, dry, state.slope);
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
