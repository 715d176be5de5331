// Fuzzes Torvane with damaged copies of its fixture.
#include "DecoderFuzz.h"

namespace {

const bool prepared = PrepareDecoderFuzz(DecoderKind::Wma);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)prepared;
    return FuzzDecoder(DecoderKind::Wma, data, size);
}
