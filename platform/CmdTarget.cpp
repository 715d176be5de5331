/*
 * Keeps a list of handlers, each for an id range and a notification code, and dispatches commands
 * through it. All the Map calls end in one of two range forms that append an entry, and OnCmdMsg
 * looks the entry up by code and id. ExecuteCommand makes two passes through OnCmdMsg: first the
 * update handler, then the command itself.
 */
#include "platform/CmdTarget.h"

#include "platform/CmdUI.h"

namespace platform {

bool CCmdTarget::OnCmdMsg(unsigned id, int code, CCmdUI* ui)
{
    const MapEntry* entry = Find(id, code);
    if (!entry)
        return false;
    if (code == CN_UPDATE_COMMAND_UI) {
        // A null item still answers true, so a caller can ask whether an update handler exists.
        if (ui)
            entry->update(ui);
        return true;
    }
    // The query form that CCmdUI::DoUpdate uses to decide whether an item without an update
    // handler is enabled.
    if (code == CN_COMMAND && ui)
        return true;
    // A copy: the handler may map or end its own target.
    const std::function<void(unsigned)> handler = entry->command;
    handler(id);
    return true;
}

bool CCmdTarget::ExecuteCommand(unsigned id)
{
    // The state starts enabled, so a command without an update handler goes on to the second call,
    // which is virtual like the first and may be routed further.
    CCmdUI state(id);
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
    if (!state.IsEnabled())
        return false;
    return OnCmdMsg(id, CN_COMMAND);
}

void CCmdTarget::MapCommand(unsigned id, std::function<void()> handler)
{
    MapControl(CN_COMMAND, id, std::move(handler));
}

void CCmdTarget::MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned id)> handler)
{
    MapControlRange(CN_COMMAND, first, last, std::move(handler));
}

void CCmdTarget::MapControl(int code, unsigned id, std::function<void()> handler)
{
    // A single id is a range of one; the wrapper drops the id that the range form passes.
    MapControlRange(code, id, id, [handler = std::move(handler)](unsigned) { handler(); });
}

void CCmdTarget::MapControlRange(int code, unsigned first, unsigned last, std::function<void(unsigned id)> handler)
{
    entries.push_back({first, last, code, std::move(handler), nullptr});
}

void CCmdTarget::MapUpdateCommandUI(unsigned id, std::function<void(CCmdUI*)> handler)
{
    MapUpdateCommandUIRange(id, id, std::move(handler));
}

void CCmdTarget::MapUpdateCommandUIRange(unsigned first, unsigned last, std::function<void(CCmdUI*)> handler)
{
    entries.push_back({first, last, CN_UPDATE_COMMAND_UI, nullptr, std::move(handler)});
}

const CCmdTarget::MapEntry* CCmdTarget::Find(unsigned id, int code) const
{
    // The newest entry first, so a derived class's handler wins over its base's.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // Both ends count. If 100 to 109 is mapped first and 105 later, 105 goes to the later
        // entry and the rest to the range.
        if (entry->code == code && id >= entry->first && id <= entry->last)
            return &*entry;
    }
    return nullptr;
}

} // namespace platform
