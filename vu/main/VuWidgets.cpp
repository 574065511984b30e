#include "vu/main/VuWidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vu {
namespace {

// Return or Enter (the keypad's too) without another modifier.
bool IsEnterKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

}  // namespace

GraphicButton::GraphicButton(const QString& caption, const QString& tip, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setToolTip(tip);
    setAutoRaise(false);
    // Reached by Tab; a click leaves the focus where it was, so a year or
    // month being typed is not entered by stepping from it.
    setFocusPolicy(Qt::TabFocus);
}

void GraphicButton::keyPressEvent(QKeyEvent* event) {
    // Space presses it as any button; Enter as the focused button of a
    // dialog does.
    if (IsEnterKey(*event)) {
        click();
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void GraphicButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        right_pressed_ = true;
        event->accept();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void GraphicButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool right = event->button() == Qt::RightButton;
    if (!right) QToolButton::mouseReleaseEvent(event);
    const bool was_pressed = right ? right_pressed_ : true;
    if (right) right_pressed_ = false;
    if (!was_pressed || !rect().contains(event->position().toPoint())) return;
    if (onMouseUp) onMouseUp(right ? kRightButton : event->button() == Qt::LeftButton ? kLeftButton : 4);
    if (right) event->accept();
}

MonthPicture::MonthPicture(QWidget* parent)
    : QWidget(parent), surface_(std::make_unique<platform::ImageSurface>(1, 1)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the month takes the keyboard from the year and month fields.
    setFocusPolicy(Qt::ClickFocus);
}

bool MonthPicture::FitSurface() {
    const int w = std::max(1, width()), h = std::max(1, height());
    if (surface_->PixelWidth() == w && surface_->PixelHeight() == h) return false;
    surface_->Resize(w, h);
    return true;
}

void MonthPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, surface_->Image());
}

}  // namespace vu
