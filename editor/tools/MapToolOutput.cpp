/*
 * Finishes a scratch record that a tool has written, in a fixed order: format, pcm mapping, peaks,
 * peak mapping. The first step that fails ends the run.
 */
#include "MapToolOutput.h"

#include "EditorDoc.h"
#include "TempAudioFile.h"

int MapToolOutput(TempAudioFile* output, const CEditorDoc& doc, OperationProgress* progress,
                  const std::function<int(const char* path)>& mapFailed)
{
    output->channels = doc.channels;
    output->bitsPerSample = doc.bitsPerSample;
    output->sampleRate = doc.sampleRate;
    if (DocMemMapFile(output, PCM_FILE, MAP_READ) != RESULT_OK)
        return mapFailed(output->pcmPath);
    // This exit does not go through mapFailed, so no path is reported for it.
    if (DrawPeakFile(output, progress) != RESULT_OK)
        return RESULT_CANCELLED;
    if (DocMemMapFile(output, PEAK_FILE, MAP_READ) != RESULT_OK)
        return mapFailed(output->peakPath);
    return RESULT_OK;
}
