// Random time texts at random rates, block aligns and track lengths: both
// forms of the conversion agree with each other, keep their results within
// bounds, never wrap round and never trip a sanitizer, whatever the digits.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "SlowCallCheck.h"
#include "ConvertTimeStringToBytes.h"
#include "DocumentPositions.h"

namespace {

uint32_t TakeU32(const uint8_t*& input, size_t& size)
{
    uint32_t value = 0;
    const size_t taken = std::min<size_t>(size, sizeof value);
    std::memcpy(&value, input, taken);
    input += taken;
    size -= taken;
    return value;
}

// Every other input is made only of the characters a time is made of, so
// the fields get long and numerous; the rest go in byte for byte.
std::string TimeText(const uint8_t* input, size_t size)
{
    static constexpr char TIME_CHARACTERS[] = "0123456789999:..";
    if (size == 0 || input[0] & 1)
        return std::string(reinterpret_cast<const char*>(input), size);
    std::string text;
    for (size_t i = 1; i < size; ++i)
        text += TIME_CHARACTERS[input[i] % (sizeof TIME_CHARACTERS - 1)];
    return text;
}

bool IsTimeText(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789:.") == std::string::npos;
}

// Whether the first field, minutes or seconds alike, is ten billion or
// more: a time no 32-bit byte count can hold at one byte per second.
bool OpensWithAHugeNumber(const std::string& text)
{
    constexpr size_t DIGITS = 11;
    return text.size() >= DIGITS && text[0] != '0' &&
           std::all_of(text.begin(), text.begin() + DIGITS, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    const uint32_t bytesPerSecond = TakeU32(input, size) >> (size % 24);
    const uint32_t blockAlign = TakeU32(input, size) % 9;
    const uint32_t dataLength = TakeU32(input, size);
    const std::string text = TimeText(input, size);

    uint32_t length = 0;
    MarkerTimeBytes marker{};
    {
        SlowCallCheck check("ConvertTimeStringToBytes");
        length = ConvertTimeStringToBytes(text, 1, bytesPerSecond, blockAlign);
        marker = ConvertTimeStringToBytes(text, 1, bytesPerSecond, blockAlign, dataLength);
    }
    if (!IsTimeText(text)) {
        Check(length == TIME_TEXT_TOO_LONG, "a text that is not a time is too long");
        Check(marker.bytes == MARKER_NOT_SET && !marker.pastEnd, "a text that is not a time sets no marker");
        return 0;
    }
    Check(marker.bytes <= dataLength, "a marker stays inside the track");
    if (bytesPerSecond != 0 && OpensWithAHugeNumber(text))
        Check(length == TIME_TEXT_TOO_LONG, "a huge time does not wrap round to a short one");
    if (length == TIME_TEXT_TOO_LONG) {
        // At 2^32 bytes or more, or exactly 2^32 - 1: past any track a
        // 32-bit length can hold, unless the track is that long.
        Check(marker.pastEnd || marker.bytes >= TIME_TEXT_TOO_LONG - blockAlign, "a huge time clamps the marker");
        return 0;
    }
    const uint32_t frames = blockAlign == 0 ? length : length - length % blockAlign;
    Check(marker.pastEnd == (frames > dataLength), "the marker clamps exactly when past the end");
    Check(marker.bytes == std::min(frames, dataLength), "the marker is the length down to a frame");
    if (bytesPerSecond == 0)
        Check(length == 0, "no bytes per second, no bytes");
    return 0;
}
