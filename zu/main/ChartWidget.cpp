#include "zu/main/ChartWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "chart/Projector.h"
#include "platform/FocusMark.h"
#include "platform/Guard.h"
#include "ui/ButtonKeys.h"

namespace zu {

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

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, surface_->Image());
    const QSize drawn = surface_->Image().size();
    // Area the last drawing did not cover yet (the window just grew).
    if (drawn.width() < width()) painter.fillRect(drawn.width(), 0, width() - drawn.width(), height(), Qt::black);
    if (drawn.height() < height()) painter.fillRect(0, drawn.height(), width(), height() - drawn.height(), Qt::black);
    if (band_visible_) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawLine(band_);
    }
}

void ChartWidget::resizeEvent(QResizeEvent*) {
    surface_->Resize(std::max(1, width()), std::max(1, height()));
}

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

bool ChartWidget::event(QEvent* event) {
    // Claimed before the window's shortcuts are tried: on the chart these
    // keys are the menu's.
    if (event->type() == QEvent::ShortcutOverride &&
        ui::ButtonOfKey(static_cast<const QKeyEvent&>(*event)) == ui::ButtonKey::Right) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ChartWidget::keyPressEvent(QKeyEvent* event) {
    if (ui::ButtonOfKey(*event) != ui::ButtonKey::Right) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // One menu for one press, however long the key is held.
    if (event->isAutoRepeat() || !onMouseDown) return;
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
