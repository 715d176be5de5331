#pragma once

namespace platform {
class CBitmap;
}

// The view's small pictures: the vertical channel captions of a stereo
// view's left scale ("LEFT" 7 x 59, "RIGHT" 7 x 66, on the strip's grey)
// and the busy picture (102 x 20) shown while an operation runs.
void MakeChannelLabelPictures(platform::CBitmap* left, platform::CBitmap* right, platform::CBitmap* busy);
