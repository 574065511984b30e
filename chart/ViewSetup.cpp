#include "chart/ViewSetup.h"

#include <algorithm>
#include <cmath>

#include "astro/AngleMath.h"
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

FrameMatrices FrameMatricesOf(const ChartView& view, const skydata::SettingsSnapshot& settings) {
    return MakeFrameMatrices(view.coord_sys, view.lat_deg, view.lst_h * astro::kDegreesPerHour, view.jd_local,
                             settings.calcprecession);
}

ProjectionView ProjectionViewOf(const ChartView& view, const skydata::SettingsSnapshot& settings) {
    ProjectionView pv;
    pv.center_lon_deg = view.center_lon_deg;
    pv.center_lat_deg = view.center_lat_deg;
    pv.fov_deg = view.fov_deg;
    pv.rotation_deg = view.rotation_deg;
    pv.coord_sys = view.coord_sys;
    pv.refraction = settings.Refraction;
    pv.pressure_hpa = settings.Pressure;
    pv.temperature_c = settings.Temperature;
    return pv;
}

astro::SiteContext SiteOfView(const ChartView& view, const skydata::SettingsSnapshot& settings) {
    astro::SiteContext site = astro::SiteOf(settings);
    site.lat_deg = view.lat_deg;
    site.lon_deg = view.lon_deg;
    return site;
}

void ViewPlaceOf(const ChartView& view, const skydata::SettingsSnapshot& settings, double ra_deg, double dec_deg,
                 double& lon_deg, double& lat_deg) {
    // The size of the surface plays no part in where a direction lands in
    // the chart frame.
    const Projector projector = MakeProjector(1, 1, ProjectionViewOf(view, settings));
    const FrameMatrices frames = FrameMatricesOf(view, settings);
    double x = 0, y = 0, z = 0;
    astro::SphericalToCartesian(ra_deg, dec_deg, x, y, z);
    projector.ToChart(x, y, z, frames.EquatorToChart);
    astro::VectorToSpherical(x, y, z, lon_deg, lat_deg);
}

ViewSky SkyOfView(const ChartView& view, const skydata::SettingsSnapshot& settings,
                  const std::function<void(double jd_local, const astro::SiteContext& site)>& calc_planets,
                  double limitFov_deg) {
    if (calc_planets) calc_planets(view.jd_local, SiteOfView(view, settings));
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
