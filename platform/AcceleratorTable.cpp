/*
 * Turns key presses into window commands through an event filter on the whole application:
 * eventFilter lets through only keys bound for this window, CommandOf looks them up in the
 * entries, and the owner executes the command found.
 */
#include "platform/AcceleratorTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/DispatchScope.h"
#include "platform/QtKeys.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/Wnd.h"

namespace platform {

namespace {

// FVIRTKEY is left out, so an entry matches with or without that flag.
constexpr unsigned char kModifierFlags = FSHIFT | FCONTROL | FALT;

unsigned char ModifiersOf(const QKeyEvent& event)
{
    unsigned char flags = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= FSHIFT;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= FCONTROL;
    if (event.modifiers() & Qt::AltModifier)
        flags |= FALT;
    return flags;
}

} // namespace

AcceleratorTable::AcceleratorTable(QWidget* window, std::vector<ACCEL> entries)
    : QObject(window), window(window), entries(std::move(entries))
{
    // Keys go to the focused widget, wherever it is in the window, so they
    // are caught on their way there.
    QCoreApplication::instance()->installEventFilter(this);
}

bool AcceleratorTable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    CWnd* owner = CWnd::FromHandle(window);
    if (!target || !owner || target->window() != window || !owner->IsWindowEnabled() ||
        QApplication::activeModalWidget())
        return false;
    const unsigned id = CommandOf(*static_cast<QKeyEvent*>(event));
    // Zero stands for no match, so an entry whose cmd is 0 leaves its key to the focused widget.
    if (id == 0)
        return false;
    DispatchScope dispatching;
    owner->ExecuteCommand(id);
    // True ends the event's delivery, so the focused widget does not get the key as well.
    return true;
}

unsigned AcceleratorTable::CommandOf(const QKeyEvent& event) const
{
    const unsigned key = VirtualKeyOf(event);
    const unsigned char modifiers = ModifiersOf(event);
    for (const ACCEL& entry : entries) {
        // Ctrl+Shift gives 0x08 | 0x04 = 0x0C, so an entry with FCONTROL alone (0x08) is passed
        // over. The first match in table order wins.
        if (entry.key == key && (entry.fVirt & kModifierFlags) == modifiers)
            return entry.cmd;
    }
    return 0;
}

} // namespace platform
