/*
 * Records what an update handler asks for and passes it to the Apply hooks, which a subclass
 * overrides to change its real item.
 */
#include "platform/CmdUI.h"

#include "platform/CmdTarget.h"

namespace platform {

void CCmdUI::Enable(bool on)
{
    enabled = on;
    enableChanged = true;
    ApplyEnable(on);
}

void CCmdUI::SetCheck(int check)
{
    ApplyCheck(check);
}

void CCmdUI::SetText(const std::string& text)
{
    ApplyText(text);
}

void CCmdUI::DoUpdate(CCmdTarget& target, bool disableIfNoHandler)
{
    enableChanged = false;
    if (target.OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this))
        return;
    // An Enable call made during the offer stands, even when the offer answers false.
    if (disableIfNoHandler && !enableChanged)
        Enable(target.OnCmdMsg(m_nID, CN_COMMAND, this));
}

} // namespace platform
