// Fuzzes the three export encoders with the numbers a caller hands them
// (format, bit rate or quality, tags) and arbitrary sample data; aborts when
// an outcome and the files left behind disagree.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "SlowCallCheck.h"
#include "platform/File.h"
#include "platform/Mp3Encoder.h"
#include "platform/OggVorbisEncoder.h"
#include "platform/WmaEncoder.h"

namespace {

// Aborting makes libFuzzer report the run as a crash and keep the input, and it works in builds
// where assert is compiled out.
void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// Count() may give any 32-bit number; these sizes must stay small.
size_t Bounded(FuzzInput& in, uint32_t max)
{
    const uint32_t count = in.Count(max);
    return count < max ? count : max;
}

std::string Text(FuzzInput& in)
{
    // Up to 200 bytes of any value, so tags may hold zero bytes and invalid UTF-8.
    std::string text(Bounded(in, 200), ' ');
    for (char& c : text)
        c = char(in.Byte());
    return text;
}

int Rate(FuzzInput& in)
{
    static constexpr int kRates[] = {8000, 11025, 22050, 44100, 48000, 96000, 1, 7999, 200000, 0, -44100};
    // About 200 runs in 256 take a listed rate, good or bad; the rest take any 32-bit number,
    // which may turn negative in the cast.
    return in.Byte() < 200 ? kRates[in.Below(std::size(kRates))] : int(in.U32());
}

int BitRate(FuzzInput& in)
{
    static constexpr int kBitRates[] = {8, 32, 64, 128, 160, 320, 0, -1, 1000};
    return in.Byte() < 200 ? kBitRates[in.Below(std::size(kBitRates))] : int(in.U32());
}

platform::EncodeOutcome Encode(FuzzInput& in, const platform::PcmInput& pcm, const std::string& target,
                               const platform::EncodeProgress& progress)
{
    switch (in.Below(3)) {
    case 0: {
        // Braces evaluate their items from left to right, so the same input bytes fill the same
        // fields on each replay. The second value runs from -2 to 157.
        platform::Mp3Settings settings {BitRate(in), int(in.Below(160)) - 2, Text(in), Text(in), Text(in), Text(in),
                                        Text(in)};
        return platform::Mp3Encoder().Encode(pcm, settings, target, progress);
    }
    case 1: {
        platform::OggVorbisSettings settings {BitRate(in), {}};
        for (size_t n = Bounded(in, 6); n > 0; --n)
            settings.comments.emplace_back(Text(in), Text(in));
        return platform::OggVorbisEncoder().Encode(pcm, settings, target, progress);
    }
    default: {
        // Runs from -1 to 6, one step beyond each end of the indexes 0 to 5.
        platform::WmaSettings settings {int(in.Below(8)) - 1, Text(in), Text(in), Text(in), Text(in), Text(in)};
        return platform::WmaEncoder().Encode(pcm, settings, target, progress);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    // Kept across runs, so each run must leave it empty for the file counts below to hold.
    static ScratchFolder folder;
    const std::string target = folder.File("out");
    const int channels = int(in.Below(4));
    const int bits = in.Byte() < 230 ? (in.Byte() & 1 ? 16 : 8) : int(in.Below(40));
    const int rate = Rate(in);
    // 0 means never cancel; 3 lets two progress calls pass and stops at the third.
    const uint32_t stopAt = in.Count(8);
    // The size is not rounded to whole frames, so the data may end in the middle of one.
    std::vector<uint8_t> samples(Bounded(in, 8192));
    for (uint8_t& b : samples)
        b = in.Byte();
    const platform::PcmInput pcm {samples.data(), uint32_t(samples.size()), channels, bits, rate};
    uint32_t calls = 0;
    const auto progress = [&](uint32_t done) {
        Require(done <= pcm.bytes, "progress past the end of the data");
        return stopAt == 0 || ++calls < stopAt;
    };
    platform::EncodeOutcome outcome;
    {
        SlowCallCheck check("Encode");
        outcome = Encode(in, pcm, target, progress);
    }
    std::vector<std::string> names;
    platform::ListFolder(folder.Path(), &names);
    if (outcome.status == platform::EncodeStatus::Ok) {
        Require(PathExists(target), "no file after a successful encode");
        // The listing includes the two dot entries: 3 names mean the target alone, 2 mean an empty
        // folder.
        Require(names.size() == 3, "a stray file beside the target");
    } else {
        // A cancel is the caller's own doing and needs no message; other failures must explain
        // themselves.
        Require(outcome.status == platform::EncodeStatus::Cancelled || !outcome.message.empty(),
                "failure without a message");
        Require(names.size() == 2, "a file left behind after a failure or cancel");
    }
    std::remove(target.c_str());
    return 0;
}
