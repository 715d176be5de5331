// The parameter dialogs' shared base: construction, opening, the group
// handlers and closing. Typed values and bars are in FXDialogValues.cpp,
// the preset store in FXDialogPresets.cpp.
#include "FXDialog.h"

#include <cstring>

#include "DialogResources.h"
#include "EditorDoc.h"
#include "FXResource.h"
#include "Generic.h"
#include "Resource.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/ListBox.h"
#include "platform/ScrollBar.h"

using namespace platform;

namespace {

// ApplyToRules pairs these with its array of enabled states by index, so both must keep the same
// order.
const int APPLY_TO_RADIOS[] = {IDC_FX_APPLY_HIGHLIGHTED, IDC_FX_APPLY_MARKERS, IDC_FX_APPLY_ALL};

// One choice of the scroll tool: the text in the combo and the number of the value pair that the
// shared bars then move.
struct ScrollToolEntry {
    const char* text;
    int pair;
};
const ScrollToolEntry DRY = {"Dry Volume", 1};
const ScrollToolEntry WET = {"Wet Volume", 2};
const ScrollToolEntry DELAY = {"Delay", 3};
const ScrollToolEntry LFO_DELAY = {"LFO Delay", 4};
const ScrollToolEntry DECLINE = {"Decline Percentage", 5};
const ScrollToolEntry LFO_FREQUENCY = {"LFO Frequency", 6};
const ScrollToolEntry LFO_PHASE = {"LFO Phase", 7};

// Gives the choices in combo order. InitControls fills the combo from this list and
// SelectedScrollPair uses the combo's index to look up the same list, so both must pass the same
// effect type and stem.
std::vector<ScrollToolEntry> ScrollToolEntries(int effectType, const char* stem)
{
    switch (effectType) {
    case 1:
    case 2:
        return {DRY, WET, DELAY, DECLINE};
    case 3:
    case 4:
        return {DRY, WET, DELAY, LFO_DELAY, LFO_FREQUENCY, LFO_PHASE};
    default:
        // The stem is looked at only for effect types outside 1 to 4; any other stem gives an
        // empty list, and then no pair can be selected.
        if (std::string(stem) == "SineWave")
            return {DRY, LFO_FREQUENCY, LFO_PHASE};
        return {};
    }
}

} // namespace

CFXDialog::CFXDialog() : CFXDialog(IDD_FX_PARAMETERS) {}

CFXDialog::CFXDialog(int templateId, CWnd* parent) : CFXDialog(LoadDialogResource(templateId), parent) {}

// The other constructors end here. All groups start switched off, and a subclass constructor,
// which runs after this one, switches on those it needs.
CFXDialog::CFXDialog(const DialogTemplate& dialogTemplate, CWnd* parent) : CDialog(dialogTemplate, parent)
{
    ClearGroups();
    MapHandlers();
}

// Meant for a subclass constructor: the base constructor has cleared the groups by then, and the
// stem and effect type must be in place before InitControls fills the scroll tool and loads the
// presets.
void CFXDialog::SwitchOnEffectGroups(const char* stem, int effectType)
{
    m_bHasApplyTo = 1;
    m_bHasUnits = 1;
    m_nUnits = 0;
    m_bHasLock = 1;
    m_bLock = 1;
    m_bHasScrollTool = 1;
    m_bHasPresets = 1;
    // A stem longer than 259 characters is cut, and the last byte keeps its initial zero as the
    // terminator.
    std::strncpy(m_szPresetStem, stem, sizeof m_szPresetStem - 1);
    m_nEffectType = effectType;
}

CFXDialog::~CFXDialog()
{
    FreePresets();
}

