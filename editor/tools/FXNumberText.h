#pragma once

#include <string>

// The arithmetic of the parameter dialogs' edits and bars. It runs in float
// step by step, as the dialogs always did: a bar placed from the +10 dB end
// of a -90..+10 dB range lands on 1000 here, where double arithmetic would
// give 999.
namespace FXNumberText {

// The longest leading plain decimal of `text` (blanks, a sign, digits and at
// most one point); the rest is ignored, and a text without one gives 0. No
// exponent, hex, "inf" or "nan": a typed value never becomes infinite or NaN.
float LeadingDecimal(const char* text);

// Rounded half away from zero at `decimals` places (0 to 5), written with
// exactly that many decimals.
std::string Rounded(float value, int decimals);

// The bar position 0..1000 of `value` in minimum..maximum, truncated toward
// zero; a value outside the range (or NaN) gives the nearer end (0).
int SliderPosition(float value, float minimum, float maximum);
// The value a bar at `position` stands for.
float SliderValue(int position, float minimum, float maximum);

// Where a bar's thumb goes for a scroll code: a line (1) or a page (10)
// either way, or the dragged thumb's `thumb`, kept within 0..`end`; -1 for
// a code that moves nothing.
int ScrolledPosition(unsigned code, int current, unsigned thumb, int end);

// Limited to minimum..maximum; NaN becomes the minimum.
float Limited(float value, float minimum, float maximum);

} // namespace FXNumberText
