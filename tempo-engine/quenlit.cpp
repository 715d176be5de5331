#include "quenlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "ReportError.h"
#include "TempoKernels.h"

namespace {

// Stage numbers as VerifyEnoughBufferSpace and RemoveSamplesFromBuffer take them.
constexpr unsigned kInputStage = 1;
constexpr unsigned kRateStage = 2;
constexpr unsigned kTempoStage = 3;

// Stage buffers grow in whole steps so a steady stream never reallocates.
constexpr uint64_t kBufferStep = 1024;
// Far above any real need (the worst factors ask for some 40 million input
// frames); it keeps every size inside 32 bits and every allocation sane.
constexpr uint64_t kMaxBufferFrames = uint64_t(1) << 27;
constexpr uint32_t kMaxFrequency = 768000;
constexpr uint32_t kMaxOutputBlock = uint32_t(1) << 20;
// Advances are capped at this many windows: within the factor range an
// advance stays below about 101 windows, and only a carry written from
// outside the class could push one further.
constexpr float kMaxAdvanceWindows = 128.0f;

uint64_t RoundUpToStep(uint64_t frames)
{
    return (frames + kBufferStep - 1) / kBufferStep * kBufferStep;
}

template <class T>
T* AllocateZeroed(uint64_t count)
{
    return new (std::nothrow) T[count]();
}

template <class T>
T* Duplicate(const T* source, uint64_t count, bool* ok)
{
    if (!source)
        return nullptr;
    T* copy = new (std::nothrow) T[count];
    if (copy)
        std::memcpy(copy, source, count * sizeof(T));
    else
        *ok = false;
    return copy;
}

bool InFactorRange(float factor)
{
    return std::isfinite(factor) && factor >= CQuenlit::kMinFactor && factor <= CQuenlit::kMaxFactor;
}

} // namespace

CQuenlit::CQuenlit() {}

CQuenlit::CQuenlit(const CQuenlit& other)
{
    *this = other;
}

CQuenlit::~CQuenlit()
{
    ReleaseBuffers();
}

CQuenlit& CQuenlit::operator=(const CQuenlit& other)
{
    if (this == &other)
        return *this;
    ReleaseBuffers();
    m_tempo = other.m_tempo;
    m_pitch = other.m_pitch;
    m_rate = other.m_rate;
    m_bestFitShave = other.m_bestFitShave;
    m_bestFitSkip = other.m_bestFitSkip;
    m_bestFitCorrLimit = other.m_bestFitCorrLimit;
    m_effectiveTempo = other.m_effectiveTempo;
    m_effectiveRate = other.m_effectiveRate;
    m_frequency = other.m_frequency;
    m_channels = other.m_channels;
    m_outputBlock = other.m_outputBlock;
    m_minSingleAdvance = other.m_minSingleAdvance;
    m_maxSingleAdvance = other.m_maxSingleAdvance;
    m_carry = other.m_carry;
    m_storageFlag = other.m_storageFlag;
    m_windowMs = other.m_windowMs;
    m_searchMs = other.m_searchMs;
    m_overlapMs = other.m_overlapMs;
    m_windowFrames = other.m_windowFrames;
    m_searchFrames = other.m_searchFrames;
    m_overlapFrames = other.m_overlapFrames;
    m_halfSearchRounded = other.m_halfSearchRounded;
    m_twiceOverlap = other.m_twiceOverlap;
    m_halfWindow = other.m_halfWindow;
    m_halfSearch = other.m_halfSearch;
    m_halfOverlap = other.m_halfOverlap;
    m_lastMono = other.m_lastMono;
    m_lastStereo[0] = other.m_lastStereo[0];
    m_lastStereo[1] = other.m_lastStereo[1];
    m_reprime = other.m_reprime;
    m_phase = other.m_phase;
    CopyBuffersFrom(other);
    return *this;
}

