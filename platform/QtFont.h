#pragma once

#include <QFont>

#include "platform/Font.h"

namespace platform {

// `base` with the family, style, pixel height and weight of a layer font.
// A face naming a style of its family ("Arial Bold") is matched as the
// system matches it: that family, in that style.
QFont QtFontOf(const CFont& font, QFont base);

} // namespace platform
