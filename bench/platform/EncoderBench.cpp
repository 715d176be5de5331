// Export speed of the three encoders against their codec libraries driven
// alone with the same settings (PlainEncoders.h).
//
// Makes a stereo 16-bit 44.1 kHz tone of 10 minutes (or the minutes given
// as the first argument) in memory and encodes it as MP3 at 128 kbit/s, Ogg
// Vorbis at a nominal 128 kbit/s and WMA at 128 kbit/s, each through its
// export encoder and its plain counterpart, best of two, into a scratch
// folder under the system temp folder (removed at the end). Prints the
// seconds and the ratio of each; the goal is at most 1.1.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "../BestSeconds.h"
#include "PlainEncoders.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "platform/Mp3Encoder.h"
#include "platform/OggVorbisEncoder.h"
#include "platform/WmaEncoder.h"

namespace {

constexpr int kRounds = 2;
constexpr int kRate = 44100;
constexpr int kChannels = 2;

void Report(const char* what, double ours, double plain)
{
    std::printf("%-28s %7.2f s   library alone %7.2f s   ratio %.2f\n", what, ours, plain, ours / plain);
}

} // namespace

int main(int argc, char** argv)
{
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 10;
    const std::vector<int16_t> frames = ToneSignal::Make(minutes * 60 * kRate, kChannels, kRate, 12000);
    const std::vector<uint8_t> bytes = BytesOf(frames);
    const platform::PcmInput input {bytes.data(), uint32_t(bytes.size()), kChannels, 16, kRate};
    ScratchFolder folder;
    const std::string ours = folder.File("ours");
    const std::string plain = folder.File("plain");
    const auto ok = [](const platform::EncodeOutcome& outcome) { return outcome.status == platform::EncodeStatus::Ok; };
    std::printf("%d minutes of 16-bit stereo at %d Hz\n", minutes, kRate);

    Report("MP3 128 kbit/s",
           BestSeconds(kRounds, [&] { return ok(platform::Mp3Encoder().Encode(input, {}, ours, {})); }),
           BestSeconds(kRounds, [&] { return PlainLameEncode(frames, kChannels, kRate, plain); }));
    Report("Ogg Vorbis 128 kbit/s",
           BestSeconds(kRounds, [&] { return ok(platform::OggVorbisEncoder().Encode(input, {}, ours, {})); }),
           BestSeconds(kRounds, [&] { return PlainVorbisEncode(frames, kChannels, kRate, plain); }));
    platform::WmaSettings wma;
    wma.qualityIndex = 0;
    Report("WMA 128 kbit/s",
           BestSeconds(kRounds, [&] { return ok(platform::WmaEncoder().Encode(input, wma, ours, {})); }),
           BestSeconds(kRounds, [&] { return PlainWmaEncode(frames, kChannels, kRate, plain); }));
    return 0;
}
