/*
 * Sets up what the dialog tests run on: a dialog with the shared control groups switched on, an
 * application with one current document, and helpers that type into controls and read them back.
 * The constructor passes the shared template to CFXDialog, then fills in flags, ranges and
 * starting values, which a test may still change before DoModal. ToolsFixture points the program
 * and temporary folders at scratch folders before it creates the application, and destroys
 * document and application while those folders still exist.
 */
#include "EveryGroupDialog.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "FXResource.h"
#include "platform/ListBox.h"
#include "platform/ScrollBar.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

// Fixed controls come first, then eight rows of value pairs from a loop, then the scroll tool,
// presets and buttons, placed relative to the end of those rows. CsGroupStart on the first radio
// button and again on the units list encloses the three Apply To choices as one group.
DialogTemplate BuildTemplate()
{
    DialogTemplate t{
        .id = 30999,
        .caption = "Every Group",
        .cx = 330,
        .cy = 280,
        .fontFace = "Microsoft Sans Serif",
        .controls = {
            {IDC_STATIC, ControlKind::GroupBox, "Apply To", 7, 4, 118, 52},
            {IDC_FX_APPLY_HIGHLIGHTED, ControlKind::RadioButton, "Highlighted Section", 14, 15, 100, 10, CsGroupStart},
            {IDC_FX_APPLY_MARKERS, ControlKind::RadioButton, "Between Markers", 14, 28, 100, 10},
            {IDC_FX_APPLY_ALL, ControlKind::RadioButton, "All Audio", 14, 41, 100, 10},
            {IDC_STATIC, ControlKind::Static, "Units:", 133, 10, 30, 8},
            {IDC_FX_UNITS, ControlKind::DropDownList, "", 165, 8, 70, 60, CsGroupStart},
            {IDC_STATIC, ControlKind::Static, "Slope:", 133, 26, 30, 8},
            {IDC_FX_SLOPE, ControlKind::DropDownList, "", 165, 24, 70, 60, CsGroupStart},
            {IDC_FX_LOCK, ControlKind::CheckBox, "Lock Left and Right Channels", 133, 43, 115, 10, CsGroupStart},
            {IDC_FX_LEFT_CHANNEL, ControlKind::CheckBox, "Left Channel", 250, 8, 72, 10},
            {IDC_FX_RIGHT_CHANNEL, ControlKind::CheckBox, "Right Channel", 250, 21, 72, 10},
            {IDC_FX_LOCK_INITIAL_FINAL, ControlKind::CheckBox, "Lock Inital and Final", 250, 34, 78, 10},
            {IDC_STATIC, ControlKind::Static, "Left", 72, 62, 40, 8},
            {IDC_STATIC, ControlKind::Static, "Right", 198, 62, 40, 8},
        },
    };
    const char* labels[8] = {"Dry Volume:", "Wet Volume:", "Delay (ms):", "LFO Delay:",
                             "Decline %:", "LFO Freq.:", "LFO Phase:", "Ratio:"};
    // A 0 means the pair has no bar of its own: pairs 3 to 7 get edits only, and the loop skips
    // their bars.
    const int bars[8][2] = {{IDC_FX_VOLUME1_BAR_LEFT, IDC_FX_VOLUME1_BAR_RIGHT},
                            {IDC_FX_VOLUME2_BAR_LEFT, IDC_FX_VOLUME2_BAR_RIGHT},
                            {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                            {IDC_FX_RATIO_BAR_LEFT, IDC_FX_RATIO_BAR_RIGHT}};
    const int units[2][2] = {{IDC_FX_VOLUME1_UNIT_LEFT, IDC_FX_VOLUME1_UNIT_RIGHT},
                             {IDC_FX_VOLUME2_UNIT_LEFT, IDC_FX_VOLUME2_UNIT_RIGHT}};
    for (int pair = 1; pair <= 8; ++pair) {
        const int y = 72 + (pair - 1) * 15;
        t.controls.push_back({IDC_STATIC, ControlKind::Static, labels[pair - 1], 7, y + 2, 60, 8});
        for (int channel = 0; channel < 2; ++channel) {
            // A bar in the left column starts at 70 + 54 = 124 and ends at 192, so the right
            // column at 196 clears it by 4.
            const int x = channel == 0 ? 70 : 196;
            t.controls.push_back(
                {FX_PAIR_EDITS[pair - 1][channel], ControlKind::Edit, "", x, y, 38, 12, CsGroupStart});
            // units has rows for pairs 1 and 2 only, so this test also keeps the index inside the
            // array.
            if (pair <= 2)
                t.controls.push_back({units[pair - 1][channel], ControlKind::Static, "", x + 40, y + 2, 12, 8});
            if (bars[pair - 1][channel])
                t.controls.push_back({bars[pair - 1][channel], ControlKind::ScrollBar, "", x + 54, y + 1, 68, 10});
        }
    }
    // Eight rows of 15 from 72 end at 192, and a gap of 4 gives 196. A new row count or spacing in
    // the loop must be repeated here.
    const int tail = 72 + 8 * 15 + 4;
    t.controls.push_back({IDC_STATIC, ControlKind::Static, "Use Scroll Tool for:", 7, tail + 2, 66, 8});
    t.controls.push_back({IDC_FX_SCROLL_TOOL, ControlKind::DropDownList, "", 72, tail, 80, 80, CsGroupStart});
    t.controls.push_back({IDC_FX_SCROLL_LEFT, ControlKind::ScrollBar, "", 160, tail + 1, 78, 10});
    t.controls.push_back({IDC_FX_SCROLL_RIGHT, ControlKind::ScrollBar, "", 244, tail + 1, 78, 10});
    // 196 + 18 = 214; the group box, 56 high, ends at 270, inside the template's cy of 280.
    const int presets = tail + 18;
    t.controls.push_back({IDC_STATIC, ControlKind::GroupBox, "Presets", 7, presets, 250, 56});
    t.controls.push_back({IDC_FX_PRESET_LIST, ControlKind::ListBox, "", 14, presets + 11, 130, 40, CsVScroll});
    t.controls.push_back({IDC_FX_PRESET_NAME, ControlKind::Edit, "", 150, presets + 11, 100, 12, CsGroupStart});
    t.controls.push_back({IDC_FX_PRESET_ADD, ControlKind::PushButton, "Add", 150, presets + 30, 48, 14});
    t.controls.push_back({IDC_FX_PRESET_REMOVE, ControlKind::PushButton, "Remove", 202, presets + 30, 48, 14});
    t.controls.push_back({IDOK, ControlKind::DefPushButton, "OK", 268, presets + 8, 54, 14});
    t.controls.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 268, presets + 28, 54, 14});
    return t;
}

