/*
 * Answers per-body queries by kind and list index: the place of a comet or asteroid from the
 * module's element lists, and the rise, transit and set hours of a planet or a small body. An
 * index out of range or an invalid place comes back as an empty optional, not an error.
 */
#include "astro/BodyEvents.h"

#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/Planets.h"
#include "astro/SmallBodyEvents.h"

namespace astro {

std::optional<BodyPosition> SmallBodyPositionAt(MovingBodyKind kind, std::size_t index, double jd_local,
                                                const SiteContext& site) {
    const SmallBodyState& bodies = SmallBodies();
    BodyPosition position;
    if (kind == MovingBodyKind::Comet) {
        if (index >= bodies.CometElementList.size()) return std::nullopt;
        const CometElements& element = bodies.CometElementList[index];
        ComputeCometPosition(jd_local, site, element, position);
        // The position computation leaves the name to the caller, so it is copied from the
        // elements here.
        position.Name = element.Name;
    } else if (kind == MovingBodyKind::Asteroid) {
        if (index >= bodies.AsteroidElementList.size()) return std::nullopt;
        const AsteroidElements& element = bodies.AsteroidElementList[index];
        ComputeAsteroidPosition(jd_local, site, element, position);
        position.Name = element.Name;
    }
    if (!position.Valid) return std::nullopt;
    return position;
}

std::optional<RiseTransitSetHours> BodyRiseTransitSet(MovingBodyKind kind, std::size_t index, double jd_local,
                                                      const SiteContext& site) {
    if (kind == MovingBodyKind::Planet) {
        // Planets are numbered 0 to kPlanetCount − 1.
        if (index >= static_cast<std::size_t>(kPlanetCount)) return std::nullopt;
        return PlanetRiseSet(jd_local, site, static_cast<int>(index));
    }
    // Checking that the body can be placed first bounds the index against its list before the
    // index is used below, and gives no events for an orbit that cannot be placed.
    if (!SmallBodyPositionAt(kind, index, jd_local, site)) return std::nullopt;
    const SmallBodyState& bodies = SmallBodies();
    if (kind == MovingBodyKind::Comet)
        return SmallBodyRiseTransitSet(jd_local, site, bodies.CometElementList[index]);
    return SmallBodyRiseTransitSet(jd_local, site, bodies.AsteroidElementList[index]);
}

}  // namespace astro
