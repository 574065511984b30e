#pragma once
// The chart surface `Picture1`: a widget that shows the pixels of a persistent
// image surface, with an overlay for the rubber band. Resizing the widget
// resizes the surface (the main window's resize handler then redraws); mouse
// and wheel events go to the handlers the main window sets. The surface has
// the widget's size and the device pixel ratio of its screen, so the chart
// is drawn at the screen's resolution.
#include <QLine>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/ImageSurface.h"

namespace zu {

class ChartWidget final : public QWidget {
public:
    explicit ChartWidget(QWidget* parent);

    platform::ImageSurface& Surface() { return *surface_; }

    // Runs when the screen's device pixel ratio changed under the widget
    // (the surface has taken the new one and waits to be drawn again).
    std::function<void()> onPixelRatioChange;

    // The rubber band: a line over the chart between two pixels.
    void SetRubberBand(const QLine& line, bool visible);
    const QLine& RubberBand() const { return band_; }
    bool RubberBandVisible() const { return band_visible_; }

    // What the context-menu key and Shift+F10 do on the chart: the right
    // button pressed where the pointer is over the chart, else at its centre.
    void PressRightByKey();

    // Runs each handler below (the main window's guard); unset, they run
    // inside the platform guard.
    std::function<void(const std::function<void()>&)> guard;
    std::function<void(QMouseEvent&)> onMouseDown;
    std::function<void(QMouseEvent&)> onMouseMove;
    std::function<void(QMouseEvent&)> onMouseUp;
    std::function<void(QMouseEvent&)> onDoubleClick;
    // The wheel's angle delta in eighths of a degree (120 per notch).
    std::function<void(int angle_delta)> onWheel;

protected:
    // A change of the screen's pixel ratio redraws the chart; the menu keys
    // are claimed before the window's shortcuts.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The context-menu key and Shift+F10 press the right button
    // (PressRightByKey, the keyboard user's way to the chart's menu); other
    // keys go on to the window.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Run(const std::function<void()>& handler);
    // Where a key presses the right button, in the chart's coordinates.
    QPoint KeyPressPoint() const;
    // The surface to the widget's size and device pixel ratio; true when the
    // ratio changed.
    bool FitSurface();

    std::unique_ptr<platform::ImageSurface> surface_;
    QLine band_;
    bool band_visible_ = false;
};

}  // namespace zu
