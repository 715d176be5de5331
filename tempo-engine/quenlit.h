#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "QuenlitApi.h"

struct SpliceGeometry;

// CQuenlit changes the tempo (duration without pitch), the pitch (without
// duration) or the rate (both together) of interleaved signed 16-bit PCM with
// 1 or 2 channels.
//
//   in --> input buffer --rate stage--> rate-stage buffer --tempo stage--> tempo-output buffer --> out
//
// The rate stage resamples by linear interpolation (effective rate r: r output
// frames per input frame). The tempo stage cuts the resampled stream into
// windows of 82 ms and splices each at a best-fit point (search range 14 ms)
// with a 12 ms cross-fade, so a window of W frames becomes about
// effective tempo x W frames. A pitch change is a rate change followed by the
// opposite tempo change.
//
// Units: every count is in frames per channel; a buffer of n frames holds
// n x channels samples. Factors are plain ratios. Each of the three factors,
// and each effective factor derived from them, must lie within
// [kMinFactor, kMaxFactor]; a setter refuses a value outside it and keeps the
// old one, because beyond it the estimates stop converging or overflow.
// Best-fit settings: the shave (fraction of the overlap left out of the
// comparison, half at each end) is used within [0, 1]; a skip of 0 counts as
// 1; the correlation limit, per compared sample in 1/65536 steps, ends the
// search early (0: mono stops at an exact match, stereo scans everything).
//
// The caller reserves the object and writes m_frequency, m_channels and
// m_outputBlock directly before Init, so the data members are public and
// their order is part of the interface (checked below). Nothing here starts
// threads or takes locks: one object is used by one thread at a time.
class QUENLIT_API CQuenlit {
public:
    static constexpr float kMinFactor = 0.01f;
    static constexpr float kMaxFactor = 100.0f;

    CQuenlit();
    CQuenlit(const CQuenlit& other);
    ~CQuenlit();
    // Copies the settings and the stream state into buffers of its own.
    CQuenlit& operator=(const CQuenlit& other);

    void SetFrequency(unsigned hz);
    void SetChannels(short channels);
    // 1 to 2^20 frames, as Init takes it; anything else is reported and refused.
    void SetSizeOutputBufferSample(uint32_t frames);

    void SetTempo(float tempo);
    void SetRate(float rate);
    void SetPitch(float pitch);
    void SetPitchViaSemitones(float semitones);
    float GetTempo();
    float GetRate();
    float GetPitch();

    void SetBestFitShave(float shave);
    float GetBestFitShave();
    void SetBestFitSkip(uint32_t skip);
    uint32_t GetBestFitSkip();
    void SetBestFitCorrLimit(float limit);
    uint32_t GetBestFitCorrLimit();

    // 0 when the object is ready to run; 1 when the set-up was refused
    // (reported), after which every running member refuses too.
    unsigned Init();
    unsigned Reset();

    // 1 when the block went through; 0 when it was refused (reported). An
    // object whose set-up was refused refuses every block, so a caller ends
    // its run on 0 rather than asking again.
    unsigned ProcessAudio(int16_t* in, uint32_t inFrames, int16_t* out, uint32_t outMax,
                          uint32_t* outFrames);
    unsigned ProcessAudio(int16_t* in, uint32_t inFrames, int16_t* out, uint32_t* outFrames);
    uint32_t GetMinSamplesNeededForOutput();
    // Hands out what the stages still hold, at most maxFrames per call; call
    // until it hands out fewer than maxFrames.
    unsigned FlushStorage(int16_t* out, uint32_t maxFrames, uint32_t* outFrames);