// Each object owns its buffers, so a copy never frees what the original
// still uses. A copy that cannot get its buffers refuses to run.
void CQuenlit::CopyBuffersFrom(const CQuenlit& other)
{
    const uint64_t channels = uint64_t(other.m_readyChannels);
    bool ok = true;
    m_inputBuffer = Duplicate(other.m_inputBuffer, other.m_inputCapacity * channels, &ok);
    m_rateBuffer = Duplicate(other.m_rateBuffer, other.m_rateCapacity * channels, &ok);
    m_tempoOutBuffer = Duplicate(other.m_tempoOutBuffer, other.m_tempoOutCapacity * channels, &ok);
    m_overlapTail = Duplicate(other.m_overlapTail, other.m_overlapFrames * channels, &ok);
    m_storage = Duplicate(other.m_storage, other.m_halfWindow * channels, &ok);
    m_fallingFade = Duplicate(other.m_fallingFade, other.m_overlapFrames, &ok);
    m_risingFade = Duplicate(other.m_risingFade, other.m_overlapFrames, &ok);
    if (!ok) {
        ReportError(__FILE__, __LINE__, "");
        ReleaseBuffers();
        return;
    }
    m_inputCapacity = other.m_inputCapacity;
    m_inputCount = other.m_inputCount;
    m_rateCapacity = other.m_rateCapacity;
    m_rateCount = other.m_rateCount;
    m_rateRead = other.m_rateRead;
    m_tempoOutCapacity = other.m_tempoOutCapacity;
    m_tempoOutCount = other.m_tempoOutCount;
    m_readyChannels = other.m_readyChannels;
}

void CQuenlit::ReleaseBuffers()
{
    for (int16_t** buffer : {&m_inputBuffer, &m_rateBuffer, &m_tempoOutBuffer, &m_overlapTail, &m_storage}) {
        delete[] *buffer;
        *buffer = nullptr;
    }
    delete[] m_fallingFade;
    delete[] m_risingFade;
    m_fallingFade = m_risingFade = nullptr;
    m_inputCapacity = m_inputCount = 0;
    m_rateCapacity = m_rateCount = m_rateRead = 0;
    m_tempoOutCapacity = m_tempoOutCount = 0;
    m_readyChannels = 0;
}

void CQuenlit::SetFrequency(unsigned hz) { m_frequency = hz; }
void CQuenlit::SetChannels(short channels) { m_channels = channels; }

// Init's limit, kept here too: a block past it after Init would wrap the
// counters of the output loop.
void CQuenlit::SetSizeOutputBufferSample(uint32_t frames)
{
    if (frames == 0 || frames > kMaxOutputBlock) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    m_outputBlock = frames;
}

// Refuses (and reports) unless every factor lies within the factor range.
bool CQuenlit::AcceptFactors(std::initializer_list<float> factors)
{
    for (float factor : factors) {
        if (!InFactorRange(factor)) {
            ReportError(__FILE__, __LINE__, "");
            return false;
        }
    }
    return true;
}

void CQuenlit::SetTempo(float tempo)
{
    if (!AcceptFactors({tempo}) || !AcceptFactors({tempo / m_pitch}))
        return;
    m_tempo = tempo;
    m_effectiveTempo = tempo / m_pitch;
}

void CQuenlit::SetRate(float rate)
{
    if (!AcceptFactors({rate}) || !AcceptFactors({rate * m_pitch}))
        return;
    m_rate = rate;
    m_effectiveRate = rate * m_pitch;
}

void CQuenlit::SetPitch(float pitch)
{
    if (!AcceptFactors({pitch}) || !AcceptFactors({float(1.0f / pitch) * m_tempo, m_rate * pitch}))
        return;
    m_pitch = pitch;
    CalculateRateAndTempoForPitch();
}

void CQuenlit::SetPitchViaSemitones(float semitones)
{
    const float ratio = float(std::pow(2.0f, semitones / 12.0f));
    SetPitch(440.0f / (ratio * 440.0f));
}

void CQuenlit::CalculateRateAndTempoForPitch()
{
    if (m_pitch == 0.0f) {
        ReportError(__FILE__, __LINE__, "");
        m_effectiveTempo = 1.0f;
        return;
    }
    m_effectiveTempo = float(1.0f / m_pitch) * m_tempo;
    m_effectiveRate = m_rate * m_pitch;
}

float CQuenlit::GetTempo() { return m_tempo; }
float CQuenlit::GetRate() { return m_rate; }
float CQuenlit::GetPitch() { return m_pitch; }
void CQuenlit::SetBestFitShave(float shave) { m_bestFitShave = shave; }
float CQuenlit::GetBestFitShave() { return m_bestFitShave; }
void CQuenlit::SetBestFitSkip(uint32_t skip) { m_bestFitSkip = skip; }
uint32_t CQuenlit::GetBestFitSkip() { return m_bestFitSkip; }
void CQuenlit::SetBestFitCorrLimit(float limit) { m_bestFitCorrLimit = limit; }

