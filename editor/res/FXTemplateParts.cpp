/*
 * Appends the blocks of controls that effect dialogs have in common, from fixed groups to rows of
 * boxes computed from a list. Callers pass a template and a top position, and stack blocks by
 * choosing positions that clear the ones before. Nothing checks for overlap or for a dialog too
 * small to hold them.
 */
#include "FXTemplateParts.h"

#include "FXResource.h"

using namespace platform;

void AddApplyTo(DialogTemplate* t)
{
    t->controls.insert(t->controls.end(), {
        {IDC_STATIC, ControlKind::GroupBox, "Apply To", 7, 4, 110, 52},
        {IDC_FX_APPLY_HIGHLIGHTED, ControlKind::RadioButton, "Highlighted Section", 14, 15, 98, 10, CsGroupStart},
        {IDC_FX_APPLY_MARKERS, ControlKind::RadioButton, "Between Markers", 14, 28, 98, 10},
        {IDC_FX_APPLY_ALL, ControlKind::RadioButton, "All Audio", 14, 41, 98, 10},
        {IDC_STATIC, ControlKind::Static, "Units:", 125, 10, 40, 8},
        {IDC_FX_UNITS, ControlKind::DropDownList, "", 168, 8, 72, 60, CsGroupStart},
    });
}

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

// The preset frame ends at x = 257, so `buttonsX` has to be larger for OK and Cancel to stand
// clear of it.
void AddPresetsAndButtons(DialogTemplate* t, int y, int buttonsX)
{
    AddPresetGroup(t, y);
    t->controls.insert(t->controls.end(), {
        {IDOK, ControlKind::DefPushButton, "OK", buttonsX, y + 6, 54, 14, CsGroupStart},
        {IDCANCEL, ControlKind::PushButton, "Cancel", buttonsX, y + 24, 54, 14},
    });
}

// An empty span adds nothing, and an odd count leaves the last box alone on the left.
void AddPairBoxes(DialogTemplate* t, std::span<const FXPairBox> boxes, int top)
{
    // Only pairs 1 and 2 have rows here, so `withUnits` may be set for those two alone.
    const int units[2][2] = {{IDC_FX_VOLUME1_UNIT_LEFT, IDC_FX_VOLUME1_UNIT_RIGHT},
                             {IDC_FX_VOLUME2_UNIT_LEFT, IDC_FX_VOLUME2_UNIT_RIGHT}};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const FXPairBox& box = boxes[i];
        // Box 3 with `top` = 60 lands at x = 168, y = 98: second column, second row, with gaps of
        // 6 both ways.
        const int x = 7 + int(i % 2) * 161;
        const int y = top + int(i / 2) * 38;
        t->controls.push_back({IDC_STATIC, ControlKind::GroupBox, box.caption, x, y, 155, 32});
        for (int channel = 0; channel < 2; ++channel) {
            // For a box at x = 168 the right channel starts at 250, its edit at 273 and its unit
            // at 309, ending at 321, just inside the frame's edge at 323.
            const int cx = x + 6 + channel * 76;
            t->controls.push_back({IDC_STATIC, ControlKind::Static, channel == 0 ? "Left:" : "Right:", cx, y + 15,
                                   22, 8});
            // `pair` counts from 1 and the table from 0, hence the subtraction; a pair of 0 would
            // index before the table.
            t->controls.push_back({FX_PAIR_EDITS[box.pair - 1][channel], ControlKind::Edit, "", cx + 23, y + 13, 34,
                                   12, CsGroupStart});
            if (box.withUnits)
                t->controls.push_back({units[box.pair - 1][channel], ControlKind::Static, "", cx + 59, y + 15, 12,
                                       8});
        }
    }
}

// The frame is 316 wide, the same as two pair boxes and their gap (155 + 6 + 155), so its edges
// line up with the rows from AddPairBoxes.
void AddScrollTool(DialogTemplate* t, int y)
{
    t->controls.insert(t->controls.end(), {
        {IDC_STATIC, ControlKind::GroupBox, "Scroll Tool", 7, y, 316, 44},
        {IDC_STATIC, ControlKind::Static, "Use Scroll Tool for:", 14, y + 13, 70, 8},
        {IDC_FX_SCROLL_TOOL, ControlKind::DropDownList, "", 86, y + 11, 90, 90, CsGroupStart},
        {IDC_STATIC, ControlKind::Static, "Scroll Value", 14, y + 29, 50, 8},
        {IDC_FX_SCROLL_LEFT, ControlKind::ScrollBar, "", 66, y + 28, 120, 10, CsGroupStart},
        {IDC_FX_SCROLL_RIGHT, ControlKind::ScrollBar, "", 196, y + 28, 120, 10, CsGroupStart},
    });
}
