#pragma once

#include <cstdint>

#include <QProxyStyle>

class QAction;
class QMenuBar;

namespace platform {

class CMenu;

// The style of a menu bar whose entries may be drawn by their menu: an
// adopted entry's cell has the size its menu's MeasureItem gives and is
// painted by its DrawItem; the area right of the cells goes to the last
// entry's DrawItem when that entry is adopted. Margins and spacing are
// none, so the cells touch and the bar is as high as its highest cell.
// Everything else, keys and mnemonics included, is the application style's.
class OwnerDrawMenuBarStyle : public QProxyStyle {
public:
    // Installs the style on the bar once; the bar owns it.
    static void InstallOn(QMenuBar* bar);

    // Marks an entry as drawn by `menu`, with the data handed to it.
    static void Adopt(QAction* action, CMenu* menu, uintptr_t itemData);
    // Unmarks an entry `menu` adopted.
    static void Forget(QAction* action, const CMenu* menu);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

private:
    OwnerDrawMenuBarStyle() = default;
    bool DrawEntry(QAction* action, const QStyleOption* option, QPainter* painter, const QRect& cell) const;
};

} // namespace platform
