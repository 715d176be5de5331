#include "Sorvex.h"
#include "SorvexTool.h"
#include "SorvexToolParameters.h"

namespace {

// The library keeps its own copy of the record.
bool AddPhaser(CSorvex& chain, int32_t effectType, const SorvexToolParameters& parameters)
{
    Sorvex_Phaser_Parameters phaser = parameters.phaser;
    return AddConfiguredEffect(chain, effectType, nullptr, &phaser);
}

} // namespace

// The chorus is the flange's effect with longer delays; both need no init record.
const SorvexTool FLANGE_TOOL{"CFlangeDialog", 4, 16384, 16384, 8192, &AddPhaser};
const SorvexTool CHORUS_TOOL{"CChorusDialog", 3, 16384, 16384, 8192, &AddPhaser};
