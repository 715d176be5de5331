#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "FFTReal.h"
#include "Signals.h"

namespace {

std::vector<float> TestSignal(uint32_t n)
{
    std::vector<float> x(n);
    for (uint32_t i = 0; i < n; ++i)
        x[i] = float(std::sin(0.37 * i) * 1000.0 + std::cos(2.1 * i) * 300.0 + (i % 7) * 11.0);
    return x;
}

TEST(SorvexFFTReal, MatchesTheDefinitionInItsPackingAndInvertsTimesN)
{
    for (uint32_t n : {4u, 8u, 64u, 1024u, 8192u}) {
        const std::vector<float> x = TestSignal(n);
        CFFTReal fft(n);
        ASSERT_TRUE(fft.IsValid());
        std::vector<float> f(n), back(n);
        fft.Forward(x.data(), f.data());
        double largest = 0.0;
        for (float v : x)
            largest = std::max(largest, double(std::fabs(v)));
        const double tolerance = 1e-5 * largest * n;
        // The definition is slow: the long transforms are checked on a sample of bins.
        const uint32_t step = n > 1024 ? 61 : 1;
        for (uint32_t k = 0; k <= n / 2; k += step) {
            double re = 0.0, im = 0.0;
            for (uint32_t i = 0; i < n; ++i) {
                const double angle = 2.0 * std::numbers::pi * double(uint64_t(k) * i % n) / n;
                re += x[i] * std::cos(angle);
                im -= x[i] * std::sin(angle);
            }
            EXPECT_NEAR(f[k], re, tolerance) << "n " << n << " bin " << k;
            if (k > 0 && k < n / 2) {
                EXPECT_NEAR(f[n / 2 + k], im, tolerance) << "n " << n << " bin " << k;
            }
        }
        fft.Inverse(f.data(), back.data());
        for (uint32_t i = 0; i < n; ++i)
            EXPECT_NEAR(back[i], double(n) * x[i], tolerance) << "n " << n << " sample " << i;
    }
}

// The float bits of both directions as 16-bit halves, so that the output
// fingerprint covers them.
std::vector<int16_t> Halves(const std::vector<float>& values)
{
    std::vector<int16_t> halves;
    for (const float value : values) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        halves.push_back(int16_t(uint16_t(bits)));
        halves.push_back(int16_t(uint16_t(bits >> 16)));
    }
    return halves;
}

// The stages are fused and ordered for speed in ways the equalizer's output
// pins may not see (a changed low bit seldom moves a truncated sample), so
// the transform's own results are pinned to the bit at lengths that take
// each way through the stages.
TEST(SorvexFFTReal, ResultsAreTheSameToTheBit)
{
    struct Pin {
        uint32_t n;
        uint64_t forward, inverse;
    };
    const Pin pins[] = {
        {4, 0xf277a95d70a309b8, 0x03bd86b199952104},    {8, 0xcb8cee7dc6cbe7b6, 0xa5bf044b74c55086},
        {16, 0x0b9235d2fe0d18e5, 0x131f77d39f5eb548},   {32, 0x011b80e153e02bb1, 0xe297380f4e625639},
        {64, 0xc0f68003fc20e675, 0xf82d4a90cb7fc0cb},   {128, 0xdb53c1332ffb3f60, 0x5c02d934e5931e4e},
        {256, 0x45cf27f12c4d89e1, 0x06a044994355834d},  {4096, 0x55642cd8ffe1f764, 0x3bff4d3d7bcfa086},
        {8192, 0x0cbbe6f0ee2bda84, 0xf7d33e694cdc0fa3},
    };
    for (const Pin& pin : pins) {
        const std::vector<float> x = TestSignal(pin.n);
        CFFTReal fft(pin.n);
        std::vector<float> f(pin.n), back(pin.n);
        fft.Forward(x.data(), f.data());
        fft.Inverse(f.data(), back.data());
        EXPECT_EQ(signals::Fingerprint(Halves(f)), pin.forward) << "n " << pin.n;
        EXPECT_EQ(signals::Fingerprint(Halves(back)), pin.inverse) << "n " << pin.n;
    }
}

TEST(SorvexFFTReal, RefusesLengthsThatAreNotPowersOfTwo)
{
    for (uint32_t n : {0u, 2u, 6u, 1000u})
        EXPECT_FALSE(CFFTReal(n).IsValid()) << n;
}

} // namespace
