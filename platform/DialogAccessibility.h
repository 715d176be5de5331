#pragma once

class QWidget;

namespace platform {

// Dialog windows are plain Qt windows here; this tells assistive tools
// they are dialogs, as the system's dialogs report themselves.
class DialogAccessibility {
public:
    static void MarkDialog(QWidget* window);
};

} // namespace platform
