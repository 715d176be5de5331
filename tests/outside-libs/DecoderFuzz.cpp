/*
 * Damages a fixture as the fuzz input directs, decodes it and aborts when result and output
 * disagree, which the fuzzer sees as a crash. The loaded decoders and the scratch folder are kept
 * between inputs.
 */
#include "DecoderFuzz.h"

#include <cstdio>
#include <cstdlib>

#include "FixtureMutation.h"
#include "ScratchFolder.h"

namespace {

OutsideDecoderCalls& Calls()
{
    static OutsideDecoderCalls calls;
    return calls;
}

} // namespace

bool PrepareDecoderFuzz(DecoderKind kind)
{
    // Asking for the fixture makes it now, so its encoding is not counted in the first input's
    // time.
    return Calls().AllLoaded() && !FixtureOf(kind).empty();
}

int FuzzDecoder(DecoderKind kind, const uint8_t* data, size_t size)
{
    OutsideDecoderCalls& calls = Calls();
    static ScratchFolder folder;
    if (!calls.AllLoaded()) {
        std::fprintf(stderr, "decoders not found in the program folder\n");
        std::abort();
    }
    const std::string source = folder.File(std::string("in.") + ExtensionOf(kind));
    const std::string output = folder.File("out");
    WriteBytes(source, MutateFixture(FixtureOf(kind), data, size));
    const DecodeCheck check = DecodeAndCheckOutput(calls, kind, source, output, false);
    if (!check.fault.empty()) {
        std::fprintf(stderr, "%s\n", check.fault.c_str());
        std::abort();
    }
    // The next input reuses this path and is checked as having had no output before.
    std::remove(output.c_str());
    return 0;
}
