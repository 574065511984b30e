/*
 * A QListView that lays out rows of one height by itself. The row size is taken once from the
 * delegate's hint for the last row and cached. Every geometry question is then answered by
 * arithmetic on that size instead of a layout of each row, so a model of a million rows shows at
 * once. This covers the row at a y, visual rects, scroll ranges, painting and selection.
 * doItemsLayout drops the cached size so that the next question measures again. In ScrollPerItem
 * mode the vertical bar counts rows; verticalOffset and scrollContentsBy turn its value into
 * pixels.
 */
#include "zu/core/LongListView.h"

#include <QAccessible>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace zu {

// Uniform sizes are set for QListView's own code paths too.
LongListView::LongListView(QWidget* parent) : QListView(parent) { setUniformItemSizes(true); }

// With no model there are 0 rows. Row and Usable need a model, so callers check Rows() first.
int LongListView::Rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

QModelIndex LongListView::Row(int row) const { return model()->index(row, modelColumn(), rootIndex()); }

bool LongListView::Usable(int row) const { return (model()->flags(Row(row)) & Qt::ItemIsEnabled) != 0; }

// The hint for the last row stands for every row. An empty model gives 0×1, so no division by the
// height can divide by zero.
QSize LongListView::RowSize() const {
    if (Rows() == 0) return {0, 1};
    if (!row_size_.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex last = Row(Rows() - 1);
        if (const QAbstractItemDelegate* delegate = itemDelegateForIndex(last)) row_size_ = delegate->sizeHint(option, last);
        // A row is a pixel high at least, so rows can be counted by height.
        row_size_.setHeight(std::max(row_size_.height(), 1));
    }
    return row_size_;
}

QSize LongListView::ContentsSize() const {
    const QSize row = RowSize();
    return {row.width(), Rows() * row.height()};
}

// Example: with a height of 16, y 40 gives row 2. A y past the last row gives -1.
int LongListView::RowAtContentsY(int y) const {
    if (y < 0 || Rows() == 0) return -1;
    const int row = y / RowSize().height();
    return row < Rows() ? row : -1;
}

// At least 1, so paging and scrolling still move when a row is taller than the viewport.
int LongListView::RowsSeen() const { return std::max(1, viewport()->height() / RowSize().height()); }

void LongListView::doItemsLayout() {
    // The rows' size is taken again from the rows as they now are.
    row_size_ = QSize();
    QAbstractItemView::doItemsLayout();
}

// The sign is flipped right to left, matching scrollContentsBy's flip of dx.
int LongListView::horizontalOffset() const {
    return isRightToLeft() ? -horizontalScrollBar()->value() : horizontalScrollBar()->value();
}

// In per-item mode the bar's value is a row count. Example: value 5 with a row height of 16 gives
// 80 pixels.
int LongListView::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    return verticalScrollMode() == ScrollPerItem ? value * RowSize().height() : value;
}

QRect LongListView::visualRect(const QModelIndex& index) const {
    // An index of another parent or column, or past the rows, gets an empty rect. scrollTo and
    // indexAt treat that as not shown.
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn() || index.row() >= Rows())
        return {};
    // A row is as wide as the widest of itself, all rows and the viewport.
    const QSize row = RowSize();
    const int width = std::max(row.width(), viewport()->width());
    return {-horizontalOffset(), index.row() * row.height() - verticalOffset(), width, row.height()};
}

QModelIndex LongListView::indexAt(const QPoint& point) const {
    const int row = RowAtContentsY(point.y() + verticalOffset());
    if (row < 0) return {};
    const QModelIndex index = Row(row);
    // The point must also fall inside the row's rect across, not just on its height.
    return visualRect(index).contains(point) ? index : QModelIndex();
}

