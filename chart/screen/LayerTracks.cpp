// Tracks of solar-system bodies over time: the lines of the track list and
// the marked points with their labels.
#include "astro/AngleMath.h"
#include "chart/LineAndObjectLayerHelpers.h"
#include "chart/screen/LineAndObjectLayers.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"

namespace chart {

namespace {

constexpr double kCrossArm = 4;

// Track positions onto the screen.
struct ScreenPlacer {
    const DrawContext& context;
    const astro::Matrix3& frame;
    void ToChart(double& x, double& y, double& z) const { context.proj.ToChart(x, y, z, frame); }
    Pixel ToSurface(double x, double y, double z) const { return context.proj.ToPixel(x, y, z); }
    bool OnSurface(const Pixel& p) const { return IsOnScreen(p.X, p.Y, context.width, context.height); }
};

}  // namespace

void DrawPathMarks(platform::Surface& surface, const DrawContext& context, const std::vector<PathMark>& marks,
                   platform::Colour colour, const astro::Matrix3& frame, bool drawBelowHorizon) {
    detail::DrawTrackMarks(surface, marks, ScreenPlacer{context, frame}, drawBelowHorizon, colour,
                           ColourOf(context.styles.LayerStyle[kTailStyle].Color), {kCrossArm, false});
}

void DrawObjectPath(platform::Surface& surface, const DrawContext& context, const skydata::PathSettings& settings,
                    const PathListState& lists, const astro::Matrix3& horizonToChart,
                    const astro::Matrix3& equatorToChart, bool drawBelowHorizon) {
    const skydata::FontStyle& style = context.styles.LayerStyle[kTrackStyle];
    const platform::Colour trackColour = ColourOf(style.Color);
    const std::vector<platform::Colour> colours = {kYellow, trackColour};
    SetMapFont(surface, style.FontSize_pt, style.FontName, style.Bold, style.Italic);
    surface.SetDrawMode(platform::PenMode::Merge);
    SyncTracks(context.sources, settings);
    // Equatorial tracks are in the chart's own equinox already (of date, or
    // carried back to J2000 when precession is off), so no second precession.
    const astro::Matrix3& frame = settings.Reference == 1 ? horizonToChart : equatorToChart;
    DrawPolylines(surface, context, lists.PathVectors, colours, frame, drawBelowHorizon);
    surface.SetForeColor(trackColour);
    DrawPathMarks(surface, context, lists.PathMarks, trackColour, frame, drawBelowHorizon);
    surface.SetDrawMode(platform::PenMode::Copy);
}

void LayerTracks(platform::Surface& surface, DrawContext& context) {
    const ChartSources& sources = context.sources;
    if (!sources.path_settings || !sources.path_lists) return;
    DrawObjectPath(surface, context, *sources.path_settings, *sources.path_lists, context.frames.HorizonToChart,
                   context.frames.EquatorToChart, context.below);
}

}  // namespace chart