uint32_t CQuenlit::GetBestFitCorrLimit()
{
    if (m_bestFitCorrLimit >= 4294967296.0f)
        return UINT32_MAX;
    return Truncate(m_bestFitCorrLimit);
}

unsigned CQuenlit::Init()
{
    // A second Init starts over with the fields as they are now.
    ReleaseBuffers();
    if (m_channels != 1 && m_channels != 2) {
        ReportError(__FILE__, __LINE__, "");
        return 1;
    }
    if (m_frequency > kMaxFrequency || m_outputBlock == 0 || m_outputBlock > kMaxOutputBlock) {
        ReportError(__FILE__, __LINE__, "");
        return 1;
    }
    if (DeriveSizes() != 0 || AllocateBuffers() != 0)
        return 1;
    FillFades(m_fallingFade, m_risingFade, m_overlapFrames);
    Reset();
    m_readyChannels = m_channels;
    return 0;
}

unsigned CQuenlit::DeriveSizes()
{
    const float framesPerMs = float(m_frequency) / 1000.0f;
    if (m_windowMs < 0 || m_searchMs < 0 || m_overlapMs < 0) {
        ReportError(__FILE__, __LINE__, "");
        return 1;
    }
    m_windowFrames = Truncate(float(m_windowMs) * framesPerMs + 0.5f);
    m_searchFrames = Truncate(float(m_searchMs) * framesPerMs + 0.5f);
    m_overlapFrames = Truncate(float(m_overlapMs) * framesPerMs + 0.5f);
    if (m_overlapFrames == 0) {
        ReportError(__FILE__, __LINE__, "Divide By Zero Violation");
        return 1;
    }
    // The splices stay inside one window only when it is long enough for
    // two overlaps and two searches; the default 82/14/12 ms always is.
    if (m_searchFrames == 0 || m_windowFrames < 2 * (m_overlapFrames + m_searchFrames)) {
        ReportError(__FILE__, __LINE__, "");
        return 1;
    }
    const uint32_t window = m_windowFrames, search = m_searchFrames, overlap = m_overlapFrames;
    m_halfSearch = float(search) * 0.5f;
    m_halfOverlap = float(overlap) * 0.5f;
    m_halfWindow = Truncate(float(window) * 0.5f);
    m_halfSearchRounded = Truncate(m_halfSearch + 0.5f);
    m_twiceOverlap = 2 * overlap;
    m_minSingleAdvance = search + overlap;
    m_maxSingleAdvance = 2 * window - overlap - search;
    return 0;
}

unsigned CQuenlit::AllocateBuffers()
{
    const uint64_t channels = uint64_t(m_channels);
    const uint64_t capacity = RoundUpToStep(2 * uint64_t(m_outputBlock));
    m_storage = AllocateZeroed<int16_t>(m_halfWindow * channels);
    m_inputBuffer = AllocateZeroed<int16_t>(capacity * channels);
    m_rateBuffer = AllocateZeroed<int16_t>(capacity * channels);
    m_tempoOutBuffer = AllocateZeroed<int16_t>(capacity * channels);
    m_overlapTail = AllocateZeroed<int16_t>(m_overlapFrames * channels);
    m_fallingFade = AllocateZeroed<uint16_t>(m_overlapFrames);
    m_risingFade = AllocateZeroed<uint16_t>(m_overlapFrames);
    if (!m_storage || !m_inputBuffer || !m_rateBuffer || !m_tempoOutBuffer || !m_overlapTail
        || !m_fallingFade || !m_risingFade) {
        ReportError(__FILE__, __LINE__, "");
        ReleaseBuffers();
        return 1;
    }
    m_inputCapacity = m_rateCapacity = m_tempoOutCapacity = uint32_t(capacity);
    return 0;
}

// The carry and the factors stay: only the stream is started afresh.
unsigned CQuenlit::Reset()
{
    m_inputCount = m_rateCount = m_tempoOutCount = 0;
    m_rateRead = 0;
    m_storageFlag = 0;
    m_reprime = 1;
    return 0;
}

bool CQuenlit::CheckReady(int line)
{
    // Buffers sized for another channel count would be overrun; the output
    // block, written directly, keeps Init's limit.
    if (m_readyChannels != 0 && m_readyChannels == m_channels && m_outputBlock != 0
        && m_outputBlock <= kMaxOutputBlock)
        return true;
    ReportError(__FILE__, line, "");
    return false;
}

