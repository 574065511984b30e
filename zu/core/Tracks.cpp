/*
 * Computes the tracks of planets, comets and asteroids over a span of dates and turns them into
 * the chart's lines and labels. ComputePaths snapshots the inputs in force and reduces them to a
 * key; then it keeps the points in force, swaps back the computation before, reads points kept in
 * the user folder, defers a long job, or runs ComputePathPoints. ComputePathPoints shares dates
 * among threads that each hold a private copy of the bodies. TrackModule holds the state these
 * calls share: the key and points in force, the pair before them, and the Pending, Computing,
 * Stopped, UserAsked and held-write flags. ProjectPathPoints must run on the points in force
 * before the chart shows them; ProjectPaths and ComputePendingPaths do so.
 */
#include "zu/core/Tracks.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <thread>
#include <utility>

#include "astro/AngleMath.h"
#include "astro/AsteroidPosition.h"
#include "astro/AstroConstants.h"
#include "astro/CometPosition.h"
#include "astro/Coordinates.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/Matrix.h"
#include "astro/OrbitElements.h"
#include "astro/Plan404.h"
#include "astro/Planets.h"
#include "astro/RiseSet.h"
#include "astro/SkySettings.h"
#include "astro/TextFormat.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "platform/UserFiles.h"
#include "platform/WorkerThreads.h"
#include "skydata/ConfigStore.h"
#include "skydata/Settings.h"

