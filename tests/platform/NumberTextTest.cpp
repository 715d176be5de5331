/*
 * Runs each text through both parsers and checks that blanks around a number, one sign, digits
 * and, for decimals only, one point are taken, and that other text is refused.
 */
#include <gtest/gtest.h>

#include "platform/NumberText.h"

using namespace platform;

TEST(NumberText, OnlySignDigitsAndOnePointPass)
{
    struct Case {
        const char* text;
        bool integer;  // taken as a whole number
        int whole;
        bool decimal;  // taken as a decimal
        double value;
    };
    // 2147483647 is the largest 32-bit int. One more is refused as a whole number, not wrapped,
    // but is still a decimal.
    const Case cases[] = {
        {"12", true, 12, true, 12},
        {"  -7 ", true, -7, true, -7},
        {"+3", true, 3, true, 3},
        {"1.5", false, 0, true, 1.5},
        {"-.5", false, 0, true, -0.5},
        {"5.", false, 0, true, 5},
        {"2147483647", true, 2147483647, true, 2147483647.0},
        {"2147483648", false, 0, true, 2147483648.0},
        {"12 apples", false, 0, false, 0},
        {"1.2.3", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"+-1", false, 0, false, 0},
        {"1 2", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"-infinity", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"1e3", false, 0, false, 0},
        {"0x1p3", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -99, so finding it after a refusal shows that the parser did not write to
        // the variable.
        int whole = -99;
        double value = -99;
        EXPECT_EQ(ParseInteger(c.text, whole), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(whole, c.integer ? c.whole : -99) << '"' << c.text << '"' << " leaves the value alone when refused";
        EXPECT_EQ(ParseDecimal(c.text, value), c.decimal) << '"' << c.text << '"';
        // The decimal is compared only when the text was accepted.
        if (c.decimal) {
            EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}
