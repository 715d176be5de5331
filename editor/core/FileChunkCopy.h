#pragma once

#include <cstdint>

#include "platform/File.h"

class OperationProgress;

// Copies `length` bytes from the read position of `from` to `to` in chunks
// of `chunk` bytes, moving the progress to the bytes copied / 100 after
// each. When `cancellable`, a raised m_bCancel stops the copy with
// RESULT_CANCELLED. A source that ends early or a failed write gives
// RESULT_FAILED; else RESULT_OK. `copied` receives the bytes written.
int CopyFileChunks(platform::File& from, platform::File& to, uint32_t length, uint32_t chunk,
                   OperationProgress* progress, bool cancellable, uint32_t* copied);
