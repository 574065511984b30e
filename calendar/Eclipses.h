#pragma once
// Eclipse kinds at a new or full moon for the calendar's Moon phases window:
// plain geometry on the calendar's own Sun and Moon places. They tell
// whether an eclipse happens somewhere on the Earth, not where it is seen.
#include "astro/EclipseGeometry.h"
#include "calendar/TimeBase.h"

namespace calendar {

// Lunar eclipse at a full moon given as a local civil Julian day in the
// standard zone zone_h (hours east), by the shadow geometry of
// astro/EclipseGeometry.h on the calendar's Sun and Moon. kind: Total,
// Partial or Penumbral. False with kind None when there is no eclipse.
bool LunarEclipseType(double jd_local, double zone_h, astro::EclipseKind& kind, const DeltaTRule& rule = {});

// Solar eclipse at a new moon given as a local civil Julian day in zone
// zone_h, by the same geometry. kind: Partial, Total or Annular; central when
// the shadow axis passes within one Earth radius of the centre. False with
// kind None and central false when there is no eclipse.
bool SolarEclipseType(double jd_local, double zone_h, astro::EclipseKind& kind, bool& central,
                      const DeltaTRule& rule = {});

}  // namespace calendar
