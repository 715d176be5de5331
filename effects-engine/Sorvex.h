#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "SorvexApi.h"
#include "SorvexRecords.h"

class CEffect;
class CEffectList;
class CLevels;

// The effects chain: an ordered list of effects, each addressed by its
// number (its position, from 0), that processes interleaved signed 16-bit
// PCM (1 or 2 channels) in place. Counts are frames.
//
// Use: SetSizeOutputBufferSample, SetSizeMaxInputBufferSample and
// SetChannels first; then AddEffect and SetEffectParameters; then, block by
// block, ask GetMinSamplesNeededForOutput and pass that many frames to
// ProcessAudio. No block may exceed the maximum input the effects were
// sized with (a larger one is refused with a report). With an equalizer in
// the chain the buffer must hold the larger of the frames passed and the
// output frames. The channel count is 1 or 2 and cannot change (through
// SetChannels or operator=) while effects are in the chain, since they are
// sized for it: such a change is reported and refused.
//
// Every member but the constructor, destructor, operator=, GetChannels,
// SetBypass and GetBypass runs under the object's lock, so one object may
// be driven from several threads; the effect cursor is shared, so a walk
// with InitGetAllEffects/GetNextEffect must not interleave with other
// calls. Faults are reported through the installed report hook (see
// SorvexReportHook.h), possibly from a worker thread.
//
// The caller may reserve the object itself: the field order is part of the
// interface.
class SORVEX_API CSorvex {
public:
    CSorvex();
    ~CSorvex();
    CSorvex(const CSorvex&) = delete;
    // Copies the channel count, the chain bypass and the chain's set-up
    // (channels, output frames, maximum input); each object keeps its own
    // effects.
    CSorvex& operator=(const CSorvex& other);

    uint32_t AddEffect(uint32_t type, int16_t* number, void* init);
    uint32_t SetEffectParameters(int16_t number, void* record);
    uint32_t GetEffectParameters(int16_t number, void* record);
    uint32_t ProcessAudio(int16_t* interleaved, uint32_t frames);
    uint32_t GetMinSamplesNeededForOutput();
    uint32_t Reset();
    void SetChannels(int16_t channels);
    int16_t GetChannels();
    void SetSizeOutputBufferSample(uint32_t frames);
    void SetSizeMaxInputBufferSample(uint32_t frames);
    uint32_t UpdateBufferSizes(uint32_t block, uint32_t maxInput);
    void SetBypass(int32_t on);
    int32_t GetBypass();
    uint32_t SetEffectBypass(int16_t number, int32_t on);
    int32_t GetEffectBypass(int16_t number);
    int16_t NumberOfEffects();
    uint32_t GetEffectType(int16_t number, uint32_t* type);
    uint32_t InitGetAllEffects();
    uint32_t GetNextEffect(CEffect** out);
    uint32_t GetNextEffectType(uint32_t* type);
    int32_t DoesEqualizerExistInList();
    uint32_t RemoveEffect(int16_t number);
    uint32_t RemoveAllEffects();
    uint32_t MoveEffectFoward(int16_t number);
    uint32_t MoveEffectBack(int16_t number);

    // Volume envelope members; they act only on an effect of type 7.
    void SetEndAudioSample(uint32_t sample);
    void UpdateAllLevelParameters(Sorvex_Levels_Parameters* parameters);
    void AddLevelEntry(int16_t number, Sorvex_Level_Entry* entry, uint32_t channelSel);
    uint32_t InitGetLevelEntriesBetween(int16_t number, uint32_t from, uint32_t to, uint32_t channel);
    uint32_t InitGetAllLevelEntries(int16_t number, uint32_t channel);
    uint32_t GetNextLevelEntry(int16_t number, Sorvex_Level_Entry** out, uint32_t channel);
    uint32_t GetLevelEntryNumber(int16_t number, Sorvex_Level_Entry** out, int16_t index, uint32_t channel);
    uint32_t RemoveLevelEntryByNumber(int16_t number, uint32_t index, uint32_t channel);
    uint32_t GetLevelBeginPointNumber(int16_t number);
    float GetLevelVolumeAt(int16_t number, uint32_t sample, uint32_t channel);
    int16_t GetTotalLevelPoints(int16_t number, uint32_t channel);
    int32_t CheckIfLevelPointExists(int16_t number, uint32_t sample, uint32_t channel);
    void SetLevelsChannelsIndependent(int16_t number, int32_t independent);
    int32_t GetLevelsChannelsIndependent(int16_t number);

private:
    // Runs action(chain) under the lock; `none` without a chain.
    template <class Result, class Action>
    Result Locked(Result none, Action action);
    // Runs action(envelope) under the lock for the volume envelope with
    // that number; `none` when there is none, reported when `report`.
    template <class Result, class Action>
    Result WithLevels(int16_t number, Result none, bool report, Action action);
    // Runs action(effect) under the lock when both the effect and the
    // record exist, and reports otherwise; 1 with a chain.
    template <class Action>
    uint32_t WithRecord(int16_t number, void* record, Action action);
    // Walks the effects the cursor yields.
    template <class Action>
    void ForEachEffect(Action action);

    CEffectList* m_pChain;
    std::atomic<int16_t> m_nChannels;
    std::atomic<int32_t> m_bBypass;
    std::recursive_mutex m_Lock;
};
