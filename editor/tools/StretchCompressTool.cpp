/*
 * Gives stretch/compress its tempo-library entry, which passes the ratio on as it stands.
 */
#include "TempoTool.h"
#include "quenlit.h"

namespace {

void SetTempoRatio(CQuenlit& engine, float ratio)
{
    engine.SetTempo(ratio);
}

} // namespace

const TempoTool STRETCH_COMPRESS_TOOL{"CStretchCompressDialog", &SetTempoRatio};
