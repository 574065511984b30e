/*
 * Builds a Projector from the view the main window passes, and inverts its forward mapping.
 * MakeProjector copies the view and sets mirror exactly for the horizontal system. It then derives
 * the scale, centre pixel, refraction cutoff and view matrix. ScreenToSky uses those fields to
 * undo the rotation, the scale and the stereographic projection.
 */
#include "chart/Projector.h"

#include <cmath>

#include "astro/AngleMath.h"

namespace chart {

namespace {

bool ViewIs(const std::string& coord_sys, char letter) {
    // The system must be exactly one character, in either case: a or A matches A, while az does
    // not.
    return coord_sys.size() == 1 && (coord_sys[0] == letter || coord_sys[0] == letter - 'A' + 'a');
}

}  // namespace

bool IsHorizontalView(const std::string& coord_sys) { return ViewIs(coord_sys, 'A'); }
bool IsEquatorialView(const std::string& coord_sys) { return ViewIs(coord_sys, 'E'); }

void RotatePoint(double angle_deg, double x, double y, double cx, double cy, double& x_out, double& y_out) {
    const double c = astro::CosD(angle_deg), s = astro::SinD(angle_deg);
    const double dx = x - cx, dy = y - cy;
    x_out = cx + c * dx + s * dy;
    y_out = cy - s * dx + c * dy;
}

Projector MakeProjector(std::int32_t width, std::int32_t height, const ProjectionView& view) {
    Projector p;
    p.center_lon_deg = view.center_lon_deg;
    p.center_lat_deg = view.center_lat_deg;
    p.fov_deg = view.fov_deg;
    p.rotation_deg = view.rotation_deg;
    p.horizon_frame = IsHorizontalView(view.coord_sys);
    p.mirror = p.horizon_frame;
    p.refraction = view.refraction;
    p.pressure_hpa = static_cast<float>(view.pressure_hpa);
    p.temperature_c = static_cast<float>(view.temperature_c);
    p.width = width;
    p.height = height;
    // A field of 60 on a height of 800 pixels gives 4000 tan 15 / 800, about 1.34 sky units per
    // pixel.
    p.MapScale = 4000.0 * astro::TanD(view.fov_deg / 4.0) / height;
    p.PixCenterX = RoundPixel(width / 2.0);
    p.PixCenterY = RoundPixel(height / 2.0);
    // A margin of a millionth of a degree keeps every point the refraction
    // could lift above the horizon.
    p.below_after_refraction_z =
        -astro::kVectorLength * astro::SinD(astro::LargestRefraction(astro::Atmosphere().RefractionTable) + 1e-6);
    astro::MakeViewMatrix(view.center_lon_deg, view.center_lat_deg, p.ChartToView, p.mirror, view.rotation_deg);
    return p;
}

void Projector::ScreenToSky(double x, double y, double centerLon, double centerLat, double& lon, double& lat,
                            bool applyRefraction) const {
    // The horizontal chart is mirrored; the sign undoes it.
    const double s = mirror ? 1.0 : -1.0;
    double xr = x, yr = y;
    // The rotation comes off first, turning the pixel back by the drawing's angle about the centre
    // pixel.
    RotatePoint(-rotation_deg, x, y, PixCenterX, PixCenterY, xr, yr);
    const double dx = -MapScale * s * (xr - PixCenterX);
    const double dy = -MapScale * (yr - PixCenterY);
    if (dx == 0 && dy == 0) {
        // The centre: exactly the view centre, free of the rounding of the
        // trigonometry below.
        lon = astro::Norm360(centerLon);
        lat = centerLat;
    } else {
        double b;
        // b is the bearing of the offset in 0..360. dx = dy = 1 gives 45; dx = 1 with dy = -1
        // gives -45 + 180 = 135; dy = 0 picks 90 or 270 by the sign of dx.
        if (dy > 0) {
            b = astro::Norm360(astro::AtnD(dx / dy));
        } else if (dy < 0) {
            b = astro::AtnD(dx / dy) + 180.0;
        } else {
            b = dx >= 0 ? 90.0 : 270.0;
        }
        // rho is the tangent of half the angle from the centre. A plane distance of 2000 gives rho
        // 1 and h 0, a point 90 degrees off the centre.
        const double rho = std::sqrt(dx * dx + dy * dy) / 2000.0;
        const double h = 90.0 - 2.0 * astro::AtnD(rho);
        double X = 1000.0 * astro::CosD(b) * astro::CosD(h);
        double Y = 1000.0 * astro::SinD(b) * astro::CosD(h);
        double Z = 1000.0 * astro::SinD(h);
        // The tilt by -centerLat about Y undoes the centre's latitude before latitude and
        // longitude are read; centerLon is added last.
        astro::RotateAboutY(X, Y, Z, -centerLat);
        lat = 90.0 - astro::ArcCosD(X / 1000.0);
        lon = astro::Norm360(astro::Atan2D(Z, Y) - 90.0 + centerLon);
    }
    if (applyRefraction && refraction && horizon_frame) {
        lat -= astro::RefractionApparent(lat, pressure_hpa, temperature_c);
    }
}

}  // namespace chart
