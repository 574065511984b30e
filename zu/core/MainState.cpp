/*
 * Holds the run's single main state and combines it with the settings snapshot to give the chart
 * view now and the clock's local Julian day.
 */
#include "zu/core/MainState.h"

#include "astro/JulianDay.h"
#include "chart/DrawContext.h"
#include "platform/Services.h"
#include "skydata/Settings.h"

namespace zu {

MainState& AppState() {
    // Built on the first call and shared by every caller until the program ends.
    static MainState state;
    return state;
}

// Assigns a default-built state, so each field returns to its initializer.
void ResetMainState() { AppState() = MainState{}; }

chart::ChartView ChartViewNow() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    chart::ChartView view;
    chart::SetChartView(view, s, AppState().LocalSiderealTime, s.ViewCenterX, s.ViewCenterY, s.ViewFOV);
    return view;
}

double ClockJDInZone(double zone_h, bool with_seconds) {
    const platform::LocalTime utc = platform::UtcNow();
    // The UTC clock is turned into a Julian day first, and only then shifted by the zone.
    const double jd_ut = astro::DateToJD(utc.year, utc.month, utc.day, utc.hour, utc.minute, with_seconds ? utc.second : 0);
    return astro::LocalFromUt(jd_ut, zone_h);
}

}  // namespace zu
