#pragma once

#include <QProxyStyle>

class QAbstractScrollArea;
class QScrollBar;

namespace platform {

// Scroll bars drawn as the system draws them: a light track and a darker,
// framed thumb. The toolkit's own look is the other way round (a light
// thumb in a grey groove), and users took the grey groove below a thumb at
// the top for a thumb at the bottom. The arrows keep the toolkit's look.
class ScrollBarLook : public QProxyStyle {
public:
    static void Apply(QScrollBar* bar);
    static void Apply(QAbstractScrollArea* area);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    ScrollBarLook() = default;
    static ScrollBarLook* Shared();
};

} // namespace platform
