#pragma once

#include <QWidget>

namespace platform {

class CWnd;

// The Qt window behind every window the layer creates itself: it hands
// painting, timers, keys and the close box to its CWnd.
class LayerWidget : public QWidget {
public:
    LayerWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags, bool staticEdge);

    // The CWnd is going away first; the window then handles nothing more.
    void Disown() { owner = nullptr; }
    bool HasStaticEdge() const { return staticEdge; }
    int EdgeWidth() const { return staticEdge ? 1 : 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintEdge(QPainter& painter);

    CWnd* owner;
    bool staticEdge;
};

} // namespace platform
