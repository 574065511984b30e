// Rise, set and twilight against an independent ephemeris (npm
// astronomy-engine, calendar/testdata/rise_set_2024.txt, made by
// tools/datagen/fixture_rise_set.py), the days with a Moon rise or set in the
// first or last minutes of the local day (PyEphem, the planet-table fixture of
// astro/), and the texts built from them.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "astro/DayEdgeEventFixtures.h"
#include "astro/Planets.h"
#include "astro/RiseSet.h"
#include "astro/SiteContext.h"
#include "calendar/RiseSet.h"

namespace calendar {
namespace {

constexpr double kLon = 128.0, kLat = 37.5, kZone = 9.0;

double Noon(int y, int m, int d) { return JulianDay(y, m, d, 12, 0, 0); }

struct FixtureEvent {
    std::string event, body;
    double latitude = 0;
    int y = 0, m = 0, d = 0;
    bool found = false;
    double jd = 0, azimuth = 0;
};

std::vector<FixtureEvent> ReadFixture() {
    std::ifstream in(std::string(ZU_SOURCE_DIR) + "/calendar/testdata/rise_set_2024.txt");
    std::vector<FixtureEvent> events;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        FixtureEvent e;
        std::string date, value;
        row >> e.event >> e.body >> e.latitude >> date >> value;
        std::sscanf(date.c_str(), "%d-%d-%d", &e.y, &e.m, &e.d);
        if (value != "none") {
            e.found = true;
            e.jd = std::stod(value);
            row >> e.azimuth;
        }
        events.push_back(e);
    }
    return events;
}

TEST(RiseSetReference, SunMoonAndTwilightWithinTheirTolerancesAtSteps1And4) {
    const std::vector<FixtureEvent> events = ReadFixture();
    ASSERT_GT(events.size(), 150u) << "fixture missing";
    for (int step : {1, 4}) {
        for (const FixtureEvent& e : events) {
            const bool moon = e.body == "Moon";
            double h0 = moon ? 0.125 : -0.8333;
            bool rising = e.event == "rise";
            if (e.event.rfind("dawn", 0) == 0 || e.event.rfind("dusk", 0) == 0) {
                h0 = -std::stod(e.event.substr(4));
                rising = e.event[1] == 'a';
            }
            const RiseSetQuery q = RiseSetOfDay(kLon, e.latitude, Noon(e.y, e.m, e.d), kZone, h0,
                                                moon ? kRiseSetMoon : kRiseSetSun, step, false);
            const bool found = rising ? q.RiseFound : q.SetFound;
            const double jd = rising ? q.RiseJD : q.SetJD;
            const double az = rising ? q.RiseAzimuth : q.SetAzimuth;
            SCOPED_TRACE(e.event + " " + e.body + " " + std::to_string(e.y * 10000 + e.m * 100 + e.d) + " lat " +
                         std::to_string(e.latitude) + " step " + std::to_string(step));
            ASSERT_EQ(found, e.found);
            if (!found) continue;
            EXPECT_NEAR(jd, e.jd, (moon ? 2.0 : 1.0) / 1440.0);
            EXPECT_NEAR(az, e.azimuth, moon ? 1.0 : 0.3);
        }
    }
}

// Every day of 2026-2035 at 고령 (zone 9) and Sydney (zones 10 and 11) on which
// the Moon rises or sets within ten minutes of either midnight, and on which
// the Sun or the Moon does at 서울, Singapore, New York (zones -5 and -4) and
// Tromsø: the day's last rise and set are found on that day, at both ends of
// it, and "--:--" is given only where the body has none. The fixture's Moon
// is topocentric with its upper limb at -0.5667 degrees; the calendar's
// geocentric Moon at 0.125 degrees stands for it with a mean parallax, a
// difference of seconds.
TEST(RiseSetReference, SunAndMoonRiseAndSetInTheDaysFirstAndLastMinutes) {
    const std::vector<astro::test::EdgeDay> days = astro::test::ReadEdgeDays();
    ASSERT_GT(days.size(), 2000u) << "fixture missing";
    for (int step : {1, 4}) {
        int compared = 0, nones = 0, late = 0, early = 0, suns = 0;
        double worst_s = 0, worst_edge_s = 0;
        std::string worst_row;
        for (const astro::test::EdgeDay& day : days) {
            if (day.body != kRiseSetMoon && day.body != kRiseSetSun) continue;
            const bool moon = day.body == kRiseSetMoon;
            const RiseSetQuery q = RiseSetOfDay(day.lon_deg, day.lat_deg, day.day_jd + 0.5, day.zone_h,
                                                moon ? 0.125 : -0.8333, moon ? kRiseSetMoon : kRiseSetSun, step, false);
            for (std::size_t k : {std::size_t{0}, std::size_t{2}}) {
                if (day.either[k]) continue;
                const bool rising = k == 0;
                const bool found = rising ? q.RiseFound : q.SetFound;
                SCOPED_TRACE(std::string(rising ? "rise " : "set ") + day.where + " step " + std::to_string(step));
                if (!day.seconds[k]) {
                    ++nones;
                    EXPECT_FALSE(found) << TimeText(rising ? q.RiseJD : q.SetJD);
                    continue;
                }
                const double want = *day.seconds[k];
                ASSERT_TRUE(found) << "none where the ephemeris has one";
                const double got = ((rising ? q.RiseJD : q.SetJD) - day.day_jd) * 86400.0;
                ++compared;
                if (!moon) ++suns;
                if (want < 600) ++early;
                if (want > 86400 - 600) ++late;
                if (want < 600 || want > 86400 - 600) worst_edge_s = std::max(worst_edge_s, std::abs(got - want));
                if (std::abs(got - want) > worst_s) {
                    worst_s = std::abs(got - want);
                    worst_row = day.where;
                }
                EXPECT_NEAR(got, want, astro::test::ReferenceToleranceSeconds(day.lat_deg, day.body));
                // The shown minute is the nearest to the instant found, of
                // the day's own: never the next day's 24:00.
                EXPECT_GE(got, 0);
                EXPECT_LT(got, 86400);
                const std::string shown = TimeText(rising ? q.RiseJD : q.SetJD);
                const int shown_min = std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3, 2));
                EXPECT_LT(shown_min, 24 * 60) << shown;
                EXPECT_LE(std::abs(shown_min * 60 - got), 31) << shown;
            }
        }
        std::printf("step %d: %d events compared (%d of the Sun, %d in the first 10 min, %d in the last), %d nones; "
                    "worst %.0f s at %s, %.0f s within 10 min of midnight\n",
                    step, compared, suns, early, late, nones, worst_s, worst_row.c_str(), worst_edge_s);
        EXPECT_GT(early, 100);
        EXPECT_GT(late, 100);
        EXPECT_GT(nones, 50);
        EXPECT_GT(suns, 10);
    }
}

