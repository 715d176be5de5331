/*
 * Draws a progress bar in a child window laid over a target window. BuildSkin scales the skin and
 * cuts it into an image list, and the piece size it finds is what ComputeGeometry and DrawPieces
 * measure with, so it has to come first. SetPos and SetRange change numbers; UpdateProgress turns
 * them into pixel positions and invalidates the window when these differ from what was last
 * painted. OnPaint composes the bar in a back buffer, copies it to the screen and records the
 * positions drawn for the next comparison.
 */
#include "SkinProgress.h"

#include <algorithm>

#include "ProgressSkin.h"
#include "platform/DeviceContext.h"
#include "platform/PaintDC.h"

using platform::CBitmap;
using platform::CDC;
using platform::Rect;

namespace {

// The order is that of the pieces in the skin strip: the value is passed to m_pieces.Draw as the
// image index.
enum Piece { FrameLeft, TroughBefore, FillStart, FillMiddle, FillBody, FillEnd, TroughAfter, Trough, FrameRight };

constexpr int kPieceCount = 9;
constexpr unsigned kUpdateMilliseconds = 500;
// Pixels of this colour in a skin are transparent.
constexpr platform::ColorRef kSkinMask = platform::RGB(0, 255, 255);
// Background where a grown bar is wider than its skin is high.
constexpr platform::ColorRef kButtonFace = platform::RGB(240, 240, 240);

// Days from 1601-01-01 to a date of the Gregorian calendar.
int64_t DaysSince1601(int year, int month, int day)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes at the very end.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // Days since 1 March: 1 March gives (0 + 2) / 5 + 0 = 0, and 1 January gives (153 x 10 + 2) /
    // 5 + 0 = 306.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1601-01-01, era is 4 and dayOfEra 306, so this is 584388 + 306 - 719468 = -134774, and
    // the sum below gives 0.
    const int64_t daysSince1970 = era * 146097 + dayOfEra - 719468;
    return daysSince1970 + 134774;
}

