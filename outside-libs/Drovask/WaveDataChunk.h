#pragma once

#include <cstdint>

// Where a plain RIFF wave file's data chunk starts and the length its
// header gives.
struct WaveDataSpan {
    uint64_t start = 0;
    uint32_t declared = 0;
};

// Walks the RIFF chunks to the first data chunk; false when the file is not
// plain RIFF or holds no data chunk the walk can reach.
bool FindWaveDataChunk(int descriptor, uint64_t fileSize, WaveDataSpan* span);

// libsndfile quietly shortens a wave file whose data chunk breaks off early
// and gives the frames up to the cut, so a cut file would load as a shorter
// recording without a word. This walks the RIFF chunks itself and says
// whether the data chunk is whole, so the user can be told. Files whose data
// length is unknown (0 or all bits set, as streaming writers leave it) or
// that are not plain RIFF count as whole.
bool WaveDataChunkIsWhole(int descriptor, uint64_t fileSize);
