/*
 * Drives the QFileDialog inside a ModalScript step's dialog with key and mouse events. The
 * constructor finds the dialog once, while the name box, type list and buttons are looked up by
 * object name on each call. A missing dialog or widget therefore shows as an empty result, -1 or
 * false. Choose and PressCancel return steps that build their own driver when they run.
 */
#include "platform/testing/FileDialogDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/testing/UserInput.h"

namespace platform::testing {

namespace {

// The parts of Qt's own file dialog, by the names its layout gives them.
QLineEdit* NameEdit(QFileDialog* dialog)
{
    return dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
}

QComboBox* TypeCombo(QFileDialog* dialog)
{
    return dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
}

// Matches the role rather than the label, so the same lookup finds Open and Save. The first button
// with that role wins.
QPushButton* Button(QFileDialog* dialog, QDialogButtonBox::ButtonRole role)
{
    auto* box = dialog ? dialog->findChild<QDialogButtonBox*>("buttonBox") : nullptr;
    if (!box)
        return nullptr;
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == role)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

bool Click(QPushButton* button)
{
    // A disabled or hidden button is reported as false here, since a click sent to it would have
    // no effect the caller could see.
    if (!button || !button->isEnabled() || !button->isVisibleTo(button->window()))
        return false;
    QApplication::setActiveWindow(button->window());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    return true;
}

} // namespace

FileDialogDriver::FileDialogDriver(DialogDriver& driver)
{
    // findChild searches descendants and not the window itself, so the file dialog has to sit
    // inside the step's window.
    if (QWidget* window = driver.Dialog().GetSafeHwnd())
        dialog = window->findChild<QFileDialog*>();
}

std::vector<std::string> FileDialogDriver::Filters() const
{
    std::vector<std::string> shown;
    if (QComboBox* combo = TypeCombo(dialog))
        for (int index = 0; index < combo->count(); ++index)
            shown.push_back(combo->itemText(index).toStdString());
    return shown;
}

int FileDialogDriver::CurrentFilter() const
{
    QComboBox* combo = TypeCombo(dialog);
    // -1 means either that there is no type list or that the list has no current entry.
    return combo ? combo->currentIndex() : -1;
}

std::string FileDialogDriver::NameBox() const
{
    QLineEdit* edit = NameEdit(dialog);
    return edit ? edit->text().toStdString() : std::string();
}

std::string FileDialogDriver::Folder() const
{
    return dialog ? dialog->directory().absolutePath().toStdString() : std::string();
}

bool FileDialogDriver::TypeName(const std::string& text)
{
    QLineEdit* edit = NameEdit(dialog);
    if (!edit || !edit->isEnabled())
        return false;
    QApplication::setActiveWindow(edit->window());
    edit->setFocus(Qt::MouseFocusReason);
    // Selecting everything lets one Backspace clear the old name, so the typed text replaces it
    // instead of being added to it.
    edit->selectAll();
    if (!edit->text().isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    UserInput::Type(edit, text);
    // The list of completions the typing opened goes away, as a click
    // elsewhere takes it (an Escape could reach the dialog and cancel it).
    if (QCompleter* completer = edit->completer(); completer && completer->popup()->isVisible())
        completer->popup()->hide();
    return true;
}

bool FileDialogDriver::SelectFilter(int index)
{
    QComboBox* combo = TypeCombo(dialog);
    if (!combo || !combo->isEnabled() || index < 0 || index >= combo->count())
        return false;
    combo->setFocus(Qt::MouseFocusReason);
    // Home gives a known starting point whatever was selected before. For index 2 the keys are
    // Home, Down, Down, going through entries 0, 1 and 2.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
    // Compares the outcome because the keys only ask for a move; the list may have ended on
    // another entry.
    return combo->currentIndex() == index;
}

bool FileDialogDriver::Accept()
{
    return Click(Button(dialog, QDialogButtonBox::AcceptRole));
}

bool FileDialogDriver::Cancel()
{
    return Click(Button(dialog, QDialogButtonBox::RejectRole));
}

ModalScript::Step FileDialogDriver::Choose(const std::string& path, int filter)
{
    // Captures by value, because the step runs after Choose has returned and its arguments may be
    // gone.
    return [path, filter](DialogDriver& driver) {
        FileDialogDriver user(driver);
        // The type comes before the name: in a save dialog Qt can swap the extension in the name
        // box when the type changes, which would alter a path already typed.
        if (filter >= 0)
            user.SelectFilter(filter);
        user.TypeName(path);
        user.Accept();
    };
}

ModalScript::Step FileDialogDriver::PressCancel()
{
    return [](DialogDriver& driver) { FileDialogDriver(driver).Cancel(); };
}

} // namespace platform::testing
