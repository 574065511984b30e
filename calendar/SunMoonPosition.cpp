/*
 * Turns the series' ecliptic output into what the calendar uses. SunMoonEcliptic remaps the
 * caller's body code, asks EclipticPosition for the FK5-corrected place and stores it in radians.
 * SunMoonRaDec calls it for both the Earth and the Moon at one TT instant, rotates the chosen
 * geocentric vector onto the equator and derives the lit fraction from the two longitudes.
 */
#include "calendar/SunMoonPosition.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/JulianDay.h"
#include "astro/DeltaT.h"
#include "calendar/SunMoonSeries.h"

namespace calendar {

void SunMoonEcliptic(EclipticRecord& record) {
    // Codes other than kCallerMoon drop by one, so 3 becomes 2; the field is overwritten in place.
    record.body = record.body == kCallerMoon ? kBodyMoon : record.body - 1;
    double lon_deg, lat_deg;
    EclipticPosition(record.jde, static_cast<std::uint8_t>(record.body), true, lon_deg, lat_deg,
                     record.radius_au);
    record.lon_rad = lon_deg * astro::kDegToRad;
    record.lat_rad = lat_deg * astro::kDegToRad;
}

void SunMoonRaDec(std::int32_t body, double jd_local, double zone_h, double& ra_deg, double& dec_deg,
                  float& fraction, const DeltaTRule& rule) {
    using astro::Atan2D;
    using astro::Norm360;
    const double ut = astro::UtFromLocal(jd_local, zone_h);
    const double jde = CalcJDE(ut, rule);
    const double eps = astro::MeanObliquity(ut) * astro::kDegToRad;

    // The Earth's heliocentric vector, negated below, is the Sun's geocentric vector.
    EclipticRecord earth{jde, 0, 0, 0, kCallerEarth};
    SunMoonEcliptic(earth);
    const double xe = earth.radius_au * std::cos(earth.lat_rad) * std::cos(earth.lon_rad);
    const double ye = earth.radius_au * std::cos(earth.lat_rad) * std::sin(earth.lon_rad);
    const double ze = earth.radius_au * std::sin(earth.lat_rad);
    const double earth_lon_deg = Norm360(Atan2D(ye, xe));

    EclipticRecord moon{jde, 0, 0, 0, kCallerMoon};
    SunMoonEcliptic(moon);
    const double xm = moon.radius_au * std::cos(moon.lat_rad) * std::cos(moon.lon_rad);
    const double ym = moon.radius_au * std::cos(moon.lat_rad) * std::sin(moon.lon_rad);
    const double zm = moon.radius_au * std::sin(moon.lat_rad);

    const bool is_moon = body == kRaDecMoon;
    const double x = is_moon ? xm : -xe;
    const double y = is_moon ? ym : -ye;
    const double z = is_moon ? zm : -ze;
    const double lon_g = Norm360(Atan2D(y, x));
    const double lat_g = Atan2D(z, std::sqrt(x * x + y * y));

    // Rotating about the x axis by the obliquity turns ecliptic y and z into equatorial ones; x is
    // shared by both frames.
    const double y2 = y * std::cos(eps) - z * std::sin(eps);
    const double z2 = y * std::sin(eps) + z * std::cos(eps);
    ra_deg = Norm360(Atan2D(y2, x));
    dec_deg = Atan2D(z2, std::sqrt(x * x + y2 * y2));

    if (!is_moon) {
        fraction = 1.0f;
        return;
    }
    // psi is the Moon's elongation, with the Sun taken on the ecliptic at the Earth's longitude
    // plus 180, and the phase angle is taken as 180 - psi. So psi 180 (full) gives fraction 1 and
    // psi 0 (new) gives 0.
    const double psi = astro::ArcCosD(astro::CosD(lat_g) * astro::CosD(earth_lon_deg + 180.0 - lon_g));
    const double i = 180.0 - psi;
    fraction = static_cast<float>((1.0 + astro::CosD(i)) / 2.0);
}

// Extrapolates when x lies outside x1..x2; x1=0, x2=10, y1=2, y2=4, x=5 gives 3.
double LinearInterp(double x1, double x2, double y1, double y2, double x) {
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

}  // namespace calendar
