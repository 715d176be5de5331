// Frames per second of CQuenlit against SoX on the same signal: ten minutes
// of 44.1 kHz 16-bit stereo, a tempo change of 1.25 and a pitch shift of
// +1 semitone, fed in the blocks Editor uses (2048 output frames, input as
// the library asks). SoX reads the signal from a raw temp file and writes
// to /dev/null; its figure includes that reading. Then the cost of one call
// at the lowest tempo, for growing blocks.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "QuenlitDriver.h"

namespace {

constexpr uint32_t kFrequency = 44100;
constexpr uint32_t kFrames = 10 * 60 * kFrequency;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

template <class SetFactor>
double RunQuenlit(const std::vector<int16_t>& signal, SetFactor setFactor, size_t* outFrames)
{
    CQuenlit q;
    SetUpLikeEditor(q, 2, kFrequency, setFactor);
    // Editor sets the factor after every block and writes each block out;
    // here the output is only counted.
    const Clock::time_point start = Clock::now();
    *outFrames = DriveLikeEditorInto(
        q, signal.data(), kFrames, [&](CQuenlit& o, float) { setFactor(o); }, [](const int16_t*, uint32_t) {});
    return Seconds(start);
}

// Seconds SoX takes for one effect, or a negative value when it failed.
double RunSox(const std::string& rawPath, const char* effect)
{
    const std::string command = "sox --single-threaded -t raw -r 44100 -e signed -b 16 -c 2 " + rawPath
        + " -t raw -r 44100 -e signed -b 16 -c 2 /dev/null " + effect;
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(start);
    return status == 0 ? seconds : -1.0;
}

std::string WriteRawFile(const std::vector<int16_t>& signal)
{
    char path[] = "/tmp/quenlit-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return "";
    const size_t bytes = signal.size() * sizeof(int16_t);
    const bool written = write(fd, signal.data(), bytes) == ssize_t(bytes);
    close(fd);
    return written ? path : "";
}

void PrintRow(const char* name, double quenlitSeconds, size_t outFrames, double soxSeconds)
{
    std::printf("%-22s %14.0f %14s   (%zu frames out, %.2f s)\n", name, kFrames / quenlitSeconds,
                soxSeconds > 0 ? std::to_string(long(kFrames / soxSeconds)).c_str() : "failed", outFrames,
                quenlitSeconds);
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

int main()
{
    std::printf("Generating %u frames (10 min, 44.1 kHz stereo)...\n", kFrames);
    const std::vector<int16_t> signal = MusicLikeSignal(kFrames, kFrequency, 2);
    const std::string rawPath = WriteRawFile(signal);

    size_t tempoOut = 0, pitchOut = 0;
    const float semitone = std::pow(2.0f, 1.0f / 12.0f);
    const double tempoSeconds = RunQuenlit(signal, [](CQuenlit& q) { q.SetTempo(1.25f); }, &tempoOut);
    const double pitchSeconds = RunQuenlit(signal, [&](CQuenlit& q) { q.SetPitch(1.0f / semitone); }, &pitchOut);
    const double soxTempo = rawPath.empty() ? -1.0 : RunSox(rawPath, "tempo 1.25");
    const double soxPitch = rawPath.empty() ? -1.0 : RunSox(rawPath, "pitch 100");
    if (!rawPath.empty())
        std::remove(rawPath.c_str());

    std::printf("%-22s %14s %14s\n", "input frames/s", "Quenlit", "SoX");
    PrintRow("tempo 1.25", tempoSeconds, tempoOut, soxTempo);
    PrintRow("pitch +1 semitone", pitchSeconds, pitchOut, soxPitch);
    PrintLowTempo();
    return 0;
}
