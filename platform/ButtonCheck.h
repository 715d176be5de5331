#pragma once

#include <QAbstractButton>
#include <QButtonGroup>

namespace platform {

// Checks or clears a check box or radio button as the program does, which
// may leave every radio of a group clear, as the system's radios allow.
inline void SetButtonCheck(QAbstractButton* button, bool checked)
{
    if (!button)
        return;
    button->setCheckable(true);
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive && !checked)
        group->setExclusive(false);
    button->setChecked(checked);
    if (exclusive && !checked)
        group->setExclusive(true);
}

} // namespace platform
