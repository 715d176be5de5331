#pragma once

#include "EditorConfig.h"
#include "SplitSettingDlg.h"

namespace platform {
class CWnd;
}

// The one application object of the program. It owns what lives for the
// whole run; so far the settings record and the live split settings.
//
// AfxGetApp() answers the application object that exists: the constructor
// registers it and the destructor withdraws it, so code that runs before
// the object is built or after it is gone gets null, as callers expect.
class CEditorApp {
public:
    CEditorApp();
    ~CEditorApp();
    CEditorApp(const CEditorApp&) = delete;
    CEditorApp& operator=(const CEditorApp&) = delete;

    // The main window as named to the layer (platform::SetMainWindow).
    platform::CWnd* GetMainWnd() const;

    // Settings file: editor.cfg in the program folder. ReadConfig returns
    // RESULT_OK, FIRST_TIME (the first-run pages ran), RESULT_FAILED, or 0
    // when there is no file and `firstRunAllowed` is not BOTH_FILES.
    // WriteConfig returns 1, or 0 after its message.
    void GetConfigPath(char* out) const;
    int ConfigExists() const;
    int ReadConfig(int firstRunAllowed);
    int WriteConfig();
    void SetConfig(const EditorConfig& record);
    EditorConfig* GetConfig() { return &config; }

    EditorConfig config;
    // Holds the split-on-open settings while the program runs; the record's
    // copy is refreshed from it on every write.
    CSplitSettingDlg splitSettingsDialog;

private:
    void UseStoredConfig(const EditorConfig& record);
    void LoadSplitSettings();
    void ChooseTempFolder();
    int RunFirstRun();
};

// The application object, or null when none exists.
CEditorApp* AfxGetApp();
