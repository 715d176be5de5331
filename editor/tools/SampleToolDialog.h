#pragma once

#include <cstdint>

#include "FXDialog.h"
#include "Resource.h"

class CEditorDoc;

// The tools that rewrite a range of the work file in place, frame by frame:
// the range chosen under Apply To is written, changed, into the document's
// scratch file B with its peak file, both left mapped for reading, for the
// document operation to keep the undo copy and write it over the range.
class CSampleToolDialog : public CFXDialog {
public:
    // The tool's dialog template; the shared placeholder until it has its own.
    explicit CSampleToolDialog(int templateId = IDD_FX_PARAMETERS);

    // 171 done, 2172 cancelled (or the peaks not built), 2173 after a message.
    int PerformAction(OperationProgress* progress) override;

protected:
    // The class name the messages start with.
    virtual const char* ToolName() const = 0;
    // The re-open message when the tool words it differently from the open one.
    virtual const char* ReopenText() const { return "Failed to open write map to target file: "; }
    // Work done once before the walk.
    virtual void BeginWalk() {}
    // Reverse counts progress from the output offset, the others from the source position.
    virtual bool CountsFromOutput() const { return false; }
    // Channel `channel` of output frame `index` of the `frames` frames at `range`.
    virtual int OutputSample(const uint8_t* range, uint32_t index, uint32_t frames, int channel) const = 0;

    // A sample as a value: 8-bit unsigned 0..255, 16-bit signed.
    int SampleAt(const uint8_t* range, uint32_t index, int channel) const;
    // Whether the tool works on the channel: a mono document's one channel always.
    bool Processed(int channel) const;
    int Silence() const { return bits == 8 ? 128 : 0; }

    int bits = 16;
    int channels = 1;

private:
    int Walk(const uint8_t* range, uint8_t* target, uint32_t start, uint32_t length, OperationProgress* progress);
    void PutSample(uint8_t* frame, int channel, int value) const;
    int Failure(const char* text, const char* path) const;
};
