/*
 * Implements the degree trigonometry, angle folding, axis rotations, vector conversions and
 * three-point interpolation declared in the header. The inverse functions are built on atan alone,
 * with the argument clamped so the ends of the range return exact limits. The spherical helpers
 * share direction vectors of length kVectorLength. InterpolateSpherical3 chains
 * SphericalToCartesian, Interpolate3 for each component and CartesianToSpherical.
 */
#include "astro/AngleMath.h"

#include <cmath>

#include "astro/AstroConstants.h"

namespace astro {

double ArcSinD(double x) {
    // Clamping first keeps sqrt(1 - x * x) from reaching zero or going negative.
    if (x >= 1.0) return 90.0;
    if (x <= -1.0) return -90.0;
    return std::atan(x / std::sqrt(1.0 - x * x)) * kRadToDeg;
}

double ArcCosD(double x) {
    if (x <= -1.0) return 180.0;
    if (x >= 1.0) return 0.0;
    // Written as 90 minus the arcsine, so ArcCosD(0.5) = 90 - 30 = 60.
    return 90.0 - std::atan(x / std::sqrt(1.0 - x * x)) * kRadToDeg;
}

double AtnD(double x) { return std::atan(x) * kRadToDeg; }

namespace radians {

double ArcSin(double x) {
    if (x >= 1.0) return kHalfPi;
    if (x <= -1.0) return -kHalfPi;
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcCos(double x) {
    if (x <= -1.0) return kPi;
    if (x >= 1.0) return 0.0;
    return kHalfPi - std::atan(x / std::sqrt(1.0 - x * x));
}

double Atan2(double y, double x) {
    if (x > 0.0) return std::atan(y / x);
    // y = -0 passes y >= 0, so (-0, -1) gives +pi.
    if (x < 0.0) return y >= 0.0 ? std::atan(y / x) + kPi : std::atan(y / x) - kPi;
    if (y > 0.0) return kHalfPi;
    if (y < 0.0) return -kHalfPi;
    return 0.0;
}

}  // namespace radians

double Atan2D(double y, double x) { return radians::Atan2(y, x) * kRadToDeg; }

double Norm360(double angle_deg) {
    if (!std::isfinite(angle_deg)) return std::nan("");
    // floor makes r non-negative for negative input: -1080.5 gives -1080.5 + 4 * 360 = 359.5.
    const double r = angle_deg - std::floor(angle_deg / kDegreesPerTurn) * kDegreesPerTurn;
    // Rounding can make r equal 360; for example -1e-15 + 360 rounds to 360, and that is folded to
    // 0.
    return (r >= kDegreesPerTurn || r < 0.0) ? 0.0 : r;
}

double Norm180(double angle_deg) {
    // fmod keeps the input's sign, so d lies in (-360, 360) for the two folds; NaN from infinite
    // or NaN input fails both tests and is returned.
    double d = std::fmod(angle_deg, kDegreesPerTurn);
    if (d <= -kDegreesPerTurn / 2) d += kDegreesPerTurn;
    if (d > kDegreesPerTurn / 2) d -= kDegreesPerTurn;
    return d;
}

double Log10(double x) {
    if (x == 0.0) return std::nan("");
    return std::log(std::fabs(x)) / kLn10;
}

void RotateAboutX(double& /*x*/, double& y, double& z, double a_deg) {
    const double c = CosD(a_deg), s = SinD(a_deg);
    const double y1 = y * c + z * s;
    const double z1 = -y * s + z * c;
    y = y1;
    z = z1;
}

void RotateAboutY(double& x, double& /*y*/, double& z, double a_deg) {
    const double c = CosD(a_deg), s = SinD(a_deg);
    const double x1 = x * c - z * s;
    const double z1 = x * s + z * c;
    x = x1;
    z = z1;
}

void RotateAboutZ(double& x, double& y, double& /*z*/, double a_deg) {
    const double c = CosD(a_deg), s = SinD(a_deg);
    const double x1 = x * c + y * s;
    const double y1 = -x * s + y * c;
    x = x1;
    y = y1;
}

void SphericalToCartesian(double lon_deg, double lat_deg, double& x, double& y, double& z) {
    const double cb = CosD(lat_deg);
    x = kVectorLength * CosD(lon_deg) * cb;
    y = kVectorLength * SinD(lon_deg) * cb;
    z = kVectorLength * SinD(lat_deg);
}

DirectionVector DirectionOf(double lon_deg, double lat_deg) {
    DirectionVector v;
    SphericalToCartesian(lon_deg, lat_deg, v.x, v.y, v.z);
    return v;
}

void VectorToSpherical(double x, double y, double z, double& lon_deg, double& lat_deg) {
    lon_deg = Norm360(Atan2D(y, x));
    // Divides by kVectorLength, not the actual length, so the vector must not have been scaled;
    // ArcSinD's clamp absorbs rounding past the poles.
    lat_deg = ArcSinD(z / kVectorLength);
}

void CartesianToSpherical(double x, double y, double z, double& lon_deg, double& lat_deg) {
    const double r = std::sqrt(x * x + y * y + z * z);
    // !(r > 0) also rejects a NaN length.
    if (!(r > 0.0) || !std::isfinite(r)) {
        lon_deg = lat_deg = std::nan("");
        return;
    }
    lon_deg = Norm360(Atan2D(y, x));
    lat_deg = ArcSinD(z / r);
}

double Interpolate3(double y1, double y2, double y3, double n) {
    const double a = y2 - y1, b = y3 - y2, c = b - a;
    // For (2, 5, 11): a = 3, b = 6, c = 3, and n = 1 gives 5 + 0.5 * (9 + 3) = 11.
    return y2 + (n / 2.0) * (a + b + n * c);
}

void InterpolateSpherical3(double lon1_deg, double lat1_deg, double lon2_deg, double lat2_deg,
                           double lon3_deg, double lat3_deg, double n, double& lon_deg,
                           double& lat_deg) {
    double x1, y1, z1, x2, y2, z2, x3, y3, z3;
    SphericalToCartesian(lon1_deg, lat1_deg, x1, y1, z1);
    SphericalToCartesian(lon2_deg, lat2_deg, x2, y2, z2);
    SphericalToCartesian(lon3_deg, lat3_deg, x3, y3, z3);
    // The interpolated vector is generally not of length kVectorLength, so the length-independent
    // converter is used.
    CartesianToSpherical(Interpolate3(x1, x2, x3, n), Interpolate3(y1, y2, y3, n),
                         Interpolate3(z1, z2, z3, n), lon_deg, lat_deg);
}

std::optional<double> InterpolateZero3(double y1, double y2, double y3) {
    const double a = y2 - y1, b = y3 - y2, c = b - a;
    double n = 0.0;
    for (int step = 1;; ++step) {
        const double denominator = a + b + c * n;
        if (denominator == 0.0) return std::nullopt;
        // Fixed-point step n = -2 y2 / (a + b + c n): for (-1, 1, 3), a = b = 2 and c = 0, so the
        // first step gives -0.5 and the second repeats it.
        const double next = -2.0 * y2 / denominator;
        if (!std::isfinite(next)) return std::nullopt;
        // After kMaxIterations the latest value is returned even when it has not settled.
        if (std::fabs(n - next) <= 1e-6 || step >= kMaxIterations) return next;
        n = next;
    }
}

std::optional<Extremum3> InterpolateExtremum3(double y1, double y2, double y3) {
    const double a = y2 - y1, b = y3 - y2, c = b - a;
    if (c == 0.0 || !std::isfinite(c)) return std::nullopt;
    // For (1, 0, 1): a = -1, b = 1, c = 2, so n = 0 and y = 0.
    return Extremum3{-(a + b) / (2.0 * c), y2 - (a + b) * (a + b) / (8.0 * c)};
}

}  // namespace astro
