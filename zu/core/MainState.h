#pragma once
// State of the chart that the main window owns for the whole run and that is
// not saved with the settings: the time steps, the sidereal time of the chart
// moment, the year of the last star-vector computation and the drawing
// statistics. The chart time, view and site themselves live in the settings
// snapshot (skydata::CurrentSettings()), the planet table and its obliquity
// in astro::Planets(). ResetMainState() restores the start of a run.
#include <cstdint>
#include <string>

#include "astro/AstroConstants.h"

namespace chart {
struct ChartView;
}

namespace zu {

// Time steps at or below this are solar-event codes, not days.
inline constexpr double kSolarEventStepLimit = -149.9;
inline constexpr double kSiderealDay_days = 0.9972695663;

// The steps a run starts with: an hour for the time keys, half an hour for
// the animation's own interval, and sunset (evening, rise and set) for the
// solar-event step.
inline constexpr double kStartTimeStep_days = 1.0 / astro::kHoursPerDay;
inline constexpr double kStartCustomStep_days = 30.0 / astro::kMinutesPerDay;
inline constexpr std::int32_t kStartEventStepCode = -160;

struct MainState {
    std::int64_t DrawCount = 0;       // charts drawn since start
    std::int64_t DrawTimeTotal = 0;   // milliseconds spent in all redraws since start
    double TimeStep = kStartTimeStep_days;  // days, or a solar-event code (-150..-153, -160..-163)
    double CustomStep = kStartCustomStep_days;
    std::int32_t EventStepCode = kStartEventStepCode;
    std::int32_t EventStepOffset = 0; // minutes
    double LocalSiderealTime = 0;     // hours, of the chart time
    // Calendar year of the chart time at the last redraw (Now) and at the
    // last computation of the star vectors (Stars).
    struct {
        int Now = 0;
        int Stars = 0;
    } ChartYear;
    // ObjectKey of the object the information window shows.
    std::string SelObjKey = "Null";
};

MainState& AppState();
void ResetMainState();

// The view the chart is drawn with now: the settings' site, centre, field,
// rotation, frame and time with the sidereal time of the main state.
chart::ChartView ChartViewNow();

// The present moment of the computer clock as a local civil Julian day of a
// place `zone_h` hours east of Greenwich (summer time included). The clock is
// read in UTC: the site's zone need not be the computer's. Seconds are
// dropped unless `with_seconds`.
double ClockJDInZone(double zone_h, bool with_seconds = false);

}  // namespace zu
