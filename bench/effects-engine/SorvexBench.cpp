// Runs ten minutes of 44.1 kHz 16-bit stereo through the chorus, the flange
// and the ten-band equalizer in blocks as the editor feeds them, and the
// same file through SoX's chorus, flanger and a chain of ten equalizer
// bands, and prints frames per second for each, their ratio and the goal.
//
// The signal is written once to a wave file, and both sides read that file
// and write their result to /dev/null: SoX by name, ours block by block as
// the editor reads its work file. The rounds alternate the sides (see
// SideBySide.h).
//
// Usage: SorvexBench [seconds] [rounds]   (default 600 and 5)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "ScratchFolder.h"
#include "SideBySide.h"
#include "Sorvex.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kRate = 44100;
constexpr int kChannels = 2;
constexpr long kWaveHeader = 44;

// Music-like material: a few drifting partials and some noise, as the
// bytes of a wave file's data chunk.
std::vector<uint8_t> MakeSignal(uint32_t frames)
{
    std::vector<uint8_t> bytes(size_t(frames) * kChannels * 2);
    uint32_t noise = 12345;
    size_t at = 0;
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        for (int c = 0; c < kChannels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            const double value = 7000.0 * std::sin(2 * std::numbers::pi * (110.0 + c) * t)
                + 5000.0 * std::sin(2 * std::numbers::pi * 440.0 * t + 0.3 * std::sin(t))
                + 3000.0 * std::sin(2 * std::numbers::pi * 2500.0 * t)
                + 1500.0 * (double(noise >> 16) / 32768.0 - 1.0);
            const auto sample = uint16_t(int16_t(std::lround(value)));
            bytes[at++] = uint8_t(sample);
            bytes[at++] = uint8_t(sample >> 8);
        }
    }
    return bytes;
}

float Percent(float decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}

// The wave file's samples, read in blocks as the editor reads them, and the
// results written on. The file's data starts after the plain header.
class WaveStream {
public:
    explicit WaveStream(const std::string& wave)
        : m_In(std::fopen(wave.c_str(), "rb")), m_Out(std::fopen("/dev/null", "wb"))
    {
        if (!m_In || !m_Out || std::fseek(m_In, kWaveHeader, SEEK_SET) != 0) {
            std::fprintf(stderr, "cannot read %s\n", wave.c_str());
            std::exit(1);
        }
    }
    ~WaveStream()
    {
        std::fclose(m_In);
        std::fclose(m_Out);
    }
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;

    // Up to `frames` frames into `block`, silence after the end; the frames read.
    size_t Read(int16_t* block, size_t frames)
    {
        const size_t got = std::fread(block, sizeof(int16_t) * kChannels, frames, m_In);
        std::fill(block + got * kChannels, block + frames * kChannels, int16_t(0));
        return got;
    }
    void Write(const int16_t* block, size_t frames) { std::fwrite(block, sizeof(int16_t) * kChannels, frames, m_Out); }

private:
    std::FILE* m_In;
    std::FILE* m_Out;
};

double SecondsOf(const std::function<void()>& run)
{
    const Clock::time_point start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Chorus and flange: 16384 frames per call, as the editor passes them.
double RunPhaser(const std::string& wave, uint32_t type, const Sorvex_Phaser_Parameters& parameters)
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

    std::vector<int16_t> block(size_t(kBlock) * kChannels);
    return SecondsOf([&] {
        WaveStream stream(wave);
        while (const size_t count = stream.Read(block.data(), kBlock)) {
            sorvex.ProcessAudio(block.data(), uint32_t(count));
            stream.Write(block.data(), count);
        }
    });
}

// Equalizer: 88200 output frames per call, each call carrying the frames
// the chain asks for (silence past the end), as the editor does.
double RunEqualizer(const std::string& wave, uint32_t frames)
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

    std::vector<int16_t> block(size_t(kOutput + 8192) * kChannels);
    return SecondsOf([&] {
        WaveStream stream(wave);
        for (size_t written = 0; written < frames; written += kOutput) {
            const uint32_t asked = sorvex.GetMinSamplesNeededForOutput();
            stream.Read(block.data(), asked);
            sorvex.ProcessAudio(block.data(), asked);
            stream.Write(block.data(), std::min<size_t>(kOutput, frames - written));
        }
    });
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

} // namespace

int main(int argc, char** argv)
{
    const uint32_t seconds = argc > 1 ? uint32_t(std::atoi(argv[1])) : 600;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const uint32_t frames = seconds * kRate;
    std::printf("Signal: %u s of 44.1 kHz 16-bit stereo (%u frames), one wave file for both sides, %d rounds\n",
                seconds, frames, rounds);
    const ScratchFolder folder;
    const std::string wave = folder.File("bench.wav");
    WriteBytes(wave, MakeWave(kChannels, kRate, 16, MakeSignal(frames)));
    const std::string soxOnWave = "-D " + wave + " -t raw /dev/null ";

    // The editor's "Typical Chorus" and "Typical Flange" presets.
    const Sorvex_Phaser_Parameters chorus{Percent(-4), Percent(-4), Percent(-5), Percent(-5), 0.7f, 0.7f,
                                          0.0f, 0.0f, 25.0f, 25.0f, 20.0f, 20.0f};
    const Sorvex_Phaser_Parameters flange{Percent(-8), Percent(-8), Percent(-6), Percent(-6), 0.5f, 0.5f,
                                          0.0f, 0.0f, 4.0f, 4.0f, 3.0f, 3.0f};
    SideBySide chorusRow("chorus", 8.0), flangeRow("flange", 8.0), equalizerRow("equalizer", 4.0);
    for (int round = 0; round < rounds; ++round) {
        chorusRow.Round(RunPhaser(wave, kSorvexChorus, chorus),
                        SoxSeconds(soxOnWave + "chorus 0.63 0.9 25 0.56 0.7 2 -s"));
        flangeRow.Round(RunPhaser(wave, kSorvexFlange, flange),
                        SoxSeconds(soxOnWave + "flanger 4 3 0 71 0.5 sine 25 lin"));
        equalizerRow.Round(RunEqualizer(wave, frames), SoxSeconds(soxOnWave + SoxEqualizerChain()));
    }

    SideBySide::PrintHeading();
    chorusRow.Print(frames);
    flangeRow.Print(frames);
    equalizerRow.Print(frames);
    return 0;
}