// Gives left and right the same values, so a caller passes one number per setting.
FXPresetRecord ChorusRecord(const char* name, float dry, float wet, float delay, float lfoDelay)
{
    FXPresetRecord record(sizeof(ChorusPresetLayout));
    record.SetName(name);
    // layout is a local copy: the assignments reach the record only through Set below. Starting
    // from Get keeps whatever the record already holds in fields not assigned here.
    ChorusPresetLayout layout = record.Get<ChorusPresetLayout>();
    layout.volumes = {0, {dry, dry}, {0, 0}, {wet, wet}, {0, 0}};
    layout.delay[0] = layout.delay[1] = delay;
    layout.lfoDelay[0] = layout.lfoDelay[1] = lfoDelay;
    layout.lfoFrequency[0] = layout.lfoFrequency[1] = 1.0f;
    layout.lfoPhase[0] = layout.lfoPhase[1] = 90.0f;
    record.Set(layout);
    return record;
}

} // namespace

const DialogTemplate& EveryGroupTemplate()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // any dialog constructed from it.
    static const DialogTemplate everyGroup = BuildTemplate();
    return everyGroup;
}

EveryGroupDialog::EveryGroupDialog(const char* stem, int effectType) : CFXDialog(EveryGroupTemplate(), nullptr)
{
    m_bHasApplyTo = m_bHasUnits = m_bHasSlope = m_bHasLock = m_bHasScrollTool = m_bHasChannels = 1;
    // Iterating over pointers makes the assignments reach the members, not copies of them.
    for (FXVolumePair* volume : {&m_volume1, &m_volume2}) {
        volume->bHasEdits = volume->bHasSliders = 1;
        volume->minimum = -90.0f;
        volume->maximum = 10.0f;
        volume->dB[0] = volume->dB[1] = 0.0f;
    }
    // The pointer lets the loop write to the member pair even though each Range is const.
    struct Range {
        FXValuePair* pair;
        float minimum, maximum, value;
    };
    // The LFO delay starts at 5, below the delay's 20, so the chorus limit already holds when the
    // dialog opens.
    for (const Range& r : {Range{&m_value3, 0.0f, 100.0f, 20.0f}, Range{&m_value4, 0.0f, 100.0f, 5.0f},
                           Range{&m_value5, 0.0f, 100.0f, 50.0f}, Range{&m_value6, 0.01f, 10.0f, 1.0f},
                           Range{&m_value7, 0.0f, 360.0f, 90.0f}}) {
        r.pair->bPresent = 1;
        r.pair->minimum = r.minimum;
        r.pair->maximum = r.maximum;
        r.pair->value[0] = r.pair->value[1] = r.value;
    }
    m_bHasLockInitialFinal = 1;
    m_ratio = {1, {1.0f, 1.0f}, 0.5f, 2.0f, 1};
    m_bHasPresets = 1;
    // A stem longer than the array is cut to one character less than its size; a shorter one is
    // padded with zeros.
    std::strncpy(m_szPresetStem, stem, sizeof m_szPresetStem - 1);
    m_nEffectType = effectType;
}

