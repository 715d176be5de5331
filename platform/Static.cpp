#include "platform/Static.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "platform/Bitmap.h"

namespace platform {

void CStatic::SetBitmap(const CBitmap* bitmap)
{
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    if (!label)
        return;
    if (bitmap && bitmap->Image())
        label->setPixmap(QPixmap::fromImage(*bitmap->Image()));
    else
        label->clear();
}

} // namespace platform