// A factor that cannot be run (written past the setters) is reported and
// replaced by 1.
float CQuenlit::UsableFactor(float factor, int line)
{
    if (InFactorRange(factor))
        return factor;
    ReportError(__FILE__, line, "");
    return 1.0f;
}

unsigned CQuenlit::ProcessAudio(int16_t* in, uint32_t inFrames, int16_t* out, uint32_t outMax,
                                uint32_t* outFrames)
{
    if (outFrames)
        *outFrames = 0;
    if (!CheckReady(__LINE__))
        return 0;
    if (!in || !out || !outFrames) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    if (VerifyEnoughBufferSpace(kInputStage, inFrames) != 0)
        return 0;
    std::memcpy(m_inputBuffer + size_t(m_inputCount) * m_channels, in,
                size_t(inFrames) * m_channels * sizeof(int16_t));
    m_inputCount += inFrames;
    PerformRateChange(m_effectiveRate, m_effectiveTempo);
    PerformTempoChange(m_effectiveTempo, out, outMax, outFrames);
    return 1;
}

unsigned CQuenlit::ProcessAudio(int16_t* in, uint32_t inFrames, int16_t* out, uint32_t* outFrames)
{
    return ProcessAudio(in, inFrames, out, m_outputBlock, outFrames);
}

uint32_t CQuenlit::GetMinSamplesNeededForOutput()
{
    if (!CheckReady(__LINE__))
        return 0;
    uint32_t need = GetMinTempoSamplesNeededForOutput(m_effectiveTempo);
    if (m_effectiveRate != 1.0f) {
        if (!InFactorRange(m_effectiveRate)) {
            ReportError(__FILE__, __LINE__, "");
            return 0;
        }
        // At the lowest rate a large block asks for more than 32 bits hold.
        const float frames = float(need) / m_effectiveRate + 1.0f;
        if (!FitsIn32Bits(frames)) {
            ReportError(__FILE__, __LINE__, "");
            return 0;
        }
        need = Truncate(frames) + 1;
    }
    return need > m_inputCount ? need - m_inputCount : 0;
}

// Hands out, in stream order: the tempo stage's output (windows spliced at
// the effective tempo, passed through at exactly 1), the resampled frames
// left over, the interpolator's held frame, and the raw input left over.
unsigned CQuenlit::FlushStorage(int16_t* out, uint32_t maxFrames, uint32_t* outFrames)
{
    if (outFrames)
        *outFrames = 0;
    if (!out || !outFrames) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    if (!CheckReady(__LINE__))
        return 0;
    uint32_t count = 0;
    PerformTempoChange(m_effectiveTempo, out, maxFrames, &count);
    count += HandOut(kRateStage, out + size_t(count) * m_channels, maxFrames - count);
    if (count < maxFrames)
        count += HandOutHeldFrame(out + size_t(count) * m_channels);
    count += HandOut(kInputStage, out + size_t(count) * m_channels, maxFrames - count);
    *outFrames = count;
    return 0;
}

// The held frame is the first frame of the next resampled block when the
// phase has not yet passed it. When resampling stops (at the drain, or when
// the rate becomes exactly 1) it is handed out once, after which the
// interpolator holds nothing and starts afresh if it runs again.
uint32_t CQuenlit::HandOutHeldFrame(int16_t* dst)
{
    const bool pending = m_reprime == 0 && m_phase < 1.0f;
    m_reprime = 1;
    if (!pending)
        return 0;
    if (m_channels == 1) {
        dst[0] = m_lastMono;
    } else {
        dst[0] = m_lastStereo[0];
        dst[1] = m_lastStereo[1];
    }
    return 1;
}

CQuenlit::StageBuffer CQuenlit::Stage(unsigned which)
{
    switch (which) {
    case kInputStage: return {&m_inputBuffer, &m_inputCapacity, &m_inputCount, nullptr};
    case kRateStage: return {&m_rateBuffer, &m_rateCapacity, &m_rateCount, &m_rateRead};
    case kTempoStage: return {&m_tempoOutBuffer, &m_tempoOutCapacity, &m_tempoOutCount, nullptr};
    default: return {nullptr, nullptr, nullptr, nullptr};
    }
}