// Every rise and set of the Sun and the Moon of 2026-2035 within seconds of
// a midnight (a minute for the Moon) at the fixture's sites, asked for on the
// day that midnight ends and on the day it begins: said within a minute of
// the ephemeris on one of them only (the day after leaves it out only for a
// later one of its kind), at steps 1 and 4.
TEST(RiseSetReference, EveryRiseAndSetAtAMidnightIsSaidOnOneDayOnly) {
    const std::vector<astro::test::MidnightEvent> events = astro::test::ReadMidnightEvents();
    ASSERT_GT(events.size(), 100u) << "fixture missing";
    for (int step : {1, 4}) {
        int said_before = 0, said_after = 0;
        for (const astro::test::MidnightEvent& e : events) {
            if ((e.body != kRiseSetMoon && e.body != kRiseSetSun) || e.kind == 1) continue;
            SCOPED_TRACE(e.where + " step " + std::to_string(step));
            const bool moon = e.body == kRiseSetMoon, rising = e.kind == 0;
            const double midnight = e.Midnight();
            // The day's event of the kind, nothing for none.
            const auto on = [&](double day_midnight) {
                const RiseSetQuery q = RiseSetOfDay(e.lon_deg, e.lat_deg, day_midnight + 0.5, e.zone_h,
                                                    moon ? 0.125 : -0.8333, moon ? kRiseSetMoon : kRiseSetSun, step,
                                                    false);
                const bool found = rising ? q.RiseFound : q.SetFound;
                const double jd = rising ? q.RiseJD : q.SetJD;
                EXPECT_TRUE(!found || (jd >= day_midnight && jd < day_midnight + 1)) << TimeText(jd);
                return found ? std::optional<double>(jd) : std::nullopt;
            };
            const auto said = [&](const std::optional<double>& jd) {
                return jd && std::abs(*jd - e.jd_local) * 86400.0 < e.ToleranceSeconds();
            };
            const std::optional<double> before = on(midnight - 1), after = on(midnight);
            EXPECT_FALSE(said(before) && said(after)) << "on both days";
            if (said(before)) {
                ++said_before;
                EXPECT_EQ(TimeText(*before).substr(0, 3), "23:");
            } else if (said(after)) {
                ++said_after;
                EXPECT_EQ(TimeText(*after).substr(0, 3), "00:");
            } else {
                ASSERT_TRUE(after) << "on neither day";
                EXPECT_GT(*after, midnight + 0.5) << "on neither day, the day after at " << TimeText(*after);
            }
        }
        std::printf("step %d: %d said on the day before the midnight, %d on the day after\n", step, said_before,
                    said_after);
        EXPECT_GT(said_before, 5);
        EXPECT_GT(said_after, 5);
    }
}

