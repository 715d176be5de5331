/*
 * Checks the chain object itself: the numbering of effects, the cursor over them, bypass, buffer
 * sizes, channel counts, assignment and calls from several threads. The fixture sets sizes and
 * channels before a test adds effects, because a chain with effects refuses a new channel count.
 * Whether an effect ran is often seen through an envelope that halves each sample. Bad calls are
 * judged by the recorded reports, since several of them return the same value as good ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "ReportRecorder.h"
#include "Signals.h"
#include "Sorvex.h"

namespace {

using namespace signals;

class SorvexChain : public ReportRecorder {
protected:
    void SetUp() override
    {
        ReportRecorder::SetUp();
        sorvex.SetSizeOutputBufferSample(1024);
        sorvex.SetSizeMaxInputBufferSample(1024);
        sorvex.SetChannels(2);
    }
    // Returns -1 if the type was refused, as AddEffect then leaves the number alone.
    int16_t Add(uint32_t type)
    {
        int16_t number = -1;
        sorvex.AddEffect(type, &number, nullptr);
        return number;
    }
    std::vector<uint32_t> TypesInOrder()
    {
        std::vector<uint32_t> types;
        for (int16_t n = 0; n < sorvex.NumberOfEffects(); ++n) {
            uint32_t type = 0;
            sorvex.GetEffectType(n, &type);
            types.push_back(type);
        }
        return types;
    }
    // Envelopes that halve a channel, so a processed block shows it.
    int16_t AddHalvingEnvelope()
    {
        // A single point at position 0 with 0.5 holds for the whole block, so 1000 comes out as
        // 500.
        const int16_t number = Add(kSorvexLevels);
        Sorvex_Levels_Parameters parameters{0, 0, 1.0f};
        sorvex.SetEffectParameters(number, &parameters);
        Sorvex_Level_Entry point{0, 0.0f, 0.5f, 1, 0};
        sorvex.AddLevelEntry(number, &point, 3);
        return number;
    }

    // Destroyed after TearDown has removed the hook, so reports made by its destructor are not
    // recorded; a test that needs them uses a local chain.
    CSorvex sorvex;
};

TEST_F(SorvexChain, NumbersFollowPositionsThroughRemovalAndMoves)
{
    EXPECT_EQ(Add(kSorvexEcho), 0);
    EXPECT_EQ(Add(kSorvexReverb), 1);
    EXPECT_EQ(Add(kSorvexLevels), 2);

    // The first effect cannot go forward nor the last one back; both calls are ignored without a
    // report.
    sorvex.MoveEffectFoward(0);
    sorvex.MoveEffectBack(2);
    EXPECT_EQ(TypesInOrder(), (std::vector<uint32_t>{kSorvexEcho, kSorvexReverb, kSorvexLevels}));

    // Forward means towards number 0, changing places with the neighbour.
    sorvex.MoveEffectFoward(2);
    EXPECT_EQ(TypesInOrder(), (std::vector<uint32_t>{kSorvexEcho, kSorvexLevels, kSorvexReverb}));
    sorvex.MoveEffectBack(0);
    EXPECT_EQ(TypesInOrder(), (std::vector<uint32_t>{kSorvexLevels, kSorvexEcho, kSorvexReverb}));

    // Later effects move down one number, so a number kept from before may now mean another
    // effect. Removing number 7 below, which does not exist, does nothing and is not reported.
    sorvex.RemoveEffect(0);
    EXPECT_EQ(sorvex.NumberOfEffects(), 2);
    EXPECT_EQ(TypesInOrder(), (std::vector<uint32_t>{kSorvexEcho, kSorvexReverb}));
    sorvex.RemoveEffect(7);
    EXPECT_EQ(sorvex.NumberOfEffects(), 2);
    EXPECT_EQ(Add(kSorvexChorus), 2);

    sorvex.RemoveAllEffects();
    EXPECT_EQ(sorvex.NumberOfEffects(), 0);
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(SorvexChain, UnknownTypeIsReportedOnceAndAddsNothing)
{
    for (uint32_t type : {0u, 5u, 8u}) {
        int16_t number = 42;
        EXPECT_EQ(sorvex.AddEffect(type, &number, nullptr), 0u);
        EXPECT_EQ(number, 42);
    }
    EXPECT_EQ(ReportCount(), 3u);
    EXPECT_EQ(sorvex.NumberOfEffects(), 0);
    // The lock was released: another thread gets through.
    std::thread other([this] { EXPECT_EQ(Add(kSorvexLevels), 0); });
    // A lock still held would keep the other thread waiting, so the failure would be a hang in
    // this join.
    other.join();
    sorvex.AddEffect(kSorvexEcho, nullptr, nullptr);
    EXPECT_EQ(ReportCount(), 4u);
}

TEST_F(SorvexChain, CursorYieldsOnlyEffectsUpToSixteen)
{
    for (int i = 0; i < 18; ++i)
        Add(kSorvexLevels);
    EXPECT_EQ(sorvex.NumberOfEffects(), 18);

    sorvex.InitGetAllEffects();
    CEffect* effect = nullptr;
    int yielded = 0;
    while (sorvex.GetNextEffect(&effect))
        ++yielded;
    // The window covers numbers 0 to 16, so the last of the 18 effects is left out, and the
    // pointer is null at the end.
    EXPECT_EQ(yielded, 17);
    EXPECT_EQ(effect, nullptr);

    // Number 17 halves the block but is never processed.
    Sorvex_Levels_Parameters parameters{0, 0, 1.0f};
    sorvex.SetEffectParameters(17, &parameters);
    Sorvex_Level_Entry point{0, 0.0f, 0.5f, 1, 0};
    sorvex.AddLevelEntry(17, &point, 3);
    std::vector<int16_t> block(2 * 64, 1000);
    EXPECT_EQ(sorvex.ProcessAudio(block.data(), 64), 1u);
    EXPECT_EQ(block, std::vector<int16_t>(2 * 64, 1000));

    // Moved into the window, it is.
    sorvex.MoveEffectFoward(17);
    // It is number 16 now, and the block, still at 1000, is halved.
    sorvex.ProcessAudio(block.data(), 64);
    EXPECT_EQ(block, std::vector<int16_t>(2 * 64, 500));
}

TEST_F(SorvexChain, CursorRestartsWhenEffectsAreRemovedOrMoved)
{
    Add(kSorvexEcho);
    Add(kSorvexReverb);
    Add(kSorvexLevels);
    uint32_t type = 0;
    sorvex.InitGetAllEffects();
    sorvex.GetNextEffectType(&type);
    sorvex.GetNextEffectType(&type);
    EXPECT_EQ(type, kSorvexReverb);

    // The removed effect lies beyond the cursor, yet the cursor goes back to the start all the
    // same.
    sorvex.RemoveEffect(2);
    ASSERT_EQ(sorvex.GetNextEffectType(&type), 1u);
    EXPECT_EQ(type, kSorvexEcho);
    // The order is now reverb, echo. A cursor that kept its place after one read would give the
    // echo, so reverb proves the restart.
    sorvex.MoveEffectBack(0);
    ASSERT_EQ(sorvex.GetNextEffectType(&type), 1u);
    EXPECT_EQ(type, kSorvexReverb);
    sorvex.GetNextEffectType(&type);
    EXPECT_EQ(sorvex.GetNextEffectType(&type), 0u);
    EXPECT_EQ(type, 0u);
}

TEST_F(SorvexChain, BypassLeavesTheBufferUntouched)
{
    const std::vector<int16_t> input = Interleave(Mixture(512), Mixture(512, 7));
    std::vector<int16_t> block = input;
    EXPECT_EQ(sorvex.ProcessAudio(block.data(), 512), 1u) << "empty chain";
    EXPECT_EQ(block, input);

    const int16_t number = AddHalvingEnvelope();
    // The envelope would halve the block, so a bypass that failed would show. Bypassing the whole
    // chain returns 0; a bypassed effect, like an empty chain, still returns 1.
    sorvex.SetBypass(1);
    EXPECT_EQ(sorvex.GetBypass(), 1);
    EXPECT_EQ(sorvex.ProcessAudio(block.data(), 512), 0u);
    EXPECT_EQ(block, input);
    sorvex.SetBypass(0);

    sorvex.SetEffectBypass(number, 1);
    EXPECT_EQ(sorvex.GetEffectBypass(number), 1);
    EXPECT_EQ(sorvex.ProcessAudio(block.data(), 512), 1u);
    EXPECT_EQ(block, input);
    // An unknown number counts as not bypassed.
    EXPECT_EQ(sorvex.GetEffectBypass(9), 0);
}

TEST_F(SorvexChain, LatencyIsTheOutputFramesWithoutAnEqualizer)
{
    Add(kSorvexChorus);
    Add(kSorvexFlange);
    EXPECT_EQ(sorvex.GetMinSamplesNeededForOutput(), 1024u);
    EXPECT_EQ(sorvex.DoesEqualizerExistInList(), 0);
    EXPECT_EQ(sorvex.GetChannels(), 2);
}

TEST_F(SorvexChain, EqualizerTurnsTheCallersFramesIntoTheOutputFrames)
{
    CSorvex chain;
    chain.SetSizeOutputBufferSample(4000);
    chain.SetSizeMaxInputBufferSample(16384);
    chain.SetChannels(1);
    int16_t chorus = -1, equalizer = -1, envelope = -1;
    chain.AddEffect(kSorvexChorus, &chorus, nullptr);
    Sorvex_Equalizer_Init init{{60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000}, 1024};
    chain.AddEffect(kSorvexEqualizer, &equalizer, &init);
    chain.AddEffect(kSorvexLevels, &envelope, nullptr);
    EXPECT_EQ(chain.DoesEqualizerExistInList(), 1);

    Sorvex_Equalizer_Parameters unity{0, {}, {}};
    for (int b = 0; b < kSorvexEqualizerBands; ++b)
        unity.leftGain[b] = unity.rightGain[b] = 1.0f;
    chain.SetEffectParameters(equalizer, &unity);
    // The envelope's position shows how many frames reached it.
    Sorvex_Levels_Parameters levels{0, 0, 1.0f};
    chain.SetEffectParameters(envelope, &levels);
    Sorvex_Level_Entry start{0, 0.0f, 1.0f, 1, 0}, late{0, 12000.0f, 0.0f, 1, 0};
    chain.AddLevelEntry(envelope, &start, 1);
    chain.AddLevelEntry(envelope, &late, 1);

    const uint32_t asked = chain.GetMinSamplesNeededForOutput();
    EXPECT_EQ(asked, 4000u + 8192u);
    std::vector<int16_t> buffer(asked, 100);
    chain.ProcessAudio(buffer.data(), asked);
    // The count is asked for again before each call; the buffers are sized by the first answer, so
    // a later one must not be larger.
    chain.ProcessAudio(buffer.data(), chain.GetMinSamplesNeededForOutput());
    std::vector<int16_t> third(asked, 100);
    // Two calls of 4000 frames put the envelope at 8000. Frame 100 is then scaled by about 0.33
    // and frame 3990 by almost 0. At 12192 frames a call it would start at 24384, past the end of
    // the ramp, where both are 0.
    chain.ProcessAudio(third.data(), chain.GetMinSamplesNeededForOutput());
    // Frames 8000..11999 of the stream reach the envelope in the third call
    // and ramp towards 0 at 12000; with 12192 frames per call they would not.
    EXPECT_GT(third[100], third[3990]);
    EXPECT_EQ(third[4000], 100) << "beyond the output frames nothing is written";
}

TEST_F(SorvexChain, ParametersRoundTripAndBadCallsAreReported)
{
    const int16_t echo = Add(kSorvexEcho);
    Sorvex_Echo_Parameters set{1.0f, 0.9f, 0.5f, 0.4f, 0.5f, 0.25f, 100.0f, 200.0f};
    EXPECT_EQ(sorvex.SetEffectParameters(echo, &set), 1u);
    Sorvex_Echo_Parameters got{};
    EXPECT_EQ(sorvex.GetEffectParameters(echo, &got), 1u);
    EXPECT_EQ(std::memcmp(&set, &got, sizeof set), 0);

    const int16_t levels = Add(kSorvexLevels);
    Sorvex_Levels_Parameters words{5, 6, 2.0f}, back{};
    sorvex.SetEffectParameters(levels, &words);
    sorvex.GetEffectParameters(levels, &back);
    EXPECT_EQ(back.startSample, 5u);
    EXPECT_EQ(back.reserved, 6u);
    EXPECT_EQ(back.divisor, 2.0f);
    EXPECT_EQ(ReportCount(), 0u);

    // These bad calls return 1 just like good ones, so only the reports tell them apart.
    EXPECT_EQ(sorvex.SetEffectParameters(9, &set), 1u);
    EXPECT_EQ(sorvex.SetEffectParameters(echo, nullptr), 1u);
    EXPECT_EQ(sorvex.GetEffectParameters(echo, nullptr), 1u);
    EXPECT_EQ(sorvex.GetEffectParameters(9, &got), 1u);
    EXPECT_EQ(ReportCount(), 4u);
    const std::vector<std::string> reports = TakeReports();
    EXPECT_NE(reports[0].find("(Sorvex::"), std::string::npos);
}

TEST_F(SorvexChain, BlockLargerThanTheBuffersIsRefused)
{
    const int16_t number = AddHalvingEnvelope();
    // Recorded, but the buffers keep their size until UpdateBufferSizes.
    sorvex.SetSizeMaxInputBufferSample(4096);
    const std::vector<int16_t> input(2 * 4096, 1000);
    std::vector<int16_t> block = input;
    // The block is four times what the effect was sized for, so it is left as it is and reported
    // once, under the Effect source unit.
    sorvex.ProcessAudio(block.data(), 4096);
    EXPECT_EQ(block, input);
    EXPECT_EQ(CountReports("(Effect::"), 1u);

    // Resizing works with the effect in place; the count of 1 below is still the earlier refusal.
    sorvex.UpdateBufferSizes(4096, 4096);
    sorvex.ProcessAudio(block.data(), 4096);
    EXPECT_EQ(block, std::vector<int16_t>(2 * 4096, 500));
    EXPECT_EQ(ReportCount(), 1u);
    (void)number;
}

TEST_F(SorvexChain, AssignmentNeverSharesAChain)
{
    Add(kSorvexEcho);
    {
        // The inner scope ends this object before the last checks, so a shared chain would show as
        // freed memory in use or a second free.
        CSorvex other;
        // The channel counts must be equal, as an assignment that would change them is refused
        // while effects exist.
        other.SetChannels(2);
        other.SetBypass(1);
        int16_t number = -1;
        other.AddEffect(kSorvexLevels, &number, nullptr);
        sorvex = other;
        EXPECT_EQ(sorvex.GetBypass(), 1);
        sorvex = sorvex;
    }
    // The other object and its chain are gone; this one keeps its own.
    EXPECT_EQ(sorvex.NumberOfEffects(), 1);
    uint32_t type = 0;
    sorvex.GetEffectType(0, &type);
    EXPECT_EQ(type, kSorvexEcho);
}

// Effects are sized for the channels they were added with: a stereo echo
// handed a mono block would read and write past it.
TEST_F(SorvexChain, ChannelCountChangesAreRefusedWhileEffectsExist)
{
    Add(kSorvexEcho);
    sorvex.SetChannels(1);
    EXPECT_EQ(sorvex.GetChannels(), 2);
    EXPECT_EQ(CountReports("while effects are in the chain"), 1u);

    CSorvex mono;
    mono.SetChannels(1);
    // Bypass differs too, to see that a refused assignment takes over none of the settings, not
    // even one that would be allowed alone.
    mono.SetBypass(1);
    sorvex = mono;
    EXPECT_EQ(sorvex.GetChannels(), 2);
    EXPECT_EQ(sorvex.GetBypass(), 0) << "a refused assignment changes nothing";
    EXPECT_EQ(CountReports("while effects are in the chain"), 2u);

    std::vector<int16_t> block(2 * 1024, 1000);
    sorvex.ProcessAudio(block.data(), 1024);

    sorvex.RemoveAllEffects();
    sorvex.SetChannels(1);
    EXPECT_EQ(sorvex.GetChannels(), 1);
    EXPECT_EQ(ReportCount(), 2u);
}

TEST_F(SorvexChain, ChannelCountsOtherThanOneOrTwoAreRefused)
{
    // Zero and negatives are tried as well as too many. The reports are cleared in each round, so
    // every value must produce its own.
    for (int16_t channels : {0, 3, 8, -1, -32768}) {
        SCOPED_TRACE(channels);
        sorvex.SetChannels(channels);
        EXPECT_EQ(sorvex.GetChannels(), 2);
        EXPECT_EQ(CountReports("must be 1 or 2"), 1u);
        TakeReports();
    }
    // A chorus added now still gets a channel array it can index.
    const int16_t chorus = Add(kSorvexChorus);
    Sorvex_Phaser_Parameters parameters{0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 90.0f, 3.0f, 3.0f, 2.0f, 2.0f};
    sorvex.SetEffectParameters(chorus, &parameters);
    std::vector<int16_t> block(2 * 1024, 1000);
    sorvex.ProcessAudio(block.data(), 1024);
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(SorvexChain, DestroyingRightAfterAddingEndsTheWorkers)
{
    // No block is processed, so a worker may still be starting when its effect goes. A missed stop
    // could hang the destructor, and twenty rounds give such timing more chances to appear.
    for (int round = 0; round < 20; ++round) {
        CSorvex chain;
        chain.SetSizeMaxInputBufferSample(256);
        chain.SetChannels(2);
        int16_t number = -1;
        for (uint32_t type : {kSorvexEcho, kSorvexReverb, kSorvexChorus, kSorvexFlange})
            chain.AddEffect(type, &number, nullptr);
        Sorvex_Equalizer_Init init{{60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000}, 256};
        chain.AddEffect(kSorvexEqualizer, &number, &init);
    }
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(SorvexChain, CallsFromSeveralThreadsAreSerialised)
{
    AddHalvingEnvelope();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread has its own block and shares only the chain. The threads use this fixture,
        // so they are joined before the test ends.
        threads.emplace_back([this] {
            for (int i = 0; i < 50; ++i) {
                std::vector<int16_t> block(2 * 256, 800);
                sorvex.ProcessAudio(block.data(), 256);
                // The last sample of the block, halved exactly once: 800 becomes 400.
                EXPECT_EQ(block[511], 400);
                sorvex.GetMinSamplesNeededForOutput();
                sorvex.NumberOfEffects();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace
