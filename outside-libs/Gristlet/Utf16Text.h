#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ASF keeps its texts as UTF-16LE, usually with a terminating zero unit; the
// program speaks UTF-8.

// The text up to the first zero unit (or the end). Unpaired surrogates and an
// odd last byte become U+FFFD, so any bytes give valid UTF-8.
std::string Utf8FromUtf16le(const uint8_t* data, size_t size);

// The text with a terminating zero unit. Bytes that are not UTF-8 become
// U+FFFD each.
std::vector<uint8_t> Utf16leFromUtf8(const std::string& text);
