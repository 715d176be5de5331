// The effects of the program, end to end, beside SoX doing the same effect
// on the same audio: those that rewrite the whole work file, the fades, the
// echo and the reverb over all of it, and the change of audio quality.
//
// Builds a 10-minute 16-bit stereo document at 44100 Hz (105,840,000 bytes;
// a length in minutes may be given as the first argument, and the names of
// the effects to time, of the table below, after it) in a temp folder
// (the system temp folder, or WENDMOOR_TEMP_DIR), writes the same audio as
// a wave file, and then for each effect of the table below times, three
// times each and alternating which goes first:
// - the document operation as the user runs it after the dialog's OK: the
//   dialog's Perform Action through the effects or tempo library into
//   scratch file B with its peaks, the undo copy and entry, the install;
//   then its undo, untimed, to bring the next round the same document;
// - `sox` on the wave file with the effect's arguments, writing a wave file.
// Prints the best of each and their ratio; the goal is below 1 (faster
// than SoX). SoX is only the yardstick: the program never calls it. Each
// entry names its document operation and the SoX arguments that come
// closest to the same effect with the dialog's values.

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../BestSeconds.h"
#include "BenchWorkFile.h"
#include "EditorApp.h"
#include "EditorDoc.h"
#include "FXResource.h"
#include "OperationDialog.h"
#include "platform/File.h"
#include "platform/Folders.h"

