/*
 * Finds an object's rise, transit and set: the events of a moving body when the key names one,
 * else the events of a fixed place that stays put for the day.
 */
#include "zu/main/ObjectEvents.h"

#include "astro/SiteContext.h"
#include "zu/main/ObjectPosition.h"

namespace zu {

std::optional<astro::RiseTransitSetHours> ObjectEvents(std::string_view key, double jd_local,
                                                       std::optional<astro::EquatorialPlace> place) {
    if (const auto events = MovingBodyEvents(key, jd_local)) return events;
    // With no place passed in, the key's chart-time place is used; a key that resolves to no place
    // gives nullopt.
    if (!place) {
        const auto position = GetObjectPosition(key);
        if (!position) return std::nullopt;
        place = astro::EquatorialPlace{position->RA_deg, position->Dec_deg};
    }
    return astro::FixedRiseSet(jd_local, astro::CurrentSite(), place->ra_deg, place->dec_deg);
}

}  // namespace zu
