/*
 * Keeps a help topic number as the link's target text and, on a click, parses it and asks the
 * application to show that topic.
 */
#include "ActionLink.h"

#include <cstdlib>

#include "EditorApp.h"
#include "Generic.h"

void CActionLink::SetText(const std::string& text)
{
    SetLinkTarget(text);
}

void CActionLink::PreSubclassWindow()
{
    CHyperLink::PreSubclassWindow();
    // A topic number says nothing to the user: no tooltip.
    SetToolTipText("");
}

void CActionLink::OnClicked()
{
    CEditorApp* app = AfxGetApp();
    if (!app) {
        ReportError("ActionLink", __LINE__, "Pointer to app is NULL in CActionLink::OnClicked");
        return;
    }
    // Text with no leading number parses as topic 0.
    app->ShowHelpTopic(int(std::strtol(GetLinkTarget().c_str(), nullptr, 10)));
}
