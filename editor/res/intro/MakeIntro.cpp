// Writes the recording the first run opens and plays: a short rising chime,
// made here note by note and encoded like any MP3 export. It runs at build
// time, so the program folder always carries it beside the program.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "platform/Mp3Encoder.h"

namespace {

constexpr int RATE = 44100;
constexpr double SECONDS = 3.5;

struct Note {
    double start;     // seconds
    double frequency; // Hz
    double pan;       // 0 left .. 1 right
};

// A rising major arpeggio that settles on the octave.
constexpr Note NOTES[] = {
    {0.00, 523.25, 0.30}, {0.18, 659.26, 0.45}, {0.36, 783.99, 0.60}, {0.54, 1046.50, 0.50},
};

// A bell-like tone: a few partials, the upper ones dying away faster.
double Voice(double t, double frequency)
{
    if (t < 0)
        return 0;
    const double attack = std::min(1.0, t / 0.006);
    double sum = 0;
    const double partials[][3] = {{1.0, 1.0, 1.6}, {2.0, 0.35, 3.0}, {3.0, 0.12, 5.0}, {4.2, 0.05, 8.0}};
    for (const auto& [ratio, level, decay] : partials)
        sum += level * std::exp(-decay * t) * std::sin(2 * std::numbers::pi * frequency * ratio * t);
    return attack * sum;
}

std::vector<int16_t> Chime()
{
    const size_t frames = size_t(SECONDS * RATE);
    std::vector<int16_t> samples(frames * 2);
    const double fadeOut = 0.4;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / RATE;
        double left = 0, right = 0;
        for (const Note& note : NOTES) {
            const double v = Voice(t - note.start, note.frequency);
            left += v * (1 - note.pan);
            right += v * note.pan;
        }
        const double tail = std::min(1.0, (SECONDS - t) / fadeOut);
        samples[2 * i] = int16_t(std::lround(std::clamp(left * tail * 9000, -32767.0, 32767.0)));
        samples[2 * i + 1] = int16_t(std::lround(std::clamp(right * tail * 9000, -32767.0, 32767.0)));
    }
    return samples;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeIntro <target.mp3>\n");
        return 2;
    }
    const std::vector<int16_t> samples = Chime();
    platform::PcmInput input;
    input.data = reinterpret_cast<const uint8_t*>(samples.data());
    input.bytes = uint32_t(samples.size() * sizeof(int16_t));
    input.channels = 2;
    input.bitsPerSample = 16;
    input.sampleRate = RATE;
    platform::Mp3Settings settings;
    settings.title = "Wendmoor Intro";
    settings.artist = "Wendmoor";
    const platform::EncodeOutcome outcome =
        platform::Mp3Encoder().Encode(input, settings, argv[1], [](uint32_t) { return true; });
    if (outcome.status != platform::EncodeStatus::Ok) {
        std::fprintf(stderr, "MakeIntro: %s\n", outcome.message.c_str());
        return 1;
    }
    return 0;
}
