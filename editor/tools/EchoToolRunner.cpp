#include "EchoToolRunner.h"

#include <algorithm>

#include "EditorDoc.h"
#include "OperationProgress.h"
#include "TempAudioFile.h"
#include "ToolByteRange.h"
#include "ToolOutput.h"

namespace {

// Progress and cancel are looked at each time the bytes stepped through,
// over all passes, reach a multiple of this.
constexpr uint64_t PROGRESS_STEP = 8192;

// The passes walk the target in the work file's view and the target's
// map; between two progress boundaries they run uninterrupted, so the
// reports and the cancel fall where a frame-by-frame walk has them.
int WalkPasses(const EchoPassPlan& plan, const uint8_t* source, uint8_t* target, uint32_t length,
               OperationProgress* progress)
{
    const uint32_t frame = plan.layout.FrameBytes();
    uint64_t total = 0;
    for (size_t k = 0; k < plan.gains.size(); ++k)
        total += EchoPassSteps(plan, int(k), length) * frame;
    progress->SetRange(uint32_t(total / 100));
    progress->SetPos(0);
    const uint64_t stepsPerReport = PROGRESS_STEP / frame;
    uint64_t counter = 0;
    for (size_t k = 0; k < plan.gains.size(); ++k) {
        const uint64_t steps = EchoPassSteps(plan, int(k), length);
        const EchoPassScale scale = EchoPassScaleFor(plan, int(k), length);
        for (uint64_t done = 0; done < steps;) {
            // Up to the next multiple of the step, counted over all passes.
            const uint64_t toBoundary = stepsPerReport - (counter / frame) % stepsPerReport;
            const uint64_t run = std::min(toBoundary, steps - done);
            RunEchoPassSteps(plan, int(k), source, target, length, done, run, &scale);
            done += run;
            counter += run * frame;
            if (counter % PROGRESS_STEP != 0)
                continue;
            progress->SetPos(uint32_t(counter / 100));
            if (progress->m_bCancel)
                return RESULT_CANCELLED;
        }
    }
    return RESULT_OK;
}

} // namespace

int RunEchoTool(CEditorDoc& doc, const EchoToolParameters& parameters, TempAudioFile* target,
                OperationProgress* progress, const char* toolName)
{
    const ToolByteRange r = ApplyToByteRange(doc, parameters.scope);
    // A write map makes the file anew, zero-filled, at the size; the record may still hold a mapping.
    CloseMemMapFile(target, BOTH_FILES);
    target->pcmSize = r.end - r.start;
    if (DocMemMapFile(target, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return ToolFailure(toolName, "Failed to open write map to target file: ", target->pcmPath);
    const SampleLayout layout{doc.bitsPerSample, doc.channels};
    const EchoPassPlan plan = MakeEchoPassPlan(parameters.passes, layout, uint32_t(doc.bytesPerSecond));
    const int walked = WalkPasses(plan, doc.workFile.pcmView + r.start, target->pcmView, target->pcmSize, progress);
    if (walked != RESULT_OK)
        return walked;
    if (CloseMemMapFile(target, PCM_FILE) != 1)
        return ToolFailure(toolName, "Failed to close map to target file: ", target->pcmPath);
    return MapToolOutput(target, doc, progress, toolName, "Failed to open read to target file: ");
}
