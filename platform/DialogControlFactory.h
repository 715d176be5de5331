#pragma once

#include <QFont>
#include <QWidget>

class QButtonGroup;

#include "platform/DialogTemplate.h"

namespace platform {

// Makes the Qt control that stands for one control of a dialog template,
// placed in pixels. Radio buttons join `radios`, the group of the last
// group start.
class DialogControlFactory {
public:
    DialogControlFactory(QWidget* dialog, const QFont& font) : dialog(dialog), font(font) {}

    QWidget* Create(const DialogControl& control);

private:
    QWidget* MakeWidget(const DialogControl& control);
    QWidget* MakeStatic(const DialogControl& control);
    QWidget* MakeEdit(const DialogControl& control);
    QWidget* MakeButton(const DialogControl& control);
    QWidget* MakeRadio(const DialogControl& control);

    QWidget* dialog;
    QFont font;
    QButtonGroup* radios = nullptr;
};

} // namespace platform
