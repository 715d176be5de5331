#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/stat.h>
#include <sys/types.h>

#include "WriteAll.h"

// Opens `path` with `flags` (O_NONBLOCK among them, so a FIFO or a device
// cannot block the open) and keeps it only when it is a regular file, whose
// reads and writes never block. -1 otherwise; `info` gets the file's status.
int OpenRegularFile(const char* path, int flags, struct stat* info);
