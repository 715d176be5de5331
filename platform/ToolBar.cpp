/*
 * Lays out, paints and runs a bar of command buttons. The `buttons` list holds the truth about
 * each item, and Refresh brings an item's widget in line with it after a change of layout or
 * state. The bar paints the buttons' faces itself, while the widgets report presses, clicks and
 * hovering back by index. A click goes to the owner as a command, and OnUpdateCmdUI lets a
 * target's handlers set the states through ToolCmdUI.
 */
#include "platform/ToolBar.h"

#include <QPainter>
#include <QPointer>

#include "platform/CmdUI.h"
#include "platform/DispatchScope.h"
#include "platform/PaintDC.h"
#include "platform/ToolBarButton.h"
#include "platform/WindowAccessibility.h"
#include "platform/WndLink.h"

namespace platform {

namespace {

// The class library's margin of a button around its picture.
constexpr int kButtonMargin = 7;
constexpr int kSeparatorWidth = 8;

// A toolbar button as its update handler sees it.
class ToolCmdUI : public CCmdUI {
public:
    ToolCmdUI(CToolBar& toolbar, unsigned id) : CCmdUI(id), toolbar(toolbar) {}

protected:
    void ApplyEnable(bool on) override
    {
        const unsigned state = toolbar.GetState(m_nID);
        // Disabling also takes the pressed state away, so a button disabled while held down does
        // not stay drawn as pressed.
        toolbar.SetState(m_nID, on ? state | TBSTATE_ENABLED : state & ~(TBSTATE_ENABLED | TBSTATE_PRESSED));
    }
    void ApplyCheck(int check) override
    {
        // Both bits are cleared first, so checked and indeterminate exclude each other; a check of
        // 0 leaves neither.
        unsigned state = toolbar.GetState(m_nID) & ~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
        if (check == 1)
            state |= TBSTATE_CHECKED;
        else if (check == 2)
            state |= TBSTATE_INDETERMINATE;
        toolbar.SetState(m_nID, state);
    }

private:
    CToolBar& toolbar;
};

// The one rule for whether a button can be used, shared by the widget's enabling, Click and the
// text colour. An indeterminate button refuses clicks even when it is enabled.
bool TakesClicks(unsigned state)
{
    return (state & TBSTATE_ENABLED) && !(state & (TBSTATE_INDETERMINATE | TBSTATE_HIDDEN));
}

} // namespace

// The defaults describe a plain separator, which LoadToolBar turns into a button where the
// template has a command. A separator may also carry an id of its own, marking a gap for another
// control. The widget belongs to the bar's window, and the QPointer turns null when Qt deletes it.
struct CToolBar::Button {
    unsigned id = ID_SEPARATOR;
    unsigned style = TBBS_SEPARATOR;
    int width = kSeparatorWidth;
    unsigned state = TBSTATE_ENABLED;
    std::string tooltip;
    std::string placedName;
    Rect rect;
    QPointer<ToolBarButton> widget;
};

CToolBar::CToolBar() = default;

CToolBar::~CToolBar()
{
    // The buttons go with the bar's window, after this object.
    for (Button& button : buttons) {
        if (button.widget)
            button.widget->Disown();
    }
}

bool CToolBar::CreateEx(CWnd* parent, unsigned style, unsigned id)
{
    // Created without a size; Relayout later sets the height but leaves the width as it finds it.
    if (!CreateChild(parent, {0, 0, 0, 0}, intptr_t(id), style & WsVisible))
        return false;
    WindowAccessibility::MarkToolBar(GetSafeHwnd());
    owner = parent;
    barStyle = style & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    if (!barStyle)
        barStyle = CBRS_ALIGN_TOP;
    return true;
}

bool CToolBar::LoadToolBar(const ToolBarTemplate& resource)
{
    if (!HasWindow())
        return false;
    // Clearing the list would not delete the widgets, and those left over would go on reporting
    // old indexes into the new list.
    for (Button& button : buttons)
        delete button.widget.data();
    buttons.clear();
    hotItem = -1;
    // A picture 16 wide and 15 high makes buttons of 23 by 22.
    buttonSize = {resource.imageWidth + kButtonMargin, resource.imageHeight + kButtonMargin};
    for (const ToolBarButtonTemplate& item : resource.buttons) {
        Button button;
        button.id = item.id;
        button.tooltip = item.tooltip;
        button.placedName = item.placedName;
        if (item.id != ID_SEPARATOR) {
            button.style = TBBS_BUTTON;
            button.width = buttonSize.cx;
        }
        buttons.push_back(std::move(button));
    }
    Relayout();
    return true;
}

int CToolBar::GetCount() const
{
    return int(buttons.size());
}

unsigned CToolBar::GetItemID(int index) const
{
    // An index out of range answers like a separator.
    return index >= 0 && index < GetCount() ? buttons[size_t(index)].id : ID_SEPARATOR;
}

// Finds the first item with the id. Where an id occurs twice, GetState and SetState reach only the
// first one.
int CToolBar::CommandToIndex(unsigned id) const
{
    for (int index = 0; index < GetCount(); ++index) {
        if (buttons[size_t(index)].id == id)
            return index;
    }
    return -1;
}

void CToolBar::GetItemRect(int index, Rect* rect) const
{
    if (rect)
        *rect = index >= 0 && index < GetCount() ? buttons[size_t(index)].rect : Rect{};
}

void CToolBar::GetButtonInfo(int index, unsigned& id, unsigned& style, int& width) const
{
    // For an index out of range the caller's variables keep their values.
    if (index < 0 || index >= GetCount())
        return;
    const Button& button = buttons[size_t(index)];
    id = button.id;
    style = button.style;
    width = button.width;
}

void CToolBar::SetButtonInfo(int index, unsigned id, unsigned style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    Button& button = buttons[size_t(index)];
    button.id = id;
    button.style = style;
    // The width passed in counts for separators only; a button has the size set at loading.
    // Turning a 23-pixel button into a separator of 100 opens a gap and moves the later items 77
    // pixels to the right.
    button.width = style & TBBS_SEPARATOR ? width : buttonSize.cx;
    Relayout();
}

unsigned CToolBar::GetState(unsigned id) const
{
    const int index = CommandToIndex(id);
    // An unknown id gives 0, which reads as not enabled.
    return index < 0 ? 0 : buttons[size_t(index)].state;
}

bool CToolBar::SetState(unsigned id, unsigned state)
{
    const int index = CommandToIndex(id);
    if (index < 0)
        return false;
    SetStateAt(index, state);
    return true;
}

void CToolBar::SetStateAt(int index, unsigned state)
{
    Button& button = buttons[size_t(index)];
    // Update handlers set states again and again, mostly to what they already are; the comparison
    // saves a repaint each time.
    if (button.state != state) {
        button.state = state;
        Refresh(button);
        Invalidate();
    }
}

void CToolBar::OnUpdateCmdUI(CCmdTarget& target, bool disableIfNoHandler)
{
    for (int index = 0; index < GetCount(); ++index) {
        const Button& button = buttons[size_t(index)];
        if (button.style & TBBS_SEPARATOR)
            continue;
        ToolCmdUI item(*this, button.id);
        item.DoUpdate(target, disableIfNoHandler);
    }
}

// Sets the items side by side from the left: a button of 23, a separator of 8 and another button
// start at 0, 23 and 31. Needed after each change of a width or style, since one item's width
// moves the items after it.
void CToolBar::Relayout()
{
    int left = 0;
    for (Button& button : buttons) {
        button.rect = {left, 0, left + button.width, buttonSize.cy};
        left += button.width;
        Refresh(button);
    }
    if (QWidget* window = GetSafeHwnd(); window && window->height() != buttonSize.cy)
        window->resize(window->width(), buttonSize.cy);
    NameControlsInGaps();
    Invalidate();
}

// A control put in the gap a placeholder button left (a time field, a
// slider) has no caption of its own; assistive tools say the name the
// placeholder gives it.
void CToolBar::NameControlsInGaps()
{
    QWidget* window = GetSafeHwnd();
    if (!window)
        return;
    for (const Button& button : buttons) {
        // Plain separators share ID_SEPARATOR and so cannot point to one control; only a gap with
        // an id and a name is matched.
        if (!(button.style & TBBS_SEPARATOR) || button.id == ID_SEPARATOR || button.placedName.empty())
            continue;
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A name the control already has is kept, which also makes repeated calls harmless.
            if (child->property(kIdProperty).toLongLong() == button.id && child->accessibleName().isEmpty())
                child->setAccessibleName(QString::fromStdString(button.placedName));
        }
    }
}

