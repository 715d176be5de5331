/*
 * Tells whether the caller is on the GUI thread and queues tasks to it. Each function asks the
 * installed double first, and an empty member falls through to the real answer.
 */
#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QThread>

#include <unistd.h>

#include "platform/HookSlot.h"

namespace platform {

namespace {

HookSlot<GuiThreadDouble> doubleSlot;

GuiThreadDouble CurrentDouble()
{
    return doubleSlot.Get();
}

} // namespace

bool IsGuiThread()
{
    const GuiThreadDouble replacement = CurrentDouble();
    if (replacement.isGuiThread)
        return replacement.isGuiThread();
    if (QCoreApplication* application = QCoreApplication::instance())
        return QThread::currentThread() == application->thread();
    // On Linux the main thread's id equals the process id.
    return gettid() == getpid();
}

bool PostToGuiThread(std::function<void()> task)
{
    const GuiThreadDouble replacement = CurrentDouble();
    if (replacement.post)
        return replacement.post(std::move(task));
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // Queued even when the caller is on the GUI thread, so the task does not run inside this call.
    QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
    return true;
}

GuiThreadDouble SetGuiThreadDouble(GuiThreadDouble replacement)
{
    return doubleSlot.Replace(std::move(replacement));
}

} // namespace platform
