#include "MixPaste.h"

#include "TruncateTowardZero.h"

namespace {

int32_t Part(const SampleLayout& layout, int sample, float percent)
{
    const int centred = sample - (layout.EightBit() ? 128 : 0);
    return TruncateTowardZero((long double)centred * percent / 100);
}

} // namespace

void MixPaste(const MixPasteParameters& parameters, SampleLayout layout, const uint8_t* document,
              uint32_t documentBytes, const uint8_t* clipboard, uint32_t clipboardBytes, uint8_t* target)
{
    const uint32_t frame = layout.FrameBytes();
    for (uint32_t o = 0; clipboardBytes - o >= frame; o += frame) {
        for (int c = 0; c < layout.Channels(); ++c) {
            const uint32_t at = o + uint32_t(c) * layout.SampleBytes();
            const int64_t ours =
                o < documentBytes && documentBytes - o >= frame
                    ? Part(layout, layout.Read(document, at), parameters.documentPercent[size_t(c)])
                    : 0;
            const int64_t sum = ours + Part(layout, layout.Read(clipboard, at), parameters.clipboardPercent[size_t(c)]);
            const int32_t held = int32_t(sum < INT32_MIN ? INT32_MIN : sum > INT32_MAX ? INT32_MAX : sum);
            if (layout.EightBit())
                layout.Write(target, at, LimitedEightBit(held));
            else
                layout.Write(target, at, LimitSample(held, -32700, 32700));
        }
    }
}
