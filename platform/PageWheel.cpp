#include "platform/PageWheel.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace platform {
namespace {

// Hovering with the wheel would focus the control first and then turn it.
void DropWheelFocus(QWidget& control) {
    if (TakesWheel(control) && control.focusPolicy() == Qt::WheelFocus) control.setFocusPolicy(Qt::StrongFocus);
}

// The nearest scroll area that `control` lies on, within its window.
QAbstractScrollArea* PageOf(QWidget& control) {
    for (QWidget* up = control.parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (area && area->viewport()->isAncestorOf(&control)) return area;
    }
    return nullptr;
}

// Watches every widget on the area: a new child is watched in turn, a
// control has its focus policy set once it is whole (at its polish), and the
// wheel over an unfocused control goes to the page.
class PageWheelFilter final : public QObject {
public:
    explicit PageWheelFilter(QAbstractScrollArea& area) : QObject(&area) { setObjectName(kName); }
    static constexpr const char* kName = "PageWheelFilter";

    void Watch(QWidget& widget) {
        // Another window (a combo box's list, a dialog) is not on the page.
        if (widget.isWindow()) return;
        widget.installEventFilter(this);
        DropWheelFocus(widget);
        for (QObject* child : widget.children()) {
            if (child->isWidgetType()) Watch(*static_cast<QWidget*>(child));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ChildAdded: {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child->isWidgetType()) Watch(*static_cast<QWidget*>(child));
                break;
            }
            case QEvent::Polish:
                DropWheelFocus(*static_cast<QWidget*>(watched));
                break;
            case QEvent::Wheel: {
                auto& control = *static_cast<QWidget*>(watched);
                if (!TakesWheel(control) || control.hasFocus()) break;
                QAbstractScrollArea* page = PageOf(control);
                if (!page) break;
                const auto& wheel = *static_cast<QWheelEvent*>(event);
                QWidget* view = page->viewport();
                QWheelEvent moved(view->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(),
                                  wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(), wheel.modifiers(),
                                  wheel.phase(), wheel.inverted(), wheel.source(), wheel.pointingDevice());
                QCoreApplication::sendEvent(view, &moved);
                event->accept();
                return true;
            }
            default:
                break;
        }
        return false;
    }
};

}  // namespace

bool TakesWheel(const QWidget& control) {
    if (qobject_cast<const QScrollBar*>(&control)) return false;
    return qobject_cast<const QComboBox*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control) ||
           qobject_cast<const QAbstractSlider*>(&control);
}

void WheelScrollsPage(QAbstractScrollArea& area) {
    // Once per area.
    if (area.findChild<QObject*>(PageWheelFilter::kName, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new PageWheelFilter(area);
    // The viewport's children: the scrolled widget, set now or later.
    filter->Watch(*area.viewport());
}

}  // namespace platform
