#include "skydata/LoadLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A notice of what was left out of a file names the first five problems and
// counts the others, all of them or those of a count given.
TEST(LoadLog, ProblemsNoticeNamesFiveAndCountsTheRest) {
    const std::vector<std::string> seven = {"f 1행", "f 2행", "f 3행", "f 4행", "f 5행", "f 6행", "f 7행"};
    const std::string five = "H:\r\nf 1행\r\nf 2행\r\nf 3행\r\nf 4행\r\nf 5행";
    const struct {
        const char* what;
        std::vector<std::string> problems;
        std::optional<std::size_t> count;
        std::string notice;
    } cases[] = {
        {"none", {}, std::nullopt, ""},
        {"one", {"f 3행 형식 오류"}, std::nullopt, "H:\r\nf 3행 형식 오류"},
        {"five", {seven.begin(), seven.begin() + 5}, std::nullopt, five},
        {"seven", seven, std::nullopt, five + "\r\n외 2건"},
        {"five of 200,000", {seven.begin(), seven.begin() + 5}, 200000, five + "\r\n외 199995건"},
        {"a count below the problems given", seven, 3, five + "\r\n외 2건"},
    };
    for (const auto& c : cases) EXPECT_EQ(skydata::ProblemsNotice("H:", c.problems, c.count), c.notice) << c.what;
}

}  // namespace
