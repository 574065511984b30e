#pragma once
// The rows of a long list of names (the bodies of a kind, star names, a
// user catalogue's entries): each row's name and the number of what it
// names, the names kept in one block. A row's text is made when a view
// shows the row, so a list of a million asteroids is filled in one pass and
// a view of rows of one height (QListView::setUniformItemSizes) moves
// through it by the rows it shows.
#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

class BodyNames final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The rows become those `fill` adds, in its order: fill(add) calls
    // add(name, body) once a row.
    template <class Fill>
    void Refill(const Fill& fill) {
        beginResetModel();
        bodies_.clear();
        name_ends_.clear();
        names_.clear();
        fill([this](const std::string& name, std::size_t body) {
            names_ += name;
            name_ends_.push_back(names_.size());
            bodies_.push_back(body);
        });
        endResetModel();
    }
    // No rows.
    void Clear() {
        Refill([](const auto&) {});
    }

    // The number of what a row names.
    std::size_t Body(int row) const { return bodies_[static_cast<std::size_t>(row)]; }
    // A row's name.
    std::string Name(int row) const;

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::size_t> bodies_;
    std::vector<std::size_t> name_ends_;
    std::string names_;
};

// The rows of a view of one row height drawn as wide as the widest line
// (WidestTextWidth) rather than the first, so the view scrolls across to
// the end of every line while measuring only the first.
class WidestRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Set before the view's rows change (a model reset lays them out anew).
    void SetWidest(int width_px) { widest_px_ = width_px; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int widest_px_ = 0;
};

// The width of the widest of `texts` (UTF-8) in `font`, measured whole for
// the few whose characters' advances could make them the widest.
int WidestTextWidth(const QFont& font, const std::vector<std::string_view>& texts);

}  // namespace zu
