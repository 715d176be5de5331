#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/stat.h>
#include <sys/types.h>

// Opens `path` with `flags` (O_NONBLOCK among them, so a FIFO or a device
// cannot block the open) and keeps it only when it is a regular file, whose
// reads and writes never block. -1 otherwise; `info` gets the file's status.
int OpenRegularFile(const char* path, int flags, struct stat* info);

// Writes all `count` bytes, at `offset` when it is not negative, else at the
// file's position; a short write is carried on, an interrupted one retried.
bool WriteAll(int fd, const uint8_t* data, size_t count, off_t offset = -1);