// With EnsureVisible and the row already fully seen, the row is only repainted. Otherwise the
// bar's new value is computed as a top row in per-item mode, or as a pixel shift in pixel mode.
void LongListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.parent() != rootIndex() || index.column() != modelColumn()) return;
    const QRect rect = visualRect(index);
    if (!rect.isValid()) return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    const bool above = hint == EnsureVisible && rect.top() < area.top();
    const bool below = hint == EnsureVisible && rect.bottom() > area.bottom();
    int value = verticalScrollBar()->value();
    if (verticalScrollMode() == ScrollPerItem) {
        if (above) hint = PositionAtTop;
        if (below && !above) hint = PositionAtBottom;
        // The rows that fit whole from this one up.
        const int fit = std::min(index.row() + 1, RowsSeen());
        switch (hint) {
            case PositionAtTop: value = index.row(); break;
            // For row 20 with 10 rows seen, the value becomes 11, so rows 11..20 are shown.
            // PositionAtCenter gives 15.
            case PositionAtBottom: value = index.row() - fit + 1; break;
            case PositionAtCenter: value = index.row() - fit / 2; break;
            default: break;
        }
    } else if (hint == PositionAtTop || above) {
        value += rect.top();
    } else if (hint == PositionAtBottom || below) {
        // Scrolls so the row's bottom meets the viewport's bottom. The shift never goes past the
        // row's top, so a row taller than the viewport shows its top.
        value += std::min(rect.top(), rect.bottom() - area.height() + 1);
    } else if (hint == PositionAtCenter) {
        value += rect.top() - (area.height() - rect.height()) / 2;
    }
    verticalScrollBar()->setValue(value);
}

// Rows that are not enabled are skipped. When none is found in the direction of the move, the
// current row stays. Home and End go to the first or last row whether or not it is usable. Left
// and Right leave the row as it is.
QModelIndex LongListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = Rows();
    if (rows == 0) return {};
    const QModelIndex current = currentIndex();
    // The first row from `row` on, or back, that can be chosen; -1 for none.
    const auto usable_from = [&](int row, int step) {
        while (row >= 0 && row < rows && !Usable(row)) row += step;
        return row >= 0 && row < rows ? row : -1;
    };
    if (!current.isValid()) {
        const int row = usable_from(0, 1);
        return row < 0 ? QModelIndex() : Row(row);
    }
    // A page moves by the rows seen whole, less the one moved from.
    const int page = RowSize().height() >= viewport()->height() ? 1 : std::max(1, RowsSeen() - 1);
    int row = current.row();
    switch (action) {
        case MoveUp:
        case MovePrevious: row = usable_from(row - 1, -1); break;
        case MoveDown:
        case MoveNext: row = usable_from(row + 1, 1); break;
        // Page up starts a page above (clamped to row 0) and searches downward for a usable row.
        // Page down mirrors this.
        case MovePageUp: row = usable_from(std::max(0, row - page), 1); break;
        case MovePageDown: row = usable_from(std::min(rows - 1, row + page), -1); break;
        case MoveHome: return Row(0);
        case MoveEnd: return Row(rows - 1);
        case MoveLeft:
        case MoveRight: break;
    }
    return row < 0 ? current : Row(row);
}

// A 1×1 rect, a click, selects one row. Otherwise the rows at the rect's top and bottom bound the
// selection. Both ends must be usable, or an empty selection is passed with the command, so its
// clearing flags still take effect.
void LongListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel()) return;
    const int dy = verticalOffset();
    const int rows = Rows();
    // The row a point of the contents falls on, the end of the last row
    // counting as that row.
    const int height = RowSize().height();
    // Example: with 5 rows of 16, y 80 is the end of the last row and maps to row 4; y 81 gives
    // -1.
    const auto row_at = [&](int y) { return y < 0 || y > rows * height ? -1 : std::min(rows - 1, y / height); };
    int first = row_at(rect.top() + dy);
    int last = rect.width() == 1 && rect.height() == 1 ? first : row_at(rect.bottom() + dy);
    if (state() == DragSelectingState && rows > 0) {
        // Every row the rectangle drawn crosses.
        const QRect drawn = rect.normalized().translated(0, dy);
        first = std::max(0, drawn.top() / height);
        last = std::min(rows - 1, drawn.bottom() / height);
        // A drawn rectangle wholly above the contents, or one crossing no row, selects nothing.
        if (drawn.bottom() < 0 || first > last) first = last = -1;
    }
    QItemSelection selection;
    if (first >= 0 && last >= 0 && Usable(first) && Usable(last))
        selection.select(Row(std::min(first, last)), Row(std::max(first, last)));
    selectionModel()->select(selection, command);
}

