/*
 * Turns the controls of a dialog template into Qt widgets, one per Create call. A widget is first
 * made for its kind as a child of the dialog, which therefore owns it, then given its font, place,
 * id, state and name, and finally wired to report what the user does. Two things carry over from
 * one call to the next: the current radio button group and a label still waiting for its control.
 * Controls must therefore be created in template order, with one factory for the whole dialog.
 */
#include "platform/DialogControlFactory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/ControlSignals.h"
#include "platform/Edit.h"
#include "platform/FolderTree.h"
#include "platform/FolderTreeWidget.h"
#include "platform/ListBox.h"
#include "platform/ProgressCtrl.h"
#include "platform/ScrollBarLook.h"
#include "platform/ScrollBar.h"
#include "platform/SliderCtrl.h"
#include "platform/SpinButtonCtrl.h"
#include "platform/Static.h"
#include "platform/WndLink.h"

namespace platform {

namespace {

// CsRightAlign is tested first, so it wins over CsCenter when a style has both.
Qt::Alignment AlignmentOf(unsigned style)
{
    if (style & CsRightAlign)
        return Qt::AlignRight | Qt::AlignTop;
    if (style & CsCenter)
        return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

QWidget* DialogControlFactory::Create(const DialogControl& control, const std::string& name)
{
    QWidget* widget = MakeWidget(control);
    // The font has to be set before the size hint is read below, since the hint of a combo box
    // depends on it.
    widget->setFont(font);
    const Rect place = DialogUnitsToPixels(control.x, control.y, control.cx, control.cy);
    int height = place.Height();
    // A drop-down list's template height includes its open list.
    if (control.kind == ControlKind::DropDownList || control.kind == ControlKind::ComboBox)
        height = std::min(height, widget->sizeHint().height());
    // With a size hint of 22, a combo box whose template height comes to 90 pixels is made 22
    // high, while one of 15 pixels stays at 15.
    widget->setGeometry(place.left, place.top, place.Width(), height);
    SetId(widget, control.id);
    widget->setEnabled(!(control.style & CsDisabled));
    // A child made visible before its dialog is shown appears together with it; one explicitly
    // hidden stays hidden when the dialog appears.
    widget->setVisible(!(control.style & CsHidden));
    // A label is said by its own text.
    if (!name.empty())
        widget->setAccessibleName(QString::fromStdString(name));
    TakeMnemonic(widget, control);
    // Wired last, when the id, the state and the name are already in place.
    ControlSignals::Connect(widget);
    return widget;
}

void DialogControlFactory::SetId(QWidget* control, int id)
{
    control->setProperty(kIdProperty, QVariant::fromValue<qlonglong>(id));
}

// A label's "&" marks the key that goes to the control after it, as in the
// system's dialogs; without that control as its buddy the "&" would show.
void DialogControlFactory::TakeMnemonic(QWidget* widget, const DialogControl& control)
{
    // Each static text replaces the waiting label, and one without "&" clears it. After "&Name:"
    // and then an edit, Alt+N moves the focus to the edit.
    if (control.kind == ControlKind::Static) {
        auto* label = qobject_cast<QLabel*>(widget);
        mnemonicLabel = label && control.text.find('&') != std::string::npos ? label : nullptr;
        return;
    }
    if (mnemonicLabel)
        mnemonicLabel->setBuddy(widget);
    // Cleared once used, so that a later control cannot take the label away from the one it stands
    // before.
    mnemonicLabel = nullptr;
}

// The object is returned without a widget attached; binding the two is left to the caller.
std::unique_ptr<CWnd> DialogControlFactory::MakeObject(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Static:
    case ControlKind::Picture: return std::make_unique<CStatic>();
    case ControlKind::Edit: return std::make_unique<CEdit>();
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return std::make_unique<CButton>();
    case ControlKind::DropDownList:
    case ControlKind::ComboBox: return std::make_unique<CComboBox>();
    case ControlKind::ListBox: return std::make_unique<CListBox>();
    case ControlKind::ScrollBar: return std::make_unique<CScrollBar>();
    case ControlKind::Trackbar: return std::make_unique<CSliderCtrl>();
    case ControlKind::Spin: return std::make_unique<CSpinButtonCtrl>();
    case ControlKind::FolderTree: return std::make_unique<CFolderTree>();
    case ControlKind::Progress: return std::make_unique<CProgressCtrl>();
    // A group box has no class of its own here and gets a plain CWnd.
    case ControlKind::GroupBox: break;
    }
    return std::make_unique<CWnd>();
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
    case ControlKind::DropDownList:
    case ControlKind::ComboBox: return MakeCombo(control);
    case ControlKind::ListBox: {
        auto* list = new QListWidget(dialog);
        ScrollBarLook::Apply(list);
        return list;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(dialog);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Picture: {
        // A picture sits at the top left of its control, as the system places a bitmap.
        auto* picture = new QLabel(dialog);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture;
    }
    case ControlKind::Spin:
    case ControlKind::ScrollBar: return MakeBar(control);
    case ControlKind::Trackbar: return MakeTrackbar(dialog, control.style & CsVertical);
    case ControlKind::FolderTree: return new FolderTreeWidget(dialog);
    }
    // A kind the switch does not list still gets an empty widget, because Create uses the result
    // without a null check.
    return new QWidget(dialog);
}

QWidget* DialogControlFactory::MakeStatic(const DialogControl& control)
{
    auto* label = new QLabel(QString::fromStdString(control.text), dialog);
    label->setAlignment(AlignmentOf(control.style));
    label->setWordWrap(true);
    // Left to itself, QLabel guesses the format, and a text that looks like HTML would lose its
    // tags on screen.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Of the alignment styles only CsRightAlign is read, and only for a single-line edit.
QWidget* DialogControlFactory::MakeEdit(const DialogControl& control)
{
    const QString text = QString::fromStdString(control.text);
    if (control.style & CsMultiLine) {
        auto* edit = new QPlainTextEdit(text, dialog);
        edit->setReadOnly(control.style & CsReadOnly);
        ScrollBarLook::Apply(edit);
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
    // A check box returns early, so the default button and owner-draw handling below applies to
    // push buttons alone.
    if (control.kind == ControlKind::CheckBox)
        return new QCheckBox(text, dialog);
    auto* button = new QPushButton(text, dialog);
    // Only the template's default button answers the Return key.
    button->setAutoDefault(false);
    button->setDefault(control.kind == ControlKind::DefPushButton);
    // The style is only recorded as a property; the widget itself stays an ordinary QPushButton.
    if (control.style & CsOwnerDraw)
        button->setProperty(kOwnerDrawProperty, true);
    return button;
}

QWidget* DialogControlFactory::MakeRadio(const DialogControl& control)
{
    auto* radio = new QRadioButton(QString::fromStdString(control.text), dialog);
    // The first radio button opens a group even without CsGroupStart. Four buttons with the style
    // on the first and the third form two pairs, each with its own choice; with no group, Qt would
    // treat all radio buttons of one parent as exclusive.
    if (!radios || (control.style & CsGroupStart))
        radios = new QButtonGroup(dialog);
    radios->addButton(radio);
    return radio;
}

QWidget* DialogControlFactory::MakeCombo(const DialogControl& control)
{
    auto* combo = new QComboBox(dialog);
    combo->setEditable(control.kind == ControlKind::ComboBox);
    // Only an editable box has the line edit that a completer works on.
    if (combo->isEditable()) {
        // As the system's combo box: Return adds no entry, and typing is not
        // completed from the entries, which would turn a typed name into a
        // longer one (or one of another case) that happens to be listed.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
    }
    return combo;
}

QWidget* DialogControlFactory::MakeBar(const DialogControl& control)
{
    const bool spin = control.kind == ControlKind::Spin;
    // A spin control is a vertical scroll bar whatever its style says.
    auto* bar = new QScrollBar(spin || (control.style & CsVertical) ? Qt::Vertical : Qt::Horizontal, dialog);
    if (spin) {
        // The system's default range: lower 100, upper 0, at 0.
        ControlSignals::MarkSpin(bar, 1);
        // Qt takes the smaller end first; given 100 and 0, it would leave 100 as the only legal
        // value.
        bar->setRange(0, 100);
        bar->setPageStep(1);
    } else {
        bar->setRange(0, 100);
        ScrollBarLook::Apply(bar);
    }
    return bar;
}

// Static and given its parent, so a trackbar can also be made without a factory or a template.
QSlider* DialogControlFactory::MakeTrackbar(QWidget* parent, bool vertical)
{
    auto* slider = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, parent);
    // The system's trackbar: range 0 to 100, lines of 1, pages of a fifth,
    // and the Up and Page Up keys lower the position.
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    // A fixed number, not tied to the range: a caller that widens the range to 0 to 200 gets pages
    // of a tenth unless it sets the page step too.
    slider->setPageStep(20);
    slider->setInvertedControls(true);
    return slider;
}

} // namespace platform
