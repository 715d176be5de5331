#pragma once

#include <cstdint>

class OperationProgress;

// Copies `length` bytes between two mapped views. Before each 8192 bytes it
// moves the progress on from where the previous copy of the operation left
// it (units of 100 bytes) and stops with RESULT_CANCELLED when the user has
// cancelled; else RESULT_OK. A length of 0 copies nothing.
int CopyWithProgress(uint8_t* destination, const uint8_t* source, uint32_t length, OperationProgress* progress);
