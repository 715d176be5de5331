#include "ChorusDialog.h"

#include "FXResource.h"

namespace {

// Names as users have always seen them, the misspelt one included.
constexpr CFlangeDialog::PhaserPreset CHORUS_PRESETS[] = {
    {"Typical Chorus", 1, {-4, -4}, {-5, -5}, {25, 25}, {20, 20}, 0.7f, {0, 0}},
    {"Doubler Effect", 1, {-6, -6}, {-6, -6}, {15, 15}, {2, 2}, 0.2f, {0, 0}},
    {"Expansive Chours", 1, {-4, -4}, {-4, -4}, {50, 50}, {40, 40}, 0.5f, {180, 0}},
    {"Up and Down", 0, {-90, -90}, {0, 0}, {51, 51}, {50, 50}, 3, {0, 0}},
    {"Distant Chorus", 0, {-9, -9}, {-2, -2}, {60, 10}, {10, 0}, 0.2f, {180, 0}},
};

} // namespace

// The initial delay of 25 ms is the typical chorus's, well inside the range.
CChorusDialog::CChorusDialog() : CFlangeDialog(IDD_CHORUS, "chorus", CHORUS_TOOL, {10.0f, 60.0f, 25.0f, 50.0f, 3.0f}) {}

void CChorusDialog::AddDefaultPresets(platform::CListBox* list)
{
    AddPhaserPresets(list, CHORUS_PRESETS);
}
