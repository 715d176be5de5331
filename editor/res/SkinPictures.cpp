/*
 * A linear search of the embedded table: the first entry with the id decides, and its load result
 * is returned.
 */
#include "SkinPictures.h"

#include "EmbeddedPictures.h"
#include "platform/Bitmap.h"

bool LoadSkinBitmap(int resourceId, platform::CBitmap* out)
{
    for (int n = 0; n < EMBEDDED_PICTURE_COUNT; ++n) {
        const EmbeddedPicture& picture = EMBEDDED_PICTURES[n];
        if (picture.resourceId == resourceId)
            return out->LoadBitmap(picture.bytes, picture.size);
    }
    return false;
}
