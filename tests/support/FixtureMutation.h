#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Turns a fuzzer's bytes into a damaged copy of a good fixture, so fuzzing
// reaches past a decoder's first checks. The first byte picks the damage:
// the bytes themselves as the file, the fixture cut at a length the next
// four bytes give, the fixture with bytes flipped (three input bytes per
// flip: a position on a 16-bit scale and the XOR mask), or the input
// spliced into the fixture.
std::vector<uint8_t> MutateFixture(const std::vector<uint8_t>& fixture, const uint8_t* data, size_t size);

// Cut lengths and flip positions that cover a file's header, its first data
// and the middle and end of its body.
std::vector<size_t> CutLengths(size_t fileSize);
std::vector<size_t> FlipPositions(size_t fileSize);
