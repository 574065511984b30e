/*
 * Searches a span of days for close approaches between pairs of the Moon and five planets, and for
 * groups of them gathered within a band of ecliptic longitude, writing one dated text row per
 * find. FindApproaches steps through the span. At each instant ApproachTables supplies a planet
 * table from the caller's PlanetTableSource, and ClassifyApproach rates each pair by ecliptic
 * places. Pairs close enough are followed hour by hour through their day in equatorial places by
 * ScanApproachDay, with ParabolaMinimum refining the closest hour. ApproachTables caches each body
 * row per instant, so the daily scans, the parabola's extra hours and the next instant reuse rows
 * already computed.
 */
#include "almanac/CloseApproach.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/TextFormat.h"
#include "platform/Services.h"

namespace almanac {
namespace {

// Indexed by body number 0 to 5: the Moon, then Mercury, Venus, Mars, Jupiter and Saturn.
// BodyCodeNames and PairText read them by digit.
constexpr const char* kBodyNames[kApproachBodyCount] = {"달", "수성", "금성", "화성", "목성", "토성"};
// Dividing a diameter in arcseconds by this gives a semi-diameter in degrees: 1800 arcseconds over
// 7200 is 0.25 degree.
constexpr double kArcsecDiameterToSemiDeg = 2 * astro::kArcsecPerDegree;

// Classification limits, degrees.
constexpr double kSunClearance_deg = 5.1;
// The bands of ClassifyApproach, used only when both bodies clear the Sun: 10 degrees or more is
// no approach, under 10 is wide, under 5 is near, and under 1 is close.
constexpr double kWideLimit_deg = 10.0;
constexpr double kNearLimit_deg = 5.0;
constexpr double kCloseLimit_deg = 1.0;
// For a pair with either body within kSunClearance_deg of the Sun, the separation up to which it
// is still reported, as near the Sun.
constexpr double kNearSunLimit_deg = 10.0;
// The coarse separations below which a pair is followed through its day.
constexpr double kMoonFollow_deg = 13.0;
constexpr double kPlanetFollow_deg = 1.3;
// The hourly minimum below which the parabola refines it.
constexpr double kRefineBelow_deg = 0.7;
// The starting value of the hourly search. A day whose every sample lies 50 degrees or more apart
// keeps it, together with the day's first hour and kApproachNone.
constexpr double kNoMinimum_deg = 50.0;
// FindGathering caps the window width here, after folding it into one turn.
constexpr double kMaxGatheringWidth_deg = 120.0;
// Table instants are keyed in tenths of a second from the first one asked
// for (a search spans at most five years).
constexpr double kKeysPerDay = 10 * astro::kSecondsPerDay;

// The angular distance between two places, in whichever frame both were taken, in degrees.
double Separation(const ApproachBody& a, const ApproachBody& b) {
    return astro::AngularSeparation(a.lon_deg, a.lat_deg, b.lon_deg, b.lat_deg);
}

// i and j become the two digits that BodyCodeNames names. The separation is written with two
// decimals. Only kApproachOccultation adds the time of the least separation, and only
// kApproachNearSun adds the unobservable note.
std::string PairText(int i, int j, double sep_deg, double time, std::uint8_t status) {
    std::string text = BodyCodeNames(std::to_string(i) + std::to_string(j)) +
                       " 접근(각거리: " + astro::FormatDigitPattern(sep_deg, "0.00") + "도) ";
    if (status == kApproachOccultation) text += "(엄폐최대시각: " + astro::ShortDateText(time, 1) + " 무렵)";
    if (status == kApproachNearSun) text += "(태양 근처라 관측 불가)";
    return text;
}

// The absolute spread is rounded to whole degrees and followed by the body count. A spread of zero
// or more is written as evening, a negative one as morning. For example, digits "0123" with spread
// -50 give a 50-degree group of four in the morning.
std::string GatheringText(const std::string& digits, double spread_deg) {
    return "(황경" + astro::FormatDigitPattern(std::fabs(spread_deg), "0") + "도이내" +
           std::to_string(digits.size()) + "개-" + (spread_deg >= 0 ? "저녁" : "새벽") + ")" + BodyCodeNames(digits);
}

}  // namespace

// Body 0 reads the Moon's planet table row; the planets use their own number as the row.
int ApproachBodyRow(int body) { return body == 0 ? astro::kPlanetMoon : body; }

// The site is captured by value, so later changes of the current site do not reach this source. It
// returns only the table part of the ComputePlanetRows result.
PlanetTableSource SkyPlanetTableSource(const astro::SiteContext& site) {
    return [site](double jd_local, const astro::PlanetRows& rows) {
        return astro::ComputePlanetRows(jd_local, site, rows).table;
    };
}

// Takes the site that is current at the time of this call.
PlanetTableSource SkyPlanetTableSource() { return SkyPlanetTableSource(astro::CurrentSite()); }

ApproachTables::ApproachTables(PlanetTableSource source) : source_(std::move(source)) {}

// The Sun's row is always added, because ClassifyApproach measures each body's distance from it.
const astro::PlanetTableT& ApproachTables::At(double jd_local, std::initializer_list<int> bodies) {
    astro::PlanetRows rows{};
    rows[astro::kPlanetSun] = true;
    for (int b : bodies) rows[static_cast<std::size_t>(ApproachBodyRow(b))] = true;
    return Fill(jd_local, rows);
}

const astro::PlanetTableT& ApproachTables::AtAll(double jd_local) {
    return At(jd_local, {0, 1, 2, 3, 4, 5});
}

// The first instant ever keyed becomes the origin, and later keys count tenths of a second from
// it, so instants closer than 0.05 second share an entry. Example: origin 2451545.0 and jd
// 2451545.5 give key 432000.
std::int64_t ApproachTables::Key(double jd_local) {
    if (!origin_) origin_ = jd_local;
    return static_cast<std::int64_t>(std::llround((jd_local - *origin_) * kKeysPerDay));
}

// Only the requested rows that this instant's entry still lacks are computed, in one source call,
// and then merged in. Each row of each instant is therefore computed once, however the requests
// overlap.
const astro::PlanetTableT& ApproachTables::Fill(double jd_local, const astro::PlanetRows& rows) {
    const std::int64_t key = Key(jd_local);
    Entry& entry = tables_[key];
    astro::PlanetRows missing{};
    bool any = false;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        missing[n] = rows[n] && !entry.filled[n];
        any = any || missing[n];
    }
    if (any) {
        const astro::PlanetTableT computed = source_(jd_local, missing);
        for (std::size_t n = 0; n < rows.size(); ++n) {
            if (!missing[n]) continue;
            entry.table[n] = computed[n];
            entry.filled[n] = true;
        }
    }
    return entry.table;
}

