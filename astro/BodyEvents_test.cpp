#include "astro/BodyEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "astro/AstroConstants.h"
#include "astro/DayEdgeEventFixtures.h"
#include "astro/Planets.h"
#include "astro/SkySettings.h"

namespace astro {
namespace {

class BodyEventsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings() = SkySettings{}; }
    void TearDown() override { Settings() = SkySettings{}; }
};

// Every day of 2026-2035 on which the Sun, the Moon or a planet rises,
// transits or sets in the first or last ten minutes of the local day, at
// 고령 and at Sydney in standard and in summer time: the day's first event of
// each kind comes within a minute of the ephemeris, whenever in the day it
// is asked for, and a day without an event of a kind has none. The edges
// are where a correction that starts from an estimate folded into the day
// settles on the event of the day before or after.
TEST_F(BodyEventsTest, EveryEventOfTheDayIsFoundAtTheDaysEdges) {
    constexpr double kToleranceSeconds = 60.0;
    const std::vector<test::EdgeDay> days = test::ReadEdgeDays();
    ASSERT_GT(days.size(), 2000u) << "missing fixture day_edge_events.csv";
    const char* kinds[3] = {"rise", "transit", "set"};
    std::array<double, 3> worst{};
    int edges = 0, nones = 0, eithers = 0;
    for (const test::EdgeDay& day : days) {
        Settings().lat = day.lat_deg;
        Settings().lon = day.lon_deg;
        Settings().timezone = day.zone_h;
        // Asked late in the day: the day alone counts.
        const std::optional<RiseTransitSetHours> got = BodyRiseTransitSet(
            MovingBodyKind::Planet, static_cast<std::size_t>(day.body), day.day_jd + 0.75, CurrentSite());
        ASSERT_TRUE(got) << day.where;
        const double hours[3] = {got->rise_h, got->transit_h, got->set_h};
        for (std::size_t k = 0; k < 3; ++k) {
            if (day.either[k]) {
                ++eithers;
                continue;
            }
            if (!day.seconds[k]) {
                ++nones;
                EXPECT_LT(hours[k], 0) << kinds[k] << " where there is none: " << day.where;
                continue;
            }
            const double expected = *day.seconds[k];
            if (expected < 600 || expected > kSecondsPerDay - 600) ++edges;
            if (hours[k] < 0) {
                ADD_FAILURE() << kinds[k] << " not found: " << day.where;
                continue;
            }
            const double off = std::fabs(hours[k] * 3600 - expected);
            worst[k] = std::max(worst[k], off);
            EXPECT_LT(off, kToleranceSeconds) << kinds[k] << " at " << hours[k] << " h: " << day.where;
        }
    }
    std::cout << days.size() << " days, " << edges << " events in the first or last ten minutes, " << nones
              << " without an event of a kind, " << eithers << " either; worst rise " << worst[0] << " s, transit " << worst[1] << " s, set "
              << worst[2] << " s\n";
}

}  // namespace
}  // namespace astro
