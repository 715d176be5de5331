/*
 * Maps a label or picture control onto a Qt widget, and answers system colours from the
 * application's palette. Bitmap, word wrap and alignment need a QLabel, while colour, font, cursor
 * and tooltip work on whatever widget the window has. Without a fitting widget the setters do
 * nothing and the queries return an empty size or false.
 */
#include "platform/Static.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include "platform/Bitmap.h"

namespace platform {

namespace {

QColor QColorOf(ColorRef color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

ColorRef ColorRefOf(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace

void CStatic::SetBitmap(const CBitmap* bitmap)
{
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    if (!label)
        return;
    // A bitmap object that holds no image counts as null. Clearing empties the label of text as
    // well as of a picture.
    if (bitmap && bitmap->Image())
        label->setPixmap(QPixmap::fromImage(*bitmap->Image()));
    else
        label->clear();
}

void CStatic::SetTextColor(ColorRef color)
{
    QWidget* window = GetSafeHwnd();
    if (!window)
        return;
    // The palette is changed as a copy and set back, so the widget's other colours stay as they
    // were; SetUnderline treats the font the same way.
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, QColorOf(color));
    window->setPalette(palette);
}

void CStatic::SetUnderline(bool underline)
{
    QWidget* window = GetSafeHwnd();
    if (!window)
        return;
    QFont font = window->font();
    font.setUnderline(underline);
    window->setFont(font);
}

void CStatic::SetWordWrap(bool wrap)
{
    if (auto* label = qobject_cast<QLabel*>(GetSafeHwnd()))
        label->setWordWrap(wrap);
}

void CStatic::SetHandCursor()
{
    if (QWidget* window = GetSafeHwnd())
        window->setCursor(Qt::PointingHandCursor);
}

void CStatic::SetToolTipText(const std::string& text)
{
    if (QWidget* window = GetSafeHwnd())
        window->setToolTip(QString::fromStdString(text));
}

Size CStatic::GetTextExtent() const
{
    QWidget* window = GetSafeHwnd();
    if (!window)
        return {};
    // The width is the distance the pen advances, not the box's width, since the box encloses only
    // the drawn shapes and can leave out the space at either end.
    const QFontMetrics metrics(window->font());
    const QRect box = metrics.boundingRect(QString::fromStdString(GetWindowText()));
    return {metrics.horizontalAdvance(QString::fromStdString(GetWindowText())), box.height()};
}

bool CStatic::IsTextCentered() const
{
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    // A left-aligned label answers false both here and in IsTextRightAligned.
    return label && (label->alignment() & Qt::AlignHCenter);
}

bool CStatic::IsTextRightAligned() const
{
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    return label && (label->alignment() & Qt::AlignRight);
}

ColorRef GetSysColor(SysColor which)
{
    // Before the window system starts there is no palette to ask.
    if (!QApplication::instance())
        return which == COLOR_HIGHLIGHT ? RGB(0, 120, 215) : RGB(240, 240, 240);
    // Whatever is not COLOR_HIGHLIGHT takes the button colour, here as in the fixed colours above.
    const QPalette palette = QApplication::palette();
    return ColorRefOf(palette.color(which == COLOR_HIGHLIGHT ? QPalette::Highlight : QPalette::Button));
}

} // namespace platform
