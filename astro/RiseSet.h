#pragma once
// Rise, upper transit and set for the civil day that contains a moment
// (Meeus, Astronomical Algorithms, ch. 15, three positions one day apart with
// iterative corrections). Site: latitude north positive, longitude east
// positive, degrees; zone in hours (summer time included).
//
// Day fractions count from local midnight (0 <= m < 1), -1 (kNoEventDay) for
// no event; every caller past the solver gets the day's events as one
// RiseTransitSetHours, hours of local civil time with -24 (kNoEvent_h) for no
// event. A rise or set whose correction does not settle within 101 steps, or
// of an object that crosses the standard altitude at none of the three
// positions, is no event.
//
// Which day an event belongs to, the same in both programs: the day in which
// its instant lies, and where a kind comes twice in one day (a planet rising
// at 00:01 and again at 23:59, the Moon far north), the later. The three
// positions find the events; one found within an hour of either midnight is
// found again from the body's own place at each moment, so it comes out at
// the same instant whichever of the two days asks, and lies on one of them
// only. One within a millisecond of a midnight belongs to the day before it
// when the body stands past the event at the midnight itself (above the
// horizon after a rise, below it after a set, west of the meridian after a
// transit), else to the day it begins; an event at a midnight is the new
// day's 00:00:00.
#include <functional>
#include <optional>

#include "astro/AstroConstants.h"
#include "astro/SiteContext.h"

namespace astro {

// The standard altitudes, degrees: of a star or planet at its rise and set
// (the refraction at the horizon), of the Sun's upper limb at sunrise and
// sunset, of the Moon at its rise and set, and of the Sun's centre at the ends
// of civil, nautical and astronomical twilight (below the last the sky is
// dark).
inline constexpr double kStarRiseAltitude_deg = -0.5667;
inline constexpr double kSunRiseAltitude_deg = -0.8333;
inline constexpr double kMoonRiseAltitude_deg = 0.125;
inline constexpr double kCivilTwilightAltitude_deg = -6.0;
inline constexpr double kNauticalTwilightAltitude_deg = -12.0;
inline constexpr double kAstronomicalTwilightAltitude_deg = -18.0;

// Standard altitude h0 of a kind: 0 stars and planets, 1 the Sun's upper
// limb, 2 the Moon, 3..5 civil, nautical and astronomical twilight; any other
// kind 0.
double StandardAltitude(int kind);

// Local mean sidereal angle in degrees 0..360.
double LocalSiderealDeg(double jd_local, double lon_east_deg, double zone_h);
// theta0 + kSiderealRateDegPerDay m.
double SiderealAtN(double theta0_deg, double m);
// Altitude of (ra, dec) at the sidereal angle theta for latitude lat.
double AltitudeAt(double ra_deg, double dec_deg, double theta_deg, double lat_deg);

// First estimates of rise m1, set m2 and transit m0 (day fractions). m0 is
// always written; m1 and m2 only when the object crosses h0, and then the
// result is true.
bool RiseSetEstimate(double jd_local, double ra_deg, double dec_deg, double h0_deg, double lat_deg,
                     double lon_east_deg, double zone_h, double& m1, double& m2, double& m0);

struct EquatorialPlace {
    double ra_deg;
    double dec_deg;
};

// A body's place of date (degrees) at a local civil Julian day.
using PlaceAt = std::function<EquatorialPlace(double jd_local)>;

// The solver: the body's places at the local noons J0 - 0.5, J0 + 0.5,
// J0 + 1.5 (J0 the civil midnight of jd_local) find the events, its place at
// any moment puts those near a midnight right (see above). Results are day
// fractions 0 <= m < 1 or -1: the day's last event of each kind.
void CalcRiseTransitSet(double jd_local, double lat_deg, double lon_east_deg, double zone_h, int kind,
                        const PlaceAt& place_at, double& rise, double& set, double& transit);

// Rise, transit and set of one civil day in hours of local time; a negative
// value (kNoEvent_h) is no such event that day.
struct RiseTransitSetHours {
    double rise_h = kNoEvent_h;
    double transit_h = kNoEvent_h;
    double set_h = kNoEvent_h;
};

// The three routines below give the events of the civil day of jd_local (the
// day alone counts, not its moment) at `site`: its latitude, longitude and
// zone, and for the bodies' places its place system and Delta T; only the
// day's last event of each kind.

// A body of the planet table (index 0..9) from its geocentric places at the
// three local noons around the day, with its kind (PlanetRiseSetKind). The
// shared planet table is left as it was.
RiseTransitSetHours PlanetRiseSet(double jd_local, const SiteContext& site, int body);
// The solver's kind of a body of the planet table: the Sun 1, the Moon 2,
// every other body 0.
int PlanetRiseSetKind(int body);
// The same events as the solver's day fractions, kNoEventDay for none, with
// the standard altitude of any kind (the Sun's twilights).
struct RiseTransitSetDay {
    double rise = kNoEventDay, transit = kNoEventDay, set = kNoEventDay;
};
RiseTransitSetDay PlanetRiseSetDay(double jd_local, const SiteContext& site, int body, int kind);
// A fixed place of date (degrees); a place that neither rises nor sets that
// day has neither a rise nor a set.
RiseTransitSetHours FixedRiseSet(double jd_local, const SiteContext& site, double ra_deg, double dec_deg);
// The Sun's topocentric place with the standard altitude of kind (1 sunrise
// and sunset, 3..5 twilights).
RiseTransitSetHours SunRiseSetEvents(double jd_local, const SiteContext& site, int kind);

// Rise, transit and set of a body that moves (a comet, an asteroid) on the
// civil day of jd_local at the latitude, longitude and zone of `site`: the
// events of its place at jd_local, as of a fixed place, are each followed to
// where the body stands at the time (a Newton correction on its place at
// each step, to a millisecond). place_at gives the body's place of date
// (degrees) at a local civil Julian day, or nothing where its orbit gives
// none. An event is none (kNoEvent_h) when the search finds none on that
// day (the body stays above or below the horizon where it then stands), when
// the correction carries it out of the day or has not settled after
// kMaxIterations steps (the Moon on a day it does not cross the meridian
// swings between the day's two ends), or when the body has no place there.
// Which day an event belongs to and which of two of a kind: as above.
RiseTransitSetHours MovingRiseTransitSet(
    double jd_local, const SiteContext& site,
    const std::function<std::optional<EquatorialPlace>(double jd_local)>& place_at);

}  // namespace astro
