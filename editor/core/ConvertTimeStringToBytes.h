#pragma once

#include <cstdint>
#include <string_view>

// Time texts typed by the user ("minutes:seconds.milliseconds", as
// "10:00.000") turned into byte counts of a document's audio. Two dialogs
// take them: insert silence/sine wave for a length, the marker-times dialog
// for a position. They read the text alike and differ in what they do with
// a time that does not fit.
//
// Reading: only digits, ':' and '.' are allowed. With exactly one ':' the
// minutes stand before it and the seconds after it; otherwise the minutes
// are 0 and the seconds start at the first character (so "1:2:3" is one
// second). The seconds run to the first '.', the milliseconds are at most
// three characters after it, ending early at another '.'. Every field is read
// from its leading digits; one millisecond digit counts tenths, two count
// hundredths.
//
// Precision: the millisecond share is computed in single precision, as
// float(ms) / 1000 * float(bytesPerSecond), truncated, with one block align
// more when the dropped fraction is 0.5 or more; the program's lengths were
// always computed that way, so ".001" at 176400 bytes/s is 176 and at 22050
// is 22. Minutes and seconds are exact: they are read with saturation and
// multiplied in 64 bits, so no text wraps round to a short time.

// The text that is not a time, or a length of 2^32 bytes or more.
inline constexpr uint32_t TIME_TEXT_TOO_LONG = 0xFFFFFFFF;

// Length form (insert silence, sine wave); `mode` is always 1. Gives the
// byte count, not yet cut to whole frames (the dialog does that and checks
// its ten-minute limit), or TIME_TEXT_TOO_LONG for an empty or invalid text
// and for any length that does not fit in 32 bits, which the limit check
// then turns into ten minutes.
uint32_t ConvertTimeStringToBytes(std::string_view text, int mode, uint32_t bytesPerSecond, uint32_t blockAlign);

// What the marker form gives: the position, or MARKER_NOT_SET for an empty or
// invalid text. `pastEnd` tells the dialog that the time lay beyond the
// audio and was clamped to its length, so it owes the user
// MARKER_PAST_END_MESSAGE.
struct MarkerTimeBytes {
    uint32_t bytes;
    bool pastEnd;
};

inline constexpr const char* MARKER_PAST_END_MESSAGE =
    "Given time is past the current track length.\nSetting marker time to the max.";

// Marker form; `format` is always 1 (minutes and seconds). The position is
// rounded down to a whole frame and clamped to `dataLength`.
MarkerTimeBytes ConvertTimeStringToBytes(std::string_view text, int format, uint32_t bytesPerSecond,
                                         uint32_t blockAlign, uint32_t dataLength);
