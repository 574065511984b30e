/*
 * Works out eclipse kinds from geocentric Sun and Moon places. The lunar test measures the Moon's
 * angular distance from the point opposite the Sun and compares it with the radii of the Earth's
 * umbra and penumbra. The solar test solves the Earth-Moon-Sun triangle to find where the Moon's
 * shadow axis passes the Earth. Both take the aberration off the Sun's geometric longitude first
 * and use MoonSemiDiameterDeg for the Moon's disc. The caption functions map each kind to its
 * display text.
 */
#include "astro/EclipseGeometry.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"

namespace astro {

namespace {

// The Moon's apparent semi-diameter, degrees, at distance_km.
double MoonSemiDiameterDeg(double distance_km) {
    // The semi-diameter scales inversely with distance: at twice the mean distance it is half the
    // mean-distance value.
    return kMoonMeanDistanceKm / distance_km * kMoonSemiDiameterAtMeanDistanceDeg;
}

}  // namespace

EclipseKind LunarEclipseKind(const SunMoonPlaces& p) {
    // The shadow centre is opposite the Sun's apparent place, so the aberration over the distance
    // in AU is taken off the longitude; Norm360 keeps the result in 0..360.
    const double shadow_lon = Norm360(p.sun_lon_deg + 180.0 - kSolarAberrationDegAu / p.sun_dist_au);
    const double shadow_lat = -p.sun_lat_deg;
    const double moon_km = p.moon_dist_au * kAuKm;
    const double sep = AngularSeparation(shadow_lon, shadow_lat, p.moon_lon_deg, p.moon_lat_deg);
    // The Moon's horizontal parallax, from the Earth's equatorial radius over the Moon's distance
    // in km, reduced by the flattening factor.
    const double parallax = kEarthFlatteningParallaxFactor * ArcSinD(kEarthEquatorialRadiusKm / moon_km);
    const double sun_radius = kSunSemiDiameterAt1AuDeg / p.sun_dist_au;
    const double sun_parallax = kSunParallaxAt1AuDeg / p.sun_dist_au;
    // The Sun's semi-diameter is the only term whose sign differs between the two radii: it
    // narrows the umbra and widens the penumbra, so the penumbra always exceeds the umbra by 2 ×
    // 1.02 × sun_radius.
    const double umbra = kShadowEnlargement * (parallax - sun_radius + sun_parallax);
    const double penumbra = kShadowEnlargement * (parallax + sun_radius + sun_parallax);
    const double moon = MoonSemiDiameterDeg(moon_km);
    // If the disc's near edge lies beyond the umbra, the umbra is missed and only the penumbra can
    // reach the disc; sep exactly equal to umbra + moon still falls through to Partial.
    if (sep > umbra + moon) return penumbra + moon >= sep ? EclipseKind::Penumbral : EclipseKind::None;
    // Total needs the disc's far edge, sep + moon, inside the umbra.
    return umbra - moon >= sep ? EclipseKind::Total : EclipseKind::Partial;
}

SolarEclipse SolarEclipseKind(const SunMoonPlaces& p) {
    SolarEclipse result;
    const double sun_lon = Norm360(p.sun_lon_deg - kSolarAberrationDegAu / p.sun_dist_au);
    const double r = p.sun_dist_au * kAuKm, d = p.moon_dist_au * kAuKm;
    const double sep = AngularSeparation(sun_lon, p.sun_lat_deg, p.moon_lon_deg, p.moon_lat_deg);
    const double limit = AtnD((d * kSunMinusEarthRadiusKm / r + kEarthEquatorialRadiusKm) / d) + MoonSemiDiameterDeg(d);
    // Written as a negation, so a NaN separation also returns None, with central false.
    if (!(sep <= limit)) return result;
    // Sun-Moon distance, the angle at the Sun between the Earth and the Moon,
    // and the distance of the Earth's centre from the Sun-Moon axis (km).
    const double sun_moon = std::sqrt(d * d + r * r - 2.0 * d * r * CosD(sep));
    // Law of cosines in the triangle with sides d, r and sun_moon gives the angle at the Sun.
    const double alpha = ArcCosD((r * r + sun_moon * sun_moon - d * d) / (2.0 * r * sun_moon));
    // x is measured at right angles to the Sun-Earth line at the Earth, out to the shadow axis;
    // sqrt(x*x + r*r) is then the distance along the axis from the Sun to that point.
    const double x = r * TanD(alpha);
    // Similar triangles: umbra length / Moon radius = Sun-Moon distance / (Sun radius - Moon
    // radius).
    const double umbra_length = sun_moon * kMoonRadiusKm / kSunMinusMoonRadiusKm;
    // u is how far that point lies beyond the cone's apex: negative means the apex is past the
    // Earth (umbra), positive means short of it (antumbra).
    const double u = std::sqrt(x * x + r * r) - sun_moon - umbra_length;
    // The cone's radius grows linearly from the apex: u = -umbra_length / 2 gives half the Moon's
    // radius.
    const double w = std::fabs(u) * kMoonRadiusKm / umbra_length;
    // If the shadow's near edge, with the radius projected by cos(alpha), still clears the
    // equatorial radius, only the penumbra touches the Earth.
    if (x - CosD(alpha) * w >= kEarthEquatorialRadiusKm) {
        result.kind = EclipseKind::Partial;
    } else {
        // central is set only here, so a partial eclipse always keeps it false.
        result.central = x <= kEarthEquatorialRadiusKm;
        // u exactly 0, the apex on the point, counts as total.
        result.kind = u <= 0.0 ? EclipseKind::Total : EclipseKind::Annular;
    }
    return result;
}

const char* SolarEclipseCaption(EclipseKind kind) {
    switch (kind) {
        case EclipseKind::Total: return "[개기일식]";
        case EclipseKind::Partial: return "[부분일식]";
        case EclipseKind::Annular: return "[금환식]";
        default: return nullptr;
    }
}

const char* LunarEclipseCaption(EclipseKind kind) {
    switch (kind) {
        case EclipseKind::Total: return "[개기월식]";
        case EclipseKind::Partial: return "[부분월식]";
        case EclipseKind::Penumbral: return "[반영식]";
        default: return nullptr;
    }
}

}  // namespace astro
