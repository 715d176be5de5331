/*
 * Appends two fixed blocks of controls to a dialog template that the caller owns. Insertion is at
 * the end, so the order of calls becomes the order of the controls, and the template's size,
 * caption and style stay as the caller set them.
 */
#include "FXTemplateGroups.h"

#include "FXResource.h"

using namespace platform;

void AddApplyToAndUnits(DialogTemplate* t)
{
    // Only the first radio and the units combo carry CsGroupStart, which keeps the three radios
    // together as one group.
    t->controls.insert(t->controls.end(), {
        {IDC_STATIC, ControlKind::GroupBox, "Apply To", 7, 4, 110, 52},
        {IDC_FX_APPLY_HIGHLIGHTED, ControlKind::RadioButton, "Highlighted Section", 14, 15, 98, 10, CsGroupStart},
        {IDC_FX_APPLY_MARKERS, ControlKind::RadioButton, "Between Markers", 14, 28, 98, 10},
        {IDC_FX_APPLY_ALL, ControlKind::RadioButton, "All Audio", 14, 41, 98, 10},
        {IDC_STATIC, ControlKind::Static, "Units:", 125, 10, 40, 8},
        {IDC_FX_UNITS, ControlKind::DropDownList, "", 168, 8, 72, 60, CsGroupStart},
    });
}

// With `y` = 60 the frame spans 60 to 118 and the list 71 to 113.
void AddPresetGroup(DialogTemplate* t, int y)
{
    t->controls.insert(t->controls.end(), {
        {IDC_STATIC, ControlKind::GroupBox, "Presets", 7, y, 250, 58},
        {IDC_FX_PRESET_LIST, ControlKind::ListBox, "", 14, y + 11, 122, 42, CsVScroll | CsGroupStart},
        {IDC_STATIC, ControlKind::Static, "Preset Name:", 142, y + 11, 108, 8},
        {IDC_FX_PRESET_NAME, ControlKind::Edit, "", 142, y + 21, 108, 12, CsGroupStart},
        {IDC_FX_PRESET_ADD, ControlKind::PushButton, "Add", 142, y + 38, 52, 14},
        {IDC_FX_PRESET_REMOVE, ControlKind::PushButton, "Remove", 198, y + 38, 52, 14},
    });
}
