#include "SampleToolDialog.h"

#include <string>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "OperationProgress.h"
#include "TempAudioFile.h"
#include "platform/MessageBox.h"

namespace {

// Progress and cancel are looked at only on these boundaries of the position.
constexpr uint32_t PROGRESS_STEP = 8192;

struct ByteRange {
    uint32_t start;
    uint32_t end;
};

ByteRange ScopeRange(const CEditorDoc& doc, int scope)
{
    if (scope == ENTIRE_FILE)
        return {0, doc.dataLength};
    if (scope == MARKER_AREA)
        return {doc.beginMarker, doc.endMarker};
    return {doc.selectionStart, doc.selectionEnd};
}

} // namespace

CSampleToolDialog::CSampleToolDialog(int templateId) : CFXDialog(templateId)
{
    m_bHasApplyTo = 1;
}

int CSampleToolDialog::SampleAt(const uint8_t* range, uint32_t index, int channel) const
{
    const uint8_t* sample = range + size_t(index) * channels * (bits / 8) + channel * (bits / 8);
    if (bits == 8)
        return sample[0];
    return int16_t(uint16_t(sample[0] | (sample[1] << 8)));
}

void CSampleToolDialog::PutSample(uint8_t* frame, int channel, int value) const
{
    uint8_t* sample = frame + channel * (bits / 8);
    sample[0] = uint8_t(value);
    if (bits == 16)
        sample[1] = uint8_t(uint16_t(value) >> 8);
}

bool CSampleToolDialog::Processed(int channel) const
{
    if (channels == 1)
        return true;
    return channel == 0 ? m_bLeft != 0 : m_bRight != 0;
}

int CSampleToolDialog::Failure(const char* text, const char* path) const
{
    platform::ShowMessageBox(std::string(ToolName()) + " - Perform Action: " + text + path, platform::BoxInformation);
    return RESULT_FAILED;
}

int CSampleToolDialog::Walk(const uint8_t* range, uint8_t* target, uint32_t start, uint32_t length,
                            OperationProgress* progress)
{
    const uint32_t align = uint32_t(channels * (bits / 8));
    const uint32_t frames = length / align;
    for (uint32_t index = 0; index < frames; ++index) {
        uint8_t* out = target + size_t(index) * align;
        for (int channel = 0; channel < channels; ++channel)
            PutSample(out, channel, OutputSample(range, index, frames, channel));
        const uint32_t offset = (index + 1) * align;
        const uint32_t counted = CountsFromOutput() ? offset : start + offset;
        if (counted % PROGRESS_STEP == 0) {
            progress->SetPos(offset / 100);
            if (progress->m_bCancel)
                return RESULT_CANCELLED;
        }
    }
    return RESULT_OK;
}

int CSampleToolDialog::PerformAction(OperationProgress* progress)
{
    CEditorDoc* doc = AfxGetApp()->GetCurrentDoc();
    TempAudioFile* target = doc->tempB;
    const ByteRange r = ScopeRange(*doc, GetApplyToScope());
    bits = doc->bitsPerSample;
    channels = doc->channels;
    BeginWalk();

    // A write map makes the file anew at the size; the record may still hold a mapping.
    CloseMemMapFile(target, BOTH_FILES);
    target->pcmSize = r.end > r.start ? r.end - r.start : 0;
    if (DocMemMapFile(target, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return Failure("Failed to open write map to target file: ", target->pcmPath);
    const int walked = Walk(doc->workFile.pcmView + r.start, target->pcmView, r.start, target->pcmSize, progress);
    if (walked != RESULT_OK)
        return walked;
    if (CloseMemMapFile(target, PCM_FILE) != 1)
        return Failure("Failed to close map to target file: ", target->pcmPath);
    target->channels = doc->channels;
    target->bitsPerSample = doc->bitsPerSample;
    target->sampleRate = doc->sampleRate;
    if (DocMemMapFile(target, PCM_FILE, MAP_READ) != RESULT_OK)
        return Failure(ReopenText(), target->pcmPath);
    if (DrawPeakFile(target, progress) != RESULT_OK)
        return RESULT_CANCELLED;
    if (DocMemMapFile(target, PEAK_FILE, MAP_READ) != RESULT_OK)
        return Failure(ReopenText(), target->peakPath);
    return RESULT_OK;
}
