/*
 * Builds the tonight page from the Sun, the Moon and the planet table. TonightEvents gathers rise,
 * transit and set times of every planet row plus three twilight pairs from the rise/set solver,
 * then sorts them by day fraction. ComputeTonightTimeline samples Sun and Moon altitudes every two
 * minutes from j0 + 0.5 to j0 + 1.5 and records where they cross the darkness and moonrise
 * altitudes. TonightSummary reads only those crossings, so the timeline must be computed first,
 * and it turns them into one Korean sentence about the stargazing window.
 */
#include "almanac/TonightSky.h"

#include <utility>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/RiseSet.h"
#include "astro/TextFormat.h"

namespace almanac {
namespace {

// 720 samples per day are two minutes apart; half of it, 360, is the step from one interpolation
// node to the next.
constexpr double kSamplesPerDay = 720;
constexpr double kLastSample = 1.5;  // the next noon, days after j0

// One twilight depth: kind is passed to the solver as its event kind, and start and end label the
// slots filled from its rise and set.
struct Twilight {
    int kind;
    const char* start;
    const char* end;
};
constexpr Twilight kTwilights[3] = {
    {3, "시민 박명 시작", "시민 박명 종료"},
    {4, "항해 박명 시작", "항해 박명 종료"},
    {5, "천문 박명 시작", "천문 박명 종료"},
};

// Hour and minute of a day fraction, the minutes floored to a multiple of 5.
std::string Clock5(double angle_deg) { return astro::FormatClockKorean(angle_deg, 1); }
// Drops whole days before formatting: 1.25 day becomes 450 degrees, folded to 90, the clock of a
// quarter day.
std::string Wrapped(double day_fraction) { return Clock5(astro::Norm360(day_fraction * astro::kDegreesPerTurn)); }
// Picks the tomorrow word once the fraction has reached 1, else the today word.
std::string DayWord(double day_fraction) { return day_fraction >= 1 ? "내일 " : "오늘 "; }

}  // namespace

// Each slot becomes a default-constructed event, so slots that TonightEvents never writes keep the
// default time and text.
void ClearTonightEvents(TonightSlots& slots) {
    for (TonightEvent& slot : slots) slot = TonightEvent{};
}

// Writes three slots per planet row and then two per twilight kind; slot advances with no bound
// check, so TonightSlots must hold at least 3 * kPlanetCount + 6 entries.
TonightSlots TonightEvents(double day_jd, const astro::SiteContext& site) {
    TonightSlots slots;
    ClearTonightEvents(slots);
    // Every solver call of the night uses this one rounded day, so all events share the same j0.
    const double j0 = astro::RoundToHalf(day_jd);
    astro::PlanetTableT names;
    astro::InitPlanetTable(names);
    // The slots keep the solver's day fractions of each row's events.
    std::size_t slot = 0;
    for (int row = 0; row < astro::kPlanetCount; ++row) {
        const astro::RiseTransitSetDay day = astro::PlanetRiseSetDay(j0, site, row, astro::PlanetRiseSetKind(row));
        const std::string& name = names[static_cast<std::size_t>(row)].Name;
        slots[slot++] = {day.rise, name + " 뜸"};
        slots[slot++] = {day.transit, name + " 남중"};
        slots[slot++] = {day.set, name + " 짐"};
    }
    for (const Twilight& twilight : kTwilights) {
        // Twilights use the Sun row with the twilight's kind; its rise and set become start and
        // end, and its transit is dropped.
        const astro::RiseTransitSetDay day = astro::PlanetRiseSetDay(j0, site, astro::kPlanetSun, twilight.kind);
        slots[slot++] = {day.rise, twilight.start};
        slots[slot++] = {day.set, twilight.end};
    }
    // An exchange sort that never swaps equal times, so events of one time
    // keep the order of the exchanges.
    for (std::size_t c = 0; c + 1 < slots.size(); ++c)
        for (std::size_t i = c; i < slots.size(); ++i)
            if (slots[c].time > slots[i].time) std::swap(slots[c], slots[i]);
    return slots;
}

// Sun and Moon places are computed only at j0 + 0.5, 1.0 and 1.5; every sample is interpolated
// between them.
TonightTimeline ComputeTonightTimeline(double j0, const astro::SiteContext& site) {
    astro::PlanetPlace sun[3], moon[3];
    for (int k = 0; k < 3; ++k) {
        sun[k] = astro::ComputePlanetPlace(astro::kPlanetSun, j0 + 0.5 + 0.5 * k, site, false);
        moon[k] = astro::ComputePlanetPlace(astro::kPlanetMoon, j0 + 0.5 + 0.5 * k, site, false);
    }
    // Below the end of astronomical twilight the sky is dark.
    constexpr double dark_deg = astro::kAstronomicalTwilightAltitude_deg;
    TonightTimeline timeline;
    TonightCrossings& c = timeline.crossings;
    double sun_prev = 0, moon_prev = 0;
    for (int i = 0; i < kTonightSampleCount; ++i) {
        // The three places are half a day apart and the sample lies
        // (i - 360) / 720 day from the middle one.
        const double n = (i - kSamplesPerDay / 2) / (kSamplesPerDay / 2);
        // Sample 180 has n = -0.5 and at = 0.75; sample 720 has n = +1 and at = 1.5.
        const double at = i / kSamplesPerDay + 0.5;
        // One sidereal time serves both bodies; ra and dec are reused for the Moon after the Sun's
        // altitude is taken, and az is discarded.
        const double lst = astro::CalcLST(j0 + at, site.lon_deg, site.zone_h);
        double ra = 0, dec = 0, az = 0, sun_alt = 0, moon_alt = 0;
        astro::InterpolateSpherical3(sun[0].ra_deg, sun[0].dec_deg, sun[1].ra_deg, sun[1].dec_deg, sun[2].ra_deg,
                                     sun[2].dec_deg, n, ra, dec);
        astro::EquatorialToHorizontal(ra, dec, lst, site.lat_deg, az, sun_alt);
        astro::InterpolateSpherical3(moon[0].ra_deg, moon[0].dec_deg, moon[1].ra_deg, moon[1].dec_deg, moon[2].ra_deg,
                                     moon[2].dec_deg, n, ra, dec);
        astro::EquatorialToHorizontal(ra, dec, lst, site.lat_deg, az, moon_alt);
        timeline.sun_alt_deg[static_cast<std::size_t>(i)] = sun_alt;
        timeline.moon_alt_deg[static_cast<std::size_t>(i)] = moon_alt;

        // Once any sample sets these flags they stay true.
        if (sun_alt > dark_deg) c.sun_above = true;
        if (moon_alt > 0) c.moon_up = true;
        // Later crossings overwrite earlier ones, and each is stamped with the first sample past
        // it. sun_prev starts at 0, so a Sun already below a negative dark_deg at sample 0 gives
        // dark_start = 0.5. Crossings never found keep TonightCrossings' defaults.
        if (sun_prev > dark_deg && sun_alt < dark_deg) c.dark_start = at;
        if (sun_prev < dark_deg && sun_alt > dark_deg) c.dark_end = at;
        if (moon_prev > astro::kMoonRiseAltitude_deg && moon_alt < astro::kMoonRiseAltitude_deg) c.moon_set = at;
        if (moon_prev < astro::kMoonRiseAltitude_deg && moon_alt > astro::kMoonRiseAltitude_deg) c.moon_rise = at;
        // This single altitude decides the moon-down case of TonightSummary.
        if (i == kTonightMoonCheckSample) c.moon_alt320_deg = moon_alt;
        sun_prev = sun_alt;
        moon_prev = moon_alt;
    }
    return timeline;
}

std::string TonightSummary(const TonightCrossings& crossings) {
    if (!crossings.moon_up && !crossings.sun_above) return "오늘 밤부터 내일 사이에는 계속 어두운 하늘이 지속됩니다.";
    const double start = crossings.dark_start;
    // A dark start with no dark end means the Sun stayed below dark_deg to the last sample, so the
    // window runs to 1.5.
    const double end = start >= 0 && crossings.dark_end < 0 ? kLastSample : crossings.dark_end;
    const double rise = crossings.moon_rise, set = crossings.moon_set;
    // Moonrise inside the dark: start 0.859 (20:37), rise 1.05 (01:12), end 1.153 gives 20:35 to
    // tomorrow 01:10. A crossing left at -1 fails these comparisons.
    if (start < rise && rise < end)
        return "오늘 " + Clock5(start * astro::kDegreesPerTurn) + "무렵부터 " + DayWord(rise) + Wrapped(rise) +
               "무렵까지 별을 보기 적당합니다.";
    if (start < set && set < end)
        return DayWord(set) + Wrapped(set) + "무렵부터 " + "내일 " + Wrapped(end) + "무렵까지 별을 보기 적당합니다.";
    // A Moon that set before the window and rises after it must also be below the rise altitude at
    // the check sample.
    if (set < start && end < rise && crossings.moon_alt320_deg < astro::kMoonRiseAltitude_deg)
        return "오늘 " + Clock5(start * astro::kDegreesPerTurn) + "무렵부터 " + "내일 " + Wrapped(end) + "무렵까지 별을 보기 적당합니다.";
    // Every other layout, including start -1 for a night never dark, gives the bright-sky
    // sentence.
    return "오늘 밤과 내일 새벽에는 별을 보기에는 하늘이 밝습니다.";
}

}  // namespace almanac
