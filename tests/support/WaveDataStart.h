#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where the samples of a RIFF wave file's first data chunk start, found by
// walking its chunks as any reader does (past a JUNK chunk, say); the size of
// `wave` when it holds no data chunk.
size_t WaveDataStart(const std::vector<uint8_t>& wave);
