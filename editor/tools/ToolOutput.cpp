/*
 * Reports a tool's failures and turns its written PCM file into a mapped result with peaks.
 * MapToolOutput stops at the first step that fails and closes nothing itself, so the caller must
 * close the maps after a failure as well as after success.
 */
#include "ToolOutput.h"

#include <string>

#include "EditorDoc.h"
#include "TempAudioFile.h"
#include "platform/MessageBox.h"

OperationResult ToolFailure(const char* toolName, const char* text, const char* path)
{
    platform::ShowMessageBox(std::string(toolName) + " - Perform Action: " + text + path, platform::BoxInformation);
    return RESULT_FAILED;
}

OperationResult MapToolOutput(TempAudioFile* target, const CEditorDoc& doc, OperationProgress* progress, const char* toolName,
                  const char* mapText)
{
    target->channels = doc.channels;
    target->bitsPerSample = doc.bitsPerSample;
    target->sampleRate = doc.sampleRate;
    if (DocMemMapFile(target, PCM_FILE, MAP_READ) != RESULT_OK)
        return ToolFailure(toolName, mapText, target->pcmPath);
    if (DrawPeakFile(target, progress) != RESULT_OK)
        return RESULT_CANCELLED;
    if (DocMemMapFile(target, PEAK_FILE, MAP_READ) != RESULT_OK)
        return ToolFailure(toolName, mapText, target->peakPath);
    return RESULT_OK;
}