// 0 when the stage has room for `frames` more; otherwise it grows to the
// next whole step, keeping its frames. 1 (reported) when it cannot, and the
// buffer keeps its contents.
unsigned CQuenlit::VerifyEnoughBufferSpace(unsigned which, uint32_t frames)
{
    const StageBuffer stage = Stage(which);
    if (!stage.samples || !*stage.samples) {
        ReportError(__FILE__, __LINE__, "");
        return 1;
    }
    const uint32_t read = stage.read ? *stage.read : 0;
    if (frames <= *stage.capacity - *stage.count - read)
        return 0;
    if (frames <= *stage.capacity - *stage.count) {
        Compact(stage);
        return 0;
    }
    const uint64_t capacity = RoundUpToStep(uint64_t(*stage.count) + frames);
    int16_t* grown = capacity <= kMaxBufferFrames ? AllocateZeroed<int16_t>(capacity * m_channels) : nullptr;
    if (!grown) {
        ReportError(__FILE__, __LINE__, "");
        return 1;
    }
    std::memcpy(grown, Front(stage, m_channels), size_t(*stage.count) * m_channels * sizeof(int16_t));
    delete[] *stage.samples;
    *stage.samples = grown;
    *stage.capacity = uint32_t(capacity);
    if (stage.read)
        *stage.read = 0;
    return 0;
}

int16_t* CQuenlit::Front(const StageBuffer& stage, int16_t channels)
{
    return *stage.samples + (stage.read ? size_t(*stage.read) * channels : 0);
}

// Moves the held frames to the start of the stage.
void CQuenlit::Compact(const StageBuffer& stage)
{
    if (!stage.read || *stage.read == 0)
        return;
    std::memmove(*stage.samples, Front(stage, m_channels), size_t(*stage.count) * m_channels * sizeof(int16_t));
    *stage.read = 0;
}

int16_t* CQuenlit::RateFrames() const
{
    return m_rateBuffer + size_t(m_rateRead) * m_channels;
}

unsigned CQuenlit::RemoveSamplesFromBuffer(unsigned which, uint32_t frames)
{
    const StageBuffer stage = Stage(which);
    if (!stage.samples || !*stage.samples)
        return 0;
    frames = std::min(frames, *stage.count);
    *stage.count -= frames;
    if (stage.read) {
        // Moved only once as many frames have been taken as are left, so
        // the moves cost no more than the frames taken.
        *stage.read += frames;
        if (*stage.count == 0)
            *stage.read = 0;
        else if (*stage.read >= *stage.count)
            Compact(stage);
        return 0;
    }
    const size_t kept = size_t(*stage.count) * m_channels;
    std::memmove(*stage.samples, *stage.samples + size_t(frames) * m_channels, kept * sizeof(int16_t));
    return 0;
}

// Moves up to maxFrames from the front of a stage to dst; returns how many.
uint32_t CQuenlit::HandOut(unsigned which, int16_t* dst, uint32_t maxFrames)
{
    const StageBuffer stage = Stage(which);
    const uint32_t frames = std::min(maxFrames, *stage.count);
    if (frames == 0)
        return 0;
    std::memcpy(dst, Front(stage, m_channels), size_t(frames) * m_channels * sizeof(int16_t));
    RemoveSamplesFromBuffer(which, frames);
    return frames;
}

// ---------------------------------------------------------------------------
// Rate stage: linear interpolation from the input buffer into the rate-stage
// buffer. It makes only what the tempo stage needs for one output block; the
// rest of the input stays raw. The held frame and the phase carry over from
// call to call, so a stream cut into blocks resamples exactly as one piece.

unsigned CQuenlit::PerformRateChange(float rate, float tempo)
{
    const uint32_t need = GetMinTempoSamplesNeededForOutput(tempo) + 1;
    // One frame more for the interpolator's held frame.
    if (VerifyEnoughBufferSpace(kRateStage, RateReserve(need, rate) + 1) != 0)
        return 0;
    int16_t* dst = RateFrames() + size_t(m_rateCount) * m_channels;
    if (rate == 1.0f) {
        // Frames copied past the interpolator go after the frame it still
        // holds; resampling later starts afresh from the frame then current
        // instead of blending in one from before the copied stretch.
        m_rateCount += HandOutHeldFrame(dst);
        m_rateCount += HandOut(kInputStage, RateFrames() + size_t(m_rateCount) * m_channels, need);
        return 0;
    }
    uint32_t consumed = 0, produced = 0;
    if (m_channels == 1)
        MonoInterpolator(rate, m_inputBuffer, dst, need, &consumed, &produced);
    else
        StereoInterpolator(rate, m_inputBuffer, dst, need, &consumed, &produced);
    RemoveSamplesFromBuffer(kInputStage, consumed);
    m_rateCount += produced;
    return 0;
}