// Erases every entry keyed before jd_local. On a cache that has never keyed an instant, this call
// fixes the origin at jd_local and erases nothing.
void ApproachTables::ForgetBefore(double jd_local) {
    tables_.erase(tables_.begin(), tables_.lower_bound(Key(jd_local)));
}

// The Sun as an ApproachBody, in topocentric right ascension and declination, or in ecliptic
// longitude and latitude.
ApproachBody ApproachSunOf(const astro::PlanetTableT& table, bool equatorial) {
    const astro::PlanetRecord& sun = table[astro::kPlanetSun];
    return equatorial ? ApproachBody{sun.TopoRA, sun.TopoDec, sun.Diameter / kArcsecDiameterToSemiDeg}
                      : ApproachBody{sun.TopoEclLon, sun.TopoEclLat, sun.Diameter / kArcsecDiameterToSemiDeg};
}

// Reads all six rows even when fewer were filled. Callers use only the bodies they asked
// ApproachTables for.
ApproachBodies ApproachBodiesOf(const astro::PlanetTableT& table, bool equatorial) {
    ApproachBodies bodies;
    for (int b = 0; b < kApproachBodyCount; ++b) {
        const astro::PlanetRecord& r = table[static_cast<std::size_t>(ApproachBodyRow(b))];
        const double semi = r.Diameter / kArcsecDiameterToSemiDeg;
        bodies[static_cast<std::size_t>(b)] =
            equatorial ? ApproachBody{r.TopoRA, r.TopoDec, semi} : ApproachBody{r.TopoEclLon, r.TopoEclLat, semi};
    }
    return bodies;
}

