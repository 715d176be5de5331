/*
 * Runs interleaved PCM through an ordered chain of effects in place, and passes parameter, query
 * and editing calls on to the effect with a given number. Most calls go through Locked, which
 * checks that the chain exists and takes the object's mutex; the other helpers build on it, so
 * locks nest on one thread. AddEffect sizes an effect from the channel count and maximum input the
 * chain holds at that moment, so those are set first. Whole-chain work uses the chain's single
 * cursor, which outside walks with GetNextEffect share.
 */
#include "Sorvex.h"

#include <memory>
#include <new>

#include "Echo.h"
#include "EffectList.h"
#include "Equalizer.h"
#include "Levels.h"
#include "Phaser.h"
#include "ReportError.h"
#include "reverb.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Returns null both for an unknown type and when memory runs out, so AddEffect needs one test for
// the two. Chorus and flange share a class, which is why only that one is given the type.
std::unique_ptr<CEffect> CreateEffect(uint32_t type)
{
    try {
        switch (type) {
        case kSorvexEcho: return std::make_unique<CEcho>();
        case kSorvexReverb: return std::make_unique<CReverb>();
        case kSorvexChorus:
        case kSorvexFlange: return std::make_unique<CPhaser>(type);
        case kSorvexEqualizer: return std::make_unique<CEqualizer>();
        case kSorvexLevels: return std::make_unique<CLevels>();
        default: return nullptr;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

// The mutex has to be recursive because actions call members that lock again, as RemoveAllEffects
// does with RemoveEffect. The chain pointer is set once in the constructor, so it can be tested
// before locking.
template <class Result, class Action>
Result CSorvex::Locked(Result none, Action action)
{
    if (!m_pChain)
        return none;
    Guard guard(m_Lock);
    return action(*m_pChain);
}

template <class Result, class Action>
Result CSorvex::WithLevels(int16_t number, Result none, bool report, Action action)
{
    return Locked(none, [&](CEffectList& chain) {
        CEffect* effect = chain.Find(number);
        // The type test must come before the cast below: only an effect of this type is a CLevels.
        if (!effect || effect->GetType() != kSorvexLevels) {
            if (report)
                ReportError(__FILE__, __LINE__, "");
            return none;
        }
        return Result(action(*static_cast<CLevels*>(effect)));
    });
}

// Restarts the shared cursor, so a GetNextEffect walk in progress loses its place. For the same
// reason an action must not start another walk. The 0 only gives Locked a result type.
template <class Action>
void CSorvex::ForEachEffect(Action action)
{
    Locked(0, [&](CEffectList& chain) {
        chain.Restart();
        while (CEffect* effect = chain.Next())
            action(*effect);
        return 0;
    });
}

// The nothrow form leaves a null pointer when memory runs out; later calls then return their empty
// result instead of using the chain.
CSorvex::CSorvex()
    : m_pChain(new (std::nothrow) CEffectList), m_nChannels(1), m_bBypass(0)
{
    if (!m_pChain)
        ReportError(__FILE__, __LINE__, "");
}

CSorvex::~CSorvex()
{
    delete m_pChain;
}

CSorvex& CSorvex::operator=(const CSorvex& other)
{
    if (this == &other)
        return *this;
    // Both mutexes are taken together by a deadlock-avoiding lock, so a = b on one thread and b =
    // a on another cannot block each other for good. The cast is needed because locking changes
    // the mutex of a const object.
    std::scoped_lock guard(m_Lock, const_cast<CSorvex&>(other).m_Lock);
    // Effects are sized for the channels they were added with; a buffer of
    // another count would be read or written past its end.
    if (m_pChain && other.m_pChain && m_pChain->Count() > 0
        && other.m_pChain->GetChannels() != m_pChain->GetChannels()) {
        ReportError(__FILE__, __LINE__, "The channel count cannot change while effects are in the chain.");
        return *this;
    }
    m_nChannels = other.m_nChannels.load();
    m_bBypass = other.m_bBypass.load();
    if (m_pChain && other.m_pChain) {
        m_pChain->SetChannels(other.m_pChain->GetChannels());
        m_pChain->SetOutputFrames(other.m_pChain->GetOutputFrames());
        m_pChain->SetMaxInput(other.m_pChain->GetMaxInput());
    }
    return *this;
}

// The result is 0 on every path; success shows only in *number, which is written once the effect
// is in the chain. A caller can preset it to -1 to tell.
uint32_t CSorvex::AddEffect(uint32_t type, int16_t* number, void* init)
{
    if (!m_pChain)
        return 0;
    if (!number) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    Guard guard(m_Lock);
    std::unique_ptr<CEffect> effect = CreateEffect(type);
    if (!effect) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    // Configure goes first because the later steps depend on its sizes: the phaser's Init, for
    // one, makes its delay line from twice the maximum input.
    effect->Configure(m_pChain->GetChannels(), m_pChain->GetMaxInput());
    effect->AllocateWorkBuffers();
    effect->Init(init);
    const int16_t added = m_pChain->Append(std::move(effect));
    if (added < 0) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    *number = added;
    return 0;
}

template <class Action>
uint32_t CSorvex::WithRecord(int16_t number, void* record, Action action)
{
    return Locked(0u, [&](CEffectList& chain) {
        CEffect* effect = chain.Find(number);
        if (!effect || !record)
            ReportError(__FILE__, __LINE__, "");
        else
            action(*effect);
        return 1u;
    });
}

// The record must be the one for that effect's type, since no length is passed: the phaser copies
// a whole Sorvex_Phaser_Parameters from it.
uint32_t CSorvex::SetEffectParameters(int16_t number, void* record)
{
    return WithRecord(number, record, [&](CEffect& effect) { effect.SetParameters(record); });
}

uint32_t CSorvex::GetEffectParameters(int16_t number, void* record)
{
    return WithRecord(number, record, [&](CEffect& effect) { effect.GetParameters(record); });
}

uint32_t CSorvex::ProcessAudio(int16_t* interleaved, uint32_t frames)
{
    // The bypass is read once, before the lock. A bypassed call leaves the buffer as it is and
    // returns 0; a processed one returns 1.
    if (!m_pChain || m_bBypass)
        return 0;
    return Locked(0u, [&](CEffectList& chain) {
        // Effects after an equalizer see the frames it hands out.
        uint32_t carried = frames;
        // With 1500 frames passed and 1024 output frames, effects ahead of the equalizer process
        // 1500, the equalizer takes 1500 and gives 1024, and those behind it process 1024.
        ForEachEffect([&](CEffect& effect) {
            if (effect.GetType() == kSorvexEqualizer) {
                effect.Process(interleaved, carried, chain.GetOutputFrames());
                carried = chain.GetOutputFrames();
            } else {
                effect.Process(interleaved, carried, carried);
            }
        });
        return 1u;
    });
}

// Starts from the output frames and adds what each effect asks for: 1024 output frames and two
// effects asking for 100 and 0 give 1124. The answer holds only until the chain or its sizes
// change.
uint32_t CSorvex::GetMinSamplesNeededForOutput()
{
    return Locked(0u, [&](CEffectList& chain) {
        uint32_t frames = chain.GetOutputFrames();
        ForEachEffect([&](CEffect& effect) { frames += effect.GetMinSamplesNeededForOutput(); });
        return frames;
    });
}

// Parameters survive a reset; in the phaser, for example, only the delay line's fill and the
// running positions go back to 0.
uint32_t CSorvex::Reset()
{
    ForEachEffect([](CEffect& effect) { effect.Reset(); });
    return 0;
}

void CSorvex::SetChannels(int16_t channels)
{
    Locked(0, [&](CEffectList& chain) {
        if (channels != 1 && channels != 2) {
            ReportError(__FILE__, __LINE__, "The channel count must be 1 or 2.");
            return 0;
        }
        // Effects are sized for the channels they were added with.
        if (chain.Count() > 0 && channels != chain.GetChannels()) {
            ReportError(__FILE__, __LINE__, "The channel count cannot change while effects are in the chain.");
            return 0;
        }
        // The count is kept twice: this atomic copy lets GetChannels answer without waiting for a
        // block in progress, while the chain's copy sizes new effects.
        m_nChannels = channels;
        chain.SetChannels(channels);
        return 0;
    });
}

int16_t CSorvex::GetChannels()
{
    return m_nChannels;
}

void CSorvex::SetSizeOutputBufferSample(uint32_t frames)
{
    Locked(0, [&](CEffectList& chain) {
        chain.SetOutputFrames(frames);
        return 0;
    });
}

// Effects already in the chain are told one by one; the chain's own value is for those added
// later. Unlike UpdateBufferSizes, this can also lower the chain's value.
void CSorvex::SetSizeMaxInputBufferSample(uint32_t frames)
{
    Locked(0, [&](CEffectList& chain) {
        ForEachEffect([&](CEffect& effect) { effect.SetMaxInput(frames); });
        chain.SetMaxInput(frames);
        return 0;
    });
}

uint32_t CSorvex::UpdateBufferSizes(uint32_t block, uint32_t maxInput)
{
    Locked(0, [&](CEffectList& chain) {
        // The chain's maximum only grows here: with 16384 set, a maxInput of 8192 leaves it at
        // 16384. The effects are still passed the 8192 and decide for themselves; the phaser keeps
        // a delay line that is already large enough.
        if (maxInput > chain.GetMaxInput())
            chain.SetMaxInput(maxInput);
        ForEachEffect([&](CEffect& effect) { effect.UpdateBufferSizes(block, maxInput); });
        return 0;
    });
    return 0;
}

// Stored without the lock, so a block already past the test in ProcessAudio is finished with the
// effects on.
void CSorvex::SetBypass(int32_t on)
{
    m_bBypass = on;
}

int32_t CSorvex::GetBypass()
{
    return m_bBypass;
}

uint32_t CSorvex::SetEffectBypass(int16_t number, int32_t on)
{
    return Locked(0u, [&](CEffectList& chain) {
        if (CEffect* effect = chain.Find(number))
            effect->SetBypass(on);
        return 0u;
    });
}

// An unknown number gives 0, the same as an effect that is not bypassed.
int32_t CSorvex::GetEffectBypass(int16_t number)
{
    return Locked(0, [&](CEffectList& chain) {
        CEffect* effect = chain.Find(number);
        return effect ? effect->GetBypass() : 0;
    });
}

int16_t CSorvex::NumberOfEffects()
{
    return Locked(int16_t(0), [](CEffectList& chain) { return chain.Count(); });
}

// Returns 0 whether or not the effect exists, and leaves *type alone when it does not, so the
// caller should preset it.
uint32_t CSorvex::GetEffectType(int16_t number, uint32_t* type)
{
    return Locked(0u, [&](CEffectList& chain) {
        CEffect* effect = chain.Find(number);
        if (effect && type)
            *type = effect->GetType();
        return 0u;
    });
}

uint32_t CSorvex::InitGetAllEffects()
{
    return Locked(0u, [](CEffectList& chain) {
        chain.Restart();
        return 0u;
    });
}

// The chain still owns the effect handed out; the caller must not delete it.
uint32_t CSorvex::GetNextEffect(CEffect** out)
{
    return Locked(0u, [&](CEffectList& chain) {
        if (!out) {
            ReportError(__FILE__, __LINE__, "");
            return 0u;
        }
        *out = chain.Next();
        return *out ? 1u : 0u;
    });
}

// Moves the same cursor as GetNextEffect, so alternating the two skips effects in each. At the end
// the type is set to 0 and the result is 0.
uint32_t CSorvex::GetNextEffectType(uint32_t* type)
{
    return Locked(0u, [&](CEffectList& chain) {
        if (!type) {
            ReportError(__FILE__, __LINE__, "");
            return 0u;
        }
        CEffect* effect = chain.Next();
        *type = effect ? effect->GetType() : 0;
        return effect ? 1u : 0u;
    });
}

int32_t CSorvex::DoesEqualizerExistInList()
{
    int32_t exists = 0;
    ForEachEffect([&](CEffect& effect) { exists |= effect.GetType() == kSorvexEqualizer; });
    return exists;
}

// Numbers are positions, so effects behind the removed one move down: after removing 1, the former
// 2 is addressed as 1.
uint32_t CSorvex::RemoveEffect(int16_t number)
{
    return Locked(0u, [&](CEffectList& chain) {
        chain.Remove(number);
        return 0u;
    });
}

uint32_t CSorvex::RemoveAllEffects()
{
    return Locked(0u, [&](CEffectList& chain) {
        // Removing number 0 each time works because the rest move down; the count is read again on
        // every pass.
        while (chain.Count() > 0)
            RemoveEffect(0);
        return 0u;
    });
}

// Moving an effect changes positions, so numbers the caller has kept must be worked out again, as
// after MoveEffectBack.
uint32_t CSorvex::MoveEffectFoward(int16_t number)
{
    return Locked(0u, [&](CEffectList& chain) {
        chain.MoveForward(number);
        return 0u;
    });
}

uint32_t CSorvex::MoveEffectBack(int16_t number)
{
    return Locked(0u, [&](CEffectList& chain) {
        chain.MoveBack(number);
        return 0u;
    });
}

void CSorvex::SetEndAudioSample(uint32_t sample)
{
    ForEachEffect([&](CEffect& effect) {
        if (effect.GetType() == kSorvexLevels)
            static_cast<CLevels&>(effect).SetEndAudioSample(sample);
    });
}

void CSorvex::UpdateAllLevelParameters(Sorvex_Levels_Parameters* parameters)
{
    ForEachEffect([&](CEffect& effect) {
        if (effect.GetType() == kSorvexLevels)
            effect.SetParameters(parameters);
    });
}

// A number that is not a volume envelope is reported here, while the entry walks and lookups below
// just return their empty result.
void CSorvex::AddLevelEntry(int16_t number, Sorvex_Level_Entry* entry, uint32_t channelSel)
{
    WithLevels(number, 0, true, [&](CLevels& levels) {
        levels.AddEntry(entry, channelSel);
        return 0;
    });
}

uint32_t CSorvex::InitGetLevelEntriesBetween(int16_t number, uint32_t from, uint32_t to, uint32_t channel)
{
    WithLevels(number, 0, false, [&](CLevels& levels) {
        levels.InitGetBetween(from, to, channel);
        return 0;
    });
    return 0;
}

uint32_t CSorvex::InitGetAllLevelEntries(int16_t number, uint32_t channel)
{
    WithLevels(number, 0, false, [&](CLevels& levels) {
        levels.InitGetAll(channel);
        return 0;
    });
    return 0;
}

// *out is cleared before the lookup, so a wrong number leaves null and not the caller's old
// pointer.
uint32_t CSorvex::GetNextLevelEntry(int16_t number, Sorvex_Level_Entry** out, uint32_t channel)
{
    if (!out) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    *out = nullptr;
    return WithLevels(number, 0u, false, [&](CLevels& levels) { return levels.GetNext(out, channel); });
}

// The result is 0 in either case; whether an entry was found has to be read from *out.
uint32_t CSorvex::GetLevelEntryNumber(int16_t number, Sorvex_Level_Entry** out, int16_t index, uint32_t channel)
{
    if (!out) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    *out = nullptr;
    WithLevels(number, 0, false, [&](CLevels& levels) {
        levels.GetEntryNumber(out, index, channel);
        return 0;
    });
    return 0;
}

uint32_t CSorvex::RemoveLevelEntryByNumber(int16_t number, uint32_t index, uint32_t channel)
{
    WithLevels(number, 0, false, [&](CLevels& levels) {
        levels.RemoveEntryByNumber(index, channel);
        return 0;
    });
    return 0;
}

uint32_t CSorvex::GetLevelBeginPointNumber(int16_t number)
{
    return WithLevels(number, 0u, false, [](CLevels& levels) { return levels.GetBeginPointNumber(); });
}

// A wrong number gives 0.0 without a report, which cannot be told from a volume of 0.
float CSorvex::GetLevelVolumeAt(int16_t number, uint32_t sample, uint32_t channel)
{
    return WithLevels(number, 0.0f, false, [&](CLevels& levels) { return levels.GetVolumeAt(sample, channel); });
}

int16_t CSorvex::GetTotalLevelPoints(int16_t number, uint32_t channel)
{
    return WithLevels(number, int16_t(0), false, [&](CLevels& levels) { return levels.GetTotalPoints(channel); });
}

int32_t CSorvex::CheckIfLevelPointExists(int16_t number, uint32_t sample, uint32_t channel)
{
    return WithLevels(number, 0, true, [&](CLevels& levels) { return levels.CheckIfPointExists(sample, channel); });
}

void CSorvex::SetLevelsChannelsIndependent(int16_t number, int32_t independent)
{
    WithLevels(number, 0, true, [&](CLevels& levels) {
        levels.SetChannelsIndependent(independent);
        return 0;
    });
}

// A wrong number also gives 0, but here the report sets it apart from a real 0.
int32_t CSorvex::GetLevelsChannelsIndependent(int16_t number)
{
    return WithLevels(number, 0, true, [](CLevels& levels) { return levels.GetChannelsIndependent(); });
}
