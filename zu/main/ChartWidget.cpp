#include "zu/main/ChartWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "chart/Projector.h"
#include "platform/FocusMark.h"
#include "platform/Guard.h"
#include "ui/ButtonKeys.h"

namespace zu {
namespace {

// Qt's ratio of a screen of whole ratio may come a rounding off it.
constexpr double kRatioSlack = 1e-6;

}  // namespace

ChartWidget::ChartWidget(QWidget* parent)
    : QWidget(parent), surface_(std::make_unique<platform::ImageSurface>(1, 1)) {
    setObjectName("Picture1");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The chart is the window's content, focused from the start.
    platform::LeaveFocusUnmarked(*this);
}

void ChartWidget::SetRubberBand(const QLine& line, bool visible) {
    band_ = line;
    band_visible_ = visible;
    update();
}

void ChartWidget::Run(const std::function<void()>& handler) {
    if (guard) {
        guard(handler);
    } else {
        platform::Guard(handler);
    }
}

bool ChartWidget::FitSurface() {
    // A screen between whole ratios (1.5) gets the chart at the next whole
    // one, shown scaled down: never less sharp than the screen.
    const int ratio = std::max(1, static_cast<int>(std::ceil(devicePixelRatioF() - kRatioSlack)));
    const bool changed = ratio != surface_->PixelRatio();
    surface_->Resize(std::max(1, width()), std::max(1, height()), ratio);
    return changed;
}

bool ChartWidget::event(QEvent* event) {
    // Claimed before the window's shortcuts are tried: on the chart these
    // keys are the menu's.
    if (event->type() == QEvent::ShortcutOverride &&
        ui::ButtonOfKey(static_cast<const QKeyEvent&>(*event)) == ui::ButtonKey::Right) {
        event->accept();
        return true;
    }
    // Moved to a screen of another device pixel ratio, or the screen's
    // changed: the chart is drawn anew at the new one.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        if (FitSurface() && onPixelRatioChange) Run(onPixelRatioChange);
    }
    return QWidget::event(event);
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The image carries the surface's pixel ratio: drawn at the surface's
    // size, one image pixel to a device pixel unless the screen's ratio is
    // not whole.
    const double ratio = painter.device()->devicePixelRatioF();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != surface_->PixelRatio());
    painter.drawImage(0, 0, surface_->Image());
    const int drawn_width = surface_->PixelWidth(), drawn_height = surface_->PixelHeight();
    // Area the last drawing did not cover yet (the window just grew).
    if (drawn_width < width()) painter.fillRect(drawn_width, 0, width() - drawn_width, height(), Qt::black);
    if (drawn_height < height()) painter.fillRect(0, drawn_height, width(), height() - drawn_height, Qt::black);
    if (band_visible_) {
        if (ratio == 1) {
            painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
            painter.drawLine(band_);
        } else {
            // As the surface draws a one-pixel line at this ratio: a pixel
            // wide and stepping by device pixels, over the pixels of its
            // ends (the centres of the pixels, not their corners).
            QPen pen(Qt::white, std::max(1.0, std::round(ratio)), Qt::DotLine);
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.drawLine(QLineF(band_).translated(0.5, 0.5));
        }
    }
}

void ChartWidget::resizeEvent(QResizeEvent*) { FitSurface(); }

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) Run([&] { onMouseDown(*event); });
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) Run([&] { onMouseMove(*event); });
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseUp) Run([&] { onMouseUp(*event); });
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onDoubleClick) Run([&] { onDoubleClick(*event); });
}

void ChartWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (onWheel) Run([&] { onWheel(event->angleDelta().y()); });
}

QPoint ChartWidget::KeyPressPoint() const {
    const QPoint pointer = QCursor::pos();
    // Over the chart itself: not beside it, nor over a window in front of it.
    if (QApplication::widgetAt(pointer) == this) return mapFromGlobal(pointer);
    // The pixel the drawing puts the view's centre on.
    return {chart::RoundPixel(width() / 2.0), chart::RoundPixel(height() / 2.0)};
}

void ChartWidget::keyPressEvent(QKeyEvent* event) {
    if (ui::ButtonOfKey(*event) != ui::ButtonKey::Right) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // One menu for one press, however long the key is held.
    if (!event->isAutoRepeat()) PressRightByKey();
}

void ChartWidget::PressRightByKey() {
    if (!onMouseDown) return;
    const QPoint at = KeyPressPoint();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), mapToGlobal(QPointF(at)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    Run([&] { onMouseDown(press); });
}

void ChartWidget::contextMenuEvent(QContextMenuEvent* event) {
    // Where the platform also makes the context-menu key a menu request,
    // the key's press opens the menu.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

}  // namespace zu