uint64_t HundredNanosecondsOf(const platform::LocalDateTime& t)
{
    const int64_t days = DaysSince1601(t.year, t.month, t.day);
    const int64_t millis = (((days * 24 + t.hour) * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond;
    // A date before 1601 has negative milliseconds, which would wrap to a huge unsigned number; it
    // gives 0 instead.
    return uint64_t(std::max<int64_t>(0, millis)) * 10000;
}

// position x length / range, in 64 bits; an empty range counts as one unit
// so a bar whose bounds meet draws empty instead of failing.
int Scale(int position, int length, int range)
{
    // The product is taken in 64 bits before dividing: position 50 of range 100 over 180 pixels
    // gives 90.
    return int(int64_t(position) * length / std::max(1, range));
}

// The piece at `left` of `source` turned a quarter turn clockwise.
void TurnPiece(const CBitmap& source, int left, int width, CBitmap& strip, int stripLeft)
{
    // The turned piece is `height` wide and `width` high. Source row 0 becomes its rightmost
    // column, and the source x becomes the strip's y.
    const int height = source.Height();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            strip.SetPixel(stripLeft + height - 1 - y, x, source.GetPixel(left + x, y));
}

} // namespace

// Without a target window no child is created, and later calls such as SetPos and UpdateProgress
// return at their window check.
CSkinProgress::CSkinProgress(platform::CWnd* target, int upper, CBitmap* skin, int reverse,
                             platform::CWnd* messageWnd, const char* text, int textMode)
    : m_pTarget(target), m_pMessageWnd(messageWnd)
{
    Rect place;
    if (!GetTargetRect(&place))
        return;
    CreateChild(target->GetParent(), place, intptr_t(this),
                platform::WsVisible | platform::WsStaticEdge | platform::WsWaitCursor);
    // Must be known before BuildSkin, which chooses between the upright and the turned strip by
    // it.
    m_bVertical = place.Height() > place.Width();
    if (m_pMessageWnd)
        m_strSavedText = m_pMessageWnd->GetWindowText();
    // When the skin fails, the window stays but gets no timer, and the bounds keep their defaults
    // of 0 and 100.
    if (!BuildSkin(skin, 0))
        return;
    m_nTextMode = textMode;
    m_nLower = 0;
    m_nUpper = upper;
    m_nStart = 0;
    m_nPos = 0;
    m_strText = text ? text : "";
    m_bReverse = reverse;
    // Comes after the bounds and the start position, because SetPos clamps to them.
    Reset(0);
    SetTimer(TimerId(), kUpdateMilliseconds);
    UpdateProgress();
}

CSkinProgress::~CSkinProgress()
{
    Clear();
    if (HasWindow())
        KillTimer(TimerId());
}

bool CSkinProgress::GetTargetRect(Rect* out) const
{
    // The rectangle is in the parent's coordinates, which suit the bar too, since it is a child of
    // the same parent.
    if (!m_pTarget || !m_pTarget->HasWindow())
        return false;
    *out = m_pTarget->GetWindowRectInParent();
    return true;
}

bool CSkinProgress::BuildSkin(CBitmap* skin, int redraw)
{
    // An empty rectangle differs from a client area that can be painted, so the next OnPaint
    // computes the geometry again with the new piece size.
    m_rcDrawn.SetEmpty();
    Rect target;
    if (!GetTargetRect(&target))
        return false;
    m_pSkinSource = std::make_unique<CBitmap>();
    const bool loaded = skin ? m_pSkinSource->CopyFrom(*skin) : LoadBuiltInProgressSkin(m_pSkinSource.get());
    m_pSkinScreen = std::make_unique<CBitmap>();
    // Every context of the layer has the skin's 32 bits per pixel: a plain copy.
    if (!loaded || !m_pSkinScreen->CopyFrom(*m_pSkinSource))
        return false;
    const bool built = m_bVertical ? BuildVerticalStrip(target.Width() - 2) : BuildStrip();
    if (!built)
        return false;
    // Pieces share the strip's width equally: 90 pixels give pieces of 10.
    m_nPieceWidth = m_pSkinStrip->Width() / kPieceCount;
    m_nPieceHeight = m_pSkinStrip->Height();
    if (!m_pieces.Create(m_nPieceWidth, m_nPieceHeight) || m_pieces.Add(*m_pSkinStrip, kSkinMask) < 0)
        return false;
    if (redraw)
        UpdateProgress();
    return true;
}

bool CSkinProgress::BuildStrip()
{
    Rect target;
    GetTargetRect(&target);
    m_pSkinStrip = std::make_unique<CBitmap>();
    // The width of the skin is kept and its height stretched, so the length of a piece along the
    // bar does not depend on the target.
    return m_pSkinStrip->CreateScaled(*m_pSkinScreen, m_pSkinScreen->Width(), target.Height() - 2);
}

bool CSkinProgress::BuildVerticalStrip(int thickness)
{
    // Scales across the bar first, then turns each piece by itself so that the pieces keep their
    // order. A 90 x 12 skin at thickness 16 becomes 90 x 16, then a strip 144 wide and 10 high,
    // whose pieces are 16 wide and 10 long.
    CBitmap scaled;
    if (!scaled.CreateScaled(*m_pSkinScreen, m_pSkinScreen->Width(), thickness))
        return false;
    const int pieceLength = scaled.Width() / kPieceCount;
    m_pSkinStrip = std::make_unique<CBitmap>();
    if (!m_pSkinStrip->CreateBitmap(kPieceCount * thickness, pieceLength))
        return false;
    for (int piece = 0; piece < kPieceCount; ++piece)
        TurnPiece(scaled, piece * pieceLength, pieceLength, *m_pSkinStrip, piece * thickness);
    return true;
}

int CSkinProgress::SetPos(int pos, int redraw)
{
    if (!HasWindow())
        return 0;
    // The bounds may be given in either order, and std::clamp needs the smaller one first. The
    // next line also keeps the fill from ending before it starts.
    pos = std::clamp(pos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    pos = std::max(pos, m_nStart);
    const int previous = m_nPos;
    m_nPrevPos = previous;
    m_nPos = pos;
    if (redraw)
        UpdateProgress();
    return previous;
}

int CSkinProgress::SetRange(int lower, int upper, int rescale, int redraw)
{
    if (!HasWindow())
        return 0;
    const int64_t oldRange = int64_t(m_nUpper) - m_nLower;
    // Without an old range there is no proportion to keep.
    if (rescale && oldRange != 0) {
        const int64_t newRange = int64_t(upper) - lower;
        // Both values keep their proportion: position 50 of 0 to 100 becomes 100 in 0 to 200. The
        // old m_nLower is still needed here, so the new bounds are stored afterwards.
        m_nStart = int(lower + (m_nStart - m_nLower) * newRange / oldRange);
        m_nPos = int(lower + (m_nPos - m_nLower) * newRange / oldRange);
    }
    m_nLower = lower;
    m_nUpper = upper;
    if (redraw)
        UpdateProgress();
    return 1;
}

void CSkinProgress::Reset(int redraw)
{
    m_stStart = platform::LocalTime();
    m_ftStart = HundredNanosecondsOf(m_stStart);
    SetPos(m_nLower, redraw);
}

void CSkinProgress::Clear()
{
    // The saved text is written back only while the bar has its window, so a bar that never got
    // one leaves the message window alone.
    if (!HasWindow())
        return;
    ShowWindow(false);
    DestroyWindow();
    if (m_pMessageWnd)
        m_pMessageWnd->SetWindowText(m_strSavedText);
    if (m_pTarget)
        m_pTarget->Invalidate();
}

int CSkinProgress::BarLength() const
{
    const Rect client = GetClientRect();
    return m_bVertical ? client.Height() : client.Width();
}

bool CSkinProgress::ComputeGeometry()
{
    const int length = BarLength();
    // The length of a piece along the bar; turned pieces have it as their height.
    const int w = m_bVertical ? m_nPieceHeight : m_nPieceWidth;
    const int range = m_nUpper - m_nLower;
    m_nRightCap = length - w;
    const int usable = length - 2 * w;
    // Both positions are the left or top pixel of a fill end piece. With length 200, w 10, bounds
    // 0 to 100, start 0 and position 50, the end is 10 + 90 = 100 and the start 0; position 100
    // reaches the cap at 190.
    m_nBarEnd = w + Scale(m_nPos - m_nLower, usable, range);
    m_nBarStart = Scale(m_nStart - m_nLower, usable, range);
    m_nBarEnd = std::min(m_nBarEnd, m_nRightCap);
    m_nBarStart = std::min(m_nBarStart, m_nBarEnd - w);
    // Mirrors the two pieces and swaps their roles: start 0 and end 100 in a length of 200 become
    // start 90 and end 190.
    if (m_bReverse) {
        const int end = length - m_nBarStart - w;
        m_nBarStart = length - m_nBarEnd - w;
        m_nBarEnd = end;
    }
    // True when a repaint would look different; the drawn values change in OnPaint alone, so
    // changes add up until then.
    return m_nRightCap != m_nDrawnCap || m_nBarEnd != m_nDrawnEnd || m_nBarStart != m_nDrawnStart;
}

void CSkinProgress::UpdateProgress()
{
    if (!HasWindow())
        return;
    Rect target;
    if (!GetTargetRect(&target))
        return;
    if (IsWindowVisible()) {
        if (target == m_rcTarget) {
            if (ComputeGeometry())
                Invalidate();
        } else if (target.Width() > 2 && target.Height() > 2) {
            // Moved without a repaint, since the Invalidate below asks for one. m_rcTarget starts
            // empty, so the first visible update of a normal target comes this way.
            m_rcTarget = target;
            MoveWindow(target, false);
            ComputeGeometry();
            Invalidate();
        } else {
            // m_rcTarget is left as it was for a target too small to show, so a later usable size
            // still counts as a move.
            ComputeGeometry();
        }
    }
}

void CSkinProgress::OnPaint()
{
    platform::CPaintDC dc(this);
    const Rect client = GetClientRect();
    // DrawPieces divides by this width for a horizontal bar.
    if (client.IsEmpty() || m_nPieceWidth <= 0)
        return;
    if (!m_pBackBuffer || m_pBackBuffer->Width() != client.Width() || m_pBackBuffer->Height() != client.Height()) {
        m_pBackBuffer = std::make_unique<CBitmap>();
        if (!m_pBackBuffer->CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
            return;
    }
    if (client != m_rcDrawn)
        ComputeGeometry();
    {
        // The inner block ends this context before the back buffer is selected into `source`: GDI
        // lets a bitmap be selected into one context at a time.
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        memory.SelectObject(m_pBackBuffer.get());
        memory.FillSolidRect(client, kButtonFace);
        DrawPieces(memory);
    }
    m_rcDrawn = client;
    m_nDrawnCap = m_nRightCap;
    m_nDrawnEnd = m_nBarEnd;
    m_nDrawnStart = m_nBarStart;
    CDC source;
    source.CreateCompatibleDC(&dc);
    source.SelectObject(m_pBackBuffer.get());
    dc.BitBlt(0, 0, client.Width(), client.Height(), &source, 0, 0);
}

// Every repaint draws the whole bar into the back buffer: with pieces of a
// few pixels that costs less than working out what moved, and it gives the
// same picture.
void CSkinProgress::DrawPieces(CDC& dc) const
{
    const int w = m_bVertical ? m_nPieceHeight : m_nPieceWidth;
    // Rounds down to a multiple of w below zero too, where plain division would round up: with w
    // 10, 47 gives 40 and -3 gives -10.
    auto roundDown = [w](int k) { return k >= 0 ? k / w * w : -((-k + w - 1) / w) * w; };
    // Tiles run from the far end back to the start on multiples of w, and the pieces drawn
    // afterwards cover the rough joins. With w 10 and the fill ending at 105, the last trough tile
    // is at 110, the first body tile at 100, and FillEnd lies over both at 105.
    int k = roundDown(m_nRightCap);
    for (; k > m_nBarEnd; k -= w)
        DrawPiece(dc, Trough, k);
    for (k = roundDown(k); k >= m_nBarStart; k -= w)
        DrawPiece(dc, FillBody, k);
    for (k = roundDown(k); k >= w; k -= w)
        DrawPiece(dc, Trough, k);
    DrawPiece(dc, FillMiddle, (m_nBarStart + m_nBarEnd) / 2);
    if (m_nBarStart > w)
        DrawPiece(dc, TroughBefore, m_nBarStart - w);
    if (m_nBarEnd < m_nRightCap - w)
        DrawPiece(dc, TroughAfter, m_nBarEnd + w);
    // The fill's ends come after the frame, so that at the lower bound FillStart lies over the
    // left frame piece.
    DrawPiece(dc, FrameLeft, 0);
    DrawPiece(dc, FrameRight, m_nRightCap);
    DrawPiece(dc, FillStart, m_nBarStart);
    DrawPiece(dc, FillEnd, m_nBarEnd);
}

void CSkinProgress::DrawPiece(CDC& dc, int piece, int at) const
{
    m_pieces.Draw(&dc, piece, m_bVertical ? platform::Point{0, at} : platform::Point{at, 0});
}

int CSkinProgress::OnEraseBkgnd(CDC* dc)
{
    const int erased = CWnd::OnEraseBkgnd(dc);
    UpdateProgress();
    return erased;
}

void CSkinProgress::OnTimer(uintptr_t id)
{
    // Picks up a moved target as well as positions set with redraw 0.
    if (id == TimerId())
        UpdateProgress();
    CWnd::OnTimer(id);
}
