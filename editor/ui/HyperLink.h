#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/Static.h"

// A label that looks and behaves like a web link: link colour, the
// highlight colour while the mouse is over it, the visited colour once its
// target opened; the hand cursor and a tooltip with the target. A click
// opens the target (a web page, a mail address, or a document of the
// program folder) with the user's program, off the GUI thread: the colour
// turns visited, or the failure is told, when the opener has answered.
class CHyperLink : public platform::CStatic {
public:
    CHyperLink();

    void SetLinkTarget(const std::string& target);
    // A dialog's link as the program sets it up: its text, its target and
    // no underline.
    void ShowPlainLink(const std::string& text, const std::string& target);
    const std::string& GetLinkTarget() const { return m_strTarget; }
    void RebuildLinkFont(int underline);
    void SetVisited(int visited);
    int IsVisited() const { return m_bVisited; }
    int IsHovering() const { return m_bHovering; }
    // The colour the text has now.
    platform::ColorRef CtlColor() const;

    // Opens a target as a click does and waits for the opener's answer:
    // the shell's result, above 32 on success.
    static int OpenLinkTarget(const std::string& target, int showCommand);
    static void ShowOpenFailure(int code);
    // What a failed open tells the user: the exclamation beep and the box of
    // ShowOpenFailure.
    static void TellOpenFailure(int code);

protected:
    void PreSubclassWindow() override;
    void OnMouseMove(unsigned flags, platform::Point point) override;
    void OnLButtonUp(unsigned flags, platform::Point point) override;
    virtual void OnClicked();
    // A hidden link, one whose capture went elsewhere (its window stopped
    // being the active one), or one the pointer left for a window that took
    // it, is no longer hovered.
    void OnShowWindow(bool show, unsigned status) override;
    void OnCaptureChanged(platform::CWnd* newCapture) override;
    void OnHotItemChange(platform::NMBCHOTITEM* item, platform::LRESULT* result) override;

private:
    void FitToText();
    void Repaint();
    void LeaveHover(bool release);
    void OnOpened(int result);

    platform::ColorRef m_clrLink;
    platform::ColorRef m_clrVisited;
    platform::ColorRef m_clrHover;
    int m_bHovering = 0;
    int m_bVisited = 0;
    int m_bUnderline = 1;
    int m_bFitToText = 1;
    std::string m_strTarget;
    // An answer that arrives after the link has gone finds no one.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