// The day's last rise or set of the Sun or the Moon on the day that begins
// at day_midnight, as a local Julian day, by the calendar (every minute
// sampled) and by the sky chart; nothing for none.
struct BothPrograms {
    std::optional<double> calendar, sky;
};
BothPrograms RiseOrSetOfBoth(double lat_deg, double lon_deg, double zone_h, double day_midnight, bool moon,
                             bool rising) {
    BothPrograms both;
    const RiseSetQuery q = RiseSetOfDay(lon_deg, lat_deg, day_midnight + 0.5, zone_h, moon ? 0.125 : -0.8333,
                                        moon ? kRiseSetMoon : kRiseSetSun, 1, false);
    if (rising ? q.RiseFound : q.SetFound) both.calendar = rising ? q.RiseJD : q.SetJD;
    astro::SiteContext site;
    site.lat_deg = lat_deg;
    site.lon_deg = lon_deg;
    site.zone_h = zone_h;
    const astro::RiseTransitSetHours events =
        astro::PlanetRiseSet(day_midnight + 0.5, site, moon ? astro::kPlanetMoon : astro::kPlanetSun);
    const double hours = rising ? events.rise_h : events.set_h;
    if (hours >= 0) both.sky = day_midnight + hours / astro::kHoursPerDay;
    return both;
}

