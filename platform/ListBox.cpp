/*
 * Puts the list box calls on top of a QListWidget, which every method looks up afresh from the
 * window handle. Without such a widget the calls change nothing and answer LB_ERR, or 0 for the
 * count. Methods that change the list block its signals until they return.
 */
#include "platform/ListBox.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "platform/WindowMessages.h"

namespace platform {

namespace {

QListWidget* ListOf(const CWnd& window)
{
    return qobject_cast<QListWidget*>(window.GetSafeHwnd());
}

} // namespace

// Changes made by the program tell the parent nothing, as the system's list does.

int CListBox::AddString(const std::string& text)
{
    return InsertString(-1, text);
}

int CListBox::InsertString(int index, const std::string& text)
{
    QListWidget* list = ListOf(*this);
    if (!list || index > list->count())
        return LB_ERR;
    const QSignalBlocker quiet(list);
    // Any negative index appends, and so does an index equal to the count.
    const int at = index < 0 ? list->count() : index;
    list->insertItem(at, QString::fromStdString(text));
    return at;
}

int CListBox::DeleteString(int index)
{
    QListWidget* list = ListOf(*this);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    const QSignalBlocker quiet(list);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete list->takeItem(index);
    return list->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* list = ListOf(*this)) {
        const QSignalBlocker quiet(list);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    const QListWidget* list = ListOf(*this);
    return list ? list->count() : 0;
}

int CListBox::GetCurSel() const
{
    const QListWidget* list = ListOf(*this);
    // Qt can keep a current row with nothing selected, so the selection decides.
    if (!list || list->selectedItems().isEmpty())
        return LB_ERR;
    return list->currentRow();
}

int CListBox::SetCurSel(int index)
{
    QListWidget* list = ListOf(*this);
    if (!list || index >= list->count())
        return LB_ERR;
    const QSignalBlocker quiet(list);
    // Clearing answers LB_ERR even though it succeeds.
    if (index < 0) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return LB_ERR;
    }
    list->setCurrentRow(index);
    return index;
}

int CListBox::GetText(int index, std::string& text) const
{
    const QListWidget* list = ListOf(*this);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    text = list->item(index)->text().toStdString();
    // Counts UTF-8 bytes, not characters: "é" gives 2.
    return int(text.size());
}

} // namespace platform
