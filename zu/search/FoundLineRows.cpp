/*
 * Lists one search's found names as flat rows: Show swaps in a new result inside a model reset,
 * and data builds a row's text only when a view asks for its display role.
 */
#include "zu/search/FoundLineRows.h"

#include <utility>

namespace zu {

void FoundLineRows::Show(FoundNames found) {
    beginResetModel();
    found_ = std::move(found);
    endResetModel();
}

int FoundLineRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(found_.size());
}

QVariant FoundLineRows::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({})) return {};
    const std::string line = found_.Line(static_cast<std::size_t>(index.row()));
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

}  // namespace zu
