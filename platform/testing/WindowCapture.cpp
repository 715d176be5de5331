/*
 * Renders a window's widget into a caller's bitmap as 32-bit ARGB.
 */
#include "platform/testing/WindowCapture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace platform::testing {

bool CaptureWindow(CWnd& window, CBitmap* out)
{
    QWidget* widget = window.GetSafeHwnd();
    // A window of zero width or height still gets a one-pixel bitmap; a failed creation answers
    // false.
    if (!widget || !out || !out->CreateBitmap(std::max(1, widget->width()), std::max(1, widget->height())))
        return false;
    *out->Image() = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    return true;
}

} // namespace platform::testing
