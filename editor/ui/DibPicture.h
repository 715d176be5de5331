#pragma once

#include <cstdint>
#include <vector>

// A picture as a device-independent section holds it: 24 bits a pixel,
// blue, green and red in that byte order, each row padded to whole 4-byte
// words. The dialog pictures that are recoloured come in this form.
struct DibPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;

    static int RowBytes(int width) { return (width * 3 + 3) / 4 * 4; }
};
