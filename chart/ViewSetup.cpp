/*
 * Turns a chart view and a settings snapshot into what a drawing needs before its first layer: the
 * clamped field, the frame matrices, the projection view, the site, and the Sun's and Moon's
 * altitudes. MakeFrameMatrices builds EquatorToChart for a horizontal view or HorizonToChart for
 * an equatorial one. It then derives CatalogToChart and DateToChart from EquatorToChart, adding a
 * precession matrix only for the kind of place that Precessed picks. ToDrawingFrame makes the same
 * choice for a single place, so a lone place and one carried by a matrix agree. SkyOfView runs the
 * caller's planet calculation before it reads the shared planet table.
 */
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

// Used when the requested field is NaN or infinite; std::clamp would hand a NaN back unchanged,
// because every comparison with NaN is false.
constexpr double kDefaultFov = 60;

// The epoch of a kind of place: J2000 for the catalogues, the chart time for
// the places of date.
double EpochOf(PlaceFrame kind, double jd_local) { return kind == PlaceFrame::Catalogue ? astro::kJ2000 : jd_local; }

// Whether a kind of place is carried to another epoch to be drawn: the
// catalogues while precession is on, the places of date while it is off.
bool Precessed(PlaceFrame kind, bool precession) { return (kind == PlaceFrame::Catalogue) == precession; }

}  // namespace

double DrawingEpoch(double jd_local, bool precession) { return precession ? jd_local : astro::kJ2000; }

void ToDrawingFrame(PlaceFrame kind, double jd_local, bool precession, double& ra_deg, double& dec_deg) {
    // A place already in the drawing epoch is left as given: a place of date while precession is
    // on, or a catalogue place while it is off.
    if (!Precessed(kind, precession)) return;
    // Copies are taken because ra_deg and dec_deg are also the outputs, so the inputs stay fixed
    // while the results are written.
    const double ra = ra_deg, dec = dec_deg;
    // Example: a catalogue place with precession on goes from J2000 to jd_local, and a place of
    // date with precession off goes from jd_local to J2000.
    astro::PrecessByMatrix(EpochOf(kind, jd_local), DrawingEpoch(jd_local, precession), ra, dec, ra_deg, dec_deg);
}

FrameMatrices MakeFrameMatrices(const std::string& coord_sys, double lat_deg, double sidereal_deg, double jd_local,
                                bool precession) {
    FrameMatrices frames;
    // Only one of EquatorToChart and HorizonToChart is built for a view system; the other keeps
    // the value FrameMatrices starts with.
    if (IsHorizontalView(coord_sys)) {
        astro::MakeHorizonMatrix(lat_deg, sidereal_deg, frames.EquatorToChart);
    } else if (IsEquatorialView(coord_sys)) {
        astro::MakeHorizonMatrixT(lat_deg, sidereal_deg, frames.HorizonToChart);
    }
    // Each per-kind matrix is EquatorToChart alone, or EquatorToChart multiplied by a precession
    // to the drawing epoch when Precessed says that kind moves.
    const auto to_chart = [&](PlaceFrame kind, astro::Matrix3& matrix) {
        if (!Precessed(kind, precession)) {
            matrix = frames.EquatorToChart;
            return;
        }
        astro::Matrix3 p;
        astro::MakePrecessionMatrix(EpochOf(kind, jd_local), DrawingEpoch(jd_local, precession), p);
        astro::MatMul3(frames.EquatorToChart, p, matrix);
    };
    // These calls must come after EquatorToChart is set, because the lambda reads it by reference.
    to_chart(PlaceFrame::Catalogue, frames.CatalogToChart);
    to_chart(PlaceFrame::OfDate, frames.DateToChart);
    return frames;
}

double ClampFov(double fov_deg) {
    if (!std::isfinite(fov_deg)) return kDefaultFov;
    // Example: 250 degrees gives kMaxViewFov_deg, and a finite value inside the range is returned
    // unchanged.
    return std::clamp(fov_deg, skydata::kMinViewFov_deg, skydata::kMaxViewFov_deg);
}

FrameMatrices FrameMatricesOf(const ChartView& view, const skydata::SettingsSnapshot& settings) {
    // The view keeps sidereal time in hours; for example, 7.25 h becomes the 108.75 degree angle
    // that MakeFrameMatrices takes.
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
    // Refraction and the air's pressure and temperature come from the settings rather than the
    // view, so the projector's lift follows the program's atmosphere.
    pv.refraction = settings.Refraction;
    pv.pressure_hpa = settings.Pressure;
    pv.temperature_c = settings.Temperature;
    return pv;
}

astro::SiteContext SiteOfView(const ChartView& view, const skydata::SettingsSnapshot& settings) {
    astro::SiteContext site = astro::SiteOf(settings);
    // Only latitude and longitude are taken from the view; everything else in the site comes from
    // the settings, so a view of a remote site computes near bodies there.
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
    // Only EquatorToChart is applied, so the place is taken as already in the drawing frame and no
    // per-kind precession is added; the projector may still lift it by refraction.
    projector.ToChart(x, y, z, frames.EquatorToChart);
    astro::VectorToSpherical(x, y, z, lon_deg, lat_deg);
}

ViewSky SkyOfView(const ChartView& view, const skydata::SettingsSnapshot& settings,
                  const std::function<void(double jd_local, const astro::SiteContext& site)>& calc_planets,
                  double limitFov_deg) {
    // The planet table is shared state: calc_planets refreshes it for this view's time and site,
    // and without it the table is read as last computed.
    if (calc_planets) calc_planets(view.jd_local, SiteOfView(view, settings));
    const astro::PlanetTableT& planets = astro::Planets().PlanetTable;
    ViewSky sky;
    // The azimuth is written twice and thrown away; only the two altitudes are kept.
    double az;
    astro::EquatorialToHorizontal(planets[astro::kPlanetSun].RA, planets[astro::kPlanetSun].Dec, view.lst_h,
                                  view.lat_deg, az, sky.sun_alt_deg);
    astro::EquatorialToHorizontal(planets[astro::kPlanetMoon].RA, planets[astro::kPlanetMoon].Dec, view.lst_h,
                                  view.lat_deg, az, sky.moon_alt_deg);
    sky.moon_mag = planets[astro::kPlanetMoon].Mag;
    // When StarAutoMag is off, auto_limit keeps its default of 0.
    if (settings.StarAutoMag) {
        sky.auto_limit = AutoLimitMag(sky.sun_alt_deg, sky.moon_alt_deg, settings.inmoonlight, sky.moon_mag,
                                      limitFov_deg, settings.liveskycolor);
    }
    return sky;
}

}  // namespace chart
