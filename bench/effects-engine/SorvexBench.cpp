// Runs ten minutes of 44.1 kHz 16-bit stereo through the chorus, the flange
// and the ten-band equalizer in blocks as the editor feeds them, and the
// same signal through SoX's chorus, flanger and a chain of ten equalizer
// bands, and prints frames per second for each.
//
// Each figure is the best of three runs.
//
// Usage: SorvexBench [seconds]   (default 600)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

#include "Sorvex.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kRate = 44100;
constexpr int kChannels = 2;

// Music-like material: a few drifting partials and some noise.
std::vector<int16_t> MakeSignal(uint32_t frames)
{
    std::vector<int16_t> samples(size_t(frames) * kChannels);
    uint32_t noise = 12345;
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        for (int c = 0; c < kChannels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            const double value = 7000.0 * std::sin(2 * std::numbers::pi * (110.0 + c) * t)
                + 5000.0 * std::sin(2 * std::numbers::pi * 440.0 * t + 0.3 * std::sin(t))
                + 3000.0 * std::sin(2 * std::numbers::pi * 2500.0 * t)
                + 1500.0 * (double(noise >> 16) / 32768.0 - 1.0);
            samples[size_t(i) * kChannels + c] = int16_t(std::lround(value));
        }
    }
    return samples;
}

float Percent(float decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Chorus and flange: 16384 frames per call, as the editor passes them.
double RunPhaser(const std::vector<int16_t>& signal, uint32_t type, const Sorvex_Phaser_Parameters& parameters)
{
    constexpr uint32_t kBlock = 16384;
    CSorvex sorvex;
    sorvex.SetSizeOutputBufferSample(kBlock);
    sorvex.SetSizeMaxInputBufferSample(kBlock);
    sorvex.SetChannels(kChannels);
    int16_t number = -1;
    sorvex.AddEffect(type, &number, nullptr);
    Sorvex_Phaser_Parameters copy = parameters;
    sorvex.SetEffectParameters(number, &copy);

    const uint32_t frames = uint32_t(signal.size() / kChannels);
    std::vector<int16_t> block(size_t(kBlock) * kChannels);
    const Clock::time_point start = Clock::now();
    for (uint32_t at = 0; at < frames; at += kBlock) {
        const uint32_t count = std::min(kBlock, frames - at);
        std::copy_n(signal.begin() + size_t(at) * kChannels, size_t(count) * kChannels, block.begin());
        sorvex.ProcessAudio(block.data(), count);
    }
    return frames / Seconds(start);
}

// Equalizer: 88200 output frames per call, each call carrying the frames
// the chain asks for (silence past the end), as the editor does.
double RunEqualizer(const std::vector<int16_t>& signal)
{
    constexpr uint32_t kOutput = 88200;
    CSorvex sorvex;
    sorvex.SetSizeOutputBufferSample(kOutput);
    sorvex.SetSizeMaxInputBufferSample(kOutput + 8192);
    sorvex.SetChannels(kChannels);
    Sorvex_Equalizer_Init init{{60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000}, 4096};
    int16_t number = -1;
    sorvex.AddEffect(kSorvexEqualizer, &number, &init);
    const float gains[kSorvexEqualizerBands] = {1.4f, 1.2f, 1.0f, 0.8f, 0.7f, 0.9f, 1.1f, 1.3f, 1.2f, 1.0f};
    Sorvex_Equalizer_Parameters parameters{0, {}, {}};
    for (int b = 0; b < kSorvexEqualizerBands; ++b)
        parameters.leftGain[b] = parameters.rightGain[b] = gains[b];
    sorvex.SetEffectParameters(number, &parameters);

    const size_t total = signal.size() / kChannels;
    std::vector<int16_t> block(size_t(kOutput + 8192) * kChannels);
    size_t read = 0, written = 0;
    const Clock::time_point start = Clock::now();
    while (written < total) {
        const uint32_t asked = sorvex.GetMinSamplesNeededForOutput();
        const size_t available = std::min<size_t>(asked, total - std::min(read, total));
        std::copy_n(signal.begin() + read * kChannels, available * kChannels, block.begin());
        std::fill(block.begin() + available * kChannels, block.begin() + size_t(asked) * kChannels, 0);
        sorvex.ProcessAudio(block.data(), asked);
        read += asked;
        written += kOutput;
    }
    return total / Seconds(start);
}

// Runs sox over the raw file; frames per second, or 0 when it failed.
double RunSox(const std::string& raw, uint32_t frames, const std::string& effects)
{
    const std::string command = "sox -D -t raw -r 44100 -e signed-integer -b 16 -c 2 " + raw
        + " -t raw -r 44100 -e signed-integer -b 16 -c 2 /dev/null " + effects;
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0)
        return 0.0;
    return frames / Seconds(start);
}

