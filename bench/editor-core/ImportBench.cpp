// Whole imports through CEditorApp::CreatePCMVersionOfFile (decode, format
// check, the piece copy into the document's work file, its peaks, and the
// progress window's reports) against the decode alone: the codec library's
// plain decode loop (PlainDecoders.h), and this program's own decoder.
//
// Makes a stereo 44.1 kHz tone of 10 minutes (or the minutes given as the
// first argument) as wave, MP3, Ogg Vorbis and WMA in a scratch folder under
// the system temp folder, starts the program offscreen there with the three
// decoders in its program folder, and times each import and each decode,
// best of three. Prints the seconds and the ratio of the import to the
// plain decode; the goal is at most 1.3.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../BestSeconds.h"
#include "AudioFixtures.h"
#include "BenchEditorConfig.h"
#include "EditorApp.h"
#include "OutsideDecoders.h"
#include "PlainDecoders.h"
#include "QuietDecoding.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "platform/DocTemplate.h"
#include "platform/HookSlot.h"
#include "platform/MessagePump.h"
#include "platform/OggVorbisDecoder.h"
#include "platform/OutsideLibrary.h"
#include "platform/WaveDevices.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/WindowSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr int ROUNDS = 3;
constexpr int RATE = 44100;

// A program folder holding the decoders, beside the bench binary, and an
// editor.cfg that puts the run temp folder into the scratch folder.
void PrepareProgramFolder(const std::string& program)
{
    const fs::path binaries = fs::read_symlink("/proc/self/exe").parent_path();
    fs::create_directories(program + "/temp");
    for (const char* decoder : {"Drovask.so", "Pellmire.so", "Torvane.so"})
        fs::create_symlink(binaries / decoder, fs::path(program) / decoder);
    setenv("WENDMOOR_PROGRAM_DIR", program.c_str(), 1);
    setenv("WENDMOOR_PROFILE_DIR", (program + "/profile").c_str(), 1);
    WriteBenchEditorConfig(program + "/editor.cfg", program + "/temp");
}

// The best of the imports alone; the documents each one made are closed
// outside the timing. `passes` receives the turns of the event loop that
// one import took (the progress window turns it at its reports).
double BestImportSeconds(CEditorApp& app, const std::string& path, int* passes)
{
    double best = 1e30;
    int turns = 0;
    platform::ScopedHook<platform::PumpHook> counting{platform::SetMessagePumpHook, [&turns] { ++turns; }};
    for (int round = 0; round < ROUNDS; ++round) {
        turns = 0;
        app.CloseAllDocuments();
        const auto start = std::chrono::steady_clock::now();
        if (app.CreatePCMVersionOfFile(path.c_str()) != 1) {
            std::fprintf(stderr, "the import of %s failed\n", path.c_str());
            std::exit(1);
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        *passes = turns;
    }
    return best;
}

struct Timed {
    int passes = 0;
    double import = 0;
    double plain = 0;
    double ours = 0;
};

void Report(const char* what, const char* plainName, const Timed& timed)
{
    std::printf("%-10s import %7.2f s   %-20s %7.2f s   ratio %.2f   our decoder alone %7.2f s   %d event-loop "
                "passes\n",
                what, timed.import, plainName, timed.plain, timed.import / timed.plain, timed.ours, timed.passes);
}

} // namespace