// Room the rate stage needs for this call: what the tempo stage asks for,
// but no more than the input at hand can make, so a low tempo does not
// reserve a whole block's worth for a few frames of input.
uint32_t CQuenlit::RateReserve(uint32_t need, float rate) const
{
    // Each input frame makes at most ceil(rate) frames.
    const double makeable = (double(m_inputCount) + 2.0) * (double(rate) + 1.0) + 2.0;
    return makeable < double(need) ? uint32_t(makeable) : need;
}

unsigned CQuenlit::MonoInterpolator(float rate, int16_t* src, int16_t* dst, uint32_t maxOut,
                                    uint32_t* consumed, uint32_t* produced)
{
    return Interpolate(rate, src, dst, maxOut, consumed, produced, &m_lastMono);
}

unsigned CQuenlit::StereoInterpolator(float rate, int16_t* src, int16_t* dst, uint32_t maxOut,
                                      uint32_t* consumed, uint32_t* produced)
{
    return Interpolate(rate, src, dst, maxOut, consumed, produced, m_lastStereo);
}

// Resamples the input held at src (the input buffer) past the held frame.
unsigned CQuenlit::Interpolate(float rate, int16_t* src, int16_t* dst, uint32_t maxOut,
                               uint32_t* consumed, uint32_t* produced, int16_t* last)
{
    if (!src || !dst || !consumed || !produced) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    *consumed = *produced = 0;
    rate = UsableFactor(rate, __LINE__);
    // A fresh start needs a frame to take as its first point.
    if (m_inputCount == 0)
        return 0;
    uint32_t from = 0;
    if (m_reprime) {
        m_phase = 0.0f;
        std::copy(src, src + m_channels, last);
        m_reprime = 0;
        from = 1;
    }
    const InterpolatorRun run =
        InterpolateFrames(src, from, m_inputCount, m_channels, 1.0f / rate, last, &m_phase, dst, maxOut);
    *consumed = run.consumed;
    *produced = run.produced;
    return 0;
}

// ---------------------------------------------------------------------------
// Tempo stage: windows of W frames from the rate-stage buffer become about
// tempo x W frames each in the tempo-output buffer. Advances between the
// minimum and the maximum single advance splice once, longer ones several
// times, shorter ones skip the window. The carry keeps the total length
// exact across windows. W, S and V below are window, search and overlap.

unsigned CQuenlit::PerformTempoChange(float tempo, int16_t* out, uint32_t outMax, uint32_t* outFrames)
{
    if (!out || !outFrames) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    const uint32_t buffered = HandOut(kTempoStage, out, outMax);
    *outFrames = buffered;
    if (buffered == outMax)
        return 0;
    int16_t* rest = out + size_t(buffered) * m_channels;
    tempo = UsableFactor(tempo, __LINE__);
    if (tempo == 1.0f) {
        *outFrames += HandOut(kRateStage, rest, outMax - buffered);
        return 0;
    }
    const float target = tempo * float(m_windowFrames);
    while (m_tempoOutCount < outMax && m_rateCount >= m_windowFrames) {
        const float wanted = std::max(0.0f, target - m_carry);
        uint32_t produced = 0;
        SpliceWindow(RoundAdvance(wanted), &produced);
        RemoveSamplesFromBuffer(kRateStage, m_windowFrames);
        m_carry = float(produced) - wanted;
    }
    *outFrames += HandOut(kTempoStage, rest, outMax - buffered);
    return 0;
}

// trunc(frames + 0.5) for the advance of one window.
uint32_t CQuenlit::RoundAdvance(float frames)
{
    const float cap = kMaxAdvanceWindows * float(m_windowFrames);
    return Truncate(std::min(frames, cap) + 0.5f);
}

void CQuenlit::SpliceWindow(uint32_t advance, uint32_t* produced)
{
    *produced = 0;
    const size_t halfWindowSamples = size_t(m_halfWindow) * m_channels;
    if (advance < m_minSingleAdvance) {
        // The window is skipped; its start is kept so the next window that
        // is spliced can begin where the output left off.
        if (m_storageFlag == 0) {
            std::copy(RateFrames(), RateFrames() + halfWindowSamples, m_storage);
            m_storageFlag = 1;
        }
        return;
    }
    // A spliced window after skipped ones starts with the kept start, a
    // multiple splice as much as a single one: kept audio left in the
    // storage would come back windows later.
    if (m_storageFlag == 1) {
        std::copy(m_storage, m_storage + halfWindowSamples, RateFrames());
        m_storageFlag = 0;
    }
    if (advance > m_maxSingleAdvance)
        PerformMultiMend(advance, produced);
    else
        PerformSingleMend(advance, produced);
}

