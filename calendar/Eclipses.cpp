/*
 * Answers whether an eclipse occurs at a given new or full moon. The local civil Julian day is
 * turned into dynamical time, the calendar's own Sun and Moon ecliptic places are computed at that
 * instant, and they are passed to the shadow geometry of astro. Both entry points go through
 * PlacesAt, so for a given time and DeltaT rule the solar and lunar answers rest on the same
 * positions.
 */
#include "calendar/Eclipses.h"

#include "astro/AstroConstants.h"
#include "astro/EclipseGeometry.h"
#include "astro/JulianDay.h"
#include "calendar/SunMoonPosition.h"

namespace calendar {
namespace {

// The geocentric Sun (from the heliocentric Earth) and Moon of the
// calendar's series at a local civil time.
astro::SunMoonPlaces PlacesAt(double jd_local, double zone_h, const DeltaTRule& rule) {
    // Local civil time goes to UT by the zone, then to dynamical time by the DeltaT rule, and both
    // records are evaluated at this one instant.
    const double jde = CalcJDE(astro::UtFromLocal(jd_local, zone_h), rule);
    EclipticRecord earth{jde, 0, 0, 0, kCallerEarth};
    EclipticRecord moon{jde, 0, 0, 0, kCallerMoon};
    SunMoonEcliptic(earth);
    SunMoonEcliptic(moon);
    // The Earth record is heliocentric: adding pi to its longitude and negating its latitude turns
    // it into the geocentric Sun, while the distance serves unchanged. Every angle goes to degrees
    // for the geometry.
    return {(earth.lon_rad + astro::kPi) * astro::kRadToDeg, -earth.lat_rad * astro::kRadToDeg, earth.radius_au,
            moon.lon_rad * astro::kRadToDeg,                 moon.lat_rad * astro::kRadToDeg,   moon.radius_au};
}

}  // namespace

bool LunarEclipseType(double jd_local, double zone_h, astro::EclipseKind& kind, const DeltaTRule& rule) {
    kind = astro::LunarEclipseKind(PlacesAt(jd_local, zone_h, rule));
    // kind is written even when there is no eclipse, so a caller reads None rather than whatever
    // it held before.
    return kind != astro::EclipseKind::None;
}

bool SolarEclipseType(double jd_local, double zone_h, astro::EclipseKind& kind, bool& central,
                      const DeltaTRule& rule) {
    const astro::SolarEclipse eclipse = astro::SolarEclipseKind(PlacesAt(jd_local, zone_h, rule));
    kind = eclipse.kind;
    // central is copied from the geometry's result as it stands; this function adds no rule of its
    // own.
    central = eclipse.central;
    return kind != astro::EclipseKind::None;
}

}  // namespace calendar
