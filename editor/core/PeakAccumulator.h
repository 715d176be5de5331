#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// The highest and lowest raw sample of each channel over one peak block.
// Samples are folded sixteen bytes at a time into a vector of extremes (the
// compiler's vector extension, so each fold is one packed max and one packed
// min); a lane only ever sees one channel, because every fold starts on a
// frame and a frame divides sixteen bytes. The lanes are folded together
// once per block, by swapping halves, quarters and so on down to a frame.
template <typename Sample, int Channels>
class PeakAccumulator {
    typedef Sample Vector __attribute__((vector_size(16)));
    static constexpr size_t LANES = 16 / sizeof(Sample);
    static constexpr size_t FRAME_BYTES = Channels * sizeof(Sample);
    static_assert(16 % FRAME_BYTES == 0, "a lane must stay on one channel");

public:
    PeakAccumulator() { Reset(); }

    void Reset()
    {
        for (size_t lane = 0; lane < LANES; ++lane) {
            high[lane] = std::numeric_limits<Sample>::lowest();
            low[lane] = std::numeric_limits<Sample>::max();
        }
    }

    // Folds `count` samples read from `bytes`, which starts on a frame.
    void Fold(const uint8_t* bytes, size_t count)
    {
        size_t done = 0;
        for (; done + LANES <= count; done += LANES) {
            Vector group;
            std::memcpy(&group, bytes + done * sizeof(Sample), sizeof group);
            high = group > high ? group : high;
            low = group < low ? group : low;
        }
        for (size_t lane = 0; lane < count - done; ++lane) {
            Sample value;
            std::memcpy(&value, bytes + (done + lane) * sizeof(Sample), sizeof value);
            high[lane] = value > high[lane] ? value : high[lane];
            low[lane] = value < low[lane] ? value : low[lane];
        }
    }

    // The extremes of each channel.
    void Extremes(Sample (&highs)[Channels], Sample (&lows)[Channels]) const
    {
        Vector h = high;
        Vector l = low;
        FoldLanes<8>(&h, &l);
        for (int channel = 0; channel < Channels; ++channel) {
            highs[channel] = h[channel];
            lows[channel] = l[channel];
        }
    }

private:
    // Folds each group of `GroupBytes` bytes into its neighbour, then the
    // halves of the result, until a group is one frame.
    template <size_t GroupBytes>
    static void FoldLanes(Vector* h, Vector* l)
    {
        if constexpr (GroupBytes >= FRAME_BYTES) {
            const Vector otherHigh = SwapNeighbours<GroupBytes>(*h);
            const Vector otherLow = SwapNeighbours<GroupBytes>(*l);
            *h = otherHigh > *h ? otherHigh : *h;
            *l = otherLow < *l ? otherLow : *l;
            FoldLanes<GroupBytes / 2>(h, l);
        }
    }

    template <size_t GroupBytes>
    static Vector SwapNeighbours(Vector v)
    {
        if constexpr (GroupBytes == 8) {
            typedef uint64_t Words __attribute__((vector_size(16)));
            const Words w = reinterpret_cast<Words>(v);
            return reinterpret_cast<Vector>(__builtin_shufflevector(w, w, 1, 0));
        } else if constexpr (GroupBytes == 4) {
            typedef uint32_t Words __attribute__((vector_size(16)));
            const Words w = reinterpret_cast<Words>(v);
            return reinterpret_cast<Vector>(__builtin_shufflevector(w, w, 1, 0, 3, 2));
        } else if constexpr (GroupBytes == 2) {
            typedef uint16_t Words __attribute__((vector_size(16)));
            const Words w = reinterpret_cast<Words>(v);
            return reinterpret_cast<Vector>(__builtin_shufflevector(w, w, 1, 0, 3, 2, 5, 4, 7, 6));
        } else {
            typedef uint8_t Words __attribute__((vector_size(16)));
            const Words w = reinterpret_cast<Words>(v);
            return reinterpret_cast<Vector>(
                __builtin_shufflevector(w, w, 1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14));
        }
    }

    Vector high;
    Vector low;
};
