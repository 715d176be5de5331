#include "Sorvex.h"
#include "SorvexTool.h"
#include "SorvexToolParameters.h"

namespace {

// Band centres in Hz, then the transform length the library works with.
constexpr Sorvex_Equalizer_Init EQUALIZER_INIT = {{60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000}, 4096};

bool AddEqualizer(CSorvex& chain, int32_t effectType, const SorvexToolParameters& parameters)
{
    Sorvex_Equalizer_Init init = EQUALIZER_INIT;
    Sorvex_Equalizer_Parameters equalizer = parameters.equalizer;
    return AddConfiguredEffect(chain, effectType, &init, &equalizer);
}

} // namespace

const SorvexTool EQUALIZER_TOOL{"CEqualizerDialog", 6, 88200, 96392, 176400, &AddEqualizer};
