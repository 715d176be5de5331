#pragma once

#include <cstdint>
#include <vector>

#include "Generic.h"
#include "SampleLayout.h"

// Sample values to the bytes a kernel takes, and back, in one layout.
inline std::vector<uint8_t> SampleBytes(SampleLayout layout, const std::vector<int>& samples)
{
    std::vector<uint8_t> bytes(samples.size() * layout.SampleBytes());
    for (size_t i = 0; i < samples.size(); ++i)
        layout.Write(bytes.data(), i * layout.SampleBytes(), samples[i]);
    return bytes;
}

inline std::vector<int> SampleValues(SampleLayout layout, const std::vector<uint8_t>& bytes)
{
    std::vector<int> samples(bytes.size() / layout.SampleBytes());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = layout.Read(bytes.data(), i * layout.SampleBytes());
    return samples;
}

// The four layouts every kernel runs on.
inline const std::vector<SampleLayout>& EveryLayout()
{
    static const std::vector<SampleLayout> layouts{{8, 1}, {8, 2}, {16, 1}, {16, 2}};
    return layouts;
}

inline float PercentOf(float decibels)
{
    float percent = 0;
    DecibelsToPercent(decibels, &percent);
    return percent;
}
