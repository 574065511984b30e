// Printed tracks on a recording page: marks, labels, tails, the horizon and
// the recomputation through the page's sources.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/Coordinates.h"
#include "chart/PathLists.h"
#include "chart/paper/PrintTestSupport.h"
#include "skydata/PathBodies.h"

namespace chart {
namespace {

using testing::CallsStartingWith;
using testing::IndexOf;
using testing::NumbersOf;
using testing::PageOf;
using testing::PrintFixture;
using testing::WherePrinted;

// Builds a track vertex from longitude and latitude. Flag 1 starts a new polyline. ColorIndex 1
// picks the second entry of the colour list PrintPaths passes, which is the track style's colour
// rather than yellow.
PathVector VectorAt(double lon, double lat, bool newLine) {
    PathVector v;
    astro::SphericalToCartesian(lon, lat, v.x, v.y, v.z);
    v.Flag = newLine ? 1 : 0;
    v.ColorIndex = 1;
    return v;
}

// Ready turns this fixture's page and settings into the PrintContext the printers take.
struct TrackFixture : PrintFixture {
    PrintContext Ready() { return testing::ReadyContext(*this); }
};

// Style 10 is expected to colour the plus signs and the foreground, and style 5 the tail, so the
// two get colours the checks can tell apart. Only mark c has a tail flag, and its tail ends at RA
// 150.
TEST(PrintTracksTest, EveryMarkWithItsLabelAndTail) {
    TrackFixture f;
    f.styles.LayerStyle[10].Color = skydata::RgbColor(0, 0, 200);
    f.styles.LayerStyle[5].Color = skydata::RgbColor(200, 0, 0);
    const PrintContext c = f.Ready();
    PathListState lists;
    lists.PathMarks = {PathMark{100, 30, "a", 0, 0, 0}, PathMark{102, 30, "b", 0, 0, 0},
                       PathMark{104, 30, "c", 150, 30, 1}};
    skydata::PathSettings settings;
    PrintPaths(f.page, c, settings, lists, true);
    const auto lines = CallsStartingWith(f.page, "Line(");
    ASSERT_EQ(lines.size(), 7u);  // three plus signs and one tail
    for (const char* label : {"a", "b", "c"}) {
        const auto at = WherePrinted(f.page, label);
        ASSERT_TRUE(at.found) << label;
        const long printed = IndexOf(f.page, std::string("Print \"") + label + "\"");
        // Four and three calls before each label come the upright and across arms of its plus
        // sign, each 4 long (arm 2 on each side). The label starts at the upright's x plus 2, the
        // cross's right end, at the across arm's height.
        const auto upright = NumbersOf(f.page.Calls()[static_cast<std::size_t>(printed) - 4]);
        const auto across = NumbersOf(f.page.Calls()[static_cast<std::size_t>(printed) - 3]);
        EXPECT_NEAR(upright[3] - upright[1], 4, 1e-4);
        EXPECT_NEAR(across[2] - across[0], 4, 1e-4);
        EXPECT_NEAR(at.x, upright[0] + 2, 1e-4) << label;
        EXPECT_NEAR(at.y, across[1], 1e-4) << label;
        EXPECT_NE(f.page.Calls()[static_cast<std::size_t>(printed) - 4].find("RGB(0,0,200)"), std::string::npos);
    }
    // The tail runs to its end off the page, in the comets' colour.
    const PagePoint tailEnd = PageOf(c, 150, 30, c.frames.EquatorToChart);
    // Default settings leave Reference other than 1, so the tail end is found through the
    // equatorial frame. The tail is the last Line call.
    const auto tail = NumbersOf(lines.back());
    EXPECT_NEAR(tail[2], tailEnd.X, 1e-3);
    EXPECT_NEAR(tail[3], tailEnd.Y, 1e-3);
    EXPECT_NE(lines.back().find("RGB(200,0,0)"), std::string::npos);
    EXPECT_GE(IndexOf(f.page, "ForeColor=RGB(0,0,200)"), 0);
}

// Prints a whole page with and without SyncWithChart and counts calls of the page's recompute
// hook, which must receive the very settings object the page holds.
TEST(PrintTracksTest, SyncWithChartRecomputesOncePerPage) {
    for (const bool sync : {true, false}) {
        TrackFixture f;
        f.settings.ViewPath = true;
        skydata::PathSettings settings;
        settings.SyncWithChart = sync;
        int computed = 0;
        ChartSources s = f.Sources();
        s.path_settings = &settings;
        s.recompute_tracks = [&](const skydata::PathSettings& asked) {
            EXPECT_EQ(&asked, &settings);
            ++computed;
        };
        EXPECT_FALSE(PrintChartPage(f.page, f.print, s));
        EXPECT_EQ(computed, sync ? 1 : 0);
    }
}

// A horizon page centred at azimuth 180, altitude 10, with nothing drawn below the horizon.
// Reference 1 below makes PrintPaths use the horizon frame for the lists.
TEST(PrintTracksTest, BelowTheHorizonTheMarkGoesAndTheLineBreaks) {
    TrackFixture f;
    f.print.coord_sys = std::string(1, 'a');
    f.print.center_lon_deg = 180;
    f.print.center_lat_deg = 10;
    f.settings.underhorizon = 0;
    const PrintContext c = f.Ready();
    ASSERT_FALSE(c.below);
    PathListState lists;
    // The third vertex lies at altitude -5, so the segments into and out of it go. The lone vertex
    // at 185 then makes no segment, which leaves only 170 to 175.
    lists.PathVectors = {VectorAt(170, 10, true), VectorAt(175, 10, false), VectorAt(180, -5, false),
                         VectorAt(185, 10, false)};
    // The mark below the horizon loses both its label and its tail.
    lists.PathMarks = {PathMark{170, 10, "up", 0, 0, 0}, PathMark{180, -5, "down", 185, 20, 1}};
    skydata::PathSettings settings;
    settings.Reference = 1;
    PrintPaths(f.page, c, settings, lists, c.below);
    EXPECT_TRUE(WherePrinted(f.page, "up").found);
    EXPECT_FALSE(WherePrinted(f.page, "down").found);
    const auto lines = CallsStartingWith(f.page, "Line(");
    ASSERT_EQ(lines.size(), 3u);  // the segment 170-175 and the plus sign of "up"
    const PagePoint a = PageOf(c, 170, 10, c.frames.HorizonToChart);
    const PagePoint b = PageOf(c, 175, 10, c.frames.HorizonToChart);
    const auto first = NumbersOf(lines[0]);
    EXPECT_NEAR(first[0], a.X, 1e-3);
    EXPECT_NEAR(first[2], b.X, 1e-3);
    const auto upright = NumbersOf(lines[1]);
    EXPECT_NEAR(upright[0], a.X, 1e-3);
    // The upright arm starts 2, the cross arm, short of the mark's y.
    EXPECT_NEAR(upright[1] + 2, a.Y, 1e-3);
}

}  // namespace
}  // namespace chart
