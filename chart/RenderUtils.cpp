/*
 * Supplies shared chart helpers: grid steps and ranges, long sky lines drawn as short projected
 * pieces with a cull test, colour and magnitude rules for sky and stars, and planet names.
 * VisibleRange feeds PoleOnScreen and BorderGridRange through GridLimits, then snaps the result
 * with SnappedToStep. Both DrawLongLine overloads take their route from SkyPathOf. The overload
 * with a SkyWindow first asks MayShow, which tests that same route against a cap of sky around the
 * view axis.
 */
#include "chart/RenderUtils.h"

#include <algorithm>
#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Atmosphere.h"
#include "astro/Coordinates.h"
#include "astro/RiseSet.h"

namespace chart {

namespace {

// Nearest whole number, halves to even.
double RoundEven(double v) { return std::nearbyint(v); }

// Rounds first, then clamps to 0..255; a NaN fails the first test and gives 0.
std::int32_t ClampChannel(double v) {
    const double r = RoundEven(v);
    if (!(r >= 0)) return 0;  // also NaN
    if (r > 255) return 255;
    return static_cast<std::int32_t>(r);
}

}  // namespace

double FloorToStep(double value, double step) {
    // A zero step returns the value unchanged instead of dividing by zero. Otherwise the value
    // floors towards minus infinity: -37 with step 15 gives -45.
    if (step == 0) return value;
    return step * std::floor(value / step);
}

// The thresholds run from wide fields to narrow ones: fov 60 gives 15, fov 4 gives 3 and fov 1
// gives 0.5.
double GridStep(double fov_deg) {
    if (fov_deg >= 90) return 30;
    if (fov_deg >= 45) return 15;
    if (fov_deg >= 30) return 10;
    if (fov_deg >= 15) return 5;
    if (fov_deg >= 5) return 3;
    if (fov_deg >= 3) return 2;
    if (fov_deg >= 2) return 1;
    return 0.5;
}

void SetMapFont(platform::Surface& surface, int size_pt, const std::string& name, bool bold, bool italic) {
    surface.SetFontName(name);
    surface.SetFontBold(bold);
    surface.SetFontSize(size_pt);
    surface.SetFontItalic(italic);
}

bool PoleOnScreen(const Projector& proj, std::int32_t w, std::int32_t h, int kind, const astro::Matrix3& frame) {
    // Kind 2 takes the south pole and any other kind the north pole, each as a base-frame vector
    // of length 1000.
    double x = 0, y = 0, z = kind == 2 ? -1000.0 : 1000.0;
    astro::RotateVector(x, y, z, frame);
    astro::RotateVector(x, y, z, proj.ChartToView);
    // Pixels come from y and z, so x is the part along the view axis. A pole on the far side of
    // that axis counts as off screen before the stereographic scale is applied.
    if (x < 0) return false;
    astro::StereographicScale(x, y, z);
    const std::int32_t X = RoundPixel(-y / proj.MapScale + proj.PixCenterX);
    const std::int32_t Y = RoundPixel(-z / proj.MapScale + proj.PixCenterY);
    return IsOnScreen(X, Y, w, h);
}

GridRange BorderGridRange(const std::array<SkyPoint, 8>& border, bool north, bool south, double centerLon_deg) {
    GridRange r;
    r.latMax = border[0].lat_deg;
    r.latMin = border[0].lat_deg;
    for (const SkyPoint& p : border) {
        r.latMax = std::max(r.latMax, p.lat_deg);
        r.latMin = std::min(r.latMin, p.lat_deg);
    }
    // A pole on screen opens latitude up to that pole and longitude to the full turn, since every
    // meridian then meets the screen.
    if (north) r.latMax = 90;
    if (south) r.latMin = -90;
    if (r.latMin <= -90) r.latMin = -90;
    if (r.latMax >= 90) r.latMax = 90;
    if (!north && !south) {
        double g = 0;
        // Otherwise longitude spans, on each side of the centre, the widest angular distance of
        // any border point. A centre of 100 with a farthest point at 130 gives 70..130.
        for (const SkyPoint& p : border) g = std::max(g, astro::AngleDistance(p.lon_deg, centerLon_deg));
        r.lonMin = centerLon_deg - g;
        r.lonMax = centerLon_deg + g;
    } else {
        r.lonMin = 0;
        r.lonMax = astro::kDegreesPerTurn;
    }
    return r;
}

GridRange SnappedToStep(GridRange r, double step) {
    r.latMin = FloorToStep(r.latMin, step);
    // With step 15, latMin -37 floors to -45, and -90 becomes -75, so the range stops a step short
    // of the pole. latMax 52 becomes floor(67/15)·15 = 60, and 0.01 is added above that top value.
    if (r.latMin <= -90) r.latMin = step - 90;
    r.latMax = FloorToStep(r.latMax + step, step);
    if (r.latMax >= 90) r.latMax = 90 - step;
    r.latMax += 0.01;
    r.lonMin = FloorToStep(r.lonMin, step);
    r.lonMax = FloorToStep(r.lonMax + step, step) + 0.01;
    return r;
}

GridRange GridLimits(const Projector& proj, std::int32_t h, std::int32_t w, const std::array<SkyPoint, 8>& border,
                     double centerLon_deg, const astro::Matrix3& frame) {
    return BorderGridRange(border, PoleOnScreen(proj, w, h, 1, frame), PoleOnScreen(proj, w, h, 2, frame),
                           centerLon_deg);
}

GridRange VisibleRange(const Projector& proj, const std::array<SkyPoint, 8>& border, double step,
                       double centerLon_deg, const astro::Matrix3& frame) {
    return SnappedToStep(GridLimits(proj, proj.height, proj.width, border, centerLon_deg, frame), step);
}

SkyPath SkyPathOf(double lon1_deg, double lat1_deg, double lon2_deg, double lat2_deg) {
    // A is the end with the smaller longitude; on a tie the second end.
    double lonA = lon2_deg, latA = lat2_deg, lonB = lon1_deg, latB = lat1_deg;
    if (lon1_deg < lon2_deg) {
        lonA = lon1_deg;
        latA = lat1_deg;
        lonB = lon2_deg;
        latB = lat2_deg;
    }
    SkyPath path;
    path.lon0_deg = lonA;
    path.lat0_deg = latA;
    path.dlat_deg = latB - latA;
    path.dlon_deg = lonB - lonA;
    // A span of 180 or more goes the other way across 0. lon1 350 and lon2 10 make A 10 and B 350,
    // so dlon 340 becomes 350 - 360 - 10 = -20.
    if (std::fabs(path.dlon_deg) >= 180) path.dlon_deg = (lonB - astro::kDegreesPerTurn) - lonA;
    // The piece count is the larger of the two spans measured in kSkyPathStep_deg steps, rounded,
    // then kept between 1 and kMaxSkyPathPieces.
    const double pieces = std::max(RoundEven(std::fabs(path.dlat_deg / kSkyPathStep_deg)),
                                   RoundEven(std::fabs(path.dlon_deg / kSkyPathStep_deg)));
    path.pieces = pieces >= 1 ? static_cast<long>(std::min(pieces, static_cast<double>(kMaxSkyPathPieces))) : 1;
    return path;
}

void DrawLongLine(platform::Surface& surface, const Projector& proj, double lon1_deg, double lat1_deg,
                  double lon2_deg, double lat2_deg, platform::Colour colour, const astro::Matrix3& frame,
                  bool drawBelow, std::int32_t w, std::int32_t h) {
    const SkyPath path = SkyPathOf(lon1_deg, lat1_deg, lon2_deg, lat2_deg);
    const double lonA = path.lon0_deg, latA = path.lat0_deg, dLon = path.dlon_deg, dLat = path.dlat_deg;
    const long n = path.pieces;
    double x1, y1, z1;
    astro::SphericalToCartesian(lonA, latA, x1, y1, z1);
    proj.ToChart(x1, y1, z1, frame);
    for (long k = 0; k < n; ++k) {
        double x2, y2, z2;
        astro::SphericalToCartesian(lonA + (k + 1) * dLon / n, latA + (k + 1) * dLat / n, x2, y2, z2);
        proj.ToChart(x2, y2, z2, frame);
        // z is in sky units of the radius-1000 sphere, so -1 lets a segment dip about 0.06 degrees
        // below the horizon. One end on screen is enough to draw the whole segment.
        if (drawBelow || (z1 > -1 && z2 > -1)) {
            const Pixel p1 = proj.ToPixel(x1, y1, z1);
            const Pixel p2 = proj.ToPixel(x2, y2, z2);
            if (EitherOnScreen(p1.X, p1.Y, p2.X, p2.Y, w, h)) surface.Line(p1.X, p1.Y, p2.X, p2.Y, colour);
        }
        x1 = x2;
        y1 = y2;
        z1 = z2;
    }
}

SkyWindow::SkyWindow(const Projector& proj, const astro::Matrix3& frame, std::int32_t w, std::int32_t h) {
    // Each early return leaves the members as initialised. Only the final line clears everywhere_,
    // and only after the scale, both matrices and the cap size have passed.
    if (!(proj.MapScale > 0) || !std::isfinite(proj.MapScale)) return;
    // The cap's centre: the view axis taken back through the (orthogonal)
    // view and frame matrices; anything else is drawn unskipped.
    const astro::Matrix3& v = proj.ChartToView;
    double c[3], b[3];
    for (int i = 0; i < 3; ++i) c[i] = v[0][i];
    // c is the first row of ChartToView, the chart-frame direction of the view axis. b takes c
    // back to the base frame with the transpose of frame, which is its inverse only when frame is
    // orthonormal, hence the check below.
    for (int i = 0; i < 3; ++i) b[i] = frame[0][i] * c[0] + frame[1][i] * c[1] + frame[2][i] * c[2];
    for (const astro::Matrix3* m : {&v, &frame}) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const double dot = (*m)[i][0] * (*m)[j][0] + (*m)[i][1] * (*m)[j][1] + (*m)[i][2] * (*m)[j][2];
                if (!(std::fabs(dot - (i == j ? 1.0 : 0.0)) < 1e-9)) return;
            }
        }
    }
    const double length = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    if (!(length > 0.5)) return;
    lat_deg_ = std::asin(std::clamp(b[2] / length, -1.0, 1.0)) * astro::kRadToDeg;
    lon_deg_ = std::atan2(b[1], b[0]) * astro::kRadToDeg;
    // Pixels are on the screen within half the diagonal of the centre pixel,
    // two more for rounding; the plane radius 2000 tan(t/2) gives the angle.
    const double reach_px = std::hypot(std::max<double>(proj.PixCenterX, w - proj.PixCenterX) + 2.0,
                                       std::max<double>(proj.PixCenterY, h - proj.PixCenterY) + 2.0);
    // With width and height 800 and fov 60, MapScale is about 1.34 and the reach is hypot(402,
    // 402), about 569 pixels. Then 569 · 1.34 / 2000 is about 0.38, and 2 atan 0.38 gives about
    // 41.7 degrees.
    double radius = 2.0 * std::atan(reach_px * proj.MapScale / (2.0 * astro::kVectorLength)) * astro::kRadToDeg;
    if (proj.Refracts()) radius += astro::LargestRefraction(astro::Atmosphere().RefractionTable);
    radius += 1e-4;
    if (!(radius < 150)) return;
    radius_deg_ = radius;
    for (int i = 0; i < 3; ++i) axis_[i] = b[i] / length;
    // The vector test needs a cap smaller than a hemisphere.
    cos_squared_ = radius < 89 ? std::pow(std::cos(radius * astro::kDegToRad), 2) : 0;
    // A cap of 89 degrees or more sets cos_squared_ to 0 and zeroes the axis.
    if (!(radius < 89)) axis_[0] = axis_[1] = axis_[2] = 0;
    // The longitude half-width asin(sin r / cos lat) is taken only when the cap stays clear of
    // both poles. Latitude 60 with radius 20 gives asin(0.342 / 0.5), about 43.2 degrees.
    if (std::fabs(lat_deg_) + radius < 89) {
        lon_reach_deg_ = std::asin(std::sin(radius * astro::kDegToRad) / std::cos(lat_deg_ * astro::kDegToRad)) *
                             astro::kRadToDeg + 1e-4;
    }
    everywhere_ = false;
}

