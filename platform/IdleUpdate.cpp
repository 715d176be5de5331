/*
 * Installs one event filter on the application that queues a pass when user input arrives; the
 * pass then lets an enabled main frame refresh its command UI. A flag shared by the filter and the
 * queued call folds a burst of input into one pass.
 */
#include "platform/IdleUpdate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "platform/MDIFrameWnd.h"
#include "platform/MainWindow.h"

namespace platform {

namespace {

bool IsUserEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Timer:
        return true;
    default:
        return false;
    }
}

// Asks for one pass after the events now waiting, however many arrive.
class IdleScheduler : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!pending && IsUserEvent(event->type())) {
            pending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the pass, so input that arrives while the update handlers run
                    // can queue another.
                    pending = false;
                    RunIdleUpdate();
                },
                Qt::QueuedConnection);
        }
        // False lets the event go on to its receiver.
        return false;
    }

private:
    bool pending = false;
};

} // namespace

void InstallIdleUpdate()
{
    // Becomes null when the application deletes the scheduler, so a later application gets its
    // own.
    static QPointer<IdleScheduler> scheduler;
    QCoreApplication* app = QCoreApplication::instance();
    if (scheduler || !app)
        return;
    scheduler = new IdleScheduler(app);
    app->installEventFilter(scheduler);
}

void RunIdleUpdate()
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(GetMainWindow());
    if (frame && frame->HasWindow() && frame->IsWindowEnabled())
        frame->OnIdleUpdateCmdUI();
}

} // namespace platform
