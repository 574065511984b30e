/*
 * Maps chart-frame sky vectors onto the printed page and back again. SetPageProjection fills the
 * page state's scale, centres and view matrix. It has to run before ToPage, IsPoleOnPage or
 * PagePointToSky, because all three read that matrix and scale. ToPage rotates a vector into the
 * view, applies the stereographic scale and turns sky-plane y and z into page X and Y, and
 * PagePointToSky walks that path backwards from a page point to longitude and latitude. The
 * on-page tests and GetPageCoordRange use the same state to decide what is drawn and which grid
 * lines to step through.
 */
#include "chart/paper/PrintPage.h"

#include <algorithm>
#include <cmath>

#include "astro/AngleMath.h"
#include "astro/Coordinates.h"
#include "astro/Projection.h"

namespace chart {

void SetPageProjection(PrintPageState& page, double centerLon_deg, double centerLat_deg, double fov_deg,
                       bool mirror, double rotation_deg) {
    page.PrintFOV = fov_deg;
    // Worked: a 60-degree field gives 4000 * tan(15) / 181 = 1071.8 / 181 = 5.9215 sky-plane units
    // per page unit, and a 190-degree field gives 24.117.
    page.PrintScale = 4000.0 * astro::TanD(fov_deg / 4.0) / kPrintFieldUnits;
    page.PrintCenterX = kPrintUnitsWide / 2;
    page.PrintCenterY = kPrintUnitsHigh / 2;
    page.PrintViewCenterX = centerLon_deg;
    page.PrintViewCenterY = centerLat_deg;
    page.Mirror = mirror;
    page.MapRotation = rotation_deg;
    // ToPage applies no mirror or rotation of its own, so both reach the page only through this
    // matrix.
    astro::MakeViewMatrix(centerLon_deg, centerLat_deg, page.PrintViewMatrix, mirror, rotation_deg);
}

PagePoint ToPage(const PrintPageState& page, double x, double y, double z) {
    astro::RotateVector(x, y, z, page.PrintViewMatrix);
    astro::StereographicScale(x, y, z);
    // Both sky-plane axes are negated, so a vector with y = -PrintScale lands one unit right of X
    // = 105.5.
    return {static_cast<float>(-y / page.PrintScale + page.PrintCenterX),
            static_cast<float>(-z / page.PrintScale + page.PrintCenterY)};
}

bool IsOnPage(const PrintPageState& page, float X, float Y) {
    // The test is strict on every side, so a point exactly on 0, 210 or 262 counts as off the
    // page.
    return X > 0 && X < page.PrintPageWidth && Y > 0 && Y < page.PrintPageHeight;
}

bool IsSegmentOnPage(const PrintPageState& page, float X1, float Y1, float X2, float Y2) {
    return IsOnPage(page, X1, Y1) || IsOnPage(page, X2, Y2);
}

bool IsPoleOnPage(const PrintPageState& page, int which, const astro::Matrix3& frame) {
    // The pole is a vector of length 1000 along the frame's z axis, rotated into the chart frame.
    double x = 0, y = 0, z = which == 1 ? 1000.0 : which == 2 ? -1000.0 : 0.0;
    astro::RotateVector(x, y, z, frame);
    // A copy is view-rotated only to find which side of the viewer the pole is on; ToPage gets the
    // unrotated chart-frame vector because it applies the view matrix itself.
    double vx = x, vy = y, vz = z;
    astro::RotateVector(vx, vy, vz, page.PrintViewMatrix);
    // Negative view x is behind the viewer, so such a pole is never reported, whatever page point
    // ToPage would give it.
    if (vx < 0) return false;
    return IsOnPage(page, ToPage(page, x, y, z));
}

void PagePointToSky(const PrintPageState& page, float X, float Y, double centerLon_deg, double centerLat_deg,
                    double& lon_deg, double& lat_deg) {
    // The mirrored horizontal chart is turned back by the sign.
    const double s = page.Mirror ? 1.0 : -1.0;
    const double cx = static_cast<float>(page.PrintCenterX);
    const double cy = static_cast<float>(page.PrintCenterY);
    double xr, yr;
    // The map rotation is undone about the page centre first, so the steps after it see an
    // unrotated page.
    RotatePoint(-page.MapRotation, X, Y, cx, cy, xr, yr);
    const double y = -(xr - cx) * page.PrintScale * s;
    const double z = -(yr - cy) * page.PrintScale;
    double a;
    // Position angle about the centre by quadrant: z > 0 wraps atan into 0..360, z < 0 adds 180 (y
    // = z = -1 gives 225), and z = 0 skips the division and gives 90 or 270.
    if (z > 0) {
        a = astro::Norm360(astro::AtnD(y / z));
    } else if (z < 0) {
        a = astro::AtnD(y / z) + 180.0;
    } else {
        a = y >= 0 ? 90.0 : 270.0;
    }
    // This inverts a stereographic radius r = 2000 tan(theta / 2): r = 0 gives theta 0, the
    // centre, and r = 2000 gives 90 degrees from it.
    const double theta = 2.0 * astro::AtnD(std::sqrt(y * y + z * z) / 2000.0);
    const double h = 90.0 - theta;
    // The vector is rebuilt at length 1000, so the division by 1000 below turns its x back into a
    // direction cosine.
    double vx = 1000.0 * astro::CosD(h) * astro::CosD(a);
    double vy = 1000.0 * astro::CosD(h) * astro::SinD(a);
    double vz = 1000.0 * astro::SinD(h);
    astro::RotateAboutY(vx, vy, vz, -centerLat_deg);
    lat_deg = 90.0 - astro::ArcCosD(vx / 1000.0);
    // Norm360 keeps the result in 0 to 360 after the 90-degree offset and the centre's longitude
    // are added.
    lon_deg = astro::Norm360(astro::Atan2D(vz, vy) - 90.0 + centerLon_deg);
}

GridRange GetPageCoordRange(const PrintPageState& page, const std::array<SkyPoint, 8>& corners, double step,
                            double centerLon_deg, const astro::Matrix3& frame) {
    // The eight border points and whether each pole of the grid's frame shows on the page together
    // give the range, which is then snapped to step.
    return SnappedToStep(
        BorderGridRange(corners, IsPoleOnPage(page, 1, frame), IsPoleOnPage(page, 2, frame), centerLon_deg), step);
}

}  // namespace chart
