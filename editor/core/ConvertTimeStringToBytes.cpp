/*
 * Turns a typed time into a byte count in three steps that both public forms share: the characters
 * are checked, the text is cut into minutes, seconds and milliseconds, and the fields are combined
 * with the byte rate in saturating 64-bit arithmetic. The forms part only at the end. The length
 * form caps the result to 32 bits, while the marker form rounds down to a frame and then clamps to
 * the data. Nothing is kept between calls.
 */
#include "ConvertTimeStringToBytes.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "DocumentPositions.h"

namespace {

constexpr uint64_t SATURATED = std::numeric_limits<uint64_t>::max();
constexpr size_t MAX_FIELD_CHARS = 63;
constexpr size_t MAX_MILLISECOND_CHARS = 3;

// The room left is tested by subtraction, because testing a + b itself could already have wrapped.
uint64_t SaturatingAdd(uint64_t a, uint64_t b)
{
    return a > SATURATED - b ? SATURATED : a + b;
}

uint64_t SaturatingMultiply(uint64_t a, uint64_t b)
{
    // Checking b first also keeps the division from running on zero.
    return b != 0 && a > SATURATED / b ? SATURATED : a * b;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The empty test is needed because all_of is true for an empty range.
bool IsTimeText(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == ':' || c == '.'; });
}

// The field's leading digits as a number; the dialogs' edits hold at most 63
// characters, and so does each field.
struct LeadingNumber {
    uint64_t value = 0;
    size_t digits = 0;
};

// Stops at the first character that is not a digit, so a field without leading digits gives value
// 0 and digits 0 rather than an error.
LeadingNumber ReadLeadingDigits(std::string_view field)
{
    LeadingNumber number;
    field = field.substr(0, MAX_FIELD_CHARS);
    while (number.digits < field.size() && IsDigit(field[number.digits])) {
        const uint64_t digit = uint64_t(field[number.digits] - '0');
        number.value = SaturatingAdd(SaturatingMultiply(number.value, 10), digit);
        ++number.digits;
    }
    return number;
}

struct TimeFields {
    uint64_t minutes = 0;
    uint64_t seconds = 0;
    uint32_t milliseconds = 0;
};

uint32_t ReadMilliseconds(std::string_view afterPoint)
{
    // Without another '.', find gives npos and the minimum is three characters, so the digit count
    // below stays within the scale table. "5" becomes 5 x 100 = 500, "05" becomes 5 x 10 = 50, and
    // an empty field 0.
    const std::string_view field = afterPoint.substr(0, std::min(afterPoint.find('.'), MAX_MILLISECOND_CHARS));
    const LeadingNumber number = ReadLeadingDigits(field);
    static constexpr uint32_t SCALE_BY_DIGITS[] = {0, 100, 10, 1};
    return uint32_t(number.value) * SCALE_BY_DIGITS[number.digits];
}

std::optional<TimeFields> ReadTimeFields(std::string_view text)
{
    if (!IsTimeText(text))
        return std::nullopt;
    TimeFields fields;
    std::string_view rest = text;
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
        fields.minutes = ReadLeadingDigits(text.substr(0, colon)).value;
        rest = text.substr(colon + 1);
    }
    // The point is looked for only after the colon, so in "1.5:2" the minutes read as 1, the ".5"
    // is dropped and the seconds are 2.
    const size_t point = rest.find('.');
    fields.seconds = ReadLeadingDigits(rest.substr(0, point)).value;
    if (point != std::string_view::npos)
        fields.milliseconds = ReadMilliseconds(rest.substr(point + 1));
    return fields;
}

// The millisecond share stays in single precision: the lengths users have
// typed always came out this way, and the examples users meet (".001" is 176
// bytes at 176400 bytes/s) depend on it.
uint64_t MillisecondBytes(uint32_t milliseconds, uint32_t bytesPerSecond, uint32_t blockAlign)
{
    const float share = float(milliseconds) / 1000.0f * float(bytesPerSecond);
    const uint64_t whole = uint64_t(share);
    // Rounding up adds a whole block, not one byte: 7 ms at 44100 bytes/s is 308.7, which gives
    // 308 + 2 = 310 with a block align of 2.
    const bool roundUp = share - float(whole) >= 0.5f;
    return whole + (roundUp ? blockAlign : 0);
}

uint64_t TimeBytes(const TimeFields& fields, uint32_t bytesPerSecond, uint32_t blockAlign)
{
    // Once the seconds or their product saturate, the additions keep them at the maximum, so the
    // callers' upper limits still catch them.
    const uint64_t seconds = SaturatingAdd(SaturatingMultiply(fields.minutes, 60), fields.seconds);
    return SaturatingAdd(SaturatingMultiply(seconds, bytesPerSecond),
                         MillisecondBytes(fields.milliseconds, bytesPerSecond, blockAlign));
}

} // namespace

uint32_t ConvertTimeStringToBytes(std::string_view text, int /*mode*/, uint32_t bytesPerSecond, uint32_t blockAlign)
{
    const std::optional<TimeFields> fields = ReadTimeFields(text);
    if (!fields)
        return TIME_TEXT_TOO_LONG;
    // The minimum is taken in 64 bits before the cast, which would otherwise drop the high bits
    // and yield a short length.
    return uint32_t(std::min<uint64_t>(TimeBytes(*fields, bytesPerSecond, blockAlign), TIME_TEXT_TOO_LONG));
}

MarkerTimeBytes ConvertTimeStringToBytes(std::string_view text, int /*format*/, uint32_t bytesPerSecond,
                                         uint32_t blockAlign, uint32_t dataLength)
{
    const std::optional<TimeFields> fields = ReadTimeFields(text);
    if (!fields)
        return {MARKER_NOT_SET, false};
    uint64_t bytes = TimeBytes(*fields, bytesPerSecond, blockAlign);
    // Rounding comes before the comparison, so a time less than a frame past the end is not
    // reported: with 4-byte frames and 1000 bytes of data, 1002 becomes 1000. A block align of 0
    // skips the rounding.
    if (blockAlign != 0)
        bytes -= bytes % blockAlign;
    if (bytes > dataLength)
        return {dataLength, true};
    return {uint32_t(bytes), false};
}
