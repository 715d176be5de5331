#pragma once

#include "SkinToolBar.h"

// The upper toolbar: file, edit and help buttons from eleven 70 x 36 columns.
class CMyToolBarUpper : public CSkinToolBar {
public:
    CMyToolBarUpper();

protected:
    void OnPaint() override;
    int OnEraseBkgnd(platform::CDC* dc) override;

private:
    platform::CBitmap separator;
};
