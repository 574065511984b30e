#pragma once
// How far a star's proper motion carries one of its coordinates: the star
// catalogues' vectors and the user catalogues' places all step it so.
// Qt-free.
#include "astro/AstroConstants.h"

namespace skydata {

// Degrees a proper motion of pm_arcsec_per_year (arcseconds per Julian year;
// in right ascension a plain change of right ascension, not times cos Dec)
// moves its coordinate in `years` Julian years; negative years move it back.
inline double ProperMotionStep_deg(double pm_arcsec_per_year, double years) {
    return pm_arcsec_per_year * years / astro::kArcsecPerDegree;
}

}  // namespace skydata
