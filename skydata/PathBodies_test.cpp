/*
 * Tests the track-list text. It covers turning names into codes on load, the blank-text and
 * nothing-taken cases, saving and round trips, the one rule that reads every body code, and
 * loading without element names.
 */
#include "skydata/PathBodies.h"

#include <gtest/gtest.h>

using namespace skydata;

namespace {

// Element names as the orbital-element readers would give them.
PathBodyNames FakeNames() {
    // These lists are static so that the lambdas below, which capture them by reference, still
    // refer to live data after FakeNames returns.
    static const std::vector<std::string> comets = {"1P/Halley", "C/1995 O1 (Hale-Bopp)", "2P/Encke"};
    static const std::vector<std::string> asteroids = {"Ceres", "Pallas", "Vesta"};
    auto index_of = [](const std::vector<std::string>& list) {
        return [&list](std::string_view name) -> std::optional<int> {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i] == name) return static_cast<int>(i);
            }
            return std::nullopt;
        };
    };
    // Gives no name outside 0..size-1, so -1 and 3 find nothing in these three-entry lists.
    auto name_at = [](const std::vector<std::string>& list) {
        return [&list](int i) -> std::optional<std::string> {
            if (i < 0 || i >= static_cast<int>(list.size())) return std::nullopt;
            return list[static_cast<std::size_t>(i)];
        };
    };
    return {index_of(comets), name_at(comets), index_of(asteroids), name_at(asteroids)};
}

TEST(PathBodiesTest, LoadTakesPlanetsAndKnownNamesOnly) {
    std::vector<std::string> list;
    ClearPathBodies(list);
    const bool taken = LoadPathBodies(
        list, "P4\r\n  c2P/Encke  \r\nx1\r\ncNo Such Comet\r\naVesta\r\nCVesta\r\n\r\nP8\r\naCeres", FakeNames());
    EXPECT_TRUE(taken);
    // The unterminated last piece is ignored; "C" in capitals is no name prefix.
    EXPECT_EQ(list, (std::vector<std::string>{"P4", "C2", "A2", "P8"}));
}

TEST(PathBodiesTest, BlankTextLeavesTheListAndNothingTakenLeavesOneEmptySlot) {
    std::vector<std::string> list = {"P1", "C0"};
    EXPECT_FALSE(LoadPathBodies(list, "   ", FakeNames()));
    EXPECT_EQ(list, (std::vector<std::string>{"P1", "C0"}));
    // Both pieces are dropped, so the list becomes one empty entry and the call returns false.
    EXPECT_FALSE(LoadPathBodies(list, "cGone\r\nzz\r\n", FakeNames()));
    EXPECT_EQ(list, (std::vector<std::string>{""}));
}

TEST(PathBodiesTest, SaveWritesNamesAndRoundTrips) {
    const PathBodyNames names = FakeNames();
    // "" is skipped and "C9" names no comet, so four lines are written. Loading them back gives
    // the list without those two entries.
    const std::vector<std::string> list = {"P0", "", "C1", "A0", "C9", "P9"};
    const std::string text = SavePathBodies(list, names);
    EXPECT_EQ(text, "P0\r\ncC/1995 O1 (Hale-Bopp)\r\naCeres\r\nP9\r\n");
    std::vector<std::string> back;
    EXPECT_TRUE(LoadPathBodies(back, text, names));
    EXPECT_EQ(back, (std::vector<std::string>{"P0", "C1", "A0", "P9"}));
    // A list holding only the empty entry saves as empty text.
    EXPECT_EQ(SavePathBodies({""}, names), "");
}