namespace zu {

// The warning's line breaks are fixed in the text. ShowPathWarning passes it to the Warn hook when
// one is set, else to a message box.
const std::string kPathWarningText =
    "계산량이 너무 많습니다. 계산 간격을 늘여주거나\r\n"
    "시간 간격을 줄이거나, 선택한 천체의 수를 줄여주\r\n"
    "기 바랍니다.";

namespace {

// Sun's event of each time rule: the kind of SunRiseSetEvents and which of
// its three hours is meant.
enum class SunEvent { Morning, Transit, Evening };
// kind is passed unchanged as the last argument of SunRiseSetEvents; event picks which of the
// three hours it returns is used.
struct TimeRuleEvent {
    int kind;
    SunEvent event;
};
// Indexed directly by PathSettings.TimeRule. Rules 1 to 4 take the morning hour with kinds 5, 4,
// 3, 1; rule 5 takes the transit; rules 6 to 9 take the evening hour with kinds 1, 3, 4, 5.
constexpr TimeRuleEvent kTimeRuleEvents[10] = {
    {1, SunEvent::Transit},  // 0: the user's hour; not used
    {5, SunEvent::Morning},  {4, SunEvent::Morning}, {3, SunEvent::Morning}, {1, SunEvent::Morning},
    {1, SunEvent::Transit},  {1, SunEvent::Evening}, {3, SunEvent::Evening}, {4, SunEvent::Evening},
    {5, SunEvent::Evening},
};

// Days between dates as a computation uses them: below 1 or not a number is 1.
double UsableStep(double step_days) { return step_days >= 1 ? step_days : 1; }

// Linear search; with duplicate names the first index wins, and a name not in the list gives
// nullopt.
template <typename List>
std::optional<int> IndexByName(const List& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

// A negative index or one past the end gives nullopt rather than reading outside the list.
template <typename List>
std::optional<std::string> NameAt(const List& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(index)].Name;
}

// A name that was not found gives an empty code, which FindCometByName and FindAsteroidByName pass
// on to their callers.
std::string CodeOf(PathBodyKind kind, std::optional<int> index) {
    return index ? skydata::BodyCodeText(kind, *index) : std::string();
}

// The cast truncates toward zero: 7.9 gives "7".
std::string WholeText(double value) { return std::to_string(static_cast<long long>(value)); }

// The number of dates StartJD + k step <= EndJD, k from 0, counted without
// adding the step up (no drift, no endless loop).
std::size_t DateCount(double start_jd, double end_jd, double step_days) {
    // Infinite or NaN ends, or an end before the start, give no dates at all.
    if (!std::isfinite(start_jd) || !std::isfinite(end_jd) || end_jd < start_jd) return 0;
    // Example: start 0, end 10, step 3 gives span 3, so four dates (0, 3, 6, 9).
    const double span = std::floor((end_jd - start_jd) / step_days);
    // Written as a negated comparison so a span too large to convert is capped at half the size_t
    // range. That leaves room for the +1 and the correcting loops below, and ComputePathPoints
    // then reports over_cap.
    if (!(span < static_cast<double>(std::numeric_limits<std::size_t>::max() / 2))) {
        return std::numeric_limits<std::size_t>::max() / 2;
    }
    // The two loops after this correct floating-point rounding, so the count matches exactly the
    // dates that start + k * step yields in ComputePathPoints.
    auto count = static_cast<std::size_t>(span) + 1;
    while (count > 0 && start_jd + static_cast<double>(count - 1) * step_days > end_jd) --count;
    while (start_jd + static_cast<double>(count) * step_days <= end_jd) ++count;
    // Never more than half the size_t range, so RequestedPathPoints and the budget in
    // ComputePathPoints work on a bounded number.
    return count;
}

// The frame of the points of one moment: J2000 when precession is off,
// horizontal for Reference 1. Made once for all the bodies of the moment.
class TrackFrame {
public:
    // The precession matrix is built only when precession is off, and the local sidereal time only
    // for the horizontal frame, so a frame costs nothing it does not use.
    TrackFrame(double jd_local, const PathInputs& in, std::uint8_t reference)
        : to_j2000_(!in.calcprecession), horizontal_(reference == 1), lat_deg_(in.site.lat_deg) {
        if (to_j2000_) astro::MakePrecessionMatrix(jd_local, astro::kJ2000, precession_);
        if (horizontal_) lst_h_ = astro::CalcLST(jd_local, in.site.lon_deg, in.site.zone_h);
    }
    // Precession is applied before the horizontal conversion, so with both on the azimuth and
    // altitude come from J2000 coordinates.
    void Apply(double& ra_deg, double& dec_deg) const {
        if (to_j2000_) {
            double x, y, z;
            astro::SphericalToCartesian(ra_deg, dec_deg, x, y, z);
            astro::RotateVector(x, y, z, precession_);
            astro::VectorToSpherical(x, y, z, ra_deg, dec_deg);
        }
        if (horizontal_) {
            double az = 0, alt = 0;
            astro::EquatorialToHorizontal(ra_deg, dec_deg, lst_h_, lat_deg_, az, alt);
            // From here the point's RA holds the azimuth and its Dec the altitude;
            // ProjectPathPoints projects them the same way.
            ra_deg = az;
            dec_deg = alt;
        }
    }

private:
    bool to_j2000_;
    bool horizontal_;
    double lat_deg_;
    double lst_h_ = 0;
    // Zero until the constructor fills it, which it does only when to_j2000_ is set.
    astro::Matrix3 precession_{};
};

}  // namespace

// The code of the first comet with this exact name in the current list, or empty when there is
// none.
std::string FindCometByName(std::string_view name) {
    return CodeOf(PathBodyKind::Comet, IndexByName(astro::SmallBodies().CometElementList, name));
}

// Same lookup for asteroids, in the current asteroid list.
std::string FindAsteroidByName(std::string_view name) {
    return CodeOf(PathBodyKind::Asteroid, IndexByName(astro::SmallBodies().AsteroidElementList, name));
}

// A plain whole copy; every field of the settings goes across.
void CopyPathSettings(const skydata::PathSettings& source, skydata::PathSettings& target) { target = source; }

// ---- EphemerisPathBodies -------------------------------------------------

EphemerisPathBodies::EphemerisPathBodies(const astro::SiteContext& site, const std::vector<std::string>& codes)
    : site_(site) {
    // The list sizes are taken now, so Exists keeps judging codes by the lists as they were at
    // construction, even if SmallBodies changes during the work.
    const astro::SmallBodyState& small = astro::SmallBodies();
    comet_count_ = small.CometElementList.size();
    asteroid_count_ = small.AsteroidElementList.size();
    // Only the listed comets and asteroids are copied, keyed by number; planets need no copy.
    // Empty or out-of-range codes are skipped, and a repeated code writes the same entry again.
    for (const std::string& code : codes) {
        if (code.empty()) continue;
        const auto [kind, number] = skydata::ParseBodyCode(code);
        if (!Exists(kind, number)) continue;
        const auto n = static_cast<std::size_t>(number);
        if (kind == PathBodyKind::Comet) comets_[number] = small.CometElementList[n];
        if (kind == PathBodyKind::Asteroid) asteroids_[number] = small.AsteroidElementList[n];
    }
}

// The copy carries the element maps and any cached moments, so each thread has caches that no
// other thread touches.
std::unique_ptr<PathBodySource> EphemerisPathBodies::CopyForThread() const {
    return std::make_unique<EphemerisPathBodies>(*this);
}

// Negative numbers never exist. Comets and asteroids are checked against the counts taken at
// construction.
bool EphemerisPathBodies::Exists(PathBodyKind kind, std::int32_t number) {
    if (number < 0) return false;
    const auto n = static_cast<std::size_t>(number);
    switch (kind) {
        case PathBodyKind::Planet: return n < static_cast<std::size_t>(astro::kPlanetCount);
        case PathBodyKind::Comet: return n < comet_count_;
        case PathBodyKind::Asteroid: return n < asteroid_count_;
    }
    return false;
}

// Planet names come from a planet table built on each call. A comet or asteroid that is in range
// but was not among the construction codes has no name.
std::string EphemerisPathBodies::Name(PathBodyKind kind, std::int32_t number) {
    if (!Exists(kind, number)) return {};
    switch (kind) {
        case PathBodyKind::Planet: {
            astro::PlanetTableT names;
            astro::InitPlanetTable(names);
            return names[static_cast<std::size_t>(number)].Name;
        }
        case PathBodyKind::Comet: {
            const auto comet = comets_.find(number);
            return comet == comets_.end() ? std::string() : comet->second.Name;
        }
        case PathBodyKind::Asteroid: {
            const auto asteroid = asteroids_.find(number);
            return asteroid == asteroids_.end() ? std::string() : asteroid->second.Name;
        }
    }
    return {};
}

// One moment is cached. Every body placed at the same JD reuses it, and a different JD replaces
// it, which keeps the returned reference valid only until that happens.
const astro::PlanetMoment& EphemerisPathBodies::PlanetMomentAt(double jd_local) {
    if (!planet_moment_ || planet_moment_->jd_local != jd_local) {
        planet_moment_ = astro::MakePlanetMoment(jd_local, site_);
    }
    return *planet_moment_;
}

// Same single-moment cache for comets and asteroids, kept apart from the planet moment.
const astro::SmallBodyMoment& EphemerisPathBodies::SmallMomentAt(double jd_local) {
    if (!small_moment_ || small_moment_->jd_local != jd_local) {
        small_moment_ = astro::MakeSmallBodyMoment(jd_local, site_);
    }
    return *small_moment_;
}

// No place for an unknown body, a planet place that is not finite, a body whose elements were not
// copied, or a comet or asteroid position marked invalid.
std::optional<PathBodyPlace> EphemerisPathBodies::Place(PathBodyKind kind, std::int32_t number, double jd_local) {
    if (!Exists(kind, number)) return std::nullopt;
    PathBodyPlace place;
    if (kind == PathBodyKind::Planet) {
        const astro::PlanetPlace p =
            astro::ComputePlanetPlace(PlanetMomentAt(jd_local), number, site_, !site_.geocentric);
        if (!std::isfinite(p.ra_deg) || !std::isfinite(p.dec_deg)) return std::nullopt;
        place.ra_deg = p.ra_deg;
        place.dec_deg = p.dec_deg;
        place.mag = p.mag;
        return place;
    }
    astro::BodyPosition body;
    if (kind == PathBodyKind::Comet) {
        const auto comet = comets_.find(number);
        if (comet == comets_.end()) return std::nullopt;
        astro::ComputeCometPosition(SmallMomentAt(jd_local), comet->second, body);
    } else {
        const auto asteroid = asteroids_.find(number);
        if (asteroid == asteroids_.end()) return std::nullopt;
        astro::ComputeAsteroidPosition(SmallMomentAt(jd_local), asteroid->second, body);
    }
    if (!body.Valid) return std::nullopt;
    // Comets and asteroids use their topocentric RA and Dec.
    place.ra_deg = body.TopoRA;
    place.dec_deg = body.TopoDec;
    place.mag = body.Mag;
    // Only comets carry a tail; for other bodies has_tail stays at its default.
    if (kind == PathBodyKind::Comet) {
        place.has_tail = true;
        place.tail_ra_deg = body.TailRA;
        place.tail_dec_deg = body.TailDec;
    }
    return place;
}

// ---- The computation -----------------------------------------------------

double PathPointTime(const skydata::PathSettings& settings, double day_jd, double chart_jd,
                     const astro::SiteContext& site) {
    // Tracks that follow the chart add the chart's time past its RoundToHalf to each day, so every
    // point shares the chart's time of day.
    if (settings.SyncWithChart) return day_jd + (chart_jd - astro::RoundToHalf(chart_jd));
    // Rule 0, or any rule above 9, uses the user's Hour: Hour 21 adds 0.875 day.
    if (settings.TimeRule == 0 || settings.TimeRule > 9) return day_jd + settings.Hour / astro::kHoursPerDay;
    // The sun's events are sought from the day's RoundToHalf.
    const double midnight = astro::RoundToHalf(day_jd);
    const TimeRuleEvent& rule = kTimeRuleEvents[settings.TimeRule];
    const astro::RiseTransitSetHours sun = astro::SunRiseSetEvents(midnight, site, rule.kind);
    double hour = rule.event == SunEvent::Morning   ? sun.rise_h
                  : rule.event == SunEvent::Evening ? sun.set_h
                                                    : sun.transit_h;
    // A negative hour from SunRiseSetEvents is replaced by twelve hours after transit, wrapped
    // into the day: transit 12.3 gives 24.3, which becomes 0.3.
    if (hour < 0) {
        hour = sun.transit_h + 12;
        if (hour > astro::kHoursPerDay) hour -= astro::kHoursPerDay;
    }
    return midnight + hour / astro::kHoursPerDay;
}

// Flags: N adds the name, only when with_name; D adds the date; T adds the time, only together
// with D; M adds the magnitude. Each part but the magnitude ends in a blank, which
// ProjectPathPoints trims.
std::string PathLabel(const std::string& flags, bool with_name, const std::string& name, double jd_local,
                      double mag) {
    const auto has = [&flags](char flag) { return flags.find(flag) != std::string::npos; };
    std::string label;
    if (has('N') && with_name) label += name + " ";
    if (has('D')) {
        const astro::CalendarDate d = astro::JDToDate(jd_local);
        label += astro::NumberText(d.year) + "/" + WholeText(d.month) + "/" + WholeText(d.day) + " ";
        if (has('T')) label += WholeText(d.hour) + ":" + WholeText(d.minute) + " ";
    }
    if (has('M')) label += astro::FormatDigitPattern(mag, "0.0") + "등급";
    return label;
}

PathComputation ComputePathPoints(const skydata::PathSettings& settings, const PathInputs& in,
                                  PathBodySource& bodies, platform::WorkProgress* progress, unsigned threads) {
    PathComputation result;
    // Pointers to the non-empty codes, in list order; the track order and the limit's shares
    // follow them.
    std::vector<const std::string*> used;
    for (const std::string& code : in.bodies) {
        if (!code.empty()) used.push_back(&code);
    }
    const double step = UsableStep(settings.StepDays);
    const std::size_t dates = DateCount(settings.StartJD, settings.EndJD, step);
    // No bodies or no dates gives an empty result that is neither over the cap nor cancelled.
    if (used.empty() || dates == 0) return result;
    // Compared by division so the product cannot overflow: with three bodies, more than
    // kMaxPathPoints / 3 dates is over the cap.
    result.over_cap = dates > kMaxPathPoints / used.size();

    // Every body's share of the limit, in list order; codes outside their
    // lists keep their share but give no point. Each point has its slot,
    // by body and date, so the threads write apart.
    struct Track {
        // A track's count is the number of its date slots.
        PathBodyKind kind = PathBodyKind::Planet;
        std::int32_t number = 0;
        std::size_t count = 0;
        std::string name;
        std::vector<std::optional<PathPoint>> points;
    };
    // Shares are handed out in order. With a budget of 1000, 400 dates and three bodies, the
    // counts are 400, 400 and 200, and a fourth body gets 0.
    std::vector<Track> tracks(used.size());
    std::size_t budget = kMaxPathPoints;
    std::size_t moments = 0;
    for (std::size_t i = 0; i < used.size(); ++i) {
        Track& track = tracks[i];
        const skydata::PathBody body = skydata::ParseBodyCode(*used[i]);
        track.kind = body.kind;
        track.number = body.number;
        track.count = std::min(dates, budget);
        budget -= track.count;
        // The budget is reduced before this check, so a code outside its list still uses up its
        // share.
        if (!bodies.Exists(track.kind, track.number)) track.count = 0;
        if (track.count == 0) continue;
        track.name = bodies.Name(track.kind, track.number);
        track.points.resize(track.count);
        // moments is the longest track, which is the number of dates the workers walk.
        moments = std::max(moments, track.count);
    }
    if (progress) progress->SetTotal(moments);

    // The name enters a label where the points are put in order: whether a
    // point is its body's first depends on the places before it.
    const bool named = settings.LabelFlags.find('N') != std::string::npos;
    // Dates are handed out in blocks of 16. A block computes every track at each of its dates, so
    // one frame and one moment cache serve all bodies of a date.
    constexpr std::size_t kBlock = 16;
    std::atomic<std::size_t> next_block{0};
    std::atomic<bool> failed{false};
    const auto work = [&](PathBodySource& source) {
        for (;;) {
            // Checked between blocks: a failure in another thread or a cancellation stops each
            // thread after its current block.
            if (failed.load(std::memory_order_relaxed) || (progress && progress->Cancelled())) return;
            // The atomic counter gives each block to exactly one thread, so no two threads ever
            // write the same slot.
            const std::size_t first = next_block.fetch_add(1, std::memory_order_relaxed) * kBlock;
            if (first >= moments) return;
            const std::size_t last = std::min(first + kBlock, moments);
            for (std::size_t k = first; k < last; ++k) {
                // Each date is computed from k times the step, as DateCount counts them, so no
                // error accumulates.
                const double day = settings.StartJD + static_cast<double>(k) * step;
                const double t = PathPointTime(settings, day, in.chart_jd, in.site);
                const TrackFrame frame(t, in, settings.Reference);
                for (Track& track : tracks) {
                    // Tracks cut short by the limit give no point past their count.
                    if (k >= track.count) continue;
                    const std::optional<PathBodyPlace> place = source.Place(track.kind, track.number, t);
                    if (!place) continue;
                    PathPoint point;
                    point.RA = place->ra_deg;
                    point.Dec = place->dec_deg;
                    frame.Apply(point.RA, point.Dec);
                    if (place->has_tail) {
                        point.HasTail = 1;
                        point.TailRA = place->tail_ra_deg;
                        point.TailDec = place->tail_dec_deg;
                        frame.Apply(point.TailRA, point.TailDec);
                    }
                    point.Reference = settings.Reference;
                    // The label is made without the name; the name is added during assembly below.
                    point.Label = PathLabel(settings.LabelFlags, false, {}, t, place->mag);
                    track.points[k] = std::move(point);
                }
            }
            // Progress moves by the number of dates in the block, up to the total set from
            // moments.
            if (progress) progress->Advance(last - first);
        }
    };

    // The calling thread is one of the threads and keeps its own copy of
    // the series; each other thread takes a private copy that no thread
    // holds, or leaves the work to those that do.
    const std::size_t blocks = (moments + kBlock - 1) / kBlock;
    // Unless a thread count is given, the number of threads is the machine's hardware threads (at
    // least 1), capped by the number of series copies there are.
    std::size_t wanted_threads = threads != 0 ? threads
                                              : std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                                                      static_cast<std::size_t>(astro::SeriesCopyCount()));
    // There are never more threads than blocks: 40 dates make 3 blocks, so at most 3 threads.
    wanted_threads = std::min(wanted_threads, std::max<std::size_t>(blocks, 1));
    std::vector<std::unique_ptr<PathBodySource>> copies;
    // One copy for each helper. A null copy stops making more, and the work runs with fewer
    // helpers.
    for (std::size_t i = 1; i < wanted_threads; ++i) {
        std::unique_ptr<PathBodySource> copy = bodies.CopyForThread();
        if (!copy) break;
        copies.push_back(std::move(copy));
    }
    // A helper the system cannot start leaves its share to the others.
    std::vector<std::exception_ptr> failures(copies.size() + 1);
    std::atomic<unsigned> helping{0};
    // A helper that cannot hold a series copy returns at once and leaves its blocks to the others.
    platform::WorkerThreads helpers(copies.size(), [&](std::size_t i) {
        const astro::SeriesCopyScope series;
        if (!series.Held()) return;
        // Only helpers that got a series copy are counted in result.threads.
        helping.fetch_add(1, std::memory_order_relaxed);
        try {
            work(*copies[i]);
        } catch (...) {
            failures[i + 1] = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
        }
    });
    // The calling thread works on the original source, under its own series.
    try {
        work(bodies);
    } catch (...) {
        failures[0] = std::current_exception();
        failed.store(true, std::memory_order_relaxed);
    }
    // Joining before reading the failures and slots ensures every write is complete.
    helpers.Join();
    // One for the caller plus each helper that did work.
    result.threads = 1 + helping.load(std::memory_order_relaxed);
    // The first failure in slot order is rethrown, the caller's first; later failures are dropped.
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    // A cancelled computation returns no points.
    if (progress && progress->Cancelled()) {
        result.cancelled = true;
        return result;
    }