// Handlers are mapped for every group, whether or not it is switched on, because the subclass has
// not yet chosen its groups when this runs.
void CFXDialog::MapHandlers()
{
    MapControl(CBN_SELCHANGE, IDC_FX_UNITS, [this] { OnUnitsChange(); });
    MapControl(CBN_SELCHANGE, IDC_FX_SLOPE, [this] { OnSlopeChange(); });
    MapControl(BN_CLICKED, IDC_FX_LOCK, [this] { OnLockChannels(); });
    MapControl(BN_CLICKED, IDC_FX_LOCK_INITIAL_FINAL, [this] { OnLockInitialFinal(); });
    MapControl(BN_CLICKED, IDC_FX_LEFT_CHANNEL, [this] { OnLeftChannel(); });
    MapControl(BN_CLICKED, IDC_FX_RIGHT_CHANNEL, [this] { OnRightChannel(); });
    for (int radio : APPLY_TO_RADIOS)
        MapControl(BN_CLICKED, unsigned(radio), [this, radio] { OnApplyToChange(unsigned(radio)); });
    MapControl(CBN_SELCHANGE, IDC_FX_SCROLL_TOOL, [this] { OnSelectorChange(); });
    // All value edits share one handler, which is told the edit's id and finds the pair and
    // channel from it.
    for (const auto& edits : FX_PAIR_EDITS)
        for (int edit : edits)
            MapControl(EN_KILLFOCUS, unsigned(edit), [this, edit] { OnKillFocusValue(unsigned(edit)); });
    MapControl(LBN_DBLCLK, IDC_FX_PRESET_LIST, [this] { OnApplyPreset(); });
    MapControl(BN_CLICKED, IDC_FX_PRESET_ADD, [this] { OnAddPreset(); });
    MapControl(BN_CLICKED, IDC_FX_PRESET_REMOVE, [this] { OnRemovePreset(); });
    MapControl(BN_CLICKED, IDC_FX_CANCEL_BUTTON, [this] { OnCancelButton(); });
}

// Clears the switches that say which groups exist, along with the Apply To choice and the
// initial/final lock. The unit, slope, channel lock and channel ticks are left alone.
void CFXDialog::ClearGroups()
{
    m_bHasApplyTo = m_nApplyTo = 0;
    m_bHasUnits = m_bHasSlope = m_bHasLock = m_bHasScrollTool = m_bHasChannels = 0;
    m_volume1.bHasEdits = m_volume1.bHasSliders = 0;
    m_volume2.bHasEdits = m_volume2.bHasSliders = 0;
    for (FXValuePair* pair : {&m_value3, &m_value4, &m_value5, &m_value6, &m_value7})
        pair->bPresent = 0;
    m_bHasLockInitialFinal = m_bLockInitialFinal = 0;
    m_ratio.bPresent = m_ratio.bHasSliders = 0;
    m_bHasPresets = 0;
    m_nBuiltInPresets = 0;
}

// Returns RESULT_FAILED so that a caller can report and fail in one statement, or keep the result
// and carry on.
int CFXDialog::Fault(int line, const char* message) const
{
    ReportError("FXDialog", line, message);
    return RESULT_FAILED;
}

bool CFXDialog::DestroyWindow()
{
    // The pointer is dropped but the engine is not deleted here; the dialog merely stops referring
    // to it before its window goes.
    m_pLiveEngine = nullptr;
    return CDialog::DestroyWindow();
}

int CFXDialog::OnInitDialog()
{
    // Running the tool is assumed from the start, and OnCancel is what clears the flag; setting it
    // here undoes a cancel from an earlier showing.
    m_bPerform = 1;
    CDialog::OnInitDialog();
    // The controls come before the values: a combo needs its strings before an entry can be
    // selected, and a bar its range before it is placed. Neither result is checked, so the dialog
    // still opens when a control is missing.
    InitControls();
    InitValues();
    return 1;
}

// Return presses OK without the edit losing the focus, so the value being
// typed is taken here; Cancel takes it as well, since values persist and
// only the perform flag says whether anything runs.
void CFXDialog::CommitFocusedValue()
{
    const int id = FocusedControlId();
    // Pair 0 means that the focused control is not a value edit, or that no control of this dialog
    // has the focus.
    if (EditPlace(id).pair != 0)
        OnKillFocusValue(unsigned(id));
}

int CFXDialog::FocusedControlId() const
{
    CWnd* focus = CWnd::GetFocus();
    return focus && focus->GetParent() == this ? int(focus->GetDlgCtrlID()) : 0;
}

void CFXDialog::OnOK()
{
    CommitFocusedValue();
    CDialog::OnOK();
}

void CFXDialog::OnCancel()
{
    CommitFocusedValue();
    // The base class's OnOK is called directly, as this class's own would take the focused value a
    // second time.
    CDialog::OnOK();
    m_bPerform = 0;
}

void CFXDialog::OnCancelButton()
{
    // OnCancel is virtual, so a subclass override runs here too; CEqualizerDialog uses that to
    // take a band gain still being typed.
    OnCancel();
}

