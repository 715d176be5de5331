/*
 * Passes range and position to the QProgressBar behind the window. BarOf looks it up at each call,
 * and the setters do nothing when there is none.
 */
#include "platform/ProgressCtrl.h"

#include <QProgressBar>

namespace platform {

namespace {

QProgressBar* BarOf(const CWnd& window)
{
    return qobject_cast<QProgressBar*>(window.GetSafeHwnd());
}

} // namespace

void CProgressCtrl::SetRange(int lower, int upper)
{
    if (QProgressBar* bar = BarOf(*this))
        bar->setRange(lower, upper);
}

void CProgressCtrl::SetPos(int position)
{
    // QProgressBar ignores a value outside its range, so set the range first.
    if (QProgressBar* bar = BarOf(*this))
        bar->setValue(position);
}

int CProgressCtrl::GetPos() const
{
    const QProgressBar* bar = BarOf(*this);
    return bar ? bar->value() : 0;
}

} // namespace platform
