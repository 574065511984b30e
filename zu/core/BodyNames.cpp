#include "zu/core/BodyNames.h"

namespace zu {

std::string BodyNames::Name(int row) const {
    const auto r = static_cast<std::size_t>(row);
    const std::size_t begin = r == 0 ? 0 : name_ends_[r - 1];
    return names_.substr(begin, name_ends_[r] - begin);
}

int BodyNames::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(bodies_.size());
}

QVariant BodyNames::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({})) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const std::size_t begin = row == 0 ? 0 : name_ends_[row - 1];
    return QString::fromUtf8(names_.data() + begin, static_cast<qsizetype>(name_ends_[row] - begin));
}

}  // namespace zu
