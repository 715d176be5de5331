/*
 * Measures the text of a window's labels, buttons and group boxes against the space each leaves
 * for it, and reports those that overflow. TextsThatDoNotFit walks the widgets, RoomOf picks the
 * measuring function by widget type, and that function returns a Room with the needed and the
 * given size to compare.
 */
#include "platform/testing/TextFit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <optional>

namespace platform::testing {

namespace {

// Sizes are in pixels. The text stays as it was set, ampersands included, so a report names it
// exactly.
struct Room {
    QString text;
    QSize needed;
    QSize given;
};

// The text as drawn: "&&" shows one ampersand, a single one marks the mnemonic.
QString Shown(QString text)
{
    // The doubled ampersands are parked as \x01 so that removing the single ones leaves them
    // alone: "A&&B &C" becomes "A\x01B &C", then "A\x01B C", then "A&B C".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QSize LineSize(const QWidget& control, const QString& text)
{
    const QFontMetrics metrics(control.font(), &control);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

Room LabelRoom(const QLabel& label)
{
    const QRect given = label.contentsRect();
    const QFontMetrics metrics(label.font(), &label);
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    // The tall rectangle leaves only the width as a limit: wrapped text grows downward, and the
    // height it reaches is compared with the label's own.
    const QRect needed = metrics.boundingRect(QRect(0, 0, given.width(), 100000), flags, label.text());
    return {label.text(), needed.size(), given.size()};
}

Room ButtonRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    // Check boxes and radio buttons ask for the area beside their indicator; other buttons are
    // measured by the push button's contents.
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    const QRect given = button.style()->subElementRect(contents, &option, &button);
    return {button.text(), LineSize(button, Shown(button.text())), given.size()};
}

Room GroupRoom(const QGroupBox& group)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect given = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group);
    // The title sits on the frame's top edge, indented from both corners by
    // about half a line.
    const QSize line = LineSize(group, Shown(group.title()));
    return {group.title(), line, {given.width() - line.height(), line.height()}};
}

std::optional<Room> RoomOf(const QWidget& control)
{
    if (auto* label = qobject_cast<const QLabel*>(&control))
        return LabelRoom(*label);
    if (auto* button = qobject_cast<const QAbstractButton*>(&control))
        return ButtonRoom(*button);
    if (auto* group = qobject_cast<const QGroupBox*>(&control))
        return GroupRoom(*group);
    return std::nullopt;
}

} // namespace

std::vector<std::string> TextsThatDoNotFit(const CWnd& window)
{
    std::vector<std::string> faults;
    const QWidget* top = window.GetSafeHwnd();
    if (!top)
        return faults;
    // The search is recursive, so controls nested inside other widgets are measured too.
    for (const QWidget* control : top->findChildren<QWidget*>()) {
        const std::optional<Room> room = RoomOf(*control);
        if (!room || room->text.isEmpty())
            continue;
        // Too much in either direction is enough for a report; an exact match fits.
        if (room->needed.width() > room->given.width() || room->needed.height() > room->given.height())
            faults.push_back(QStringLiteral("\"%1\" needs %2 x %3 pixels and has %4 x %5")
                                 .arg(room->text)
                                 .arg(room->needed.width())
                                 .arg(room->needed.height())
                                 .arg(room->given.width())
                                 .arg(room->given.height())
                                 .toStdString());
    }
    return faults;
}

} // namespace platform::testing
