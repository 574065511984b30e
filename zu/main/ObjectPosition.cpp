/*
 * Turns a chart object key into a name and an equatorial place in the chart's drawing frame.
 * GetObjectPosition parses the key and reads each kind differently: star zones with their proper
 * motion, deep-sky records, user-catalogue entries moved to J2000, and moving bodies computed for
 * the chart time. Catalogue places then pass through one final precession from J2000 to the
 * drawing epoch. Moving bodies and horizontal user entries return before that step, because they
 * are already in their final frame. MovingBodyOf is shared by MovingBodyPlace and
 * MovingBodyEvents, so all three agree on which keys name moving bodies.
 */
#include "zu/main/ObjectPosition.h"

#include <cmath>
#include <utility>

#include "astro/AstroConstants.h"
#include "astro/BodyEvents.h"
#include "astro/Coordinates.h"
#include "astro/OrbitElements.h"
#include "astro/Planets.h"
#include "astro/SiteContext.h"
#include "astro/TextFormat.h"
#include "chart/ObjectKey.h"
#include "chart/ViewSetup.h"
#include "skydata/Catalogs.h"
#include "skydata/ConfigStore.h"
#include "skydata/ProperMotion.h"
#include "skydata/Settings.h"
#include "skydata/UserCatalogs.h"
#include "zu/core/MainState.h"

