#pragma once

#include <cstddef>

// The PNG pictures of res/pictures as the build embeds them (see
// EmbedPictures.cmake), in the order of their resource numbers.
struct EmbeddedPicture {
    int resourceId;
    const unsigned char* bytes;
    size_t size;
};

extern const EmbeddedPicture EMBEDDED_PICTURES[];
extern const int EMBEDDED_PICTURE_COUNT;
