// CQuenlit against SoX on the same wave file: ten minutes of 44.1 kHz 16-bit
// stereo written once, then, round after round and interleaved, each side
// reads that file as it goes and makes the same change of it: the
// stretch/compress presets "Slow Down 25%" and "Speed Up 25%" (SoX's tempo
// factor is the reciprocal of ours: it names speed, we name length) and a
// pitch shift of +1 semitone. Quenlit is driven in the blocks Editor uses
// (2048 output frames, input as the library asks, read from the file block
// by block) and its figure includes the reading; SoX writes to /dev/null
// without dither. Each row gives the best figures and the range of the
// rounds' ratios beside the goal. Then the cost of one call at the lowest
// tempo, for growing blocks.
//
// Usage: QuenlitBench [rounds]   (default 3)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "QuenlitDriver.h"
#include "ScratchFolder.h"

namespace {

constexpr uint32_t kFrequency = 44100;
constexpr uint32_t kFrames = 10 * 60 * kFrequency;
constexpr double kGoal = 8.0;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string WriteWaveFile(const ScratchFolder& folder)
{
    const std::vector<int16_t> signal = MusicLikeSignal(kFrames, kFrequency, 2);
    std::vector<uint8_t> data(signal.size() * sizeof(int16_t));
    std::memcpy(data.data(), signal.data(), data.size());
    const std::string path = folder.File("signal.wav");
    WriteBytes(path, MakeWave(2, int(kFrequency), 16, data));
    return path;
}

// The data chunk of the wave file MakeWave wrote (its plain 44-byte
// header), read block by block as Editor reads its work file and SoX its
// input, into one buffer that grows to the largest block asked for.
class WaveReader {
public:
    explicit WaveReader(const std::string& path)
        : file(std::fopen(path.c_str(), "rb"))
    {
        if (file && std::fseek(file, 44, SEEK_SET) != 0)
            Close();
    }
    ~WaveReader() { Close(); }
    WaveReader(const WaveReader&) = delete;
    WaveReader& operator=(const WaveReader&) = delete;

    // The next `count` frames (they follow on from the last read), or null
    // when the file has fewer.
    const int16_t* Read(uint32_t count)
    {
        if (!file)
            return nullptr;
        // A sample more, so that a read of nothing still hands back storage.
        if (block.size() < size_t(count) * 2 + 1)
            block.resize(size_t(count) * 2 + 1);
        const size_t samples = size_t(count) * 2;
        return std::fread(block.data(), sizeof(int16_t), samples, file) == samples ? block.data() : nullptr;
    }

private:
    void Close()
    {
        if (file)
            std::fclose(file);
        file = nullptr;
    }

