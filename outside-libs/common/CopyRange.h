#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

// Copies `count` bytes of `from`, starting at `offset`, to `to` at its file
// position when `at` is negative, else at `at`: inside the kernel where the
// two positions lie whole file system blocks apart (the bytes never pass
// through this process, and a file system that shares blocks shares them),
// else, and where the kernel refuses, in large reads and writes. False when
// the source ends early or the system refuses a read or a write; the reason
// stays in errno.
bool CopyRange(int from, uint64_t offset, int to, size_t count, off_t at = -1);
