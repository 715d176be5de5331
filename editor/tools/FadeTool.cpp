#include "FadeRamp.h"
#include "SampleBlock.h"
#include "SampleTool.h"

// The gain depends on where the frame lies in the whole range, so each part
// the walk hands over is placed by its first frame.
void FadeFrames(const SampleBlock& block, uint8_t* out, uint32_t first, uint32_t count)
{
    const SampleLayout layout{block.bits, block.channels};
    const uint32_t align = layout.FrameBytes();
    ApplyFadeRampPart(block.parameters.fade, layout, block.range + size_t(first) * align, out, first * align,
                      (first + count) * align, block.frames * align);
}

const SampleTool FADE_TOOL{"CFadeDialog", "Failed to open write map to target file: ", false, &FadeFrames};
