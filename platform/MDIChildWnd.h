#pragma once

#include <string>

#include "platform/Wnd.h"

namespace platform {

class CMDIFrameWnd;
class CView;

// A document window inside the main frame's client area, holding one view.
// Its close box asks the document (CDocument::CanCloseFrame) and, unless it
// refuses, closes it (CDocument::OnCloseDocument). Commands reach its view
// (and through it the document) before the window itself.
class CMDIChildWnd : public CWnd {
public:
    // Makes the window, hidden, in the frame's client area.
    bool Create(CMDIFrameWnd* frame, const std::string& title);
    // Makes `view` the window's content; the view's window must exist.
    void SetView(CView* view);
    CView* GetActiveView() const { return view; }
    // Shows the window the first time, and from then on keeps it shown;
    // maximized while the active document window is.
    void InitialUpdateFrame();

    bool OnCmdMsg(unsigned id, int code, CCmdUI* ui = nullptr) override;

protected:
    void OnClose() override;

private:
    CView* view = nullptr;
    // The document's question runs a nested loop: a second close from it
    // must not close the document under the first.
    bool closing = false;
};

} // namespace platform
