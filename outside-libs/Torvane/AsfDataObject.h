#pragma once

#include <cstdint>

// libavformat reads an ASF file that breaks off inside its data object as
// a shorter one. This reads the sizes of the header and data objects and
// says whether the data object is whole. A data size of 0 (a broadcast
// file) counts as whole; so does a file that is not ASF at all, which the
// demuxer refuses anyway.
bool AsfDataObjectIsWhole(int descriptor, uint64_t fileSize);
