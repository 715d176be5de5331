/*
 * Drives the volume envelopes of the levels effect: points with a position and a volume are added
 * to a channel, and the audio between them is ramped. The Levels fixture owns one engine and the
 * number of its envelope; Start must come first, since Point and Samples use that number. Listings
 * keep their place inside the engine, so they begin with an Init call and step until no entry is
 * left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ReportRecorder.h"
#include "Signals.h"
#include "Sorvex.h"

namespace {

using namespace signals;

// Bits, so kBoth addresses the two channels in one call; the queries here name a single channel.
constexpr uint32_t kLeft = 1, kRight = 2, kBoth = 3;

class Levels : public ReportRecorder {
protected:
    // start is the frame number at which the first block begins, and points are placed on that
    // same count; divisor scales the positions of all points.
    void Start(int16_t channels, float divisor = 1.0f, uint32_t start = 0)
    {
        number = AddConfigured(sorvex, kSorvexLevels, channels, 4096, 4096);
        Sorvex_Levels_Parameters parameters{start, 0, divisor};
        sorvex.SetEffectParameters(number, &parameters);
    }
    // A point lands on sample position / divisor x scale, so with the defaults the position is the
    // sample. The word is the caller's own tag and comes back as callerWord.
    void Point(float position, float volume, uint32_t channels = kBoth, uint32_t scale = 1, uint32_t word = 0)
    {
        Sorvex_Level_Entry entry{word, position, volume, scale, 0};
        sorvex.AddLevelEntry(number, &entry, channels);
    }
    std::vector<uint32_t> Samples(uint32_t channel)
    {
        std::vector<uint32_t> samples;
        sorvex.InitGetAllLevelEntries(number, channel);
        Sorvex_Level_Entry* entry = nullptr;
        while (sorvex.GetNextLevelEntry(number, &entry, channel))
            samples.push_back(entry->sample);
        return samples;
    }

    CSorvex sorvex;
    int16_t number = -1;
};

TEST_F(Levels, RampsBetweenPointsAndHoldsTheLastVolume)
{
    for (uint32_t block : {200u, 30u, 1u}) {
        Start(1);
        Point(0.0f, 0.0f);
        Point(100.0f, 1.0f);
        // Blocks of 30 put the end of the ramp inside a block, and blocks of 1 make the ramp carry
        // on from call to call.
        const std::vector<int16_t> out = RunInBlocks(sorvex, std::vector<int16_t>(200, 10000), 1, block);
        // Float steps such as 0.29 x 10000 may truncate one lower.
        for (int i = 0; i < 100; ++i)
            EXPECT_NEAR(out[i], 100 * i, 1) << "frame " << i << " block " << block;
        EXPECT_EQ(std::vector<int16_t>(out.begin() + 100, out.end()), std::vector<int16_t>(100, 10000));
        sorvex.RemoveAllEffects();
    }
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(Levels, FramesBeforeTheFirstPointPassUnchanged)
{
    Start(2, 1.0f, 1000);
    Point(6000.0f, 0.5f);
    // Frames 1000 to 4999: wholly before the point.
    const std::vector<int16_t> input = Interleave(Mixture(4000), Mixture(4000, 4));
    EXPECT_EQ(RunInBlocks(sorvex, input, 2, 4000), input);
    // Frames 5000 to 8999 cross it: from there the volume holds at 0.5.
    std::vector<int16_t> block(2 * 4000, 1000);
    sorvex.ProcessAudio(block.data(), 4000);
    // Index 1999 is the right sample of frame 5999, the last before the point; index 2000 is the
    // left sample of frame 6000, where 0.5 begins.
    EXPECT_EQ(block[2 * (5999 - 5000) + 1], 1000);
    EXPECT_EQ(block[2 * (6000 - 5000)], 500);
    EXPECT_EQ(block.back(), 500);
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(Levels, PointsOnOneSampleComeLatestFirstAndRampNothing)
{
    Start(1);
    Point(0.0f, 1.0f);
    Point(50.0f, 0.2f, kBoth, 1, 1);
    Point(50.0f, 0.8f, kBoth, 1, 2);
    Sorvex_Level_Entry* second = nullptr;
    sorvex.GetLevelEntryNumber(number, &second, 2, kLeft);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->callerWord, 2u);
    const std::vector<int16_t> out = RunInBlocks(sorvex, std::vector<int16_t>(100, 1000), 1, 100);
    // Halfway from 1.0 at frame 0 to 0.8 at frame 50: the point added later is listed first and so
    // ends the ramp, and the 0.2 behind it takes over at 50.
    EXPECT_EQ(out[25], 900);
    EXPECT_EQ(out[50], 200) << "the last of the two holds";
    EXPECT_EQ(out[99], 200);
}

TEST_F(Levels, EntryNumbersCountFromOneAndRemovalFromZero)
{
    Start(2);
    Point(30.0f, 0.3f, kLeft);
    Point(10.0f, 0.1f, kLeft);
    Point(20.0f, 0.2f, kLeft);
    EXPECT_EQ(Samples(kLeft), (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(sorvex.GetTotalLevelPoints(number, kLeft), 3);
    EXPECT_EQ(sorvex.GetTotalLevelPoints(number, kRight), 0);

    Sorvex_Level_Entry* entry = nullptr;
    sorvex.GetLevelEntryNumber(number, &entry, 1, kLeft);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->sample, 10u);
    // entry still points at the first point, so the lookup has to set it to null for a number out
    // of range.
    for (int16_t index : {0, -1, 4}) {
        sorvex.GetLevelEntryNumber(number, &entry, index, kLeft);
        EXPECT_EQ(entry, nullptr) << index;
    }
    sorvex.RemoveLevelEntryByNumber(number, 0, kLeft);
    // Index 5 is past the end: nothing is removed and nothing is reported.
    sorvex.RemoveLevelEntryByNumber(number, 5, kLeft);
    EXPECT_EQ(Samples(kLeft), (std::vector<uint32_t>{20, 30}));
    EXPECT_EQ(sorvex.CheckIfLevelPointExists(number, 20, kLeft), 1);
    EXPECT_EQ(sorvex.CheckIfLevelPointExists(number, 10, kLeft), 0);
    EXPECT_EQ(ReportCount(), 0u);

    sorvex.RemoveLevelEntryByNumber(number, 0, kRight);
    EXPECT_EQ(ReportCount(), 1u) << "an empty list is reported";
}

TEST_F(Levels, ListingBetweenTwoSamples)
{
    Start(1);
    for (float at : {10.0f, 20.0f, 30.0f, 40.0f})
        Point(at, 1.0f, kLeft);
    sorvex.InitGetLevelEntriesBetween(number, 15, 35, kLeft);
    // The begin number counts from one within the whole list, so sample 20 is number 2.
    EXPECT_EQ(sorvex.GetLevelBeginPointNumber(number), 2u);
    Sorvex_Level_Entry* entry = nullptr;
    std::vector<uint32_t> listed;
    while (sorvex.GetNextLevelEntry(number, &entry, kLeft))
        listed.push_back(entry->sample);
    EXPECT_EQ(listed, (std::vector<uint32_t>{20, 30}));
    EXPECT_EQ(entry, nullptr);

    // All points lie before 41, so the listing is empty and the begin number is 1.
    sorvex.InitGetLevelEntriesBetween(number, 41, 50, kLeft);
    EXPECT_EQ(sorvex.GetLevelBeginPointNumber(number), 1u);
    EXPECT_EQ(sorvex.GetNextLevelEntry(number, &entry, kLeft), 0u);
}

TEST_F(Levels, VolumeLookups)
{
    Start(1);
    EXPECT_EQ(sorvex.GetLevelVolumeAt(number, 10, kLeft), 1.0f) << "no points";
    Point(100.0f, 0.2f, kLeft);
    Point(200.0f, 0.6f, kLeft);
    Point(300.0f, 1.0f, kLeft);
    struct Case { uint32_t sample; float volume; };
    // 150 is halfway from 0.2 to 0.6. Before the first point the volume is 1, and after the last
    // it equals that point's own 1.0.
    const Case cases[] = {{150, 0.4f}, {100, 0.2f}, {200, 0.6f}, {250, 0.8f}, {50, 1.0f}, {400, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(sorvex.GetLevelVolumeAt(number, c.sample, kLeft), c.volume) << c.sample;
    EXPECT_EQ(sorvex.GetLevelVolumeAt(number, 150, 7), 0.0f) << "no such channel";
    EXPECT_EQ(sorvex.GetLevelVolumeAt(9, 150, kLeft), 0.0f) << "no such envelope";
}

TEST_F(Levels, WithChannelsTiedBothFollowTheLeftPoints)
{
    Start(2);
    Point(0.0f, 0.5f, kLeft);
    Point(0.0f, 0.25f, kRight);
    Point(10.0f, 0.25f, kRight);
    EXPECT_EQ(sorvex.GetLevelsChannelsIndependent(number), 1);
    std::vector<int16_t> out = RunInBlocks(sorvex, std::vector<int16_t>(2 * 64, 1000), 2, 64);
    EXPECT_EQ(out[0], 500);
    EXPECT_EQ(out[1], 250);

    // Tying changes only which points are used; the right list is kept, as the last check shows.
    sorvex.SetLevelsChannelsIndependent(number, 0);
    out = RunInBlocks(sorvex, std::vector<int16_t>(2 * 64, 1000), 2, 64);
    EXPECT_EQ(out[0], 500);
    EXPECT_EQ(out[1], 500);
    EXPECT_EQ(sorvex.GetTotalLevelPoints(number, kRight), 2);
}

TEST_F(Levels, DivisorMovesThePointsAtTheirNextVisit)
{
    Start(1, 2.0f);
    Point(100.0f, 1.0f, kLeft, 3);
    EXPECT_EQ(Samples(kLeft), std::vector<uint32_t>{150});
    // Points keep their position and scale, so 100 / 4 x 3 gives 75 in place of 100 / 2 x 3 = 150.
    Sorvex_Levels_Parameters parameters{0, 0, 4.0f};
    sorvex.UpdateAllLevelParameters(&parameters);
    EXPECT_EQ(Samples(kLeft), std::vector<uint32_t>{75});
    EXPECT_EQ(ReportCount(), 0u);

    parameters.divisor = 0.0f;
    sorvex.UpdateAllLevelParameters(&parameters);
    EXPECT_EQ(Samples(kLeft), std::vector<uint32_t>{3}) << "the quotient is taken as 1";
    EXPECT_GE(CountReports("Error Message: Divide by zero error\n"), 1u);
    EXPECT_EQ(CountReports("(Levels::"), ReportCount());
}

TEST_F(Levels, LevelMembersIgnoreOtherEffects)
{
    int16_t echo = -1;
    sorvex.AddEffect(kSorvexEcho, &echo, nullptr);
    Sorvex_Level_Entry entry{0, 1.0f, 1.0f, 1, 0};
    sorvex.AddLevelEntry(echo, &entry, kBoth);
    EXPECT_EQ(ReportCount(), 1u);
    EXPECT_EQ(sorvex.GetTotalLevelPoints(echo, kLeft), 0);
    EXPECT_EQ(sorvex.GetLevelBeginPointNumber(echo), 0u);
    EXPECT_EQ(sorvex.GetLevelsChannelsIndependent(echo), 0);
    // The three queries return zero and add just one report between them.
    EXPECT_EQ(ReportCount(), 2u);
}

} // namespace
