/*
 * Runs the bar that shows the selection's times and moves the position in the document.
 * CreateTimeFields makes the child windows; until then painting and sizing leave them out. The
 * slider works in whole percent both ways: SetProjectSlider puts it at the document's selection
 * start, and OnHScroll turns its position back into an empty selection, in bytes and in peaks,
 * then refreshes the current view.
 */
#include "MyToolBarLower.h"

#include <algorithm>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "Generic.h"
#include "MissingAppReport.h"
#include "SkinPictures.h"
#include "ToolBarResources.h"
#include "ViewScale.h"
#include "platform/PaintDC.h"

using namespace platform;

namespace {

constexpr int kSmallGap = 5;
constexpr int kFieldPlace = 80;
constexpr int kFieldTop = 18;
// Each left lies 85 past the one before, kFieldPlace plus kSmallGap, so these values change
// together.
constexpr int kFieldLefts[3] = {5, 90, 175};
constexpr Rect kFieldRect{0, 2, 76, 21};
constexpr Rect kSliderRect{0, 4, 160, 24};
constexpr int kSliderLeft = 645;
constexpr int kSliderTop = 6;
constexpr int kSliderHeight = 26;
constexpr ColorRef kFieldText = RGB(50, 50, 50);
constexpr const char* kNoTime = "00:00.000";

} // namespace

CMyToolBarLower::CMyToolBarLower()
    : CSkinToolBar(IDB_LOWER_NORMAL, IDB_LOWER_HOT, IDB_LOWER_PRESSED, IDB_LOWER_DISABLED, 55, 33)
{
    LoadSkinBitmap(IDB_LOWER_BACKGROUND, &background);
}

int CMyToolBarLower::OnEraseBkgnd(CDC* dc)
{
    dc->FillSolidRect(GetClientRect(), RGB(255, 255, 255));
    return 1;
}

void CMyToolBarLower::PlaceTimeFields()
{
    for (unsigned id : {ID_TOOLBAR_GAP, IDC_GAP_AFTER_START, IDC_GAP_AFTER_END, IDC_GAP_AFTER_LENGTH})
        SetGap(id, kSmallGap);
    CMyEdit* fields[3] = {&startField, &endField, &lengthField};
    const unsigned places[3] = {IDC_START_TIME, IDC_END_TIME, IDC_LENGTH_TIME};
    for (int i = 0; i < 3; ++i) {
        if (!fields[i]->HasWindow())
            continue;
        SetGap(places[i], kFieldPlace);
        const Rect now = fields[i]->GetWindowRectInParent();
        // This runs at every paint, so a field already in place is left alone; moving it each time
        // could cause further painting.
        if (now.left != kFieldLefts[i] || now.top != kFieldTop)
            fields[i]->MoveWindow({kFieldLefts[i], kFieldTop, kFieldLefts[i] + now.Width(), kFieldTop + now.Height()});
    }
}

void CMyToolBarLower::OnPaint()
{
    CPaintDC dc(this);
    if (!dc.IsValid())
        return;
    dc.FillSolidRect(GetClientRect(), RGB(255, 255, 255));
    PlaceTimeFields();
    if (background.IsValid()) {
        pictureDC.SelectObject(&background);
        // At most 327 columns are copied, fewer when the picture is narrower.
        dc.BitBlt(7, 7, std::min(327, background.Width()), 12, &pictureDC, 0, 0);
        pictureDC.SelectObject(static_cast<CBitmap*>(nullptr));
    }
    PaintButtons(&dc);
}

void CMyToolBarLower::CreateTimeFields()
{
    CDC screen;
    timeFont.CreatePointFont(TimeFieldPointSize(screen.GetDeviceCaps(LOGPIXELSX)), "Arial Bold", &screen);
    CMyEdit* fields[3] = {&startField, &endField, &lengthField};
    const unsigned ids[3] = {IDC_START_TIME, IDC_END_TIME, IDC_LENGTH_TIME};
    for (int i = 0; i < 3; ++i) {
        if (!fields[i]->Create(WS_EX_CLIENTEDGE, WsVisible | ES_READONLY | ES_CENTER, kFieldRect, this, ids[i]))
            continue;
        fields[i]->SetTextColor(kFieldText);
        fields[i]->SetBackgroundColor(RGB(255, 255, 255));
        fields[i]->SetFont(&timeFont);
    }
    ClearTimes();
    PlaceTimeFields();
    if (slider.Create(WsVisible | TBS_BOTH | TBS_NOTICKS, kSliderRect, this, IDC_PROJECT_SLIDER)) {
        // The range matches the percentages that SetProjectSlider sets and OnHScroll reads.
        slider.SetRange(0, 100);
        slider.SetPageSize(20);
        PlaceControl(&slider, kSliderRect, IDC_PROJECT_SLIDER);
    }
}

