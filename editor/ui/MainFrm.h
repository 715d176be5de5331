#pragma once

#include <memory>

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
    // Where the levels panel stands on the screen; empty while it has no window.
    platform::Rect LevelsPanelRect() const;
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
    // The editing and marker commands at the mouse.
    void OnContextMenu(platform::CWnd* window, platform::Point point) override;

private:
    CMyToolBarLower lowerToolBar;
    CMyToolBarUpper m_wndTopToolBar;
    CMyMenu menu{this};
    std::unique_ptr<CLevelsDlg2> levelsDlg;
    std::unique_ptr<CQualityDlg> qualityDlg;
    std::unique_ptr<CQualityDlg> closedQualityDlg;
};