int CFXDialog::GetApplyToScope() const
{
    if (m_nApplyTo == IDC_FX_APPLY_HIGHLIGHTED)
        return SELECTED_AREA;
    if (m_nApplyTo == IDC_FX_APPLY_ALL)
        return ENTIRE_FILE;
    // Every other value ends here, including the 0 that stands until ApplyToRules has made a first
    // choice.
    return MARKER_AREA;
}

int CFXDialog::GetChannelMode() const
{
    if (m_bLeft && !m_bRight)
        return 2;
    if (m_bRight && !m_bLeft)
        return 3;
    return 1;
}

int CFXDialog::FillParameters(FXParameters* parameters)
{
    if (!parameters)
        return Fault(__LINE__);
    // A scope the caller has already set is kept; the Apply To choice fills it only when it is 0,
    // and it stays 0 if no choice has been made.
    if (parameters->scope == 0) {
        if (m_nApplyTo == IDC_FX_APPLY_HIGHLIGHTED)
            parameters->scope = 1;
        else if (m_nApplyTo == IDC_FX_APPLY_MARKERS)
            parameters->scope = 2;
        else if (m_nApplyTo == IDC_FX_APPLY_ALL)
            parameters->scope = 3;
    }
    parameters->channelMode = GetChannelMode();
    for (int channel = 0; channel < 2; ++channel) {
        // Volumes go out as factors, whatever unit is shown: 50 percent becomes 0.5. The ratios
        // are passed on as they are.
        parameters->volume1[channel] = m_volume1.Percent(channel) / 100.0f;
        parameters->volume2[channel] = m_volume2.Percent(channel) / 100.0f;
        parameters->ratio[channel] = m_ratio.value[channel];
    }
    parameters->slope = m_nSlope;
    return 0;
}

int CFXDialog::PerformAction(OperationProgress*)
{
    return OEC_OPERATION_FAILED;
}

int CFXDialog::InitControls()
{
    // The placeholder dialog, shown for Change Audio Quality too, has no
    // group that reads the channel count and is not told one.
    if (m_nChannels == 2 || m_nChannels == 1)
        m_bStereo = m_nChannels == 2 ? 1 : 0;
    else if (m_bHasLock || m_bHasChannels)
        Fault(__LINE__, "The document's channel count is neither 1 nor 2.");
    // A missing control does not stop the set-up: the failure is remembered and the remaining
    // groups are still prepared, so each missing control is reported.
    int result = 0;
    auto combo = [&](int id) {
        auto* box = dynamic_cast<CComboBox*>(GetDlgItem(id));
        if (!box)
            result = Fault(__LINE__);
        return box;
    };
    if (m_bHasUnits) {
        if (CComboBox* units = combo(IDC_FX_UNITS)) {
            // The dialog can be shown repeatedly, so old entries are removed first. The order
            // matters: index 0 is dB and index 1 percent, the same numbers m_nUnits holds.
            units->ResetContent();
            units->AddString("Decibel");
            units->AddString("Percentage");
        }
    }
    if (m_bHasSlope) {
        if (CComboBox* slope = combo(IDC_FX_SLOPE)) {
            // The index is again the stored value: 0 for linear and 1 for logarithmic in m_nSlope.
            slope->ResetContent();
            slope->AddString("Linear");
            slope->AddString("Logarithmic");
        }
    }
    // Only the bars of groups that are switched on are collected, since a template need not
    // contain the others and a missing bar counts as a fault.
    std::vector<int> bars;
    if (m_volume1.bHasSliders)
        bars.insert(bars.end(), {IDC_FX_VOLUME1_BAR_LEFT, IDC_FX_VOLUME1_BAR_RIGHT});
    if (m_volume2.bHasSliders)
        bars.insert(bars.end(), {IDC_FX_VOLUME2_BAR_LEFT, IDC_FX_VOLUME2_BAR_RIGHT});
    if (m_ratio.bHasSliders)
        bars.insert(bars.end(), {IDC_FX_RATIO_BAR_LEFT, IDC_FX_RATIO_BAR_RIGHT});
    if (m_bHasScrollTool)
        bars.insert(bars.end(), {IDC_FX_SCROLL_LEFT, IDC_FX_SCROLL_RIGHT});
    for (int id : bars) {
        if (auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(id)))
            bar->SetScrollRange(0, 1000);
        else
            result = Fault(__LINE__);
    }
    if (m_bHasScrollTool) {
        if (CComboBox* tool = combo(IDC_FX_SCROLL_TOOL)) {
            tool->ResetContent();
            for (const ScrollToolEntry& entry : ScrollToolEntries(m_nEffectType, m_szPresetStem))
                tool->AddString(entry.text);
            // Starts on the first entry; in every list that has entries this is the dry volume,
            // pair 1.
            tool->SetCurSel(0);
        }
    }
    if (m_bHasPresets) {
        // Records left from an earlier showing are freed first, so that loading starts with an
        // empty store.
        FreePresets();
        if (LoadPresets() == RESULT_FAILED)
            result = RESULT_FAILED;
    }
    return result;
}