// Makes the widget when a button first needs one, then fits its place, visibility and enabling to
// the item. An item turned into a separator keeps its widget hidden, ready for when it becomes a
// button again.
void CToolBar::Refresh(Button& button)
{
    const bool isButton = !(button.style & TBBS_SEPARATOR);
    if (isButton && !button.widget && HasWindow()) {
        // The callbacks keep the index, not the address, as the list's storage may move. This
        // holds only while items keep their order, and LoadToolBar, which replaces them, deletes
        // the widgets first.
        const int index = int(&button - buttons.data());
        button.widget = new ToolBarButton(GetSafeHwnd(), QString::fromStdString(button.tooltip),
                                          [this, index](bool hot) { SetHot(index, hot); });
        // Naming the widget as context ends the connection with it. Going by index instead of id
        // presses the right button even where an id occurs twice.
        QObject::connect(button.widget, &QAbstractButton::pressed, button.widget, [this, index] {
            SetStateAt(index, buttons[size_t(index)].state | TBSTATE_PRESSED);
        });
        QObject::connect(button.widget, &QAbstractButton::released, button.widget, [this, index] {
            SetStateAt(index, buttons[size_t(index)].state & ~TBSTATE_PRESSED);
        });
        QObject::connect(button.widget, &QAbstractButton::clicked, button.widget, [this, index] { Click(index); });
    }
    if (!button.widget)
        return;
    const Rect& r = button.rect;
    button.widget->setGeometry(r.left, r.top, r.Width(), r.Height());
    button.widget->setVisible(isButton && !(button.state & TBSTATE_HIDDEN));
    button.widget->setEnabled(TakesClicks(button.state));
}

