// The view's mouse and focus: the zoom click areas, selecting by dragging
// and by double click, and becoming the current view.
#include "EditorView.h"

#include <algorithm>

#include "EditorApp.h"
#include "EditorDoc.h"

using namespace platform;

namespace {

constexpr int kScaleWidth = 35;

enum ClickArea { ZoomOutArea, FullViewArea, ZoomInArea };

struct AreaSize {
    int width;
    int height;
};

// Right of its left edge and above its bottom, both inclusive.
constexpr AreaSize kAreaSizes[3] = {{21, 18}, {22, 18}, {22, 19}};

bool HasAudio(const CEditorDoc* doc)
{
    return doc && doc->hasAudio;
}

// The application's zoom commands act on its current view.
void RunZoomCommand(ClickArea area)
{
    CEditorApp* app = AfxGetApp();
    // With no current view nothing zooms, yet RunClickArea still reports the click as used, so it
    // does not start a selection.
    CEditorView* view = app ? app->currentView : nullptr;
    if (!view)
        return;
    switch (area) {
    case ZoomOutArea: view->ZoomOut(); break;
    case ZoomInArea: view->ZoomIn(); break;
    case FullViewArea: view->FullView(); break;
    }
}

} // namespace

void CEditorView::SetClickAreas(int width, int height)
{
    // Pairs of left and bottom, in the order of ClickArea, which RunClickArea uses as the index.
    // For 400 by 300 they are 321 and 287 for Zoom Out, 343 and 287 for Full View, 343 and 269 for
    // Zoom In.
    const int areas[6] = {width - 79, height - 13, width - 57, height - 13, width - 57, height - 31};
    std::copy(std::begin(areas), std::end(areas), clickAreas);
}

bool CEditorView::RunClickArea(Point point)
{
    // Tested in the order Zoom Out, Zoom In, Full View.
    for (ClickArea area : {ZoomOutArea, ZoomInArea, FullViewArea}) {
        const int left = clickAreas[2 * area];
        const int bottom = clickAreas[2 * area + 1];
        const AreaSize size = kAreaSizes[area];
        // Inclusive edges make Zoom In and Full View share a row, y 269 in a height of 300. It
        // goes to Zoom In, which is tested first.
        if (point.x >= left && point.x <= left + size.width && point.y >= bottom - size.height && point.y <= bottom) {
            RunZoomCommand(area);
            return true;
        }
    }
    return false;
}

int CEditorView::PixelOf(Point point) const
{
    const int pixel = int16_t(point.x - kScaleWidth);
    // The right end is inclusive, so a drag past the edge can select up to the end of the view:
    // with a width of 330, x 500 gives 330 and x 20 gives 0. The inner max keeps the clamp's
    // bounds in order when the width is negative.
    return std::clamp(pixel, 0, std::max(waveWidth, 0));
}

void CEditorView::ConvertPixelSelection(CEditorDoc* doc)
{
    PixelsToPeakSelection(doc);
    PixelsToByteSelection(doc);
}

void CEditorView::OnLButtonDown(unsigned flags, Point point)
{
    CEditorDoc* doc = GetDocument();
    if (HasAudio(doc) && !RunClickArea(point)) {
        const auto pixel = int16_t(PixelOf(point));
        // A press makes an empty selection and sets the anchor, which stays put for the whole
        // drag.
        doc->selectionStartPixel = doc->selectionEndPixel = doc->anchorPixel = pixel;
        ConvertPixelSelection(doc);
        doc->buttonDown = 1;
        // With the capture, moves and the release reach this view even when the pointer has left
        // it.
        SetCapture();
        RedrawSelection();
    }
    CView::OnLButtonDown(flags, point);
}

void CEditorView::OnMouseMove(unsigned flags, Point point)
{
    CEditorDoc* doc = GetDocument();
    if (HasAudio(doc) && doc->buttonDown) {
        doc->dragInProgress = 1;
        const auto pixel = int16_t(PixelOf(point));
        // Start and end stay ordered whichever way the mouse goes: anchor 120 and pixel 80 select
        // 80 to 120.
        doc->selectionStartPixel = std::min(doc->anchorPixel, pixel);
        doc->selectionEndPixel = std::max(doc->anchorPixel, pixel);
        ConvertPixelSelection(doc);
        RedrawSelection();
    }
    CView::OnMouseMove(flags, point);
}

void CEditorView::OnLButtonUp(unsigned flags, Point point)
{
    CEditorDoc* doc = GetDocument();
    if (HasAudio(doc))
        EndDrag(doc);
    CView::OnLButtonUp(flags, point);
}

void CEditorView::OnLButtonDblClk(unsigned flags, Point point)
{
    CEditorDoc* doc = GetDocument();
    if (HasAudio(doc) && !RunClickArea(point)) {
        // Selects what is in view, from the first pixel to the last, and not the whole file.
        doc->selectionStartPixel = 0;
        doc->selectionEndPixel = int16_t(std::max(waveWidth, 0));
        ConvertPixelSelection(doc);
        doc->replaceBand = 1;
        RedrawSelection();
    }
    CView::OnLButtonDblClk(flags, point);
}

void CEditorView::OnRButtonDown(unsigned flags, Point point)
{
    CEditorDoc* doc = GetDocument();
    if (HasAudio(doc)) {
        EndDrag(doc);
        Invalidate();
    }
    CView::OnRButtonDown(flags, point);
}

// Also runs for a release without a drag, so it must do no harm then: the flags are simply cleared
// again, and the capture is released only if this view holds it.
void CEditorView::EndDrag(CEditorDoc* doc)
{
    doc->buttonDown = doc->dragInProgress = 0;
    RedrawSelection();
    if (GetCapture() == this)
        ReleaseCapture();
}

void CEditorView::OnKillFocus(CWnd* newWindow)
{
    focus = 0;
    // A drag cannot go on without the focus; it ends here with the selection reached so far.
    if (CEditorDoc* doc = GetDocument(); doc && doc->buttonDown)
        EndDrag(doc);
    CView::OnKillFocus(newWindow);
}

void CEditorView::OnSetFocus(CWnd* oldWindow)
{
    focus = 1;
    CView::OnSetFocus(oldWindow);
    BecomeCurrent();
}

void CEditorView::BecomeCurrent()
{
    CEditorDoc* doc = GetDocument();
    CEditorApp* app = AfxGetApp();
    if (!app)
        return;
    app->SetCurrentDoc(doc);
    app->SetCurrentView(this);
    // Remaking the tools at each focus change brings in colours that were changed in the settings
    // while another view was current.
    UpdateDisplayColors(0);
    if (doc)
        app->ShowAudioQuality(doc->sampleRate, doc->channels, doc->bitsPerSample);
}

bool CEditorView::OnMouseWheel(unsigned flags, short delta, Point point)
{
    if (HasAudio(GetDocument())) {
        // Only the direction counts, so one message is one zoom step however large the delta. It
        // acts on this view, unlike the click areas.
        if (delta > 0)
            ZoomIn();
        else if (delta < 0)
            ZoomOut();
    }
    CView::OnMouseWheel(flags, delta, point);
    return true;
}
