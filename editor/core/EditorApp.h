#pragma once

#include "EditorConfig.h"

class CMainFrame;
namespace platform {
class CWnd;
}

// The one application object of the program. It owns what lives for the
// whole run; so far the settings record and the main window.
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

    // The window the program's boxes and the clipboard belong to.
    platform::CWnd* GetMainWnd() const { return m_pMainWnd; }
    platform::CWnd* m_pMainWnd = nullptr;

    // Settings file (editor.cfg in the program folder).
    void GetConfigPath(char* out) const;
    int ConfigExists() const;
    void SetConfig(const EditorConfig& record);
    EditorConfig* GetConfig() { return &config; }

    EditorConfig config;
};

// The application object, or null when none exists.
CEditorApp* AfxGetApp();
