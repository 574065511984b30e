#include "chart/ViewSetup.h"

#include <algorithm>
#include <cmath>

#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/Matrix.h"
#include "astro/Planets.h"
#include "chart/RenderUtils.h"
#include "skydata/Settings.h"

namespace chart {

namespace {

constexpr double kDefaultFov = 60;

}  // namespace

FrameMatrices MakeFrameMatrices(const std::string& coord_sys, double lat_deg, double sidereal_deg, double jd_local,
                                bool precession) {
    FrameMatrices frames;
    if (IsHorizontalView(coord_sys)) {
        astro::MakeHorizonMatrix(lat_deg, sidereal_deg, frames.EquatorToChart);
    } else if (IsEquatorialView(coord_sys)) {
        astro::MakeHorizonMatrixT(lat_deg, sidereal_deg, frames.HorizonToChart);
    }
    astro::Matrix3 p;
    if (precession) {
        astro::MakePrecessionMatrix(astro::kJ2000, jd_local, p);
        astro::MatMul3(frames.EquatorToChart, p, frames.CatalogToChart);
        frames.DateToChart = frames.EquatorToChart;
    } else {
        frames.CatalogToChart = frames.EquatorToChart;
        astro::MakePrecessionMatrix(jd_local, astro::kJ2000, p);
        astro::MatMul3(frames.EquatorToChart, p, frames.DateToChart);
    }
    return frames;
}

double ClampFov(double fov_deg) {
    if (!std::isfinite(fov_deg)) return kDefaultFov;
    return std::clamp(fov_deg, skydata::kMinViewFov_deg, skydata::kMaxViewFov_deg);
}

ViewSky SkyOfView(const ChartView& view, const skydata::SettingsSnapshot& settings,
                  const std::function<void(double jd_local)>& calc_planets, double limitFov_deg) {
    if (calc_planets) calc_planets(view.jd_local);
    const astro::PlanetTableT& planets = astro::Planets().PlanetTable;
    ViewSky sky;
    double az;
    astro::EquatorialToHorizontal(planets[astro::kPlanetSun].RA, planets[astro::kPlanetSun].Dec, view.lst_h,
                                  view.lat_deg, az, sky.sun_alt_deg);
    astro::EquatorialToHorizontal(planets[astro::kPlanetMoon].RA, planets[astro::kPlanetMoon].Dec, view.lst_h,
                                  view.lat_deg, az, sky.moon_alt_deg);
    sky.moon_mag = planets[astro::kPlanetMoon].Mag;
    if (settings.StarAutoMag) {
        sky.auto_limit = AutoLimitMag(sky.sun_alt_deg, sky.moon_alt_deg, settings.inmoonlight, sky.moon_mag,
                                      limitFov_deg, settings.liveskycolor);
    }
    return sky;
}

}  // namespace chart