    // Assembly runs in body order and then date order, so the points of each body are contiguous.
    std::size_t total = 0;
    for (const Track& track : tracks) total += track.count;
    result.points.reserve(total);
    for (Track& track : tracks) {
        // first marks the body's first placed point; gap records that a date before this point
        // gave no place.
        bool first = true;
        bool gap = false;
        for (std::optional<PathPoint>& slot : track.points) {
            if (!slot) {
                gap = true;
                continue;
            }
            PathPoint& point = *slot;
            // The name goes on the body's first point, or on every point unless LabelFirstOnly is
            // set.
            if (named && (first || !settings.LabelFirstOnly)) point.Label.insert(0, track.name + " ");
            point.FirstOfBody = first ? 1 : 0;
            // The line starts anew at each body and after each missing date, so the drawing never
            // bridges a gap.
            point.NewLine = first || gap ? 1 : 0;
            result.points.push_back(std::move(point));
            first = false;
            gap = false;
        }
        // The track's slots are freed at once, so the memory is not held twice at its peak.
        track.points = {};
    }
    return result;
}

// Makes one chart vector per point and one label mark every label_step points of each body.
chart::PathListState ProjectPathPoints(const skydata::PathSettings& settings, const std::vector<PathPoint>& points) {
    // Both values are rounded first. With LabelInterval 10 and StepDays 3, trunc(10 / 3) gives
    // every third point a mark; a ratio below 1 marks every point.
    const double interval = std::nearbyint(static_cast<double>(settings.LabelInterval));
    const double step = std::nearbyint(UsableStep(settings.StepDays));
    // LabelInterval is a 16-bit number, so the ratio is small.
    const double ratio = std::trunc(interval / step);
    const std::size_t label_step = ratio >= 1 ? static_cast<std::size_t>(ratio) : 1;

    chart::PathListState lists;
    lists.PathVectors.reserve(points.size());
    std::size_t k = 0;
    for (const PathPoint& point : points) {
        chart::PathVector v;
        // The point's RA and Dec, or azimuth and altitude, become a vector of length
        // kVectorLength.
        v.x = astro::kVectorLength * astro::CosD(point.Dec) * astro::CosD(point.RA);
        v.y = astro::kVectorLength * astro::CosD(point.Dec) * astro::SinD(point.RA);
        v.z = astro::kVectorLength * astro::SinD(point.Dec);
        // The vector's Flag is the point's NewLine, so each body and each gap begins a new line.
        v.Flag = point.NewLine;
        // Every vector gets colour 1.
        v.ColorIndex = 1;
        lists.PathVectors.push_back(v);

        // The count starts over at each body, so each body's first point always gets a mark.
        if (point.FirstOfBody == 1) k = 0;
        if (k % label_step == 0) {
            chart::PathMark mark;
            mark.RA = point.RA;
            mark.Dec = point.Dec;
            mark.Label = astro::TrimBlanks(point.Label);
            mark.TailRA = point.TailRA;
            mark.TailDec = point.TailDec;
            // The tail is drawn only when the settings ask for it and the point has one.
            mark.HasTail = settings.DrawTail ? point.HasTail : 0;
            lists.PathMarks.push_back(std::move(mark));
        }
        ++k;
    }
    return lists;
}