std::string SoxEqualizerChain()
{
    const char* bands[] = {"60 1.5q +2.9", "170 1.5q +1.6", "310 1.5q 0", "600 1.5q -1.9", "1000 1.5q -3.1",
                           "3000 1.5q -0.9", "6000 1.5q +0.8", "12000 1.5q +2.3", "14000 1.5q +1.6",
                           "16000 1.5q 0"};
    std::string chain;
    for (const char* band : bands)
        chain += std::string(" equalizer ") + band;
    return chain;
}

// Best of three runs: the figures compare speed, not what else the machine
// was doing at the time.
template <class Run>
double Best(Run run)
{
    double best = 0.0;
    for (int i = 0; i < 3; ++i)
        best = std::max(best, run());
    return best;
}

void PrintRow(const char* name, double ours, double sox, double target)
{
    std::printf("%-10s %14.0f %14.0f %9.2fx  (target %.0fx)\n", name, ours, sox, sox > 0 ? ours / sox : 0.0, target);
}

} // namespace

int main(int argc, char** argv)
{
    const uint32_t seconds = argc > 1 ? uint32_t(std::atoi(argv[1])) : 600;
    const uint32_t frames = seconds * kRate;
    std::printf("Signal: %u s of 44.1 kHz 16-bit stereo (%u frames)\n", seconds, frames);
    const std::vector<int16_t> signal = MakeSignal(frames);

    char raw[] = "/tmp/sorvex-bench-XXXXXX";
    const int fd = mkstemp(raw);
    const bool written = fd >= 0
        && write(fd, signal.data(), signal.size() * sizeof(int16_t)) == ssize_t(signal.size() * sizeof(int16_t));
    if (fd >= 0)
        close(fd);
    const bool sox = written && std::system("command -v sox >/dev/null 2>&1") == 0;

    // The editor's "Typical Chorus" and "Typical Flange" presets.
    const Sorvex_Phaser_Parameters chorus{Percent(-4), Percent(-4), Percent(-5), Percent(-5), 0.7f, 0.7f,
                                          0.0f, 0.0f, 25.0f, 25.0f, 20.0f, 20.0f};
    const Sorvex_Phaser_Parameters flange{Percent(-8), Percent(-8), Percent(-6), Percent(-6), 0.5f, 0.5f,
                                          0.0f, 0.0f, 4.0f, 4.0f, 3.0f, 3.0f};

    const double ourChorus = Best([&] { return RunPhaser(signal, kSorvexChorus, chorus); });
    const double ourFlange = Best([&] { return RunPhaser(signal, kSorvexFlange, flange); });
    const double ourEqualizer = Best([&] { return RunEqualizer(signal); });
    const auto soxRun = [&](const std::string& effects) {
        return sox ? Best([&] { return RunSox(raw, frames, effects); }) : 0.0;
    };
    const double soxChorus = soxRun("chorus 0.63 0.9 25 0.56 0.7 2 -s");
    const double soxFlange = soxRun("flanger 4 3 0 71 0.5 sine 25 lin");
    const double soxEqualizer = soxRun(SoxEqualizerChain());
    unlink(raw);

    std::printf("%-10s %14s %14s %10s\n", "effect", "Sorvex fps", "SoX fps", "ratio");
    PrintRow("chorus", ourChorus, soxChorus, 1.0);
    PrintRow("flange", ourFlange, soxFlange, 1.0);
    PrintRow("equalizer", ourEqualizer, soxEqualizer, 2.0);
    if (!sox)
        std::printf("SoX was not run (not installed, or the temp file could not be written).\n");
    return 0;
}
