#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FXPresetRecord.h"
#include "FXRatioPair.h"
#include "FXValuePair.h"
#include "FXVolumePair.h"
#include "platform/Dialog.h"

// The ranges a tool reads, from the Apply To choice.
inline constexpr int ENTIRE_FILE = 149;
inline constexpr int SELECTED_AREA = 150;
inline constexpr int MARKER_AREA = 61216;

class COperationDialog;
class OperationProgress;
class CSorvex;
class CEditorDoc;
namespace platform {
class CListBox;
}

// What FillParameters hands out; nothing in the program reads it yet.
struct FXParameters {
    int32_t scope = 0;
    int32_t channelMode = 0;
    float volume1[2] = {0.0f, 0.0f};
    float volume2[2] = {0.0f, 0.0f};
    int32_t copyLeftToRight = 0;
    int32_t copyRightToLeft = 0;
    float ratio[2] = {0.0f, 0.0f};
    int32_t slope = 0;
};

// The base of the tool and effect parameter dialogs: a generic editor of
// parameter groups. A subclass constructor switches on the groups its
// template shows and sets their values and ranges; the base fills the
// combos, places the bars, parses and limits typed values, mirrors locked
// channels, chooses the Apply To default and keeps the preset store.
//
// The dispatcher writes the document's channel count before showing it and
// reads the perform flag afterwards, never the modal result: Cancel ends the
// dialog like OK but clears the flag. Values persist per document between
// showings; a value being typed when OK or Cancel ends the dialog (Return,
// Escape, the buttons, the close box) is taken first, as if the edit had
// lost the focus.
class CFXDialog : public platform::CDialog {
public:
    // The placeholder parameter dialog, for tools whose own class comes later.
    CFXDialog();
    explicit CFXDialog(int templateId, platform::CWnd* parent = nullptr);
    CFXDialog(const platform::DialogTemplate& dialogTemplate, platform::CWnd* parent);
    ~CFXDialog() override;

    bool DestroyWindow() override;

    // SELECTED_AREA, ENTIRE_FILE or MARKER_AREA from the Apply To choice.
    int GetApplyToScope() const;
    // 1 both channels (or neither), 2 left only, 3 right only.
    int GetChannelMode() const;
    virtual int FillParameters(FXParameters* parameters);
    // Writes the tool's result into the document's scratch file B; the
    // placeholder dialog has no tool behind it and fails with 2132.
    virtual int PerformAction(OperationProgress* progress);

    // The document the tool runs on and whose selection and markers the
    // Apply To choice offers: the one holding the dialog.
    void SetDocument(CEditorDoc* doc) { document = doc; }

    // The preset store: built-in records first, then the file's, at most 64.
    int LoadPresets();
    void SavePresets(int leaveOut);
    void FreePresets();
    std::string PresetPath() const;


    static constexpr int MAX_PRESETS = 64;
    static constexpr int NO_PRESET = 9999;

    CSorvex* m_pLiveEngine = nullptr;
    int16_t m_nLiveEffect = 0;
    int32_t m_bLive = 0;
    int32_t m_bHasApplyTo = 0, m_nApplyTo = 0;
    int32_t m_bHasUnits = 0, m_nUnits = 0;
    int32_t m_bHasSlope = 0, m_nSlope = 0;
    int32_t m_bHasLock = 0, m_bLock = 0;
    int32_t m_bHasScrollTool = 0;
    int32_t m_bHasChannels = 0, m_bLeft = 1, m_bRight = 1;
    FXVolumePair m_volume1;
    FXVolumePair m_volume2;
    FXValuePair m_value3, m_value4, m_value5, m_value6, m_value7;
    int32_t m_bHasLockInitialFinal = 0, m_bLockInitialFinal = 0;
    FXRatioPair m_ratio;
    int32_t m_bHasPresets = 0;
    char m_szPresetStem[260] = {};
    int32_t m_bHighlightAvailable = 0, m_bMarkersAvailable = 0;
    int32_t m_bStereo = 0;
    int16_t m_nChannels = 0;
    int32_t m_nEffectType = 0;
    std::vector<std::unique_ptr<FXPresetRecord>> m_pPresets;
    int32_t m_nPresetCount = 0;
    int16_t m_nBuiltInPresets = 0;
    int32_t m_bPerform = 0;

protected:
    CEditorDoc* document = nullptr;

