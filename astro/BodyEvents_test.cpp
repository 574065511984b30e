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
// 고령 and at Sydney in standard and in summer time, and the Sun and the Moon
// at 서울, Singapore, New York (standard and summer time) and Tromsø: the
// day's last event of each kind comes within a minute of the ephemeris,
// whenever in the day it is asked for, and a day without an event of a kind
// has none. The edges are where a correction that starts from an estimate
// folded into the day settles on the event of the day before or after.
TEST_F(BodyEventsTest, EveryEventOfTheDayIsFoundAtTheDaysEdges) {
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
            EXPECT_LT(off, test::ReferenceToleranceSeconds(day.lat_deg, day.body))
                << kinds[k] << " at " << hours[k] << " h: " << day.where;
        }
    }
    std::cout << days.size() << " days, " << edges << " events in the first or last ten minutes, " << nones
              << " without an event of a kind, " << eithers << " either; worst rise " << worst[0] << " s, transit " << worst[1] << " s, set "
              << worst[2] << " s\n";
}

// Every event of 2026-2035 within seconds of a midnight (a minute for the
// Moon) at the same sites, asked for on the day that midnight ends and on the
// day it begins: said near the ephemeris's time on one of them only.
// The day after leaves it out only for a later event of its kind (a planet
// comes back sooner than a day, and the day shows the later).
TEST_F(BodyEventsTest, EveryEventAtAMidnightIsSaidOnOneDayOnly) {
    const std::vector<test::MidnightEvent> events = test::ReadMidnightEvents();
    ASSERT_GT(events.size(), 100u) << "missing fixture midnight_events.csv";
    int said_before = 0, said_after = 0, later_after = 0;
    for (const test::MidnightEvent& e : events) {
        SCOPED_TRACE(e.where);
        Settings().lat = e.lat_deg;
        Settings().lon = e.lon_deg;
        Settings().timezone = e.zone_h;
        const double midnight = e.Midnight();
        // Hours of the kind's event on the day that begins at day_midnight.
        const auto hours_on = [&](double day_midnight) {
            const std::optional<RiseTransitSetHours> got = BodyRiseTransitSet(
                MovingBodyKind::Planet, static_cast<std::size_t>(e.body), day_midnight + 0.5, CurrentSite());
            EXPECT_TRUE(got);
            const double hours[3] = {got->rise_h, got->transit_h, got->set_h};
            return hours[e.kind];
        };
        const auto said = [&](double hours, double day_midnight) {
            return hours >= 0 && std::fabs(day_midnight + hours / kHoursPerDay - e.jd_local) * kSecondsPerDay <
                                     e.ToleranceSeconds();
        };
        const double before = hours_on(midnight - 1), after = hours_on(midnight);
        const bool on_before = said(before, midnight - 1), on_after = said(after, midnight);
        EXPECT_FALSE(on_before && on_after) << "on both days: " << before << " h and " << after << " h";
        if (on_before) {
            ++said_before;
            EXPECT_LT(before, kHoursPerDay);
        } else if (on_after) {
            ++said_after;
        } else {
            ++later_after;
            EXPECT_GT(after, kHoursPerDay / 2) << "on neither day: " << before << " h and " << after << " h";
        }
    }
    std::cout << events.size() << " events at a midnight: " << said_before << " said on the day before, " << said_after
              << " on the day after, " << later_after << " left for a later one of the day after\n";
    EXPECT_GT(said_before, 10);
    EXPECT_GT(said_after, 10);
}

}  // namespace
}  // namespace astro
