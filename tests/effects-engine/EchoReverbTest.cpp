/*
 * Sends impulses through the echo and reverb effects and compares the output frames that are not
 * zero with an expected map of frame to value. The table cases run at three block sizes, so a tap
 * must land on the same frame wherever the blocks are cut. The stream tests cover what outlives
 * one block: history, reset, the delay limit and a change of buffer size. At 44100 frames a
 * second, 100 ms is 4410 frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ReportRecorder.h"
#include "Signals.h"
#include "Sorvex.h"

namespace {

using namespace signals;

constexpr int16_t kPulse = 10000;

// The non-zero output frames of a mono impulse response.
using Response = std::map<uint32_t, int>;

// Leaving out the zeros makes equality of two maps also prove that every other frame is silent.
Response NonZero(const std::vector<int16_t>& samples)
{
    Response response;
    for (uint32_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0)
            response[i] = samples[i];
    }
    return response;
}

// Truncates toward zero: 0.375 gives 3750, but a gain that float cannot hold exactly may come out
// one lower than its decimal product.
int Tap(float gain)
{
    return int(gain * kPulse);
}

struct ResponseCase {
    const char* name;
    uint32_t type;
    Sorvex_Reverb_Parameters parameters;
    // When set, Run makes no parameter call and the effect keeps the values it starts with.
    bool defaults;
    Response expected;
};

void PrintTo(const ResponseCase& c, std::ostream* os)
{
    *os << c.name;
}

const Sorvex_Reverb_Parameters kUnused{};

// An echo tap falls by first gain times decay at each repeat: 0.5 with decay 0.5 gives 0.5, then
// 0.25, then none. A reverb starts half a step lower and spaces its taps by twice the whole-frame
// half-delay: 0.65 with decay 0.25 has a step of 0.1625, so tap one is about 0.569, and 150 ms
// gives 2 x 3307 = 6614 frames.
const ResponseCase kResponses[] = {
    {"echo two taps", kSorvexEcho, {0.8f, 0.8f, 0.5f, 0.5f, 0.5f, 0.5f, 100.0f, 100.0f, 0, 0}, false,
     {{0, 8000}, {4410, 5000}, {8820, 2500}}},
    {"echo dry one keeps the input", kSorvexEcho, {1.0f, 1.0f, 0.3f, 0.3f, 1.0f, 1.0f, 50.0f, 50.0f, 0, 0},
     false, {{0, kPulse}, {2205, 3000}}},
    {"echo first gain under 0.01", kSorvexEcho, {1.0f, 1.0f, 0.009f, 0.009f, 0.1f, 0.1f, 50.0f, 50.0f, 0, 0},
     false, {{0, kPulse}}},
    {"echo decay zero sounds one tap", kSorvexEcho, {0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 100.0f, 100.0f, 0, 0},
     false, {{0, 5000}, {4410, 5000}}},
    {"echo decay too small to round", kSorvexEcho,
     {0.5f, 0.5f, 0.5f, 0.5f, 0.0005f, 0.0005f, 100.0f, 100.0f, 0, 0}, false, {{0, 5000}, {4410, 5000}}},
    {"echo negative decay", kSorvexEcho, {0.5f, 0.5f, 0.5f, 0.5f, -1.0f, -1.0f, 100.0f, 100.0f, 0, 0}, false,
     {{0, 5000}, {4410, 5000}}},
    {"echo delay zero", kSorvexEcho, {0.5f, 0.5f, 0.2f, 0.2f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0}, false,
     {{0, 7000}}},
    {"reverb defaults", kSorvexReverb, kUnused, true,
     {{0, 7500}, {6614, Tap(0.569f)}, {13228, Tap(0.407f)}, {19842, Tap(0.245f)}, {26456, Tap(0.083f)}}},
    {"reverb half-delay zero has no taps", kSorvexReverb,
     {0.75f, 0.75f, 0.65f, 0.65f, 0.25f, 0.25f, 0.02f, 0.02f, 0, 0}, false, {{0, 7500}}},
    {"reverb decay zero", kSorvexReverb, {0.75f, 0.75f, 0.65f, 0.65f, 0.0f, 0.0f, 150.0f, 150.0f, 0, 0}, false,
     {{0, 7500}}},
};

class EchoReverb : public ReportRecorder, public ::testing::WithParamInterface<ResponseCase> {
protected:
    std::vector<int16_t> Run(const ResponseCase& c, uint32_t frames, uint32_t block)
    {
        CSorvex sorvex;
        const int16_t number = AddConfigured(sorvex, c.type, 1, block, block);
        // The setter takes a pointer to non-const but the table is const, so this holds only while
        // the setter just reads through it.
        if (!c.defaults)
            sorvex.SetEffectParameters(number, const_cast<Sorvex_Reverb_Parameters*>(&c.parameters));
        return RunInBlocks(sorvex, Impulse(frames, 0, kPulse), 1, block);
    }
};

TEST_P(EchoReverb, ImpulseResponseIsTheSameInOneBlockAndInSmallBlocks)
{
    const ResponseCase& c = GetParam();
    // 30000 frames reach past the last expected tap at 26456. Blocks of 1000 are shorter than the
    // shortest sounding delay, 2205, so taps must come from kept history, and 7 does not divide
    // the length evenly.
    EXPECT_EQ(NonZero(Run(c, 30000, 30000)), c.expected) << "whole";
    EXPECT_EQ(NonZero(Run(c, 30000, 1000)), c.expected) << "blocks of 1000";
    EXPECT_EQ(NonZero(Run(c, 30000, 7)), c.expected) << "blocks of 7";
    EXPECT_EQ(ReportCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, EchoReverb, ::testing::ValuesIn(kResponses),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // gtest takes only letters, digits and underscores in these names, so
                             // "half-delay" turns into half_delay.
                             for (char& ch : name)
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

class EchoStream : public ReportRecorder {};

TEST_F(EchoStream, StereoChannelsKeepTheirOwnParameters)
{
    CSorvex sorvex;
    const int16_t number = AddConfigured(sorvex, kSorvexEcho, 2, 2048, 2048);
    // Values come in left and right pairs: the left tap is 0.5 at 10 ms (441 frames), the right
    // 0.25 at 20 ms (882). Decay 1 ends each after one tap.
    Sorvex_Echo_Parameters parameters{1.0f, 0.5f, 0.5f, 0.25f, 1.0f, 1.0f, 10.0f, 20.0f};
    sorvex.SetEffectParameters(number, &parameters);
    const std::vector<int16_t> pulse = Impulse(4000, 0, kPulse);
    const std::vector<int16_t> out = RunInBlocks(sorvex, Interleave(pulse, pulse), 2, 2048);
    EXPECT_EQ(NonZero(Channel(out, 0)), (Response{{0, kPulse}, {441, 5000}}));
    EXPECT_EQ(NonZero(Channel(out, 1)), (Response{{0, 5000}, {882, 2500}}));
}

TEST_F(EchoStream, ResetForgetsWhatCameBefore)
{
    CSorvex sorvex;
    const int16_t number = AddConfigured(sorvex, kSorvexEcho, 1, 4096, 4096);
    Sorvex_Echo_Parameters parameters{1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 50.0f, 50.0f};
    sorvex.SetEffectParameters(number, &parameters);
    // Fills the history with sound; whatever survived the reset would show as extra frames in the
    // map.
    RunInBlocks(sorvex, Mixture(8192), 1, 4096);
    sorvex.Reset();
    EXPECT_EQ(NonZero(RunInBlocks(sorvex, Impulse(8192, 10, kPulse), 1, 4096)),
              (Response{{10, kPulse}, {2215, 5000}, {4420, 2500}}));
}

TEST_F(EchoStream, DelaysBeyondTheHistoryAreHeldAtTenSeconds)
{
    CSorvex sorvex;
    const int16_t number = AddConfigured(sorvex, kSorvexEcho, 1, 44100, 44100);
    Sorvex_Echo_Parameters parameters{1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 60000.0f, -5.0f};
    sorvex.SetEffectParameters(number, &parameters);
    Sorvex_Echo_Parameters held{};
    sorvex.GetEffectParameters(number, &held);
    EXPECT_EQ(held.delayLeft, 10000.0f);
    EXPECT_EQ(held.delayRight, 0.0f);

    // Thirteen seconds in one-second blocks: the tap 441000 frames back
    // sounds, and the history later drops its front without a fault.
    const std::vector<int16_t> out = RunInBlocks(sorvex, Impulse(13 * 44100, 5, kPulse), 1, 44100);
    // The second tap, 0.25 at frame 882005, would fall after the 573300 frames of this run, so one
    // tap is expected.
    EXPECT_EQ(NonZero(out), (Response{{5, kPulse}, {441005, 5000}}));
    EXPECT_EQ(ReportCount(), 0u);
}

// Taps at one place add up before they are added to the block: ten taps
// of 0.5, 0.45 ... 0.05 on a sample of 1 give 1 + 2.75, where adding and
// truncating them one by one would have kept the 1. A large first gain over
// a tiny decay (a hundred thousand taps one by one) then costs one pass.
TEST_F(EchoStream, DelayZeroAddsItsTapsUpAtOnce)
{
    struct Case {
        float first, decay;
        int16_t in, out;
    };
    // 1 + 2.75 = 3.75 truncates toward zero, to 3 or -3. A gain of 100 over a step of 0.001 sums
    // to about five million, so the output is held at the limit, which is -32767 on the negative
    // side, not -32768.
    for (const Case& c : {Case{0.5f, 0.1f, 1, 3}, Case{0.5f, 0.1f, -1, -3}, Case{100.0f, 1e-5f, 1, 32767},
                          Case{1000.0f, 1e-6f, -1, -32767}}) {
        SCOPED_TRACE(c.first);
        CSorvex sorvex;
        const int16_t number = AddConfigured(sorvex, kSorvexEcho, 2, 4096, 4096);
        Sorvex_Echo_Parameters parameters{1.0f, 1.0f, c.first, c.first, c.decay, c.decay, 0.0f, 0.0f};
        sorvex.SetEffectParameters(number, &parameters);
        const std::vector<int16_t> out = RunInBlocks(sorvex, std::vector<int16_t>(2 * 4096, c.in), 2, 4096);
        EXPECT_EQ(out, std::vector<int16_t>(2 * 4096, c.out));
    }
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(EchoStream, GrowingTheBuffersKeepsTheEchoGoing)
{
    CSorvex sorvex;
    const int16_t number = AddConfigured(sorvex, kSorvexReverb, 1, 1024, 1024);
    Sorvex_Reverb_Parameters parameters{1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 100.0f, 100.0f, 0, 0};
    sorvex.SetEffectParameters(number, &parameters);
    std::vector<int16_t> first = Impulse(1024, 0, kPulse);
    sorvex.ProcessAudio(first.data(), 1024);
    // The pulse went in with the first 1024 frames, so both taps must come from history that
    // survives the resize, at 4410 - 1024 = 3386 and 7796 in the second call.
    sorvex.UpdateBufferSizes(50000, 50000);
    std::vector<int16_t> rest(50000, 0);
    sorvex.ProcessAudio(rest.data(), 50000);
    // Reverb tap 1 sits 2 x 2205 frames back at gain 0.5 - 0.125 rounded.
    EXPECT_EQ(NonZero(rest), (Response{{4410 - 1024, Tap(0.375f)}, {8820 - 1024, Tap(0.125f)}}));
    EXPECT_EQ(ReportCount(), 0u);
}

} // namespace
