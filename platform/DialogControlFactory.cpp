#include "platform/DialogControlFactory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "platform/WndLink.h"

namespace platform {

namespace {

Qt::Alignment AlignmentOf(unsigned style)
{
    if (style & CsRightAlign)
        return Qt::AlignRight | Qt::AlignTop;
    if (style & CsCenter)
        return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

QWidget* DialogControlFactory::Create(const DialogControl& control)
{
    QWidget* widget = MakeWidget(control);
    widget->setFont(font);
    const Rect place = DialogUnitsToPixels(control.x, control.y, control.cx, control.cy);
    int height = place.Height();
    // A drop-down list's template height includes its open list.
    if (control.kind == ControlKind::DropDownList)
        height = std::min(height, widget->sizeHint().height());
    widget->setGeometry(place.left, place.top, place.Width(), height);
    widget->setProperty(kIdProperty, QVariant::fromValue<qlonglong>(control.id));
    widget->setEnabled(!(control.style & CsDisabled));
    widget->setVisible(!(control.style & CsHidden));
    return widget;
}

QWidget* DialogControlFactory::MakeWidget(const DialogControl& control)
{
    const QString text = QString::fromStdString(control.text);
    switch (control.kind) {
    case ControlKind::Static: return MakeStatic(control);
    case ControlKind::Edit: return MakeEdit(control);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox: return MakeButton(control);
    case ControlKind::RadioButton: return MakeRadio(control);
    case ControlKind::GroupBox: return new QGroupBox(text, dialog);
    case ControlKind::DropDownList: return new QComboBox(dialog);
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(dialog);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Picture: return new QLabel(dialog);
    case ControlKind::Spin: break;
    }
    return new QWidget(dialog);
}

QWidget* DialogControlFactory::MakeStatic(const DialogControl& control)
{
    auto* label = new QLabel(QString::fromStdString(control.text), dialog);
    label->setAlignment(AlignmentOf(control.style));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* DialogControlFactory::MakeEdit(const DialogControl& control)
{
    const QString text = QString::fromStdString(control.text);
    if (control.style & CsMultiLine) {
        auto* edit = new QPlainTextEdit(text, dialog);
        edit->setReadOnly(control.style & CsReadOnly);
        return edit;
    }
    auto* edit = new QLineEdit(text, dialog);
    edit->setReadOnly(control.style & CsReadOnly);
    edit->setAlignment(control.style & CsRightAlign ? Qt::AlignRight : Qt::AlignLeft);
    return edit;
}

QWidget* DialogControlFactory::MakeButton(const DialogControl& control)
{
    const QString text = QString::fromStdString(control.text);
    if (control.kind == ControlKind::CheckBox)
        return new QCheckBox(text, dialog);
    auto* button = new QPushButton(text, dialog);
    // Only the template's default button answers the Return key.
    button->setAutoDefault(false);
    button->setDefault(control.kind == ControlKind::DefPushButton);
    return button;
}

QWidget* DialogControlFactory::MakeRadio(const DialogControl& control)
{
    auto* radio = new QRadioButton(QString::fromStdString(control.text), dialog);
    if (!radios || (control.style & CsGroupStart))
        radios = new QButtonGroup(dialog);
    radios->addButton(radio);
    return radio;
}

} // namespace platform
