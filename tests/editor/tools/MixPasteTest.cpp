/*
 * Checks the mixing kernel, which scales document and clipboard samples by their own volumes, adds
 * them and limits the sum. Mixed converts both inputs to bytes, runs MixPaste and converts the
 * target back. The target is as long as the clipboard, so a shorter document runs out first and
 * the rest is clipboard alone. One test compares the kernel with a separate calculation over the
 * whole 16-bit range.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "KernelSamples.h"
#include "MixPaste.h"

namespace {

MixPasteParameters Volumes(float documentLeft, float documentRight, float clipboardLeft, float clipboardRight)
{
    MixPasteParameters parameters;
    parameters.documentPercent = {PercentOf(documentLeft), PercentOf(documentRight)};
    parameters.clipboardPercent = {PercentOf(clipboardLeft), PercentOf(clipboardRight)};
    return parameters;
}

std::vector<int> Mixed(const MixPasteParameters& parameters, SampleLayout layout, const std::vector<int>& document,
                       const std::vector<int>& clipboard)
{
    const std::vector<uint8_t> ours = SampleBytes(layout, document);
    const std::vector<uint8_t> theirs = SampleBytes(layout, clipboard);
    // Sized from the clipboard, not the document, and filled so that unwritten samples stand out.
    std::vector<uint8_t> target(theirs.size(), uint8_t(0xEE));
    MixPaste(parameters, layout, ours.data(), uint32_t(ours.size()), theirs.data(), uint32_t(theirs.size()),
             target.data());
    return SampleValues(layout, target);
}

TEST(MixPaste, SumsAreLimitedNotWrapped)
{
    struct Case {
        SampleLayout layout;
        std::vector<int> document, clipboard, out;
    };
    const Case cases[] = {
        {{16, 1}, {20000, -20000, 100}, {20000, -20000, -300}, {32700, -32700, -200}},
        {{16, 2}, {20000, 1000, -20000, 5}, {20000, 2000, -20000, 7}, {32700, 3000, -32700, 12}},
        {{8, 1}, {200, 10, 140}, {200, 10, 120}, {255, 1, 132}},
        {{8, 2}, {200, 10, 128, 0}, {200, 10, 128, 255}, {255, 1, 128, 127}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mixed(Volumes(0, 0, 0, 0), c.layout, c.document, c.clipboard), c.out)
            << c.layout.bits << "-bit, " << c.layout.channels << " channels";
}

TEST(MixPaste, EachSideAndChannelHasItsOwnVolume)
{
    // -90 dB on the document leaves the clipboard alone below about 31600;
    // -6.0206 dB halves it, truncating toward zero.
    EXPECT_EQ(Mixed(Volumes(-90, -6.0206f, 0, -6.0206f), {16, 2}, {31000, 1001, -31000, -1001},
                    {1000, 1001, -1000, -1001}),
              (std::vector<int>{1000, 1000, -1000, -1000}));
    // A mono mix uses the left volumes.
    EXPECT_EQ(Mixed(Volumes(-6.0206f, -90, -6.0206f, -90), {16, 1}, {1001, 1001}, {1001, 3}),
              (std::vector<int>{1000, 501}));
}

TEST(MixPaste, PastTheDocumentsEndTheClipboardStandsAlone)
{
    for (const SampleLayout& layout : EveryLayout()) {
        const size_t channels = size_t(layout.Channels());
        const int silence = layout.Silence();
        // Offsets from the layout's silence let one set of numbers serve both sample widths: two
        // frames of 50 + 20, then two frames of 20.
        const std::vector<int> document(2 * channels, silence + 50);
        const std::vector<int> clipboard(4 * channels, silence + 20);
        std::vector<int> expected(4 * channels, silence + 20);
        for (size_t i = 0; i < 2 * channels; ++i)
            expected[i] = silence + 70;
        EXPECT_EQ(Mixed(Volumes(0, 0, 0, 0), layout, document, clipboard), expected)
            << layout.bits << "-bit, " << channels << " channels";
    }
}

TEST(MixPaste, EightBitSilenceStaysSilent)
{
    for (int channels : {1, 2})
        for (const MixPasteParameters& volumes : {Volumes(10, 10, 10, 10), Volumes(-90, 0, 10, -90)})
            EXPECT_EQ(Mixed(volumes, {8, channels}, std::vector<int>(16, 128), std::vector<int>(24, 128)),
                      std::vector<int>(24, 128));
}

// Every 16-bit sample on each side, at volumes a user sets and at
// extremes, against the product taken in long double, truncated and summed.
TEST(MixPaste, EverySampleIsTheExtendedProductTruncated)
{
    const float percents[] = {100.0f,        PercentOf(-90), PercentOf(-6), PercentOf(10), 33.33f, 66.67f,
                              99.99f,        12.5f,          0.0f,          1e-30f,        1e30f,  -50.0f,
                              PercentOf(3.5f)};
    std::vector<int> every;
    for (int value = -32768; value <= 32767; ++value)
        every.push_back(value);
    // Reversing pairs each value v with -1 - v, so -32768 meets 32767 and the two shares pull in
    // opposite directions.
    const std::vector<int> reversed(every.rbegin(), every.rend());
    const SampleLayout layout{16, 1};
    for (const float ours : percents) {
        for (const float theirs : {100.0f, PercentOf(-3), 7.0f}) {
            // The vectors hold 65536 values, so a failure needs the two percentages to show which
            // pass it came from.
            SCOPED_TRACE(testing::Message() << ours << " % with " << theirs << " %");
            MixPasteParameters parameters;
            parameters.documentPercent = {ours, ours};
            parameters.clipboardPercent = {theirs, theirs};
            std::vector<int> expected(every.size());
            for (size_t i = 0; i < every.size(); ++i) {
                const auto share = [](int sample, float percent) {
                    const long double x = std::trunc((long double)sample * percent / 100);
                    // At 1e30 percent the product is far outside long long, where the conversion
                    // would be undefined, so it is limited first. The limited shares still add up
                    // without overflow in long long.
                    return (long long)std::clamp(x, -2147483648.0L, 2147483647.0L);
                };
                // For the first sample at 100 and 7 percent, -32768 plus 2293 (2293.69 truncated)
                // gives -30475, which is within the limits and stays as it is.
                expected[i] = int(std::clamp(share(every[i], ours) + share(reversed[i], theirs), -32700LL, 32700LL));
            }
            EXPECT_EQ(Mixed(parameters, layout, every, reversed), expected);
        }
    }
}

} // namespace
