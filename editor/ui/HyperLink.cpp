/*
 * Makes a static label act as a link by tracking two states, hovered and visited, from which
 * CtlColor derives the text colour that Repaint applies. The first mouse move takes the capture,
 * and LeaveHover ends the hover whichever event reports it: a move outside, hiding, a lost capture
 * or the hot-item notice. A click passes the target to LinkOpener, whose later answer either marks
 * the link visited or shows a failure message. Setters may be called before the window exists;
 * PreSubclassWindow then applies the stored target and underline.
 */
#include "HyperLink.h"

#include <cstdio>

#include "Generic.h"
#include "LinkOpener.h"
#include "platform/MessageBox.h"

using namespace platform;

namespace {

constexpr int kWrapSlack = 2;

const char* OpenFailureText(int code)
{
    switch (code) {
    case 0: return "The operating system is out\nof memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied\naccess to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred. ";
    case 27: return "The filename association is\nincomplete or invalid.";
    case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30: return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31: return "There is no application associated\nwith the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    // Null tells ShowOpenFailure to print the number instead.
    default: return nullptr;
    }
}

} // namespace

CHyperLink::CHyperLink()
    : m_clrLink(RGB(0, 0, 238)), m_clrVisited(RGB(85, 26, 139)), m_clrHover(GetSysColor(COLOR_HIGHLIGHT))
{
}

void CHyperLink::PreSubclassWindow()
{
    // Target and caption fill in for each other: an empty target takes the caption, and an empty
    // caption then shows the target.
    if (m_strTarget.empty())
        m_strTarget = GetWindowText();
    if (GetWindowText().empty())
        SetWindowText(m_strTarget);
    SetUnderline(m_bUnderline);
    SetWordWrap(false);
    FitToText();
    SetHandCursor();
    SetToolTipText(m_strTarget);
    Repaint();
}

void CHyperLink::SetLinkTarget(const std::string& target)
{
    m_strTarget = target;
    // Without a window only the target is stored; fitting and the tooltip wait for
    // PreSubclassWindow.
    if (HasWindow()) {
        FitToText();
        SetToolTipText(m_strTarget);
    }
}

void CHyperLink::ShowPlainLink(const std::string& text, const std::string& target)
{
    // The text goes first because SetLinkTarget fits the box to the text shown at that moment.
    if (HasWindow())
        SetWindowText(text);
    SetLinkTarget(target);
    RebuildLinkFont(0);
}

void CHyperLink::RebuildLinkFont(int underline)
{
    m_bUnderline = underline;
    if (HasWindow()) {
        SetUnderline(m_bUnderline);
        Repaint();
    }
}

void CHyperLink::SetVisited(int visited)
{
    m_bVisited = visited;
    Repaint();
}

ColorRef CHyperLink::CtlColor() const
{
    // Hovering wins over visited, so a visited link also shows the highlight colour under the
    // mouse.
    if (m_bHovering)
        return m_clrHover;
    return m_bVisited ? m_clrVisited : m_clrLink;
}

void CHyperLink::Repaint()
{
    if (!HasWindow())
        return;
    SetTextColor(CtlColor());
    Invalidate();
}

void CHyperLink::FitToText()
{
    if (!HasWindow() || !m_bFitToText)
        return;
    const Rect box = GetWindowRectInParent();
    // A word-wrapping label lays its text out in fractions of a pixel: the
    // slack keeps a link from breaking at its last '/' or '-'.
    Size text = GetTextExtent();
    text.cx += kWrapSlack;
    Rect fitted{box.left, box.top, box.left + text.cx, box.top + text.cy};
    // The box shrinks or grows around the label's alignment. In a box from 100 to 200, a text 60
    // wide with its slack runs from 120 to 180 when centred, from 140 to 200 when right-aligned,
    // and from 100 to 160 otherwise.
    if (IsTextCentered()) {
        fitted.left = box.left + (box.right - box.left - text.cx) / 2;
        fitted.right = fitted.left + text.cx;
    } else if (IsTextRightAligned()) {
        fitted.left = box.right - text.cx;
        fitted.right = box.right;
    }
    MoveWindow(fitted);
}

void CHyperLink::OnMouseMove(unsigned flags, Point point)
{
    if (!m_bHovering) {
        m_bHovering = 1;
        Repaint();
        // With the capture, moves outside the label still arrive here, which is what lets the
        // branch below notice that the pointer has left.
        SetCapture();
    } else {
        const Rect client = GetClientRect();
        const bool inside = point.x >= client.left && point.x < client.right && point.y >= client.top
            && point.y < client.bottom;
        if (!inside)
            LeaveHover(true);
    }
    CStatic::OnMouseMove(flags, point);
}

void CHyperLink::OnLButtonUp(unsigned flags, Point point)
{
    const Rect client = GetClientRect();
    // The capture also brings button releases from outside the label, so only one inside the
    // client area counts as a click.
    if (point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom)
        OnClicked();
    CStatic::OnLButtonUp(flags, point);
}

void CHyperLink::LeaveHover(bool release)
{
    if (!m_bHovering)
        return;
    // Cleared before the capture is released: the release can come back through OnCaptureChanged,
    // and that nested call then returns at once.
    m_bHovering = 0;
    // A capture held by another window is left alone.
    if (release && GetCapture() == this)
        ReleaseCapture();
    Repaint();
}

void CHyperLink::OnShowWindow(bool show, unsigned status)
{
    if (!show)
        LeaveHover(true);
    CStatic::OnShowWindow(show, status);
}

void CHyperLink::OnCaptureChanged(CWnd* newCapture)
{
    if (newCapture != this)
        LeaveHover(false);
    CStatic::OnCaptureChanged(newCapture);
}

// The label holds the mouse while hovered, but a window that comes up under
// the pointer takes it without a move reaching the label.
void CHyperLink::OnHotItemChange(NMBCHOTITEM* item, LRESULT* result)
{
    if (item->dwFlags & HICF_LEAVING)
        LeaveHover(true);
    CStatic::OnHotItemChange(item, result);
}

void CHyperLink::OnClicked()
{
    // The callback holds only a weak pointer, so it does not prolong the token's life; once the
    // label is destroyed the lock fails and `this` is not touched.
    std::weak_ptr<int> living = alive;
    LinkOpener::Open(m_strTarget, [this, living](int result) {
        if (living.lock())
            OnOpened(result);
    });
}

void CHyperLink::OnOpened(int result)
{
    // Results up to 32 are error codes: 33 marks the link visited, while 2 reports that the file
    // was not found.
    if (result > 32) {
        SetVisited(1);
        return;
    }
    TellOpenFailure(result);
}

void CHyperLink::TellOpenFailure(int code)
{
    MessageBeep(BoxWarning);
    ShowOpenFailure(code);
}

int CHyperLink::OpenLinkTarget(const std::string& target, int)
{
    // The same way as every other page the program opens.
    return OpenInBrowser(target.c_str());
}

void CHyperLink::ShowOpenFailure(int code)
{
    std::string text = "Unable to open hyperlink:\n\n";
    if (const char* known = OpenFailureText(code)) {
        text += known;
    } else {
        char unknown[64];
        // A code without a text of its own, such as 6, reads "Unknown Error (6) occurred."
        std::snprintf(unknown, sizeof unknown, "Unknown Error (%d) occurred.", code);
        text += unknown;
    }
    ShowMessageBox(text, BoxWarning);
}
