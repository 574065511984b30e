/*
 * Computes the apparent local sidereal time, in hours, from a local Julian day, and the equation
 * of time from the Sun's right ascension, which is derived from the Earth–Moon barycentre's
 * heliocentric place. Both take nutation from CalcNutation at the dynamical time of the moment.
 */
#include "astro/ApparentSidereal.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/DeltaT.h"
#include "astro/JulianDay.h"
#include "astro/MeanSunMoon.h"
#include "astro/Plan404.h"
#include "astro/SiteContext.h"

namespace astro {

double CalcApparentLST(double jd_local, double lon_east_deg, double zone_h) {
    const double u = UtFromLocal(jd_local, zone_h);
    const double j0 = RoundToHalf(u);
    const double jde = JDToJDE(u);
    double dpsi, deps;
    CalcNutation(jde, dpsi, deps);
    // GMST0 is taken at j0, and the UT elapsed since j0 advances at the hourly sidereal rate; for
    // example, 6 h adds 6 × 15.04106864025 = 90.2464 degrees. The last term turns dpsi from
    // arcseconds into degrees and projects it on the equator by the cosine of the obliquity.
    const double theta = (u - j0) * kHoursPerDay * kSiderealRateDegPerHour + GMST0(j0) + lon_east_deg +
                         dpsi / kArcsecPerDegree * CosD(MeanObliquity(jde));
    // Norm360 keeps the angle in 0..360, so the hours stay in 0..24.
    return Norm360(theta) / kDegreesPerHour;
}

double EquationOfTime(double jd_ut) {
    const double eps_deg = MeanObliquity(jd_ut);
    const double eps = eps_deg * kDegToRad;
    const double jde = JDToJDE(jd_ut);
    PlanetData data{jde, 0.0, 0.0, 0.0, kBodyEarthMoonBarycentre};
    Plan404(data);
    // The geocentric Sun is opposite the heliocentric barycentre: its longitude is turned by kPi
    // radians and its latitude is negated.
    const double l = data.L + kPi, b = -data.B;
    const double alpha = Norm360(Atan2D(std::cos(eps) * std::sin(l) - std::sin(eps) * std::tan(b), std::cos(l)));
    double dpsi, deps;
    CalcNutation(jde, dpsi, deps);
    return EquationOfTimeFromPlace(jde, alpha, dpsi, eps);
}

}  // namespace astro
