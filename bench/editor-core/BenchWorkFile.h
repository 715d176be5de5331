#pragma once

#include <cstdint>
#include <cstring>

#include "EditorDoc.h"
#include "TempAudioFile.h"

// The work file the document benchmarks edit: 16-bit stereo at 44100 Hz.
inline constexpr uint32_t BENCH_RATE = 44100;
inline constexpr uint32_t BENCH_FRAME_BYTES = 4;

// A programme-like signal: two detuned saw waves whose loudness swells slowly.
inline void WriteProgramme(uint8_t* view, uint32_t bytes)
{
    for (uint32_t frame = 0; frame < bytes / BENCH_FRAME_BYTES; ++frame) {
        const int level = int((frame >> 10) % 256);
        const int left = int(frame * 37 % 512) - 256;
        const int right = int(frame * 41 % 512) - 256;
        const int16_t samples[2] = {int16_t(left * level / 2), int16_t(right * level / 2)};
        std::memcpy(view + size_t(frame) * BENCH_FRAME_BYTES, samples, BENCH_FRAME_BYTES);
    }
}

// Fills the document's work file (set up, not mapped) with `bytes` of the
// programme and its peaks, both left mapped for reading, and shows it whole.
inline bool MakeWorkFile(CEditorDoc* doc, uint32_t bytes, OperationProgress* progress)
{
    TempAudioFile* work = &doc->workFile;
    work->pcmSize = bytes;
    if (DocMemMapFile(work, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    WriteProgramme(work->pcmView, bytes);
    work->bitsPerSample = doc->bitsPerSample = 16;
    work->channels = doc->channels = 2;
    work->sampleRate = doc->sampleRate = int32_t(BENCH_RATE);
    if (CloseMemMapFile(work, PCM_FILE) != 1 || DocMemMapFile(work, PCM_FILE, MAP_READ) != RESULT_OK ||
        DrawPeakFile(work, progress) != RESULT_OK || DocMemMapFile(work, PEAK_FILE, MAP_READ) != RESULT_OK)
        return false;
    doc->bytesPerSecond = int32_t(BENCH_RATE * BENCH_FRAME_BYTES);
    doc->blockAlign = int16_t(BENCH_FRAME_BYTES);
    doc->dataLength = work->pcmSize;
    doc->peakTotal = work->peakSize;
    doc->ShowWholeFile(doc->dataLength, doc->peakTotal);
    doc->hasAudio = 1;
    return true;
}
