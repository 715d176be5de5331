/*
 * Presents a Qt scroll bar as an up-down control. A scroll bar's up arrow lowers its value, so the
 * bar holds the position times a sign, kept with the bar by ControlSignals, and each method
 * converts with that sign.
 */
#include "platform/SpinButtonCtrl.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/ControlSignals.h"

namespace platform {

namespace {

QScrollBar* BarOf(const CWnd& window)
{
    return qobject_cast<QScrollBar*>(window.GetSafeHwnd());
}

} // namespace

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    QScrollBar* bar = BarOf(*this);
    if (!bar)
        return;
    const QSignalBlocker quiet(bar);
    // Read before MarkSpin, while the bar's value still goes with the old sign.
    const int position = GetPos();
    // For lower 0 and upper 100 the sign is -1 and the bar runs from -100 to 0: position 30 is
    // held as -30, and the up arrow makes it -31, position 31.
    const int sign = upper > lower ? -1 : 1;
    ControlSignals::MarkSpin(bar, sign);
    bar->setRange(std::min(lower * sign, upper * sign), std::max(lower * sign, upper * sign));
    bar->setValue(position * sign);
}

int CSpinButtonCtrl::SetPos(int position)
{
    QScrollBar* bar = BarOf(*this);
    if (!bar)
        return 0;
    const QSignalBlocker quiet(bar);
    const int before = GetPos();
    bar->setValue(position * ControlSignals::SpinSign(bar));
    return before;
}

int CSpinButtonCtrl::GetPos() const
{
    const QScrollBar* bar = BarOf(*this);
    return bar ? bar->sliderPosition() * ControlSignals::SpinSign(bar) : 0;
}

} // namespace platform
