/*
 * Writes a tool's output front to back into a new PCM file, then has its peaks drawn. Create comes
 * first, then Write and CopyUnchanged in file order, then Finish, which closes the file before it
 * is mapped. The record's pcmSize grows with each successful write.
 */
#include "WholeFileTarget.h"

#include <algorithm>

#include "EditorDoc.h"
#include "OperationProgress.h"
#include "TempAudioFile.h"
#include "ToolOutput.h"

WholeFileTarget::WholeFileTarget(TempAudioFile* record, const char* toolName, OperationProgress* progress)
    : record(record), toolName(toolName), progress(progress)
{
}

OperationResult WholeFileTarget::Failure(const char* text)
{
    // Closed before the message box, so the file is not held open while the message shows.
    file.Close();
    return ToolFailure(toolName, text, record->pcmPath);
}

OperationResult WholeFileTarget::Create()
{
    // The record may still be mapped from an earlier run, which would keep
    // its file from being made anew.
    CloseMemMapFile(record, BOTH_FILES);
    record->pcmSize = 0;
    file = platform::File::Open(record->pcmPath, platform::FileAccess::ReadWrite, platform::FileCreation::CreateAlways);
    if (!file.IsOpen())
        return Failure("Failed to create target file: ");
    return RESULT_OK;
}

OperationResult WholeFileTarget::Write(const void* bytes, uint32_t count)
{
    if (count == 0)
        return RESULT_OK;
    // The sum is taken in 64 bits, as 4294967000 + 1000 would wrap to 704 in 32; a size that large
    // is refused before its bytes are written.
    if (uint64_t(record->pcmSize) + count > UINT32_MAX || !file.Write(bytes, count))
        return Failure("Failed to write to target file: ");
    record->pcmSize += count;
    return RESULT_OK;
}

OperationResult WholeFileTarget::Report(uint64_t bytes)
{
    progress->SetPos(uint32_t(bytes / 100));
    return progress->m_bCancel ? RESULT_CANCELLED : RESULT_OK;
}

OperationResult WholeFileTarget::CopyUnchanged(const uint8_t* work, uint32_t first, uint32_t last, uint32_t chunk, uint64_t shift)
{
    // An empty or reversed range copies nothing and gives RESULT_OK.
    for (uint32_t at = first; at < last;) {
        const uint32_t count = std::min(chunk, last - at);
        if (Write(work + at, count) != RESULT_OK)
            return RESULT_FAILED;
        at += count;
        if (Report(at + shift) != RESULT_OK)
            return RESULT_CANCELLED;
    }
    return RESULT_OK;
}

OperationResult WholeFileTarget::Finish(const CEditorDoc& doc)
{
    if (!file.Close())
        return Failure("Failed to close target file: ");
    OperationResult result = MapToolOutput(record, doc, progress, toolName, "Failed to map target file: ");
    // The maps are closed whatever the result; a failed close is reported just when all went well
    // before, so an earlier result stands.
    if (CloseMemMapFile(record, BOTH_FILES) != 1 && result == RESULT_OK)
        result = ToolFailure(toolName, "Failed to close maps of target file: ", record->pcmPath);
    return result;
}