namespace zu {
namespace {

template <typename List>
bool InRange(const List& list, std::int32_t index) {
    // Negative indices are rejected before the cast, which would otherwise turn them into huge
    // sizes.
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// The kind and index of a body that moves ("P", "C" or "A" and its index).
std::optional<std::pair<astro::MovingBodyKind, std::size_t>> MovingBodyOf(std::string_view key) {
    const auto parsed = chart::ParseObjectKey(key);
    if (!parsed) return std::nullopt;
    const auto index = static_cast<std::size_t>(parsed->index);
    switch (parsed->kind) {
        case chart::ObjectKind::Planet: return std::pair{astro::MovingBodyKind::Planet, index};
        case chart::ObjectKind::Comet: return std::pair{astro::MovingBodyKind::Comet, index};
        case chart::ObjectKind::Asteroid: return std::pair{astro::MovingBodyKind::Asteroid, index};
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<ObjectPlace> MovingBodyPlace(std::string_view key, double jd_local) {
    const auto body = MovingBodyOf(key);
    if (!body) return std::nullopt;
    ObjectPlace place;
    if (body->first == astro::MovingBodyKind::Planet) {
        // Planets are bounded here by kPlanetCount. Comets and asteroids rely on
        // SmallBodyPositionAt to return nullopt for an index it cannot use.
        if (body->second >= static_cast<std::size_t>(astro::kPlanetCount)) return std::nullopt;
        // The place the planet table would show (topocentric unless
        // `psystem`), computed on its own: the shared table is left alone.
        const astro::SiteContext site = astro::CurrentSite();
        const int n = static_cast<int>(body->second);
        // The last argument asks for a topocentric place unless the site is geocentric.
        const astro::PlanetPlace planet = astro::ComputePlanetPlace(n, jd_local, site, !site.geocentric);
        place.Name = astro::Planets().PlanetTable[body->second].Name;
        place.RA_deg = planet.ra_deg;
        place.Dec_deg = planet.dec_deg;
        return place;
    }
    const auto position = astro::SmallBodyPositionAt(body->first, body->second, jd_local, astro::CurrentSite());
    if (!position) return std::nullopt;
    place.Name = position->Name;
    place.RA_deg = position->TopoRA;
    place.Dec_deg = position->TopoDec;
    return place;
}

std::optional<astro::RiseTransitSetHours> MovingBodyEvents(std::string_view key, double jd_local) {
    const auto body = MovingBodyOf(key);
    if (!body) return std::nullopt;
    return astro::BodyRiseTransitSet(body->first, body->second, jd_local, astro::CurrentSite());
}

std::optional<ObjectPlace> GetObjectPosition(std::string_view key) {
    const auto parsed = chart::ParseObjectKey(key);
    if (!parsed) return std::nullopt;
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // The epoch every catalogue place is carried to at the end.
    const double target_jd = chart::DrawingEpoch(s.CurrentJD, s.calcprecession);

    ObjectPlace place;
    // Stays zero for deep-sky and user-catalogue entries, so the final precession adds no motion
    // for them.
    skydata::ProperMotionRates pm;
    const skydata::CatalogState& catalogs = skydata::Catalogs();

    switch (parsed->kind) {
        case chart::ObjectKind::BrightStar:
        case chart::ObjectKind::ExtraStar: {
            const std::size_t zone = parsed->group;
            // The zone is checked before it indexes the fixed-size zone arrays.
            if (zone >= static_cast<std::size_t>(skydata::kStarZoneCount)) return std::nullopt;
            if (parsed->kind == chart::ObjectKind::BrightStar) {
                const auto& list = catalogs.BscStar[zone];
                if (!InRange(list, parsed->index)) return std::nullopt;
                const skydata::BscStarRecord& star = list[static_cast<std::size_t>(parsed->index)];
                place.Name = "HR " + std::to_string(star.HR);
                place.RA_deg = star.RA_deg;
                place.Dec_deg = star.Dec_deg;
                pm = skydata::ProperMotionInForce(star.PmRA_arcsecPerYear, star.PmDec_arcsecPerYear,
                                                  s.calcpropermotion);
            } else {
                const skydata::S2kZone& list = catalogs.S2kStar[zone];
                if (!InRange(list, parsed->index)) return std::nullopt;
                const auto i = static_cast<std::size_t>(parsed->index);
                const skydata::S2kStarPlace& star = list.Place(i);
                place.Name = "Sky2000 " + astro::TrimBlanks(list.Id(i));
                place.RA_deg = star.RA_deg;
                place.Dec_deg = star.Dec_deg;
                pm = skydata::ProperMotionInForce(static_cast<float>(star.PmRA_arcsecPerYear),
                                                  static_cast<float>(star.PmDec_arcsecPerYear), s.calcpropermotion);
            }
            break;
        }
        case chart::ObjectKind::Planet:
        case chart::ObjectKind::Comet:
        case chart::ObjectKind::Asteroid: {
            // Computed for the chart time in the frame of date, then converted in place to the
            // drawing frame. It is returned at once so the J2000 precession below is not applied a
            // second time.
            auto body = MovingBodyPlace(key, s.CurrentJD);
            if (body) {
                chart::ToDrawingFrame(chart::PlaceFrame::OfDate, s.CurrentJD, s.calcprecession, body->RA_deg,
                                      body->Dec_deg);
            }
            return body;
        }
        case chart::ObjectKind::DeepSky: {
            if (!InRange(catalogs.DeepSkyObject, parsed->index)) return std::nullopt;
            const skydata::DeepSkyObjectRecord& dso = catalogs.DeepSkyObject[static_cast<std::size_t>(parsed->index)];
            const std::string first = astro::TrimBlanks(dso.Name1);
            // A blank name (after trimming) gives just the ID, as in "NGC 7000". Otherwise the
            // name is followed by the ID in parentheses.
            place.Name = first.empty() ? dso.ID1 : dso.Name1 + "(" + dso.ID1 + ")";
            place.RA_deg = dso.RA_deg;
            place.Dec_deg = dso.Dec_deg;
            break;
        }
        case chart::ObjectKind::UserShape:
        case chart::ObjectKind::UserStar:
        case chart::ObjectKind::UserNebula:
        case chart::ObjectKind::UserText: {
            const auto entry = skydata::LookupUserCatObject(key);
            if (!entry) return std::nullopt;
            place.Name = entry->Name;
            place.CoordKind = entry->CoordKind;
            // Horizontal entries are turned into equatorial coordinates with the main state's
            // sidereal time and the site latitude, then returned without precession.
            if (entry->CoordKind == "a") {
                astro::HorizontalToEquatorial(entry->RA, entry->Dec, AppState().LocalSiderealTime, s.lat,
                                              place.RA_deg, place.Dec_deg);
                return place;
            }
            // Slot counts from 1.
            const skydata::CustomCatalog& catalog = skydata::UserCatalogModule().Catalogs[entry->Slot - 1];
            // Proper motion is applied from the catalogue's epoch to the chart time here. The
            // precession then brings the result to J2000, and pm stays zero, so the final step
            // does not add the motion again.
            const skydata::CatStarPlace moved =
                skydata::MovedEntryPlace(*entry, catalog, s.calcpropermotion, s.CurrentJD);
            astro::PrecessByMatrix(catalog.Epoch, astro::kJ2000, moved.RA, moved.Dec, place.RA_deg,
                                   place.Dec_deg);
            break;
        }
        default:
            return std::nullopt;
    }

    // The J2000 values are copied first because the same fields also receive the output.
    const double ra2000 = place.RA_deg, dec2000 = place.Dec_deg;
    astro::PrecessFromJ2000(target_jd, ra2000, dec2000, pm.ra_arcsec_yr, pm.dec_arcsec_yr, place.RA_deg,
                            place.Dec_deg);
    return place;
}

}  // namespace zu
