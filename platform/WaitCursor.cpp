/*
 * Pushes one Qt override cursor per object and pops it at destruction; the count runs even without
 * an application object.
 */
#include "platform/WaitCursor.h"

#include <QGuiApplication>

namespace platform {

namespace {

int shown = 0;

} // namespace

WaitCursor::WaitCursor()
{
    ++shown;
    if (qApp)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    --shown;
    if (qApp)
        QGuiApplication::restoreOverrideCursor();
}

bool WaitCursor::Shown()
{
    return shown > 0;
}

} // namespace platform