// Every code a list can hold is read by one rule: the codes written here,
// and whatever follows "P" in a settings file.
TEST(PathBodiesTest, BodyCodesReadByOneRule) {
    // Halves round to even, and a blank before the number or leading zeros are accepted. 1e20 and
    // 2147483648 do not fit int32 and give -1, while 2147483647 fits. Any first letter other than
    // c or a, and the empty code, mean a planet.
    const struct {
        const char* code;
        PathBodyKind kind;
        int number;
    } cases[] = {{"P4", PathBodyKind::Planet, 4},     {"p9", PathBodyKind::Planet, 9},
                 {"c12", PathBodyKind::Comet, 12},    {"C0", PathBodyKind::Comet, 0},
                 {"A3", PathBodyKind::Asteroid, 3},   {"a7", PathBodyKind::Asteroid, 7},
                 {"x1", PathBodyKind::Planet, 1},     {"P", PathBodyKind::Planet, 0},
                 {"", PathBodyKind::Planet, 0},       {"C2.5", PathBodyKind::Comet, 2},
                 {"C3.5", PathBodyKind::Comet, 4},    {"A 5", PathBodyKind::Asteroid, 5},
                 {"C05", PathBodyKind::Comet, 5},     {"P 3", PathBodyKind::Planet, 3},
                 {"P1e20", PathBodyKind::Planet, -1}, {"A2147483648", PathBodyKind::Asteroid, -1},
                 {"C2147483647", PathBodyKind::Comet, 2147483647}};
    for (const auto& c : cases) {
        const PathBody body = ParseBodyCode(c.code);
        EXPECT_EQ(body.kind, c.kind) << c.code;
        EXPECT_EQ(body.number, c.number) << c.code;
    }
    // Every written code reads back as the kind and number it was made from, up to the int32
    // maximum.
    for (const PathBodyKind kind : {PathBodyKind::Planet, PathBodyKind::Comet, PathBodyKind::Asteroid}) {
        for (const std::int32_t number : {0, 9, 1234567, 2147483647}) {
            const std::string code = BodyCodeText(kind, number);
            const PathBody body = ParseBodyCode(code);
            EXPECT_EQ(body.kind, kind) << code;
            EXPECT_EQ(body.number, number) << code;
        }
    }
    EXPECT_EQ(BodyCodeText(PathBodyKind::Comet, 12), "C12");
    EXPECT_EQ(BodyCodeText(PathBodyKind::Asteroid, 3), "A3");
    EXPECT_EQ(BodyCodeText(PathBodyKind::Planet, 8), "P8");
}

// A planet's code from a settings file stays as it stands and is read as the
// tracks read it; a comet or asteroid code is saved by the body the tracks
// draw for it, however its number is written.
TEST(PathBodiesTest, SaveReadsEachCodeAsTheTracksDo) {
    const PathBodyNames names = FakeNames();
    std::vector<std::string> list;
    // Planet codes are kept verbatim on load, even when their number is written oddly.
    ASSERT_TRUE(LoadPathBodies(list, "P 3\r\nP3.5\r\nP1e20\r\n", names));
    EXPECT_EQ(list, (std::vector<std::string>{"P 3", "P3.5", "P1e20"}));
    EXPECT_EQ(ParseBodyCode(list[0]).number, 3);
    EXPECT_EQ(ParseBodyCode(list[1]).number, 4);
    EXPECT_EQ(ParseBodyCode(list[2]).number, -1);
    EXPECT_EQ(SavePathBodies(list, names), "P 3\r\nP3.5\r\nP1e20\r\n");

    // Lower-case "c1" and "a0" still parse as comet and asteroid. "C02" is 2, "A 1" is 1 and
    // "C2.5" rounds to 2. "C-1", "A1e20" (read as -1) and "C3" (past the third comet) find no name
    // and are left out.
    const std::vector<std::string> codes = {"c1", "a0", "C02", "A 1", "C2.5", "C-1", "A1e20", "C3"};
    EXPECT_EQ(SavePathBodies(codes, names),
              "cC/1995 O1 (Hale-Bopp)\r\naCeres\r\nc2P/Encke\r\naPallas\r\nc2P/Encke\r\n");
}

TEST(PathBodiesTest, WithoutElementNamesOnlyPlanetsSurvive) {
    std::vector<std::string> list;
    // Without lookups the comet is skipped, but the planet alone makes the load return true.
    EXPECT_TRUE(LoadPathBodies(list, "P3\r\nc1P/Halley\r\n", PathBodyNames{}));
    EXPECT_EQ(list, (std::vector<std::string>{"P3"}));
}

}  // namespace