int CMyToolBarLower::TimeFieldPointSize(int logPixelsX)
{
    // At 96 dots this gives 100, at 120 it gives 80, and at 144 the 66.67 rounds to 67.
    // `logPixelsX` must not be zero.
    return int(96.0 / logPixelsX * 100 + 0.5);
}

void CMyToolBarLower::PlaceControl(CWnd* control, const Rect& rect, unsigned placeholderId)
{
    const int index = CommandToIndex(placeholderId);
    if (index < 0 || !control)
        return;
    SetGap(placeholderId, rect.Width());
    Rect item;
    GetItemRect(index, &item);
    const Rect now = control->GetWindowRectInParent();
    // The control keeps its own size; `rect` only sets the gap's width. In an item 33 high, a
    // control 20 high goes (33 - 20) / 2 = 6 down, and the move adds 8 more. A control taller than
    // the item starts from 0 instead of a negative offset.
    const int top = item.top + std::max(0, (item.Height() - now.Height()) / 2);
    control->MoveWindow({item.left, top + 8, item.left + now.Width(), top + 8 + now.Height()});
}

void CMyToolBarLower::OnSize(unsigned type, int cx, int cy)
{
    CSkinToolBar::OnSize(type, cx, cy);
    // Only a new width moves the slider. Up to 645 there is no room right of kSliderLeft, so it
    // keeps its last place; a width of 1000 makes it 355 wide.
    if (!slider.HasWindow() || cx == lastWidth || cx <= kSliderLeft)
        return;
    slider.MoveWindow({kSliderLeft, kSliderTop, cx, kSliderTop + kSliderHeight});
    lastWidth = int16_t(cx);
}

void CMyToolBarLower::ClearTimes()
{
    for (CMyEdit* field : {&startField, &endField, &lengthField})
        field->SetWindowText(kNoTime);
}

void CMyToolBarLower::SetStartTime(const char* text)
{
    startField.SetWindowText(text);
}

void CMyToolBarLower::SetEndTime(const char* text)
{
    endField.SetWindowText(text);
}

void CMyToolBarLower::SetLengthTime(const char* text)
{
    lengthField.SetWindowText(text);
}

void CMyToolBarLower::SetProjectSlider()
{
    CEditorApp* app = AfxGetApp();
    const CEditorDoc* doc = app ? app->GetCurrentDoc() : nullptr;
    if (!doc || !slider.HasWindow())
        return;
    slider.SetPos(ViewScale::Percent(doc->selectionStart, doc->dataLength));
}

void CMyToolBarLower::OnHScroll(unsigned code, unsigned position, CWnd* bar)
{
    CSkinToolBar::OnHScroll(code, position, bar);
    if (!bar) {
        ReportError("MyToolBarLower", __LINE__, "Scroll bar is NULL.");
        return;
    }
    CEditorApp* app = AfxGetApp();
    if (!app) {
        ReportMissingApp("CMyToolBarLower::OnHScroll");
        return;
    }
    CEditorDoc* doc = app->GetCurrentDoc();
    if (!doc || bar->GetDlgCtrlID() != IDC_PROJECT_SLIDER)
        return;
    if (GetDlgItem(IDC_PROJECT_SLIDER) == nullptr) {
        ReportError("MyToolBarLower", __LINE__, "Failed to get IDC_PROJECT_SLIDER.");
        return;
    }
    // The position comes from the slider itself, as `position` is filled in only for thumb
    // messages.
    const auto percent = uint32_t(std::clamp(slider.GetPos(), 0, 100));
    // The floors of 1 keep both alignments above zero: no channels gives a peakAlign of 2, two
    // channels give 4.
    const auto blockAlign = uint32_t(std::max<int16_t>(doc->blockAlign, 1));
    const uint32_t peakAlign = 2 * uint32_t(std::max<int16_t>(doc->channels, 1));
    // Start and end are set alike with length 0, so a slider move drops the selection that was
    // there. Bytes and peaks come from the same percentage and must be changed together.
    doc->selectionStart = doc->selectionEnd =
        ViewScale::AlignDown(ViewScale::Ratio(percent, doc->dataLength, 100), blockAlign);
    doc->selectionLength = 0;
    doc->peakSelectionStart = doc->peakSelectionEnd =
        ViewScale::AlignDown(ViewScale::Ratio(percent, doc->peakTotal, 100), peakAlign);
    doc->peakSelectionLength = 0;
    // The document is already changed at this point; without a view there is just nothing to
    // refresh.
    if (CEditorView* view = app->currentView) {
        view->UpdateTimeFields();
        view->RedrawSelection();
        view->Invalidate();
    }
}
