/*
 * Stores a role on the widget as a dynamic property, which a Qt accessibility factory reads back
 * when Qt asks for the widget's interface.
 */
#include "platform/WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* kRoleProperty = "wendmoorAccessibleRole";

QAccessibleInterface* WindowInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    bool marked = false;
    // A missing property leaves marked false, which tells an unmarked widget from a role of 0; the
    // null result then lets Qt try its other factories.
    const int role = widget->property(kRoleProperty).toInt(&marked);
    return marked ? new QAccessibleWidget(widget, QAccessible::Role(role)) : nullptr;
}

} // namespace

void WindowAccessibility::MarkDialog(QWidget* window)
{
    Mark(window, QAccessible::Dialog);
}

void WindowAccessibility::MarkFrame(QWidget* window)
{
    Mark(window, QAccessible::Window);
}

void WindowAccessibility::MarkToolBar(QWidget* window)
{
    Mark(window, QAccessible::ToolBar);
}

void WindowAccessibility::Mark(QWidget* window, int role)
{
    // The static's initializer runs once, so the factory is installed at the first mark only.
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        return true;
    }();
    (void)installed;
    window->setProperty(kRoleProperty, role);
}

} // namespace platform
