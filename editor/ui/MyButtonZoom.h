#pragma once

#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Wnd.h"

class CEditorView;

// A 24 x 24 picture button at the foot of a view's right scale; a press
// runs its zoom on the application's current view.
class CMyButtonZoom : public platform::CWnd {
public:
    CMyButtonZoom(int normalId, int hotId, int pressedId);

    bool Create(platform::CWnd* parent, unsigned id);
    int32_t IsPressed() const { return pressed; }
    int32_t IsHot() const { return hot; }

protected:
    virtual void Action(CEditorView& view) = 0;

    void OnPaint() override;
    void OnLButtonDown(unsigned flags, platform::Point point) override;
    void OnLButtonDblClk(unsigned flags, platform::Point point) override;
    void OnLButtonUp(unsigned flags, platform::Point point) override;
    // The pointer entering or leaving: the hot picture shows while it is over us.
    void OnHotItemChange(platform::NMBCHOTITEM* item, platform::LRESULT* result) override;

private:
    void Press();

    int32_t pressed = 0;
    int32_t hot = 0;
    platform::CBitmap normal;
    platform::CBitmap hotPicture;
    platform::CBitmap pressedPicture;
    platform::CDC pictureDC;
};
