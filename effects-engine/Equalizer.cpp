#include "Equalizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "ReportError.h"
#include "VectorClones.h"

namespace {

// The queues hold this many input samples ahead of the output.
constexpr uint32_t kQueueTarget = 8192;
constexpr uint32_t kLongestTransform = 8192;

bool IsTransformLength(uint32_t n)
{
    return n >= 4 && n <= kLongestTransform && (n & (n - 1)) == 0;
}

// Bin k's real and imaginary parts take its gain; the real part of the
// highest bin, stored at N/2, takes bin 0's. The curve is no part of the
// spectrum, and saying so lets the compiler use vector instructions.
void ApplyCurve(float* __restrict spectrum, const float* __restrict curve, size_t half)
{
    for (size_t k = 0; k < half; ++k) {
        spectrum[k] *= curve[k];
        spectrum[half + k] *= curve[k];
    }
}

// The first half of a frame onto the second half of the one before; the
// three runs never overlap, which lets the compiler use vector instructions.
WENDMOOR_VECTOR_CLONES void OverlapAdd(const int16_t* __restrict tail, const int16_t* __restrict head,
                                       int16_t* __restrict mixed, size_t count)
{
    for (size_t j = 0; j < count; ++j)
        mixed[j] = int16_t(ClampToInt16(tail[j] + head[j]));
}

} // namespace

CEqualizer::CEqualizer()
    : CThreadedEffect(kSorvexEqualizer, __FILE__)
{
}

uint32_t CEqualizer::Init(void* initRecord)
{
    if (!initRecord) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    std::memcpy(&m_Init, initRecord, sizeof m_Init);
    // Started before anything can fail, so every call that finds the
    // transforms missing is reported.
    StartWorker(0);
    StartWorker(1);
    if (!IsTransformLength(m_Init.fftLength)) {
        ReportError(__FILE__, __LINE__, "FFT length must be a power of two from 4 to 8192.");
        return 0;
    }
    m_nLength = m_Init.fftLength;
    m_nHalf = m_nLength / 2;
    for (Channel& state : m_Channels) {
        if (!InitChannel(state)) {
            ReportError(__FILE__, __LINE__, "");
            return 0;
        }
    }
    return 0;
}

bool CEqualizer::InitChannel(Channel& state)
{
    state.fft.reset(new (std::nothrow) CFFT(m_nLength));
    return state.fft && state.fft->IsValid() && AllocateZeroed(state.time, m_nLength)
        && AllocateZeroed(state.tail, m_nHalf) && AllocateZeroed(state.mixed, m_nHalf)
        && AllocateZeroed(state.transformInput, m_nLength) && AllocateZeroed(state.spectrum, m_nLength)
        && AllocateZeroed(state.curve, m_nHalf);
}

bool CEqualizer::IsBuilt(const Channel& state) const
{
    return state.fft && state.fft->IsValid() && !state.time.empty() && !state.tail.empty()
        && !state.mixed.empty() && !state.transformInput.empty() && !state.spectrum.empty()
        && !state.curve.empty();
}

uint32_t CEqualizer::Reset()
{
    for (Channel& state : m_Channels) {
        state.priming = true;
        state.input.Clear();
        state.output.Clear();
    }
    return 0;
}

void CEqualizer::SetParameters(const void* record)
{
    if (!record) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    std::memcpy(&m_Params, record, sizeof m_Params);
    BuildCurve(m_Channels[0], m_Params.leftGain);
    BuildCurve(m_Channels[1], m_Params.rightGain);
}

void CEqualizer::GetParameters(void* record)
{
    std::memcpy(record, &m_Params, sizeof m_Params);
}

void CEqualizer::BuildCurve(Channel& state, const float* gains)
{
    if (m_nLength < 2 || state.curve.empty())
        return;
    int64_t bin[kSorvexEqualizerBands];
    for (int b = 0; b < kSorvexEqualizerBands; ++b)
        bin[b] = int64_t(float(m_nLength) * 0.5f / 22050.0f * float(m_Init.bandFrequency[b]) + 0.5f);
    const bool logarithmic = m_Params.curveMode == 1;
    for (int64_t k = 0; k < int64_t(m_nHalf); ++k) {
        float gain;
        if (k <= bin[0]) {
            gain = gains[0];
        } else if (k >= bin[9]) {
            gain = gains[9];
        } else {
            int s = 0;
            while (k > bin[s + 1])
                ++s;
            float t = float(k - bin[s]) / float(bin[s + 1] - bin[s]);
            if (logarithmic)
                t = std::copysign(std::log10(9.0f * std::fabs(t) + 1.0f), t);
            gain = gains[s] + t * (gains[s + 1] - gains[s]);
        }
        state.curve[size_t(k)] = gain;
    }
}

