#pragma once

#include <cstdint>

#include "MyEdit.h"
#include "SkinToolBar.h"
#include "platform/Font.h"
#include "platform/SliderCtrl.h"

// The lower toolbar: the selection's start, end and length time fields, the
// six transport buttons from 55 x 33 columns and the position slider.
class CMyToolBarLower : public CSkinToolBar {
public:
    CMyToolBarLower();

    // Makes the time fields and the slider; once, after the bar exists.
    void CreateTimeFields();
    void SetStartTime(const char* text);
    void SetEndTime(const char* text);
    void SetLengthTime(const char* text);
    // The three fields as they show without a document.
    void ClearTimes();
    // The slider at the current document's selection start.
    void SetProjectSlider();
    // Turns the placeholder `id` into a gap as wide as `rect` and puts the
    // control into it.
    void PlaceControl(platform::CWnd* control, const platform::Rect& rect, unsigned placeholderId);

    // The time fields' size in tenths of a point for a screen of
    // `logPixelsX` dots per inch: 10 points at 96, the same pixels at any other.
    static int TimeFieldPointSize(int logPixelsX);
    const platform::CFont& TimeFont() const { return timeFont; }

    CMyEdit& StartField() { return startField; }
    CMyEdit& EndField() { return endField; }
    CMyEdit& LengthField() { return lengthField; }
    platform::CSliderCtrl& Slider() { return slider; }

protected:
    void OnPaint() override;
    int OnEraseBkgnd(platform::CDC* dc) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnHScroll(unsigned code, unsigned position, platform::CWnd* bar) override;

private:
    void PlaceTimeFields();

    platform::CBitmap background;
    CMyEdit startField;
    CMyEdit endField;
    CMyEdit lengthField;
    platform::CFont timeFont;
    platform::CSliderCtrl slider;
    int16_t lastWidth = 0;
};