// The Sun is taken as a point. When both bodies are at least 5.1 degrees from it, the separation
// picks the band, and under 1 degree the pair is an occultation at no more than half the summed
// semi-diameters: semi-diameters 0.25 and 0.05 make 0.15 the limit. Otherwise the pair is near the
// Sun up to 10 degrees apart and none beyond, whatever the discs. status is always written.
double ClassifyApproach(double sun_lon_deg, double sun_lat_deg, const ApproachBody& a, const ApproachBody& b,
                        std::uint8_t& status) {
    const double sep = Separation(a, b);
    const ApproachBody sun{sun_lon_deg, sun_lat_deg, 0};
    const double da = Separation(a, sun), db = Separation(b, sun);
    if (da >= kSunClearance_deg && db >= kSunClearance_deg) {
        // The occultation test at half the sum of the semi-diameters is kept
        // as it always was; the parabola step decides occultations by the
        // full sum.
        if (sep >= kWideLimit_deg) {
            status = kApproachNone;
        } else if (sep >= kNearLimit_deg) {
            status = kApproachWide;
        } else if (sep >= kCloseLimit_deg) {
            status = kApproachNear;
        } else if (sep <= (a.semi_diameter_deg + b.semi_diameter_deg) / 2) {
            status = kApproachOccultation;
        } else {
            status = kApproachClose;
        }
    } else {
        status = sep <= kNearSunLimit_deg ? kApproachNearSun : kApproachNone;
    }
    return sep;
}

// The three hourly separations are negated so that the interpolated extremum is their minimum. A
// vertex within an hour of the middle sample gives the least separation, the offset n_h in hours,
// and a status decided by the full semi-diameter sum. Without such a vertex, the middle sample,
// n_h 0 and the entry status stand. Example: 0.6, 0.2 and 0.4 give n_h 1/6 and 0.2 - 0.04/4.8,
// about 0.1917, an occultation for a sum of 0.3.
double ParabolaMinimum(const double (&sep_deg)[3], double semi_diameter_sum_deg, double& n_h, std::uint8_t& status) {
    const std::uint8_t entry_status = status;
    const std::optional<astro::Extremum3> vertex = astro::InterpolateExtremum3(-sep_deg[0], -sep_deg[1], -sep_deg[2]);
    double least = sep_deg[1];
    n_h = 0;
    if (vertex && std::fabs(vertex->n) <= 1) {
        n_h = vertex->n;
        least = -vertex->y;
        status = semi_diameter_sum_deg >= least ? kApproachOccultation : kApproachNone;
    } else {
        status = entry_status;
    }
    // Two nearly equal samples after a wider one put the vertex a little
    // below zero; a distance is never negative.
    return std::max(least, 0.0);
}

// Samples the pair an hour before tc, at tc and an hour after, in equatorial places. The
// semi-diameters are taken at tc, and time moves to the vertex ParabolaMinimum finds.
double RefineApproachMinimum(ApproachTables& tables, double tc, int i, int j, double& time, std::uint8_t& status) {
    double sep[3];
    double semi_sum = 0;
    for (int k = 0; k < 3; ++k) {
        const ApproachBodies bodies = ApproachBodiesOf(tables.At(tc + (k - 1) / astro::kHoursPerDay, {i, j}), true);
        const ApproachBody& a = bodies[static_cast<std::size_t>(i)];
        const ApproachBody& b = bodies[static_cast<std::size_t>(j)];
        sep[k] = Separation(a, b);
        if (k == 1) semi_sum = a.semi_diameter_deg + b.semi_diameter_deg;
    }
    double n_h = 0;
    const double least = ParabolaMinimum(sep, semi_sum, n_h, status);
    time = tc + n_h / astro::kHoursPerDay;
    return least;
}

