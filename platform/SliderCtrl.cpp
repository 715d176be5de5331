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
        const QSignalBlocker quiet(slider);
        slider->setRange(minimum, maximum);
        if (redraw)
            slider->update();
    }
}

int CSliderCtrl::GetRangeMin() const
{
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->maximum() : 0;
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

int CSliderCtrl::GetPageSize() const
{
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->pageStep() : 0;
}

int CSliderCtrl::SetLineSize(int size)
{
    QSlider* slider = SliderOf(*this);
    if (!slider)
        return 0;
    const int before = slider->singleStep();
    slider->setSingleStep(size);
    return before;
}

int CSliderCtrl::GetLineSize() const
{
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->singleStep() : 0;
}

} // namespace platform
