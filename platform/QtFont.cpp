/*
 * Lays a CFont's face, height and weight over a base font, whose other attributes pass through.
 */
#include "platform/QtFont.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

QFont QtFontOf(const CFont& font, QFont base)
{
    QString family = QString::fromStdString(font.face);
    bool bold = font.weight >= FW_BOLD;
    const QString boldSuffix = QStringLiteral(" Bold");
    if (family.endsWith(boldSuffix)) {
        family.chop(boldSuffix.size());
        bold = true;
    }
    base.setFamily(family);
    // The sign is dropped (-16 gives 16 pixels), and 0 becomes 1 because Qt refuses sizes below 1.
    base.setPixelSize(std::max(1, std::abs(font.height)));
    base.setBold(bold);
    return base;
}

} // namespace platform
