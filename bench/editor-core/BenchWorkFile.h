#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EditorDoc.h"

// What the document benchmarks share: a long work file of programme-like
// 16-bit stereo audio, the document's scratch files, and a plain copy of the
// work file to measure an edit against.

inline constexpr uint32_t BENCH_RATE = 44100;
inline constexpr uint32_t BENCH_FRAME_BYTES = 4;

// The minutes of the work file from the first argument (60 without one, 1
// to 200) and a new temp folder for the run, made the run temp folder.
// False, after the usage on the error stream, when either fails.
bool StartBenchFolder(int argc, char** argv, const char* benchName, uint32_t* minutes, std::string* folder);

// Deletes the run's folder; false, after saying so, when the run failed.
bool EndBenchFolder(const std::string& folder, bool ok);
// The work file's length and the plain copy's best time, the lines every
// document benchmark starts its figures with.
void PrintWorkFileAndCopy(uint32_t minutes, uint32_t bytes, double copyBest);

double Median(std::vector<double> values);
// The wall time of `work`; a failure clears `ok`.
double Seconds(const std::function<bool()>& work, bool* ok);

// Makes the document's work file of `bytes` bytes with its peak file and
// shows the whole of it.
bool MakeWorkFile(CEditorDoc* doc, uint32_t bytes, OperationProgress* progress);
// Copies the work file into `copy`, both mapped, as the baseline.
bool PlainCopy(const TempAudioFile& work, TempAudioFile* copy);

struct Scratch {
    TempAudioFile clip, a, b, c, d, copy;
};

// Makes the scratch records and hands them to the document.
bool SetupScratch(Scratch* scratch, CEditorDoc* doc);
void CleanupScratch(Scratch* scratch);

// A round's document: its scratch records, its progress and a new work file.
bool StartRound(CEditorDoc* doc, Scratch* scratch, OperationProgress* progress, uint32_t bytes);
// The time of a plain copy of the document's work file; the copy is deleted after.
double TimedCopy(CEditorDoc* doc, Scratch* scratch, bool* ok);
