#pragma once

#include <cstdint>

#include "FXDialog.h"
#include "Resource.h"
#include "SampleFrames.h"

class CEditorDoc;

// The tools that rewrite a range of the work file in place, frame by frame:
// the range chosen under Apply To is written, changed, into the document's
// scratch file B with its peak file, both left mapped for reading, for the
// document operation to keep the undo copy and write it over the range.
class CSampleToolDialog : public CFXDialog {
public:
    explicit CSampleToolDialog(int templateId);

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
    // Writes output frames [first, first + count) of the `frames` frames at
    // `range` to `out`, which is where output frame `first` goes.
    virtual void OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count,
                              uint32_t frames) const = 0;

    // Writes each sample of output frames [first, first + count) as
    // value(in, index, channel), `in` the range's SampleFrames in the
    // document's format.
    template <typename Value>
    void MapFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count, Value value) const
    {
        if (bits == 8)
            channels == 1 ? MapAs<uint8_t, 1>(range, out, first, count, value)
                          : MapAs<uint8_t, 2>(range, out, first, count, value);
        else
            channels == 1 ? MapAs<int16_t, 1>(range, out, first, count, value)
                          : MapAs<int16_t, 2>(range, out, first, count, value);
    }

    // Whether the tool works on the channel: a mono document's one channel always.
    bool Processed(int channel) const;
    int Silence() const { return bits == 8 ? 128 : 0; }

    int bits = 16;
    int channels = 1;

private:
    template <typename Sample, int Channels, typename Value>
    static void MapAs(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count, Value value)
    {
        using Frames = SampleFrames<Sample, Channels>;
        const Frames in{range};
        for (size_t i = 0; i < count; ++i)
            for (int channel = 0; channel < Channels; ++channel)
                Frames::Put(out, i, channel, value(in, size_t(first) + i, channel));
    }

    int Walk(const uint8_t* range, uint8_t* target, uint32_t start, uint32_t length, OperationProgress* progress);
};
