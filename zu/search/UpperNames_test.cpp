// The rows a block of upper-cased names finds for a text are those whose
// own name, upper-cased alone, holds it: in the whole block, among given
// rows, and for several texts at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "astro/TextFormat.h"
#include "zu/search/UpperNames.h"

namespace zu {
namespace {

// The rows among `rows` whose name, upper-cased, holds one of `needles`.
std::vector<std::uint32_t> RowsOneByOne(const std::vector<std::string>& names, const std::vector<std::string>& needles,
                                        const std::vector<std::uint32_t>& rows) {
    std::vector<std::uint32_t> found;
    for (const std::uint32_t row : rows) {
        const std::string upper = astro::UpperAscii(names[row]);
        if (std::any_of(needles.begin(), needles.end(),
                        [&upper](const std::string& n) { return upper.find(n) != std::string::npos; }))
            found.push_back(row);
    }
    return found;
}

TEST(UpperNames, RowsHoldingATextAreThoseWhoseOwnNameHoldsIt) {
    // Empty names, names that run on into the next one ("ab" "cd" hold no
    // "BC"), repeats within a name, Korean bytes, the last row.
    const std::vector<std::string> names = {"",          "1 Ceres",    "ab",   "cd",         "abcd",
                                            "(2019 AB12)", "2019 ab12", "해왕성", "ABAB abab", "",
                                            "a",          "C/1995 O1 (Hale-Bopp)", "b"};
    UpperNames upper;
    for (const std::string& name : names) upper.Add(name);
    ASSERT_EQ(upper.size(), names.size());
    EXPECT_EQ(upper.Row(1), "1 CERES");
    EXPECT_EQ(upper.Row(7), "해왕성");

    std::vector<std::uint32_t> every(names.size());
    for (std::uint32_t i = 0; i < every.size(); ++i) every[i] = i;
    std::vector<std::uint32_t> odd;
    std::copy_if(every.begin(), every.end(), std::back_inserter(odd), [](std::uint32_t r) { return r % 2 == 1; });

    const std::vector<std::vector<std::string>> needle_sets = {
        {"B"},    {"BC"},        {"AB"},       {"ABA"},  {"2019 AB"}, {"2019 AB12"}, {"(2019 AB12)"},
        {"왕"},   {"해왕성"},    {"CERES"},    {"1"},    {"Z"},       {"DA"},        {"BOPP)"},
        {"ABAB ABAB"}, {"ABAB ABABX"}, {""},   {"B", "C"}, {"CD", "AB"}, {"Q", "Z"}, {"AB", "AB"},
    };
    for (const auto& needles : needle_sets) {
        SCOPED_TRACE(needles.front() + (needles.size() > 1 ? " | " + needles.back() : ""));
        EXPECT_EQ(upper.RowsHolding(needles), RowsOneByOne(names, needles, every));
        EXPECT_EQ(upper.RowsHolding(needles, &odd), RowsOneByOne(names, needles, odd));
    }
    // Lower-case letters are in no upper-cased name.
    EXPECT_TRUE(upper.RowsHolding({"ab"}).empty());
    EXPECT_TRUE(UpperNames().RowsHolding({"A"}).empty());
}

// A long list of names of nearly one length, most holding the text: each
// row is found once, however near the rows found lie.
TEST(UpperNames, ALongListOfLikeNamesFindsEachRowOnce) {
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i)
        names.push_back(i % 7 == 0 ? "(2019 AB" + std::to_string(i) + ")" : std::to_string(i) + " Name");
    UpperNames upper;
    upper.Reserve(names.size(), 0);
    for (const std::string& name : names) upper.Add(name);
    std::vector<std::uint32_t> every(names.size());
    for (std::uint32_t i = 0; i < every.size(); ++i) every[i] = i;
    for (const std::string needle : {"1", "19", "2019 AB1", "NAME", "0 N", ")", "E"})
        EXPECT_EQ(upper.RowsHolding({needle}), RowsOneByOne(names, {needle}, every)) << needle;
}

}  // namespace
}  // namespace zu
