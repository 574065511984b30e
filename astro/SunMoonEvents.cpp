/*
 * Finds when the Sun reaches a given apparent longitude and when the Moon-minus-Sun elongation
 * reaches a given angle, by stepping in Solve at a fixed mean rate. It also classifies eclipses at
 * a local time. Every place comes from SunMoonGeocentric through SunMoonAt, at a dynamical-time
 * JDE converted from UT.
 */
#include "astro/SunMoonEvents.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/EclipseGeometry.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/SiteContext.h"
#include "astro/SkySettings.h"

namespace astro {

namespace {

// Step cap after which Solve gives up, so that a stalled or far-off search returns no value
// instead of looping.
constexpr int kPreciseMaxSteps = 51;
constexpr double kPreciseToleranceS = 0.1;


SunMoonPlaces SunMoonAt(double jde) {
    SunMoonPlaces s{};
    SunMoonGeocentric(jde, s.sun_lon_deg, s.sun_lat_deg, s.sun_dist_au, s.moon_lon_deg, s.moon_lat_deg,
                      s.moon_dist_au);
    return s;
}

double ApparentSunLongitude(double jd_ut, bool with_nutation) {
    const double jde = JDToJDE(jd_ut);
    const SunMoonPlaces s = SunMoonAt(jde);
    // Aberration moves the Sun back by a constant divided by its distance in AU, giving the
    // apparent longitude.
    double lon = s.sun_lon_deg - kSolarAberrationDegAu / s.sun_dist_au;
    if (with_nutation) {
        double dpsi, deps;
        CalcNutation(jde, dpsi, deps);
        lon += dpsi / kArcsecPerDegree;
    }
    return lon;
}

double Elongation(double jd_ut) {
    const SunMoonPlaces s = SunMoonAt(JDToJDE(jd_ut));
    return Norm360(s.moon_lon_deg - (s.sun_lon_deg - kSolarAberrationDegAu / s.sun_dist_au));
}

// Steps t by remaining / rate until the remaining angle is worth under 0.1 s.
template <class First, class Next>
std::optional<double> Solve(double t, double target_deg, double rate_deg_per_day, double zone_h,
                            const First& first, const Next& next) {
    // The first step may use a cheaper `first` (the Sun's without nutation). Folding to -180..180
    // makes each step signed, so the target is approached from either side.
    double remaining = Norm180(target_deg - first(t));
    t += remaining / rate_deg_per_day;
    for (int steps = 1;; ++steps) {
        remaining = Norm180(target_deg - next(t));
        // A start that is not a number, such as a NaN year, makes the remaining angle NaN and
        // gives no value.
        if (!std::isfinite(remaining)) return std::nullopt;
        // With a rate of 12 degrees a day, a remaining 0.00001 degrees is worth 0.072 s, so the
        // loop stops there.
        if (std::fabs(remaining) / rate_deg_per_day * kSecondsPerDay < kPreciseToleranceS) return LocalFromUt(t, zone_h);
        if (steps >= kPreciseMaxSteps) return std::nullopt;
        t += remaining / rate_deg_per_day;
    }
}

}  // namespace

std::optional<double> SolarLongitudeTime(double year, double target_deg, double day_guess, double zone_h) {
    const double t = DateToJD(year, 1, 0, 0, 0, 0) + SolarLongitudeDayGuess(year, day_guess);
    return Solve(
        t, target_deg, kSunMeanMotionDegPerDay, zone_h, [](double u) { return ApparentSunLongitude(u, false); },
        [](double u) { return ApparentSunLongitude(u, true); });
}

std::optional<double> LunarPhaseTime(double jd_start_ut, double target_deg, double zone_h) {
    // Elongation serves as both first and next step; the lunar search has no cheaper first
    // estimate.
    return Solve(jd_start_ut, target_deg, kMoonSynodicMotionDegPerDay, zone_h, Elongation, Elongation);
}

namespace {

SunMoonPlaces PlacesAt(double jd_local) {
    // The settings' zone converts the local time to UT first, so a change of Settings().timezone
    // changes which instant is tested.
    return SunMoonAt(JDToJDE(UtFromLocal(jd_local, Settings().timezone)));
}

}  // namespace

bool LunarEclipseType(double jd_local, EclipseKind& type) {
    type = LunarEclipseKind(PlacesAt(jd_local));
    // type is written on every call, None included, and the result is derived from it.
    return type != EclipseKind::None;
}

bool SolarEclipseType(double jd_local, EclipseKind& type, bool& central) {
    const SolarEclipse eclipse = SolarEclipseKind(PlacesAt(jd_local));
    type = eclipse.kind;
    central = eclipse.central;
    return type != EclipseKind::None;
}

double ApproxSolarLongitudeTime(double year, double target_deg, double day_guess, double zone_h) {
    // JDToJDE goes in as the Delta T conversion of the overload that takes one.
    return ApproxSolarLongitudeTime(year, target_deg, day_guess, zone_h, [](double u) { return JDToJDE(u); });
}

double ApproxLunarPhaseTime(double jd_start_ut, double zone_h) {
    return ApproxLunarPhaseTime(jd_start_ut, zone_h, [](double u) { return JDToJDE(u); });
}

}  // namespace astro
