/*
 * Turns Qt signals into the window messages a parent expects from its controls. Connect picks the
 * signals by the control's type; most lead to Notify, which sends WM_COMMAND, while sliders and
 * scroll bars go through ConnectBar to Scroll, which sends WM_HSCROLL or WM_VSCROLL. Both deliver
 * to the direct parent widget through MessageRouter and do nothing without one. A spin is a slider
 * marked by a property, which changes how its steps are reported.
 */
#include "platform/ControlSignals.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>

#include "platform/FolderTree.h"
#include "platform/FolderTreeWidget.h"
#include "platform/MessageRouter.h"
#include "platform/WndLink.h"

namespace platform {

namespace {

// The property's presence marks a spin, and its value, 1 or -1, is the sign applied to reported
// positions.
constexpr const char* kSpinProperty = "wendmoorSpin";

bool IsSpin(const QWidget* bar)
{
    return bar->property(kSpinProperty).isValid();
}

// The system's scroll bars leave their thumb where it is on a line or page
// step; the parent's handler places it. Trackbars and spins move themselves.
bool MovesItself(const QAbstractSlider* bar)
{
    return !qobject_cast<const QScrollBar*>(bar) || IsSpin(bar);
}

} // namespace

void ControlSignals::Notify(QWidget* control, int code)
{
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return;
    const unsigned id = unsigned(control->property(kIdProperty).toLongLong());
    // The id and the code share wParam, and lParam carries the QWidget pointer of the control, not
    // a CWnd.
    MessageRouter::Deliver(parent, WM_COMMAND, MAKEWPARAM(id, unsigned(code)), reinterpret_cast<LPARAM>(control));
}

void ControlSignals::Connect(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // The control is also the connection's context object, here and below, so the connection
        // ends with it and the captured pointer is not used after its death.
        QObject::connect(button, &QAbstractButton::clicked, button, [button] { Notify(button, BN_CLICKED); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { Notify(edit, EN_CHANGE); });
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(control)) {
        QObject::connect(multi, &QPlainTextEdit::textChanged, multi, [multi] { Notify(multi, EN_CHANGE); });
    } else if (auto* tree = dynamic_cast<FolderTreeWidget*>(control)) {
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [tree](QTreeWidgetItem* item) {
            // The current item is null when the tree loses its last one, which is no selection to
            // report.
            if (item)
                Notify(tree, FTN_SELCHANGE);
        });
        QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [tree] { Notify(tree, FTN_DBLCLK); });
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        QObject::connect(list, &QListWidget::currentRowChanged, list, [list] { Notify(list, LBN_SELCHANGE); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [list] { Notify(list, LBN_DBLCLK); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Qt emits activated, and textEdited below, only for the user's own actions, so changes by
        // the program stay silent even without a signal blocker.
        QObject::connect(combo, &QComboBox::activated, combo, [combo] { Notify(combo, CBN_SELCHANGE); });
        // Only an editable combo box has a line edit, so it must be made editable before Connect
        // for typing to be reported.
        if (combo->lineEdit())
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { Notify(combo, CBN_EDITCHANGE); });
    } else if (auto* bar = qobject_cast<QAbstractSlider*>(control)) {
        ConnectBar(bar);
    }
}

void ControlSignals::MarkSpin(QAbstractSlider* bar, int sign)
{
    bar->setProperty(kSpinProperty, sign < 0 ? -1 : 1);
}

int ControlSignals::SpinSign(const QAbstractSlider* bar)
{
    // An unmarked bar has no such property, which reads as 0 and gives 1.
    return bar->property(kSpinProperty).toInt() < 0 ? -1 : 1;
}

void ControlSignals::ConnectBar(QAbstractSlider* bar)
{
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
        // Qt emits actionTriggered after moving sliderPosition but before value follows. The new
        // position is read first, because the next step may take it back.
        const int position = bar->sliderPosition();
        // Putting sliderPosition back to the old value cancels the step: from 10 with a page of 5,
        // the bar stays at 10 and the parent gets SB_PAGEDOWN. A dragged thumb is left to follow
        // the mouse.
        if (!MovesItself(bar) && action != QAbstractSlider::SliderMove)
            bar->setSliderPosition(bar->value());
        unsigned code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        // An action without a scroll code sends nothing.
        default: return;
        }
        if (IsSpin(bar)) {
            // A spin reports its new position after each arrow.
            Scroll(bar, SB_THUMBPOSITION, position * SpinSign(bar));
        } else {
            // Only a drag carries a position. A step sends 0 and is closed at once by
            // SB_ENDSCROLL, while a drag is closed when the slider is released.
            Scroll(bar, code, code == SB_THUMBTRACK ? position : 0);
            if (code != SB_THUMBTRACK)
                Scroll(bar, SB_ENDSCROLL, 0);
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar] {
        Scroll(bar, SB_THUMBPOSITION, bar->sliderPosition());
        Scroll(bar, SB_ENDSCROLL, 0);
    });
}

void ControlSignals::Scroll(QAbstractSlider* bar, unsigned code, int position)
{
    QWidget* parent = bar->parentWidget();
    if (!parent)
        return;
    // The message follows the bar's orientation, so a parent tells several bars of one direction
    // apart by the pointer in lParam.
    const unsigned message = bar->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    MessageRouter::Deliver(parent, message, MAKEWPARAM(code, unsigned(position)), reinterpret_cast<LPARAM>(bar));
}

void ControlSignals::FocusChanged(QWidget* control, bool gained)
{
    // The codes differ by control type, so each type is tested in turn; buttons, sliders and the
    // folder tree report no focus change.
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
        Notify(control, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    else if (qobject_cast<QListWidget*>(control))
        Notify(control, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
    else if (qobject_cast<QComboBox*>(control))
        Notify(control, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

} // namespace platform