// Each range gives one rect spanning its top and bottom rows; ranges wholly off screen add
// nothing.
QRegion LongListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect seen = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex()) continue;
        if (modelColumn() < range.left() || modelColumn() > range.right()) continue;
        const QRect rect = visualRect(Row(range.top())) | visualRect(Row(range.bottom()));
        if (rect.intersects(seen)) region += rect;
    }
    return region;
}

void LongListView::paintEvent(QPaintEvent* event) {
    const int rows = Rows();
    if (rows == 0) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const int height = RowSize().height();
    const int dy = verticalOffset();
    // Only rows meeting the exposed rect are painted. Example: height 16, offset 160 and exposed y
    // 0..99 give rows 10..16.
    const int first = std::max(0, (event->rect().top() + dy) / height);
    const int last = std::min(rows - 1, (event->rect().bottom() + dy) / height);
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = Row(row);
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        // In an enabled view, rows that are not enabled are drawn disabled with the Disabled
        // colour group.
        if (enabled) {
            const bool usable = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            option.state.setFlag(QStyle::State_Enabled, usable);
            option.palette.setCurrentColorGroup(usable ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState) option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == hover_);
        // The alternate background is drawn without the selected state. The delegate then draws
        // the selection over it.
        if (alternatingRowColors()) {
            option.features.setFlag(QStyleOptionViewItem::Alternate, (row & 1) != 0);
            const QStyle::State kept = option.state;
            option.state &= ~QStyle::State_Selected;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            option.state = kept;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void LongListView::updateGeometries() {
    const int rows = Rows();
    // With nothing to show, both bars get an empty range.
    if (geometry().isEmpty() || rows <= 0 || model()->columnCount(rootIndex()) <= 0) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    } else {
        const QSize row = RowSize();
        const QSize contents = ContentsSize();
        horizontalScrollBar()->setSingleStep(row.width());
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setRange(0, contents.width() - viewport()->width());
        if (verticalScrollMode() == ScrollPerItem) {
            // A step a row; a page the rows seen whole, or them all.
            const int page = contents.height() <= viewport()->height() ? rows + 1 : viewport()->height() / row.height();
            verticalScrollBar()->setSingleStep(1);
            verticalScrollBar()->setPageStep(page);
            verticalScrollBar()->setRange(0, rows - page);
        } else {
            verticalScrollBar()->setSingleStep(row.height());
            verticalScrollBar()->setPageStep(viewport()->height());
            verticalScrollBar()->setRange(0, contents.height() - viewport()->height());
        }
    }
    QAbstractItemView::updateGeometries();
    // The scroll bars shown or hidden by the new ranges take their room at
    // once, as a QListView's do, and not at the next event.
    setViewportMargins(viewportMargins());
}

// Also mirrors dx right to left, matching horizontalOffset.
void LongListView::scrollContentsBy(int dx, int dy) {
    // The vertical bar counts rows where it scrolls a row a step; the
    // viewport moves by pixels.
    if (verticalScrollMode() == ScrollPerItem) dy *= RowSize().height();
    QAbstractItemView::scrollContentsBy(isRightToLeft() ? -dx : dx, dy);
}

bool LongListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
        // hover_ is kept so paintEvent can mark the row under the mouse. The base class still
        // handles the event.
        case QEvent::HoverMove: hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()); break;
        case QEvent::HoverLeave: hover_ = QModelIndex(); break;
        default: break;
    }
    return QListView::viewportEvent(event);
}

void LongListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // A focus event is sent only while the view itself has focus.
    if (current.isValid() && hasFocus()) TellAccessibility(QAccessible::Focus, current);
    QAbstractItemView::currentChanged(current, previous);
}

void LongListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // Only the first index of each change is reported.
    TellAccessibility(QAccessible::SelectionAdd, selected.indexes().value(0));
    TellAccessibility(QAccessible::SelectionRemove, deselected.indexes().value(0));
    QAbstractItemView::selectionChanged(selected, deselected);
}

// Nothing is sent while accessibility is inactive. The event names the row as its child.
void LongListView::TellAccessibility(QAccessible::Event kind, const QModelIndex& index) {
    if (!QAccessible::isActive() || !index.isValid()) return;
    QAccessibleEvent event(this, kind);
    event.setChild(index.row());
    QAccessible::updateAccessibility(&event);
}

}  // namespace zu
