// LameDecode(mp3Path, waveOutput, progress) -> DECODER_OK,
// DECODER_ENDED_EARLY, DECODER_CANCELLED or DECODER_FAILED. The wave file
// exists only after the first two.
#include "Export.h"
#include "Mp3Reader.h"
#include "OutsideDecoders.h"
#include "ProgressReporter.h"
#include "SourceFile.h"
#include "WaveFileWriter.h"

OUTSIDE_EXPORT int LameDecode(const char* mp3Path, const char* waveOutput, DecoderProgress progress)
{
    SourceFile input(mp3Path);
    // The same-file check has to come before the WaveFileWriter below is made, since writing the
    // output would destroy the source.
    if (!input.IsOpen() || waveOutput == nullptr || input.IsSameFileAs(waveOutput))
        return DECODER_FAILED;
    // The reader borrows the descriptor, so input is declared first and destroyed last.
    Mp3Reader mp3(input.Descriptor(), input.Size());
    if (!mp3.Open())
        return DECODER_FAILED;
    WaveFileWriter wave(waveOutput);
    if (!wave.Start(mp3.Channels(), mp3.SampleRate()))
        return DECODER_FAILED;
    ProgressReporter reporter(progress);
    const int result = DecoderResultOf(mp3.DecodeInto(wave, reporter));
    // An early end still goes through Finish, which replaces the zeroed placeholder header with
    // the real sizes and commits the file.
    if (result != DECODER_OK && result != DECODER_ENDED_EARLY)
        return result;
    return wave.Finish() ? result : DECODER_FAILED;
}
