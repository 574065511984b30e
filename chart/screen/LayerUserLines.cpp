// Straight lines of user catalogues and the lines the user drew.
#include "astro/AngleMath.h"
#include "chart/screen/Layers.h"
#include "chart/RenderUtils.h"
#include "chart/screen/UserLines.h"

namespace chart {

// Each record is projected end by end and drawn as a single straight screen segment in the
// record's own colour. It is skipped only when both ends are in the hidden hemisphere and
// below-horizon drawing is off. The merge pen is restored to copy afterwards, so later layers draw
// normally.
void DrawLnLines(platform::Surface& surface, const DrawContext& context,
                 const std::vector<skydata::CustomCatLine>& lines, const astro::Matrix3& frame,
                 bool drawBelowHorizon) {
    const Projector& proj = context.proj;
    surface.SetDrawMode(platform::PenMode::Merge);
    for (const skydata::CustomCatLine& line : lines) {
        double x1, y1, z1, x2, y2, z2;
        astro::SphericalToCartesian(line.RA1, line.Dec1, x1, y1, z1);
        astro::SphericalToCartesian(line.RA2, line.Dec2, x2, y2, z2);
        proj.ToChart(x1, y1, z1, frame);
        proj.ToChart(x2, y2, z2, frame);
        if (!(z1 >= 0 || z2 >= 0 || drawBelowHorizon)) continue;
        const Pixel p1 = proj.ToPixel(x1, y1, z1);
        const Pixel p2 = proj.ToPixel(x2, y2, z2);
        if (EitherOnScreen(p1.X, p1.Y, p2.X, p2.Y, context.width, context.height)) {
            surface.Line(p1.X, p1.Y, p2.X, p2.Y, ColourOf(line.Color));
        }
    }
    surface.SetDrawMode(platform::PenMode::Copy);
}

// Converts the drawn lines into catalogue-line records so they share the same projection and
// culling.
void DrawUserLines(platform::Surface& surface, const DrawContext& context,
                   const std::vector<skydata::DrawnLine>& lines, const astro::Matrix3& catalogToChart,
                   bool drawBelowHorizon) {
    DrawLnLines(surface, context, skydata::DrawnLineRecords(lines), catalogToChart, drawBelowHorizon);
}

}  // namespace chart

namespace chart {

// Without a drawn-line list the layer draws nothing.
void LayerUserLines(platform::Surface& surface, DrawContext& context) {
    if (!context.sources.drawn_lines) return;
    DrawUserLines(surface, context, *context.sources.drawn_lines, context.frames.CatalogToChart, context.below);
}

}  // namespace chart
