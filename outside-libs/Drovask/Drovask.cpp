// Drovask(source, pcmOutput, &bits, &channels, &sampleRate, &bytesPerSecond,
//         &pcmBytes, progress) -> DECODER_OK, DECODER_ENDED_EARLY,
// DECODER_CANCELLED or DECODER_FAILED. The outputs are filled only on the
// first two.
#include "Export.h"
#include "OutputFile.h"
#include "OutsideDecoders.h"
#include "ProgressReporter.h"
#include "SourceFile.h"
#include "WaveDataChunk.h"
#include "WaveReader.h"

// Copies the source's samples into the output and commits that output only once the other checks
// have passed. The out parameters are written last, after the commit, so a failed call leaves them
// as they were.
OUTSIDE_EXPORT int Drovask(const char* source, const char* pcmOutput, int16_t* bits, int16_t* channels,
                           int32_t* sampleRate, int32_t* bytesPerSecond, uint32_t* pcmBytes,
                           DecoderProgress progress)
{
    if (!bits || !channels || !sampleRate || !bytesPerSecond || !pcmBytes || !pcmOutput)
        return DECODER_FAILED;
    SourceFile input(source);
    if (!input.IsOpen() || input.IsSameFileAs(pcmOutput))
        return DECODER_FAILED;
    // The cut check needs the descriptor while the source still holds it; Release below hands it
    // to the reader, which closes it.
    const bool whole = WaveDataChunkIsWhole(input.Descriptor(), input.Size());
    const uint64_t size = input.Size();
    WaveReader wave(input.Release(), size);
    if (!wave.IsWave())
        return DECODER_FAILED;
    OutputFile output(pcmOutput);
    if (!output.IsOpen())
        return DECODER_FAILED;

    ProgressReporter reporter(progress);
    bool cancelled = false;
    // Samples of 24, 32 or 64 bits are not copied: the call can still succeed, giving their width
    // in bits.
    if (wave.CanPassThrough() && !wave.CopyFrames(output, reporter, &cancelled))
        return cancelled ? DECODER_CANCELLED : DECODER_FAILED;
    // Worked out in 64 bits because the product can pass 32: 64 channels of 8 bytes at 4194304 Hz
    // give 2147483648, one above INT32_MAX, and are refused below.
    const int64_t perSecond = int64_t(wave.SampleRate()) * wave.Channels() * (wave.Bits() / 8);
    // Cut before its first whole frame, a file holds no audio to open.
    const bool endedEarly = !whole && wave.CanPassThrough();
    if (perSecond > INT32_MAX || (endedEarly && output.Written() == 0) || !output.Commit())
        return DECODER_FAILED;

    *bits = int16_t(wave.Bits());
    *channels = int16_t(wave.Channels());
    *sampleRate = wave.SampleRate();
    *bytesPerSecond = int32_t(perSecond);
    *pcmBytes = uint32_t(output.Written());
    return endedEarly ? DECODER_ENDED_EARLY : DECODER_OK;
}