double ScanApproachDay(ApproachTables& tables, double t, int i, int j, double& time, std::uint8_t& status) {
    // day0 is the half-integer Julian day that RoundToHalf gives for t. The scan covers the 24
    // hourly instants that follow it.
    const double day0 = astro::RoundToHalf(t);
    double least = kNoMinimum_deg, best = day0;
    std::uint8_t best_status = kApproachNone;
    for (int hour = 0; hour < astro::kHoursPerDay; ++hour) {
        const double s = day0 + hour / astro::kHoursPerDay;
        const astro::PlanetTableT& table = tables.At(s, {i, j});
        const ApproachBodies bodies = ApproachBodiesOf(table, true);
        const ApproachBody sun = ApproachSunOf(table, true);
        std::uint8_t sample_status = kApproachNone;
        const double sep = ClassifyApproach(sun.lon_deg, sun.lat_deg, bodies[static_cast<std::size_t>(i)],
                                            bodies[static_cast<std::size_t>(j)], sample_status);
        // The comparison is strict, so among equal minima the earliest hour wins.
        if (sep < least) {
            least = sep;
            best = s;
            best_status = sample_status;
        }
    }
    // Only a minimum under 0.7 degree whose status ranks below kApproachNearSun is refined.
    // Passing best as both tc and time replaces it with the vertex time.
    if (least < kRefineBelow_deg && best_status < kApproachNearSun)
        least = RefineApproachMinimum(tables, best, i, j, best, best_status);
    time = best;
    status = best_status;
    return least;
}

bool FindGathering(double width_deg, double sun_lon_deg, int min_count, const ApproachBodies& bodies,
                   std::string& digits, double& spread_deg) {
    // The width is folded into one turn and then capped at 120, so 200 becomes 120.
    const double w = std::min(astro::Norm360(width_deg), kMaxGatheringWidth_deg);
    // One candidate group per body, its window starting at that body's longitude.
    struct Window {
        int count = 0;
        std::string digits;
        // Sentinels beyond any longitude a window holds; with the wrap, longitudes stay below 480.
        double lowest = 720, highest = 0;
        bool qualifies = false;
    };
    Window windows[kApproachBodyCount];
    for (int m = 0; m < kApproachBodyCount; ++m) {
        Window& win = windows[m];
        const double lm = astro::Norm360(bodies[static_cast<std::size_t>(m)].lon_deg);
        // A window running past 360 counts the bodies just past 0 by their
        // longitude plus 360, and moves the Sun the same way.
        const bool wraps = lm + w > astro::kDegreesPerTurn;
        for (int u = 0; u < kApproachBodyCount; ++u) {
            double lu = astro::Norm360(bodies[static_cast<std::size_t>(u)].lon_deg);
            if (wraps && lu < 180) lu += astro::kDegreesPerTurn;
            if (lm <= lu && lu <= lm + w) {
                ++win.count;
                win.digits += static_cast<char>('0' + u);
                if (lu <= win.lowest) win.lowest = lu;
                if (lu >= win.highest) win.highest = lu;
            }
        }
        double s = astro::Norm360(sun_lon_deg);
        if (wraps && s < 180) s += astro::kDegreesPerTurn;
        // A window qualifies when it has enough bodies and the Sun lies outside the span from its
        // lowest to its highest body, which can be narrower than the window itself.
        win.qualifies = win.count >= min_count && (win.lowest > s || s > win.highest);
    }
    // best_count starts at 1 and the test is >=, so a later qualifying window wins a tie. When
    // none qualifies, window 0 is still written out and false is returned.
    int chosen = 0, best_count = 1;
    for (int m = 0; m < kApproachBodyCount; ++m) {
        if (windows[m].qualifies && windows[m].count >= best_count) {
            best_count = windows[m].count;
            chosen = m;
        }
    }
    const Window& win = windows[chosen];
    // The spread is negative when the highest body trails the Sun by less than half a turn.
    // Example: bodies at 350, 5, 20 and 40 with the Sun at 100 count as 350 to 400, and
    // Norm180(400 - 100) is -60, so the spread is -50.
    double spread = std::nearbyint(std::fabs(win.highest - win.lowest));
    if (astro::Norm180(win.highest - sun_lon_deg) < 0) spread = -spread;
    digits = win.digits;
    spread_deg = spread;
    return win.qualifies;
}

// Characters outside '0' to '5' are skipped, so they add neither a name nor a separator.
std::string BodyCodeNames(std::string_view digits) {
    std::string names;
    for (char c : digits) {
        if (c < '0' || c >= '0' + kApproachBodyCount) continue;
        if (!names.empty()) names += ", ";
        names += kBodyNames[c - '0'];
    }
    return names;
}

