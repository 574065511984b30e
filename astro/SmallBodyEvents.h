#pragma once
// Rise, transit and set of comets and asteroids: each event found from the
// body's place at the time found (MovingRiseTransitSet), so that the times do
// not depend on the moment of the day they are asked at.
#include "astro/OrbitElements.h"
#include "astro/RiseSet.h"

namespace astro {

// The events on the civil day of jd_local (local civil Julian day) at `site`
// (its latitude, longitude, zone, place system and Delta T): hours of local
// time, each kNoEvent_h when there is none that day. The place is the one the
// chart shows (BodyPosition's TopoRA and TopoDec); an orbit that gives no
// place has no events.
RiseTransitSetHours SmallBodyRiseTransitSet(double jd_local, const SiteContext& site, const CometElements& comet);
RiseTransitSetHours SmallBodyRiseTransitSet(double jd_local, const SiteContext& site,
                                            const AsteroidElements& asteroid);

}  // namespace astro
