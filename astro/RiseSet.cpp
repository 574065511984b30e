#include "astro/RiseSet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"

namespace astro {

namespace {

constexpr double kPoleCosLatitude = 0.000174532924314941;
constexpr double kAltitudeTolerance = 0.001;
constexpr double kHourAngleTolerance = 0.001;
// An event found this close to either midnight (days) is found again from the
// body's own place: further in, the three positions' few seconds cannot carry
// it into another day.
constexpr double kNearMidnightDays = 1.0 / kHoursPerDay;
// How close the second search comes to the instant (days): the last step is
// shorter than a millisecond.
constexpr double kExactDays = 1e-3 / kSecondsPerDay;
// The searches start from the first estimate's event and from a day before
// and after it, where such a start lies no further out of the day than this
// (days): a neighbouring day's event found there may be this day's, and a
// body that comes back a little sooner than a day can have two of a kind in
// it, one in its first hours and one in its last.
constexpr double kReachDays = 0.25;

// The places at the three noons, interpolated between them (n = m - 0.5).
struct Positions {
    EquatorialPlace p1, p2, p3;
    EquatorialPlace At(double n) const {
        EquatorialPlace p;
        InterpolateSpherical3(p1.ra_deg, p1.dec_deg, p2.ra_deg, p2.dec_deg, p3.ra_deg, p3.dec_deg, n, p.ra_deg,
                              p.dec_deg);
        return p;
    }
};

// Where the body stands at a day fraction: its place and the local sidereal
// angle.
struct Sight {
    EquatorialPlace place;
    double sidereal_deg;
};

// When a correction has settled: the angle left to go (degrees of altitude or
// of hour angle) is under angle_deg, or its Newton step has been under
// step_days twice running (once could be a place that jumps about meeting
// the horizon by chance).
struct Settle {
    double angle_deg;
    double step_days;
};

// Corrects a rise (rising = true) or set time m until the altitude is h0;
// nothing when it does not settle. `at` tells where the body stands at a day
// fraction.
//
// The direction follows which side of h0 the object is on. The length is
// Newton's (the altitude error over its rate of change, Meeus 15), held to
// half the way to the next meridian passage ahead so that it can never jump
// across a culmination to the other event. A shorter step of
// |h - h0| cos(dec) / cos(lat) / 360 days alone falls short of Newton's by
// cos^2(dec) |sin H| and, for stars near the pole seen from low latitudes
// (cos^2(dec) of a few hundredths), has not settled after 101 steps, which
// would report a star that is up for 17 hours as never rising or setting.
template <typename At>
std::optional<double> CorrectRiseOrSet(const At& at, double m, double h0, double lat_deg, bool rising,
                                       const Settle& settle) {
    const double c = std::fabs(lat_deg) == 90.0 ? kPoleCosLatitude : CosD(lat_deg);
    int short_steps = 0;
    for (int step = 1;; ++step) {
        const Sight sight = at(m);
        const EquatorialPlace& p = sight.place;
        const double h = AltitudeAt(p.ra_deg, p.dec_deg, sight.sidereal_deg, lat_deg);
        if (!std::isfinite(h)) return std::nullopt;
        const bool later = rising ? (h0 >= h) : !(h0 > h);
        const double hour_angle = Norm360(sight.sidereal_deg - p.ra_deg);
        const double past_meridian = std::fmod(hour_angle, 180.0);  // since the last culmination
        const double ahead_deg = later ? 180.0 - past_meridian : (past_meridian > 0.0 ? past_meridian : 180.0);
        const double newton = std::fabs(h - h0) / (kSiderealRateDegPerDay * c * CosD(p.dec_deg) *
                                                   std::fabs(SinD(hour_angle)));
        const double limit = 0.5 * ahead_deg / kSiderealRateDegPerDay;
        const double s = h == h0 ? 0.0 : std::min(newton, limit);
        m += later ? s : -s;
        short_steps = newton < settle.step_days ? short_steps + 1 : 0;
        if (std::fabs(h0 - h) < settle.angle_deg || h == h0 || short_steps == 2) return m;
        if (step >= kMaxIterations || !std::isfinite(m)) return std::nullopt;
    }
}

// Corrects a transit time m until the hour angle is zero: the hour angle
// folded into -90..90 moves m to the upper culmination nearest it. A search
// that has not settled after the bound keeps its last time; a correction on
// the body's own place (settled by its steps) has then none.
template <typename At>
std::optional<double> CorrectTransit(const At& at, double m, const Settle& settle) {
    int short_steps = 0;
    for (int step = 1;; ++step) {
        const Sight sight = at(m);
        const double w = ArcSinD(SinD(Norm360(sight.sidereal_deg) - sight.place.ra_deg));
        m -= w / kDegreesPerTurn;
        short_steps = std::fabs(w) / kDegreesPerTurn < settle.step_days ? short_steps + 1 : 0;
        if (std::fabs(w) < settle.angle_deg || short_steps == 2) break;
        if (!std::isfinite(w) || step >= kMaxIterations) {
            if (settle.step_days > 0.0) return std::nullopt;
            break;
        }
    }
    if (!std::isfinite(m)) return std::nullopt;
    return m;
}

constexpr Settle kSearchSettleRiseSet{kAltitudeTolerance, 0.0};
constexpr Settle kSearchSettleTransit{kHourAngleTolerance, 0.0};
constexpr Settle kExactSettle{0.0, kExactDays};

bool InDay(double m) { return m >= 0.0 && m < 1.0; }

// How a search's times are put right from the body's own place.
enum class Exactly {
    // Those near either midnight; where that does not settle, the search's
    // time stands (a body of the planet table, a fixed place).
    NearMidnight,
    // Every one; where that does not settle, or the body has no place on the
    // way, there is no event (a comet or an asteroid, searched from its place
    // at one moment).
    Always,
};

// The day fraction of an event that a search found at m, on the day it
// belongs to: corrected again by `exact` as `exactly` says, and one then
// within kExactDays of a midnight goes to the day before it when
// came_before(midnight) says the body stands past the event there (its last
// millisecond), else to the day that midnight begins (its first instant).
// No event: NaN.
template <typename Exact, typename CameBefore>
double OnItsDay(double m, Exactly exactly, const Exact& exact, const CameBefore& came_before) {
    const bool near_midnight = std::fabs(m) < kNearMidnightDays || std::fabs(m - 1.0) < kNearMidnightDays;
    if (exactly == Exactly::NearMidnight && !near_midnight) return m;
    const std::optional<double> corrected = exact(m);
    if (!corrected && exactly == Exactly::Always) return std::nan("");
    m = corrected.value_or(m);
    for (const double midnight : {0.0, 1.0}) {
        if (std::fabs(m - midnight) < kExactDays) return came_before(midnight) ? midnight - kExactDays : midnight;
    }
    return m;
}

// The day's last event of a kind: the searches from the first estimate m and
// from a day before and after the event it settles on (or the estimate, where
// it settles on none), within kReachDays, each put on its day by on_its_day.
// A correction settles on the event nearest where it starts, which for an
// event in the day's first or last minutes may be the one of the day before
// or after (the estimate is folded into the day), or on none where the
// estimate stands for an event the body does not have (a Sun that no longer
// sets in the night the estimate points at, when it still rose that
// morning). No event that day: -1.
template <typename Correct, typename OnDay>
double LastInDay(double m, const Correct& correct, const OnDay& on_its_day) {
    const std::optional<double> nearest = correct(m);
    const double centre = nearest.value_or(m);
    double last = kNoEventDay;
    for (int days = -2; days <= 2; ++days) {
        const double start = centre + days;
        if (start < -kReachDays || start > 1.0 + kReachDays) continue;
        const std::optional<double> found = days == 0 ? nearest : correct(start);
        if (!found) continue;
        const double m_day = on_its_day(*found);
        if (InDay(m_day)) last = std::max(last, m_day);
    }
    return last;
}

// A day fraction of the solver as hours of local time, kNoEvent_h for none.
double HoursOrNone(double m) { return m >= 0.0 ? m * kHoursPerDay : kNoEvent_h; }

// The solver's day fractions of a day's events as hours of local time.
RiseTransitSetHours HoursOf(double rise, double set, double transit) {
    return RiseTransitSetHours{HoursOrNone(rise), HoursOrNone(transit), HoursOrNone(set)};
}

}  // namespace

double StandardAltitude(int kind) {
    switch (kind) {
        case 0: return kStarRiseAltitude_deg;
        case 1: return kSunRiseAltitude_deg;
        case 2: return kMoonRiseAltitude_deg;
        case 3: return kCivilTwilightAltitude_deg;
        case 4: return kNauticalTwilightAltitude_deg;
        case 5: return kAstronomicalTwilightAltitude_deg;
        default: return 0.0;
    }
}

double LocalSiderealDeg(double jd_local, double lon_east_deg, double zone_h) {
    return Norm360(GMST(UtFromLocal(jd_local, zone_h)) + lon_east_deg);
}

double SiderealAtN(double theta0_deg, double m) { return theta0_deg + kSiderealRateDegPerDay * m; }

double AltitudeAt(double ra_deg, double dec_deg, double theta_deg, double lat_deg) {
    return ArcSinD(SinD(lat_deg) * SinD(dec_deg) + CosD(lat_deg) * CosD(dec_deg) * CosD(theta_deg - ra_deg));
}

bool RiseSetEstimate(double jd_local, double ra_deg, double dec_deg, double h0_deg, double lat_deg,
                     double lon_east_deg, double zone_h, double& m1, double& m2, double& m0) {
    const double cos_h0 =
        (SinD(h0_deg) - SinD(lat_deg) * SinD(dec_deg)) / (CosD(lat_deg) * CosD(dec_deg));
    const double theta0 = LocalSiderealDeg(RoundToHalf(jd_local), lon_east_deg, zone_h);
    m0 = Norm360(ra_deg - theta0) / kDegreesPerTurn;
    if (!(cos_h0 >= -1.0 && cos_h0 <= 1.0)) return false;
    const double h0 = ArcCosD(cos_h0);
    m1 = Norm360(kDegreesPerTurn * m0 - h0) / kDegreesPerTurn;
    m2 = Norm360(kDegreesPerTurn * m0 + h0) / kDegreesPerTurn;
    return true;
}

namespace {

// A body's place at a local civil Julian day, nothing where it has none.
using PlaceOrNone = std::function<std::optional<EquatorialPlace>(double jd_local)>;

// The solver: the three positions (the places at the local noons J0 - 0.5,
// J0 + 0.5, J0 + 1.5, or one place thrice) find the events, place_at puts
// them right as `exactly` says. Day fractions 0 <= m < 1, -1 for none.
void SolveDay(double jd_local, double lat_deg, double lon_east_deg, double zone_h, int kind,
              const Positions& positions, const PlaceOrNone& place_at, Exactly exactly, double& rise, double& set,
              double& transit) {
    const double h0 = StandardAltitude(kind);
    const double j0 = RoundToHalf(jd_local);
    const double theta0 = LocalSiderealDeg(j0, lon_east_deg, zone_h);
    const EquatorialPlace& p1 = positions.p1;
    const EquatorialPlace& p2 = positions.p2;
    const EquatorialPlace& p3 = positions.p3;
    double m0 = 0.0, m1 = 0.0, m2 = 0.0;
    bool crosses = false;
    // The middle position decides whenever it crosses h0; otherwise the
    // estimate of the first or third is kept.
    crosses |= RiseSetEstimate(jd_local, p1.ra_deg, p1.dec_deg, h0, lat_deg, lon_east_deg, zone_h, m1, m2, m0);
    crosses |= RiseSetEstimate(jd_local, p3.ra_deg, p3.dec_deg, h0, lat_deg, lon_east_deg, zone_h, m1, m2, m0);
    crosses |= RiseSetEstimate(jd_local, p2.ra_deg, p2.dec_deg, h0, lat_deg, lon_east_deg, zone_h, m1, m2, m0);

    // Where the body stands by the three positions, and by its own place:
    // the second depends on the instant alone, not on the day asked (no
    // place: NaN, which no correction settles on).
    const auto searched = [&](double m) { return Sight{positions.At(m - 0.5), SiderealAtN(theta0, m)}; };
    const auto exact = [&](double m) {
        const double jd = j0 + m;
        const EquatorialPlace none{std::nan(""), std::nan("")};
        return Sight{place_at(jd).value_or(none), LocalSiderealDeg(jd, lon_east_deg, zone_h)};
    };
    // Whether the body stands past an event of the kind at a midnight (day
    // fraction 0 or 1): above h0 after a rise, below after a set, west of the
    // meridian after a transit.
    const auto altitude_at = [&](double midnight) {
        const Sight s = exact(midnight);
        return AltitudeAt(s.place.ra_deg, s.place.dec_deg, s.sidereal_deg, lat_deg);
    };
    const auto risen_at = [&](double midnight) { return altitude_at(midnight) > h0; };
    const auto set_at = [&](double midnight) { return altitude_at(midnight) < h0; };
    const auto transited_at = [&](double midnight) {
        const Sight s = exact(midnight);
        return Norm180(s.sidereal_deg - s.place.ra_deg) > 0.0;
    };

    transit = LastInDay(
        m0, [&](double m) { return CorrectTransit(searched, m, kSearchSettleTransit); },
        [&](double m) {
            return OnItsDay(
                m, exactly, [&](double m_found) { return CorrectTransit(exact, m_found, kExactSettle); },
                transited_at);
        });
    if (!crosses) {
        rise = set = kNoEventDay;
        return;
    }
    const auto rise_or_set = [&](double m_estimate, bool rising, const auto& came_before) {
        return LastInDay(
            m_estimate,
            [&](double m) { return CorrectRiseOrSet(searched, m, h0, lat_deg, rising, kSearchSettleRiseSet); },
            [&](double m) {
                return OnItsDay(
                    m, exactly,
                    [&](double m_found) {
                        return CorrectRiseOrSet(exact, m_found, h0, lat_deg, rising, kExactSettle);
                    },
                    came_before);
            });
    };
    rise = rise_or_set(m1, true, risen_at);
    set = rise_or_set(m2, false, set_at);
}

}  // namespace

void CalcRiseTransitSet(double jd_local, double lat_deg, double lon_east_deg, double zone_h, int kind,
                        const PlaceAt& place_at, double& rise, double& set, double& transit) {
    const double j0 = RoundToHalf(jd_local);
    const Positions noons{place_at(j0 - 0.5), place_at(j0 + 0.5), place_at(j0 + 1.5)};
    SolveDay(jd_local, lat_deg, lon_east_deg, zone_h, kind, noons,
             [&](double jd) { return std::optional<EquatorialPlace>(place_at(jd)); }, Exactly::NearMidnight, rise, set,
             transit);
}

int PlanetRiseSetKind(int body) { return body == kPlanetSun ? 1 : body == kPlanetMoon ? 2 : 0; }

RiseTransitSetDay PlanetRiseSetDay(double jd_local, const SiteContext& site, int body, int kind) {
    const auto place_at = [&](double jd) {
        const PlanetPlace place = ComputePlanetPlace(body, jd, site);
        return EquatorialPlace{place.ra_deg, place.dec_deg};
    };
    RiseTransitSetDay day;
    CalcRiseTransitSet(jd_local, site.lat_deg, site.lon_deg, site.zone_h, kind, place_at, day.rise, day.set,
                       day.transit);
    return day;
}

RiseTransitSetHours PlanetRiseSet(double jd_local, const SiteContext& site, int body) {
    const RiseTransitSetDay day = PlanetRiseSetDay(jd_local, site, body, PlanetRiseSetKind(body));
    return HoursOf(day.rise, day.set, day.transit);
}

RiseTransitSetHours FixedRiseSet(double jd_local, const SiteContext& site, double ra_deg, double dec_deg) {
    const EquatorialPlace place{ra_deg, dec_deg};
    double rise = 0, set = 0, transit = 0;
    CalcRiseTransitSet(jd_local, site.lat_deg, site.lon_deg, site.zone_h, 0, [&](double) { return place; }, rise, set,
                       transit);
    return HoursOf(rise, set, transit);
}

RiseTransitSetHours MovingRiseTransitSet(
    double jd_local, const SiteContext& site,
    const std::function<std::optional<EquatorialPlace>(double jd_local)>& place_at) {
    const std::optional<EquatorialPlace> asked = place_at(jd_local);
    if (!asked) return {};
    double rise = 0.0, set = 0.0, transit = 0.0;
    SolveDay(jd_local, site.lat_deg, site.lon_deg, site.zone_h, 0, Positions{*asked, *asked, *asked}, place_at,
             Exactly::Always, rise, set, transit);
    return HoursOf(rise, set, transit);
}

RiseTransitSetHours SunRiseSetEvents(double jd_local, const SiteContext& site, int kind) {
    const auto place_at = [&](double jd) {
        EquatorialPlace place{};
        SunTopocentricRaDec(jd, site, place.ra_deg, place.dec_deg);
        return place;
    };
    double rise = 0, set = 0, transit = 0;
    CalcRiseTransitSet(jd_local, site.lat_deg, site.lon_deg, site.zone_h, kind, place_at, rise, set, transit);
    return HoursOf(rise, set, transit);
}

}  // namespace astro
