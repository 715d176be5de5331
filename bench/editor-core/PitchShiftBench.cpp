// Pitch shift of a whole document, end to end, beside SoX's pitch effect.
//
// Builds a 10-minute 16-bit stereo work file at 44100 Hz of programme-like
// audio (a length in minutes may be given as the first argument) in a temp
// folder (the system temp folder, or WENDMOOR_TEMP_DIR), and the same audio
// as a wave file. Then, three times each, and best of three:
// - the document operation of Effects > Pitch Shift at +1 semitone on all
//   audio: the dialog's run through the tempo library into scratch file B
//   with its peak file, the undo copy of the old work file, the undo entry
//   and the install of the new work file (the undo after it is not timed);
// - SoX raising the pitch of the wave file by 100 cents into a new wave
//   file ("sox --single-threaded in.wav out.wav pitch 100").
// Prints both and their ratio; the goal is to be faster than SoX. Without
// SoX on the path only the document operation is measured. The folder and
// its files are deleted at the end.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchWorkFile.h"
#include "EditorApp.h"
#include "EditorDoc.h"
#include "FXResource.h"
#include "platform/Folders.h"

namespace {

constexpr int ROUNDS = 3;
constexpr uint32_t RATE = BENCH_RATE;
constexpr uint32_t FRAME_BYTES = BENCH_FRAME_BYTES;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

bool WriteWave(const std::string& path, const uint8_t* audio, uint32_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, RATE, 4);
    PutLittleEndian(out, RATE * FRAME_BYTES, 4);
    PutLittleEndian(out, FRAME_BYTES, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, bytes, 4);
    out.write(reinterpret_cast<const char*>(audio), std::streamsize(bytes));
    return bool(out);
}

// The best of the document operation, each run undone before the next.
double BestPitchShift(CEditorDoc* doc)
{
    CPitchShiftDialog& dialog = doc->pitchShiftDialog;
    dialog.m_nApplyTo = IDC_FX_APPLY_ALL;
    dialog.m_fInitialSemitones = dialog.m_fFinalSemitones = 1.0f;
    double best = 1e30;
    const uint32_t length = doc->dataLength;
    for (int round = 0; round < ROUNDS; ++round) {
        const Clock::time_point start = Clock::now();
        if (doc->UserOpPitchShift() != RESULT_OK)
            return -1.0;
        best = std::min(best, Since(start));
        if (doc->UserOpUndo() != RESULT_OK || doc->dataLength != length)
            return -1.0;
    }
    return best;
}

// The best of SoX's run, or a negative value when SoX is missing or failed.
double BestSox(const std::string& in, const std::string& out)
{
    if (std::system("sox --version > /dev/null 2>&1") != 0)
        return -1.0;
    const std::string command = "sox --single-threaded '" + in + "' '" + out + "' pitch 100";
    double best = 1e30;
    for (int round = 0; round < ROUNDS; ++round) {
        const Clock::time_point start = Clock::now();
        if (std::system(command.c_str()) != 0)
            return -1.0;
        best = std::min(best, Since(start));
        std::filesystem::remove(out);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const uint32_t minutes = argc > 1 ? uint32_t(std::atoi(argv[1])) : 10;
    std::string folder = platform::SystemTempFolder() + "/wendmoor-pitch-bench-XXXXXX";
    if (minutes == 0 || minutes > 60 || !mkdtemp(folder.data())) {
        std::fprintf(stderr, "usage: PitchShiftBench [minutes, 1 to 60]; needs a temp folder under %s\n",
                     platform::SystemTempFolder().c_str());
        return 1;
    }
    const uint32_t bytes = minutes * 60 * RATE * FRAME_BYTES;
    const std::string wave = folder + "/in.wav";
    double editor = -1.0;
    bool ok = true;
    {
        SetRunTempFolder(folder.c_str());
        CEditorApp app;
        ok = app.SetupAppTempFiles() == 1;
        if (ok) {
            CEditorDoc doc;
            ok = MakeWorkFile(&doc, bytes, doc.progress) && WriteWave(wave, doc.workFile.pcmView, bytes);
            editor = ok ? BestPitchShift(&doc) : -1.0;
        }
    }
    const double sox = ok ? BestSox(wave, folder + "/out.wav") : -1.0;
    std::filesystem::remove_all(folder);
    if (!ok || editor < 0) {
        std::fprintf(stderr, "the benchmark failed; see the messages above\n");
        return 1;
    }
    const double audio = minutes * 60.0;
    std::printf("pitch shift +1 semitone, %u minutes (%.1f MB), best of %d:\n", minutes,
                bytes / 1e6, ROUNDS);
    std::printf("  Editor, document operation end to end: %7.3f s (%6.1f x real time)\n", editor, audio / editor);
    if (sox < 0) {
        std::printf("  SoX: not run (not installed or failed)\n");
        return 0;
    }
    std::printf("  SoX pitch 100, wave file to wave file:  %7.3f s (%6.1f x real time)\n", sox, audio / sox);
    std::printf("  Editor / SoX: %.2f (goal: below 1.00)\n", editor / sox);
    return 0;
}
