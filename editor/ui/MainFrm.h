#pragma once

#include <memory>

#include "platform/MDIFrameWnd.h"

class CLevelsDlg2;
class CQualityDlg;

// The main window: holds the document windows and the two modeless panels,
// Audio Levels and Audio Quality, whose open state outlives the run in the
// settings file. Toolbars and the menu come with their own code.
class CMainFrame : public platform::CMDIFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    // The View menu's switches: each opens its panel, or closes it when open.
    void OnViewAudioQuality();
    void OnViewAudioLevels();

    CQualityDlg* GetQualityDlg() const { return qualityDlg.get(); }
    CLevelsDlg2* GetLevelsDlg() const { return levelsDlg.get(); }

protected:
    int OnCreate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<CLevelsDlg2> levelsDlg;
    std::unique_ptr<CQualityDlg> qualityDlg;
};
