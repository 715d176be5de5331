#pragma once

#include "Effect.h"
#include "LevelList.h"
#include "SorvexRecords.h"

// Volume envelope (type 7), on the caller's thread. Each channel has its
// own points (frame, linear volume); a block is multiplied by the volume
// interpolated linearly between the points around each frame, the last
// volume holding after the last point and frames before the first point
// passing unchanged. With the channels-independent flag 0 both channels
// follow the left points. Channels are addressed as 1 (left) and 2 (right),
// 3 meaning both where points are added.
class CLevels : public CEffect {
public:
    CLevels();

    uint32_t ProcessMono() override;
    uint32_t ProcessStereo() override;
    void SetParameters(const void* record) override;
    void GetParameters(void* record) override;
    uint32_t ParametersSize() const override { return sizeof(Sorvex_Levels_Parameters); }

    void AddEntry(const Sorvex_Level_Entry* entry, uint32_t channelSel);
    void InitGetBetween(uint32_t from, uint32_t to, uint32_t channel);
    void InitGetAll(uint32_t channel);
    uint32_t GetNext(Sorvex_Level_Entry** out, uint32_t channel);
    void GetEntryNumber(Sorvex_Level_Entry** out, int16_t index, uint32_t channel);
    void RemoveEntryByNumber(uint32_t index, uint32_t channel);
    uint32_t GetBeginPointNumber() const { return m_nPointCounter; }
    float GetVolumeAt(uint32_t sample, uint32_t channel);
    int16_t GetTotalPoints(uint32_t channel);
    int32_t CheckIfPointExists(uint32_t sample, uint32_t channel);
    void SetChannelsIndependent(int32_t on) { m_bChannelsIndependent = on; }
    int32_t GetChannelsIndependent() const { return m_bChannelsIndependent; }
    void SetEndAudioSample(uint32_t sample) { m_nEndSample = sample; }

private:
    // The list of channel 1 or 2, or null for any other number.
    CLevelList* List(uint32_t channel);
    // The divisor for the points' positions; 0 is reported (the points
    // then take a quotient of 1).
    float Divisor() const;
    uint32_t ProcessChannels(int channels);
    void ProcessChannel(int channel);

    CLevelList m_Lists[2];
    uint32_t m_nPointCounter = 0;
    int32_t m_bChannelsIndependent = 1;
    uint32_t m_nEndSample = 0;
    Sorvex_Levels_Parameters m_Params{};
    uint32_t m_nPosition = 0;
};