    std::FILE* file;
    std::vector<int16_t> block;
};

// Seconds to run the file through CQuenlit as Editor does, reading it as it
// goes; the output is only counted. Negative when the file fell short.
double RunQuenlit(const std::string& wave, const std::function<void(CQuenlit&)>& setFactor, uint64_t* outFrames)
{
    const Clock::time_point start = Clock::now();
    WaveReader reader(wave);
    bool complete = true;
    const auto read = [&](uint32_t, uint32_t count) {
        const int16_t* frames = reader.Read(count);
        complete = complete && frames;
        return frames;
    };
    CQuenlit q;
    SetUpLikeEditor(q, 2, kFrequency, setFactor);
    // Editor sets the factor after every block.
    *outFrames = DriveLikeEditorFrom(
        q, kFrames, read, [&](CQuenlit& o, float) { setFactor(o); }, [](const int16_t*, uint32_t) {});
    const double seconds = Seconds(start);
    return complete ? seconds : -1.0;
}

// Seconds SoX takes for one effect on the file, or a negative value when it
// failed.
double RunSox(const std::string& wave, const std::string& effect)
{
    const std::string command =
        "sox --single-threaded -D -V1 " + wave + " -t raw -e signed -b 16 -c 2 /dev/null " + effect;
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(start);
    return status == 0 ? seconds : -1.0;
}

struct Change {
    const char* name;
    std::function<void(CQuenlit&)> setFactor;
    std::string soxEffect;
    // Filled in by the rounds.
    double bestOurs = 1e30, bestSox = 1e30;
    double lowRatio = 1e30, highRatio = 0.0;
    uint64_t outFrames = 0;
    bool failed = false;
};

void RunRound(const std::string& wave, Change& change)
{
    const double ours = RunQuenlit(wave, change.setFactor, &change.outFrames);
    const double sox = RunSox(wave, change.soxEffect);
    if (ours <= 0.0 || sox <= 0.0) {
        change.failed = true;
        return;
    }
    change.bestOurs = std::min(change.bestOurs, ours);
    change.bestSox = std::min(change.bestSox, sox);
    change.lowRatio = std::min(change.lowRatio, sox / ours);
    change.highRatio = std::max(change.highRatio, sox / ours);
}

void PrintChange(const Change& change)
{
    if (change.failed) {
        std::printf("%-20s failed (SoX missing, or the file could not be read)\n", change.name);
        return;
    }
    const double ratio = change.bestSox / change.bestOurs;
    std::printf("%-20s %12.0f %12.0f %8.2fx  (rounds %.2f-%.2f)  goal %.0fx: %s   (%llu frames out)\n", change.name,
                kFrames / change.bestOurs, kFrames / change.bestSox, ratio, change.lowRatio, change.highRatio, kGoal,
                ratio >= kGoal ? "met" : "NOT MET", static_cast<unsigned long long>(change.outFrames));
}

// Seconds of one call at tempo 0.01 that gets all the input the library asks
// for one output block of `block` frames; at this tempo that is about a
// hundred times the block, so a call that costs in proportion to what it
// handles shows a steady time per input frame from block to block.
double RunLowTempoCall(uint32_t block, uint32_t* inFrames)
{
    CQuenlit q;
    q.m_channels = 2;
    q.m_outputBlock = block;
    q.m_frequency = kFrequency;
    q.SetTempo(0.01f);
    q.Init();
    *inFrames = q.GetMinSamplesNeededForOutput();
    const std::vector<int16_t> signal = MusicLikeSignal(*inFrames, kFrequency, 2);
    std::vector<int16_t> out(size_t(block) * 2);
    uint32_t made = 0;
    const Clock::time_point start = Clock::now();
    q.ProcessAudio(const_cast<int16_t*>(signal.data()), *inFrames, out.data(), &made);
    return Seconds(start);
}

void PrintLowTempo()
{
    std::printf("\n%-22s %14s %14s %14s\n", "tempo 0.01, one call", "input frames", "seconds", "ns/frame");
    for (uint32_t block : {4096u, 32768u, 131072u}) {
        uint32_t inFrames = 0;
        const double seconds = RunLowTempoCall(block, &inFrames);
        std::printf("output block %-9u %14u %14.3f %14.1f\n", block, inFrames, seconds, seconds * 1e9 / inFrames);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::printf("Writing %u frames (10 min, 44.1 kHz 16-bit stereo) to a wave file...\n", kFrames);
    const ScratchFolder folder;
    const std::string wave = WriteWaveFile(folder);

    const float semitone = std::pow(2.0f, 1.0f / 12.0f);
    std::vector<Change> changes;
    changes.push_back({"slow down 25%", [](CQuenlit& q) { q.SetTempo(1.25f); }, "tempo 0.8"});
    changes.push_back({"speed up 25%", [](CQuenlit& q) { q.SetTempo(0.75f); }, "tempo 1.333333"});
    changes.push_back({"pitch +1 semitone", [=](CQuenlit& q) { q.SetPitch(1.0f / semitone); }, "pitch 100"});
    for (int round = 0; round < rounds; ++round)
        for (Change& change : changes)
            RunRound(wave, change);

    std::printf("%-20s %12s %12s %9s   best of %d rounds, input frames/s\n", "", "Quenlit", "SoX", "ratio", rounds);
    for (const Change& change : changes)
        PrintChange(change);
    PrintLowTempo();
    return 0;
}
