/*
 * Finds the rise, transit and set times of comets and asteroids for a civil day. It does this by
 * handing MovingRiseTransitSet a callback that computes the body's topocentric RA and Dec at
 * whatever Julian day that routine asks for. Both overloads share the EventsOf template and differ
 * only in the position routine they pass.
 */
#include "astro/SmallBodyEvents.h"

#include <optional>

#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/SiteContext.h"

namespace astro {
namespace {

template <typename Elements, typename Compute>
RiseTransitSetHours EventsOf(double jd_local, const SiteContext& site, const Elements& elements, Compute compute) {
    return MovingRiseTransitSet(jd_local, site,
                                [&](double jd) -> std::optional<EquatorialPlace> {
                                    // A fresh BodyPosition on each call, so no position state is
                                    // shared between the times that are asked for.
                                    BodyPosition position;
                                    compute(jd, site, elements, position);
                                    // A position flagged invalid becomes no place, rather than
                                    // whatever RA and Dec it holds.
                                    if (!position.Valid) return std::nullopt;
                                    return EquatorialPlace{position.TopoRA, position.TopoDec};
                                });
}

}  // namespace

RiseTransitSetHours SmallBodyRiseTransitSet(double jd_local, const SiteContext& site, const CometElements& comet) {
    return EventsOf(jd_local, site, comet,
                    [](double jd, const SiteContext& at, const CometElements& c, BodyPosition& p) {
                        ComputeCometPosition(jd, at, c, p);
                    });
}

RiseTransitSetHours SmallBodyRiseTransitSet(double jd_local, const SiteContext& site,
                                            const AsteroidElements& asteroid) {
    return EventsOf(jd_local, site, asteroid,
                    [](double jd, const SiteContext& at, const AsteroidElements& a, BodyPosition& p) {
                        ComputeAsteroidPosition(jd, at, a, p);
                    });
}

}  // namespace astro
