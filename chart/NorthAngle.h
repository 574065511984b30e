#pragma once
// The direction of north at a sky place of a drawing, for the screen's and
// the page's symbols alike: each passes its own mapping to drawing
// coordinates.
#include "astro/AngleMath.h"
#include "astro/Coordinates.h"
#include "astro/Matrix.h"

namespace chart {

// Degrees counter-clockwise from the drawing's +X, its Y taken upwards
// (-180..180), from the place ra_deg, dec_deg (degrees, of the frame that
// `frame` turns to the chart's) towards the place fov_deg / 20 north of it.
// to_point maps a turned vector x, y, z to its drawing point {X, Y}, rounded
// as the drawing rounds it.
template <class ToPoint>
double NorthAngle(double ra_deg, double dec_deg, double fov_deg, const astro::Matrix3& frame, ToPoint to_point) {
    const double d = fov_deg / 20;
    double x1, y1, z1, x2, y2, z2;
    astro::SphericalToCartesian(ra_deg, dec_deg, x1, y1, z1);
    astro::SphericalToCartesian(ra_deg, dec_deg + d, x2, y2, z2);
    astro::RotateVector(x1, y1, z1, frame);
    astro::RotateVector(x2, y2, z2, frame);
    const auto [X1, Y1] = to_point(x1, y1, z1);
    const auto [X2, Y2] = to_point(x2, y2, z2);
    return astro::Atan2D(Y1 - Y2, X2 - X1);
}

}  // namespace chart