void CToolBar::SetHot(int index, bool hot)
{
    const int item = hot ? index : -1;
    // A leave counts only from the button that is hot now. If the pointer enters item 3 before
    // item 2 reports its leave, the late report is ignored and 3 stays hot.
    if (hotItem == item || (!hot && hotItem != index))
        return;
    hotItem = item;
    Invalidate();
}

void CToolBar::Click(int index)
{
    DispatchScope dispatching;
    const Button& button = buttons[size_t(index)];
    if (owner && TakesClicks(button.state))
        owner->ExecuteCommand(button.id);
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    QPainter* painter = dc.Painter();
    if (!painter)
        return;
    const Rect client = GetClientRect();
    dc.FillSolidRect(client, RGB(240, 240, 240));
    for (int index = 0; index < GetCount(); ++index) {
        const Button& button = buttons[size_t(index)];
        if (button.style & TBBS_SEPARATOR)
            continue;
        const QRect r(button.rect.left + 1, button.rect.top + 1, button.rect.Width() - 2, button.rect.Height() - 2);
        // Pressed and checked look the same, and both take precedence over the hot frame.
        const bool down = button.state & (TBSTATE_PRESSED | TBSTATE_CHECKED);
        if (down || index == hotItem)
            painter->setPen(down ? Qt::darkGray : Qt::gray);
        else
            painter->setPen(Qt::NoPen);
        // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it
        // is made one pixel smaller to stay within `r`.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->setPen(TakesClicks(button.state) ? Qt::black : Qt::gray);
        // The tooltip text also serves as the button's face, wrapped to fit its width.
        painter->drawText(r, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(button.tooltip));
    }
}

} // namespace platform