bool SkyWindow::MayShow(double lon1_deg, double lat1_deg, double lon2_deg, double lat2_deg) const {
    if (everywhere_) return true;
    // Off the sphere's ranges the path is not what the tests below assume.
    if (!(std::fabs(lat1_deg) <= 90 && std::fabs(lat2_deg) <= 90 && std::isfinite(lon1_deg) &&
          std::isfinite(lon2_deg)))
        return true;
    // Every point of the path lies between the two latitudes, and no point
    // of the cap is farther from its centre's latitude than the radius.
    if (std::min(lat1_deg, lat2_deg) > lat_deg_ + radius_deg_) return false;
    // For a cap centred at latitude 10 with radius 20, a path whose ends both lie above 30 or both
    // below -10 cannot reach it.
    if (std::max(lat1_deg, lat2_deg) < lat_deg_ - radius_deg_) return false;
    if (lon_reach_deg_ >= 180) return true;
    // The path's longitudes, from the end DrawLongLine starts at the short
    // way across 0.
    const SkyPath path = SkyPathOf(lon1_deg, lat1_deg, lon2_deg, lat2_deg);
    const double lonA = path.lon0_deg, dLon = path.dlon_deg;
    if (!(std::fabs(dLon) < 180)) return true;
    const double middle = lonA + dLon / 2;
    const double off = astro::Norm180(middle - lon_deg_);
    // The midpoint must lie within half the span plus the reach of the cap's longitude. A middle
    // of 0, a span of 20, a cap longitude of 40 and a reach of 25 give 40 > 35, so the line is
    // skipped.
    return std::fabs(off) <= std::fabs(dLon) / 2 + lon_reach_deg_;
}

