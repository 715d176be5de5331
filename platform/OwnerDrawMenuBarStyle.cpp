/*
 * Lets menus size and paint their own entries on a Qt menu bar by answering the style calls the
 * bar makes. Adopt stores the menu's address and the item data as properties on the action. Layout
 * then finds the action by its title and asks the menu for a size, while painting finds it by
 * position and hands the menu a context over Qt's painter. Only the bare address is kept, so an
 * entry must be forgotten before its menu is destroyed. Entries that were not adopted go to the
 * base style.
 */
#include "platform/OwnerDrawMenuBarStyle.h"

#include <QAction>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "platform/DeviceContext.h"
#include "platform/Menu.h"

namespace platform {

namespace {

constexpr char kMenuProperty[] = "wendmoorOwnerDrawMenu";
constexpr char kDataProperty[] = "wendmoorOwnerDrawData";

CMenu* DrawingMenuOf(const QAction* action)
{
    // An action that was not adopted lacks the property, and the invalid value converts to 0,
    // hence a null menu.
    return action ? reinterpret_cast<CMenu*>(action->property(kMenuProperty).value<quintptr>()) : nullptr;
}

uintptr_t ItemDataOf(const QAction* action)
{
    return uintptr_t(action->property(kDataProperty).value<quintptr>());
}

unsigned CommandOf(const QAction* action)
{
    // An entry that opens a submenu has no command of its own and is reported as unsigned(-1).
    return action->menu() ? unsigned(-1) : action->data().toUInt();
}

// The bar's entry an option describes while the bar lays out its cells:
// titles on one bar are distinct, so the title finds it.
QAction* EntryTitled(const QWidget* widget, const QString& title)
{
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    if (!bar)
        return nullptr;
    for (QAction* action : bar->actions()) {
        // Matching adopted entries alone is what lets sizeFromContents call the menu without a
        // null check.
        if (action->text() == title && DrawingMenuOf(action))
            return action;
    }
    return nullptr;
}

unsigned StateOf(const QStyleOption& option)
{
    unsigned state = 0;
    if (option.state & QStyle::State_Selected)
        state |= ODS_SELECTED;
    // A disabled entry gets both bits, so one that is also selected yields 0x0001 | 0x0002 |
    // 0x0004 = 0x0007.
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_GRAYED | ODS_DISABLED;
    return state;
}

} // namespace

void OwnerDrawMenuBarStyle::InstallOn(QMenuBar* bar)
{
    if (dynamic_cast<OwnerDrawMenuBarStyle*>(bar->style()))
        return;
    auto* style = new OwnerDrawMenuBarStyle();
    // QWidget::setStyle does not take ownership, so the parent link is what deletes the style
    // along with the bar.
    style->setParent(bar);
    bar->setStyle(style);
}

void OwnerDrawMenuBarStyle::Adopt(QAction* action, CMenu* menu, uintptr_t itemData)
{
    action->setProperty(kMenuProperty, QVariant::fromValue(quintptr(menu)));
    action->setProperty(kDataProperty, QVariant::fromValue(quintptr(itemData)));
}

void OwnerDrawMenuBarStyle::Forget(QAction* action, const CMenu* menu)
{
    // Keeps a menu from unmarking an entry that another menu has adopted since.
    if (DrawingMenuOf(action) != menu)
        return;
    // Setting an invalid QVariant removes a dynamic property altogether.
    action->setProperty(kMenuProperty, QVariant());
    action->setProperty(kDataProperty, QVariant());
}

QSize OwnerDrawMenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                              const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    QAction* action = type == CT_MenuBarItem && item ? EntryTitled(widget, item->text) : nullptr;
    if (!action)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_MENU;
    measure.itemID = CommandOf(action);
    measure.itemData = ItemDataOf(action);
    DrawingMenuOf(action)->MeasureItem(&measure);
    // The menu's answer replaces the size Qt proposed, with no margin added.
    return QSize(int(measure.itemWidth), int(measure.itemHeight));
}

bool OwnerDrawMenuBarStyle::DrawEntry(QAction* action, const QStyleOption* option, QPainter* painter,
                                      const QRect& cell) const
{
    CMenu* menu = DrawingMenuOf(action);
    if (!menu)
        return false;
    CDC dc(painter);
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_MENU;
    draw.itemID = CommandOf(action);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = StateOf(*option);
    draw.pDC = &dc;
    // The right and bottom edges lie one past the last pixel: left 10 and width 50 give 60, where
    // QRect::right() would give 59.
    draw.rcItem = Rect{cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()};
    draw.itemData = ItemDataOf(action);
    // Pen, font or clip changes the menu makes on the shared painter end here and do not reach the
    // entries drawn after it.
    painter->save();
    menu->DrawItem(&draw);
    painter->restore();
    return true;
}

void OwnerDrawMenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const
{
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    if (bar && element == CE_MenuBarItem) {
        // The action is looked up under the middle of the cell being painted. If there is none, or
        // it was not adopted, DrawEntry returns false and the base style paints the cell.
        QAction* action = bar->actionAt(option->rect.center());
        if (DrawEntry(action, option, painter, option->rect))
            return;
    }
    // The last entry is given its own cell here, not the empty area's rectangle, so covering the
    // rest is up to its DrawItem.
    if (bar && element == CE_MenuBarEmptyArea && !bar->actions().isEmpty()) {
        QAction* last = bar->actions().last();
        // Copying the base option is enough, as DrawEntry reads nothing but the state from it. The
        // selected bit is cleared so that this call does not report the last entry as selected.
        QStyleOption plain(*option);
        plain.state &= ~QStyle::State_Selected;
        if (DrawEntry(last, &plain, painter, bar->actionGeometry(last)))
            return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int OwnerDrawMenuBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuBarPanelWidth:
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int OwnerDrawMenuBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                     QStyleHintReturn* returnData) const
{
    // A disabled cell (the bar's filler) is passed over by the arrows.
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace platform
