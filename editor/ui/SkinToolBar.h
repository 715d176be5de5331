#pragma once

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/ToolBar.h"

// A toolbar that paints its buttons from picture strips, one strip per
// state and one column per button in painting order. The upper and lower
// toolbars differ only in their strips, their picture size and what lies
// between the buttons.
class CSkinToolBar : public platform::CToolBar {
public:
    // The strips' resource numbers; a missing picture paints nothing.
    CSkinToolBar(int normalId, int hotId, int pressedId, int disabledId, int pictureWidth, int pictureHeight);

    // Gives the placeholder `id` (not a button) a gap of `width`; changes
    // nothing when it already has one.
    void SetGap(unsigned id, int width);

    // The strip a button in `state` takes; the hot one only while the mouse
    // is on the button.
    const platform::CBitmap* PictureFor(unsigned state, bool hot) const;

protected:
    // Blits every button's column from the strip of its state.
    void PaintButtons(platform::CDC* dc);

    platform::CBitmap normal;
    platform::CBitmap hot;
    platform::CBitmap pressed;
    platform::CBitmap disabled;
    platform::CDC pictureDC;

private:
    int pictureWidth;
    int pictureHeight;
};
