/*
 * Splits each block of the caller's samples into per-channel work buffers, runs the subclass on
 * them and merges the results back. Process stores the block size, output size and caller's buffer
 * in members, because ProcessMono and ProcessStereo take no arguments and StoreChannels needs that
 * pointer. Configure only records sizes, so AllocateWorkBuffers must follow before a non-empty
 * block is accepted.
 */
#include "Effect.h"

#include <algorithm>

#include "Interleaving.h"
#include "ReportError.h"

CEffect::CEffect(uint32_t type)
    : m_nType(type)
{
}

CEffect::~CEffect() = default;

// Paired with the delete below, so the compiler sees one allocator for both.
void* CEffect::operator new(std::size_t size)
{
    return ::operator new(size);
}

void CEffect::operator delete(CEffect* effect, std::destroying_delete_t)
{
    // A virtual call, so it must precede the destructor: the subclass's override is reachable only
    // while the object is whole.
    effect->StopWorkers();
    // A destroying delete replaces the automatic destructor call, so it is made here; being
    // virtual, it starts at the most derived class.
    effect->~CEffect();
    ::operator delete(effect);
}

uint32_t CEffect::Init(void*)
{
    return 0;
}

uint32_t CEffect::Reset()
{
    return 0;
}

uint32_t CEffect::ProcessMono()
{
    return 0;
}

uint32_t CEffect::ProcessStereo()
{
    return 0;
}

uint32_t CEffect::GetMinSamplesNeededForOutput()
{
    return 0;
}

uint32_t CEffect::UpdateBufferSizes(uint32_t block, uint32_t maxInput)
{
    m_nBlock = block;
    // The maximum only grows here: after 4096, a request for 1024 keeps 4096.
    if (maxInput > m_nMaxInput)
        m_nMaxInput = maxInput;
    AllocateWorkBuffers();
    return 0;
}

void CEffect::SetParameters(const void*)
{
}

void CEffect::GetParameters(void*)
{
}

void CEffect::Configure(int16_t channels, uint32_t maxInput)
{
    m_nChannels = channels;
    m_nMaxInput = maxInput;
}

bool CEffect::AllocateWorkBuffers()
{
    // Zero until both allocations succeed, so after a failure Process refuses every non-empty
    // block.
    m_nWorkCapacity = 0;
    // Swapping with a temporary gives the storage back, which clear() would not; a mono effect
    // then holds no right buffer.
    std::vector<int16_t>().swap(m_RightWork);
    if (!AllocateZeroed(m_LeftWork, m_nMaxInput)
        || (m_nChannels == 2 && !AllocateZeroed(m_RightWork, m_nMaxInput))) {
        ReportError(__FILE__, __LINE__, "");
        std::vector<int16_t>().swap(m_LeftWork);
        return false;
    }
    m_nWorkCapacity = m_nMaxInput;
    return true;
}

uint32_t CEffect::Process(int16_t* buffer, uint32_t frames, uint32_t outFrames)
{
    if (m_bBypass)
        return 0;
    if (m_nChannels != 1 && m_nChannels != 2)
        return 0;
    if (!buffer) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    // Refused rather than written past the work buffers: the recorded
    // maximum may have grown without the buffers being re-sized.
    if (frames > m_nWorkCapacity) {
        ReportError(__FILE__, __LINE__, "Block larger than the buffers allocated.");
        return 0;
    }
    m_nBlock = frames;
    m_nOutputFrames = outFrames;
    m_pCallerBuffer = buffer;
    if (m_nChannels == 1) {
        std::copy(buffer, buffer + frames, m_LeftWork.begin());
        return ProcessMono();
    }
    interleaving::Deinterleave(buffer, m_LeftWork.data(), m_RightWork.data(), frames);
    return ProcessStereo();
}

void CEffect::StoreChannels(const int16_t* const results[2], const uint32_t frames[2])
{
    if (m_nChannels == 1) {
        std::copy_n(results[0], frames[0], m_pCallerBuffer);
        return;
    }
    if (frames[0] == frames[1]) {
        interleaving::Interleave(results[0], results[1], m_pCallerBuffer, frames[0]);
        return;
    }
    // Unequal counts go in sample by sample. In stereo with counts 3 and 2, left fills slots 0, 2
    // and 4, right fills 1 and 3, and slot 5 keeps the caller's sample.
    for (int c = 0; c < m_nChannels; ++c) {
        for (uint32_t i = 0; i < frames[c]; ++i)
            m_pCallerBuffer[i * m_nChannels + c] = results[c][i];
    }
}
