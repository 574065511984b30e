// The symbols and labels the screen's layers and the printed page draw
// alike: deep-sky symbols, labels and the galaxy's ellipse, the comets shown,
// the user shapes and the user catalogues' nonstellar symbols.
#include "chart/LineAndObjectLayerHelpers.h"

#include <algorithm>
#include <cmath>

#include "chart/RenderUtils.h"

namespace chart {

namespace {

// Arcminutes of diameter to degrees divided by 8.
constexpr double kShapeSizeFactor = 0.00208334;
// The height of a galaxy's ellipse over its width.
constexpr double kGalaxyAspect = 0.4;

}  // namespace

DeepSkySymbol SymbolOf(std::string_view type) {
    using Symbol = DeepSkySymbol;
    // Codes match exactly, with no trimming or case folding, so "gc" or " GC" gives None.
    if (type == "GC") return Symbol::GlobularCluster;
    if (type == "GX") return Symbol::Galaxy;
    if (type == "OC") return Symbol::OpenCluster;
    if (type == "DN") return Symbol::DiffuseNebula;
    if (type == "PN") return Symbol::PlanetaryNebula;
    if (type == "CN") return Symbol::ClusterNebula;
    if (type == "DK") return Symbol::DarkNebula;
    if (type == "CG") return Symbol::ClusterGroup;
    if (type == "AS") return Symbol::Asterism;
    return Symbol::None;
}

std::string LabelOf(const skydata::DeepSkyObjectRecord& o, int choice) {
    const std::string id1 = detail::TrimBlanks(o.ID1);
    switch (choice) {
        // IDs and names are trimmed of blanks first, so a blank ID2 or name counts as empty and
        // falls back to ID1.
        case 0: return std::string(id1);
        case 1: {
            const std::string id2 = detail::TrimBlanks(o.ID2);
            return std::string(id2.empty() ? id1 : id2);
        }
        case 2: {
            const std::string_view all = o.Name1;
            // Only the part of Name1 before the first ';' is used, all of it when there is none:
            // "A;B" gives "A".
            const std::string first = detail::TrimBlanks(all.substr(0, all.find(';')));
            return std::string(first.empty() ? id1 : first);
        }
        default: return {};
    }
}

bool CometShownAt(const skydata::SettingsSnapshot& settings, const std::vector<astro::CometElements>& elements,
                  std::size_t i, double jd_local) {
    // Because the test is written as not greater, a NaN distance counts as within range and the
    // comet is drawn; with LimitCometDisp off every comet is drawn.
    return !settings.LimitCometDisp || i >= elements.size() ||
           !(std::fabs(elements[i].T_jd - jd_local) > settings.LimitCometRange);
}

void BuildEllipseCore(float radius, float size1, float size2, double x, double y, float angle_deg,
                      EllipsePolygon& points) {
    // q is the axis ratio, size2 over size1, or over the radius when size1 is 0; a ratio of 0
    // becomes 0.5, so the ellipse never flattens to a line. Example: radius 10, size1 20, size2 10
    // give q = 0.5.
    float q = size1 != 0 ? size2 / size1 : size2 / radius;
    if (q == 0) q = 0.5f;
    const double s = astro::SinD(angle_deg), c = astro::CosD(angle_deg);
    // Steps of 15 degrees from 0 to 360 make 25 points, the last on the first, closing the
    // outline. At angle 0 the full radius lies along y and radius times q along x: with radius 10
    // and q 0.5, t = 0 gives (x + 5, y) and t = 90 gives (x, y + 10).
    for (int i = 0; i < 25; ++i) {
        const double t = 15.0 * i;
        const double u = radius * astro::CosD(t) * q;
        const double v = radius * astro::SinD(t);
        points[i] = {x + v * s + u * c, y - u * s + v * c};
    }
}

void BuildEllipsePolygon(float radius, float size1, float size2, std::int32_t x, std::int32_t y, float angle_deg,
                         EllipsePolygon& points) {
    BuildEllipseCore(radius, size1, size2, x, y, angle_deg, points);
    // Halves round to even, so 2.5 becomes 2 and 3.5 becomes 4.
    for (platform::PointF& p : points) p = {detail::RoundEven(p.x), detail::RoundEven(p.y)};
}

std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        // Only CR LF splits; a lone LF stays inside its line. Empty text gives one empty line, and
        // a trailing CR LF gives a last empty line.
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

double UserShapeRadius(float size_arcmin, double scale) {
    // 60 arcminutes gives tan(0.125 degrees), about 0.00218, and so a radius of about 8.73 /
    // scale.
    return 4000 * astro::TanD(size_arcmin * kShapeSizeFactor) / scale;
}

double CappedSymbolRadius(double r, double limit) { return std::clamp(r, -limit, limit); }

double DrawUserShapeSymbol(platform::Surface& surface, int kind, double X, double Y, double r,
                           platform::Colour colour) {
    double textY = Y;
    switch (kind) {
        // Kinds 1, 2 and 5 keep the text on the centre row; kinds 3 and 4 move it to the lower
        // edge, Y + r.
        case 1: surface.Circle(X, Y, r, colour); break;
        case 2:
            // The disc is filled in colour and the fill is set back to transparent, so later
            // circles stay outlines.
            surface.SetFillStyle(platform::Fill::Solid);
            surface.SetFillColor(colour);
            surface.Circle(X, Y, r, colour);
            surface.SetFillStyle(platform::Fill::Transparent);
            break;
        case 3:
            surface.Line(X - r, Y - r, X + r, Y + r, colour, platform::Box::B);
            textY = Y + r;
            break;
        case 4:
            surface.Line(X - r, Y - r, X + r, Y + r, colour, platform::Box::BF);
            textY = Y + r;
            break;
        case 5:
            surface.Line(X, Y - r, X, Y + r, colour);
            surface.Line(X - r, Y, X + r, Y, colour);
            break;
        default: break;
    }
    return textY;
}

std::vector<skydata::CustomCatShape> VisibleMapPointShapes(const std::vector<skydata::MapPoint>& points) {
    const auto shown = [](const skydata::MapPoint& point) { return point.Flag == "y"; };
    std::vector<skydata::CustomCatShape> shapes;
    // Counted first so the vector is reserved once; only Flag exactly "y" is shown, so "Y" or "y "
    // stay hidden.
    shapes.reserve(static_cast<std::size_t>(std::count_if(points.begin(), points.end(), shown)));
    for (const skydata::MapPoint& point : points) {
        if (!shown(point)) continue;
        skydata::CustomCatShape shape;
        shape.RA = point.RA;
        shape.Dec = point.Dec;
        shape.Size = point.Size;
        shape.Color = point.Color;
        shape.Name = point.Name;
        shape.Shape = point.Kind;
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

void detail::DrawUserNebulaSymbol(platform::Surface& surface, double x, double y, double r, int type,
                                  const UserNebulaSymbols& look) {
    switch (type) {
        // The colours of types 1, 2, 4 and 5 and of the cross are fixed; only the open cluster's
        // ring colour and the cross's arm come from look.
        case 1: surface.Line(x - r, y - r, x + r, y + r, kGreen, platform::Box::B); break;
        case 2:
            surface.Circle(x, y, r, kRed);
            surface.Line(x - r, y, x + r, y, kRed);
            surface.Line(x, y - r, x, y + r, kRed);
            break;
        case 3:
            surface.SetDrawStyle(platform::LineStyle::Dot);
            surface.Circle(x, y, r, look.open_cluster);
            surface.SetDrawStyle(platform::LineStyle::Solid);
            break;
        case 4: surface.Circle(x, y, r, kBlue, kGalaxyAspect); break;
        case 5:
            // Without planetary_rings, type 5 falls through to the cross of any other type; the
            // inner ring lies 2 pixels inside r.
            if (look.planetary_rings) {
                surface.Circle(x, y, r, kGreen);
                surface.Circle(x, y, r - 2, kGreen);
                break;
            }
            [[fallthrough]];
        default: {
            const double a = look.other_arm;
            surface.Line(x - a, y - a, x + a, y + a, kRed);
            surface.Line(x - a, y + a, x + a, y - a, kRed);
            break;
        }
    }
}

}  // namespace chart
