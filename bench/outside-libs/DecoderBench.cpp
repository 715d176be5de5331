// Decoding speed of Pellmire's LameDecode, Torvane and the Ogg Vorbis decode
// against the codec libraries' plain decode loops (PlainDecoders.h).
//
// Encodes a stereo 44.1 kHz tone of 30 minutes (or the minutes given as the
// first argument) as MP3, Ogg Vorbis and WMA into a scratch folder under the
// system temp folder (this alone takes a minute or more), then times each
// decoder and its plain counterpart, best of three, both writing their
// output into the same folder. The MP3 import also runs Drovask on the wave
// LameDecode wrote, so that pair is shown too. Prints the seconds and the
// ratio of each; the goal is at most 1.3. The folder is removed at the end.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "../BestSeconds.h"
#include "../LongToneFiles.h"
#include "OutsideDecoders.h"
#include "PlainDecoders.h"
#include "QuietDecoding.h"
#include "ScratchFolder.h"
#include "platform/OggVorbisDecoder.h"
#include "platform/OutsideLibrary.h"

namespace {

constexpr int ROUNDS = 3;

void Report(const char* what, double ours, double plain)
{
    std::printf("%-34s %7.2f s   plain %7.2f s   ratio %.2f\n", what, ours, plain, ours / plain);
}

} // namespace

int main(int argc, char** argv)
{
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 30;
    if (minutes <= 0)
        return 2;
    const platform::OutsideLibrary pellmire("Pellmire.dll");
    const platform::OutsideLibrary drovask("Drovask.dll");
    const platform::OutsideLibrary torvane("Torvane.dll");
    const auto lameDecode = pellmire.ExportAs<LameDecodeFunction>("LameDecode");
    const auto drovaskDecode = drovask.ExportAs<DrovaskFunction>("Drovask");
    const auto torvaneDecode = torvane.ExportAs<TorvaneFunction>("Torvane");
    if (!lameDecode || !drovaskDecode || !torvaneDecode) {
        std::fprintf(stderr, "decoders not found in the program folder\n");
        return 1;
    }

    ScratchFolder folder;
    const LongToneFiles files(folder, minutes);
    const std::string &mp3 = files.mp3, &ogg = files.ogg, &wma = files.wma;
    const std::string wave = folder.File("out.wav"), pcm = folder.File("out.pcm"), plain = folder.File("plain.pcm");

    const double mp3Plain = BestSeconds(ROUNDS, [&] { return PlainMpg123Decode(mp3, plain); });
    const double mp3Ours = BestSeconds(ROUNDS, [&] { return lameDecode(mp3.c_str(), wave.c_str(), IgnoreProgress) == DECODER_OK; });
    const double waveOurs = BestSeconds(ROUNDS, [&] {
        int16_t bits, channels;
        int32_t rate, perSecond;
        uint32_t bytes;
        return drovaskDecode(wave.c_str(), pcm.c_str(), &bits, &channels, &rate, &perSecond, &bytes, IgnoreProgress) ==
               DECODER_OK;
    });
    Report("MP3: LameDecode", mp3Ours, mp3Plain);
    Report("MP3: LameDecode then Drovask", mp3Ours + waveOurs, mp3Plain);

    const double oggPlain = BestSeconds(ROUNDS, [&] { return PlainVorbisfileDecode(ogg, plain); });
    const double oggOurs = BestSeconds(ROUNDS, [&] {
        SilentListener listener;
        return platform::OggVorbisDecoder(listener).Decode(ogg, pcm).status == platform::OggVorbisStatus::Ok;
    });
    Report("Ogg Vorbis: decode", oggOurs, oggPlain);

    const double wmaPlain = BestSeconds(ROUNDS, [&] { return PlainLibavDecode(wma, plain); });
    const double wmaOurs = BestSeconds(ROUNDS, [&] {
        int16_t channels, bits;
        int32_t rate;
        torvaneDecode(wma.c_str(), pcm.c_str(), &channels, &bits, &rate, IgnoreProgress);
        return channels == 2;
    });
    Report("WMA: Torvane", wmaOurs, wmaPlain);
    return 0;
}
