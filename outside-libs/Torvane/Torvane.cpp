// Torvane(source, pcmOutput, &channels, &bits, &sampleRate, progress).
// No result: after a failure *channels is 0 and the PCM file is empty or
// gone; after a cancel *channels keeps the stream's count (the caller tells
// a cancel by its own flag); after success all three outputs are filled.
#include "AsfDataObject.h"
#include "Export.h"
#include "OutputFile.h"
#include "OutsideDecoders.h"
#include "ProgressReporter.h"
#include "SourceFile.h"
#include "WmaReader.h"

namespace {

// The decode proper; DECODER_OK, DECODER_CANCELLED or DECODER_FAILED.
int Decode(const char* source, const char* pcmOutput, int16_t* channels, int16_t* bits, int32_t* sampleRate,
           DecoderProgress progress)
{
    SourceFile input(source);
    if (!input.IsOpen() || pcmOutput == nullptr || input.IsSameFileAs(pcmOutput) ||
        !AsfDataObjectIsWhole(input.Descriptor(), input.Size()))
        return DECODER_FAILED;
    WmaReader wma(input.Descriptor(), input.Size());
    if (!wma.Open())
        return DECODER_FAILED;
    *channels = int16_t(wma.Channels());
    OutputFile output(pcmOutput);
    if (!output.IsOpen())
        return DECODER_FAILED;
    ProgressReporter reporter(progress);
    const int result = DecoderResultOf(wma.DecodeInto(output, reporter));
    if (result != DECODER_OK)
        return result;
    if (!output.Commit())
        return DECODER_FAILED;
    *bits = 16;
    *sampleRate = wma.SampleRate();
    return DECODER_OK;
}

} // namespace

OUTSIDE_EXPORT void Torvane(const char* source, const char* pcmOutput, int16_t* channels, int16_t* bits,
                            int32_t* sampleRate, DecoderProgress progress)
{
    if (channels == nullptr)
        return;
    if (bits == nullptr || sampleRate == nullptr ||
        Decode(source, pcmOutput, channels, bits, sampleRate, progress) == DECODER_FAILED)
        *channels = 0;
}
