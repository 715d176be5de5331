#include "WholeFileTarget.h"

#include <algorithm>
#include <cstdint>

#include "EditorDoc.h"
#include "MapToolOutput.h"
#include "OperationProgress.h"
#include "TempAudioFile.h"
#include "platform/MessageBox.h"

WholeFileTarget::WholeFileTarget(CEditorDoc& doc, const char* toolName)
    : doc(doc), record(doc.tempB), toolName(toolName)
{
}

int WholeFileTarget::Failure(const char* text, const char* path, bool systemError)
{
    const std::string message = toolName + " - Perform Action: " + text + path;
    if (systemError)
        ShowSystemError(message.c_str());
    else
        platform::ShowMessageBox(message, platform::BoxInformation);
    file.Close();
    return RESULT_FAILED;
}

int WholeFileTarget::Create()
{
    // An earlier step may have left the record mapped, and a mapped file
    // cannot be made anew.
    CloseMemMapFile(record, BOTH_FILES);
    record->pcmSize = 0;
    file = platform::File::Open(record->pcmPath, platform::FileAccess::ReadWrite, platform::FileCreation::CreateAlways);
    if (!file.IsOpen())
        return Failure("Failed to create target file: ", record->pcmPath, true);
    return RESULT_OK;
}

// A write that adds nothing must end the run: the loops that call this
// would otherwise go on producing audio that never arrives.
int WholeFileTarget::Write(const void* bytes, uint32_t count)
{
    if (count > UINT32_MAX - record->pcmSize)
        return Failure("The result is too large for target file: ", record->pcmPath, false);
    if (!file.Write(bytes, count))
        return Failure("Failed to write to target file: ", record->pcmPath, true);
    record->pcmSize += count;
    return RESULT_OK;
}

int WholeFileTarget::CopyFromWork(uint32_t first, uint32_t last, uint32_t chunkBytes, OperationProgress* progress)
{
    const uint8_t* view = doc.workFile.pcmView;
    for (uint32_t at = first; at < last;) {
        const uint32_t count = std::min(chunkBytes, last - at);
        const int written = Write(view + at, count);
        if (written != RESULT_OK)
            return written;
        at += count;
        progress->SetPos(at / 100);
        if (progress->m_bCancel)
            return RESULT_CANCELLED;
    }
    return RESULT_OK;
}

int WholeFileTarget::Finish(OperationProgress* progress)
{
    if (!file.Close())
        return Failure("Failed to close target file: ", record->pcmPath, true);
    const int mapped = MapToolOutput(record, doc, progress, [this](const char* path) {
        return Failure("Failed to open read map to target file: ", path, false);
    });
    if (mapped != RESULT_OK)
        return mapped;
    if (CloseMemMapFile(record, BOTH_FILES) != 1)
        return Failure("Failed to close map to target file: ", record->pcmPath, false);
    return RESULT_OK;
}
