// Makes what bench/scripts/window-bench starts the program on, in the folder
// given as the first argument: "program/editor.cfg" (first-run pages done,
// run temp folders under "temp"), "long.wav", a 16-bit stereo 44.1 kHz
// tone of the minutes given second (60), and "long.mp3", the same tone of
// the minutes given third (30). A file already there is kept: the MP3 takes
// a minute or more to encode.
//
// The tone's loudness changes every second in an uneven pattern, so a cut
// moves the waveform the view draws, which a steady tone would not.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "BenchEditorConfig.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"

namespace fs = std::filesystem;

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
constexpr int FULL_SCALE = 30000;

// A loudness per second that does not repeat within an hour.
double SecondLoudness(int second)
{
    return 0.15 + 0.85 * double((second * 7919 + (second / 60) * 104729) % 997) / 996.0;
}

// One second of tone at `loudness`; 440 and 660 Hz fill whole cycles in a
// second, so the seconds join without a click.
std::vector<int16_t> LoudSecond(const std::vector<int16_t>& second, double loudness)
{
    std::vector<int16_t> out(second.size());
    std::transform(second.begin(), second.end(), out.begin(),
                   [loudness](int16_t sample) { return int16_t(sample * loudness); });
    return out;
}

void PutLittleEndian32(std::vector<uint8_t>* bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        (*bytes)[at + i] = uint8_t(value >> (8 * i));
}

// Written a second at a time: an hour whole would hold gigabytes.
void WriteLongWave(const std::string& path, int minutes, const std::vector<int16_t>& second)
{
    const uint32_t dataSize = uint32_t(minutes) * 60u * RATE * CHANNELS * 2u;
    std::vector<uint8_t> header = MakeWave(CHANNELS, RATE, 16, {});
    PutLittleEndian32(&header, 4, uint32_t(header.size()) - 8 + dataSize);
    PutLittleEndian32(&header, header.size() - 4, dataSize);
    std::ofstream out(path + ".part", std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    for (int s = 0; s < minutes * 60; ++s) {
        const std::vector<int16_t> samples = LoudSecond(second, SecondLoudness(s));
        out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
    }
    out.close();
    fs::rename(path + ".part", path);
}

void WriteLongMp3(const std::string& path, int minutes, const std::vector<int16_t>& second)
{
    std::vector<int16_t> tone;
    tone.reserve(size_t(minutes) * 60 * second.size());
    for (int s = 0; s < minutes * 60; ++s) {
        const std::vector<int16_t> samples = LoudSecond(second, SecondLoudness(s));
        tone.insert(tone.end(), samples.begin(), samples.end());
    }
    WriteBytes(path + ".part", EncodeMp3(tone, CHANNELS, RATE));
    fs::rename(path + ".part", path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder [wave-minutes [mp3-minutes]]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int waveMinutes = argc > 2 ? std::atoi(argv[2]) : 60;
    const int mp3Minutes = argc > 3 ? std::atoi(argv[3]) : 30;
    fs::create_directories(folder + "/program");
    WriteBenchEditorConfig(folder + "/program/editor.cfg", folder + "/temp");
    const std::vector<int16_t> second = ToneSignal::Make(RATE, CHANNELS, RATE, FULL_SCALE);
    const std::string wave = folder + "/long.wav";
    if (!fs::exists(wave)) {
        std::printf("writing %d minutes of wave...\n", waveMinutes);
        std::fflush(stdout);
        WriteLongWave(wave, waveMinutes, second);
    }
    const std::string mp3 = folder + "/long.mp3";
    if (!fs::exists(mp3)) {
        std::printf("encoding %d minutes of MP3...\n", mp3Minutes);
        std::fflush(stdout);
        WriteLongMp3(mp3, mp3Minutes, second);
    }
    return 0;
}
