#pragma once

#include <QMdiSubWindow>

namespace platform {

// The Qt window behind a document window: its close box asks the window's
// object, which closes the document, instead of closing by itself.
class ChildFrameWidget : public QMdiSubWindow {
public:
    ChildFrameWidget();

    // Makes this the active document window, its view taking the keyboard.
    // While a modal window keeps the main window disabled the toolkit
    // activates no child, so the activation waits until it is enabled again.
    void Activate();
    // Puts the window one title bar right of and below the active document
    // window, as the system cascades new windows; at the client area's top
    // left when there is none, or when the window would start in the lower
    // or right half.
    void Cascade();
    // The toolkit hides and shows the window again while it maximizes or
    // restores it; the system shows nothing then, so those are no
    // WM_SHOWWINDOW.
    bool ChangingState() const { return changingState; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool activationWaits = false;
    bool changingState = false;
};

} // namespace platform