void DrawLongLine(platform::Surface& surface, const Projector& proj, const SkyWindow& window, double lon1_deg,
                  double lat1_deg, double lon2_deg, double lat2_deg, platform::Colour colour,
                  const astro::Matrix3& frame, bool drawBelow, std::int32_t w, std::int32_t h) {
    if (!window.MayShow(lon1_deg, lat1_deg, lon2_deg, lat2_deg)) return;
    DrawLongLine(surface, proj, lon1_deg, lat1_deg, lon2_deg, lat2_deg, colour, frame, drawBelow, w, h);
}

void SplitRGB(platform::Colour colour, std::int32_t& r, std::int32_t& g, std::int32_t& b) {
    r = platform::RedOf(colour);
    g = platform::GreenOf(colour);
    b = platform::BlueOf(colour);
}

platform::Colour BlendColour(platform::Colour colourA, platform::Colour colourB, float xB, float xA, float x) {
    // f is 0 at xA and 1 at xB; note that xB comes before xA in the arguments. f is not clamped,
    // so values past either end extrapolate, and ClampChannel bounds each channel.
    const double f = (static_cast<double>(x) - xA) / (static_cast<double>(xB) - xA);
    const auto channel = [f](int a, int b) { return ClampChannel((1 - f) * a + f * b); };
    return platform::Rgb(channel(platform::RedOf(colourA), platform::RedOf(colourB)),
                         channel(platform::GreenOf(colourA), platform::GreenOf(colourB)),
                         channel(platform::BlueOf(colourA), platform::BlueOf(colourB)));
}

