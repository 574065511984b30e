#pragma once
// The rows of 찾기's list of names found: the lines of one search, each
// row's text made when a view shows the row, so a search that finds two
// million names is listed at once (a view of rows of one height moves
// through it by the rows it shows).
#include "zu/core/BodyNames.h"
#include "zu/search/ObjectSearch.h"

namespace zu {

class FoundLineRows final : public LongListRows {
public:
    using LongListRows::LongListRows;

    // The rows become the lines found.
    void Show(FoundNames found);
    const FoundNames& Found() const { return found_; }

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FoundNames found_;
};

}  // namespace zu
