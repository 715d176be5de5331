#pragma once

class QWidget;

namespace platform {

class CWnd;

// Owned windows (dialogs, boxes, the progress window) as the system keeps
// them: above the window that owns them, centred on it when made, and the
// one that takes a click on an owner waiting for them. A Qt window without
// a parent stands over a hidden window of Qt's own instead, so a click on
// the main window would cover the dialog the program waits on and leave it
// looking frozen.
class OwnedWindows {
public:
    // The window a new window of `parent` belongs to: the newest owned
    // window still shown over the top-level window of `parent` (of the main
    // window when there is none, of the active window when neither is up),
    // or that window itself. A box raised from a dialog thus stands over the
    // dialog. Null when there is no window at all.
    static QWidget* OwnerFor(const CWnd* parent);

    // Makes `window` a window of `owner`: the window manager keeps it above
    // the owner, and activating the owner while the owner waits on it (it is
    // disabled, or a modal window is up) activates `window` instead.
    static void StandOver(QWidget* window, QWidget* owner);

    // Keeps a window of no owner above the main window for the window
    // manager only: no modal window takes it for its owner, so it stays
    // usable while the main window waits on one.
    static void FloatOverMainWindow(QWidget* window);

    // Places `window` so that its middle is the middle of `owner`; the size
    // stays.
    static void CentreOn(QWidget* window, const QWidget* owner);
};

} // namespace platform