platform::Colour SkyColour(double sunAlt_deg, double moonAlt_deg, bool inMoonlight, float moonMag,
                           const std::array<std::int32_t, 6>& twilight) {
    std::array<platform::Colour, 6> T;
    // Entries are masked to their low 24 bits. T[5] serves above 2 degrees of solar altitude and
    // T[0] below -18.
    for (int i = 0; i < 6; ++i) T[i] = static_cast<platform::Colour>(twilight[i]) & 0xFFFFFF;
    const float h = static_cast<float>(sunAlt_deg);
    constexpr float kSunRise = static_cast<float>(astro::kSunRiseAltitude_deg);
    platform::Colour S;
    if (sunAlt_deg > 2) {
        S = T[5];
    } else if (sunAlt_deg > astro::kSunRiseAltitude_deg) {
        S = BlendColour(T[4], T[5], 2, kSunRise, h);
    } else if (sunAlt_deg > -6) {
        // This band is written in negated altitudes, so f runs from 0 at the sunrise altitude to 1
        // at -6, taking T[4] into T[3].
        S = BlendColour(T[4], T[3], 6, -kSunRise, -h);
    } else if (sunAlt_deg > -12) {
        S = BlendColour(T[3], T[2], 12, 6, -h);
    } else if (sunAlt_deg > -15) {
        S = BlendColour(T[2], T[1], 15, 12, -h);
    } else if (sunAlt_deg > -18) {
        S = BlendColour(T[1], T[0], 18, 15, -h);
    } else {
        S = T[0];
    }
    if (moonMag < -10) moonMag = -10;
    // Moonlight counts only when it is flagged and the Moon is above -0.57; the magnitude is first
    // held at -10 or fainter.
    if (!inMoonlight || !(moonAlt_deg > -0.57)) return S;
    platform::Colour M = 0;
    // Moons brighter than -6 blend T[0] to T[2] as -moonMag goes from 6 to 10. Between -0.57 and 1
    // degree of altitude, that colour fades in from T[0]. Fainter moons leave M black, so the sun
    // colour wins the comparison below.
    if (moonMag < -6) {
        M = BlendColour(T[0], T[2], 10, 6, -moonMag);
        if (moonAlt_deg >= -0.57 && moonAlt_deg <= 1) M = BlendColour(T[0], M, 1, -0.57f, static_cast<float>(moonAlt_deg));
    }
    const auto mean = [](platform::Colour c) {
        return (platform::RedOf(c) + platform::GreenOf(c) + platform::BlueOf(c)) / 3.0;
    };
    return mean(M) > mean(S) ? M : S;
}

