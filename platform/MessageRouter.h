#pragma once

#include <QObject>

#include "platform/WindowMessages.h"

class QEvent;
class QRegion;
class QWidget;

namespace platform {

class CWnd;

// Turns the Qt events of every window the layer made or bound into the
// messages of its CWnd's WindowProc. An event the handler passed to Default
// goes on to the Qt window; any other is eaten.
class MessageRouter : public QObject {
public:
    // Routes the window's events from now on; again does nothing.
    static void Install(QWidget* window);
    // Delivers one message to the object of `window` as an event of the
    // system does; answers whether the handler let the window handle it.
    static bool Deliver(QWidget* window, unsigned message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool Route(QWidget* window, QEvent* event);
    bool Mouse(QWidget* window, QEvent* event);
    bool Wheel(QWidget* window, QEvent* event);
    bool Key(QWidget* window, QEvent* event);
    bool Focus(QWidget* window, QEvent* event);
    bool Timer(QWidget* window, QEvent* event);
    bool Paint(QWidget* window, const QRegion& region);
    // What CClientDC drew outside a paint goes to the screen; true when
    // that covers all of `region`.
    static bool ReplayScreenDrawings(QWidget* window, const QRegion& region);
    bool Close(QWidget* window, QEvent* event);
};

} // namespace platform
