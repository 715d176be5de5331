#pragma once

#include <QAbstractButton>

#include <functional>

namespace platform {

// The part of a toolbar button the user reaches: it takes the mouse, shows
// the tooltip and names the button to assistive technology. The toolbar
// paints the button itself, so this draws nothing.
class ToolBarButton : public QAbstractButton {
public:
    ToolBarButton(QWidget* toolbar, const QString& name, std::function<void(bool hot)> onHot);

    // The toolbar's object is going first; the button then tells it nothing.
    void Disown();

protected:
    void paintEvent(QPaintEvent*) override {}
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::function<void(bool)> onHot;
};

} // namespace platform
