/*
 * Gives the nutation in longitude and in obliquity, in arcseconds, for a dynamical-time Julian
 * day. It uses the four leading periodic terms: the Moon's ascending node, and twice the mean
 * longitudes of the Sun and of the Moon.
 */
#include "calendar/Nutation.h"

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/MeanSunMoon.h"

namespace calendar {

void Nutation(double jd_tt, double& dpsi_arcsec, double& deps_arcsec) {
    using astro::CosD;
    using astro::Norm360;
    using astro::SinD;
    const double T = (jd_tt - astro::kJ2000) / astro::kDaysPerJulianCentury;
    const double T2 = T * T;
    const double T3 = T2 * T;
    // Mean longitude of the Sun in degrees, a cubic in Julian centuries from J2000.
    const double L = Norm360(280.466457 + 36000.7698278 * T + 0.00030322 * T2 + 2e-8 * T3);
    const double Lm = astro::MoonMeanLongitude(jd_tt);
    const double om = astro::MoonAscendingNode(jd_tt);
    dpsi_arcsec = -17.2 * SinD(om) - 1.32 * SinD(2 * L) - 0.23 * SinD(2 * Lm) + 0.21 * SinD(2 * om);
    deps_arcsec = 9.2 * CosD(om) + 0.57 * CosD(2 * L) + 0.1 * CosD(2 * Lm) - 0.09 * CosD(2 * om);
}

}  // namespace calendar
