#include "platform/FocusMark.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QStyleOption>
#include <QWidget>

namespace platform {
namespace {

// The two lines of the mark.
constexpr int kMarkWidth_px = 2;
constexpr const char* kRingName = "FocusRing";
constexpr const char* kUnmarked = "focusUnmarked";

// Black on a light background, white on a dark one (by the perceived
// brightness, 0 to 255).
QColor StandingOut(const QColor& background) {
    constexpr int kMiddleGray = 128;
    return qGray(background.rgb()) >= kMiddleGray ? QColor(Qt::black) : QColor(Qt::white);
}

// The frame around the focused control: a see-through widget laid over it
// among its siblings, shaped as a ring just outside it. Where the control
// meets the edge of what holds it (a text filling its window), the ring
// lies just inside the control there, so the whole mark is always seen.
// Qt's QFocusFrame would clip the ring there instead.
//
// The ring is no part of what holds the control: a splitter takes each new
// child as a pane of its own (Qt's file dialog lays its side panel in one),
// and other containers of Qt's or a program's may act on a new child too.
// As with QFocusFrame, the ring's parent hears of it neither coming nor
// going: the ring is made without a parent and is told so before it is
// given one.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget& holder) {
        setAttribute(Qt::WA_NoChildEventsForParent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(kRingName);
        setParent(&holder);
    }

    void Follow(QWidget* control) {
        if (control_ == control) return;
        if (control_) control_->removeEventFilter(this);
        if (holder_) holder_->removeEventFilter(this);
        control_ = control;
        holder_ = control ? control->parentWidget() : nullptr;
        if (!control_ || !holder_) {
            hide();
            return;
        }
        control_->installEventFilter(this);
        holder_->installEventFilter(this);
        Place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange:
                if (watched == control_ || (watched == holder_ && event->type() == QEvent::Resize)) Place();
                break;
            case QEvent::ParentChange:
                if (watched == control_) {
                    QWidget* control = control_;
                    Follow(nullptr);
                    Follow(control);
                }
                break;
            default:
                break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawControl(QStyle::CE_FocusFrame, &option, &painter, this);
    }

private:
    void Place() {
        if (!control_ || !holder_ || !control_->isVisible()) {
            hide();
            return;
        }
        // Whatever gathers a window's children elsewhere (a page made to
        // scroll) may have taken the ring along. The move is heard by
        // neither parent (Qt::WA_NoChildEventsForParent).
        if (parentWidget() != holder_) setParent(holder_);
        const int width = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
        const int height = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
        const QRect outer = control_->geometry().adjusted(-width, -height, width, height).intersected(holder_->rect());
        if (outer.width() <= 2 * width || outer.height() <= 2 * height) {
            hide();
            return;
        }
        setGeometry(outer);
        setMask(QRegion(rect()) - QRegion(rect().adjusted(width, height, -width, -height)));
        raise();
        show();
        update();
    }

    QPointer<QWidget> control_;
    QPointer<QWidget> holder_;
};

// The one ring; it lives among the focused control's siblings and goes when
// their parent goes.
QPointer<FocusRing>& Ring() {
    static QPointer<FocusRing> ring;
    return ring;
}

void RingAround(QWidget* control) {
    // A drop-down's open list has the focus only while it is open; the ring
    // comes back to the field when it closes.
    const bool ringed = control && !control->isWindow() && control->window()->windowType() != Qt::Popup &&
                        !control->property(kUnmarked).toBool();
    QPointer<FocusRing>& ring = Ring();
    if (!ringed) {
        if (ring) ring->Follow(nullptr);
        return;
    }
    if (!ring) ring = new FocusRing(*control->parentWidget());
    ring->Follow(control);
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

void LeaveFocusUnmarked(QWidget& content) { content.setProperty(kUnmarked, true); }

bool IsFocusRing(const QWidget& widget) { return dynamic_cast<const FocusRing*>(&widget) != nullptr; }

void FollowFocusWithRing() {
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { RingAround(now); });
}

}  // namespace platform
