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

// ASCII letters upper-cased, every other byte kept (Korean text untouched).
inline char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string UpperAscii(std::string_view text);

class UpperNames {
public:
    UpperNames() = default;
    // The names name_of(0) .. name_of(count - 1), UTF-8.
    template <class NameOf>
    UpperNames(std::size_t count, const NameOf& name_of) {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < count; ++i) bytes += std::string_view(name_of(i)).size();
        block_.reserve(bytes);
        ends_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Append(name_of(i));
            ends_.push_back(block_.size());
        }
    }

    std::size_t size() const { return ends_.size(); }
    // A row's name upper-cased.
    std::string_view Row(std::uint32_t row) const;

    // The rows, ascending, whose name holds one of `needles` (every row for
    // an empty needle): among `candidates` (ascending rows) when given, else
    // among all.
    std::vector<std::uint32_t> RowsHolding(const std::vector<std::string>& needles,
                                           const std::vector<std::uint32_t>* candidates = nullptr) const;

private:
    void Append(std::string_view name);
    std::vector<std::uint32_t> RowsHolding(std::string_view needle, const std::vector<std::uint32_t>* candidates) const;

    std::string block_;
    std::vector<std::size_t> ends_;  // where each row's name ends in block_
};

}  // namespace zu
