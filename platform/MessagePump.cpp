#include "platform/MessagePump.h"

#include <QCoreApplication>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/HookSlot.h"

namespace platform {

namespace {

HookSlot<PumpHook>& Hook()
{
    static HookSlot<PumpHook> slot;
    return slot;
}

// The window system's drawing code can return with the upper halves of the
// AVX registers still dirty. Until something clears them, every SSE
// instruction that runs next pays for it: a codec's decode or the peak walk
// that reports its progress through here ran at half speed afterwards.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void ZeroUpperHalves()
{
    _mm256_zeroupper();
}

void ClearUpperVectorHalves()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        ZeroUpperHalves();
}
#else
void ClearUpperVectorHalves() {}
#endif

} // namespace

void PumpWaitingMessages()
{
    if (const PumpHook hook = Hook().Get())
        hook();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    ClearUpperVectorHalves();
}

PumpHook SetMessagePumpHook(PumpHook hook)
{
    return Hook().Replace(std::move(hook));
}

} // namespace platform
