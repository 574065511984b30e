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

// A star's proper motion, arcseconds per Julian year (in right ascension a
// plain change of right ascension).
struct ProperMotionRates {
    float ra_arcsec_yr = 0;
    float dec_arcsec_yr = 0;
};

// The proper motion a star moves by: its own with the proper-motion switch
// (`calcpropermotion`) on; none with it off, so that it keeps its listed
// place. The user catalogues' stars take theirs from here on screen, on
// paper, in the object search and in the information texts, and every star
// its own in an object's place by key and its information text.
constexpr ProperMotionRates ProperMotionInForce(float pm_ra_arcsec_yr, float pm_dec_arcsec_yr, bool proper_motion) {
    return proper_motion ? ProperMotionRates{pm_ra_arcsec_yr, pm_dec_arcsec_yr} : ProperMotionRates{};
}

}  // namespace skydata
