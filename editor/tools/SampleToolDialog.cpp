#include "SampleToolDialog.h"

#include "EditorApp.h"
#include "EditorDoc.h"
#include "OperationProgress.h"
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

} // namespace

CSampleToolDialog::CSampleToolDialog(int templateId) : CFXDialog(templateId)
{
    m_bHasApplyTo = 1;
}

bool CSampleToolDialog::Processed(int channel) const
{
    if (channels == 1)
        return true;
    return channel == 0 ? m_bLeft != 0 : m_bRight != 0;
}

// The frames between two boundaries go to the tool in one block, so the
// reports and the cancel fall exactly where a frame-by-frame walk has them.
int CSampleToolDialog::Walk(const uint8_t* range, uint8_t* target, uint32_t start, uint32_t length,
                            OperationProgress* progress)
{
    const uint32_t align = uint32_t(channels * (bits / 8));
    const uint32_t frames = length / align;
    uint64_t report = FirstReport(CountsFromOutput() ? 0 : start, align);
    for (uint32_t done = 0; done < frames;) {
        const uint32_t until = report != 0 && report <= frames ? uint32_t(report) : frames;
        OutputFrames(range, target + size_t(done) * align, done, until - done, frames);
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

int CSampleToolDialog::PerformAction(OperationProgress* progress)
{
    CEditorDoc* doc = AfxGetApp()->GetCurrentDoc();
    TempAudioFile* target = doc->tempB;
    const ToolByteRange r = ApplyToByteRange(*doc, GetApplyToScope());
    bits = doc->bitsPerSample;
    channels = doc->channels;
    BeginWalk();

    // A write map makes the file anew at the size; the record may still hold a mapping.
    CloseMemMapFile(target, BOTH_FILES);
    target->pcmSize = r.end > r.start ? r.end - r.start : 0;
    if (DocMemMapFile(target, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return ToolFailure(ToolName(), "Failed to open write map to target file: ", target->pcmPath);
    const int walked = Walk(doc->workFile.pcmView + r.start, target->pcmView, r.start, target->pcmSize, progress);
    if (walked != RESULT_OK)
        return walked;
    if (CloseMemMapFile(target, PCM_FILE) != 1)
        return ToolFailure(ToolName(), "Failed to close map to target file: ", target->pcmPath);
    return MapToolOutput(target, *doc, progress, ToolName(), ReopenText());
}
