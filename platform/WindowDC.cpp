/*
 * Backs a measuring context with a painter on a one-pixel image, set to the window's font or,
 * without a widget, the application's.
 */
#include "platform/WindowDC.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/Wnd.h"

namespace platform {

struct CWindowDC::Surface {
    QImage image{1, 1, QImage::Format_ARGB32_Premultiplied};
    // Declared after the image so that it is destroyed first.
    QPainter painter;
};

CWindowDC::CWindowDC(CWnd* window) : surface(std::make_unique<Surface>())
{
    surface->painter.begin(&surface->image);
    QWidget* widget = window ? window->GetSafeHwnd() : nullptr;
    surface->painter.setFont(widget ? widget->font() : QGuiApplication::font());
    Borrow(&surface->painter);
}

CWindowDC::~CWindowDC()
{
    Borrow(nullptr);
    surface->painter.end();
}

} // namespace platform