namespace {

constexpr int ROUNDS = 3;
constexpr uint32_t RATE = BENCH_RATE;
constexpr uint32_t FRAME_BYTES = BENCH_FRAME_BYTES;

struct EffectEntry {
    const char* name;
    OperationResult (CEditorDoc::*operation)();
    // The parameter dialog whose Apply To is set to all audio; none for
    // the change of quality, which always converts the whole file.
    std::function<CFXDialog&(CEditorDoc&)> dialog;
    // Sets the dialog's values that the SoX arguments match.
    std::function<void(CEditorDoc&)> configure;
    const char* soxArguments;
    // SoX's options for the file it writes, where the effect changes its format.
    const char* soxOutputFormat = "";
};

// The change of quality the dialog's OK would set.
std::function<void(CEditorDoc&)> NewQuality(int16_t bits, int16_t channels, int32_t rate)
{
    return [=](CEditorDoc& doc) {
        doc.changeQualityDialog.m_nNewBits = bits;
        doc.changeQualityDialog.m_nNewChannels = channels;
        doc.changeQualityDialog.m_nNewSampleRate = rate;
    };
}

// Bass Boost: +7.5 dB at 170 Hz and +3 dB at 310 Hz, every other band flat.
void BassBoost(CEditorDoc& doc)
{
    const float gains[10] = {0, 7.5f, 3, 0, 0, 0, 0, 0, 0, 0};
    for (int band = 0; band < 10; ++band)
        for (int channel = 0; channel < 2; ++channel)
            doc.equalizerDialog.m_bands[band].dB[channel] = gains[band];
}

// Both channels from `start` to `end` dB along the slope (1 logarithmic).
void FadeOver(CEditorDoc& doc, float start, float end, int slope)
{
    for (int channel = 0; channel < 2; ++channel) {
        doc.fadeDialog.m_volume1.dB[channel] = start;
        doc.fadeDialog.m_volume2.dB[channel] = end;
    }
    doc.fadeDialog.m_nSlope = slope;
}

const EffectEntry EFFECTS[] = {
    // The dialog's defaults: dry -8 dB, wet -6 dB, 25 ms swept by 3 ms at 0.5 Hz.
    {"chorus", &CEditorDoc::UserOpChorus, [](CEditorDoc& doc) -> CFXDialog& { return doc.chorusDialog; },
     [](CEditorDoc&) {}, "chorus 0.40 1 25 0.5 0.5 3 -s"},
    // Ten peaking filters, one an octave wide at each band's centre.
    {"equalizer", &CEditorDoc::UserOpEqualizer, [](CEditorDoc& doc) -> CFXDialog& { return doc.equalizerDialog; },
     BassBoost,
     "equalizer 60 1o 0 equalizer 170 1o 7.5 equalizer 310 1o 3 equalizer 600 1o 0 equalizer 1000 1o 0 "
     "equalizer 3000 1o 0 equalizer 6000 1o 0 equalizer 12000 1o 0 equalizer 14000 1o 0 equalizer 16000 1o 0"},
    // Up one semitone from start to end, through the tempo library.
    {"pitch", &CEditorDoc::UserOpPitchShift, [](CEditorDoc& doc) -> CFXDialog& { return doc.pitchShiftDialog; },
     [](CEditorDoc& doc) { doc.pitchShiftDialog.m_fInitialSemitones = doc.pitchShiftDialog.m_fFinalSemitones = 1.0f; },
     "pitch 100"},
    // A linear fade in and a logarithmic fade out over the whole ten minutes.
    {"fade in", &CEditorDoc::UserOpFade, [](CEditorDoc& doc) -> CFXDialog& { return doc.fadeDialog; },
     [](CEditorDoc& doc) { FadeOver(doc, -90, 0, 0); }, "fade t 600"},
    {"fade out", &CEditorDoc::UserOpFade, [](CEditorDoc& doc) -> CFXDialog& { return doc.fadeDialog; },
     [](CEditorDoc& doc) { FadeOver(doc, 0, -90, 1); }, "fade l 0 -0 600"},
    // "Typical Echo", the dialog's defaults: dry -2 dB, then five taps 300 ms
    // apart from -4 dB, each at half the level of the one before.
    {"echo", &CEditorDoc::UserOpEcho, [](CEditorDoc& doc) -> CFXDialog& { return doc.echoDialog; },
     [](CEditorDoc&) {}, "echos 0.794 1 300 0.631 600 0.316 900 0.158 1200 0.079 1500 0.040"},
    // "Typical Reverb": dry -2.5 dB, wet -5 dB, 185 ms, 65 % decline.
    {"reverb", &CEditorDoc::UserOpReverb, [](CEditorDoc& doc) -> CFXDialog& { return doc.reverbDialog; },
     [](CEditorDoc& doc) {
         CReverbDialog& reverb = doc.reverbDialog;
         for (int channel = 0; channel < 2; ++channel) {
             reverb.m_volume1.dB[channel] = -2.5f;
             reverb.m_volume2.dB[channel] = -5.0f;
             reverb.m_value3.value[channel] = 185.0f;
             reverb.m_value5.value[channel] = 65.0f;
         }
     },
     "reverb"},
    {"22050 Hz", &CEditorDoc::UserOpChangeQuality, nullptr, NewQuality(16, 2, 22050), "rate 22050"},
    {"8-bit mono", &CEditorDoc::UserOpChangeQuality, nullptr, NewQuality(8, 1, 44100), "", "-b 8 -c 1"},
};

void PutLittleEndian(std::string* header, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        header->push_back(char((value >> (8 * i)) & 0xFF));
}

bool WriteWave(const std::string& path, const uint8_t* pcm, uint32_t bytes)
{
    std::string header = "RIFF";
    PutLittleEndian(&header, 36 + bytes, 4);
    header += "WAVEfmt ";
    PutLittleEndian(&header, 16, 4);
    PutLittleEndian(&header, 1, 2);
    PutLittleEndian(&header, 2, 2);
    PutLittleEndian(&header, RATE, 4);
    PutLittleEndian(&header, RATE * FRAME_BYTES, 4);
    PutLittleEndian(&header, FRAME_BYTES, 2);
    PutLittleEndian(&header, 16, 2);
    header += "data";
    PutLittleEndian(&header, bytes, 4);
    platform::File file = platform::File::Open(path, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    return file.IsOpen() && file.Write(header.data(), header.size()) && file.Write(pcm, bytes) && file.Close();
}

bool Same(const TempAudioFile& work, const std::vector<uint8_t>& audio)
{
    return work.pcmSize == audio.size() && std::memcmp(audio.data(), work.pcmView, audio.size()) == 0;
}

// The effects named after the minutes, or all of them.
bool Chosen(const EffectEntry& effect, int argc, char** argv)
{
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], effect.name) == 0)
            return true;
    return argc <= 2;
}

