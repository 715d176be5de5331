#pragma once

#include "MyButtonZoom.h"

// The view's ZoomOut picture button.
class CMyButtonZoomOut : public CMyButtonZoom {
public:
    static constexpr unsigned kId = 1191;
    CMyButtonZoomOut();

protected:
    void Action(CEditorView& view) override;
};
