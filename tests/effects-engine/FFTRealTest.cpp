#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "FFTReal.h"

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

TEST(SorvexFFTReal, RefusesLengthsThatAreNotPowersOfTwo)
{
    for (uint32_t n : {0u, 2u, 6u, 1000u})
        EXPECT_FALSE(CFFTReal(n).IsValid()) << n;
}

} // namespace
