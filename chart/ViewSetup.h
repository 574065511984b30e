#pragma once
// What the screen chart and the printed page both make of a view before
// their first layer: the field as drawn, the frame matrices of the view's
// frame, site, sidereal time and chart time, and the sky of the view (the
// Sun's and the Moon's altitude and the automatic limiting magnitude they
// give).
#include <functional>
#include <string>

#include "chart/ChartState.h"
#include "chart/DrawContext.h"

namespace chart {

// Field of view as drawn: 1..190 degrees; a non-finite value gives 60.
double ClampFov(double fov_deg);

// The frame matrices of a chart in the view system `coord_sys` ("a"
// horizontal, "e" equatorial, any other identity frames) for a site latitude,
// a sidereal angle (degrees) and a chart time: the catalogue is precessed to
// the chart time when `precession` is on, else the bodies of the chart date
// are carried back to J2000.
FrameMatrices MakeFrameMatrices(const std::string& coord_sys, double lat_deg, double sidereal_deg, double jd_local,
                                bool precession);

// The sky of a view: the Sun's and the Moon's altitude (degrees) at the
// view's site and sidereal time, from the planet table as `calc_planets`
// computes it for the view's time (as it stands when there is none), the
// Moon's magnitude, and the automatic limiting magnitude they give under
// `settings` for a field of `limitFov_deg` (0 while `StarAutoMag` is off). The screen passes its own field; a printed page
// passes the field of the screen it prints (PrintView::screen_fov_deg).
struct ViewSky {
    double sun_alt_deg = 0;
    double moon_alt_deg = 0;
    float moon_mag = 0;
    float auto_limit = 0;
};
ViewSky SkyOfView(const ChartView& view, const skydata::SettingsSnapshot& settings,
                  const std::function<void(double jd_local)>& calc_planets, double limitFov_deg);

}  // namespace chart
