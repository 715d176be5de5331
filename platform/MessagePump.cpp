#include "platform/MessagePump.h"

#include <QCoreApplication>

namespace platform {

namespace {

PumpHook& Hook()
{
    static PumpHook hook;
    return hook;
}

} // namespace

void PumpWaitingMessages()
{
    if (Hook())
        Hook()();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

PumpHook SetMessagePumpHook(PumpHook hook)
{
    PumpHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

} // namespace platform
