// The dialogs of the program's own delay effects: echo, reverb and multi voice.
#include "DialogResources.h"
#include "FXResource.h"
#include "FXTemplateParts.h"

using namespace platform;

namespace {

// Tops of the stacked parts, shared by all three dialogs. Whatever is placed from PAIRS_TOP on
// must end above SCROLL_TOOL_TOP.
constexpr int PAIRS_TOP = 62;
constexpr int SCROLL_TOOL_TOP = 140;
constexpr int PRESETS_TOP = 190;

DialogTemplate DelayEffectTemplate(int id, const char* caption)
{
    // Holds only the part above the value pairs. The caller adds its own boxes and then calls
    // AddScrollToolAndPresets, so the control list runs from top to bottom.
    DialogTemplate t{.id = id, .caption = caption, .cx = 330, .cy = 252, .fontFace = "Microsoft Sans Serif",
                     .controls = {}};
    AddApplyTo(&t);
    t.controls.push_back({IDC_FX_LOCK, ControlKind::CheckBox, "Lock Left and Right Channels", 125, 28, 120, 10,
                          CsGroupStart});
    return t;
}

void AddScrollToolAndPresets(DialogTemplate* t)
{
    AddScrollTool(t, SCROLL_TOOL_TOP);
    AddPresetsAndButtons(t, PRESETS_TOP, 268);
}

DialogTemplate DeclineEffectTemplate(int id, const char* caption)
{
    DialogTemplate t = DelayEffectTemplate(id, caption);
    // The number is the value pair the box stands for. The decline uses pair 5, not 4, so code
    // that reads it must ask for pair 5.
    const FXPairBox boxes[] = {{"Dry Volume Level", 1, true},
                               {"Wet Volume Level", 2, true},
                               {"Delay in Milliseconds", 3, false},
                               {"Decline Percentage", 5, false}};
    AddPairBoxes(&t, boxes, PAIRS_TOP);
    AddScrollToolAndPresets(&t);
    return t;
}

} // namespace

DialogTemplate EchoDialogTemplate()
{
    // Echo and reverb differ in id and caption alone; a change to DeclineEffectTemplate alters
    // both.
    return DeclineEffectTemplate(IDD_ECHO, "Echo / Delay");
}

DialogTemplate ReverbDialogTemplate()
{
    return DeclineEffectTemplate(IDD_REVERB, "Reverb");
}

// The voice count takes the place the decline has in the others.
DialogTemplate MultiVoiceDialogTemplate()
{
    DialogTemplate t = DelayEffectTemplate(IDD_MULTI_VOICE, "Multi Voice");
    const FXPairBox boxes[] = {{"Dry Volume Level", 1, true},
                               {"Wet Volume Level", 2, true},
                               {"Delay in Milliseconds", 3, false}};
    AddPairBoxes(&t, boxes, PAIRS_TOP);
    const int x = 168;
    // The voices box spans 100 to 132, which leaves 8 units before the scroll tool at 140.
    const int y = PAIRS_TOP + 38;
    // Positions are offsets from x and y, so the box moves as a whole. Across, the label ends at x
    // + 68 where the trackbar starts, and the edit ends at x + 148, inside the width of 155.
    t.controls.insert(t.controls.end(), {
        {IDC_STATIC, ControlKind::GroupBox, "Voices", x, y, 155, 32},
        {IDC_STATIC, ControlKind::Static, "Additional Voices:", x + 6, y + 15, 62, 8},
        {IDC_MULTI_VOICE_BAR, ControlKind::Trackbar, "", x + 68, y + 12, 54, 14, CsGroupStart},
        {IDC_MULTI_VOICE_COUNT, ControlKind::Edit, "", x + 124, y + 13, 24, 12, CsReadOnly | CsCenter},
    });
    AddScrollToolAndPresets(&t);
    return t;
}
