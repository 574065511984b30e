#pragma once
// The bodies that move across the chart (a body of the planet table, a comet
// or an asteroid of the loaded lists) and the one place that works out a
// body's place and its rise, transit and set, choosing the routine for its
// kind: every window that shows one body's events takes them from here, so
// the same body on the same day reads the same everywhere. Tonight's sky
// (almanac::TonightEvents), which lists the events of every body of the
// planet table at once, runs the same solver on the same geocentric places.
#include <cstddef>
#include <optional>

#include "astro/OrbitElements.h"
#include "astro/RiseSet.h"

namespace astro {

enum class MovingBodyKind { Planet, Comet, Asteroid };

// A comet's or an asteroid's place at a local civil Julian day at `site` (its
// latitude, longitude, zone, place system and Delta T), its Name filled in
// from the elements of SmallBodies(); nullopt for an index past the list, a
// planet, or an orbit that gives no place.
std::optional<BodyPosition> SmallBodyPositionAt(MovingBodyKind kind, std::size_t index, double jd_local,
                                                const SiteContext& site);

// Rise, transit and set on the civil day of jd_local (the day alone counts,
// not its moment) at `site`: a body of the planet table (index
// 0..kPlanetCount-1) from its places at the three local noons around the day
// (PlanetRiseSet); a comet or an asteroid from where it stands at each time
// found (SmallBodyRiseTransitSet). Each event is the day's last of its kind,
// found whenever in the day it comes, in the day's first and last minutes
// too, and one at a midnight on one of its two days only (astro/RiseSet.h).
// Hours of local time, kNoEvent_h for no such event that day; nullopt
// where SmallBodyPositionAt has no place at jd_local or the index names no
// planet-table body. The planet table is left as it was.
std::optional<RiseTransitSetHours> BodyRiseTransitSet(MovingBodyKind kind, std::size_t index, double jd_local,
                                                      const SiteContext& site);

}  // namespace astro
