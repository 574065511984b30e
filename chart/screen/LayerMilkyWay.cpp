// Milky Way outline, constellation boundaries and constellation figures: line
// layers of catalogue-frame tables that add nothing to the pick list.
#include <algorithm>

#include "astro/AngleMath.h"
#include "chart/LineAndObjectLayerHelpers.h"
#include "chart/screen/LineAndObjectLayers.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"
#include "skydata/Constellations.h"

namespace chart {

// Draws an outline as runs of segments in table order. Each point is turned into the chart frame
// and projected. A segment joins it to the previous point unless the pen is up or the point's Flag
// starts a new run. When drawBelowHorizon is false, a point below the horizon (z < 0) lifts the
// pen, so no segment spans it. A segment is drawn only if EitherOnScreen accepts its ends, but the
// previous point is updated either way.
void DrawPolylines(platform::Surface& surface, const DrawContext& context,
                   const std::vector<skydata::MilkyWayPointRecord>& points,
                   const std::vector<platform::Colour>& colours, const astro::Matrix3& frame,
                   bool drawBelowHorizon) {
    // Without this return, colours.size() - 1 below would wrap around.
    if (colours.empty()) return;
    const Projector& proj = context.proj;
    bool penDown = false;
    Pixel previous;
    for (const skydata::MilkyWayPointRecord& point : points) {
        double x = point.x, y = point.y, z = point.z;
        proj.ToChart(x, y, z, frame);
        if (!drawBelowHorizon && z < 0) {
            penDown = false;
            continue;
        }
        const Pixel p = proj.ToPixel(x, y, z);
        // Example from the tests: with Flags 1, 0, 1, 0 there are two runs of two points, so two
        // lines are drawn.
        if (point.Flag != 0 || !penDown) {
            penDown = true;
        } else if (EitherOnScreen(previous.X, previous.Y, p.X, p.Y, context.width, context.height)) {
            // A ColorIndex past the table takes its last colour; with two colours, index 5 uses
            // colours[1].
            const std::size_t index = std::min<std::size_t>(point.ColorIndex, colours.size() - 1);
            surface.Line(previous.X, previous.Y, p.X, p.Y, colours[index]);
        }
        previous = p;
    }
}

// BoundaryFrame derives the matrix the boundary points are turned by from the catalogue-to-chart
// frame. ForEachBoundaryPiece hands over each pair of points to be joined, and DrawLongLine draws
// the edge between their RA/Dec positions within the sky window.
void DrawBoundaries(platform::Surface& surface, const DrawContext& context,
                    const std::vector<skydata::BoundaryPointRecord>& points, platform::Colour colour,
                    const astro::Matrix3& catalogToChart, bool drawBelowHorizon) {
    const astro::Matrix3 m = detail::BoundaryFrame(catalogToChart);
    const SkyWindow window(context.proj, m, context.width, context.height);
    detail::ForEachBoundaryPiece(points, [&](const skydata::BoundaryPointRecord& p,
                                             const skydata::BoundaryPointRecord& q) {
        DrawLongLine(surface, context.proj, window, p.RA_deg, p.Dec_deg, q.RA_deg, q.Dec_deg, colour, m, drawBelowHorizon,
                     context.width, context.height);
    });
}

// Draws each visible figure line in one colour with the merge pen, 2 pixels wide when bold.
void DrawConstellationLines(platform::Surface& surface, const DrawContext& context,
                            const std::vector<skydata::ConstLineRecord>& lines, platform::Colour colour,
                            const astro::Matrix3& catalogToChart, bool drawBelowHorizon, bool bold) {
    const Projector& proj = context.proj;
    surface.SetForeColor(colour);
    surface.SetDrawMode(platform::PenMode::Merge);
    surface.SetDrawWidth(bold ? 2 : 1);
    // A line is drawn only with an end on the screen.
    const SkyWindow window(proj, catalogToChart, context.width, context.height);
    for (const skydata::ConstLineRecord& line : lines) {
        if (line.Visible == 0) continue;
        // The sky-window check is a cheap filter that runs before any projection.
        if (!window.MayShow(line.x1, line.y1, line.z1) && !window.MayShow(line.x2, line.y2, line.z2)) continue;
        double x1 = line.x1, y1 = line.y1, z1 = line.z1;
        double x2 = line.x2, y2 = line.y2, z2 = line.z2;
        proj.ToChart(x1, y1, z1, catalogToChart);
        proj.ToChart(x2, y2, z2, catalogToChart);
        // A line with either end below the horizon is dropped whole, not clipped, unless drawing
        // below the horizon is on.
        if (!((z1 >= 0 && z2 >= 0) || drawBelowHorizon)) continue;
        const Pixel p1 = proj.ToPixel(x1, y1, z1);
        const Pixel p2 = proj.ToPixel(x2, y2, z2);
        if (EitherOnScreen(p1.X, p1.Y, p2.X, p2.Y, context.width, context.height)) {
            surface.Line(p1.X, p1.Y, p2.X, p2.Y);
        }
    }
    // Width 1 and the copy pen are restored here, so later layers do not inherit the merge pen or
    // a bold width.
    surface.SetDrawWidth(1);
    surface.SetDrawMode(platform::PenMode::Copy);
}

void LayerMilkyWay(platform::Surface& surface, DrawContext& context) {
    if (!context.sources.constellations) return;
    const auto& lineColours = context.styles.LineColorTable;
    // Entry 0 is the Milky Way colour and entry 1 the boundary colour; each point's ColorIndex
    // picks between them.
    const std::vector<platform::Colour> colours = {ColourOf(lineColours[kMilkyWayColour]),
                                                   ColourOf(lineColours[kBoundaryColour])};
    DrawPolylines(surface, context, context.sources.constellations->MilkyWayPoint, colours,
                  context.frames.CatalogToChart, context.below);
}

void LayerBoundaries(platform::Surface& surface, DrawContext& context) {
    if (!context.sources.constellations) return;
    DrawBoundaries(surface, context, context.sources.constellations->BoundaryPoint,
                   ColourOf(context.styles.LineColorTable[kBoundaryColour]), context.frames.CatalogToChart,
                   context.below);
}

// Only the western figures follow boldline; the Korean and old-map figures are always drawn 1
// pixel wide.
void LayerWesternLines(platform::Surface& surface, DrawContext& context) {
    if (!context.sources.constellations) return;
    DrawConstellationLines(surface, context, context.sources.constellations->W.Lines,
                           ColourOf(context.styles.LineColorTable[kWesternLineColour]),
                           context.frames.CatalogToChart, context.below, context.settings.boldline);
}

void LayerKoreanLines(platform::Surface& surface, DrawContext& context) {
    if (!context.sources.constellations) return;
    DrawConstellationLines(surface, context, context.sources.constellations->E.Lines,
                           ColourOf(context.styles.LineColorTable[kKoreanLineColour]),
                           context.frames.CatalogToChart, context.below, false);
}

void LayerOldMapLines(platform::Surface& surface, DrawContext& context) {
    if (!context.sources.constellations) return;
    DrawConstellationLines(surface, context, context.sources.constellations->O.Lines,
                           ColourOf(context.styles.LineColorTable[kOldMapLineColour]),
                           context.frames.CatalogToChart, context.below, false);
}

}  // namespace chart
