#include "platform/WindowPicture.h"

#include <cstdio>
#include <cstdlib>

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "platform/Wnd.h"

namespace platform {

void SaveWindowPictureIfAsked(CWnd* window)
{
    const char* path = std::getenv("WENDMOOR_WINDOW_PICTURE");
    QWidget* widget = window ? window->GetSafeHwnd() : nullptr;
    if (!path || !*path || !widget)
        return;
    // Written beside the target and renamed, so a reader never sees half a picture.
    const QString target = QString::fromLocal8Bit(path);
    const QString partial = target + ".part";
    if (widget->grab().save(partial, "PNG"))
        std::rename(partial.toLocal8Bit().constData(), target.toLocal8Bit().constData());
}

} // namespace platform
