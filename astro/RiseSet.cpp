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
// Two times of a moving body's event this close are the same event.
constexpr double kSettledSeconds = 1.0;

struct Positions {
    EquatorialPlace p1, p2, p3;
    EquatorialPlace At(double n) const {
        EquatorialPlace p;
        InterpolateSpherical3(p1.ra_deg, p1.dec_deg, p2.ra_deg, p2.dec_deg, p3.ra_deg, p3.dec_deg, n, p.ra_deg,
                              p.dec_deg);
        return p;
    }
};

// Corrects a rise (rising = true) or set time m until the altitude is h0;
// nothing when it does not settle.
//
// The direction follows which side of h0 the object is on. The length is
// Newton's (the altitude error over its rate of change, Meeus 15), held to
// half the way to the next meridian passage ahead so that it can never jump
// across a culmination to the other event. A shorter step of
// |h - h0| cos(dec) / cos(lat) / 360 days alone falls short of Newton's by
// cos^2(dec) |sin H| and, for stars near the pole seen from low latitudes
// (cos^2(dec) of a few hundredths), has not settled after 101 steps, which
// would report a star that is up for 17 hours as never rising or setting.
std::optional<double> CorrectRiseOrSet(const Positions& positions, double m, double theta0, double h0,
                                       double lat_deg, bool rising) {
    const double c = std::fabs(lat_deg) == 90.0 ? kPoleCosLatitude : CosD(lat_deg);
    double n = m - 0.5;
    for (int step = 1;; ++step) {
        const EquatorialPlace p = positions.At(n);
        const double sidereal = SiderealAtN(theta0, m);
        const double h = AltitudeAt(p.ra_deg, p.dec_deg, sidereal, lat_deg);
        if (!std::isfinite(h)) return std::nullopt;
        const bool later = rising ? (h0 >= h) : !(h0 > h);
        const double hour_angle = Norm360(sidereal - p.ra_deg);
        const double past_meridian = std::fmod(hour_angle, 180.0);  // since the last culmination
        const double ahead_deg = later ? 180.0 - past_meridian : (past_meridian > 0.0 ? past_meridian : 180.0);
        const double newton = std::fabs(h - h0) / (kSiderealRateDegPerDay * c * CosD(p.dec_deg) *
                                                   std::fabs(SinD(hour_angle)));
        const double limit = 0.5 * ahead_deg / kSiderealRateDegPerDay;
        const double s = h == h0 ? 0.0 : std::min(newton, limit);
        n += later ? s : -s;
        m = n + 0.5;
        if (std::fabs(h0 - h) < kAltitudeTolerance) return m;
        if (step >= kMaxIterations || !std::isfinite(m)) return std::nullopt;
    }
}

// Corrects a transit time m until the hour angle is zero: the hour angle
// folded into -90..90 moves m to the upper culmination nearest it. An
// iteration that has not settled after the bound keeps its last time.
std::optional<double> CorrectTransit(const Positions& positions, double m, double theta0) {
    double n = m - 0.5;
    for (int step = 1;; ++step) {
        const EquatorialPlace p = positions.At(n);
        const double theta = Norm360(SiderealAtN(theta0, m));
        const double w = ArcSinD(SinD(theta - p.ra_deg));
        n -= w / kDegreesPerTurn;
        m = n + 0.5;
        if (!(std::fabs(w) >= kHourAngleTolerance) || step >= kMaxIterations) break;
    }
    if (!std::isfinite(m)) return std::nullopt;
    return m;
}

bool InDay(double m) { return m >= 0.0 && m <= 1.0; }

