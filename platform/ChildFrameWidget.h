#pragma once

#include <QMdiSubWindow>

namespace platform {

// The Qt window behind a document window: its close box asks the window's
// object, which closes the document, instead of closing by itself.
class ChildFrameWidget : public QMdiSubWindow {
public:
    ChildFrameWidget();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace platform
