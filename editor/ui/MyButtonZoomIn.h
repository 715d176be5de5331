#pragma once

#include "MyButtonZoom.h"

// The view's ZoomIn picture button.
class CMyButtonZoomIn : public CMyButtonZoom {
public:
    static constexpr unsigned kId = 1011;
    CMyButtonZoomIn();

protected:
    void Action(CEditorView& view) override;
};
