/*
 * Marks a window with a property, and has Qt's accessibility factory describe any widget so marked
 * with the Dialog role.
 */
#include "platform/DialogAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* kDialogProperty = "wendmoorDialog";

QAccessibleInterface* DialogInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(kDialogProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    // Null leaves the object to Qt's other factories, so unmarked widgets keep their usual
    // interface.
    return nullptr;
}

} // namespace

void DialogAccessibility::MarkDialog(QWidget* window)
{
    static const bool installed = [] {
        QAccessible::installFactory(DialogInterface);
        return true;
    }();
    (void)installed;
    window->setProperty(kDialogProperty, true);
}

} // namespace platform
