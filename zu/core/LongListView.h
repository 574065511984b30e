#pragma once
// A list view of rows of one height over a long list (the names found in
// 찾기, its category lists, F9's bodies): shown, moved through and chosen
// from as a QListView of uniform item sizes shows them, but laid out as the
// row count times the row height, at once and without memory of its own,
// where QListView lays out every row and keeps each row's place, a fifth of
// a second and tens of megabytes for two million rows each time the rows
// change.
#include <QAccessible>
#include <QListView>
#include <QPersistentModelIndex>

namespace zu {

class LongListView final : public QListView {
public:
    explicit LongListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    // What a screen reader is told names the row itself.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void TellAccessibility(QAccessible::Event kind, const QModelIndex& index);
    int Rows() const;
    // Every row's size: the size hint of the last row, as QListView takes
    // it for rows of one size; kept until the rows change.
    QSize RowSize() const;
    // The width and height of all the rows together.
    QSize ContentsSize() const;
    // The row under a point of the contents (x aside); -1 for none.
    int RowAtContentsY(int y) const;
    // The rows that fit whole in the viewport, at least one.
    int RowsSeen() const;
    bool Usable(int row) const;
    QModelIndex Row(int row) const;

    mutable QSize row_size_;
    QPersistentModelIndex hover_;  // the row under the mouse
};

}  // namespace zu
