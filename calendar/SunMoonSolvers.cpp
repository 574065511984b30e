/*
 * Finds when the Sun reaches a given apparent longitude, or the Moon a given elongation from the
 * Sun, by repeated correction. Each pass turns the remaining angle into days through a mean
 * motion, steps UT towards the target and recomputes the positions at the TT instant from CalcJDE.
 * It stops once the remainder is under 0.1 s of time or after 51 passes. Both searches return
 * local civil time and the pass count.
 */
#include "calendar/SunMoonSolvers.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/JulianDay.h"
#include "astro/Coordinates.h"
#include "astro/MeanSunMoon.h"
#include "calendar/Nutation.h"
#include "calendar/SunMoonPosition.h"

namespace calendar {
namespace {

using astro::kMoonSynodicMotionDegPerDay;
using astro::kRadToDeg;
using astro::kSecondsPerDay;
using astro::kSunMeanMotionDegPerDay;
constexpr double kStopSeconds = 0.1;
constexpr int kMaxPasses = 51;

// Targets within 3 degrees of 0 make the solvers compare in -180..180: for target 0 and lambda
// 359, Norm180 gives -1, so the step goes forward instead of back.
bool NearZero(double target_deg) { return target_deg > 357 || target_deg < 3; }

struct SunPlace {
    double lon_deg;   // geometric geocentric longitude (FK5)
    double radius_au;
};

SunPlace SunAt(double jde) {
    EclipticRecord earth{jde, 0, 0, 0, kCallerEarth};
    SunMoonEcliptic(earth);
    // Adding 180 to the heliocentric Earth gives the geocentric Sun; the result can reach 360, and
    // callers normalise it.
    return {earth.lon_rad * kRadToDeg + 180.0, earth.radius_au};
}

double MoonLonAt(double jde) {
    EclipticRecord moon{jde, 0, 0, 0, kCallerMoon};
    SunMoonEcliptic(moon);
    return astro::Norm360(moon.lon_rad * kRadToDeg);
}

}  // namespace

double SolarLongitudeTime(double year, double target_deg, double day_offset, double zone_h,
                          const DeltaTRule& rule) {
    return SolarLongitudeSearch(year, target_deg, day_offset, zone_h, rule).jd_local;
}

double LunarPhaseTime(double jd_start_ut, double target_deg, double zone_h, const DeltaTRule& rule) {
    return LunarPhaseSearch(jd_start_ut, target_deg, zone_h, rule).jd_local;
}

SolverResult SolarLongitudeSearch(double year, double target_deg, double day_offset, double zone_h,
                                  const DeltaTRule& rule) {
    double jd = JulianDay(year, 1, 0, 0, 0, 0) + astro::SolarLongitudeDayGuess(year, day_offset);
    SunPlace sun = SunAt(CalcJDE(jd, rule));
    // The first value applies aberration but not nutation; every later pass applies both.
    double lambda = astro::Norm360(sun.lon_deg - kSunAberrationDeg / sun.radius_au);
    double d = astro::AngleDistance(lambda, target_deg);
    int passes = 0;
    while (true) {
        const double step = d / kSunMeanMotionDegPerDay;
        if (NearZero(target_deg)) lambda = astro::Norm180(lambda);
        // The direction comes from comparing the target with the current value, not from d.
        jd += target_deg > lambda ? step : -step;
        const double jde = CalcJDE(jd, rule);
        double dpsi, deps;
        Nutation(jde, dpsi, deps);
        sun = SunAt(jde);
        // dpsi is in arcseconds, so dividing by kArcsecPerDegree gives degrees for the apparent
        // longitude.
        lambda = astro::Norm360(sun.lon_deg + dpsi / astro::kArcsecPerDegree - kSunAberrationDeg / sun.radius_au);
        d = astro::AngleDistance(lambda, target_deg);
        ++passes;
        if (d / kSunMeanMotionDegPerDay * kSecondsPerDay < kStopSeconds || passes >= kMaxPasses) break;
    }
    return {astro::LocalFromUt(jd, zone_h), passes};
}

SolverResult LunarPhaseSearch(double jd_start_ut, double target_deg, double zone_h,
                              const DeltaTRule& rule) {
    double jd = jd_start_ut;
    auto elongation = [&](bool aberration) {
        const double jde = CalcJDE(jd, rule);
        const SunPlace sun = SunAt(jde);
        const double sun_lon =
            astro::Norm360(sun.lon_deg - (aberration ? kSunAberrationDeg / sun.radius_au : 0.0));
        // Nutation shifts both longitudes alike, so the elongation needs none.
        return astro::Norm360(MoonLonAt(jde) - sun_lon);
    };
    double e = elongation(false);
    if (NearZero(target_deg)) {
        // For a new moon the start moves back by the current elongation over the synodic motion,
        // landing near the new moon at or before jd_start_ut.
        jd = jd_start_ut - e / kMoonSynodicMotionDegPerDay;
        e = elongation(false);
    }
    double d = astro::AngleDistance(e, target_deg);
    int passes = 0;
    while (true) {
        const double step = d / kMoonSynodicMotionDegPerDay;
        if (NearZero(target_deg)) e = astro::Norm180(e);
        jd += target_deg > e ? step : -step;
        e = elongation(true);
        d = astro::AngleDistance(e, target_deg);
        ++passes;
        if (d / kMoonSynodicMotionDegPerDay * kSecondsPerDay < kStopSeconds || passes >= kMaxPasses) break;
    }
    return {astro::LocalFromUt(jd, zone_h), passes};
}

}  // namespace calendar