    int OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnHScroll(unsigned code, unsigned position, platform::CWnd* bar) override;

    virtual void UpdateLiveEffect() {}
    virtual void AddDefaultPresets(platform::CListBox* list);
    virtual int ShowInUnits(int units);
    virtual void ApplyPresetRecord(FXPresetRecord*) {}
    virtual void StorePresetRecord(FXPresetRecord*) {}

    // Appends a built-in record; AddDefaultPresets calls it for each.
    void AddBuiltInPreset(platform::CListBox* list, const FXPresetRecord& record);
    // The same for a record named `name` in the stem's layout, whose fields
    // `fill` sets on zeros.
    template <class Layout, class Fill>
    void AddBuiltInPresetAs(platform::CListBox* list, const char* name, Fill fill)
    {
        FXPresetRecord record(sizeof(Layout));
        record.SetName(name);
        Layout layout = record.Get<Layout>();
        fill(layout);
        record.Set(layout);
        AddBuiltInPreset(list, record);
    }

    void ClearGroups();
    // The groups of the delay and modulation effects: Apply To, the units
    // (dB first), the channel lock (on), the scroll tool and the presets
    // of `stem`, with the scroll tool's list of `effectType`.
    void SwitchOnEffectGroups(const char* stem, int effectType);
    void GetEditValue(int id, float* value) const;
    void ClampToControlRange(int id, float* value) const;
    static void Clamp(float* value, float minimum, float maximum);
    void ShowEditValue(int id, float value, int16_t decimals);
    void ShowUnitLabels();
    int SetPairSliders();
    int SetSelectorSliders();
    int SetRatioSliders();
    int InitControls();
    int InitValues();

    void OnUnitsChange();
    void OnSlopeChange();
    void OnLockChannels();
    void OnLockInitialFinal();
    void OnLeftChannel();
    void OnRightChannel();
    void OnApplyToChange(unsigned id);
    void OnSelectorChange();
    void OnKillFocusValue(unsigned id);
    void OnApplyPreset();
    void OnAddPreset();
    void OnRemovePreset();
    void OnCancelButton();

    // The id of the dialog's control that has the focus, 0 for none.
    int FocusedControlId() const;

    // The fields every stem shares, copied into the dialog with each value
    // checked: a record may come from a damaged file.
    void ApplyPresetFields(const FXPresetRecord& record);

private:
    void MapHandlers();
    // The value pair (1 to 8) an edit or bar belongs to, and its channel.
    struct PairPlace {
        int pair = 0;
        int channel = 0;
    };
    static PairPlace EditPlace(int id);
    PairPlace BarPlace(int id) const;
    int SelectedScrollPair() const;
    // Pairs 3 to 8 alike: their two values and range.
    struct PairRange {
        float* values = nullptr;
        float minimum = 0.0f;
        float maximum = 0.0f;
        bool present = false;
    };
    PairRange Range(int pair);
    FXVolumePair* VolumePair(int pair);
    bool PairShown(int pair);

    void ShowVolume(int pair, int channel, int units);
    void ShowPairValue(int pair, int channel);
    int PlaceBar(int id, int position);
    int PositionOf(int pair, int channel);
    void StoreTypedVolume(int pair, int channel, float typed);
    void StoreValue(int pair, int channel, float value, bool fromBar);
    void ApplyDelayRule(int pair, int channel);
    bool HasDelayRule() const;
    bool IsLocked(int pair) const;
    void ApplyToRules();
    void FillScrollTool();
    void CommitFocusedValue();
    platform::CListBox* PresetList() const;
    // The list's selection (-1 for none), or MISSING_LIST after the fault.
    static constexpr int MISSING_LIST = -2;
    int SelectedPreset(platform::CListBox* list) const;
    size_t PresetRecordBytes() const;
    void StorePresetFields(FXPresetRecord* record) const;
    int Fault(int line, const char* message = "") const;

    std::vector<uint8_t> unlistedPresetBytes;
    bool presetFileTooLarge = false;
};
