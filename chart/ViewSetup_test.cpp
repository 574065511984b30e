// Where a view puts a place: the chart frame of the drawing, lifted by the
// drawing's own refraction, so that a view centred there draws the place at
// its centre pixel.
#include "chart/ViewSetup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/Atmosphere.h"
#include "astro/Coordinates.h"

namespace chart {
namespace {

TEST(ViewPlaceOfTest, TheViewCentredOnThePlaceDrawsItAtTheCentrePixel) {
    astro::ResetAtmosphere();
    skydata::SettingsSnapshot settings;
    settings.calcprecession = true;
    ChartView view;
    view.lat_deg = 35.82;
    view.lst_h = 7.25;
    view.jd_local = 2461289.5;
    view.fov_deg = 1;
    for (const char* frame : {"a", "e"}) {
        view.coord_sys = frame;
        for (const bool refraction : {false, true}) {
            settings.Refraction = refraction;
            for (const double altitude : {-5.0, -1.0, 0.25, 0.5, 10.0, 60.0}) {
                SCOPED_TRACE(std::string(frame) + (refraction ? " refracted " : " plain ") + std::to_string(altitude));
                double ra = 0, dec = 0;
                astro::HorizontalToEquatorial(140, altitude, view.lst_h, view.lat_deg, ra, dec);
                double lon = 0, lat = 0;
                ViewPlaceOf(view, settings, ra, dec, lon, lat);
                if (IsEquatorialView(frame)) {
                    EXPECT_NEAR(lon, ra, 1e-9);
                    EXPECT_NEAR(lat, dec, 1e-9);
                } else {
                    EXPECT_NEAR(astro::AngleDistance(lon, 140), 0, 1e-9);
                    // The refraction table lifts a point from 5 degrees
                    // below the horizon up.
                    if (refraction) {
                        EXPECT_GT(lat, altitude);
                    } else {
                        EXPECT_NEAR(lat, altitude, 1e-9);
                    }
                }
                // Drawn with that centre, through the drawing's own mapping.
                view.center_lon_deg = lon;
                view.center_lat_deg = lat;
                const Projector p = MakeProjector(800, 600, ProjectionViewOf(view, settings));
                double x = 0, y = 0, z = 0;
                astro::SphericalToCartesian(ra, dec, x, y, z);
                p.ToChart(x, y, z, FrameMatricesOf(view, settings).EquatorToChart);
                double px = 0, py = 0;
                p.ToPlane(x, y, z, px, py);
                EXPECT_NEAR(px, p.PixCenterX, 1e-6);
                EXPECT_NEAR(py, p.PixCenterY, 1e-6);
            }
        }
    }
}

}  // namespace
}  // namespace chart
