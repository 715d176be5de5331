#include "platform/Edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace platform {

void CEdit::SetSel(int start, int end)
{
    if (auto* edit = qobject_cast<QLineEdit*>(GetSafeHwnd())) {
        const int length = int(edit->text().size());
        const int last = end < 0 ? length : std::min(end, length);
        const int first = std::clamp(start, 0, last);
        edit->setSelection(first, last - first);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) {
        QTextCursor cursor = multi->textCursor();
        const int length = multi->document()->characterCount() - 1;
        const int last = end < 0 ? length : std::min(end, length);
        cursor.setPosition(std::clamp(start, 0, last));
        cursor.setPosition(last, QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
    }
}

void CEdit::SetReadOnly(bool readOnly)
{
    if (auto* edit = qobject_cast<QLineEdit*>(GetSafeHwnd()))
        edit->setReadOnly(readOnly);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(GetSafeHwnd()))
        multi->setReadOnly(readOnly);
}

} // namespace platform