// Returns the pair that the shared bars move, or 0 when the combo is missing or nothing valid is
// selected.
int CFXDialog::SelectedScrollPair() const
{
    const auto* tool = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FX_SCROLL_TOOL));
    if (!tool)
        return 0;
    const std::vector<ScrollToolEntry> entries = ScrollToolEntries(m_nEffectType, m_szPresetStem);
    const int selected = tool->GetCurSel();
    if (selected < 0 || size_t(selected) >= entries.size())
        return 0;
    return entries[size_t(selected)].pair;
}

int CFXDialog::InitValues()
{
    const CEditorDoc* doc = document;
    const bool stereoDocument = doc && doc->channels == 2;
    auto button = [this](int id) { return dynamic_cast<CButton*>(GetDlgItem(id)); };
    int result = 0;
    if (m_bHasLock) {
        if (CButton* lock = button(IDC_FX_LOCK)) {
            // Without two channels the box is shown ticked and disabled, but m_bLock is not
            // changed, so the user's own setting is still there afterwards.
            const bool free = m_bStereo == 1 && stereoDocument;
            lock->SetCheck(free ? m_bLock : 1);
            lock->EnableWindow(free);
        } else {
            result = Fault(__LINE__);
        }
    }
    if (m_bHasLockInitialFinal) {
        if (CButton* lock = button(IDC_FX_LOCK_INITIAL_FINAL))
            lock->SetCheck(m_bLockInitialFinal);
        else
            result = Fault(__LINE__);
    }
    if (m_bHasChannels) {
        const std::pair<int, int32_t> checks[] = {{IDC_FX_LEFT_CHANNEL, m_bLeft}, {IDC_FX_RIGHT_CHANNEL, m_bRight}};
        for (const auto& [id, flag] : checks) {
            CButton* check = button(id);
            if (!check) {
                result = Fault(__LINE__);
                continue;
            }
            check->SetCheck(flag ? 1 : 0);
            // Unless the document is stereo, a ticked channel cannot be unticked, while an
            // unticked one can still be ticked. Having no document counts as not stereo.
            check->EnableWindow(!(flag && !stereoDocument));
        }
    }
    if (m_bHasApplyTo)
        ApplyToRules();
    if (m_bHasUnits) {
        if (auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FX_UNITS)))
            units->SetCurSel(m_nUnits ? 1 : 0);
        ShowUnitLabels();
    }
    if (m_bHasSlope) {
        if (auto* slope = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FX_SLOPE)))
            slope->SetCurSel(m_nSlope ? 1 : 0);
    }
    // A virtual call, so a subclass shows its own gains here as well. It runs even when the dialog
    // has no units combo, with m_nUnits as it stands.
    ShowInUnits(m_nUnits);
    if (SetPairSliders() != 0)
        result = RESULT_FAILED;
    // The volumes are pairs 1 and 2 and depend on the unit; these pairs do not, so they are shown
    // separately, one channel after the other.
    for (int pair = 3; pair <= 8; ++pair) {
        ShowPairValue(pair, 0);
        ShowPairValue(pair, 1);
    }
    if (SetRatioSliders() != 0 || SetSelectorSliders() != 0)
        result = RESULT_FAILED;
    return result;
}