// A step under one day counts as one day. Non-finite values, or a start after the end, are refused
// silently; NaN is caught by the negated comparison. A span over kMaxApproachSpan_days is refused
// after a message box.
ApproachSearchStatus CheckApproachRequest(const ApproachRequest& request) {
    const double step = request.step_days < 1 ? 1.0 : request.step_days;
    if (!std::isfinite(request.start_jd) || !std::isfinite(request.end_jd) || !std::isfinite(step) ||
        !(request.start_jd <= request.end_jd))
        return ApproachSearchStatus::Refused;
    if (request.end_jd - request.start_jd > kMaxApproachSpan_days) {
        platform::MsgBox("탐색 기간은 5년 이내로 해 주세요.", platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                         "zu");
        return ApproachSearchStatus::Refused;
    }
    return ApproachSearchStatus::Done;
}

ApproachSearchStatus FindApproaches(const ApproachRequest& request, const PlanetTableSource& source,
                                    std::vector<double>& times, std::vector<std::string>& texts,
                                    platform::WorkProgress* progress) {
    // Cleared first, so a refused or cancelled search leaves both outputs empty.
    times.clear();
    texts.clear();
    if (CheckApproachRequest(request) == ApproachSearchStatus::Refused) return ApproachSearchStatus::Refused;
    const double step = request.step_days < 1 ? 1.0 : request.step_days;
    ApproachTables tables(source);
    // The scan starts one step before the start and stops below one step past the end. With start
    // equal to end and a one-day step, the instants are start - 1 and start, since start + 1 is
    // not below stop.
    const double first = request.start_jd - step, stop = request.end_jd + step;
    // Steps of at least a day over at most 1827 days; the bound also ends
    // the scan where a day no longer changes so remote a Julian day.
    const long max_instants = static_cast<long>(kMaxApproachSpan_days) + 3;
    long instants = 0;
    while (instants < max_instants && first + static_cast<double>(instants) * step < stop) ++instants;
    // The total counts scan instants, and each finished instant advances it once.
    if (progress) progress->SetTotal(static_cast<std::size_t>(instants));
    for (long k = 0; k < instants; ++k) {
        if (progress && progress->Cancelled()) {
            times.clear();
            texts.clear();
            return ApproachSearchStatus::Cancelled;
        }
        const double t = first + static_cast<double>(k) * step;
        // Keeps the entries from one day before t's day0 onward. The parabola at hour 0 reaches an
        // hour into the previous day, and the next instant can reuse hours this one computed.
        tables.ForgetBefore(astro::RoundToHalf(t) - 1);
        const astro::PlanetTableT& table = tables.AtAll(t);
        // The coarse rating uses ecliptic places; the daily scan uses equatorial ones.
        const ApproachBodies bodies = ApproachBodiesOf(table, false);
        const ApproachBody sun = ApproachSunOf(table, false);
        if (request.gathering) {
            std::string digits;
            double spread = 0;
            if (FindGathering(request.width_deg, sun.lon_deg, request.min_count, bodies, digits, spread)) {
                times.push_back(t);
                texts.push_back(GatheringText(digits, spread));
            }
        }
        // The 15 pairs with i < j. Body 0 is the Moon, so i == 0 below selects the Moon's pairs.
        for (int i = 0; request.pairs && i < kApproachBodyCount - 1; ++i) {
            for (int j = i + 1; j < kApproachBodyCount; ++j) {
                std::uint8_t status = kApproachNone;
                double sep = ClassifyApproach(sun.lon_deg, sun.lat_deg, bodies[static_cast<std::size_t>(i)],
                                              bodies[static_cast<std::size_t>(j)], status);
                double time = t;
                // Moon pairs are followed from under 13 degrees and planet pairs from under 1.3.
                // Any other pair keeps its coarse separation, status and scan instant.
                if ((i == 0 && sep < kMoonFollow_deg) || (i > 0 && sep < kPlanetFollow_deg))
                    sep = ScanApproachDay(tables, t, i, j, time, status);
                // The listing test looks only at the separation, whatever the status.
                if (sep <= request.pair_limit_deg) {
                    times.push_back(time);
                    texts.push_back(PairText(i, j, sep, time, status));
                }
            }
        }
        if (progress) progress->Advance();
    }
    // Every completed search ends with this spare row of time 0 and empty text.
    times.push_back(0);
    texts.emplace_back();
    return ApproachSearchStatus::Done;
}

}  // namespace almanac
