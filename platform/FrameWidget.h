#pragma once

#include "platform/LayerWidget.h"

#include <QMetaObject>

class QMdiArea;
class QMenu;
class QMenuBar;

namespace platform {

class CMDIFrameWnd;

// The Qt window behind a main frame: the layer's window with a client area
// for document windows filling it, and a target for files dropped from the
// file manager.
class FrameWidget : public LayerWidget {
public:
    FrameWidget(CMDIFrameWnd* owner, const QRect& geometry, const QString& title);

    QMdiArea* Client() const { return client; }
    // The menu bar, made on first need when `make`; else null until made.
    // It is the window's own (never a desktop's global menu), its entries
    // may be drawn by their menu, and F10 opens its first menu.
    QMenuBar* MenuBar(bool make);
    // The frame's list of document windows in `menu` follows the active
    // window, and every opening of the menu; null watches no menu.
    void WatchWindowMenu(QMenu* menu);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RefreshWindowList();
    void SelectMenuBarByKey();

    QMdiArea* client;
    QMenuBar* menuBar = nullptr;
    QMetaObject::Connection windowMenuShows;
};

} // namespace platform
