/*
 * Configures the shared tempo dialog for stretching with an initial and a final ratio, both
 * starting at 1.0, and builds its preset records from a small table.
 */
#include "StretchCompressDialog.h"

#include <cstring>

#include "FXResource.h"
#include "TempoToolResource.h"

namespace {

struct BuiltIn {
    const char* name;
    int32_t lock;
    float initial;
    float final;
};

// Ratios below 1 are the faster ones: Fast to Slow runs from 0.65 to 1.35. The lock is set where
// both ratios are equal.
const BuiltIn BUILT_IN[] = {
    {"Speed Up 25%", 1, 0.75f, 0.75f},
    {"Slow Down 25%", 1, 1.25f, 1.25f},
    {"Fast to Slow", 0, 0.65f, 1.35f},
    {"Slow to Fast", 0, 1.35f, 0.65f},
};

} // namespace

CStretchCompressDialog::CStretchCompressDialog() : CTempoToolDialog(IDD_STRETCH_COMPRESS, STRETCH_COMPRESS_TOOL)
{
    // A first opening without a highlighted section falls back to all
    // audio, never to the markers.
    m_nApplyTo = IDC_FX_APPLY_HIGHLIGHTED;
    m_ratio = {1, {1.0f, 1.0f}, 0.5f, 2.0f, 1};
    std::strncpy(m_szPresetStem, "stretch_compress", sizeof m_szPresetStem - 1);
}

void CStretchCompressDialog::AddDefaultPresets(platform::CListBox* list)
{
    for (const BuiltIn& preset : BUILT_IN) {
        FXPresetRecord record(sizeof(StretchCompressPresetLayout));
        // The layout is a local copy, so the edits reach the record only through Set.
        StretchCompressPresetLayout layout = record.Get<StretchCompressPresetLayout>();
        layout.lockInitialFinal = preset.lock;
        layout.ratio[0] = preset.initial;
        layout.ratio[1] = preset.final;
        record.Set(layout);
        record.SetName(preset.name);
        AddBuiltInPreset(list, record);
    }
}
