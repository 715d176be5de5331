#include "platform/testing/MenuDriver.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/Wnd.h"
#include "platform/testing/UserInput.h"

namespace platform::testing {

namespace {

// An entry of the pull-down menu itself; the program's menus nest no deeper.
QAction* FindEntry(QMenu* menu, unsigned id)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && !action->menu() && action->data().toUInt() == id)
            return action;
    }
    return nullptr;
}

} // namespace

bool ChooseMenuCommand(CWnd& frame, unsigned id)
{
    QWidget* window = frame.GetSafeHwnd();
    QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (!bar)
        return false;
    const QList<QAction*> titles = bar->actions();
    for (int position = 0; position < titles.size(); ++position) {
        QMenu* menu = titles[position]->menu();
        QAction* entry = menu ? FindEntry(menu, id) : nullptr;
        if (!entry)
            continue;
        UserInput::OpenMenu(frame, position);
        const bool shown = menu->isVisible();
        const bool usable = shown && entry->isEnabled() && entry->isVisible();
        // Choosing an entry closes the whole menu before its command runs.
        menu->hide();
        if (!usable)
            return false;
        entry->trigger();
        return true;
    }
    return false;
}

} // namespace platform::testing
