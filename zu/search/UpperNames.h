#pragma once
// The names of a long list (a kind's comets or asteroids) with their ASCII
// letters upper-cased, back to back in one block made once for the list, so
// that the rows whose name holds a text are found in one pass over the
// block, or among the rows found for a text it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

class UpperNames {
public:
    // Room for `count` names of `bytes` bytes in all, so the rows added then
    // take no fresh memory for each.
    void Reserve(std::size_t count, std::size_t bytes);
    // The next row: a name (UTF-8).
    void Add(std::string_view name);

    std::size_t size() const { return ends_.size(); }
    // A row's name upper-cased.
    std::string_view Row(std::uint32_t row) const;

    // The rows, ascending, whose name holds one of `needles` (every row for
    // an empty needle): among `candidates` (ascending rows) when given, else
    // among all.
    std::vector<std::uint32_t> RowsHolding(const std::vector<std::string>& needles,
                                           const std::vector<std::uint32_t>* candidates = nullptr) const;

private:
    std::vector<std::uint32_t> RowsHolding(std::string_view needle, const std::vector<std::uint32_t>* candidates) const;

    std::string block_;
    std::vector<std::size_t> ends_;  // where each row's name ends in block_
};

// The names of a list of records with a Name (comets', asteroids'
// elements), upper-cased; also_each(i, name) is called on each name as it
// is added, so whatever else a pass over the names takes is taken in it.
template <class Record, class AlsoEach>
UpperNames UpperNamesOf(const std::vector<Record>& records, const AlsoEach& also_each) {
    std::size_t bytes = 0;
    for (const Record& record : records) bytes += record.Name.size();
    UpperNames names;
    names.Reserve(records.size(), bytes);
    for (std::size_t i = 0; i < records.size(); ++i) {
        names.Add(records[i].Name);
        also_each(i, records[i].Name);
    }
    return names;
}

}  // namespace zu
