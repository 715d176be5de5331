/*
 * Maps the combo box calls onto a QComboBox, looked up afresh on each call; without one they
 * answer CB_ERR, zero or do nothing. Qt adjusts the selection by itself when entries come and go,
 * so the calls that change the list block signals, note the selection, and put it back by hand.
 */
#include "platform/ComboBox.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

#include "platform/WindowMessages.h"

namespace platform {

namespace {

QComboBox* ComboOf(const CWnd& window)
{
    return qobject_cast<QComboBox*>(window.GetSafeHwnd());
}

} // namespace

// Changes made by the program tell the parent nothing, and a new entry is
// never selected by itself, as with the system's combo box.

int CComboBox::AddString(const std::string& text)
{
    return InsertString(-1, text);
}

int CComboBox::InsertString(int index, const std::string& text)
{
    QComboBox* combo = ComboOf(*this);
    // An index equal to the count is allowed and appends.
    if (!combo || index > combo->count())
        return CB_ERR;
    const QSignalBlocker quiet(combo);
    const int selected = combo->currentIndex();
    // Setting the current index overwrites the edit field, so what the user typed is kept and put
    // back below.
    const QString shown = combo->currentText();
    const int at = index < 0 ? combo->count() : index;
    combo->insertItem(at, QString::fromStdString(text));
    // The same entry stays selected though its index may move: with 2 selected, inserting at 2
    // gives 3, and inserting at 3 leaves 2. With none selected, -1 undoes Qt's selecting the first
    // entry of an empty list.
    combo->setCurrentIndex(selected < 0 ? -1 : selected + (at <= selected ? 1 : 0));
    if (combo->isEditable())
        combo->setEditText(shown);
    return at;
}

int CComboBox::DeleteString(int index)
{
    QComboBox* combo = ComboOf(*this);
    if (!combo || index < 0 || index >= combo->count())
        return CB_ERR;
    const QSignalBlocker quiet(combo);
    const int selected = combo->currentIndex();
    combo->removeItem(index);
    // Deleting the selected entry leaves none selected. With 4 selected, deleting 2 gives 3, and
    // deleting 5 leaves 4.
    combo->setCurrentIndex(selected == index ? -1 : selected - (index < selected ? 1 : 0));
    return combo->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* combo = ComboOf(*this)) {
        const QSignalBlocker quiet(combo);
        combo->clear();
    }
}

int CComboBox::GetCount() const
{
    const QComboBox* combo = ComboOf(*this);
    return combo ? combo->count() : 0;
}

int CComboBox::GetCurSel() const
{
    const QComboBox* combo = ComboOf(*this);
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    QComboBox* combo = ComboOf(*this);
    if (!combo || index >= combo->count())
        return CB_ERR;
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index < 0 ? -1 : index);
    // Clearing works but also answers CB_ERR, so that answer alone does not mean the call failed.
    return index < 0 ? CB_ERR : index;
}

int CComboBox::GetLBText(int index, std::string& text) const
{
    const QComboBox* combo = ComboOf(*this);
    if (!combo || index < 0 || index >= combo->count())
        return CB_ERR;
    text = combo->itemText(index).toStdString();
    // The length counts UTF-8 bytes, not characters: "é" gives 2.
    return int(text.size());
}

void CComboBox::SetDroppedRows(int rows)
{
    if (QComboBox* combo = ComboOf(*this))
        combo->setMaxVisibleItems(std::max(1, rows));
}

} // namespace platform
