#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/ImageList.h"
#include "platform/Wnd.h"

// A progress bar drawn from a nine-piece skin. It takes the place and size
// of a target window (the progress dialog's hidden progress control), in a
// window of its own beside it, and follows the target's rectangle on its
// 500 ms timer. Positions run from the lower to the upper bound; the filled
// part runs from the start position (the lower bound here) to the position.
//
// Pixels along the bar: a frame piece at each end, the fill from pixel 0 to
// w + (pos - lower) x (L - 2w) / (upper - lower), with L the client length
// and w one piece. A bar higher than wide runs down its height with the
// pieces turned a quarter turn.
class CSkinProgress : public platform::CWnd {
public:
    // A null skin selects the built-in one. A message window keeps its text
    // for the life of the bar and gets it back at the end.
    CSkinProgress(platform::CWnd* target, int upper, platform::CBitmap* skin, int reverse,
                  platform::CWnd* messageWnd, const char* text, int textMode);
    ~CSkinProgress() override;

    // Returns the previous position (0 without a window).
    int SetPos(int pos, int redraw);
    int GetPos() const { return m_nPos; }
    int SetRange(int lower, int upper, int rescale, int redraw);
    void Reset(int redraw);
    void Clear();
    bool BuildSkin(platform::CBitmap* skin, int redraw);
    void UpdateProgress();

    int m_bVertical = 0;
    int m_nPaneWidth = 0;
    int m_nPane = 0;
    std::string m_strText;
    std::string m_strShownText;
    std::string m_strSavedText;
    int m_nTextMode = 0;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nDrawnStart = -1;
    int m_nBarStart = 0;
    int m_nStart = 0;
    int m_nDrawnEnd = -1;
    int m_nBarEnd = 0;
    int m_nPrevPos = 0;
    int m_nPos = 0;
    int m_nDrawnCap = -1;
    int m_nRightCap = 0;
    int m_bReverse = 0;
    int m_nPieceWidth = 0;
    int m_nPieceHeight = 0;
    platform::Rect m_rcTarget;
    platform::Rect m_rcDrawn;
    std::unique_ptr<platform::CBitmap> m_pSkinSource;
    std::unique_ptr<platform::CBitmap> m_pSkinScreen;
    std::unique_ptr<platform::CBitmap> m_pSkinStrip;
    platform::CImageList m_pieces;
    std::unique_ptr<platform::CBitmap> m_pBackBuffer;
    platform::CWnd* m_pTarget = nullptr;
    platform::CWnd* m_pMessageWnd = nullptr;
    platform::LocalDateTime m_stStart;
    uint64_t m_ftStart = 0; // m_stStart in 100-nanosecond units

protected:
    void OnPaint() override;
    int OnEraseBkgnd(platform::CDC* dc) override;
    void OnTimer(uintptr_t id) override;

private:
    uintptr_t TimerId() const { return reinterpret_cast<uintptr_t>(this); }
    bool GetTargetRect(platform::Rect* out) const;
    bool ComputeGeometry();
    int BarLength() const;
    void DrawPieces(platform::CDC& dc) const;
    void DrawPiece(platform::CDC& dc, int piece, int at) const;
    bool BuildStrip();
    bool BuildVerticalStrip(int thickness);
};