uint32_t CEqualizer::GetMinSamplesNeededForOutput()
{
    if (m_bBypass)
        return 0;
    const uint32_t queuedIn = m_Channels[0].input.Count();
    const uint32_t queuedOut = m_Channels[0].output.Count();
    if (queuedIn >= kQueueTarget || queuedIn + queuedOut >= kQueueTarget)
        return 0;
    return kQueueTarget - queuedIn - queuedOut;
}

uint32_t CEqualizer::ProcessMono()
{
    return QueueInput(1);
}

uint32_t CEqualizer::ProcessStereo()
{
    return QueueInput(2);
}

uint32_t CEqualizer::QueueInput(int channels)
{
    for (int c = 0; c < channels; ++c) {
        Channel& state = m_Channels[c];
        if (!state.input.Append(Work(c), m_nBlock))
            ReportError(__FILE__, __LINE__, "");
        state.placed = 0;
        if (!GrowKeeping(state.handed, m_nOutputFrames)) {
            ReportError(__FILE__, __LINE__, "");
            return 0;
        }
    }
    RunChannels(channels);
    const int16_t* const results[2] = {m_Channels[0].handed.data(), m_Channels[1].handed.data()};
    const uint32_t placed[2] = {m_Channels[0].placed, m_Channels[1].placed};
    StoreChannels(results, placed);
    return 0;
}

void CEqualizer::ProcessChannel(int channel)
{
    Channel& state = m_Channels[channel];
    bool priming = state.priming;
    state.priming = false;
    if (!IsBuilt(state) || !m_pCallerBuffer) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    HandOut(state);
    uint32_t consumed = 0;
    while (state.placed < m_nOutputFrames) {
        // Only the stream's very first hop is primed.
        if (priming)
            PrimeTail(state);
        priming = false;
        const bool queued = Hop(state, consumed);
        consumed += m_nHalf;
        if (!queued) {
            ReportError(__FILE__, __LINE__, "");
            break;
        }
        HandOut(state);
    }
    state.input.Drop(consumed);
}

void CEqualizer::PrimeTail(Channel& state)
{
    std::fill_n(state.transformInput.begin(), m_nHalf, 0.0f);
    const uint32_t available = std::min(state.input.Count(), m_nHalf);
    state.fft->Load(state.input.Data(), available, m_nHalf, state.transformInput.data() + m_nHalf, m_nHalf);
    TransformFrame(state);
    std::copy_n(state.time.begin() + m_nHalf, m_nHalf, state.tail.begin());
}

// One hop: transforms the N samples from `consumed` on (zeros where the
// queue ran short) and queues the overlap-added half; false when the output
// queue could not grow.
bool CEqualizer::Hop(Channel& state, uint32_t consumed)
{
    const uint32_t queued = state.input.Count();
    const uint32_t available = queued > consumed ? std::min(queued - consumed, m_nLength) : 0;
    // A queue that never held a sample has no storage to point into.
    const int16_t* from = available ? state.input.Data() + consumed : nullptr;
    state.fft->Load(from, available, 0, state.transformInput.data(), m_nLength);
    TransformFrame(state);
    OverlapAdd(state.tail.data(), state.time.data(), state.mixed.data(), m_nHalf);
    std::copy_n(state.time.begin() + m_nHalf, m_nHalf, state.tail.begin());
    return state.output.Append(state.mixed.data(), m_nHalf);
}

WENDMOOR_VECTOR_CLONES void CEqualizer::TransformFrame(Channel& state)
{
    float* spectrum = state.spectrum.data();
    const float* curve = state.curve.data();
    CFFTReal& real = state.fft->Real();
    real.Forward(state.transformInput.data(), spectrum);
    ApplyCurve(spectrum, curve, m_nHalf);
    real.Inverse(spectrum, state.transformInput.data());
    // The inverse returns N x the signal, and loading scaled by 1/32768.
    // N is a power of two, so multiplying by 32768 / N divides exactly.
    const float unscale = 32768.0f / float(m_nLength);
    for (uint32_t i = 0; i < m_nLength; ++i)
        state.time[i] = TruncToInt16(state.transformInput[i] * unscale);
}

// Moves queued output into the channel's share of the call's output
// frames; the rest stays queued for the next call.
void CEqualizer::HandOut(Channel& state)
{
    const uint32_t count = std::min(state.output.Count(), m_nOutputFrames - state.placed);
    std::copy_n(state.output.Data(), count, state.handed.begin() + state.placed);
    state.output.Drop(count);
    state.placed += count;
}