// ---- The module ------------------------------------------------------------

TrackState& TrackModule() {
    // One state per program, shared by every call in this module.
    static TrackState state;
    return state;
}

// Drops the points in force, those before them and every flag.
void ResetTrackModule() { TrackModule() = TrackState{}; }

// The number of points asked for, without the per-body limit and whether or not the codes exist.
// 100 dates and 3 bodies give 300; a product too large for size_t gives its maximum.
std::size_t RequestedPathPoints(const skydata::PathSettings& settings, const std::vector<std::string>& bodies) {
    const auto used = static_cast<std::size_t>(
        std::count_if(bodies.begin(), bodies.end(), [](const std::string& code) { return !code.empty(); }));
    const std::size_t dates = DateCount(settings.StartJD, settings.EndJD, UsableStep(settings.StepDays));
    if (used == 0 || dates == 0) return 0;
    const std::size_t most = std::numeric_limits<std::size_t>::max();
    return dates > most / used ? most : dates * used;
}

// Any change in an input that changes the points changes the key, so equal keys mean the same
// points.
std::string PathInputsKey(const skydata::PathSettings& settings, const PathInputs& in) {
    // The form of the key and of the computation: raised whenever either
    // changes, so points kept by an older program are not taken.
    std::string key = "2";
    // %a writes a double in hexadecimal without loss, so two values that differ in any bit give
    // different text.
    const auto add = [&key](double value) {
        char text[40];
        std::snprintf(text, sizeof text, " %a", value);
        key += text;
    };
    add(settings.StartJD);
    add(settings.EndJD);
    add(settings.Hour);
    add(UsableStep(settings.StepDays));
    add(settings.TimeRule);
    add(settings.Reference);
    add(settings.LabelFirstOnly ? 1 : 0);
    add(settings.SyncWithChart ? 1 : 0);
    // The flags are written inside brackets so they cannot run into the numbers around them.
    key += " [" + settings.LabelFlags + "]";
    // The time of day of every point comes from the chart time while the
    // tracks follow it.
    if (settings.SyncWithChart) add(in.chart_jd - astro::RoundToHalf(in.chart_jd));
    // The zone, the geocentric switch and any delta T set by the user change the moments computed.
    add(in.site.zone_h);
    add(in.site.geocentric ? 1 : 0);
    add(in.site.delta_t.user_delta_t ? 1 : 0);
    add(in.site.delta_t.user_delta_t ? in.site.delta_t.delta_t_s : 0);
    // The time rules need the site to find the sun's events.
    const bool time_rule = !settings.SyncWithChart && settings.TimeRule >= 1 && settings.TimeRule <= 9;
    // The site enters the key only when it moves the points: a topocentric place, the horizontal
    // frame, or a sun time rule. Moving the site of a geocentric equatorial track at a fixed hour
    // keeps its key.
    if (!in.site.geocentric || settings.Reference == 1 || time_rule) {
        add(in.site.lat_deg);
        add(in.site.lon_deg);
    }
    add(in.calcprecession ? 1 : 0);
    const astro::SmallBodyState& small = astro::SmallBodies();
    // Codes enter in list order, so reordering the list changes the key.
    for (const std::string& code : in.bodies) {
        if (code.empty()) continue;
        key += " " + code;
        const auto [kind, number] = skydata::ParseBodyCode(code);
        if (number < 0) continue;
        const auto n = static_cast<std::size_t>(number);
        if (kind == PathBodyKind::Comet && n < small.CometElementList.size()) {
            // A fingerprint of the body's elements, so an edited orbit under the same code changes
            // the key. Codes outside their lists contribute their text only.
            key += ":" + std::to_string(astro::ElementsFingerprint(std::vector{small.CometElementList[n]}));
        } else if (kind == PathBodyKind::Asteroid && n < small.AsteroidElementList.size()) {
            key += ":" + std::to_string(astro::ElementsFingerprint(std::vector{small.AsteroidElementList[n]}));
        }
    }
    return key;
}