// One splice: copy the window up to c + f, fade into the tail taken at d,
// copy on from d + V to the window's end. The output skips d - c - f frames
// (or repeats them when that is negative).
unsigned CQuenlit::PerformSingleMend(uint32_t advance, uint32_t* produced)
{
    if (!produced) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    *produced = 0;
    const uint32_t window = m_windowFrames, overlap = m_overlapFrames;
    const uint32_t c = Truncate(float(advance) * 0.5f - m_halfOverlap - m_halfSearch + 0.5f);
    const uint32_t d = m_halfSearchRounded + window + c - advance;
    const uint32_t rest = window - overlap - d;
    TakeOverlapTail(d);
    if (VerifyEnoughBufferSpace(kTempoStage, overlap + m_searchFrames + rest + c) != 0)
        return 0;
    uint32_t sum = c;
    int16_t* dst = CopyFrames(m_tempoOutBuffer + size_t(m_tempoOutCount) * m_channels, 0, c);
    dst = AppendSplice(dst, c, &sum);
    CopyFrames(dst, d + overlap, window);
    *produced = sum + rest;
    m_tempoOutCount += *produced;
    return 0;
}

// Several splices: k + 1 loop splices that each fade back into the tail at
// h (so the stretch from h on repeats), then a final splice into the tail
// at C that ends the window.
unsigned CQuenlit::PerformMultiMend(uint32_t advance, uint32_t* produced)
{
    if (!produced) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    *produced = 0;
    const uint32_t window = m_windowFrames, search = m_searchFrames, overlap = m_overlapFrames;
    const MultiSplice shape = MultiSpliceFor(advance, Geometry());
    const uint64_t room = uint64_t(overlap + search + shape.m) * (shape.k + 1) + window + search + shape.e;
    TakeOverlapTail(shape.h);
    if (room > UINT32_MAX || VerifyEnoughBufferSpace(kTempoStage, uint32_t(room)) != 0)
        return 0;
    int16_t* dst = CopyFrames(m_tempoOutBuffer + size_t(m_tempoOutCount) * m_channels, 0, shape.e);
    uint32_t sum = shape.e;
    uint32_t start = shape.e;
    for (uint32_t round = 0; round <= shape.k; ++round) {
        dst = AppendSplice(dst, start, &sum);
        dst = CopyFrames(dst, overlap + shape.h, overlap + shape.h + shape.m);
        sum += shape.m;
        start = overlap + shape.h + shape.m;
    }
    // Where the final splice re-enters: late enough that the window's end
    // makes up the rest of the advance, never closer than V to the end.
    const int64_t reenter = advance > uint64_t(sum) + window ? 0 : int64_t(window) - advance + sum;
    const uint32_t finalTail = uint32_t(std::min<int64_t>(reenter, window - overlap));
    TakeOverlapTail(finalTail);
    dst = AppendSplice(dst, start, &sum);
    CopyFrames(dst, finalTail + overlap, window);
    *produced = sum + (window - overlap - finalTail);
    m_tempoOutCount += *produced;
    return 0;
}

SpliceGeometry CQuenlit::Geometry()
{
    return {m_windowFrames, m_searchFrames, m_overlapFrames, m_maxSingleAdvance, m_halfSearch, m_halfOverlap};
}

// Appends rate-stage frames [from, to) at dst; returns the end.
int16_t* CQuenlit::CopyFrames(int16_t* dst, uint32_t from, uint32_t to)
{
    if (to <= from)
        return dst;
    const size_t channels = size_t(m_channels);
    const int16_t* frames = RateFrames();
    return std::copy(frames + from * channels, frames + to * channels, dst);
}

// From `start`: finds the best fit f of the overlap tail, copies up to
// start + f and cross-fades V frames into the tail. sum grows by f + V.
int16_t* CQuenlit::AppendSplice(int16_t* dst, uint32_t start, uint32_t* sum)
{
    int16_t* candidates = RateFrames() + size_t(start) * m_channels;
    const uint32_t fit = m_channels == 1 ? GetBestFitIndexMono(candidates) : GetBestFitIndexStereo(candidates);
    dst = CopyFrames(dst, start, start + fit);
    CrossFade(RateFrames() + size_t(start + fit) * m_channels, m_overlapTail, m_fallingFade, m_risingFade,
              m_overlapFrames, m_channels, dst);
    *sum += fit + m_overlapFrames;
    return dst + size_t(m_overlapFrames) * m_channels;
}

