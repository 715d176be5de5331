#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

#include "platform/AcceleratorTemplate.h"

class QKeyEvent;
class QWidget;

namespace platform {

// A window's accelerator table: keys pressed anywhere in the window (its
// own widgets and every child, the document windows included) become its
// commands before the focused control sees them. A disabled window (a modal
// dialog or a long operation is up) and other windows fire nothing.
class AcceleratorTable : public QObject {
public:
    // Lives as long as `window`, the Qt window of a layer window; once the
    // layer window lets go of it, its keys do nothing.
    AcceleratorTable(QWidget* window, std::vector<ACCEL> entries);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    unsigned CommandOf(const QKeyEvent& event) const;

    QPointer<QWidget> window;
    std::vector<ACCEL> entries;
};

} // namespace platform