platform::Colour StarColourByMag(std::int32_t r, std::int32_t g, std::int32_t b, float mag, double limitMag) {
    // Stars of magnitude 3.5 or brighter keep their hue, dimmed by (e - mag) / e with e =
    // |limitMag| + 1. Limit 6 and mag 1 give 6/7, so a red of 200 becomes 171.
    if (mag <= 3.5f) {
        const double e = std::fabs(limitMag) + 1;
        const double f = std::clamp((e - mag) / e, 0.0, 1.0);
        return platform::Rgb(static_cast<int>(RoundEven(f * r)), static_cast<int>(RoundEven(f * g)),
                             static_cast<int>(RoundEven(f * b)));
    }
    return StarGrey(mag);
}

platform::Colour StarGrey(float mag) {
    // Non-positive magnitudes and NaN give white. Magnitude 2 gives 255 / 1.16, about 220;
    // magnitude 5 gives 255 / 3.5, about 73.
    if (!(mag > 0)) return platform::kWhite;
    const double m = mag;
    const int grey = static_cast<int>(RoundEven(255.0 / (0.02 * m * m * m + 1)));
    return platform::Rgb(grey, grey, grey);
}

platform::Colour MixStarColour(platform::Colour colour, float mag, double limitMag) {
    std::int32_t r, g, b;
    SplitRGB(colour, r, g, b);
    return StarColourByMag(r, g, b, mag, limitMag);
}

