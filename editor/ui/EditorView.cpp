/*
 * Builds the view's drawing tools, registers the view with the application and turns window
 * messages into paints. The constructor makes the tools of fixed colour once, while
 * UpdateDisplayColors makes those that follow the settings and can run again at any time. A paint
 * goes from OnPaint through OnDraw to DrawView, and then refreshes what depends on the client
 * size: click areas, zoom buttons, scroll bar and selection. The destructor takes the view out of
 * the application again.
 */
#include "EditorView.h"

#include "ChannelLabelPictures.h"
#include "EditorApp.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "MissingAppReport.h"
#include "MyButtonZoomAll.h"
#include "MyButtonZoomIn.h"
#include "MyButtonZoomOut.h"
#include "Resource.h"
#include "platform/PaintDC.h"

using namespace platform;

namespace {

constexpr ColorRef kFrameColor = RGB(150, 150, 150);
constexpr ColorRef kGridColor = RGB(100, 100, 100);
constexpr ColorRef kStripColor = RGB(220, 220, 220);
constexpr ColorRef kWaveColor = RGB(180, 180, 180);
// View/Full View.
constexpr unsigned kFullViewCommand = 32795;

ColorRef TableColor(const CEditorApp& app, int index)
{
    // An index outside the table, for instance from the settings, falls back to entry 0, so a
    // caller gets a usable colour for any value.
    if (index < 0 || index >= COLOR_TABLE_SIZE)
        index = 0;
    return app.colorTable[index].color;
}

} // namespace

CEditorView::CEditorView()
{
    if (CEditorApp* app = AfxGetApp()) {
        app->NextViewNumber();
        app->SetCurrentView(this);
        app->AddView(this);
    }
    framePen.CreatePen(PS_SOLID, 0, kFrameColor);
    separatorPen.CreatePen(PS_SOLID, 2, kFrameColor);
    gridPen.CreatePen(PS_DOT, 0, kGridColor);
    if (!stripBrush.CreateSolidBrush(kStripColor) || !waveBrush.CreateSolidBrush(kWaveColor))
        ReportError("EditorView", __LINE__, "");
    labelFont.CreateFont(-10, FW_NORMAL, "Arial");
    // The 1 says that no colour tools exist yet, so nothing is deleted first.
    UpdateDisplayColors(1);
    MakeChannelLabelPictures(&leftLabel, &rightLabel, &busyPicture);
    MapCommand(ID_VIEW_ZOOM_IN, [this] { ZoomIn(); });
    MapCommand(ID_VIEW_ZOOM_OUT, [this] { ZoomOut(); });
    MapCommand(kFullViewCommand, [this] { FullView(); });
}

CEditorView::~CEditorView()
{
    // The application must not keep a view that is gone, whichever document
    // is being closed.
    if (CEditorApp* app = AfxGetApp()) {
        app->RemoveView(this);
        if (app->currentView == this)
            app->SetCurrentView(nullptr);
    }
    // The buffers' bitmaps go before their contexts: let go of them first.
    for (CDC* buffer : {&waveDC, &scaleDC, &rulerDC, &bitmapDC})
        buffer->SelectObject(static_cast<CBitmap*>(nullptr));
}

CEditorDoc* CEditorView::GetDocument() const
{
    return static_cast<CEditorDoc*>(platform::CView::GetDocument());
}

void CEditorView::DeleteColorObjects()
{
    samplePen.DeleteObject();
    envelopeBrush.DeleteObject();
    envelopePen.DeleteObject();
    squareBrush.DeleteObject();
    markerLinePen.DeleteObject();
    markerFlagPen.DeleteObject();
    markerBrush.DeleteObject();
}

void CEditorView::UpdateDisplayColors(int initial)
{
    CEditorApp* app = AfxGetApp();
    if (!app) {
        ReportMissingApp("CEditorView::UpdateDisplayColors");
        return;
    }
    // Later calls pass 0, as BecomeCurrent does, and the old pens and brushes must go before new
    // ones are created in the same members.
    if (!initial)
        DeleteColorObjects();
    const ColorRef body = TableColor(*app, app->config.bodyColor);
    const ColorRef outline = TableColor(*app, app->config.outlineColor);
    const ColorRef marker = TableColor(*app, app->config.markerColor);
    samplePen.CreatePen(PS_SOLID, 0, body);
    envelopeBrush.CreateSolidBrush(body);
    envelopePen.CreatePen(PS_SOLID, 0, outline);
    squareBrush.CreateSolidBrush(outline);
    markerLinePen.CreatePen(PS_DOT, 0, marker);
    markerFlagPen.CreatePen(PS_SOLID, 0, marker);
    markerBrush.CreateSolidBrush(marker);
}

int CEditorView::OnEraseBkgnd(CDC*)
{
    // The paint covers the whole client area; erasing would only flicker.
    return 0;
}

void CEditorView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CEditorView::OnSize(unsigned type, int cx, int cy)
{
    PlaceZoomButtons(cx, cy);
    platform::CView::OnSize(type, cx, cy);
    UpdateScrollBar();
}

void CEditorView::OnInitialUpdate()
{
    platform::CView::OnInitialUpdate();
    ShowScrollBar(SB_HORZ);
    UpdateScrollBar();
    RedrawSelection();
}

void CEditorView::CreateZoomButtons()
{
    zoomInButton = std::make_unique<CMyButtonZoomIn>();
    zoomOutButton = std::make_unique<CMyButtonZoomOut>();
    zoomAllButton = std::make_unique<CMyButtonZoomAll>();
    zoomInButton->Create(this, CMyButtonZoomIn::kId);
    zoomOutButton->Create(this, CMyButtonZoomOut::kId);
    zoomAllButton->Create(this, CMyButtonZoomAll::kId);
}

void CEditorView::PlaceZoomButtons(int cx, int cy)
{
    // CreateZoomButtons makes the three together, so testing one is enough. A resize before the
    // first paint ends here, and OnDraw places the buttons later.
    if (!zoomInButton)
        return;
    // The buttons are 24 pixels square and stacked upwards from the 13-pixel ruler. In a client
    // area of 400 by 300 the lowest covers x 376 to 400 and y 263 to 287, the next starts at y 239
    // and the top one at y 215.
    zoomAllButton->MoveWindow({cx - 24, cy - 37, cx, cy - 13});
    zoomOutButton->MoveWindow({cx - 24, cy - 61, cx, cy - 37});
    zoomInButton->MoveWindow({cx - 24, cy - 85, cx, cy - 61});
}

void CEditorView::OnDraw(CDC* dc)
{
    const Rect client = GetClientRect();
    DrawView(dc, GetDocument(), client.Width(), client.Height());
    CEditorApp* app = AfxGetApp();
    // While the application is busy DrawView shows only the busy picture, so the click areas,
    // buttons and selection stay as they were until a normal paint.
    if (app && app->IsBusy())
        return;
    SetClickAreas(client.Width(), client.Height());
    // The buttons are child windows and need this view's window, which does not exist yet in the
    // constructor.
    if (!zoomInButton && HasWindow()) {
        CreateZoomButtons();
        PlaceZoomButtons(client.Width(), client.Height());
    }
    UpdateScrollBar();
    RedrawSelection();
}
