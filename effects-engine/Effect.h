#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "SampleMath.h"

// Base of every effect in the chain. The chain hands each effect the
// caller's interleaved block; Process splits it into one work buffer per
// channel and calls the subclass, which writes its results back into the
// caller's buffer. Counts are frames; the work buffers hold the maximum
// input the effect was sized for, and a larger block is refused.
class CEffect {
public:
    explicit CEffect(uint32_t type);
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;
    virtual ~CEffect();
    // Effects live on the heap, and deleting one stops its workers before
    // any part of it is destroyed: a worker reads the subclass's state, and
    // the subclass's members go before a base destructor could stop it.
    static void* operator new(std::size_t size);
    static void operator delete(CEffect* effect, std::destroying_delete_t);

    virtual uint32_t Init(void* initRecord);
    virtual uint32_t Reset();
    virtual uint32_t ProcessMono();
    virtual uint32_t ProcessStereo();
    // Latency in frames: how many more input frames the next call needs.
    virtual uint32_t GetMinSamplesNeededForOutput();
    virtual uint32_t UpdateBufferSizes(uint32_t block, uint32_t maxInput);

    // The type's parameter record, copied in and out; ParametersSize is its
    // size in bytes.
    virtual void SetParameters(const void* record);
    virtual void GetParameters(void* record);
    virtual uint32_t ParametersSize() const { return 0; }

    uint32_t Process(int16_t* buffer, uint32_t frames, uint32_t outFrames);
    // Called once when the effect joins the chain, before Init.
    void Configure(int16_t channels, uint32_t maxInput);
    bool AllocateWorkBuffers();

    int32_t GetBypass() const { return m_bBypass; }
    void SetBypass(int32_t on) { m_bBypass = on; }
    int16_t GetNumber() const { return m_nNumber; }
    void SetNumber(int16_t number) { m_nNumber = number; }
    uint32_t GetType() const { return m_nType; }
    void SetType(uint32_t type) { m_nType = type; }
    int16_t GetChannels() const { return m_nChannels; }
    uint32_t GetMaxInput() const { return m_nMaxInput; }
    void SetMaxInput(uint32_t frames) { m_nMaxInput = frames; }

protected:
    // Ends every thread that works on the effect's state; called before
    // the effect is destroyed.
    virtual void StopWorkers() {}

    const int16_t* Work(int channel) const
    {
        return channel == 0 ? m_LeftWork.data() : m_RightWork.data();
    }
    // A channel's work buffer as its worker's output: each worker writes a
    // buffer of its own rather than every other sample of the caller's,
    // where two threads writing the same cache lines would take turns.
    int16_t* WorkOut(int channel) { return channel == 0 ? m_LeftWork.data() : m_RightWork.data(); }
    // Puts the first `frames[c]` frames of each channel's `results[c]`
    // into the caller's buffer, the rest of it as it was.
    void StoreChannels(const int16_t* const results[2], const uint32_t frames[2]);

    int32_t m_bBypass = 0;
    int16_t m_nNumber = 0;
    uint32_t m_nType;
    uint32_t m_nBlock = 0;
    // The recorded maximum; the buffers may be smaller until they are
    // re-sized, so blocks are tested against m_nWorkCapacity.
    uint32_t m_nMaxInput = 0;
    uint32_t m_nOutputFrames = 0;
    int16_t* m_pCallerBuffer = nullptr;
    std::vector<int16_t> m_LeftWork;
    std::vector<int16_t> m_RightWork;
    int16_t m_nChannels = 1;
    uint32_t m_nWorkCapacity = 0;
};
