#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

// Writes all `count` bytes, at the file position when `offset` is
// negative, else at `offset`, going on after short writes and signals.
// False when the system refuses a write.
bool WriteAll(int fd, const uint8_t* data, size_t count, off_t offset = -1);
