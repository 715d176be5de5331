#pragma once

#include <cstdint>

// How late the GUI thread serves a wave device. A buffer is due every
// 500 ms; more than twice that is late. Two late services in a row, or
// too many in all, mean the device can no longer be fed in time.
inline constexpr uint32_t kLateServiceMs = 1200;
inline constexpr int32_t kLateInARow = 2;
inline constexpr int32_t kLateInAll = 5;

// Counts one service against the tick of the last one (0: none yet). Once
// two in a row were late every later one counts as late too.
void CountLateness(uint32_t lastTick, int32_t* consecutive, int32_t* accumulated);
