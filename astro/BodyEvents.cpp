#include "astro/BodyEvents.h"

#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/Planets.h"
#include "astro/SmallBodyEvents.h"

namespace astro {
namespace {

// An hour of PlanetRiseSet (-1 for none) in the events' own terms.
double EventOrNone(double hours) { return hours >= 0.0 ? hours : kNoEventFixed; }

}  // namespace

std::optional<BodyPosition> SmallBodyPositionAt(MovingBodyKind kind, std::size_t index, double jd_local) {
    const SmallBodyState& bodies = SmallBodies();
    BodyPosition position;
    if (kind == MovingBodyKind::Comet) {
        if (index >= bodies.CometElementList.size()) return std::nullopt;
        const CometElements& element = bodies.CometElementList[index];
        ComputeCometPosition(jd_local, element, position);
        position.Name = element.Name;
    } else if (kind == MovingBodyKind::Asteroid) {
        if (index >= bodies.AsteroidElementList.size()) return std::nullopt;
        const AsteroidElements& element = bodies.AsteroidElementList[index];
        ComputeAsteroidPosition(jd_local, element, position);
        position.Name = element.Name;
    }
    if (!position.Valid) return std::nullopt;
    return position;
}

std::optional<RiseTransitSetHours> BodyRiseTransitSet(MovingBodyKind kind, std::size_t index, double jd_local,
                                                      double lat_deg, double lon_east_deg) {
    if (kind == MovingBodyKind::Planet) {
        if (index >= static_cast<std::size_t>(kPlanetCount)) return std::nullopt;
        double rise = 0, set = 0, transit = 0;
        PlanetRiseSet(jd_local, CurrentSiteAt(lat_deg, lon_east_deg), static_cast<int>(index), rise, set, transit);
        return RiseTransitSetHours{EventOrNone(rise), EventOrNone(transit), EventOrNone(set)};
    }
    if (!SmallBodyPositionAt(kind, index, jd_local)) return std::nullopt;
    const SmallBodyState& bodies = SmallBodies();
    if (kind == MovingBodyKind::Comet)
        return SmallBodyRiseTransitSet(jd_local, lat_deg, lon_east_deg, bodies.CometElementList[index]);
    return SmallBodyRiseTransitSet(jd_local, lat_deg, lon_east_deg, bodies.AsteroidElementList[index]);
}

}  // namespace astro
