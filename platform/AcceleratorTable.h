#pragma once

#include <QObject>

#include <vector>

#include "platform/AcceleratorTemplate.h"

class QKeyEvent;

namespace platform {

class CWnd;

// A window's accelerator table: keys pressed anywhere in the window (its
// own widgets and every child, the document windows included) become its
// commands before the focused control sees them. A disabled window (a modal
// dialog or a long operation is up) and other windows fire nothing.
class AcceleratorTable : public QObject {
public:
    // Lives as long as the window's Qt window, which must exist.
    AcceleratorTable(CWnd& window, std::vector<ACCEL> entries);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    unsigned CommandOf(const QKeyEvent& event) const;

    CWnd& window;
    std::vector<ACCEL> entries;
};

} // namespace platform
