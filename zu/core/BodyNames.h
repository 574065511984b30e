#pragma once
// The rows of a long list of names (the bodies of a kind, star names, a
// user catalogue's entries): each row's name and the number of what it
// names, the names kept in one block. A row's text is made when a view
// shows the row, so a list of a million asteroids is filled in one pass and
// a view of rows of one height (QListView::setUniformItemSizes) moves
// through it by the rows it shows.
#include <QAbstractListModel>
#include <QFontMetricsF>
#include <QStyledItemDelegate>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zu {

// A list model of many rows: a view lays the rows out asking for the index
// of every row, which is made here without the checks of a model of any
// shape.
class LongListRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
};

class BodyNames final : public LongListRows {
public:
    using LongListRows::LongListRows;

    // The rows become those `fill` adds, in its order: fill(add) calls
    // add(name, body) once a row.
    template <class Fill>
    void Refill(const Fill& fill) {
        beginResetModel();
        Empty();
        fill([this](const std::string& name, std::size_t body) {
            names_ += name;
            name_ends_.push_back(names_.size());
            bodies_.push_back(static_cast<std::uint32_t>(body));
        });
        endResetModel();
    }
    // The rows become the bodies `fill` adds, in its order (fill(add) calls
    // add(body) once a row), each row's name read by name_of(body) when the
    // row is shown: the names of a million asteroids stay where they are.
    template <class Fill>
    void RefillBodies(std::function<std::string(std::size_t)> name_of, const Fill& fill) {
        beginResetModel();
        Empty();
        name_of_ = std::move(name_of);
        fill([this](std::size_t body) { bodies_.push_back(static_cast<std::uint32_t>(body)); });
        endResetModel();
    }
    // The rows become the comets (else asteroids) of the program's lists
    // whose place could be computed, in the lists' order, each named from its
    // elements (SmallBodyName) when shown.
    void RefillUsableBodies(bool comets);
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
    void Empty();

    std::vector<std::uint32_t> bodies_;
    // The rows' own names, back to back, or the reader of a body's name.
    std::vector<std::size_t> name_ends_;
    std::string names_;
    std::function<std::string(std::size_t)> name_of_;
};

// The name of comet (else asteroid) `body` of the program's element lists;
// "" past a list's end.
std::string SmallBodyName(bool comet, std::size_t body);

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

// The sum of the advances of a UTF-8 text's characters in a font, each
// character measured alone once and kept for the next text (a byte that
// starts no character counts as the replacement character it is shown as):
// nearly a bound of the text's width, and quick to take.
class CharacterAdvances {
public:
    explicit CharacterAdvances(const QFont& font);

    double Of(std::string_view text);

private:
    double Of(char32_t c);

    QFontMetricsF metrics_;
    std::array<double, 128> ascii_{};
    std::unordered_map<char32_t, double> others_;
};

// The width of the widest of `count` texts in `font`: text_of(i) is the
// i-th (UTF-8) and advances_of(i) its characters' advances
// (CharacterAdvances, taken once for a long list and kept), negative for a
// text left out; only the few texts whose advances could make them the
// widest are measured whole.
int WidestTextWidth(const QFont& font, std::size_t count, const std::function<double(std::size_t)>& advances_of,
                    const std::function<std::string(std::size_t)>& text_of);
// The same for texts at hand.
int WidestTextWidth(const QFont& font, const std::vector<std::string_view>& texts);

}  // namespace zu