// The day's first event of a kind from its first estimate m. A correction
// settles on the event nearest where it starts, which for an event in the
// day's first or last minutes may be the one of the day before or after
// (the estimate is folded into the day): one more correction from a day
// later or earlier then finds the day's own. A body that comes back a little
// sooner than a day (every planet and star does) can have two events of a
// kind in one day, one in its first minutes and one in its last: from an
// event late in the day, one correction from a day earlier finds the first.
// No event that day: -1.
template <typename Correct>
double FirstInDay(double m, const Correct& correct) {
    // Successive events of a kind are at least 1 - this (0.875 day) apart, so
    // only an event in the day's last this much may have an earlier one of
    // its kind in the same day.
    constexpr double kSecondEventDays = 0.125;
    std::optional<double> found = correct(m);
    if (found && !InDay(*found)) found = correct(*found < 0.0 ? *found + 1.0 : *found - 1.0);
    if (!found || !InDay(*found)) return kNoEventDay;
    if (*found > 1.0 - kSecondEventDays) {
        const std::optional<double> earlier = correct(*found - 1.0);
        if (earlier && InDay(*earlier) && *earlier < *found) return *earlier;
    }
    return *found;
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

void CalcRiseTransitSet(double jd_local, double lat_deg, double lon_east_deg, double zone_h, int kind,
                        const EquatorialPlace& p1, const EquatorialPlace& p2, const EquatorialPlace& p3,
                        double& rise, double& set, double& transit) {
    const double h0 = StandardAltitude(kind);
    const double j0 = RoundToHalf(jd_local);
    const double theta0 = LocalSiderealDeg(j0, lon_east_deg, zone_h);
    const Positions positions{p1, p2, p3};
    double m0 = 0.0, m1 = 0.0, m2 = 0.0;
    bool crosses = false;
    // The middle position decides whenever it crosses h0; otherwise the
    // estimate of the first or third is kept.
    crosses |= RiseSetEstimate(jd_local, p1.ra_deg, p1.dec_deg, h0, lat_deg, lon_east_deg, zone_h, m1, m2, m0);
    crosses |= RiseSetEstimate(jd_local, p3.ra_deg, p3.dec_deg, h0, lat_deg, lon_east_deg, zone_h, m1, m2, m0);
    crosses |= RiseSetEstimate(jd_local, p2.ra_deg, p2.dec_deg, h0, lat_deg, lon_east_deg, zone_h, m1, m2, m0);

    transit = FirstInDay(m0, [&](double m) { return CorrectTransit(positions, m, theta0); });
    if (!crosses) {
        rise = set = kNoEventDay;
        return;
    }
    rise = FirstInDay(m1, [&](double m) { return CorrectRiseOrSet(positions, m, theta0, h0, lat_deg, true); });
    set = FirstInDay(m2, [&](double m) { return CorrectRiseOrSet(positions, m, theta0, h0, lat_deg, false); });
}

RiseTransitSetHours PlanetRiseSet(double jd_local, const SiteContext& site, int body) {
    const double j0 = RoundToHalf(jd_local);
    EquatorialPlace p[3];
    for (int k = 0; k < 3; ++k) {
        const PlanetPlace place = ComputePlanetPlace(body, j0 - 0.5 + k, site);
        p[k] = {place.ra_deg, place.dec_deg};
    }
    const int kind = body == kPlanetSun ? 1 : body == kPlanetMoon ? 2 : 0;
    double rise = 0, set = 0, transit = 0;
    CalcRiseTransitSet(jd_local, site.lat_deg, site.lon_deg, site.zone_h, kind, p[0], p[1], p[2], rise, set, transit);
    return HoursOf(rise, set, transit);
}

RiseTransitSetHours FixedRiseSet(double jd_local, const SiteContext& site, double ra_deg, double dec_deg) {
    const EquatorialPlace p{ra_deg, dec_deg};
    double rise = 0, set = 0, transit = 0;
    CalcRiseTransitSet(jd_local, site.lat_deg, site.lon_deg, site.zone_h, 0, p, p, p, rise, set, transit);
    return HoursOf(rise, set, transit);
}

RiseTransitSetHours MovingRiseTransitSet(
    double jd_local, const SiteContext& site,
    const std::function<std::optional<EquatorialPlace>(double jd_local)>& place_at) {
    // The events of the body's place at one moment, as of a fixed place.
    const auto events_of_place_at = [&](double moment) {
        const std::optional<EquatorialPlace> p = place_at(moment);
        return p ? FixedRiseSet(jd_local, site, p->ra_deg, p->dec_deg) : RiseTransitSetHours{};
    };
    const double midnight = RoundToHalf(jd_local);
    const RiseTransitSetHours first = events_of_place_at(jd_local);
    RiseTransitSetHours settled;
    for (double RiseTransitSetHours::*event :
         {&RiseTransitSetHours::rise_h, &RiseTransitSetHours::transit_h, &RiseTransitSetHours::set_h}) {
        double moment = jd_local;
        double hours = first.*event;
        for (int step = 1; hours >= 0.0; ++step) {
            const double next = midnight + hours / kHoursPerDay;
            if (std::fabs(next - moment) * kSecondsPerDay < kSettledSeconds) {
                settled.*event = hours;
                break;
            }
            if (step >= kMaxIterations) break;
            moment = next;
            hours = events_of_place_at(moment).*event;
        }
    }
    return settled;
}

RiseTransitSetHours SunRiseSetEvents(double jd_local, const SiteContext& site, int kind) {
    const double j0 = RoundToHalf(jd_local);
    EquatorialPlace p[3];
    for (int k = 0; k < 3; ++k) SunTopocentricRaDec(j0 - 0.5 + k, site, p[k].ra_deg, p[k].dec_deg);
    double rise = 0, set = 0, transit = 0;
    CalcRiseTransitSet(jd_local, site.lat_deg, site.lon_deg, site.zone_h, kind, p[0], p[1], p[2], rise, set,
                       transit);
    return HoursOf(rise, set, transit);
}

}  // namespace astro
