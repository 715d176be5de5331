#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <map>

#include "platform/Wnd.h"

class QPainter;

namespace platform {

// What a CWnd knows of its system window. Shared by the layer's window,
// paint and dialog units only.
struct CWnd::Link {
    QPointer<QWidget> window;
    bool owned = false;
    intptr_t id = 0;
    QPainter* painter = nullptr;         // set while the window paints
    std::map<uintptr_t, int> timers;     // caller's id -> Qt's id
};

// The QWidget property that points back at the CWnd of a window.
inline constexpr const char* kWndProperty = "wendmoorWnd";
inline constexpr const char* kIdProperty = "wendmoorId";

} // namespace platform
