/*
 * Converts between what a dialog shows and the numbers behind it, in two round trips. Typed text
 * goes through LeadingDecimal and Limited and returns to an edit through Rounded. A scroll code
 * becomes a position in ScrolledPosition and a value in SliderValue, and SliderPosition leads back
 * from a value to a bar. No function keeps state, so they can be called in any order.
 */
#include "FXNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/WindowMessages.h"

namespace FXNumberText {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Needs no length, because the closing null character is not a digit and ends the loop.
size_t SkipDigits(const char* text, size_t at)
{
    while (IsDigit(text[at]))
        ++at;
    return at;
}

} // namespace

float LeadingDecimal(const char* text)
{
    if (!text)
        return 0.0f;
    size_t at = 0;
    while (text[at] == ' ' || text[at] == '\t')
        ++at;
    bool negative = false;
    // The sign is stepped over and applied at the end, since from_chars does not accept a leading
    // plus.
    if (text[at] == '+' || text[at] == '-')
        negative = text[at++] == '-';
    const size_t first = at;
    at = SkipDigits(text, at);
    bool digits = at > first;
    if (text[at] == '.') {
        const size_t afterPoint = SkipDigits(text, at + 1);
        // A point needs a digit on at least one side: "5." and ".5" are numbers, a lone "." gives
        // 0.
        if (afterPoint > at + 1 || digits) {
            digits = digits || afterPoint > at + 1;
            at = afterPoint;
        }
    }
    if (!digits)
        return 0.0f;
    // from_chars reads the decimal whatever locale the window system chose.
    double value = 0.0;
    const auto read = std::from_chars(text + first, text + at, value, std::chars_format::fixed);
    if (read.ec == std::errc::result_out_of_range)
        value = HUGE_VAL;
    else if (read.ec != std::errc())
        return 0.0f;
    const float result = float(negative ? -value : value);
    // Hundreds of digits overflow a float; the caller's range limits it.
    if (std::isinf(result))
        return negative ? -3.402823466e38f : 3.402823466e38f;
    return result;
}

std::string Rounded(float value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    // The text below always has five decimals, so there are no further digits to cut from.
    if (decimals > 5)
        decimals = 5;
    float scale = 1.0f;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0f;
    const float scaled = value * scale;
    // Half a unit of the last place is added and the rest cut off as text: 1.27 at one decimal
    // becomes 12.7, 13.2, 1.32 and then "1.3".
    const float rounded = (value >= 0.0f ? scaled + 0.5f : scaled - 0.5f) / scale;
    char text[400];
    std::snprintf(text, sizeof text, "%.5f", double(rounded));
    // Cut the text `decimals` places after the point (the point too at 0).
    if (char* point = std::strchr(text, '.'))
        point[decimals == 0 ? 0 : decimals + 1] = '\0';
    text[63] = '\0';
    return text;
}

int SliderPosition(float value, float minimum, float maximum)
{
    // Measured from the top end: -40 in -90..+10 is -50 from the top, a share of 500, and so
    // position 500.
    const float fromTop = value - maximum;
    const float scaled = 1000.0f * fromTop;
    const float share = scaled / (minimum - maximum);
    const float position = 1000.0f - share;
    // Written as a negation so that NaN lands here too, including the 0/0 of an empty range.
    if (!(position >= 0.0f))
        return 0;
    if (position >= 1000.0f)
        return 1000;
    return int(position);
}

float SliderValue(int position, float minimum, float maximum)
{
    const float span = maximum - minimum;
    const float scaled = span * float(position);
    return minimum + scaled / 1000.0f;
}

float Limited(float value, float minimum, float maximum)
{
    // NaN compares false with both limits and would otherwise be returned as it is.
    if (std::isnan(value) || value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

int ScrolledPosition(unsigned code, int current, unsigned thumb, int end)
{
    int moved = current;
    switch (code) {
    case platform::SB_LINEUP: moved -= 1; break;
    case platform::SB_LINEDOWN: moved += 1; break;
    case platform::SB_PAGEUP: moved -= 10; break;
    case platform::SB_PAGEDOWN: moved += 10; break;
    case platform::SB_THUMBTRACK: moved = int(thumb); break;
    default: return -1;
    }
    // The limit keeps -1 free for "no move": a page up from 5 gives 0, not -5.
    return moved < 0 ? 0 : moved > end ? end : moved;
}

} // namespace FXNumberText
