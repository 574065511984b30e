#include "astro/SmallBodyEvents.h"

#include <optional>

#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/SiteContext.h"

namespace astro {
namespace {

template <typename Elements, typename Compute>
RiseTransitSetHours EventsOf(double jd_local, double lat_deg, double lon_east_deg, const Elements& elements,
                             Compute compute) {
    const SiteContext site = CurrentSiteAt(lat_deg, lon_east_deg);
    return MovingRiseTransitSet(jd_local, site,
                                [&](double jd) -> std::optional<EquatorialPlace> {
                                    BodyPosition position;
                                    compute(jd, site, elements, position);
                                    if (!position.Valid) return std::nullopt;
                                    return EquatorialPlace{position.TopoRA, position.TopoDec};
                                });
}

}  // namespace

RiseTransitSetHours SmallBodyRiseTransitSet(double jd_local, double lat_deg, double lon_east_deg,
                                            const CometElements& comet) {
    return EventsOf(jd_local, lat_deg, lon_east_deg, comet,
                    [](double jd, const SiteContext& site, const CometElements& c, BodyPosition& p) {
                        ComputeCometPosition(jd, site, c, p);
                    });
}

RiseTransitSetHours SmallBodyRiseTransitSet(double jd_local, double lat_deg, double lon_east_deg,
                                            const AsteroidElements& asteroid) {
    return EventsOf(jd_local, lat_deg, lon_east_deg, asteroid,
                    [](double jd, const SiteContext& site, const AsteroidElements& a, BodyPosition& p) {
                        ComputeAsteroidPosition(jd, site, a, p);
                    });
}

}  // namespace astro
