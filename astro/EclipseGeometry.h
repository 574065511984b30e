#pragma once
// Eclipse kinds from the places of the Sun and the Moon: plain geometry of
// the shadow cones, shared by both programs, each of which brings the places
// of its own series. It tells whether an eclipse happens somewhere on the
// Earth, not where it is seen.
#include <cstdint>

#include "astro/AstroConstants.h"

namespace astro {

// The shadow cones (Explanatory Supplement to the Astronomical Almanac, ch.
// 11): radii 1.02 (0.99834 pi -+ s + pi_sun), with the Moon's parallax pi
// reduced to the mean latitude, the Sun's semi-diameter s and parallax pi_sun
// from its distance, and the customary 2 % for the Earth's atmosphere. With a
// fixed 0.27 degrees for s - pi_sun and no enlargement the total eclipse of
// 2021-05-26 comes out partial and the penumbral one of 2027-07-18 is missed.
inline constexpr double kShadowEnlargement = 1.02;
inline constexpr double kEarthFlatteningParallaxFactor = 0.998340;
inline constexpr double kSunSemiDiameterAt1AuDeg = 959.63 / kArcsecPerDegree;
inline constexpr double kSunParallaxAt1AuDeg = 8.794 / kArcsecPerDegree;
// The Sun's radius (696,000 km) less and plus the Earth's equatorial radius,
// and less the Moon's: the cones of the Earth's umbra and penumbra and of the
// Moon's umbra.
inline constexpr double kSunMinusEarthRadiusKm = 689621.863;
inline constexpr double kSunPlusEarthRadiusKm = 702378.137;
inline constexpr double kSunMinusMoonRadiusKm = 694262.0;

// Kind of an eclipse of the Sun or of the Moon, for both programs. Annular
// is said only of the Sun and Penumbral only of the Moon.
enum class EclipseKind : std::uint8_t { None, Total, Partial, Annular, Penumbral };

// The caption both programs' Moon windows give an eclipse of the Sun
// ("[개기일식]", "[부분일식]", "[금환식]") or of the Moon ("[개기월식]",
// "[부분월식]", "[반영식]"); nullptr for a kind that body's eclipses lack.
const char* SolarEclipseCaption(EclipseKind kind);
const char* LunarEclipseCaption(EclipseKind kind);

// Geocentric ecliptic places of date: the Sun's geometric place (the
// aberration, 0.0056916111 / R degrees, is applied here) and the Moon's.
// Longitudes and latitudes in degrees, distances in AU.
struct SunMoonPlaces {
    double sun_lon_deg, sun_lat_deg, sun_dist_au;
    double moon_lon_deg, moon_lat_deg, moon_dist_au;
};

// Lunar eclipse: the Moon's distance from the shadow centre (the anti-Sun
// point) against the radii of umbra and penumbra. Total when the whole disc
// is inside the umbra, partial when part of it, penumbral when only the
// penumbra is touched, else none.
EclipseKind LunarEclipseKind(const SunMoonPlaces& places);

struct SolarEclipse {
    EclipseKind kind = EclipseKind::None;
    bool central = false;  // the shadow axis passes within one Earth radius of the centre
};

// Solar eclipse, from the Earth-Moon-Sun triangle: the Earth centre's
// distance from the shadow axis and the radius of the Moon's umbra or
// antumbra where the axis passes the Earth. Partial when the umbra misses
// the Earth, else total (cone apex beyond the Earth) or annular (apex short
// of it); none when the discs do not touch as seen from any place on the
// Earth.
SolarEclipse SolarEclipseKind(const SunMoonPlaces& places);

}  // namespace astro
