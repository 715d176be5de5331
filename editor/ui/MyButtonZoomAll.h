#pragma once

#include "MyButtonZoom.h"

// The view's FullView picture button.
class CMyButtonZoomAll : public CMyButtonZoom {
public:
    static constexpr unsigned kId = 1192;
    CMyButtonZoomAll();

protected:
    void Action(CEditorView& view) override;
};
