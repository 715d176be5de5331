#pragma once

#include <string>
#include <vector>

#include "platform/Wnd.h"

class QMdiArea;

namespace platform {

// The main window of a multi-document program: a top-level window whose
// client area holds the document windows.
//
// Closing it asks every document (CWinApp::SaveAllModified) and, unless one
// refuses, closes them all and then destroys it; the program's event loop
// ends when the application's main window is destroyed, as it does when a
// logoff closes it (CWinApp). A close or destroy that arrives from a nested
// loop (a box) while one is under way is ignored: the first one finishes.
class CMDIFrameWnd : public CWnd {
public:
    // Makes the window, hidden, at `rect` (screen coordinates), then runs
    // OnCreate; -1 from OnCreate destroys the window again and fails.
    bool LoadFrame(const std::string& title, const Rect& rect);
    bool DestroyWindow() override;

    // Whether files dropped on the window reach OnDropFiles.
    void DragAcceptFiles(bool accept = true) { acceptsFiles = accept; }
    bool AcceptsFiles() const { return acceptsFiles; }
    // The system's drop of files, in drop order; ignored unless accepted.
    void DropFiles(const std::vector<std::string>& paths);

    // The client area the document windows live in; null without a window.
    QMdiArea* MdiClient() const;

protected:
    virtual int OnCreate() { return 0; }
    // Runs while the window and its children still exist.
    virtual void OnDestroy() {}
    // Opens each dropped file through the application, in drop order.
    virtual void OnDropFiles(const std::vector<std::string>& paths);
    void OnClose() override;

private:
    bool acceptsFiles = false;
    bool closing = false;
    bool destroying = false;
};

} // namespace platform
