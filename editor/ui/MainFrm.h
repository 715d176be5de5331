#pragma once

#include <memory>
#include <vector>

#include "MyToolBarLower.h"
#include "MyMenu.h"
#include "MyToolBarUpper.h"
#include "platform/MDIFrameWnd.h"
#include "platform/Menu.h"

class CLevelsDlg2;
class CQualityDlg;

// The main window: holds the document windows and the two modeless panels,
// Audio Levels and Audio Quality, whose open state outlives the run in the
// settings file. The menu bar is drawn by the program (CMyMenu).
class CMainFrame : public platform::CMDIFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    // The View menu's switches: each opens its panel, or closes it when open.
    void OnViewAudioQuality();
    void OnViewAudioLevels();

    CQualityDlg* GetQualityDlg() const { return qualityDlg.get(); }
    // The quality panel closed itself: its check goes, and the object stays
    // until the next switch, as its handler is still running.
    void QualityDlgClosed(CQualityDlg* panel);
    // The levels panel closed itself, as the quality panel does.
    void LevelsDlgClosed(CLevelsDlg2* panel);
    // Moves a panel that shows to its place at the right edge, under the
    // upper toolbar or under the other panel. A panel placed before the
    // window manager has framed it and the main window is placed again once
    // it has (SettlePanels), against the real geometry.
    void PlacePanel(platform::CWnd& panel);
    // Called when the main window or a panel moves: the unsettled panels
    // are placed again once the window system has handled what it has
    // queued, as a window manager may move and size a window in steps.
    void SettlePanelsSoon();
    CMyToolBarLower& LowerToolBar() { return lowerToolBar; }
    CMyToolBarUpper& UpperToolBar() { return m_wndTopToolBar; }

    // Around the recording dialog: the transport and editing buttons take
    // no clicks and show disabled.
    void DisableToolbars();
    void EnableToolbars();
    CLevelsDlg2* GetLevelsDlg() const { return levelsDlg.get(); }

protected:
    int OnCreate() override;
    void OnDestroy() override;
    // Keeps a drag from making the window smaller than 800 x 400.
    void OnSizing(unsigned side, platform::Rect* rect) override;
    void OnMove(int x, int y) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnTimer(uintptr_t id) override;
    // The editing and marker commands at the mouse.
    void OnContextMenu(platform::CWnd* window, platform::Point point) override;

private:
    CMyToolBarLower lowerToolBar;
    CMyToolBarUpper m_wndTopToolBar;
    CMyMenu menu{this};
    std::unique_ptr<CLevelsDlg2> levelsDlg;
    std::unique_ptr<CQualityDlg> qualityDlg;
    std::unique_ptr<CQualityDlg> closedQualityDlg;
    std::unique_ptr<CLevelsDlg2> closedLevelsDlg;
    // Panels placed before their frames were known, in the order they showed.
    std::vector<platform::CWnd*> unsettledPanels;
    int settleTries = 0;

    void SettlePanels();
};
