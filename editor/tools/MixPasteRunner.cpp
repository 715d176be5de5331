#include "MixPasteRunner.h"

#include <algorithm>

#include "EditorDoc.h"
#include "OperationProgress.h"
#include "TempAudioFile.h"
#include "ToolOutput.h"

namespace {

constexpr const char* TOOL = "CMixPasteDialog";
constexpr const char* OPEN_TEXT = "Failed to open write map to target file: ";
// Progress and cancel are looked at after each part of this many bytes of
// the output, a whole number of frames of any format.
constexpr uint32_t PART = 8192;

} // namespace

int RunMixPaste(CEditorDoc& doc, const MixPasteParameters& parameters, uint32_t start, TempAudioFile* source,
                TempAudioFile* target, OperationProgress* progress)
{
    if (source->pcmSize > 0 && !source->pcmView)
        return ToolFailure(TOOL, "Failed to read the clipboard: ", source->pcmPath);
    // A write map makes the file anew at the size; the record may still hold a mapping.
    CloseMemMapFile(target, BOTH_FILES);
    target->pcmSize = source->pcmSize;
    if (DocMemMapFile(target, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return ToolFailure(TOOL, OPEN_TEXT, target->pcmPath);
    const SampleLayout layout{doc.bitsPerSample, doc.channels};
    const uint32_t documentBytes = start < doc.workFile.pcmSize ? doc.workFile.pcmSize - start : 0;
    for (uint32_t o = 0; o < source->pcmSize;) {
        const uint32_t count = std::min(PART, source->pcmSize - o);
        const uint32_t ours = documentBytes > o ? documentBytes - o : 0;
        MixPaste(parameters, layout, ours ? doc.workFile.pcmView + start + o : nullptr, ours, source->pcmView + o,
                 count, target->pcmView + o);
        o += count;
        if (o % PART != 0)
            continue;
        progress->SetPos(o / 100);
        if (progress->m_bCancel)
            return RESULT_CANCELLED;
    }
    if (CloseMemMapFile(target, PCM_FILE) != 1)
        return ToolFailure(TOOL, "Failed to close map to target file: ", target->pcmPath);
    return MapToolOutput(target, doc, progress, TOOL, OPEN_TEXT);
}