// The two programs find the Sun's and the Moon's rise and set each from its
// own theory and steps, a second or so apart where the body climbs steeply.
// Each puts an event on the day its own instant lies in, and of two of a
// kind in a day shows the later, so they say every event on the same day,
// and part only where their instants fall on the two sides of a midnight:
// every one of 2026-2035 near a midnight at the fixture's sites is said by
// both on the same day or, parted, by each within seconds of the other. And
// on every day of the fixture both give the same last rise and set, or both
// none, away from the midnights.
TEST(RiseSetAgreement, TheSkyChartAndTheCalendarSayEachEventOnTheSameDay) {
    int agreed = 0, parted = 0;
    for (const astro::test::MidnightEvent& e : astro::test::ReadMidnightEvents()) {
        if ((e.body != kRiseSetMoon && e.body != kRiseSetSun) || e.kind == 1) continue;
        SCOPED_TRACE(e.where);
        const bool moon = e.body == kRiseSetMoon, rising = e.kind == 0;
        const double midnight = e.Midnight();
        const BothPrograms before = RiseOrSetOfBoth(e.lat_deg, e.lon_deg, e.zone_h, midnight - 1, moon, rising);
        const BothPrograms after = RiseOrSetOfBoth(e.lat_deg, e.lon_deg, e.zone_h, midnight, moon, rising);
        const auto said = [&](const std::optional<double>& jd) {
            return jd && std::abs(*jd - e.jd_local) * astro::kSecondsPerDay < e.ToleranceSeconds();
        };
        // The event as each program says it, and on which day (-1 the day
        // before, 1 the day after, 0 neither: a later one there).
        const auto day_of = [&](const std::optional<double>& b, const std::optional<double>& a) {
            return said(b) ? -1 : said(a) ? 1 : 0;
        };
        const int calendar_day = day_of(before.calendar, after.calendar);
        const int sky_day = day_of(before.sky, after.sky);
        if (calendar_day == sky_day) {
            ++agreed;
            continue;
        }
        ++parted;
        ASSERT_TRUE(calendar_day != 0 && sky_day != 0) << "said by one program only";
        const double calendar_jd = calendar_day < 0 ? *before.calendar : *after.calendar;
        const double sky_jd = sky_day < 0 ? *before.sky : *after.sky;
        EXPECT_LT(std::abs(calendar_jd - sky_jd) * astro::kSecondsPerDay, e.ToleranceSeconds())
            << "the calendar at " << TimeText(calendar_jd) << ", the sky chart at " << TimeText(sky_jd);
    }
    std::printf("%d events near a midnight on the same day in both programs, %d parted by their instants\n", agreed,
                parted);
    EXPECT_GT(agreed, 20);

    int compared = 0;
    double worst_s = 0;
    for (const astro::test::EdgeDay& day : astro::test::ReadEdgeDays()) {
        if (day.body != kRiseSetMoon && day.body != kRiseSetSun) continue;
        for (const std::size_t k : {std::size_t{0}, std::size_t{2}}) {
            if (day.either[k]) continue;
            SCOPED_TRACE(std::string(k == 0 ? "rise " : "set ") + day.where);
            const BothPrograms both =
                RiseOrSetOfBoth(day.lat_deg, day.lon_deg, day.zone_h, day.day_jd, day.body == kRiseSetMoon, k == 0);
            const auto near_a_midnight = [&](const std::optional<double>& jd) {
                const double s = jd ? (*jd - day.day_jd) * astro::kSecondsPerDay : astro::kSecondsPerDay / 2;
                return s < 60 || s > astro::kSecondsPerDay - 60;
            };
            if (near_a_midnight(both.calendar) || near_a_midnight(both.sky)) continue;
            ASSERT_EQ(both.calendar.has_value(), both.sky.has_value())
                << (both.calendar ? TimeText(*both.calendar) : "--:--") << " "
                << (both.sky ? TimeText(*both.sky) : "--:--");
            if (!both.calendar) continue;
            const double apart_s = std::abs(*both.calendar - *both.sky) * astro::kSecondsPerDay;
            worst_s = std::max(worst_s, apart_s);
            EXPECT_LT(apart_s, astro::test::ReferenceToleranceSeconds(day.lat_deg, day.body))
                << TimeText(*both.calendar) << " " << TimeText(*both.sky);
            ++compared;
        }
    }
    std::printf("%d rises and sets of the fixture's days in both programs, at most %.1f s apart\n", compared, worst_s);
    EXPECT_GT(compared, 1000);
}

TEST(RiseSetDay, TextsOfTheSunAndTheMoon) {
    EXPECT_EQ(RiseSetDay(kLon, kLat, Noon(2024, 9, 22), kZone, kRiseSetKindSun, kRiseSetSun, 4, false),
              "06:16/18:25");  // 06:15:46 and 18:24:55, to the nearest minute
    EXPECT_EQ(RiseSetDay(kLon, kLat, Noon(2024, 1, 1), kZone, kRiseSetKindMoon, kRiseSetMoon, 4, false),
              "22:16/11:05(78%)");
    const std::string no_rise =
        RiseSetDay(kLon, kLat, Noon(2024, 1, 3), kZone, kRiseSetKindMoon, kRiseSetMoon, 4, false);
    EXPECT_EQ(no_rise.substr(0, 6), "--:--/") << no_rise;
    EXPECT_NE(no_rise.substr(6, 5), "--:--") << no_rise;
    const std::string no_set =
        RiseSetDay(kLon, kLat, Noon(2024, 1, 17), kZone, kRiseSetKindMoon, kRiseSetMoon, 4, false);
    EXPECT_EQ(no_set.substr(5, 7), "/--:--(") << no_set;
    EXPECT_EQ(no_set.back(), ')');
    // Midnight sun and polar night: no crossing at all.
    for (int m : {6, 12})
        EXPECT_EQ(RiseSetDay(kLon, 80.0, Noon(2024, m, 21), kZone, kRiseSetKindSun, kRiseSetSun, 4, false),
                  "--:--/--:--");
}

