#pragma once

#include "DibPicture.h"
#include "platform/Geometry.h"

// Dialog pictures are drawn on RGB(192,192,192); turning that grey into the
// user's button face lets them blend into a dialog under any colour scheme.
// Returns the button-face colour. Only exact grey changes, so a near grey the
// artist chose (192,192,191) and the padding at each row's end stay.
platform::ColorRef RecolorBitmapBackground(DibPicture* picture);
