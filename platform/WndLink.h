#pragma once

#include <QPicture>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Wnd.h"

class QPainter;

namespace platform {

// What a CClientDC drew outside a paint, waiting for the paint that puts it
// on the screen (client coordinates).
struct ScreenDrawing {
    QPicture picture;
    QRect area;
};

// What a CWnd knows of its system window. Shared by the layer's window,
// paint and dialog units only.
struct CWnd::Link {
    QPointer<QWidget> window;
    bool owned = false;
    intptr_t id = 0;
    QPainter* painter = nullptr;         // set while the window paints
    std::map<uintptr_t, int> timers;     // caller's id -> Qt's id
    std::vector<ScreenDrawing> screenDrawings;
};

// The messages being handled, innermost last, each with whether its
// handler asked for the system window's own handling (Default).
struct HandledMessage {
    const CWnd* window;
    bool defaulted;
};
std::vector<HandledMessage>& HandledMessages();

// The QWidget property that points back at the CWnd of a window.
inline constexpr const char* kWndProperty = "wendmoorWnd";
inline constexpr const char* kIdProperty = "wendmoorId";
// A button that leaves its painting to WM_DRAWITEM.
inline constexpr const char* kOwnerDrawProperty = "wendmoorOwnerDraw";

} // namespace platform