// The records use the chorus layout, so a dialog with another stem, such as "reverb", gets no
// built-in presets.
void EveryGroupDialog::AddDefaultPresets(CListBox* list)
{
    if (std::strcmp(m_szPresetStem, "chorus") != 0)
        return;
    AddBuiltInPreset(list, ChorusRecord("Subtle", -3.0f, -12.0f, 20.0f, 5.0f));
    // The dry volume of -95 dB lies below the -90 dB minimum the constructor sets for the volume
    // pairs.
    AddBuiltInPreset(list, ChorusRecord("Quiet Dry", -95.0f, 0.0f, 40.0f, 10.0f));
}

// The scratch folders are members, so they exist before this body runs. Both folder settings are
// made before the application is created, and the application gets a plain pointer to the
// document, which the fixture keeps owning.
ToolsFixture::ToolsFixture(int channels)
{
    platform::testing::EnsureWindowSystem();
    setenv("WENDMOOR_PROGRAM_DIR", programFolder.Path().c_str(), 1);
    SetRunTempFolder(runFolder.Path().c_str());
    app = std::make_unique<CEditorApp>();
    doc = std::make_unique<CEditorDoc>();
    doc->channels = int16_t(channels);
    doc->bitsPerSample = 16;
    doc->dataLength = 4000;
    app->SetCurrentDoc(doc.get());
}

// Member destruction would also end the document before the application, but only after this body.
// The explicit resets make both go while the environment variable is still set.
ToolsFixture::~ToolsFixture()
{
    doc.reset();
    app.reset();
    unsetenv("WENDMOOR_PROGRAM_DIR");
}

// dynamic_cast turns a null pointer into null, so a missing control and one that is not a scroll
// bar both give -1, which no real position from 0 to 1000 can match.
int BarPosition(platform::testing::DialogDriver& user, int id)
{
    auto* bar = dynamic_cast<CScrollBar*>(user.Dialog().GetDlgItem(id));
    return bar ? bar->GetScrollPos() : -1;
}

// Setting the text alone does not leave the edit; moving the focus to the preset name does, and
// that makes the dialog take the value. The dialog must therefore have that edit.
void Type(platform::testing::DialogDriver& user, int id, const std::string& text)
{
    EXPECT_TRUE(user.SetText(id, text)) << id;
    EXPECT_TRUE(user.Focus(IDC_FX_PRESET_NAME));
}

// Without the list control the loop never starts, so a missing list and an empty one both give an
// empty vector.
std::vector<std::string> Listed(platform::testing::DialogDriver& user)
{
    auto* list = dynamic_cast<CListBox*>(user.Dialog().GetDlgItem(IDC_FX_PRESET_LIST));
    std::vector<std::string> names;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        std::string name;
        list->GetText(i, name);
        names.push_back(name);
    }
    return names;
}
