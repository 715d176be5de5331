#pragma once

#include "platform/LayerWidget.h"

class QMdiArea;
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
    QMenuBar* MenuBar(bool make);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QMdiArea* client;
    QMenuBar* menuBar = nullptr;
};

} // namespace platform
