#pragma once

#include <cstdint>

#include "platform/FileMapping.h"

class OperationProgress;

// Copies `length` bytes of `source` from `sourceOffset` into `destination`
// (opened for Write) at `offset`, file to file through the kernel, a long
// copy through a buffer on two threads at once (ParallelCopy). Before
// each 8192 bytes it moves the progress on from where the previous copy of
// the operation left it (units of 100 bytes) and stops with
// RESULT_CANCELLED when the user has cancelled, the bytes before that report
// written; RESULT_FAILED when the copy fails; else RESULT_OK. A length of 0
// copies nothing.
int CopyWithProgress(platform::FileHandle destination, uint64_t offset, platform::FileHandle source,
                     uint64_t sourceOffset, uint32_t length, OperationProgress* progress);
