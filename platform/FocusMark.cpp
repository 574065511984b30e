#include "platform/FocusMark.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QStyleOption>
#include <QWidget>

namespace platform {
namespace {

// The two lines of the mark.
constexpr int kMarkWidth_px = 2;

// Black on a light background, white on a dark one (by the perceived
// brightness, 0 to 255).
QColor StandingOut(const QColor& background) {
    constexpr int kMiddleGray = 128;
    return qGray(background.rgb()) >= kMiddleGray ? QColor(Qt::black) : QColor(Qt::white);
}

// The one focus frame; it lives among the focused control's siblings and
// goes when their parent goes.
QPointer<QFocusFrame>& Frame() {
    static QPointer<QFocusFrame> frame;
    return frame;
}

void FrameAround(QWidget* control) {
    // A drop-down's open list has the focus only while it is open; the
    // frame comes back to the field when it closes.
    const bool framed = control && !control->isWindow() && control->window()->windowType() != Qt::Popup;
    QPointer<QFocusFrame>& frame = Frame();
    if (!framed) {
        if (frame) frame->setWidget(nullptr);
        return;
    }
    if (!frame) frame = new QFocusFrame(control->parentWidget());
    frame->setWidget(control);
}

}  // namespace

void PaintFocusMark(QPainter& painter, const QRect& rect, const QColor& highlight, const QColor& background) {
    if (rect.width() < 2 * kMarkWidth_px || rect.height() < 2 * kMarkWidth_px) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(highlight, 1));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(StandingOut(background), 1));
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
    painter.restore();
}

FocusMarkStyle::FocusMarkStyle() = default;

int FocusMarkStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) return kMarkWidth_px;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame around the control is its mark; inside, only a list marks
    // its current row, whether or not the focus came by the keyboard.
    if (!option || !painter || !qobject_cast<const QAbstractItemView*>(widget)) return;
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    const QColor background = focus && focus->backgroundColor.isValid() ? focus->backgroundColor
                                                                        : option->palette.color(QPalette::Base);
    PaintFocusMark(*painter, option->rect, option->palette.color(QPalette::Highlight), background);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (element != CE_FocusFrame || !option || !painter) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    PaintFocusMark(*painter, option->rect, option->palette.color(QPalette::Highlight),
                   option->palette.color(QPalette::Window));
}

void FollowFocusWithFrame() {
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { FrameAround(now); });
}

}  // namespace platform
