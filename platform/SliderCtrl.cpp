/*
 * Lets a trackbar child window be driven through a Qt slider. Create builds the slider, places it,
 * connects its signals and attaches it last; the other methods find it again by a checked cast of
 * the window's handle, so without a slider they do nothing or return 0. SetRange and SetPos block
 * the slider's signals, so a change made in code does not come back as a move by the user.
 */
#include "platform/SliderCtrl.h"

#include <QSignalBlocker>
#include <QSlider>

#include "platform/ControlSignals.h"
#include "platform/DialogControlFactory.h"

namespace platform {

namespace {

QSlider* SliderOf(const CWnd& window)
{
    return qobject_cast<QSlider*>(window.GetSafeHwnd());
}

} // namespace

bool CSliderCtrl::Create(unsigned style, const Rect& rect, CWnd* parent, unsigned id)
{
    // A window is made once only: a second Create fails and leaves the first as it is.
    if (HasWindow() || !parent || !parent->HasWindow())
        return false;
    QSlider* slider = DialogControlFactory::MakeTrackbar(parent->GetSafeHwnd(), style & TBS_VERT);
    slider->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    slider->setTickPosition(style & TBS_NOTICKS ? QSlider::NoTicks : QSlider::TicksBothSides);
    DialogControlFactory::SetId(slider, int(id));
    ControlSignals::Connect(slider);
    slider->setVisible(style & WsVisible);
    Attach(slider);
    return true;
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw)
{
    if (QSlider* slider = SliderOf(*this)) {
        // A narrower range can also pull the value in, which would emit a value change.
        const QSignalBlocker quiet(slider);
        slider->setRange(minimum, maximum);
        if (redraw)
            slider->update();
    }
}

void CSliderCtrl::SetPos(int position)
{
    if (QSlider* slider = SliderOf(*this)) {
        const QSignalBlocker quiet(slider);
        slider->setValue(position);
    }
}

int CSliderCtrl::GetPos() const
{
    // Inside the parent's handler the value is not set yet; the thumb is.
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->sliderPosition() : 0;
}

int CSliderCtrl::SetPageSize(int size)
{
    QSlider* slider = SliderOf(*this);
    if (!slider)
        return 0;
    const int before = slider->pageStep();
    slider->setPageStep(size);
    return before;
}

} // namespace platform
