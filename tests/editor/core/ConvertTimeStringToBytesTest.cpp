/*
 * Checks the conversion of a typed time such as "1:05.5" into a count of audio bytes, through two
 * overloads told apart by their arguments. Without a data length the result is a plain byte count,
 * and text that cannot be read and a time that does not fit give the same TOO_LONG value. With a
 * data length the result is a marker position, cut to a whole frame and clamped to the data, and
 * unreadable text gives MARKER_NOT_SET instead. The tests walk tables of texts and expected bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConvertTimeStringToBytes.h"
#include "DocumentPositions.h"

namespace {

constexpr uint32_t CD_RATE = 176400; // 44100 Hz, 16-bit stereo
constexpr uint32_t CD_ALIGN = 4;
constexpr uint32_t TOO_LONG = TIME_TEXT_TOO_LONG;

// As a number this is far beyond 64 bits, so a parser that multiplied digits up unchecked would
// wrap to some small, believable time.
const std::string SIXTY_THREE_NINES(63, '9');

} // namespace

TEST(ConvertTimeStringToBytes, LengthsForInsertSilence)
{
    struct Case {
        std::string text;
        uint32_t bytesPerSecond, blockAlign;
        uint32_t bytes;
    };
    // Digits after the third decimal are dropped: "0:00.0019" counts as 1 ms, 176 bytes. "65535"
    // at 65536 bytes/s gives 4294901760, which still fits 32 bits, while one second more gives
    // exactly 2^32 and is refused.
    const Case cases[] = {
        {"0:01.5", CD_RATE, CD_ALIGN, 264600},
        // 176.4 bytes: the fraction is under one half, nothing is added.
        {".001", CD_RATE, CD_ALIGN, 176},
        {".001", 22050, 1, 22},
        // 1.5 bytes: a whole block more, and the length is not cut to frames here.
        {".001", 1500, CD_ALIGN, 5},
        {".5", CD_RATE, CD_ALIGN, 88200},
        {".25", CD_RATE, CD_ALIGN, 44100},
        {".05", CD_RATE, CD_ALIGN, 8820},
        {"0:00.0019", CD_RATE, CD_ALIGN, 176},
        {"0.5.9", CD_RATE, CD_ALIGN, 88200},
        {"10:00.000", CD_RATE, CD_ALIGN, 105840000},
        {"10:00.001", CD_RATE, CD_ALIGN, 105840176},
        {"1:", CD_RATE, CD_ALIGN, 10584000},
        {":", CD_RATE, CD_ALIGN, 0},
        {"0", CD_RATE, CD_ALIGN, 0},
        {"1:2:3", CD_RATE, CD_ALIGN, 176400},
        {"10:00", 0, CD_ALIGN, 0},
        {"", CD_RATE, CD_ALIGN, TOO_LONG},
        {"abc", CD_RATE, CD_ALIGN, TOO_LONG},
        {" 1", CD_RATE, CD_ALIGN, TOO_LONG},
        {"-1", CD_RATE, CD_ALIGN, TOO_LONG},
        {"1:05.5x", CD_RATE, CD_ALIGN, TOO_LONG},
        // 4,297,104,000 bytes: in 32 bits this wrapped to 2,136,704 (12 s) and
        // slipped under the ten-minute limit.
        {"406:00.000", CD_RATE, CD_ALIGN, TOO_LONG},
        {"65535", 65536, 1, 4294901760u},
        {"65536", 65536, 1, TOO_LONG},
        {SIXTY_THREE_NINES, CD_RATE, CD_ALIGN, TOO_LONG},
        {SIXTY_THREE_NINES + ":" + SIXTY_THREE_NINES + ".999", 0xFFFFFFFF, CD_ALIGN, TOO_LONG},
        {"0:" + SIXTY_THREE_NINES, 1, 1, TOO_LONG},
    };
    for (const Case& c : cases) {
        // The rate is part of the trace because the text ".001" stands in several rows that differ
        // by rate.
        SCOPED_TRACE("\"" + c.text + "\" at " + std::to_string(c.bytesPerSecond));
        EXPECT_EQ(ConvertTimeStringToBytes(c.text, 1, c.bytesPerSecond, c.blockAlign), c.bytes);
    }
}

TEST(ConvertTimeStringToBytes, MarkerPositions)
{
    // A whole number of 4-byte frames, about 113 seconds at CD_RATE: "1:40" lies inside and "2:00"
    // (21168000 bytes) beyond.
    constexpr uint32_t LENGTH = 20000000;
    struct Case {
        std::string text;
        uint32_t dataLength;
        uint32_t bytes;
        // Set only when the time lies beyond the data. "1:40" against 17640000 bytes is exactly
        // the end and stays false; one millisecond more is clamped to the same position but sets
        // it.
        bool pastEnd;
    };
    const Case cases[] = {
        {"1:05.5", LENGTH, 11554200, false},
        {"75", LENGTH, 13230000, false},
        {"1:2:3", LENGTH, 176400, false},
        {"0:00.5", LENGTH, 88200, false},
        {"0:00.25", LENGTH, 44100, false},
        {"0:00.05", LENGTH, 8820, false},
        // 882 bytes, down to a whole frame.
        {"0:00.005", LENGTH, 880, false},
        {"0:00.0059", LENGTH, 880, false},
        {"0", LENGTH, 0, false},
        {"1:40", 17640000, 17640000, false},
        {"1:40.001", 17640000, 17640000, true},
        {"2:00", LENGTH, LENGTH, true},
        // Wrapped to 12 seconds in 32 bits instead of clamping.
        {"406:00", LENGTH, LENGTH, true},
        {SIXTY_THREE_NINES, LENGTH, LENGTH, true},
        {"1:05.5x", LENGTH, MARKER_NOT_SET, false},
        {"", LENGTH, MARKER_NOT_SET, false},
        {"1,5", LENGTH, MARKER_NOT_SET, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" in " + std::to_string(c.dataLength));
        const MarkerTimeBytes result = ConvertTimeStringToBytes(c.text, 1, CD_RATE, CD_ALIGN, c.dataLength);
        EXPECT_EQ(result.bytes, c.bytes);
        EXPECT_EQ(result.pastEnd, c.pastEnd);
    }
}

TEST(ConvertTimeStringToBytes, MarkerHalfByteRoundsUpByAWholeFrame)
{
    // 1.5 bytes at 1500 bytes/s: one block more, then down to the frame.
    EXPECT_EQ(ConvertTimeStringToBytes(".001", 1, 1500, 4, 1000).bytes, 4u);
    // With one-byte blocks the same 1.5 bytes become 1 + 1 = 2, and there is no frame to cut down
    // to.
    EXPECT_EQ(ConvertTimeStringToBytes(".001", 1, 1500, 1, 1000).bytes, 2u);
    // 1.4 bytes: the fraction is under one half, so nothing is added.
    EXPECT_EQ(ConvertTimeStringToBytes(".001", 1, 1400, 1, 1000).bytes, 1u);
}