    // Requested and effective factors.
    float m_tempo = 1.0f;
    float m_pitch = 1.0f;
    float m_rate = 1.0f;
    float m_bestFitShave = 0.0f;
    uint32_t m_bestFitSkip = 1;
    float m_bestFitCorrLimit = 0.0f;
    float m_effectiveTempo = 1.0f;
    float m_effectiveRate = 1.0f;
    // Written directly by the caller before Init.
    uint32_t m_frequency = 44100;
    int16_t m_channels = 2;
    uint32_t m_outputBlock = 32768;
    // Stage buffers: capacity and held frames.
    uint32_t m_inputCapacity = 0, m_inputCount = 0;
    uint32_t m_rateCapacity = 0, m_rateCount = 0;
    uint32_t m_tempoOutCapacity = 0, m_tempoOutCount = 0;
    uint32_t m_minSingleAdvance = 0;
    uint32_t m_maxSingleAdvance = 0;
    // Output length error carried from window to window, in frames.
    float m_carry = 0.0f;
    int16_t* m_inputBuffer = nullptr;
    int16_t* m_rateBuffer = nullptr;
    int16_t* m_tempoOutBuffer = nullptr;
    int16_t* m_overlapTail = nullptr;
    // Half a window kept while windows are skipped.
    int16_t* m_storage = nullptr;
    int32_t m_storageFlag = 0;
    // Cross-fade gains in 1/65536 steps, one entry per overlap frame.
    uint16_t* m_fallingFade = nullptr;
    uint16_t* m_risingFade = nullptr;
    int16_t m_windowMs = 82, m_searchMs = 14, m_overlapMs = 12;
    uint32_t m_windowFrames = 0, m_searchFrames = 0, m_overlapFrames = 0;
    uint32_t m_halfSearchRounded = 0;
    uint32_t m_twiceOverlap = 0;
    uint32_t m_halfWindow = 0;
    float m_halfSearch = 0.0f, m_halfOverlap = 0.0f;
    // Interpolator: the held frame, whether a fresh start is due (then it
    // holds none), and the phase of the next output frame past it.
    int16_t m_lastMono = 0;
    int16_t m_lastStereo[2] = {0, 0};
    int32_t m_reprime = 1;
    float m_phase = 0.0f;
    // The channel count the buffers were sized for; 0 until Init succeeds.
    int32_t m_readyChannels = 0;
    // Rate-stage frames already taken by the tempo stage: its frames start
    // here. They are moved to the front only now and then, so a long block
    // at a low tempo does not move the whole stage for every window.
    uint32_t m_rateRead = 0;

private:
    struct StageBuffer {
        int16_t** samples;
        uint32_t* capacity;
        uint32_t* count;
        uint32_t* read; // frames before the held ones; null where always 0
    };

    bool CheckReady(int line);
    bool AcceptFactors(std::initializer_list<float> factors);
    float UsableFactor(float factor, int line);
    void CalculateRateAndTempoForPitch();
    unsigned DeriveSizes();
    unsigned AllocateBuffers();
    void ReleaseBuffers();
    void CopyBuffersFrom(const CQuenlit& other);

    StageBuffer Stage(unsigned which);
    static int16_t* Front(const StageBuffer& stage, int16_t channels);
    void Compact(const StageBuffer& stage);
    // The rate stage's held frames.
    int16_t* RateFrames() const;
    uint32_t RateReserve(uint32_t need, float rate) const;
    unsigned VerifyEnoughBufferSpace(unsigned which, uint32_t frames);
    unsigned RemoveSamplesFromBuffer(unsigned which, uint32_t frames);
    uint32_t HandOut(unsigned which, int16_t* dst, uint32_t maxFrames);
    uint32_t HandOutHeldFrame(int16_t* dst);

    unsigned PerformRateChange(float rate, float tempo);
    unsigned MonoInterpolator(float rate, int16_t* src, int16_t* dst, uint32_t maxOut,
                              uint32_t* consumed, uint32_t* produced);
    unsigned StereoInterpolator(float rate, int16_t* src, int16_t* dst, uint32_t maxOut,
                                uint32_t* consumed, uint32_t* produced);
    unsigned Interpolate(float rate, int16_t* src, int16_t* dst, uint32_t maxOut,
                         uint32_t* consumed, uint32_t* produced, int16_t* last);

    unsigned PerformTempoChange(float tempo, int16_t* out, uint32_t outMax, uint32_t* outFrames);
    uint32_t RoundAdvance(float frames);
    void SpliceWindow(uint32_t advance, uint32_t* produced);
    unsigned PerformSingleMend(uint32_t advance, uint32_t* produced);
    unsigned PerformMultiMend(uint32_t advance, uint32_t* produced);
    SpliceGeometry Geometry();
    int16_t* CopyFrames(int16_t* dst, uint32_t from, uint32_t to);
    int16_t* AppendSplice(int16_t* dst, uint32_t start, uint32_t* sum);
    void TakeOverlapTail(uint32_t from);
    uint32_t GetBestFitIndexMono(int16_t* candidate);
    uint32_t GetBestFitIndexStereo(int16_t* candidate);
    uint32_t ShavedSamples(float span);
    uint32_t BestFitLimit(uint32_t samples);
    uint32_t GetMinTempoSamplesNeededForOutput(float tempo);
    unsigned CalcMinOutputPossibleSingleMend(uint32_t advance, uint32_t* out);
    unsigned CalcMinOutputPossibleMultiMend(uint32_t advance, uint32_t* out);
};

// The caller writes these three fields through the class layout; the rest
// keep the field order on this 64-bit build (pointers of 8 bytes).
static_assert(offsetof(CQuenlit, m_frequency) == 8 * sizeof(float));
static_assert(offsetof(CQuenlit, m_channels) == offsetof(CQuenlit, m_frequency) + 4);
static_assert(offsetof(CQuenlit, m_outputBlock) == offsetof(CQuenlit, m_channels) + 4);
static_assert(offsetof(CQuenlit, m_inputBuffer) == 80 && sizeof(void*) == 8);
static_assert(offsetof(CQuenlit, m_phase) == 196 && sizeof(CQuenlit) == 208);
static_assert(offsetof(CQuenlit, m_rateRead) == 204);
