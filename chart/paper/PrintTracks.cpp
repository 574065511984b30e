// Printed tracks of solar-system bodies: the track line and the dated marks
// with their labels and comet tails, in the frame the screen draws them in.
#include "astro/AngleMath.h"
#include "chart/LineAndObjectLayerHelpers.h"
#include "chart/paper/PrintLayerPrinters.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"

namespace chart {

namespace {

constexpr double kCrossArm = 2;

// Track positions onto the page.
struct PagePlacer {
    const PrintContext& c;
    const astro::Matrix3& m;
    void ToChart(double& x, double& y, double& z) const { ToPrintChart(c, x, y, z, m); }
    PagePoint ToSurface(double x, double y, double z) const { return ToPage(c.page, x, y, z); }
    bool OnSurface(const PagePoint& p) const { return IsOnPage(c.page, p); }
};

}  // namespace

void PrintPathPoints(platform::Surface& page, const PrintContext& c, const std::vector<PathMark>& marks,
                     platform::Colour colour, const astro::Matrix3& m, bool below) {
    // Every mark of the list is a real one: the lists carry no end marker.
    detail::DrawTrackMarks(page, marks, PagePlacer{c, m}, below, colour,
                           ColourOf(c.styles.LayerStyle[kTailStyle].Color), {kCrossArm, true});
}

void PrintPaths(platform::Surface& page, const PrintContext& c, const skydata::PathSettings& settings,
                const PathListState& lists, bool below) {
    const skydata::FontStyle& style = c.styles.LayerStyle[kTrackStyle];
    const platform::Colour trackColour = ColourOf(style.Color);
    const std::vector<platform::Colour> colours = {kYellow, trackColour};
    SetPrintFont(page, style.FontSize_pt, style.FontName, style.Bold, style.Italic);
    SyncTracks(c.sources, settings);
    // The track lists are kept in the chart's own equinox (of date, or
    // carried back to J2000 without precession): no second precession.
    const astro::Matrix3& m = settings.Reference == 1 ? c.frames.HorizonToChart : c.frames.EquatorToChart;
    PrintPolyline(page, c, lists.PathVectors, colours, m, below);
    page.SetForeColor(trackColour);
    PrintPathPoints(page, c, lists.PathMarks, trackColour, m, below);
}

}  // namespace chart
