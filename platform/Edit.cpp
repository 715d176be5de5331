/*
 * Makes a one-line Qt edit as a child control and sets the font, colours and selection of the
 * widget attached to it. The setters do nothing while there is no window. Selection also handles a
 * multi-line widget, which Create does not make.
 */
#include "platform/Edit.h"

#include <algorithm>
#include <cstdlib>

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

#include "platform/ControlSignals.h"
#include "platform/DialogControlFactory.h"
#include "platform/Font.h"
#include "platform/QtFont.h"

namespace platform {

bool CEdit::Create(unsigned exStyle, unsigned style, const Rect& rect, CWnd* parent, unsigned id)
{
    // Refuses a second window for the same object, and a parent whose own window does not exist
    // yet.
    if (HasWindow() || !parent || !parent->HasWindow())
        return false;
    auto* edit = new QLineEdit(parent->GetSafeHwnd());
    edit->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    edit->setFrame(exStyle & WS_EX_CLIENTEDGE);
    edit->setReadOnly(style & ES_READONLY);
    edit->setAlignment(style & ES_CENTER ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    edit->setTextMargins(0, 0, 0, 0);
    DialogControlFactory::SetId(edit, int(id));
    ControlSignals::Connect(edit);
    edit->setVisible(style & WsVisible);
    Attach(edit);
    return true;
}

void CEdit::SetFont(const CFont* font)
{
    QWidget* window = GetSafeHwnd();
    if (!window || !font || !font->IsValid())
        return;
    window->setFont(QtFontOf(*font, window->font()));
}

void CEdit::SetColors(ColorRef text, ColorRef background)
{
    QWidget* window = GetSafeHwnd();
    if (!window)
        return;
    QPalette palette = window->palette();
    const QColor textColor(GetRValue(text), GetGValue(text), GetBValue(text));
    const QColor backColor(GetRValue(background), GetGValue(background), GetBValue(background));
    // Qt keeps a colour set for each state, so all three are set; otherwise the colours would
    // change when the window goes inactive or the edit is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, textColor);
        palette.setColor(group, QPalette::Base, backColor);
    }
    window->setPalette(palette);
    window->update();
}

void CEdit::SetSel(int start, int end)
{
    if (auto* edit = qobject_cast<QLineEdit*>(GetSafeHwnd())) {
        const int length = int(edit->text().size());
        const int last = end < 0 ? length : std::min(end, length);
        // Clamped to the end already settled, so the length is never negative: in a text of 5, 2
        // to -1 selects three characters, and 4 to 2 selects none.
        const int first = std::clamp(start, 0, last);
        edit->setSelection(first, last - first);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) {
        QTextCursor cursor = multi->textCursor();
        // The count includes the final paragraph separator, so an empty text counts 1 and has
        // length 0.
        const int length = multi->document()->characterCount() - 1;
        const int last = end < 0 ? length : std::min(end, length);
        cursor.setPosition(std::clamp(start, 0, last));
        cursor.setPosition(last, QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
    }
}

} // namespace platform
