#include "zu/main/ObjectPosition.h"

#include <cmath>
#include <utility>

#include "astro/AstroConstants.h"
#include "astro/BodyEvents.h"
#include "astro/Coordinates.h"
#include "astro/OrbitElements.h"
#include "astro/Planets.h"
#include "astro/TextFormat.h"
#include "skydata/Catalogs.h"
#include "skydata/ConfigStore.h"
#include "skydata/ProperMotion.h"
#include "skydata/Settings.h"
#include "skydata/UserCatalogs.h"
#include "zu/core/MainState.h"

namespace zu {
namespace {

// A number read from the key text with the lenient rule, rounded to a whole
// number (halves to even); nullopt when it does not fit an index.
std::optional<long> IndexOf(std::string_view text) {
    const double value = std::nearbyint(skydata::PlainNumberOrZero(text));
    if (!std::isfinite(value) || value < 0 || value > 2.0e9) return std::nullopt;
    return static_cast<long>(value);
}

template <typename List>
bool InRange(const List& list, long index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Places computed for the chart date are brought to J2000 when the chart is
// drawn in the J2000 frame.
void ToChartFrameOfBody(const skydata::SettingsSnapshot& s, double& ra, double& dec) {
    if (s.calcprecession) return;
    const double ra_date = ra, dec_date = dec;
    astro::PrecessByMatrix(s.CurrentJD, astro::kJ2000, ra_date, dec_date, ra, dec);
}

}  // namespace

namespace {

// The kind and index of a body that moves ("P", "C" or "A" and its index).
std::optional<std::pair<astro::MovingBodyKind, std::size_t>> MovingBodyOf(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const char letter = key[0];
    if (letter != 'P' && letter != 'C' && letter != 'A') return std::nullopt;
    const auto index = IndexOf(key.substr(1));
    if (!index) return std::nullopt;
    const astro::MovingBodyKind kind = letter == 'P'   ? astro::MovingBodyKind::Planet
                                       : letter == 'C' ? astro::MovingBodyKind::Comet
                                                       : astro::MovingBodyKind::Asteroid;
    return std::pair{kind, static_cast<std::size_t>(*index)};
}

}  // namespace

std::optional<ObjectPlace> MovingBodyPlace(std::string_view key, double jd_local) {
    const auto body = MovingBodyOf(key);
    if (!body) return std::nullopt;
    ObjectPlace place;
    if (body->first == astro::MovingBodyKind::Planet) {
        if (body->second >= static_cast<std::size_t>(astro::kPlanetCount)) return std::nullopt;
        astro::CalcPlanets(jd_local);
        const astro::PlanetRecord& planet = astro::Planets().PlanetTable[body->second];
        place.Name = planet.Name;
        place.RA_deg = planet.TopoRA;
        place.Dec_deg = planet.TopoDec;
        return place;
    }
    const auto position = astro::SmallBodyPositionAt(body->first, body->second, jd_local);
    if (!position) return std::nullopt;
    place.Name = position->Name;
    place.RA_deg = position->TopoRA;
    place.Dec_deg = position->TopoDec;
    return place;
}

std::optional<astro::RiseTransitSetHours> MovingBodyEvents(std::string_view key, double jd_local) {
    const auto body = MovingBodyOf(key);
    if (!body) return std::nullopt;
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    return astro::BodyRiseTransitSet(body->first, body->second, jd_local, s.lat, s.lon);
}

std::optional<ObjectPlace> GetObjectPosition(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const char letter = key[0];
    const double target_jd = s.calcprecession ? s.CurrentJD : astro::kJ2000;

    ObjectPlace place;
    skydata::ProperMotionRates pm;
    const skydata::CatalogState& catalogs = skydata::Catalogs();

    switch (letter) {
        case 'S':
        case 'E': {
            const std::string_view rest = key.substr(1);
            const std::size_t colon = rest.find(':');
            if (colon == std::string_view::npos) return std::nullopt;
            const auto zone = IndexOf(rest.substr(0, colon));
            const auto index = IndexOf(rest.substr(colon + 1));
            if (!zone || !index || *zone >= skydata::kStarZoneCount) return std::nullopt;
            if (letter == 'S') {
                const auto& list = catalogs.BscStar[*zone];
                if (!InRange(list, *index)) return std::nullopt;
                const skydata::BscStarRecord& star = list[*index];
                place.Name = "HR " + std::to_string(star.HR);
                place.RA_deg = star.RA_deg;
                place.Dec_deg = star.Dec_deg;
                pm = skydata::ProperMotionInForce(star.PmRA_arcsecPerYear, star.PmDec_arcsecPerYear,
                                                  s.calcpropermotion);
            } else {
                const skydata::S2kZone& list = catalogs.S2kStar[*zone];
                if (!InRange(list, *index)) return std::nullopt;
                const auto i = static_cast<std::size_t>(*index);
                const skydata::S2kStarPlace& star = list.Place(i);
                place.Name = "Sky2000 " + astro::TrimBlanks(list.Id(i));
                place.RA_deg = star.RA_deg;
                place.Dec_deg = star.Dec_deg;
                pm = skydata::ProperMotionInForce(static_cast<float>(star.PmRA_arcsecPerYear),
                                                  static_cast<float>(star.PmDec_arcsecPerYear), s.calcpropermotion);
            }
            break;
        }
        case 'P':
        case 'C':
        case 'A': {
            auto body = MovingBodyPlace(key, s.CurrentJD);
            if (body) ToChartFrameOfBody(s, body->RA_deg, body->Dec_deg);
            return body;
        }
        case 'M': {
            const auto index = IndexOf(key.substr(1));
            if (!index || !InRange(catalogs.DeepSkyObject, *index)) return std::nullopt;
            const skydata::DeepSkyObjectRecord& dso = catalogs.DeepSkyObject[*index];
            const std::string first = astro::TrimBlanks(dso.Name1);
            place.Name = first.empty() ? dso.ID1 : dso.Name1 + "(" + dso.ID1 + ")";
            place.RA_deg = dso.RA_deg;
            place.Dec_deg = dso.Dec_deg;
            break;
        }
        case '(': {
            const auto entry = skydata::LookupUserCatObject(key);
            if (!entry) return std::nullopt;
            place.Name = entry->Name;
            place.CoordKind = entry->CoordKind;
            if (entry->CoordKind == "a") {
                astro::HorizontalToEquatorial(entry->RA, entry->Dec, AppState().LocalSiderealTime, s.lat,
                                              place.RA_deg, place.Dec_deg);
                return place;
            }
            const skydata::CustomCatalog& catalog = skydata::UserCatalogModule().Catalogs[entry->Slot - 1];
            const skydata::CatStarPlace moved =
                skydata::MovedEntryPlace(*entry, catalog, s.calcpropermotion, s.CurrentJD);
            astro::PrecessByMatrix(catalog.Epoch, astro::kJ2000, moved.RA, moved.Dec, place.RA_deg,
                                   place.Dec_deg);
            break;
        }
        default:
            return std::nullopt;
    }

    const double ra2000 = place.RA_deg, dec2000 = place.Dec_deg;
    astro::PrecessFromJ2000(target_jd, ra2000, dec2000, pm.ra_arcsec_yr, pm.dec_arcsec_yr, place.RA_deg,
                            place.Dec_deg);
    return place;
}

}  // namespace zu
