#include "platform/testing/DialogDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "platform/WindowMessages.h"
#include "platform/testing/UserInput.h"

namespace platform::testing {

namespace {

// Longer than any list takes to open after a click on its box, or to close
// after its entry is clicked, on the busiest machine.
constexpr int kPopupMs = 5000;

// Where the entry shows, once the list has laid its entries out.
QPoint EntryCentre(QListWidget* list, int index)
{
    list->doItemsLayout();
    list->scrollToItem(list->item(index));
    return list->visualItemRect(list->item(index)).center();
}

// Types over the whole text of a line edit, or empties it.
void TypeOver(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    if (text.isEmpty() && !edit->text().isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    UserInput::Type(edit, text.toStdString());
}

QAbstractSlider::SliderAction ActionOf(unsigned code)
{
    switch (code) {
    case SB_LINEUP: return QAbstractSlider::SliderSingleStepSub;
    case SB_LINEDOWN: return QAbstractSlider::SliderSingleStepAdd;
    case SB_PAGEUP: return QAbstractSlider::SliderPageStepSub;
    case SB_PAGEDOWN: return QAbstractSlider::SliderPageStepAdd;
    case SB_TOP: return QAbstractSlider::SliderToMinimum;
    case SB_BOTTOM: return QAbstractSlider::SliderToMaximum;
    default: return QAbstractSlider::SliderNoAction;
    }
}

} // namespace

QWidget* DialogDriver::Usable(int id) const
{
    CWnd* control = dialog.GetDlgItem(id);
    QWidget* widget = control ? control->GetSafeHwnd() : nullptr;
    if (!widget || !widget->isEnabled() || !widget->isVisibleTo(widget->window()))
        return nullptr;
    return widget;
}

bool DialogDriver::Focus(int id)
{
    QWidget* widget = Usable(id);
    if (!widget)
        return false;
    UserInput::Activate(dialog);
    widget->setFocus(Qt::MouseFocusReason);
    return true;
}

bool DialogDriver::SetText(int id, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    QWidget* widget = Usable(id);
    auto* edit = qobject_cast<QLineEdit*>(widget);
    auto* multi = qobject_cast<QPlainTextEdit*>(widget);
    auto* combo = qobject_cast<QComboBox*>(widget);
    if ((edit && edit->isReadOnly()) || (multi && multi->isReadOnly())) {
        dialog.SetDlgItemText(id, text);
        return true;
    }
    QLineEdit* line = edit ? edit : combo ? combo->lineEdit() : nullptr;
    if (!line && !multi)
        return false;
    Focus(id);
    if (line) {
        TypeOver(line, value);
        return true;
    }
    multi->selectAll();
    if (value.isEmpty())
        QTest::keyClick(multi, Qt::Key_Backspace);
    UserInput::Type(multi, text);
    return true;
}

std::string DialogDriver::Text(int id) const
{
    return dialog.GetDlgItemText(id);
}

void DialogDriver::Check(int id, bool checked)
{
    if (IsChecked(id) != checked)
        Press(id);
}

bool DialogDriver::IsChecked(int id) const
{
    return dialog.IsDlgButtonChecked(id) != 0;
}

bool DialogDriver::Press(int id)
{
    auto* button = qobject_cast<QAbstractButton*>(Usable(id));
    if (!button)
        return false;
    UserInput::Activate(dialog);
    // A check box or radio answers a click on its box, which sits at the
    // left whatever the width of its control.
    const bool boxed = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    const QPoint at = boxed ? QPoint(std::min(6, button->width() / 2), button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

bool DialogDriver::Select(int id, int index)
{
    QWidget* widget = Usable(id);
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (index < 0 || index >= list->count())
            return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, EntryCentre(list, index));
        return true;
    }
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo || index < 0 || index >= combo->count())
        return false;
    Focus(id);
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
    return true;
}

bool DialogDriver::PickWithMouse(int id, int index)
{
    auto* combo = qobject_cast<QComboBox*>(Usable(id));
    if (!combo || index < 0 || index >= combo->count())
        return false;
    UserInput::Activate(dialog);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
    QAbstractItemView* list = combo->view();
    // On a busy machine the list can open a moment after the click; picking
    // nothing then, the next OK would take the preselection.
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, kPopupMs))
        return false;
    const QModelIndex entry = combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
    list->scrollTo(entry);
    const QPoint at = list->visualRect(entry).center();
    // The list ignores a release that comes within a double-click of its
    // opening, as the end of the click that opened it.
    QTest::mouseMove(list->viewport(), at);
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    // On a busy machine the list can still be open here; the next click,
    // on a button say, would then only close it, as a user's click outside
    // an open list does.
    return QTest::qWaitFor([list] { return !list->isVisible(); }, kPopupMs);
}

bool DialogDriver::DoubleClick(int id, int index)
{
    auto* list = qobject_cast<QListWidget*>(Usable(id));
    if (!list || index < 0 || index >= list->count())
        return false;
    const QPoint at = EntryCentre(list, index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

bool DialogDriver::DoubleClickTreeEntry(int id, const std::string& text)
{
    auto* tree = qobject_cast<QTreeWidget*>(Usable(id));
    if (!tree)
        return false;
    const QList<QTreeWidgetItem*> found =
        tree->findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    tree->doItemsLayout();
    tree->scrollToItem(found.front());
    QApplication::processEvents();
    const QPoint at = tree->visualItemRect(found.front()).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

bool DialogDriver::Scroll(int id, unsigned code)
{
    auto* bar = qobject_cast<QAbstractSlider*>(Usable(id));
    const QAbstractSlider::SliderAction action = ActionOf(code);
    if (!bar || action == QAbstractSlider::SliderNoAction)
        return false;
    // What a click on an arrow or the trough sets off.
    bar->triggerAction(action);
    return true;
}

bool DialogDriver::DragThumb(int id, int position)
{
    auto* bar = qobject_cast<QAbstractSlider*>(Usable(id));
    if (!bar)
        return false;
    bar->setSliderDown(true);
    bar->setSliderPosition(position);
    bar->setSliderDown(false);
    return true;
}

void DialogDriver::KeyAtFocus(int key)
{
    QWidget* window = dialog.GetSafeHwnd();
    if (!window)
        return;
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && focus->window() == window ? focus : window;
    QTest::keyClick(target, Qt::Key(key));
}

void DialogDriver::PressEscape()
{
    KeyAtFocus(Qt::Key_Escape);
}

void DialogDriver::PressReturn()
{
    KeyAtFocus(Qt::Key_Return);
}

void DialogDriver::CloseBox()
{
    UserInput::CloseBox(dialog);
}

bool DialogDriver::Exists(int id) const
{
    return dialog.GetDlgItem(id) != nullptr;
}

bool DialogDriver::IsEnabled(int id) const
{
    const CWnd* control = dialog.GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

bool DialogDriver::IsVisible(int id) const
{
    const CWnd* control = dialog.GetDlgItem(id);
    return control && control->GetSafeHwnd()->isVisibleTo(control->GetSafeHwnd()->window());
}

} // namespace platform::testing
