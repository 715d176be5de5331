#pragma once

namespace platform {
class CBitmap;
}

// The progress bar's built-in skin: 90 x 16 pixels, nine pieces of 10 x 16
// (left frame end, trough before the fill, rounded fill start, fill middle,
// fill body, rounded fill end, trough after the fill, trough, right frame
// end). False when the bitmap cannot be made.
bool LoadBuiltInProgressSkin(platform::CBitmap* out);

inline constexpr int PROGRESS_SKIN_WIDTH = 90;
inline constexpr int PROGRESS_SKIN_HEIGHT = 16;
