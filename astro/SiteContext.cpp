/*
 * Copies the settings record's site, zone, place system and Delta T choice into a SiteContext;
 * CurrentSite and CurrentSiteAt read Settings(), the latter then swapping in another latitude and
 * longitude.
 */
#include "astro/SiteContext.h"

#include "astro/SkySettings.h"

namespace astro {

SiteContext SiteOf(const SkySettings& s) {
    SiteContext site;
    site.lon_deg = s.lon;
    site.lat_deg = s.lat;
    site.zone_h = s.timezone;
    site.geocentric = s.psystem;
    site.delta_t = DeltaTChoice{s.UserDeltaT, s.DeltaT};
    return site;
}

SiteContext CurrentSite() { return SiteOf(Settings()); }

SiteContext CurrentSiteAt(double lat_deg, double lon_east_deg) {
    SiteContext site = CurrentSite();
    site.lat_deg = lat_deg;
    site.lon_deg = lon_east_deg;
    return site;
}

// Settings() is read on each call, so a change to UserDeltaT or DeltaT applies to the next
// conversion.
double JDToJDE(double jd_ut) {
    const SkySettings& s = Settings();
    return JDToJDE(jd_ut, DeltaTChoice{s.UserDeltaT, s.DeltaT});
}

}  // namespace astro
