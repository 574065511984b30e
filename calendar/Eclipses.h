#pragma once
// Eclipse kinds at a new or full moon for the calendar's Moon phases window:
// plain geometry on the calendar's own Sun and Moon places. They tell
// whether an eclipse happens somewhere on the Earth, not where it is seen.
#include <cstdint>

#include "astro/EclipseGeometry.h"
#include "calendar/TimeBase.h"

namespace calendar {

// Kinds of a solar eclipse.
inline constexpr std::uint8_t kSolarNone = astro::kEclipseNone;
inline constexpr std::uint8_t kSolarTotal = astro::kEclipseTotal;
inline constexpr std::uint8_t kSolarPartial = astro::kEclipsePartial;
inline constexpr std::uint8_t kSolarAnnular = astro::kSolarEclipseAnnular;
// Kinds of a lunar eclipse.
inline constexpr std::uint8_t kLunarNone = astro::kEclipseNone;
inline constexpr std::uint8_t kLunarTotal = astro::kEclipseTotal;
inline constexpr std::uint8_t kLunarPartial = astro::kEclipsePartial;
inline constexpr std::uint8_t kLunarPenumbral = astro::kLunarEclipsePenumbral;

// Lunar eclipse at a full moon given as a local civil Julian day in the
// standard zone zone_h (hours east), by the shadow geometry of
// astro/EclipseGeometry.h on the calendar's Sun and Moon. kind: total,
// partial or penumbral. False with kind 0 when there is no eclipse.
bool LunarEclipseType(double jd_local, double zone_h, std::uint8_t& kind, const DeltaTRule& rule = {});

// Solar eclipse at a new moon given as a local civil Julian day in zone
// zone_h, by the same geometry. kind: partial, total or annular; central when
// the shadow axis passes within one Earth radius of the centre. False with
// kind 0 and central false when there is no eclipse.
bool SolarEclipseType(double jd_local, double zone_h, std::uint8_t& kind, bool& central,
                      const DeltaTRule& rule = {});

}  // namespace calendar
