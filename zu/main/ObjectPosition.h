#pragma once
// The one place that turns an ObjectKey into a name and an equatorial place
// for the chart moment, for every kind of chart object: tracking, the object
// pop-up menu, its rise-transit-set items and the chart information window use
// it.
#include <optional>
#include <string>
#include <string_view>

#include "astro/RiseSet.h"

namespace zu {

struct ObjectPlace {
    std::string Name;
    // Equatorial place in degrees: of the chart date when `calcprecession` is
    // on, J2000 otherwise (the frame the chart draws in). RA is not folded.
    double RA_deg = 0;
    double Dec_deg = 0;
    // "e", or "a" for an entry of a user catalogue given in horizontal
    // coordinates.
    std::string CoordKind = "e";
};

// Keys: "S" zone ":" index, "E" zone ":" index, "P" n, "C" n, "A" n, "M" n,
// "(UC..." user-catalogue entries. Reads the chart time, site and switches of
// the settings snapshot, the loaded tables and the sidereal time of the main
// state. Planets, comets and asteroids are computed for the chart time (the
// planet table is left as it was). The key's text is read by
// chart::ParseObjectKey. nullopt when the key names nothing that is loaded
// (an index out of range, an unusable orbit, "Null") or is no key.
std::optional<ObjectPlace> GetObjectPosition(std::string_view key);

// The topocentric place of date of a body that moves ("P", "C" or "A" and
// its index) at a local civil Julian day, as the search window shows it (a
// planet as its row of the planet table would show it); no shared state is
// written. nullopt for any other key
// or a body that is not loaded or has no usable orbit.
std::optional<ObjectPlace> MovingBodyPlace(std::string_view key, double jd_local);

// Rise, transit and set on the civil day of jd_local, at the site of the
// settings, of a body that moves ("P", "C" or "A" and its index), as every
// window shows them (astro::BodyRiseTransitSet; the planet table is left as
// it was). nullopt for any other key or a body that is not loaded or has no
// usable orbit.
std::optional<astro::RiseTransitSetHours> MovingBodyEvents(std::string_view key, double jd_local);

}  // namespace zu
