#pragma once

#include <QWidget>

class QPainter;
class QScrollBar;

namespace platform {

class CWnd;

// The Qt window behind every window the layer creates itself. Its events
// reach its CWnd through the message router like those of any bound window;
// it adds the optional sunken edge around the client area.
class LayerWidget : public QWidget {
public:
    LayerWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags, bool staticEdge);

    // The CWnd is going away first; the window then handles nothing more.
    void Disown() { owner = nullptr; }
    bool HasStaticEdge() const { return staticEdge; }
    int EdgeWidth() const { return staticEdge ? 1 : 0; }
    void PaintEdge(QPainter& painter);

    // The window's own horizontal bar, made on first use; null when absent.
    QScrollBar* HorizontalBar(bool make);
    void ShowBar(bool show);
    // The height the shown bar takes from the client area.
    int BarHeight() const;
    // The client area inside the edge and above the bar.
    QSize ClientSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceBar();

    CWnd* owner;
    bool staticEdge;
    QScrollBar* horizontalBar = nullptr;
};

} // namespace platform
