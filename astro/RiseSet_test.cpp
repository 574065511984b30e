#include "astro/RiseSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/JulianDay.h"
#include "astro/SkySettings.h"

namespace astro {
namespace {

constexpr double kSiderealRate = 360.985647366292;  // degrees per day
constexpr double kLat = 35.82, kLon = 128.46, kZone = 9;

SiteContext Site(double lat_deg = kLat, double lon_east_deg = kLon) {
    SiteContext site;
    site.lat_deg = lat_deg;
    site.lon_deg = lon_east_deg;
    site.zone_h = kZone;
    return site;
}

class RiseSetTest : public ::testing::Test {
protected:
    void SetUp() override { Settings() = SkySettings{}; }
    void TearDown() override { Settings() = SkySettings{}; }
};

// Closed-form times for a fixed place: hour angle zero for the transit and
// +-H0 for the set and rise (Meeus 15.1), in hours of local time.
struct Closed {
    double rise, transit, set;
};
Closed ClosedForm(double jd_local, double ra, double dec, double lat = kLat) {
    const double theta0 = LocalSiderealDeg(RoundToHalf(jd_local), kLon, kZone);
    const double h0 = ArcCosD((SinD(-0.5667) - SinD(lat) * SinD(dec)) / (CosD(lat) * CosD(dec)));
    return {Norm360(ra - h0 - theta0) / kSiderealRate * 24, Norm360(ra - theta0) / kSiderealRate * 24,
            Norm360(ra + h0 - theta0) / kSiderealRate * 24};
}

// A place that neither rises nor sets on the day asked.
bool NeitherRisesNorSets(const RiseTransitSetHours& events) {
    return events.rise_h == kNoEvent_h && events.set_h == kNoEvent_h;
}

TEST_F(RiseSetTest, FixedStarsAgreeWithTheClosedForm) {
    const double jd = DateToJD(2024, 3, 20, 15, 0, 0);
    struct Star {
        const char* name;
        double ra, dec;
    };
    const Star stars[] = {{"Sirius", 101.287, -16.716}, {"Vega", 279.234, 38.784}, {"Spica", 201.298, -11.161},
                          {"Capella", 79.172, 45.998}};
    for (const Star& s : stars) {
        const RiseTransitSetHours got = FixedRiseSet(jd, Site(), s.ra, s.dec);
        const Closed c = ClosedForm(jd, s.ra, s.dec);
        EXPECT_NEAR(got.transit_h, c.transit, 5.0 / 3600) << s.name;
        EXPECT_NEAR(got.rise_h, c.rise, 30.0 / 3600) << s.name;
        EXPECT_NEAR(got.set_h, c.set, 30.0 / 3600) << s.name;
    }
}

// Stars close to a celestial pole seen from low latitudes rise and set, and
// spend most of the day above (or below) the horizon; their corrections
// settle slowly when the step is shorter than Newton's.
TEST_F(RiseSetTest, StarsNearThePoleSeenFromTheTropics) {
    const double jd = DateToJD(2024, 3, 20, 15, 0, 0);
    struct Case {
        double lat, ra, dec;
    };
    const Case cases[] = {
        {5.4, 37, 80.7}, {5.4, 37, 83.66}, {12.7, 37, -77.66}, {12.7, 200, 76.26}, {20, 37, -70.26},
        {34.6, 37, -55.83}, {1.0, 300, 88.3},
    };
    for (const Case& c : cases) {
        const RiseTransitSetHours got = FixedRiseSet(jd, Site(c.lat), c.ra, c.dec);
        const Closed closed = ClosedForm(jd, c.ra, c.dec, c.lat);
        EXPECT_NEAR(got.rise_h, closed.rise, 30.0 / 3600) << c.lat << " " << c.dec;
        EXPECT_NEAR(got.set_h, closed.set, 30.0 / 3600) << c.lat << " " << c.dec;
    }
}

// Over latitudes and declinations: a reported rise or set lies on the
// standard altitude, and every place that crosses it gets both events.
TEST_F(RiseSetTest, EveryCrossingPlaceRisesAndSetsOnTheStandardAltitude) {
    const double jd = DateToJD(2024, 3, 20, 0, 0, 0);
    const double ra = 37;
    const double theta0 = LocalSiderealDeg(RoundToHalf(jd), kLon, kZone);
    for (double lat = -89.5; lat < 90; lat += 7.3) {
        for (double dec = -89.5; dec < 90; dec += 0.37) {
            const RiseTransitSetHours got = FixedRiseSet(jd, Site(lat), ra, dec);
            const double cos_h0 = (SinD(-0.5667) - SinD(lat) * SinD(dec)) / (CosD(lat) * CosD(dec));
            ASSERT_EQ(NeitherRisesNorSets(got), !(cos_h0 > -1 && cos_h0 < 1)) << lat << " " << dec;
            for (double event : {got.rise_h, got.set_h}) {
                if (event < 0) continue;
                const double h = AltitudeAt(ra, dec, SiderealAtN(theta0, event / 24), lat);
                ASSERT_NEAR(h, -0.5667, 0.0015) << lat << " " << dec << " " << event;
            }
        }
    }
}

TEST_F(RiseSetTest, CircumpolarAndNeverRising) {
    const double jd = DateToJD(2024, 3, 20, 0, 0, 0);
    const RiseTransitSetHours polaris = FixedRiseSet(jd, Site(), 37.95, 89.26);
    EXPECT_TRUE(NeitherRisesNorSets(polaris));
    EXPECT_NEAR(polaris.transit_h, ClosedForm(jd, 37.95, 89.26).transit, 5.0 / 3600);

    const RiseTransitSetHours miaplacidus = FixedRiseSet(jd, Site(), 138.30, -69.72);  // at 35.8 N
    EXPECT_TRUE(NeitherRisesNorSets(miaplacidus));
    EXPECT_GE(miaplacidus.transit_h, 0);

    for (double pole : {90.0, -90.0}) {
        const RiseTransitSetHours at_pole = FixedRiseSet(jd, Site(pole), 100, pole > 0 ? 10 : -10);
        EXPECT_TRUE(NeitherRisesNorSets(at_pole));
        EXPECT_TRUE(std::isfinite(at_pole.transit_h));
    }
}

TEST_F(RiseSetTest, SolverOnAMovingBody) {
    // A body moving 1 degree a day in right ascension: its transit comes later
    // than that of a fixed place at the noon position by about 4 minutes per degree
    // of the motion up to the transit.
    const double jd = DateToJD(2024, 3, 20, 12, 0, 0);
    const double noon = RoundToHalf(jd) + 0.5;
    const auto place_at = [&](double t) { return EquatorialPlace{100 + (t - noon), 5}; };
    double rise, set, transit;
    CalcRiseTransitSet(jd, kLat, kLon, kZone, 0, place_at, rise, set, transit);
    ASSERT_GE(transit, 0);
    const double fixed_m0 = ClosedForm(jd, 100, 5).transit / 24;
    const double ra_at_transit = 100 + (transit - 0.5);
    EXPECT_NEAR(transit, ClosedForm(jd, ra_at_transit, 5).transit / 24, 10.0 / 86400);
    EXPECT_NE(transit, fixed_m0);
    EXPECT_GT(rise, 0);
    EXPECT_GT(set, 0);

    EXPECT_EQ(StandardAltitude(1), -0.8333);
    EXPECT_EQ(StandardAltitude(5), -18.0);
    EXPECT_EQ(StandardAltitude(9), 0.0);
}

TEST_F(RiseSetTest, EachEventFollowsABodyToWhereItStandsThen) {
    // A body moving uniformly in right ascension at a constant declination
    // reaches the hour angle H where the sidereal angle theta0 + 360.9856 m
    // meets ra0 + rate m + H: a closed form independent of the steps, for the
    // transit (H = 0), the rise (-H0) and the set (+H0).
    const double jd = DateToJD(2026, 12, 13, 0, 0, 0);
    const double theta0 = LocalSiderealDeg(jd, kLon, kZone);
    struct Row {
        const char* name;
        double ra_from_theta0, rate_deg_per_day, dec;
        bool rises_and_sets;
    };
    const Row rows[] = {
        {"fixed star", 120, 0, 20, true},
        {"Moon-like", 230, 13.2, 18, true},
        {"retrograde planet", 80, -0.4, -10, true},
        {"fast comet, never sets", 300, 25, 60, false},
        {"fast comet, never rises", 200, 25, -60, false},
        {"early transit", 4, 13.2, 0, true},
    };
    for (const Row& row : rows) {
        const double ra0 = Norm360(theta0 + row.ra_from_theta0);
        const auto place_at = [&](double t) {
            return EquatorialPlace{Norm360(ra0 + row.rate_deg_per_day * (t - jd)), row.dec};
        };
        const double rate = kSiderealRate - row.rate_deg_per_day;
        const auto hours_at_hour_angle = [&](double h_deg) {
            const double m = Norm360(row.ra_from_theta0 + h_deg) / rate;
            return m < 1 ? m * 24 : kNoEvent_h;
        };
        const double h0 = ArcCosD((SinD(-0.5667) - SinD(kLat) * SinD(row.dec)) / (CosD(kLat) * CosD(row.dec)));
        for (double asked_h : {0.0, 7.2, 23.0}) {
            const RiseTransitSetHours got = MovingRiseTransitSet(jd + asked_h / 24, Site(), place_at);
            const struct {
                const char* event;
                double got_h, expected_h;
            } events[] = {
                {"rise", got.rise_h, row.rises_and_sets ? hours_at_hour_angle(-h0) : kNoEvent_h},
                {"transit", got.transit_h, hours_at_hour_angle(0)},
                {"set", got.set_h, row.rises_and_sets ? hours_at_hour_angle(h0) : kNoEvent_h},
            };
            for (const auto& e : events) {
                if (e.expected_h < 0) {
                    EXPECT_EQ(e.got_h, kNoEvent_h) << row.name << " " << e.event << " asked at " << asked_h;
                    continue;
                }
                EXPECT_NEAR(e.got_h, e.expected_h, 1.0 / 3600) << row.name << " " << e.event << " asked at " << asked_h;
            }
            // The body stands on the meridian at the transit found.
            const EquatorialPlace there = place_at(jd + got.transit_h / 24);
            EXPECT_NEAR(AngleDistance(LocalSiderealDeg(jd + got.transit_h / 24, kLon, kZone), there.ra_deg), 0,
                        15.0 / 3600)
                << row.name;
        }
    }
}

// An event at a midnight, or within a tenth of a millisecond, a millisecond
// or a second of it, by the three noons' solver and by the one that follows a
// comet or an asteroid: it lies on the day its instant lies in (within a
// millisecond, by where the body stands at the midnight itself), and is said
// on that day only, the day before reading it as 23:59:59 at the latest. A
// body as fast as the Moon has one event of a kind in each of the two days;
// a fixed star comes back sooner than a day, so the day after shows its
// later one, and the day before shows this one exactly when it is its own.
TEST_F(RiseSetTest, AnEventAtAMidnightIsOnOneDayOnly) {
    const double midnight = DateToJD(2028, 6, 30, 0, 0, 0);
    constexpr double kDec = 20;
    const double h0 = ArcCosD((SinD(-0.5667) - SinD(kLat) * SinD(kDec)) / (CosD(kLat) * CosD(kDec)));
    struct DayFractions {
        double rise, set, transit;
    };
    struct Kind {
        const char* name;
        double hour_angle_deg;  // where the body stands at its event
        double DayFractions::*event;
    };
    const Kind kinds[] = {{"rise", -h0, &DayFractions::rise},
                          {"transit", 0, &DayFractions::transit},
                          {"set", h0, &DayFractions::set}};
    for (const double motion_deg_per_day : {0.0, 13.2}) {
        for (const Kind& kind : kinds) {
            for (const double offset_s : {0.0, -1e-4, 1e-4, -5e-4, 5e-4, -2e-3, 2e-3, -1.0, 1.0}) {
                SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(offset_s) + " s from midnight, moving " +
                             std::to_string(motion_deg_per_day) + " degrees a day");
                // The body stands at the event's hour angle offset_s after midnight.
                const double at = midnight + offset_s / kSecondsPerDay;
                const double ra_then = LocalSiderealDeg(at, kLon, kZone) - kind.hour_angle_deg;
                const auto place_at = [&](double t) {
                    return EquatorialPlace{Norm360(ra_then + motion_deg_per_day * (t - at)), kDec};
                };
                // By the three noons and, followed where it stands at each
                // time found, as a comet's or an asteroid's events are.
                DayFractions days[2], followed[2];
                for (int d = 0; d < 2; ++d) {
                    CalcRiseTransitSet(midnight - 1 + d, kLat, kLon, kZone, 0, place_at, days[d].rise, days[d].set,
                                       days[d].transit);
                    const RiseTransitSetHours hours = MovingRiseTransitSet(
                        midnight - 1 + d + 0.5, Site(), [&](double t) { return std::optional(place_at(t)); });
                    followed[d] = {hours.rise_h / 24, hours.set_h / 24, hours.transit_h / 24};
                }
                for (const DayFractions* found : {days, followed}) {
                    const double before = found[0].*kind.event, after = found[1].*kind.event;
                    const bool on_the_day_before = before * kSecondsPerDay > kSecondsPerDay - 60;
                    if (on_the_day_before) {
                        EXPECT_LT(before, 1.0);
                    }
                    if (motion_deg_per_day != 0) {
                        const bool on_the_day_after = after >= 0 && after * kSecondsPerDay < 60;
                        EXPECT_NE(on_the_day_before, on_the_day_after)
                            << "the day before at " << before * 24 << " h, the day after at " << after * 24 << " h";
                    }
                    if (offset_s != 0) {
                        EXPECT_EQ(on_the_day_before, offset_s < 0) << before * 24 << " h";
                    }
                }
            }
        }
    }
}

// A star comes back 3 min 56 s sooner every day: rising at 00:01, it rises
// again at 23:57 of the same day, and the day shows the later, as the
// calendar does.
TEST_F(RiseSetTest, ADayWithTwoEventsOfAKindShowsTheLater) {
    const double midnight = DateToJD(2028, 6, 13, 0, 0, 0);
    constexpr double kDec = 10;
    const double h0 = ArcCosD((SinD(-0.5667) - SinD(kLat) * SinD(kDec)) / (CosD(kLat) * CosD(kDec)));
    for (const double hour_angle : {-h0, 0.0, h0}) {
        // At its event a minute after midnight.
        const double ra = Norm360(LocalSiderealDeg(midnight + 60 / kSecondsPerDay, kLon, kZone) - hour_angle);
        const RiseTransitSetHours events = FixedRiseSet(midnight + 0.5, Site(), ra, kDec);
        const double shown = hour_angle < 0 ? events.rise_h : hour_angle > 0 ? events.set_h : events.transit_h;
        const double sidereal_day_s = kSecondsPerDay * 360 / kSiderealRate;
        EXPECT_NEAR(shown * 3600, 60 + sidereal_day_s, 1.0) << hour_angle;
    }
}

TEST_F(RiseSetTest, EventsOfABodyThatLeavesTheDayNeverSettlesOrHasNoPlace) {
    const double jd = DateToJD(2026, 12, 13, 0, 0, 0);
    const double theta0 = LocalSiderealDeg(jd, kLon, kZone);
    // At 23:50 for the place of midnight, carried past midnight by the
    // Moon's motion: no transit that day.
    const auto moon_like = [&](double t) { return EquatorialPlace{Norm360(theta0 + 358 + 13.2 * (t - jd)), 10}; };
    EXPECT_EQ(MovingRiseTransitSet(jd, Site(), moon_like).transit_h, kNoEvent_h);

    // A place that jumps with every question never settles: the steps end
    // at the bound, for each of the day's few searches of each kind, with no
    // event.
    int asked = 0;
    const auto jumping = [&](double) {
        ++asked;
        return EquatorialPlace{Norm360(theta0 + (asked % 2 ? 90 : 180)), 0};
    };
    const RiseTransitSetHours jumped = MovingRiseTransitSet(jd, Site(), jumping);
    EXPECT_EQ(jumped.rise_h, kNoEvent_h);
    EXPECT_EQ(jumped.transit_h, kNoEvent_h);
    EXPECT_EQ(jumped.set_h, kNoEvent_h);
    EXPECT_GE(asked, kMaxIterations);
    EXPECT_LE(asked, 1 + 3 * 5 * (kMaxIterations + 2));

    // An orbit that gives no place, at once or on the way, has no events.
    const auto nowhere = [](double) { return std::optional<EquatorialPlace>(); };
    const RiseTransitSetHours none = MovingRiseTransitSet(jd, Site(), nowhere);
    EXPECT_EQ(none.rise_h, kNoEvent_h);
    EXPECT_EQ(none.transit_h, kNoEvent_h);
    EXPECT_EQ(none.set_h, kNoEvent_h);
    bool first = true;
    const auto lost = [&](double) -> std::optional<EquatorialPlace> {
        if (!first) return std::nullopt;
        first = false;
        return EquatorialPlace{Norm360(theta0 + 120), 10};
    };
    EXPECT_EQ(MovingRiseTransitSet(jd, Site(), lost).transit_h, kNoEvent_h);
}

}  // namespace
}  // namespace astro
