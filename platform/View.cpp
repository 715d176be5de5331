/*
 * Offers a command to the window first, then to its document, if any.
 */
#include "platform/View.h"

#include "platform/Document.h"

namespace platform {

bool CView::OnCmdMsg(unsigned id, int code, CCmdUI* ui)
{
    if (CWnd::OnCmdMsg(id, code, ui))
        return true;
    return document && document->OnCmdMsg(id, code, ui);
}

} // namespace platform
