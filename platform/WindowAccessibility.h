#pragma once

class QWidget;

namespace platform {

// The layer's windows are plain Qt windows, which assistive tools would
// take for fillers; these tell them what each is, as the system's windows
// report themselves: a dialog as a dialog, a frame window as a frame, a
// toolbar as a toolbar.
class WindowAccessibility {
public:
    static void MarkDialog(QWidget* window);
    static void MarkFrame(QWidget* window);
    static void MarkToolBar(QWidget* window);

private:
    static void Mark(QWidget* window, int role);
};

} // namespace platform