float AutoLimitMag(double sunAlt_deg, double moonAlt_deg, bool inMoonlight, float moonMag, double fov_deg,
                   bool liveSky) {
    const double h = sunAlt_deg;
    // The sun term is a quadratic in solar altitude; -10 gives about 4.80. Above 50 it is set to
    // -3.5 and below -18 to 6.5, and the clamp then raises anything under -3 to -3.
    float s = static_cast<float>(-0.0146 * h * h - 0.6173 * h + 0.0905);
    if (h > 50) s = -3.5f;
    if (h < -18) s = 6.5f;
    s = std::clamp(s, -3.0f, 6.5f);
    // A Moon brighter than -6 above -0.57 degrees caps the limit with its own quadratic, held in
    // 4.3..6.5. Near the horizon the cap blends linearly from the sun term at -0.57 to that
    // quadratic at 1 degree.
    if (inMoonlight && moonAlt_deg > -0.57 && moonMag < -6) {
        const double M = moonMag;
        double m = std::clamp(-0.0462 * M * M - 0.5113 * M + 5.1165, 4.3, 6.5);
        if (moonAlt_deg > -0.57 && moonAlt_deg < 1) {
            const double u = moonAlt_deg + 0.57;
            m = (1 - u / 1.57) * s + u * m / 1.57;
        }
        if (s > m) s = static_cast<float>(m);
    }
    const double p = std::max(std::pow(fov_deg, 0.212), 1.37582);
    const double L0 = 15.134 / p;
    float result = s;
    // Narrow fields raise the limit towards 11. Fov 10 with s 6.5 gives L0 about 9.29 and r about
    // 9.11, rounded to one decimal as 9.1.
    if (fov_deg < 40) {
        const double r = 11 - (11 - L0) * (11 - s) / 4.076639;
        result = static_cast<float>(RoundEven(r * 10) / 10);
    }
    // Without a live sky, a sun term below 3 sets the result to 3, overriding the field
    // adjustment.
    if (!liveSky && s < 3) result = 3;
    return result;
}

void FillPlanetNames(int style, double venusRA_deg, double sunRA_deg, std::array<std::string, 10>& names,
                     const astro::PlanetTableT& table) {
    names[6] = "천왕성";
    names[7] = "해왕성";
    names[9] = "명왕성";
    // evening is true when Venus's right ascension is 0 to 180 degrees ahead of the Sun's; it
    // chooses entry 2 in styles 2 to 4.
    const bool evening = astro::Norm180(venusRA_deg - sunRA_deg) >= 0;
    // Style 0 clears all ten entries, including those just set. Styles outside 0..4 keep entries
    // 6, 7 and 9 and leave the rest as passed.
    switch (style) {
        case 0:
            names.fill("");
            break;
        case 1:
            for (int i = 0; i < 10; ++i) names[i] = table[i].Name;
            break;
        case 2:
            names = {"해", "진성", evening ? "개밥바라기" : "샛별", "형혹성", "세성", "전성", "천왕성", "해왕성", "달", "명왕성"};
            break;
        case 3:
            names = {"태양", "진성", evening ? "태백성" : "계명성", "형혹성", "세성", "전성", "천왕성", "해왕성", "태음", "명왕성"};
            break;
        case 4:
            names = {"太陽", "辰星", evening ? "太白星" : "啓明星", "熒惑星", "歲星", "塡星", "天王星", "海王星", "太陰", "冥王星"};
            break;
        default:
            break;
    }
}

}  // namespace chart
