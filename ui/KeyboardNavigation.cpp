#include "ui/KeyboardNavigation.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>

#include <utility>

#include "platform/Guard.h"
#include "platform/WindowPlacement.h"

namespace ui {
namespace {

// Return or Enter (the keypad's too) without another modifier.
bool IsReturn(const QEvent& event) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class RowReturnFilter final : public QObject {
public:
    RowReturnFilter(QAbstractItemView& view, std::function<void()> act)
        : QObject(&view), view_(view), act_(std::move(act)) {
        view.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !IsReturn(*event) || !RowChosen())
            return false;
        // Claimed before the shortcuts are tried, so a default button bound
        // to Return in the window stays still; the press is used up here, so
        // a dialog's own default button does not see it either.
        event->accept();
        if (type == QEvent::KeyPress) platform::Guard(act_);
        return true;
    }

private:
    bool RowChosen() const {
        const QModelIndex row = view_.currentIndex();
        return row.isValid() && view_.selectionModel() && view_.selectionModel()->isSelected(row);
    }

    QAbstractItemView& view_;
    std::function<void()> act_;
};

// Chooses the preferred row of `view`, else its current row, the first when
// none is current, unless a row is chosen already; then runs `act`, the keys
// staying where they are.
void ChooseRow(QAbstractItemView& view, const std::function<void()>& act, const PreferredRow& preferred) {
    QItemSelectionModel* selection = view.selectionModel();
    const QAbstractItemModel* model = view.model();
    if (!selection || !model || selection->hasSelection()) return;
    QModelIndex row = preferred ? model->index(preferred(), 0, view.rootIndex()) : QModelIndex();
    if (!row.isValid()) row = view.currentIndex();
    if (!row.isValid()) row = model->index(0, 0, view.rootIndex());
    if (!row.isValid()) return;
    selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!act) return;
    const platform::KeysStayWhereTheyAre keys_stay;
    platform::Guard(act);
}

class TabChoiceFilter final : public QObject {
public:
    TabChoiceFilter(QAbstractItemView& view, std::function<void()> act, PreferredRow preferred)
        : QObject(&view), view_(view), act_(std::move(act)), preferred_(std::move(preferred)) {
        view.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) ChooseRow(view_, act_, preferred_);
        // The view's own focus handling goes on: it finds a current row now.
        return false;
    }

private:
    QAbstractItemView& view_;
    std::function<void()> act_;
    PreferredRow preferred_;
};

class ReturnChoiceFilter final : public QObject {
public:
    ReturnChoiceFilter(QWidget& box, QAbstractItemView& view, std::function<void()> act, PreferredRow preferred,
                       std::function<void()> nothing)
        : QObject(&box),
          view_(&view),
          act_(std::move(act)),
          preferred_(std::move(preferred)),
          nothing_(std::move(nothing)) {
        box.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Before the shortcuts are tried (a tool window's default button is
        // one) and before the key itself (a dialog's default button takes
        // what the box leaves).
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !IsReturn(*event) || !view_)
            return false;
        const QAbstractItemModel* model = view_->model();
        if (nothing_ && model && model->rowCount(view_->rootIndex()) == 0) {
            platform::Guard(nothing_);
        } else {
            ChooseRow(*view_, act_, preferred_);
        }
        return false;
    }

private:
    QPointer<QAbstractItemView> view_;
    std::function<void()> act_;
    PreferredRow preferred_;
    std::function<void()> nothing_;
};

}  // namespace

void ChainTabOrder(const std::vector<QWidget*>& controls) {
    for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void ActOnRow(QAbstractItemView& view, std::function<void()> act) {
    auto* filter = new RowReturnFilter(view, act);
    QObject::connect(&view, &QAbstractItemView::doubleClicked, filter,
                     [act = std::move(act)] { platform::Guard(act); });
}

void ChooseRowOnTab(QAbstractItemView& view, std::function<void()> act, PreferredRow preferred) {
    new TabChoiceFilter(view, std::move(act), std::move(preferred));
}

void ChooseRowOnReturn(QWidget& box, QAbstractItemView& view, std::function<void()> act, PreferredRow preferred,
                       std::function<void()> nothing) {
    new ReturnChoiceFilter(box, view, std::move(act), std::move(preferred), std::move(nothing));
}

void ClickOnKeys(QAbstractItemView& view, std::function<void()> act) {
    ChooseRowOnTab(view, act);
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentChanged, &view,
                     [act = std::move(act)](const QModelIndex& current, const QModelIndex& previous) {
                         if (!current.isValid() || !previous.isValid()) return;
                         if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
                         const platform::KeysStayWhereTheyAre keys_stay;
                         platform::Guard(act);
                     });
}

}  // namespace ui
