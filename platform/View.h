#pragma once

#include "platform/Wnd.h"

namespace platform {

class CDocument;

// The window that shows a document, inside its document window. Commands
// it does not handle go on to its document.
class CView : public CWnd {
public:
    CDocument* GetDocument() const { return document; }

    bool OnCmdMsg(unsigned id, int code, CCmdUI* ui = nullptr) override;

protected:
    // Runs once the document is opened or made, before its window shows.
    virtual void OnInitialUpdate() {}

private:
    friend class CMultiDocTemplate;
    CDocument* document = nullptr;
};

} // namespace platform
