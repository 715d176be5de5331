#pragma once

#include <cstdint>
#include <functional>

#include "EditorDoc.h"

// Makes a document's work file of `bytes` bytes of 16-bit stereo at `rate`
// Hz, as an import leaves it: `fill` writes the audio into the mapped view,
// then the peak file is drawn and both are mapped for reading, the view
// shows the whole file. False when a step fails (its message is shown).
inline bool MakeStereoWorkFile(CEditorDoc* doc, uint32_t bytes, uint32_t rate,
                               const std::function<void(uint8_t* view, uint32_t bytes)>& fill,
                               OperationProgress* progress)
{
    constexpr uint32_t FRAME_BYTES = 4;
    TempAudioFile* work = &doc->workFile;
    work->pcmSize = bytes;
    if (DocMemMapFile(work, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    fill(work->pcmView, bytes);
    work->bitsPerSample = doc->bitsPerSample = 16;
    work->channels = doc->channels = 2;
    work->sampleRate = doc->sampleRate = int32_t(rate);
    if (CloseMemMapFile(work, PCM_FILE) != 1 || DocMemMapFile(work, PCM_FILE, MAP_READ) != RESULT_OK
        || DrawPeakFile(work, progress) != RESULT_OK || DocMemMapFile(work, PEAK_FILE, MAP_READ) != RESULT_OK)
        return false;
    doc->bytesPerSecond = int32_t(rate * FRAME_BYTES);
    doc->blockAlign = int16_t(FRAME_BYTES);
    doc->dataLength = work->pcmSize;
    doc->peakTotal = work->peakSize;
    doc->ShowWholeFile(doc->dataLength, doc->peakTotal);
    doc->hasAudio = 1;
    return true;
}