int main(int argc, char** argv)
{
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 10;
    if (minutes <= 0)
        return 2;
    ScratchFolder folder;
    const std::string program = folder.File("program");
    PrepareProgramFolder(program);
    platform::testing::EnsureWindowSystem();
    platform::ScopedHook<std::shared_ptr<platform::WaveBackend>> devices{
        platform::SetWaveBackend, std::make_shared<platform::testing::FakeWaveBackend>(1, 1)};
    auto app = std::make_unique<CEditorApp>();
    if (!app->InitInstance()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    app->splitSettingsDialog.m_bAskToSplit = 0;

    const std::string wave = folder.File("bench.wav"), mp3 = folder.File("bench.mp3"), ogg = folder.File("bench.ogg"),
                      wma = folder.File("bench.wma");
    {
        std::printf("encoding %d minutes of stereo tone...\n", minutes);
        std::fflush(stdout);
        const std::vector<int16_t> tone = ToneSignal::Make(minutes * 60 * RATE, 2, RATE, 12000);
        WriteBytes(wave, MakeWave(2, RATE, 16, BytesOf(tone)));
        WriteBytes(mp3, EncodeMp3(tone, 2, RATE));
        WriteBytes(ogg, EncodeOggVorbis(tone, 2, RATE));
        WriteBytes(wma, EncodeWma(tone, 2, RATE));
    }
    const platform::OutsideLibrary drovask("Drovask.dll");
    const platform::OutsideLibrary pellmire("Pellmire.dll");
    const platform::OutsideLibrary torvane("Torvane.dll");
    const auto drovaskDecode = drovask.ExportAs<DrovaskFunction>("Drovask");
    const auto lameDecode = pellmire.ExportAs<LameDecodeFunction>("LameDecode");
    const auto torvaneDecode = torvane.ExportAs<TorvaneFunction>("Torvane");
    if (!drovaskDecode || !lameDecode || !torvaneDecode) {
        std::fprintf(stderr, "decoders not found in the program folder\n");
        return 1;
    }
    const std::string pcm = folder.File("out.pcm"), between = folder.File("between.wav");
    const auto runDrovask = [&](const std::string& source) {
        int16_t bits, channels;
        int32_t rate, perSecond;
        uint32_t bytes;
        return drovaskDecode(source.c_str(), pcm.c_str(), &bits, &channels, &rate, &perSecond, &bytes,
                             IgnoreProgress) == DECODER_OK;
    };

    Timed waveTimes;
    waveTimes.plain = BestSeconds(ROUNDS, [&] {
        return fs::copy_file(wave, pcm, fs::copy_options::overwrite_existing);
    });
    waveTimes.ours = BestSeconds(ROUNDS, [&] { return runDrovask(wave); });
    waveTimes.import = BestImportSeconds(*app, wave, &waveTimes.passes);
    Report("wave", "plain copy", waveTimes);

    Timed mp3Times;
    mp3Times.plain = BestSeconds(ROUNDS, [&] { return PlainMpg123Decode(mp3, pcm); });
    mp3Times.ours = BestSeconds(ROUNDS, [&] {
        return lameDecode(mp3.c_str(), between.c_str(), IgnoreProgress) == DECODER_OK && runDrovask(between);
    });
    mp3Times.import = BestImportSeconds(*app, mp3, &mp3Times.passes);
    Report("MP3", "libmpg123 alone", mp3Times);

    Timed oggTimes;
    oggTimes.plain = BestSeconds(ROUNDS, [&] { return PlainVorbisfileDecode(ogg, pcm); });
    oggTimes.ours = BestSeconds(ROUNDS, [&] {
        SilentListener listener;
        return platform::OggVorbisDecoder(listener).Decode(ogg, pcm).status == platform::OggVorbisStatus::Ok;
    });
    oggTimes.import = BestImportSeconds(*app, ogg, &oggTimes.passes);
    Report("Ogg Vorbis", "libvorbisfile alone", oggTimes);

    Timed wmaTimes;
    wmaTimes.plain = BestSeconds(ROUNDS, [&] { return PlainLibavDecode(wma, pcm); });
    wmaTimes.ours = BestSeconds(ROUNDS, [&] {
        int16_t channels, bits;
        int32_t rate;
        torvaneDecode(wma.c_str(), pcm.c_str(), &channels, &bits, &rate, IgnoreProgress);
        return channels == 2;
    });
    wmaTimes.import = BestImportSeconds(*app, wma, &wmaTimes.passes);
    Report("WMA", "libav alone", wmaTimes);

    app->CloseAllDocuments();
    app->CleanupBeforeExit();
    app.reset();
    platform::testing::FlushDestroyedWindows();
    return 0;
}
