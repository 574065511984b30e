#include "zu/search/UpperNames.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "astro/TextFormat.h"

namespace zu {

void UpperNames::Reserve(std::size_t count, std::size_t bytes) {
    ends_.reserve(count);
    block_.reserve(bytes);
}

void UpperNames::Add(std::string_view name) {
    const std::size_t at = block_.size();
    block_.append(name);
    char* const added = block_.data() + at;
    for (std::size_t i = 0; i < name.size(); ++i) added[i] = astro::UpperAsciiChar(added[i]);
    ends_.push_back(block_.size());
}

std::string_view UpperNames::Row(std::uint32_t row) const {
    const std::size_t begin = row == 0 ? 0 : ends_[row - 1];
    return std::string_view(block_).substr(begin, ends_[row] - begin);
}

std::vector<std::uint32_t> UpperNames::RowsHolding(std::string_view needle,
                                                   const std::vector<std::uint32_t>* candidates) const {
    std::vector<std::uint32_t> rows;
    if (candidates) {
        for (const std::uint32_t row : *candidates) {
            if (Row(row).find(needle) != std::string_view::npos) rows.push_back(row);
        }
        return rows;
    }
    if (needle.empty()) {
        rows.resize(size());
        for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = static_cast<std::uint32_t>(row);
        return rows;
    }
    // Each place the needle stands in the block belongs to the row whose end
    // follows it; a place that runs on into the next row is no match, and
    // neither is any later one in that row. The search goes on from the end
    // of the row, so a row is met once whatever it holds.
    const char* block = block_.data();
    std::size_t from = 0;
    auto row_end = ends_.begin();
    while (from < block_.size()) {
        const void* hit = memmem(block + from, block_.size() - from, needle.data(), needle.size());
        if (!hit) break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - block);
        // The row is near the last one when the needle is common: strides
        // that double bracket it, then it is halved for.
        std::size_t stride = 1;
        while (static_cast<std::size_t>(ends_.end() - row_end) > stride && row_end[stride - 1] <= at) {
            row_end += stride;
            stride *= 2;
        }
        row_end = std::upper_bound(row_end, row_end + std::min<std::size_t>(stride, ends_.end() - row_end), at);
        if (at + needle.size() <= *row_end) rows.push_back(static_cast<std::uint32_t>(row_end - ends_.begin()));
        from = *row_end;
    }
    return rows;
}

std::vector<std::uint32_t> UpperNames::RowsHolding(const std::vector<std::string>& needles,
                                                   const std::vector<std::uint32_t>* candidates) const {
    std::vector<std::uint32_t> rows;
    for (const std::string& needle : needles) {
        std::vector<std::uint32_t> more = RowsHolding(needle, candidates);
        if (rows.empty()) {
            rows = std::move(more);
            continue;
        }
        std::vector<std::uint32_t> both;
        both.reserve(rows.size() + more.size());
        std::set_union(rows.begin(), rows.end(), more.begin(), more.end(), std::back_inserter(both));
        rows = std::move(both);
    }
    return rows;
}

}  // namespace zu
