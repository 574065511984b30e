#pragma once
// Controls of the calendar window: the graphic buttons of the top and
// bottom bars (a click, and a mouse-up that reports the button: 1 left, 2
// right), reached by Tab and pressed by Space or Enter as well, and the
// month-grid page that shows a persistent picture surface. (The home-page
// link and the font samples are ui::ClickLabel.)
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/ImageSurface.h"

namespace vu {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

class GraphicButton final : public QToolButton {
public:
    GraphicButton(const QString& caption, const QString& tip, QWidget* parent);

    // Runs on the release of any mouse button over the button, with the
    // button's number; the left button's click follows as usual.
    std::function<void(int button)> onMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool right_pressed_ = false;
};

// The month grid page PicCal(0): shows the pixels of its surface, which
// keeps what was drawn until the next drawing.
class MonthPicture final : public QWidget {
public:
    explicit MonthPicture(QWidget* parent);

    platform::ImageSurface& Surface() { return *surface_; }
    // Makes the surface the widget's size (new area white); true when it
    // changed.
    bool FitSurface();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<platform::ImageSurface> surface_;
};

}  // namespace vu
