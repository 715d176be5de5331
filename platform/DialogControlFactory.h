#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QLabel;
class QSlider;

#include "platform/DialogTemplate.h"

namespace platform {

class CWnd;

// Makes the Qt control that stands for one control of a dialog template,
// placed in pixels and wired to tell its parent what the user does. Radio
// buttons join `radios`, the group of the last group start.
class DialogControlFactory {
public:
    DialogControlFactory(QWidget* dialog, const QFont& font) : dialog(dialog), font(font) {}

    // `name` is what assistive tools say for it (platform/DialogControlNames.h).
    QWidget* Create(const DialogControl& control, const std::string& name);
    // The object the dialog binds to a control of that kind until a member takes it.
    static std::unique_ptr<CWnd> MakeObject(ControlKind kind);

    static QSlider* MakeTrackbar(QWidget* parent, bool vertical);
    static void SetId(QWidget* control, int id);

private:
    QWidget* MakeWidget(const DialogControl& control);
    QWidget* MakeStatic(const DialogControl& control);
    QWidget* MakeEdit(const DialogControl& control);
    QWidget* MakeButton(const DialogControl& control);
    QWidget* MakeRadio(const DialogControl& control);
    QWidget* MakeCombo(const DialogControl& control);
    QWidget* MakeBar(const DialogControl& control);
    void TakeMnemonic(QWidget* widget, const DialogControl& control);

    QWidget* dialog;
    QFont font;
    QButtonGroup* radios = nullptr;
    QLabel* mnemonicLabel = nullptr;
};

} // namespace platform
