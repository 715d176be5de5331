/*
 * Checks the conversions between typed text, shown text, stored values and bar positions without
 * opening a dialog. Reading takes the leading decimal, showing rounds to a fixed number of
 * decimals, and bars map a range onto 0 to 1000.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FXNumberText.h"
#include "Generic.h"

using namespace FXNumberText;

TEST(FXNumberText, TypedTextCountsUpToTheFirstCharacterThatIsNoPartOfADecimal)
{
    struct Case {
        const char* text;
        float value;
    };
    // Exponents, hexadecimal, "inf" and "nan" are not accepted as numbers: "1e3" stops at 1 and
    // "0x10" at 0.
    const Case cases[] = {
        {"12.5", 12.5f}, {"  -3", -3.0f}, {"+7.25dB", 7.25f}, {"4.", 4.0f}, {".5", 0.5f},
        {"1e3", 1.0f},   {"0x10", 0.0f},  {"inf", 0.0f},      {"nan", 0.0f}, {"", 0.0f},
        {"-", 0.0f},     {".", 0.0f},     {"abc12", 0.0f},    {"3.5.1", 3.5f}, {"1,5", 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingDecimal(c.text), c.value) << c.text;
    // 400 nines exceed the float range, yet the result must not become infinite.
    const std::string huge(400, '9');
    EXPECT_TRUE(std::isfinite(LeadingDecimal(huge.c_str())));
    EXPECT_TRUE(std::isfinite(LeadingDecimal(("-" + huge).c_str())));
}

TEST(FXNumberText, ShownValuesRoundHalfAwayFromZeroAndAreCutAtTheirDecimals)
{
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // 1.005f lies just below 1.005, but times 100 in float it is exactly 100.5, hence "1.01". A
    // small negative value keeps its sign as "-0.00".
    const Case cases[] = {
        {316.227766f, 2, "316.23"}, {-90.0f, 2, "-90.00"}, {0.0031623f, 2, "0.00"}, {1.005f, 2, "1.01"},
        {-2.5f, 0, "-3"},          {2.5f, 0, "3"},        {1.23456f, 4, "1.2346"}, {0.5f, 4, "0.5000"},
        {-0.004f, 2, "-0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rounded(c.value, c.decimals), c.text) << c.value;
    EXPECT_LE(Rounded(3.0e38f, 2).size(), 63u);
}

// The +10 dB end of a -90..+10 dB range, stored as the percent it stands
// for and placed back: float arithmetic lands on the end of the bar, where
// the same steps in double would stop one short.
TEST(FXNumberText, BarPlacementRunsInFloat)
{
    float percent = 0.0f;
    DecibelsToPercent(10.0f, &percent);
    float decibels = 0.0f;
    PercentToDecibels(percent, &decibels);
    EXPECT_EQ(SliderPosition(decibels, -90.0f, 10.0f), 1000);
    const double inDouble = 1000.0 - 1000.0 * (double(decibels) - 10.0) / (-90.0 - 10.0);
    EXPECT_EQ(int(inDouble), 999) << "the case no longer tells float from double";

    struct Case {
        float value, minimum, maximum;
        int position;
    };
    // Values outside the range land on the nearer end. Fractions are cut: 1.0 in 0.5..2 is 333.3,
    // so 333.
    const Case cases[] = {
        {-90.0f, -90.0f, 10.0f, 0}, {0.0f, -90.0f, 10.0f, 900}, {-40.0f, -90.0f, 10.0f, 500},
        {12.0f, -90.0f, 10.0f, 1000}, {-120.0f, -90.0f, 10.0f, 0}, {1.0f, 0.5f, 2.0f, 333},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SliderPosition(c.value, c.minimum, c.maximum), c.position) << c.value;
    EXPECT_EQ(SliderValue(1000, -90.0f, 10.0f), 10.0f);
    EXPECT_EQ(SliderValue(0, -90.0f, 10.0f), -90.0f);
    EXPECT_EQ(SliderValue(500, 0.0f, 100.0f), 50.0f);
}