// A choice the document no longer offers falls back to all audio, never to
// the other range: the user chose a range, and a different one would
// surprise.
void CFXDialog::ApplyToRules()
{
    // A live effect offers neither range, so any earlier choice is replaced by all audio and the
    // other two radio buttons are disabled below.
    if (m_bLive) {
        m_bHighlightAvailable = m_bMarkersAvailable = 0;
        m_nApplyTo = IDC_FX_APPLY_ALL;
    } else {
        const CEditorDoc* doc = document;
        if (!doc)
            Fault(__LINE__, "There is no current document.");
        // A selection whose start equals its end is empty and is not offered; the markers must
        // likewise differ, and both must be set.
        m_bHighlightAvailable = doc && doc->selectionStart != doc->selectionEnd;
        m_bMarkersAvailable = doc && doc->beginMarker != doc->endMarker && doc->beginMarker != MARKER_NOT_SET &&
                              doc->endMarker != MARKER_NOT_SET;
        // Only the first showing, with no choice made yet, picks a default: the selection if there
        // is one, then the markers, then all audio.
        if (m_nApplyTo == 0)
            m_nApplyTo = m_bHighlightAvailable ? IDC_FX_APPLY_HIGHLIGHTED
                         : m_bMarkersAvailable ? IDC_FX_APPLY_MARKERS
                                               : IDC_FX_APPLY_ALL;
        const bool available = (m_nApplyTo == IDC_FX_APPLY_HIGHLIGHTED && m_bHighlightAvailable) ||
                               (m_nApplyTo == IDC_FX_APPLY_MARKERS && m_bMarkersAvailable) ||
                               m_nApplyTo == IDC_FX_APPLY_ALL;
        if (!available)
            m_nApplyTo = IDC_FX_APPLY_ALL;
    }
    // In the order of APPLY_TO_RADIOS; all audio stays enabled, which makes it a fallback that can
    // always be shown as chosen.
    const bool enabled[] = {m_bHighlightAvailable != 0, m_bMarkersAvailable != 0, true};
    for (int i = 0; i < 3; ++i) {
        auto* radio = dynamic_cast<CButton*>(GetDlgItem(APPLY_TO_RADIOS[i]));
        if (!radio) {
            Fault(__LINE__);
            continue;
        }
        radio->EnableWindow(enabled[i]);
        radio->SetCheck(APPLY_TO_RADIOS[i] == m_nApplyTo ? 1 : 0);
    }
}

void CFXDialog::ShowUnitLabels()
{
    const char* label = m_nUnits == 1 ? "%" : "dB";
    if (m_volume1.bHasEdits) {
        SetDlgItemText(IDC_FX_VOLUME1_UNIT_LEFT, label);
        SetDlgItemText(IDC_FX_VOLUME1_UNIT_RIGHT, label);
    }
    if (m_volume2.bHasEdits) {
        SetDlgItemText(IDC_FX_VOLUME2_UNIT_LEFT, label);
        SetDlgItemText(IDC_FX_VOLUME2_UNIT_RIGHT, label);
    }
}

void CFXDialog::OnUnitsChange()
{
    auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FX_UNITS));
    if (!units) {
        Fault(__LINE__);
        return;
    }
    // No selection gives -1, which counts as dB just as index 0 does.
    const int chosen = units->GetCurSel() > 0 ? 1 : 0;
    if (chosen != m_nUnits) {
        // The member must be set before ShowInUnits is called, because an override may read it and
        // ignore the argument, as CEqualizerDialog's does.
        m_nUnits = chosen;
        ShowInUnits(m_nUnits);
    }
    ShowUnitLabels();
}

void CFXDialog::OnSlopeChange()
{
    if (auto* slope = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FX_SLOPE)))
        m_nSlope = slope->GetCurSel() > 0 ? 1 : 0;
    else
        Fault(__LINE__);
}

void CFXDialog::OnLockChannels()
{
    // Only the flag changes here. In the equalizer, differing left and right gains stay as they
    // are until the next gain is stored, which then overwrites the other channel.
    m_bLock = IsDlgButtonChecked(IDC_FX_LOCK) ? 1 : 0;
}

void CFXDialog::OnLockInitialFinal()
{
    m_bLockInitialFinal = IsDlgButtonChecked(IDC_FX_LOCK_INITIAL_FINAL) ? 1 : 0;
}

void CFXDialog::OnLeftChannel()
{
    m_bLeft = IsDlgButtonChecked(IDC_FX_LEFT_CHANNEL) ? 1 : 0;
}

void CFXDialog::OnRightChannel()
{
    // Both channels can be unticked; GetChannelMode then returns 1, the same as with both ticked.
    m_bRight = IsDlgButtonChecked(IDC_FX_RIGHT_CHANNEL) ? 1 : 0;
}

void CFXDialog::OnApplyToChange(unsigned id)
{
    m_nApplyTo = int32_t(id);
}

void CFXDialog::OnSelectorChange()
{
    // The two bars are shared by all entries of the combo, so they have to be placed again for the
    // newly selected pair.
    SetSelectorSliders();
}