bool RunSox(const std::string& arguments)
{
    const int status = std::system(arguments.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const uint32_t minutes = argc > 1 ? uint32_t(std::atoi(argv[1])) : 10;
    const uint32_t bytes = minutes * 60 * RATE * FRAME_BYTES;
    std::string folder = platform::SystemTempFolder() + "/wendmoor-effect-bench-XXXXXX";
    if (minutes == 0 || minutes > 60 || !mkdtemp(folder.data())) {
        std::fprintf(stderr, "usage: WholeFileEffectBench [minutes, 1 to 60] [effect ...]; needs a temp folder under %s\n",
                     platform::SystemTempFolder().c_str());
        return 1;
    }
    if (!RunSox("sox --version > /dev/null")) {
        std::fprintf(stderr, "SoX is missing: scripts/setup installs it\n");
        return 1;
    }
    SetRunTempFolder(folder.c_str());
    const std::string wave = folder + "/programme.wav";
    const std::string soxOut = folder + "/sox-out.wav";

    bool ok = true;
    std::printf("document: %u minutes of 16-bit stereo at 44100 Hz, %.1f MB\n", minutes, bytes / 1e6);
    {
        CEditorApp app;
        COperationDialog progress;
        ok = app.SetupAppTempFiles() == 1;
        CEditorDoc doc;
        doc.progress = &progress;
        ok = ok && doc.HasTempFiles() && MakeWorkFile(&doc, bytes, &progress) &&
             WriteWave(wave, doc.workFile.pcmView, bytes);
        const std::vector<uint8_t> programme =
            ok ? std::vector<uint8_t>(doc.workFile.pcmView, doc.workFile.pcmView + bytes) : std::vector<uint8_t>();
        for (const EffectEntry& effect : EFFECTS) {
            if (!ok)
                break;
            if (!Chosen(effect, argc, argv))
                continue;
            effect.configure(doc);
            if (effect.dialog)
                effect.dialog(doc).m_nApplyTo = IDC_FX_APPLY_ALL;
            const std::string sox = "sox -D -V1 " + wave + " " + effect.soxOutputFormat + " " + soxOut + " " +
                                    effect.soxArguments;
            double ours = 1e30;
            double theirs = 1e30;
            for (int round = 0; ok && round < ROUNDS; ++round) {
                const auto runOurs = [&] {
                    ours = std::min(ours, BestSeconds(1, [&] { return (doc.*effect.operation)() == RESULT_OK; }));
                    // The effect must have changed the audio, and its undo bring it back.
                    ok = ok && !Same(doc.workFile, programme);
                    ok = ok && doc.UserOpUndo() == RESULT_OK && Same(doc.workFile, programme);
                };
                const auto runSox = [&] { theirs = std::min(theirs, BestSeconds(1, [&] { return RunSox(sox); })); };
                if (round % 2 == 0) {
                    runOurs();
                    runSox();
                } else {
                    runSox();
                    runOurs();
                }
            }
            if (ok)
                std::printf("%-10s Editor %7.3f s   SoX %7.3f s   ratio %5.2f (goal: below 1)\n", effect.name, ours,
                            theirs, ours / theirs);
        }
        platform::DeleteFile(wave);
        platform::DeleteFile(soxOut);
    }
    platform::RemoveFolder(folder);
    if (!ok) {
        std::fprintf(stderr, "the benchmark failed; see the messages above\n");
        return 1;
    }
    return 0;
}
