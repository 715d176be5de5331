#include "SampleToolRunner.h"

#include "EditorDoc.h"
#include "OperationProgress.h"
#include "SampleBlock.h"
#include "TempAudioFile.h"
#include "ToolByteRange.h"
#include "ToolOutput.h"

namespace {

// Progress and cancel are looked at only on these boundaries of the position.
constexpr uint32_t PROGRESS_STEP = 8192;

// The number of frames of `align` bytes done when a position counted from
// `base` first lands on a boundary; 0 when it never does.
uint64_t FirstReport(uint32_t base, uint32_t align)
{
    const uint32_t toBoundary = (PROGRESS_STEP - base % PROGRESS_STEP) % PROGRESS_STEP;
    if (toBoundary % align != 0)
        return 0;
    return (toBoundary == 0 ? PROGRESS_STEP : toBoundary) / align;
}

// The frames between two boundaries go to the tool in one block, so the
// reports and the cancel fall exactly where a frame-by-frame walk has them.
OperationResult Walk(const SampleTool& tool, const SampleBlock& block, uint8_t* target, uint32_t start,
         OperationProgress* progress)
{
    const uint32_t align = uint32_t(block.channels * (block.bits / 8));
    uint64_t report = FirstReport(tool.countsFromOutput ? 0 : start, align);
    for (uint32_t done = 0; done < block.frames;) {
        const uint32_t until = report != 0 && report <= block.frames ? uint32_t(report) : block.frames;
        tool.outputFrames(block, target + size_t(done) * align, done, until - done);
        done = until;
        if (done != report)
            continue;
        progress->SetPos(done * align / 100);
        if (progress->m_bCancel)
            return RESULT_CANCELLED;
        report += PROGRESS_STEP / align;
    }
    return RESULT_OK;
}

} // namespace

OperationResult RunSampleTool(const SampleTool& tool, CEditorDoc& doc, const SampleToolParameters& parameters,
                  TempAudioFile* target, OperationProgress* progress)
{
    const ToolByteRange r = ApplyToByteRange(doc, parameters.scope);
    // A write map makes the file anew at the size; the record may still hold a mapping.
    CloseMemMapFile(target, BOTH_FILES);
    target->pcmSize = r.end > r.start ? r.end - r.start : 0;
    if (DocMemMapFile(target, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return ToolFailure(tool.name, "Failed to open write map to target file: ", target->pcmPath);
    const uint32_t align = uint32_t(doc.channels * (doc.bitsPerSample / 8));
    const SampleBlock block{parameters, doc.bitsPerSample, doc.channels, doc.workFile.pcmView + r.start,
                            target->pcmSize / align};
    const OperationResult walked = Walk(tool, block, target->pcmView, r.start, progress);
    if (walked != RESULT_OK)
        return walked;
    if (CloseMemMapFile(target, PCM_FILE) != 1)
        return ToolFailure(tool.name, "Failed to close map to target file: ", target->pcmPath);
    return MapToolOutput(target, doc, progress, tool.name, tool.reopenText);
}
