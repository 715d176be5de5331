#include "platform/MessagePump.h"

#include <QCoreApplication>

#include "platform/HookSlot.h"

namespace platform {

namespace {

HookSlot<PumpHook>& Hook()
{
    static HookSlot<PumpHook> slot;
    return slot;
}

} // namespace

void PumpWaitingMessages()
{
    if (const PumpHook hook = Hook().Get())
        hook();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

PumpHook SetMessagePumpHook(PumpHook hook)
{
    return Hook().Replace(std::move(hook));
}

} // namespace platform
