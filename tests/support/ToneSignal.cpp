/*
 * Makes sine signals and measures how well they survived a codec. ToneMismatch takes each
 * channel's strength from ToneAmplitude, at the frequency Make used for that channel, and corrects
 * it for padding before comparing. SamplesOf and BytesOf turn little-endian bytes into samples and
 * back.
 */
#include "ToneSignal.h"

#include <cmath>

std::vector<int16_t> ToneSignal::Make(int frames, int channels, int rate, double amplitude)
{
    std::vector<int16_t> samples(size_t(frames) * size_t(channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[size_t(i) * size_t(channels) + size_t(c)] =
                int16_t(std::lround(amplitude * std::sin(2.0 * M_PI * FrequencyOf(c) * i / rate)));
    return samples;
}

double ToneAmplitude(const int16_t* samples, size_t frames, int channels, int channel, double hz, int rate)
{
    if (frames == 0)
        return 0;
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * hz / rate);
    double previous = 0;
    double beforePrevious = 0;
    for (size_t i = 0; i < frames; ++i) {
        // The recursion resonates at `hz`, so a tone there builds up over the frames while others
        // largely cancel out.
        const double current = samples[i * size_t(channels) + size_t(channel)] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // A sine of amplitude A over N frames has magnitude A * N / 2, hence the factor 2 / N. fabs
    // guards the root against a power that rounding took just below zero.
    return 2.0 * std::sqrt(std::fabs(power)) / double(frames);
}

std::string ToneMismatch(const std::vector<int16_t>& samples, int channels, int rate, size_t toneFrames,
                         double amplitude, double tolerance)
{
    const size_t frames = samples.size() / size_t(channels);
    if (frames == 0 || toneFrames == 0)
        return "no frames";
    // Silent padding lowers the average: a tone of 10000 over 44100 of 48510 frames measures about
    // 9091, and the scale of 1.1 brings it back.
    const double scale = double(frames) / double(toneFrames);
    for (int c = 0; c < channels; ++c) {
        const double own = ToneAmplitude(samples.data(), frames, channels, c, ToneSignal::FrequencyOf(c), rate) * scale;
        if (std::fabs(own - amplitude) > amplitude * tolerance)
            return "channel " + std::to_string(c) + " tone at " + std::to_string(own);
    }
    // Allows a leak of one twentieth: at amplitude 10000, more than 500 of the right tone in the
    // left channel is a mismatch.
    if (channels == 2 && ToneAmplitude(samples.data(), frames, 2, 0, ToneSignal::kRightHz, rate) * scale > amplitude * 0.05)
        return "the right channel's tone in the left";
    return std::string();
}

std::vector<int16_t> SamplesOf(const std::vector<uint8_t>& bytes, size_t offset)
{
    std::vector<int16_t> samples;
    // An odd last byte is dropped, so five bytes give two samples; an offset past the end gives
    // none.
    for (size_t i = offset; i + 1 < bytes.size(); i += 2)
        samples.push_back(int16_t(uint16_t(bytes[i] | bytes[i + 1] << 8)));
    return samples;
}

std::vector<uint8_t> BytesOf(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (const int16_t sample : samples) {
        // Going through uint16_t keeps the bit pattern of negative samples: -2 is 0xFFFE and is
        // stored as FE FF.
        bytes.push_back(uint8_t(uint16_t(sample)));
        bytes.push_back(uint8_t(uint16_t(sample) >> 8));
    }
    return bytes;
}
