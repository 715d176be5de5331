#include <gtest/gtest.h>

#include <vector>

#include "Interleaving.h"
#include "Signals.h"

namespace {

// Lengths short of a vector step, at one, just past it, and a few steps
// with some left over, each in a buffer of its own size so the address
// checks catch a step that runs past the end.
TEST(SorvexInterleaving, SplitsAndJoinsEveryFrameOfEveryLength)
{
    for (const size_t frames : {size_t(0), size_t(1), size_t(31), size_t(32), size_t(33), size_t(64), size_t(1000)}) {
        const std::vector<int16_t> stereo = signals::Mixture(uint32_t(2 * frames), 3);
        std::vector<int16_t> left(frames), right(frames), joined(2 * frames);
        interleaving::Deinterleave(stereo.data(), left.data(), right.data(), frames);
        for (size_t i = 0; i < frames; ++i) {
            ASSERT_EQ(left[i], stereo[2 * i]) << frames << " frames, frame " << i;
            ASSERT_EQ(right[i], stereo[2 * i + 1]) << frames << " frames, frame " << i;
        }
        interleaving::Interleave(left.data(), right.data(), joined.data(), frames);
        EXPECT_EQ(joined, stereo) << frames << " frames";
    }
}

} // namespace
