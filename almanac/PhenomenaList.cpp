/*
 * Builds the list of planetary phenomena and Moon quarters in a period by scanning it in
 * overlapping steps. At each step the series in PhenomenaSeries give, for each planet and kind,
 * the event of the current cycle, and the Moon solver gives each of the four quarters. Rows inside
 * the inclusive period are kept, sorted stably by time, and, where several rows are one event,
 * only the last survives; the rest are copied into the two parallel outputs, with a single (0, "")
 * row when nothing remains. A period too long for the row capacity is refused with a message
 * before anything is written, and ListPlanetPhenomena fixes the duplicate and rounding rules for
 * the sky program and empties the outputs on refusal.
 */
#include "almanac/PhenomenaList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "almanac/PhenomenaSeries.h"
#include "astro/AstroConstants.h"
#include "astro/JulianDay.h"
#include "platform/Services.h"

namespace almanac {

namespace {

// Indexed by planet number minus one, planets 1 to 7 as the series number them.
constexpr std::array<const char*, 7> kPlanetNames = {"수성", "금성", "화성", "목성", "토성", "천왕성", "해왕성"};
// Index i names the quarter solved for a phase target of 90·i degrees.
constexpr std::array<const char*, 4> kQuarterNames = {"그믐", "상현", "보름", "하현"};

// The list refuses periods whose working capacity of 600 rows per whole year
// of 365.25 days would pass 30000 rows: 51 years and more.
constexpr double kRowsPerYear = 600.0;
// floor(50.99 years) is 50, giving 30000 rows, which is accepted; a period of 51 years gives 30600
// and is refused.
constexpr double kMaxRows = 30000.0;

// Every scan step asks again for the event of the current cycle, so steps
// overlap the period by the margins below.
constexpr double kPlanetScanMargin = 90.0;
constexpr double kPlanetScanStep = 30.0;
// Moon steps of 27 days are shorter than a lunar month, so consecutive steps overlap and the same
// quarter is often found more than once.
constexpr double kMoonScanBefore = 20.0;
constexpr double kMoonScanAfter = 50.0;
constexpr double kMoonScanStep = 27.0;
// Moon rows are rounded to 4 decimals of a day so that a quarter found from
// two steps compares equal; rows closer than this may be one event.
constexpr double kMoonRounding = 1e4;
// 0.001 day is 86.4 seconds.
constexpr double kSameEventDays = 0.001;

struct Row {
    double time;
    std::string text;
};

}  // namespace

PhenomenaStatus ScanPhenomena(double from_jd, double to_jd, double zone_h, const CalendarServices& services,
                              const PhenomenaRules& rules, std::vector<double>& times,
                              std::vector<std::string>& texts) {
    // Written as a negated comparison so that a NaN bound also returns Unchanged.
    if (!(to_jd > from_jd)) return PhenomenaStatus::Unchanged;
    // Whole Julian years times 600, never below 600: a period of 1.9 years gives floor 1, so
    // capacity 600.
    const double capacity =
        std::max(kRowsPerYear, kRowsPerYear * std::floor((to_jd - from_jd) / astro::kDaysPerJulianYear));
    if (capacity > kMaxRows) {
        platform::MsgBox("선택한 기간이 너무 깁니다. 50년 미만으로 줄여주세요.", platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation, "오류");
        return PhenomenaStatus::Refused;
    }

    std::vector<Row> rows;
    // The reservation is only a size hint; push_back grows rows past it if needed.
    rows.reserve(static_cast<std::size_t>(capacity) + 50);
    // Only events inside the inclusive period are kept, so events found from the margin steps that
    // fall outside are dropped here.
    const auto keep = [&](double time, std::string text) {
        if (from_jd <= time && time <= to_jd) rows.push_back({time, std::move(text)});
    };
    for (double t = from_jd - kPlanetScanMargin; t <= to_jd + kPlanetScanMargin; t += kPlanetScanStep) {
        for (int planet = 1; planet <= 7; ++planet) {
            const std::string name = kPlanetNames[static_cast<std::size_t>(planet - 1)];
            for (int kind = 0; kind <= 1; ++kind) {
                // For Mercury and Venus kind 0 is 내합 and kind 1 is 외합; for the outer planets kind
                // 0 is 충 and kind 1 is 합.
                const char* conjunction = planet <= 2 ? (kind == 0 ? " 내합" : " 외합") : (kind == 0 ? " 충" : " 합");
                keep(ConjunctionTime(t, planet, kind, services.JDToDate), name + conjunction);
                // Stations exist only for planets 1 to 5, and both kinds share the text 유;
                // elongations exist only for planets 1 and 2.
                if (planet < 6) keep(StationTime(t, planet, kind, services.JDToDate), name + " 유");
                if (planet <= 2)
                    keep(GreatestElongationTime(t, planet, kind, services.JDToDate),
                         name + (kind == 0 ? " 동방최대이각" : " 서방최대이각"));
            }
        }
    }
    // A quarter found from two steps rounds to the very same time.
    const auto round = [&](double x) {
        // std::nearbyint rounds halves to even under the default rounding mode, while std::round
        // rounds them away from zero.
        return rules.moon_rounding == HalfRounding::ToEven ? std::nearbyint(x) : std::round(x);
    };
    for (double t = from_jd - kMoonScanBefore; t <= to_jd + kMoonScanAfter; t += kMoonScanStep) {
        for (int i = 0; i < 4; ++i) {
            const std::optional<double> local = services.LunarPhaseTime(t, 90.0 * i, zone_h);
            if (!local || !std::isfinite(*local)) continue;
            // Rounding happens on the local time before conversion to UT: 2451550.00004999 becomes
            // .0000 and .00005001 becomes .0001, and rows 1e-4 apart are then merged by the
            // duplicate rule.
            keep(astro::UtFromLocal(round(*local * kMoonRounding) / kMoonRounding, zone_h),
                 kQuarterNames[static_cast<std::size_t>(i)]);
        }
    }

    // A stable sort keeps scan order among equal times, and that order decides which duplicate
    // counts as last.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.time < b.time; });
    // Of the rows of one event only the last stays.
    const auto sameEvent = [&](const Row& a, const Row& b) {
        return rules.duplicates == DuplicateRule::EqualTimes ? a.time == b.time
                                                             : a.text == b.text && b.time - a.time < kSameEventDays;
    };
    std::vector<bool> dropped(rows.size(), false);
    // Rows are sorted, so the inner loop stops at the first row 0.001 day or more later; a row is
    // dropped when any later row in that window is the same event, so of a chain only the last
    // stays.
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t k = j + 1; k < rows.size() && rows[k].time - rows[j].time < kSameEventDays; ++k)
            if (sameEvent(rows[j], rows[k])) {
                dropped[j] = true;
                break;
            }

    // The outputs are cleared only here, past the early returns, so Unchanged and Refused leave
    // them as they were.
    times.clear();
    texts.clear();
    for (std::size_t j = 0; j < rows.size(); ++j) {
        if (dropped[j]) continue;
        times.push_back(rows[j].time);
        texts.push_back(std::move(rows[j].text));
    }
    // An empty result still yields one placeholder row (0.0, "").
    if (times.empty()) {
        times.push_back(0.0);
        texts.emplace_back();
    }
    return PhenomenaStatus::Listed;
}

PhenomenaStatus ListPlanetPhenomena(double from_jd, double to_jd, double zone_h, const CalendarServices& services,
                                    std::vector<double>& times, std::vector<std::string>& texts) {
    const PhenomenaStatus status = ScanPhenomena(
        from_jd, to_jd, zone_h, services, {DuplicateRule::SameTextWithinMilliDay, HalfRounding::AwayFromZero}, times,
        texts);
    // Unlike ScanPhenomena, a refusal here empties the outputs.
    if (status == PhenomenaStatus::Refused) {
        times.clear();
        texts.clear();
    }
    return status;
}

}  // namespace almanac
