#pragma once
// The rise, transit and set of whatever the chart can name by a key, as the
// pop-up's event items, the move to an event and the move to a transit from
// 찾기 use them: one choice between a body that moves and a place that holds.
#include <optional>
#include <string_view>

#include "astro/RiseSet.h"

namespace zu {

// Rise, transit and set on the civil day of jd_local at the site and zone of
// the settings. A body that moves ("P", "C" or "A" and its index) has the
// events every window shows for it (MovingBodyEvents); anything else those of
// its place of date held for the whole day (astro::FixedRiseSet): `place`
// when given, else the key's place at the chart time (GetObjectPosition).
// Hours of local time, negative for no such event that day; nullopt when no
// place is given and the key names nothing that is loaded.
std::optional<astro::RiseTransitSetHours> ObjectEvents(std::string_view key, double jd_local,
                                                       std::optional<astro::EquatorialPlace> place = std::nullopt);

}  // namespace zu
