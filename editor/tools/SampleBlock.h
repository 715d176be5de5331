#pragma once

#include <cstddef>
#include <cstdint>

#include "SampleFrames.h"
#include "SampleToolParameters.h"

// One region tool's view of the range it rewrites: its values, the
// document's format and the `frames` frames of the range as read.
struct SampleBlock {
    const SampleToolParameters& parameters;
    int bits;
    int channels;
    const uint8_t* range;
    uint32_t frames;

    // Whether the tool works on the channel: a mono document's one channel always.
    bool Processed(int channel) const
    {
        if (channels == 1)
            return true;
        return channel == 0 ? parameters.left : parameters.right;
    }
    int Silence() const { return bits == 8 ? 128 : 0; }

    // Writes each sample of output frames [first, first + count) to `out`,
    // which is where output frame `first` goes, as value(in, index, channel),
    // `in` the range's SampleFrames in the document's format.
    template <typename Value>
    void MapFrames(uint8_t* out, uint32_t first, uint32_t count, Value value) const
    {
        if (bits == 8)
            channels == 1 ? MapAs<uint8_t, 1>(out, first, count, value) : MapAs<uint8_t, 2>(out, first, count, value);
        else
            channels == 1 ? MapAs<int16_t, 1>(out, first, count, value) : MapAs<int16_t, 2>(out, first, count, value);
    }

private:
    template <typename Sample, int Channels, typename Value>
    void MapAs(uint8_t* out, uint32_t first, uint32_t count, Value value) const
    {
        using Frames = SampleFrames<Sample, Channels>;
        const Frames in{range};
        for (size_t i = 0; i < count; ++i)
            for (int channel = 0; channel < Channels; ++channel)
                Frames::Put(out, i, channel, value(in, size_t(first) + i, channel));
    }
};
