#include "MixPaste.h"

#include <algorithm>

#include "SampleFrames.h"

namespace {

// One side's share of a sample. The product is taken in double, which is
// the extended precision this kernel needs: a sample of at most 16 bits
// times a float percentage is exact in double, and the one rounding of the
// division by 100 is far finer than the spacing of such products near a
// whole number, so truncation never lands on the other side of one; the
// result is that of a long double product, at a fraction of its cost.
// NaN counts as 0 and the rest is held to the 32-bit range, as a damaged
// volume has always been read.
inline int64_t Share(int centred, double percent)
{
    double x = double(centred) * percent / 100.0;
    x = x == x ? x : 0.0;
    x = x < -2147483648.0 ? -2147483648.0 : x > 2147483647.0 ? 2147483647.0 : x;
    return int64_t(int32_t(x));
}

template <typename Sample, int Channels>
void MixAs(const MixPasteParameters& parameters, const uint8_t* document, uint32_t documentFrames,
           const uint8_t* clipboard, uint32_t frames, uint8_t* target)
{
    using Frames = SampleFrames<Sample, Channels>;
    constexpr int CENTRE = Frames::EIGHT_BIT ? 128 : 0;
    constexpr int64_t LIMIT = Frames::EIGHT_BIT ? 127 : 32700;
    const double ours[2] = {parameters.documentPercent[0], parameters.documentPercent[Channels - 1]};
    const double theirs[2] = {parameters.clipboardPercent[0], parameters.clipboardPercent[Channels - 1]};
    const Frames doc{document};
    const Frames clip{clipboard};
    const auto put = [&](size_t i, int c, int64_t sum) {
        Frames::Put(target, i, c, int(std::clamp(sum, -LIMIT, LIMIT)) + CENTRE);
    };
    const size_t shared = std::min(documentFrames, frames);
    for (size_t i = 0; i < shared; ++i)
        for (int c = 0; c < Channels; ++c)
            put(i, c, Share(doc.At(i, c) - CENTRE, ours[c]) + Share(clip.At(i, c) - CENTRE, theirs[c]));
    for (size_t i = shared; i < frames; ++i)
        for (int c = 0; c < Channels; ++c)
            put(i, c, Share(clip.At(i, c) - CENTRE, theirs[c]));
}

} // namespace

void MixPaste(const MixPasteParameters& parameters, SampleLayout layout, const uint8_t* document,
              uint32_t documentBytes, const uint8_t* clipboard, uint32_t clipboardBytes, uint8_t* target)
{
    const uint32_t frame = layout.FrameBytes();
    const uint32_t documentFrames = document ? documentBytes / frame : 0;
    const uint32_t frames = clipboardBytes / frame;
    if (layout.EightBit())
        layout.Channels() == 1 ? MixAs<uint8_t, 1>(parameters, document, documentFrames, clipboard, frames, target)
                               : MixAs<uint8_t, 2>(parameters, document, documentFrames, clipboard, frames, target);
    else
        layout.Channels() == 1 ? MixAs<int16_t, 1>(parameters, document, documentFrames, clipboard, frames, target)
                               : MixAs<int16_t, 2>(parameters, document, documentFrames, clipboard, frames, target);
}