void CQuenlit::TakeOverlapTail(uint32_t from)
{
    CopyFrames(m_overlapTail, from, from + m_overlapFrames);
}

// The mono search stops once the best sum is at most the limit.
uint32_t CQuenlit::GetBestFitIndexMono(int16_t* candidate)
{
    if (!candidate || !m_overlapTail) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    const uint32_t overlap = m_overlapFrames;
    const uint32_t first = ShavedSamples(m_halfOverlap);
    const uint32_t stride = std::clamp<uint32_t>(m_bestFitSkip, 1, overlap);
    const BestFitScan scan{first, overlap - first, stride, 1, uint64_t(BestFitLimit(overlap)) + 1};
    return BestFitOffset(m_overlapTail, candidate, m_searchFrames, scan);
}

// The stereo search runs over interleaved samples, both of a pair at each
// step, and stops once the best sum is below the limit: with the limit 0 it
// scans every candidate.
uint32_t CQuenlit::GetBestFitIndexStereo(int16_t* candidate)
{
    if (!candidate || !m_overlapTail) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    const uint32_t samples = m_twiceOverlap;
    const uint32_t first = ShavedSamples(float(m_overlapFrames));
    const uint32_t stride = 2 * std::clamp<uint32_t>(m_bestFitSkip, 1, m_overlapFrames);
    const BestFitScan scan{first, samples - first, stride, 2, BestFitLimit(samples)};
    return BestFitOffset(m_overlapTail, candidate, m_searchFrames, scan);
}

// Samples left out at each end of the comparison; a shave outside [0, 1]
// is taken as the nearer end of that range.
uint32_t CQuenlit::ShavedSamples(float span)
{
    const float shave = std::isnan(m_bestFitShave) ? 0.0f : std::clamp(m_bestFitShave, 0.0f, 1.0f);
    return Truncate(span * shave + 0.5f);
}

uint32_t CQuenlit::BestFitLimit(uint32_t samples)
{
    const float limit = float(samples) * 65536.0f * m_bestFitCorrLimit;
    if (limit >= 4294967296.0f)
        return UINT32_MAX;
    return Truncate(limit);
}

// Rate-stage frames still missing for one full output block: the stage is
// simulated window by window from the real carry, counting each splice at
// its least output.
uint32_t CQuenlit::GetMinTempoSamplesNeededForOutput(float tempo)
{
    uint32_t have = std::min(m_tempoOutCount, m_outputBlock);
    if (have == m_outputBlock)
        return 0;
    tempo = UsableFactor(tempo, __LINE__);
    uint32_t need = m_outputBlock - have;
    if (tempo != 1.0f) {
        const float target = tempo * float(m_windowFrames);
        float carry = m_carry;
        uint32_t windows = 0;
        while (have < m_outputBlock) {
            const float wanted = std::max(0.0f, target - carry);
            const uint32_t advance = RoundAdvance(wanted);
            uint32_t made = 0;
            if (advance > m_maxSingleAdvance)
                CalcMinOutputPossibleMultiMend(advance, &made);
            else if (advance >= m_minSingleAdvance)
                CalcMinOutputPossibleSingleMend(advance, &made);
            have += made;
            carry = float(made) - wanted;
            ++windows;
        }
        const float window = float(m_windowFrames);
        need = Truncate(window * float(windows) + window / tempo + 0.5f);
    }
    return need > m_rateCount ? need - m_rateCount : 0;
}

unsigned CQuenlit::CalcMinOutputPossibleSingleMend(uint32_t advance, uint32_t* out)
{
    if (!out) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    *out = advance - m_halfSearchRounded;
    return 0;
}

// Best-fit offsets count as 0, so this is the least a multiple splice makes.
unsigned CQuenlit::CalcMinOutputPossibleMultiMend(uint32_t advance, uint32_t* out)
{
    if (!out) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    const MultiSplice shape = MultiSpliceFor(advance, Geometry());
    const uint64_t sum = shape.e + uint64_t(shape.k + 1) * (m_overlapFrames + shape.m);
    *out = uint32_t(std::min<uint64_t>(advance, m_windowFrames + sum));
    return 0;
}
