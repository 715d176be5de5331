#pragma once

#include <cstdint>

// The levels 0..99 of `bytes` of interleaved audio (the first of each pair
// of samples left, the second right): 8-bit peaks are |byte - 128| against
// 128, 16-bit ones the magnitude taken in 16 bits (so -32768 never raises a
// peak) against 32767. Mono audio shows the smaller peak on both sides.
// Other bit depths give 0.
void ScanLevels(const char* data, uint32_t bytes, int bitsPerSample, int channels, int* left, int* right);

// trunc(float(peak / fullScale) x 99), the quotient rounded to single precision first.
int LevelOf(int peak, double fullScale);

// The bytes of 40 ms of audio, whole 4-byte steps, for a buffer of half a
// second (`bufferSize`): what a meter's tick shows.
uint32_t LevelWindow(uint32_t bufferSize);
