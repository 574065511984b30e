// Deep-sky objects: a symbol by type sized by the catalogued diameter, a
// label and a pick key. Every object is looked at; only those that pass the
// size and magnitude selection are projected.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "astro/AngleMath.h"
#include "chart/LineAndObjectLayerHelpers.h"
#include "chart/screen/LineAndObjectLayers.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"

namespace chart {

namespace {

// Arcminutes to radians, divided by 8: the projected radius of a disc of
// that diameter is 4000 tan(size * factor).
constexpr double kArcminToEighthRadian = 0.0000363610260832151;
// Smallest half-size in pixels of any symbol: when the catalogued diameter projects to a radius of
// 4 pixels or less, or has no size at all, the circle radius, cross arm and half box side are all
// 4.
constexpr std::int32_t kMinSymbol = 4;

// Used for dark nebulae and cluster groups.
constexpr platform::Colour kGrey = platform::Rgb(100, 100, 100);

// Two lines of half-length l through (X, Y). With l = 4 at (200, 150) they run 196..204 across and
// 146..154 down.
void Cross(platform::Surface& s, std::int32_t X, std::int32_t Y, std::int32_t l, platform::Colour c) {
    s.Line(X - l, Y, X + l, Y, c);
    s.Line(X, Y - l, X, Y + l, c);
}

// A single Line call with the box flag, from corner (X - l, Y - l) to corner (X + l, Y + l), so
// the box side is 2l.
void Box(platform::Surface& s, std::int32_t X, std::int32_t Y, std::int32_t l, platform::Colour c) {
    s.Line(X - l, Y - l, X + l, Y + l, c, platform::Box::B);
}

}  // namespace

// Each record is looked at in table order. After the selection, projection, horizon and surface
// checks, it gets a symbol chosen by SymbolOf(o.Type), a label chosen by the DSONAME setting, and
// a pick key made from its table index. Merge pen mode holds for the whole loop.
void DrawDeepSky(platform::Surface& surface, const DrawContext& context,
                 const std::vector<skydata::DeepSkyObjectRecord>& table, const astro::Matrix3& catalogToChart,
                 bool drawBelowHorizon, double fov_deg) {
    const Projector& proj = context.proj;
    const skydata::SettingsSnapshot& set = context.settings;
    surface.SetDrawMode(platform::PenMode::Merge);
    // The galaxy polygon is drawn without a colour argument, so it takes this foreground colour.
    surface.SetForeColor(ColourOf(context.styles.LayerStyle[kDeepSkyStyle].Color));
    const float limit = detail::DeepSkyLimitMag(set, context.limit_mag);
    // An object wider than a tenth of the last field is drawn whatever its magnitude. With a 60
    // degree field that threshold is 6 degrees.
    const double smallObject_deg = context.state.LastDrawFOV / 10;
    // Allocated once and reused by every galaxy.
    std::vector<platform::PointF> polygon(24);
    EllipsePolygon ellipse;

    for (std::size_t i = 0; i < table.size(); ++i) {
        const skydata::DeepSkyObjectRecord& o = table[i];
        const float size_deg = o.Size1_arcmin / 60;
        // An object is skipped only when it is both small and fainter than the limit. With a 60
        // degree field, a 1 arcmin object of magnitude 6.1 under a limit of 5 is skipped. A 420
        // arcmin (7 degree) object of magnitude 15 is kept. A size exactly at the threshold counts
        // as small.
        if (smallObject_deg >= size_deg && o.Mag > limit) continue;
        double x = o.x, y = o.y, z = o.z;
        // ToChart rewrites its arguments in place, so the const record's coordinates are copied
        // into locals first.
        proj.ToChart(x, y, z, catalogToChart);
        // Objects below the horizon (z < 0) are dropped unless below-horizon drawing is on. z == 0
        // is kept.
        if (!(z >= 0 || drawBelowHorizon)) continue;
        const Pixel p = proj.ToPixel(x, y, z);
        // Pixel radius of the catalogued diameter, where MapScale divides the fixed 4000 factor. A
        // size of 0 gives 0, so l becomes kMinSymbol.
        const double raw = detail::RoundEven(4000 * std::tan(o.Size1_arcmin * kArcminToEighthRadian) / proj.MapScale);
        const std::int32_t l = raw > kMinSymbol ? RoundPixel(raw) : kMinSymbol;
        // An object exactly on the right edge (X equal to the surface width) still passes and is
        // keyed.
        if (!proj.OnSurface(p)) continue;
        const std::int32_t X = p.X, Y = p.Y;
        using Symbol = DeepSkySymbol;
        switch (SymbolOf(o.Type)) {
            case Symbol::GlobularCluster:
                surface.Circle(X, Y, l, kRed);
                Cross(surface, X, Y, l, kRed);
                break;
            case Symbol::Galaxy: {
                // Position angle plus the angle of screen north, less 90. A position angle of 0
                // therefore lays the major axis along north on screen, and the shape turns with
                // the chart rotation.
                const double angle =
                    o.PA_deg + ScreenNorthAngle(proj, o.RA_deg, o.Dec_deg, fov_deg, catalogToChart) - 90;
                BuildEllipsePolygon(static_cast<float>(l), o.Size1_arcmin, o.Size2_arcmin, X, Y,
                                    static_cast<float>(angle), ellipse);
                // The builder's points end with a copy of the first point. Only the first 24 are
                // handed to Polygon.
                std::copy(ellipse.begin(), ellipse.begin() + 24, polygon.begin());
                surface.Polygon(polygon);
                break;
            }
            case Symbol::OpenCluster:
                // The dotted style is switched back to solid straight after the symbol, so later
                // symbols and layers draw solid.
                surface.SetDrawStyle(platform::LineStyle::Dot);
                surface.Circle(X, Y, l, kCyan);
                surface.SetDrawStyle(platform::LineStyle::Solid);
                break;
            case Symbol::DiffuseNebula: Box(surface, X, Y, l, kGreen); break;
            case Symbol::PlanetaryNebula:
                surface.Circle(X, Y, l, kGreen);
                // The inner ring is 2 pixels smaller. At the minimum l = 4 it has radius 2.
                surface.Circle(X, Y, l - 2, kGreen);
                break;
            case Symbol::ClusterNebula:
                surface.SetDrawStyle(platform::LineStyle::Dot);
                Box(surface, X, Y, l, kCyan);
                surface.SetDrawStyle(platform::LineStyle::Solid);
                break;
            case Symbol::DarkNebula: Box(surface, X, Y, l, kGrey); break;
            case Symbol::ClusterGroup:
                surface.SetDrawStyle(platform::LineStyle::Dot);
                surface.Circle(X, Y, l, kGrey);
                surface.SetDrawStyle(platform::LineStyle::Solid);
                break;
            case Symbol::Asterism: Cross(surface, X, Y, l, kCyan); break;
            // An unrecognised type draws no symbol but still falls through to the label and the
            // pick key below.
            case Symbol::None: break;
        }
        const std::string label = LabelOf(o, set.DSONAME);
        // The label starts 2 pixels right of the symbol's edge and 3 pixels above the centre. An
        // empty label prints nothing.
        if (!label.empty()) detail::PrintAt(surface, X + l + 2, Y - 3, label);
        // The key carries the index in the whole table, not a count of drawn objects. Skipped
        // records leave gaps, so a key always maps back to table[i].
        context.Add(X, Y, DeepSkyKey(static_cast<int>(i)));
    }
    // Copy mode is restored so later layers do not draw merged.
    surface.SetDrawMode(platform::PenMode::Copy);
}

void LayerDeepSky(platform::Surface& surface, DrawContext& context) {
    // Without loaded catalogs the layer draws nothing and adds no keys.
    if (!context.sources.catalogs) return;
    DrawDeepSky(surface, context, context.sources.catalogs->DeepSkyObject, context.frames.CatalogToChart,
                context.below, context.view.fov_deg);
}

}  // namespace chart