namespace {

// ---- Points kept in the user folder --------------------------------------
// "zu tracks 1\n", the key's length and text, the number of points, then per
// point RA, Dec, TailRA, TailDec (doubles), Reference, FirstOfBody, NewLine
// (bytes), HasTail (16 bits) and the label's length and text; numbers as the
// machine holds them (the file never leaves it).

constexpr std::string_view kCacheMagic = "zu tracks 1\n";

// Writes the value's raw bytes in the machine's own byte order.
template <typename T>
void Put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// A 32-bit length, then the text's bytes; CacheReader::GetText reads the same form back.
void PutText(std::string& out, const std::string& text) {
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads from a view of the file's bytes; every read first checks that enough bytes remain and
// returns false when they do not.
class CacheReader {
public:
    // The view must not outlive the bytes it points into.
    explicit CacheReader(std::string_view bytes) : rest_(bytes) {}
    template <typename T>
    bool Get(T& value) {
        // A read past the end fails without touching the value.
        if (rest_.size() < sizeof(T)) return false;
        std::memcpy(&value, rest_.data(), sizeof(T));
        rest_.remove_prefix(sizeof(T));
        return true;
    }
    bool GetText(std::string& text) {
        std::uint32_t size = 0;
        // A length longer than what is left fails the read, so a damaged length cannot reach past
        // the file.
        if (!Get(size) || rest_.size() < size) return false;
        text.assign(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return true;
    }
    // Accepts only when the remaining bytes begin with the expected text, then steps past it.
    bool Skip(std::string_view expected) {
        if (!rest_.starts_with(expected)) return false;
        rest_.remove_prefix(expected.size());
        return true;
    }
    // ReadCache rejects a file with bytes left over after its last point.
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// Empty where there is no user folder (a headless tool): nothing is kept.
std::filesystem::path CachePath() {
    // The file sits in the user folder under kPathCacheFileName.
    const std::filesystem::path folder = platform::Env().folders->UserFolder();
    return folder.empty() ? std::filesystem::path() : folder / kPathCacheFileName;
}

// The file holds one set of points only; each write replaces the points of any other key.
void WriteCache(const std::string& key, const std::vector<PathPoint>& points) {
    // Without a user folder nothing is written.
    if (CachePath().empty()) return;
    std::string out(kCacheMagic);
    PutText(out, key);
    // The count is always written as 64 bits, whatever size_t's width.
    Put<std::uint64_t>(out, points.size());
    for (const PathPoint& p : points) {
        Put(out, p.RA);
        Put(out, p.Dec);
        Put(out, p.TailRA);
        Put(out, p.TailDec);
        // The switches are written at the sizes PathPoint declares them, and read back the same
        // way.
        Put(out, p.Reference);
        Put(out, p.FirstOfBody);
        Put(out, p.NewLine);
        Put(out, p.HasTail);
        PutText(out, p.Label);
    }
    // A failed write leaves the old file, whose key no longer matches: the
    // next start computes, nothing worse.
    (void)platform::WriteFileBytesAtomic(platform::UserFileToWrite(std::string(kPathCacheFileName)), out);
}

// A point the computation can make: places that are numbers, and the
// switches 0 or 1. The drawing takes a kept point as it takes a computed one.
bool ComputablePoint(const PathPoint& p) {
    // Non-finite places, or switches other than 0 or 1, mark a damaged file.
    return std::isfinite(p.RA) && std::isfinite(p.Dec) && std::isfinite(p.TailRA) && std::isfinite(p.TailDec) &&
           p.FirstOfBody <= 1 && p.NewLine <= 1 && (p.HasTail == 0 || p.HasTail == 1);
}

// The kept points of `key`; nullopt when there are none, they were kept for
// other inputs, or the file is damaged (cut short, longer than its points, or
// holding a point the computation cannot make).
std::optional<std::vector<PathPoint>> ReadCache(const std::string& key) {
    // With no user folder, nothing is read.
    if (CachePath().empty()) return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadFileBytes(CachePath());
    if (!bytes) return std::nullopt;
    CacheReader in(*bytes);
    std::string kept_key;
    std::uint64_t count = 0;
    // The magic, the key and the count must all match or fit. The count may not exceed
    // kMaxPathPoints, so a damaged count cannot ask for a huge allocation.
    if (!in.Skip(kCacheMagic) || !in.GetText(kept_key) || kept_key != key || !in.Get(count) ||
        count > kMaxPathPoints) {
        return std::nullopt;
    }
    // Every point must then read in full and pass ComputablePoint; one bad point rejects the whole
    // file.
    std::vector<PathPoint> points(static_cast<std::size_t>(count));
    for (PathPoint& p : points) {
        if (!in.Get(p.RA) || !in.Get(p.Dec) || !in.Get(p.TailRA) || !in.Get(p.TailDec) || !in.Get(p.Reference) ||
            !in.Get(p.FirstOfBody) || !in.Get(p.NewLine) || !in.Get(p.HasTail) || !in.GetText(p.Label) ||
            !ComputablePoint(p)) {
            return std::nullopt;
        }
    }
    // Bytes left after the last point also reject the file.
    if (!in.AtEnd()) return std::nullopt;
    return points;
}

// A Warn hook, when set, receives the title and text; otherwise a message box with an OK button
// and a critical icon shows them.
void ShowPathWarning(const TrackState& state) {
    if (state.Warn) {
        state.Warn(std::string(kPathWarningTitle), kPathWarningText);
    } else {
        platform::MsgBox(kPathWarningText, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                         std::string(kPathWarningTitle));
    }
}

// Keeps the points of the computation in force in the user folder when
// they are worth it; tracks that follow the chart change with every drawing
// and are not.
void KeepOnDisk(TrackState& state, const skydata::PathSettings& settings) {
    // Tracks that follow the chart, and sets smaller than kCachedPathPoints, are never written;
    // ComputePaths reads kept points under the same conditions.
    if (settings.SyncWithChart || state.PathPoints.size() < kCachedPathPoints) return;
    // While writes are held, the write is only noted; WriteHeldPaths makes it later.
    if (state.HoldDiskWrite) {
        state.DiskWriteHeld = true;
    } else {
        WriteCache(state.ComputedFor, state.PathPoints);
    }
}

// The points of `key` take the place of those in force, which are kept as
// the computation before.
void TakePoints(TrackState& state, std::string key, std::vector<PathPoint> points) {
    // With nothing in force (after StopPoints), the pair kept from before stays as it is rather
    // than being replaced by nothing.
    if (!state.ComputedFor.empty()) {
        state.PreviousFor = std::move(state.ComputedFor);
        state.PreviousPoints = std::move(state.PathPoints);
    }
    state.ComputedFor = std::move(key);
    state.PathPoints = std::move(points);
}

// A stopped computation: the points in force were made for inputs that may
// no longer stand (a site or a chart file applied before its tracks), so
// none are in force until the next request computes them. They stay as the
// computation before, taken back at once when the inputs return to theirs
// (a window that undoes its change).
void StopPoints(TrackState& state) {
    // Stopped is set even when nothing was in force.
    state.Stopped = true;
    if (state.ComputedFor.empty()) return;
    state.PreviousFor = std::exchange(state.ComputedFor, {});
    state.PreviousPoints = std::exchange(state.PathPoints, {});
}

// A snapshot of the codes, the site, the chart time and the precession switch; the key and the
// computation both read from it.
PathInputs InputsInForce() {
    PathInputs in;
    in.bodies = skydata::PathModule().PathBodyList;
    in.site = astro::CurrentSite();
    in.chart_jd = skydata::CurrentSettings().CurrentJD;
    in.calcprecession = astro::Settings().calcprecession;
    return in;
}

// The computation before and the one in force change places.
void TakePrevious(TrackState& state) {
    // Key and points move together, so each key keeps describing its own points.
    std::swap(state.ComputedFor, state.PreviousFor);
    std::swap(state.PathPoints, state.PreviousPoints);
}

}  // namespace

// Sets how long work runs for this scope's life, and restores the previous mode on destruction, so
// nested scopes unwind correctly.
PathWorkScope::PathWorkScope(PathWork work) : previous_(TrackModule().LongWork) { TrackModule().LongWork = work; }

PathWorkScope::~PathWorkScope() { TrackModule().LongWork = previous_; }

// Brings the points in force into line with the settings and the inputs in force, by the cheapest
// path: nothing, a swap, the file, or a computation.
void ComputePaths(const skydata::PathSettings& settings) {
    TrackState& state = TrackModule();
    // A handler that runs while a computation waits for its work.
    if (state.Computing) return;
    // Cleared on every request, so a stop lasts only until the next one.
    state.Stopped = false;
    const PathInputs in = InputsInForce();
    // The count is known before anything is computed: the warning comes
    // first, and only when the user asked for these tracks just now.
    const std::size_t requested = RequestedPathPoints(settings, in.bodies);
    // UserAsked is cleared on every call; the warning shows only when it was set and the request
    // exceeds the limit, and the capped computation goes ahead anyway.
    if (std::exchange(state.UserAsked, false) && requested > kMaxPathPoints) {
        ShowPathWarning(state);
    }
    std::string key = PathInputsKey(settings, in);
    // The points in force already fit these inputs; nothing changes, and Pending stays as it was.
    if (key == state.ComputedFor) return;
    // A new request replaces any one deferred before it.
    state.Pending = false;
    // Inputs that returned to the computation before get its points back without computing.
    if (key == state.PreviousFor) {
        TakePrevious(state);
        KeepOnDisk(state, settings);
        return;
    }
    // Kept points are read under the same conditions KeepOnDisk writes them; points taken from the
    // file are not written again.
    if (!settings.SyncWithChart && requested >= kCachedPathPoints) {
        if (std::optional<std::vector<PathPoint>> kept = ReadCache(key)) {
            TakePoints(state, std::move(key), std::move(*kept));
            return;
        }
    }
    // Long work is judged by the count requested, before the limit and before the codes are
    // checked.
    const bool long_work = requested >= kLongPathPoints;
    // Deferred: nothing in force changes until ComputePendingPaths runs the request.
    if (long_work && state.LongWork == PathWork::Later) {
        state.Pending = true;
        return;
    }
    // The work reads its own copies of the inputs, whatever runs meanwhile.
    EphemerisPathBodies bodies(in.site, in.bodies);
    // The settings are copied too, as handlers run while the progress is shown.
    const skydata::PathSettings asked = settings;
    PathComputation computed;
    // Computing is set for the length of the work and cleared on every way out, a thrown exception
    // included.
    if (long_work && state.LongWork == PathWork::WithProgress) {
        state.Computing = true;
        bool finished = false;
        try {
            finished = platform::RunLongWork(
                {std::string(kPathProgressTitle), std::string(kPathProgressText)},
                [&](platform::WorkProgress& progress) { computed = ComputePathPoints(asked, in, bodies, &progress); });
        } catch (...) {
            state.Computing = false;
            throw;
        }
        state.Computing = false;
        // An unfinished or cancelled run leaves no points in force; those in force become the
        // computation before.
        if (!finished || computed.cancelled) {
            StopPoints(state);
            return;
        }
    } else {
        // Short work, or work when the mode allows no progress, runs here without progress.
        computed = ComputePathPoints(asked, in, bodies);
    }
    // The new points go into force and are kept on disk when they qualify.
    TakePoints(state, std::move(key), std::move(computed.points));
    KeepOnDisk(state, settings);
}

// Acts only after a stop, when nothing is in force but a computation before exists; if the inputs
// match its key again, it comes back into force.
void TakeBackPathsBefore(const skydata::PathSettings& settings) {
    TrackState& state = TrackModule();
    if (!state.ComputedFor.empty() || state.PreviousFor.empty()) return;
    if (PathInputsKey(settings, InputsInForce()) == state.PreviousFor) TakePrevious(state);
}

// Runs a request deferred by PathWork::Later, with progress shown, and projects its points; true
// only when new points came into force.
bool ComputePendingPaths() {
    TrackState& state = TrackModule();
    if (!state.Pending) return false;
    // The scope forces progress mode, so the long request is computed rather than deferred again.
    const PathWorkScope with_progress(PathWork::WithProgress);
    const std::string before = state.ComputedFor;
    skydata::PathState& paths = skydata::PathModule();
    ComputePaths(paths.Settings);
    // Cleared even when ComputePaths returned early, while a computation was already running for
    // example.
    state.Pending = false;
    // An unchanged key means a cancelled run, a stopped run, or nothing new; the chart is then
    // left as it is.
    if (state.ComputedFor == before) return false;
    ProjectPaths(paths.Settings);
    return true;
}

// Ends the hold on writes and makes the write that was held, with the key and points in force now.
void WriteHeldPaths() {
    TrackState& state = TrackModule();
    state.HoldDiskWrite = false;
    if (std::exchange(state.DiskWriteHeld, false)) WriteCache(state.ComputedFor, state.PathPoints);
}

// Replaces the chart's path lists whole with the projection of the points in force.
void ProjectPaths(const skydata::PathSettings& settings) {
    chart::PathLists() = ProjectPathPoints(settings, TrackModule().PathPoints);
}

// Hands the path module its computing and projecting calls and the name lookups. Each lookup reads
// the comet and asteroid lists as they are at call time.
void InstallPathHooks() {
    skydata::PathState& paths = skydata::PathModule();
    paths.Hooks.ComputePaths = ComputePaths;
    paths.Hooks.ProjectPaths = ProjectPaths;
    skydata::PathBodyNames& names = paths.Names;
    names.CometIndexOf = [](std::string_view n) { return IndexByName(astro::SmallBodies().CometElementList, n); };
    names.CometNameAt = [](int i) { return NameAt(astro::SmallBodies().CometElementList, i); };
    names.AsteroidIndexOf = [](std::string_view n) {
        return IndexByName(astro::SmallBodies().AsteroidElementList, n);
    };
    names.AsteroidNameAt = [](int i) { return NameAt(astro::SmallBodies().AsteroidElementList, i); };
}

}  // namespace zu
