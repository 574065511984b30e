/*
 * Evaluates polynomial mean longitudes of the Sun and Moon and the Moon's mean node, and uses them
 * in two iterative searches for a moment. Each search converts its current UT guess to TT through
 * the caller's jde_of_ut on every step. It then moves by the folded angle difference over a
 * constant mean rate, and stops once a step is under one second or after kApproxMaxSteps steps.
 * Finally it shifts the UT result to local time by zone_h.
 */
#include "astro/MeanSunMoon.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/JulianDay.h"

namespace astro {

namespace {
// Upper bound on solver steps; a search that has not settled by then returns its last estimate.
constexpr int kApproxMaxSteps = 11;
}  // namespace

double SunMeanLongitude(double jde) {
    // The Sun's series runs in Julian millennia from J2000, while the Moon's two series run in
    // centuries; swapping the divisor would scale every term wrongly.
    const double tau = (jde - kJ2000) / kDaysPerJulianMillennium;
    return Norm360(280.4664567 + 360007.6982779 * tau + 0.03032028 * tau * tau + std::pow(tau, 3) / 49931.0 -
                   std::pow(tau, 4) / 15300.0 - std::pow(tau, 5) / 2000000.0);
}

double MoonMeanLongitude(double jde) {
    const double t = (jde - kJ2000) / kDaysPerJulianCentury;
    return Norm360(218.3164477 + 481267.88123421 * t - 0.0015786 * t * t + std::pow(t, 3) / 538841.0 -
                   std::pow(t, 4) / 6.5194e7);
}

double MoonAscendingNode(double jde) {
    const double t = (jde - kJ2000) / kDaysPerJulianCentury;
    const double t2 = t * t;
    return Norm360(125.04452 - 1934.136261 * t + 0.0020708 * t2 + t2 * t / 450000.0);
}

double EquationOfTimeFromPlace(double jde, double alpha_deg, double dpsi_arcsec, double eps_rad) {
    return Norm180(SunMeanLongitude(jde) - kMeanSolarAberrationDeg - alpha_deg +
                   dpsi_arcsec / kArcsecPerDegree * std::cos(eps_rad));
}

double SolarLongitudeDayGuess(double year, double day_guess) {
    // Example: year 1000 gives floor(582 * 0.0078) = floor(4.54) = 4, so a guess of 79 becomes 83.
    if (year < 1582) day_guess += std::floor((1582.0 - year) * 0.0078);
    return day_guess;
}

double ApproxSolarLongitudeTime(double year, double target_deg, double day_guess, double zone_h,
                                const JdeOfUt& jde_of_ut) {
    // The start is day 0 of January of the year, plus the corrected guess.
    double t = DateToJD(year, 1, 0, 0, 0, 0) + SolarLongitudeDayGuess(year, day_guess);
    for (int step = 1; step <= kApproxMaxSteps; ++step) {
        const double l = SunMeanLongitude(jde_of_ut(t)) - kMeanSolarAberrationDeg;
        // Folding to -180..180 makes the step go the short way round: target 0 with l = 359 gives
        // delta +1, not -359.
        const double delta = Norm180(target_deg - l);
        t += delta / kSunMeanMotion15DigitsDegPerDay;
        // The test is written as !(... >= 1.0), so a NaN delta also ends the loop instead of
        // stepping on.
        if (!(std::fabs(delta) / kSunMeanMotion15DigitsDegPerDay * kSecondsPerDay >= 1.0)) break;
    }
    return LocalFromUt(t, zone_h);
}

double ApproxLunarPhaseTime(double jd_start_ut, double zone_h, const JdeOfUt& jde_of_ut) {
    double t = jd_start_ut;
    for (int step = 1; step <= kApproxMaxSteps; ++step) {
        const double jde = jde_of_ut(t);
        // Drives the mean Sun (less aberration) minus the mean Moon to zero, which is a mean new
        // moon; the synodic rate converts degrees to days.
        const double delta =
            Norm180((SunMeanLongitude(jde) - kMeanSolarAberrationDeg) - MoonMeanLongitude(jde));
        t += delta / kMoonSynodicMotionDegPerDay;
        if (!(std::fabs(delta) / kMoonSynodicMotionDegPerDay * kSecondsPerDay >= 1.0)) break;
    }
    return LocalFromUt(t, zone_h);
}

}  // namespace astro