TEST(RiseSetTwilight, LabelledTextsWithAndWithoutAzimuth) {
    const double jd = Noon(2024, 1, 1);
    const RiseSetQuery q = RiseSetOfDay(kLon, kLat, jd, kZone, -0.8333, kRiseSetSun, 4, false);
    char expected[128];
    std::snprintf(expected, sizeof expected, "  뜸: %s(%.1f도)     짐: %s(%.1f도)", TimeText(q.RiseJD).c_str(),
                  q.RiseAzimuth, TimeText(q.SetJD).c_str(), q.SetAzimuth);
    EXPECT_EQ(RiseSetTwilight(kLon, kLat, jd, kZone, -0.8333, kRiseSetSun, 4, false, false, true), expected);
    EXPECT_EQ(RiseSetTwilight(kLon, kLat, jd, kZone, -0.8333, kRiseSetSun, 4, false, false, true).find("(118.9도)"),
              std::string("  뜸: 07:42").size());
    EXPECT_EQ(RiseSetTwilight(kLon, kLat, jd, kZone, -6, kRiseSetSun, 4, true, false, false),
              "시작: 07:13   종료: 17:49");
    EXPECT_EQ(RiseSetTwilight(kLon, 80.0, Noon(2024, 6, 21), kZone, -0.8333, kRiseSetSun, 4, false, false, true),
              "  뜸: --:--     짐: --:--");
}

TEST(RiseSetScan, HorizonDipAndTheSampleStep) {
    EXPECT_NEAR(HorizonDip(100), 0.3533, 1e-4);
    // A negative height has no dip rather than the root of a negative number.
    EXPECT_EQ(HorizonDip(-20), 0.0);
    const double jd = Noon(2024, 1, 1);
    EXPECT_NEAR(RiseSetOfDay(kLon, kLat, jd, kZone, -0.8333, kRiseSetSun, 4, true, 100).H0, -1.1866, 1e-4);
    EXPECT_EQ(RiseSetOfDay(kLon, kLat, jd, kZone, -0.8333, kRiseSetSun, 4, true, -20).H0, -0.8333);
    // The dip makes the Sun rise earlier and set later.
    const RiseSetQuery sea = RiseSetOfDay(kLon, kLat, jd, kZone, -0.8333, kRiseSetSun, 4, false);
    const RiseSetQuery high = RiseSetOfDay(kLon, kLat, jd, kZone, -0.8333, kRiseSetSun, 4, true, 100);
    EXPECT_LT(high.RiseJD, sea.RiseJD);
    EXPECT_GT(high.SetJD, sea.SetJD);

    const DayPositions sun = ApparentDayPositions(kRiseSetSun, jd, kZone);
    auto scan = [&](int step) {
        RiseSetQuery q;
        q.JD = jd;
        q.H0 = -0.8333;
        q.Longitude = kLon;
        q.Latitude = kLat;
        q.Zone = kZone;
        RiseSetScan(q, sun, step);
        return q;
    };
    // Step 0 scans as step 1 (1441 samples), never dividing by zero.
    const RiseSetQuery one = scan(1), zero = scan(0);
    EXPECT_EQ(zero.RiseJD, one.RiseJD);
    EXPECT_EQ(zero.SetJD, one.SetJD);
    // Step 7: 1440/7 is not whole; the scan stops at its last sample and still
    // finds both crossings close to the fine ones.
    const RiseSetQuery seven = scan(7);
    ASSERT_TRUE(seven.RiseFound && seven.SetFound);
    EXPECT_NEAR(seven.RiseJD, one.RiseJD, 0.5 / 1440);
    EXPECT_NEAR(seven.SetJD, one.SetJD, 0.5 / 1440);
    // A step longer than the day leaves one sample and no crossing.
    const RiseSetQuery coarse = scan(2000);
    EXPECT_FALSE(coarse.RiseFound || coarse.SetFound);
    EXPECT_EQ(coarse.RiseJD, 0.0);
}

}  // namespace
}  // namespace calendar
