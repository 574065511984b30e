// Printed deep-sky objects: a symbol by type sized by the catalogued
// diameter (galaxies as ellipses turned by their position angle), coloured as
// the printed legend of types has it, and a label.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "astro/AngleMath.h"
#include "astro/Coordinates.h"
#include "astro/Projection.h"
#include "chart/LineAndObjectLayerHelpers.h"
#include "chart/NorthAngle.h"
#include "chart/paper/PrintLayerPrinters.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"

namespace chart {

namespace {

// Arcminutes to radians, divided by 8: the stereographic radius of a disc of
// that diameter at the page centre is 4000 tan(size * factor).
constexpr double kArcminToEighthRadian = 0.0000363610260832151;
// Smallest symbol radius, so an object of size 0 still gets a symbol of radius 1.
constexpr double kMinSymbol = 1;
// The planetary nebula's inner ring has radius r - 0.6, so a size-0 nebula prints rings of 1 and
// 0.4.
constexpr double kInnerRingGap = 0.6;
// The label starts 0.5 right of the symbol's edge (X + r + 0.5) and 2 above its centre (Y - 2).
constexpr double kLabelGap = 0.5;
constexpr double kLabelRise = 2;
constexpr platform::Colour kGrey = platform::Rgb(100, 100, 100);

// A plus sign whose arms reach r from the centre: drawn over the circle of a globular cluster, and
// alone for an asterism.
void Cross(platform::Surface& s, double X, double Y, double r, platform::Colour c) {
    s.Line(X - r, Y, X + r, Y, c);
    s.Line(X, Y - r, X, Y + r, c);
}

// A square of side 2r centred on the point, drawn as one Line call with the box flag.
void Box(platform::Surface& s, double X, double Y, double r, platform::Colour c) {
    s.Line(X - r, Y - r, X + r, Y + r, c, platform::Box::B);
}

// The style is reset to solid afterwards, not to the style that was in force before the call.
void Dotted(platform::Surface& s, auto draw) {
    s.SetDrawStyle(platform::LineStyle::Dot);
    draw();
    s.SetDrawStyle(platform::LineStyle::Solid);
}

}  // namespace

// NorthAngle projects through the given matrix and this callback, which places points on the page
// rounded to even; at the centre of an equatorial page the result is 90.
double PageNorthAngle(const PrintPageState& page, double ra_deg, double dec_deg, double fov_deg,
                      const astro::Matrix3& m) {
    return NorthAngle(ra_deg, dec_deg, fov_deg, m, [&page](double x, double y, double z) {
        const PagePoint p = ToPage(page, x, y, z);
        return std::array<double, 2>{detail::RoundEven(p.X), detail::RoundEven(p.Y)};
    });
}

// Copies the shared ellipse core point by point as floats without rounding, so the printed outline
// keeps the fractions that the screen's polygon rounds away; the core must hold at least as many
// points as PageEllipse.
void BuildEllipsePoints(float radius, float size1, float size2, float x, float y, double angle_deg,
                        PageEllipse& points) {
    EllipsePolygon core;
    BuildEllipseCore(radius, size1, size2, x, y, static_cast<float>(angle_deg), core);
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = {static_cast<float>(core[i].x), static_cast<float>(core[i].y)};
    }
}

// Joins consecutive points in the current fore colour and skips each segment that IsSegmentOnPage
// rejects; fewer than two points draw nothing.
void PrintPagePolyline(platform::Surface& page, const PrintContext& c, std::span<const PagePoint> points) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (IsSegmentOnPage(c.page, points[i], points[i + 1])) {
            page.Line(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y);
        }
    }
}

void PrintDeepSky(platform::Surface& page, const PrintContext& c,
                  const std::vector<skydata::DeepSkyObjectRecord>& objects, const astro::Matrix3& m, bool below,
                  double fov_deg) {
    const skydata::SettingsSnapshot& set = c.settings;
    page.SetForeColor(ColourOf(c.styles.LayerStyle[kDeepSkyStyle].Color));
    page.SetFillStyle(platform::Fill::Transparent);
    const float limit = detail::DeepSkyLimitMag(set, c.page.PrintLimitMag);
    // Example: a 60 degree field gives 6 degrees, so an object wider than 360 arcmin passes
    // whatever its magnitude.
    const double small_deg = fov_deg / 10;
    PageEllipse ellipse;

    for (const skydata::DeepSkyObjectRecord& o : objects) {
        // An object wider than a tenth of the field is printed whatever its
        // magnitude.
        if (small_deg >= o.Size1_arcmin / 60 && o.Mag > limit) continue;
        double x = o.x, y = o.y, z = o.z;
        ToPrintChart(c, x, y, z, m);
        // A point below the horizon is kept only when drawing below.
        if (!(z >= 0 || below)) continue;
        const PagePoint p = ToPage(c.page, x, y, z);
        // The radius comes from the catalogued major diameter divided by PrintScale, rounded to
        // even and never under kMinSymbol; size 0 gives 1.
        const double r = std::max(
            kMinSymbol, detail::RoundEven(4000 * std::tan(o.Size1_arcmin * kArcminToEighthRadian) / c.page.PrintScale));
        // Only the centre is tested, so a symbol whose centre is off the page is dropped even if
        // its edge would show.
        if (!IsOnPage(c.page, p)) continue;
        const double X = p.X, Y = p.Y;
        switch (SymbolOf(o.Type)) {
            case DeepSkySymbol::GlobularCluster:
                page.Circle(X, Y, r, kRed);
                Cross(page, X, Y, r, kRed);
                break;
            case DeepSkySymbol::Galaxy: {
                // The position angle counts from north. Adding the page's north angle and
                // subtracting 90 puts it in page terms: PA 0 at an equatorial page centre (north
                // 90) gives 0, a vertical major axis. The ellipse keeps the layer's fore colour.
                const double north = PageNorthAngle(c.page, o.RA_deg, o.Dec_deg, fov_deg, m);
                BuildEllipsePoints(static_cast<float>(r), o.Size1_arcmin, o.Size2_arcmin, p.X, p.Y,
                                   o.PA_deg + north - 90, ellipse);
                PrintPagePolyline(page, c, ellipse);
                break;
            }
            case DeepSkySymbol::OpenCluster: Dotted(page, [&] { page.Circle(X, Y, r, kBlue); }); break;
            case DeepSkySymbol::DiffuseNebula: Box(page, X, Y, r, kGreen); break;
            case DeepSkySymbol::PlanetaryNebula:
                page.Circle(X, Y, r, kGreen);
                page.Circle(X, Y, r - kInnerRingGap, kGreen);
                break;
            case DeepSkySymbol::ClusterNebula: Dotted(page, [&] { Box(page, X, Y, r, kBlue); }); break;
            case DeepSkySymbol::DarkNebula: Box(page, X, Y, r, kGrey); break;
            case DeepSkySymbol::ClusterGroup: Dotted(page, [&] { page.Circle(X, Y, r, kGrey); }); break;
            case DeepSkySymbol::Asterism: Cross(page, X, Y, r, kBlue); break;
            case DeepSkySymbol::None: break;
        }
        // The label is printed for every type, including None, which has no symbol.
        const std::string label = LabelOf(o, set.DSONAME);
        if (!label.empty()) detail::PrintAt(page, X + r + kLabelGap, Y - kLabelRise, label);
    }
    // The page is left with solid fill for the printer that follows.
    page.SetFillStyle(platform::Fill::Solid);
}

}  // namespace chart
