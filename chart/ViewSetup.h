#pragma once
// What the screen chart and the printed page both make of a view before
// their first layer: the field as drawn, the frame matrices of the view's
// frame, site, sidereal time and chart time, and the sky of the view (the
// Sun's and the Moon's altitude and the automatic limiting magnitude they
// give).
#include <functional>
#include <string>

#include "astro/SiteContext.h"
#include "chart/ChartState.h"
#include "chart/DrawContext.h"

namespace chart {

// Field of view as drawn: 1..190 degrees; a non-finite value gives 60.
double ClampFov(double fov_deg);

// The two kinds of place a chart draws: catalogue places (J2000: the stars,
// the deep-sky objects, the figures and the user's marks) and places of the
// chart date (the planets, the Moon, the comets and the asteroids).
enum class PlaceFrame { Catalogue, OfDate };

// The epoch of the frame a chart draws its objects in (EquatorToChart's, and
// the one ViewPlaceOf takes): the chart time while `precession` is on, else
// J2000.
double DrawingEpoch(double jd_local, bool precession);

// A place of a kind (degrees) carried into that frame as the frame matrices
// carry it: a catalogue place precessed to the chart time while `precession`
// is on, a place of date carried back to J2000 while it is off, else left as
// it is.
void ToDrawingFrame(PlaceFrame kind, double jd_local, bool precession, double& ra_deg, double& dec_deg);

// The frame matrices of a chart in the view system `coord_sys` ("a"
// horizontal, "e" equatorial, any other identity frames) for a site latitude,
// a sidereal angle (degrees) and a chart time: the catalogue is precessed to
// the chart time when `precession` is on, else the bodies of the chart date
// are carried back to J2000.
FrameMatrices MakeFrameMatrices(const std::string& coord_sys, double lat_deg, double sidereal_deg, double jd_local,
                                bool precession);

// MakeFrameMatrices for a view: its frame, site latitude, sidereal time and
// time, precessed as `calcprecession` says.
FrameMatrices FrameMatricesOf(const ChartView& view, const skydata::SettingsSnapshot& settings);

// The projection's view of a drawing: the view's centre, field, rotation and
// frame with the refraction switch and the air of `settings`.
ProjectionView ProjectionViewOf(const ChartView& view, const skydata::SettingsSnapshot& settings);

// The site a drawing computes with: the view's latitude and longitude with
// the zone, place system and Delta T of `settings`.
astro::SiteContext SiteOfView(const ChartView& view, const skydata::SettingsSnapshot& settings);

// Where a drawing of the view puts an equatorial place (degrees, in the frame
// the chart draws its objects in: of date, or J2000 while `calcprecession`
// is off): the place in the chart frame as the view centre is given, 0 <=
// lon < 360 (azimuth or right ascension) and latitude (altitude or
// declination), lifted by the drawing's own refraction in the horizontal
// chart. A view centred there draws the place at the centre pixel.
void ViewPlaceOf(const ChartView& view, const skydata::SettingsSnapshot& settings, double ra_deg, double dec_deg,
                 double& lon_deg, double& lat_deg);

// The sky of a view: the Sun's and the Moon's altitude (degrees) at the
// view's site and sidereal time, from the planet table as `calc_planets`
// computes it for the view's time and site (SiteOfView; the table as it
// stands when there is none), the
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
                  const std::function<void(double jd_local, const astro::SiteContext& site)>& calc_planets,
                  double limitFov_deg);

}  // namespace chart
