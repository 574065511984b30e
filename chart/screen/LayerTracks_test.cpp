/*
 * Tests the track layer by drawing a `Fixture2` chart onto a recording surface and reading back
 * its logged lines, printed labels, pen-mode calls and screen keys. `TrackFixture` turns the
 * tracks gate on and gives styles 10 and 5 distinct colours. Each test then fills
 * `tracks.PathMarks` or `tracks.PathVectors`, calls `Draw2` and checks pixel positions and
 * colours. The expected coordinates come from the 4-pixel cross arm. On a 401×301 surface the
 * centre pixel is (200,150), so a mark there has arms from 146 to 154 and 196 to 204 and a label
 * at (204,150).
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "astro/Coordinates.h"
#include "chart/screen/LineAndObjectLayerTestSupport.h"

namespace chart {
namespace {

using namespace testing;

// `ViewPath` passes the tracks gate. The style-10 colour is the one the tests expect on mark
// crosses and on lines with colour index 1. The style-5 colour is the one expected on comet tails.
struct TrackFixture : Fixture2 {
    TrackFixture() {
        settings.ViewPath = true;
        styles.LayerStyle[10].Color = skydata::RgbColor(0, 100, 200);
        styles.LayerStyle[5].Color = skydata::RgbColor(50, 60, 70);
    }
    // Builds a mark with only its position and label set, so it has no tail unless a test adds
    // one.
    static PathMark Mark(double ra, double dec, const char* label) {
        PathMark m;
        m.RA = ra;
        m.Dec = dec;
        m.Label = label;
        return m;
    }
};

// One mark yields exactly two lines, vertical then horizontal, and one label at the right arm's
// end. Adding a second mark doubles the labels.
TEST(TracksTest, EveryMarkIsDrawnEvenASingleOne) {
    TrackFixture f;
    f.tracks.PathMarks = {TrackFixture::Mark(100, 30, "화성 2008/5/20")};
    platform::RecordingSurface surface(401, 301);
    f.Draw2(surface);
    const std::vector<LoggedLine> lines = Lines(surface);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x1, 200);
    EXPECT_EQ(lines[0].y1, 146);
    EXPECT_EQ(lines[0].y2, 154);
    EXPECT_EQ(lines[1].x1, 196);
    EXPECT_EQ(lines[1].x2, 204);
    EXPECT_EQ(lines[0].colour, Rgb(0, 100, 200));
    const std::vector<PrintedAt> labels = PrintPositions(surface);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].x, 204);
    EXPECT_EQ(labels[0].y, 150);
    EXPECT_EQ(labels[0].text, "화성 2008/5/20");

    // Two marks: both.
    f.tracks.PathMarks.push_back(TrackFixture::Mark(101, 30, "b"));
    // Clearing the log makes the second count see only the prints from the second draw.
    surface.ClearCalls();
    f.Draw2(surface);
    EXPECT_EQ(Printed(surface).size(), 2u);
    // Track marks register no screen keys.
    EXPECT_TRUE(f.Keys().empty());
}

// The third line is the tail. It starts at the mark's x and runs upward, because the tail lies 3
// degrees further north at Dec 33, so its end is above y 140.
TEST(TracksTest, CometMarkCarriesItsTailInTheCometColour) {
    TrackFixture f;
    PathMark m = TrackFixture::Mark(100, 30, "");
    m.TailRA = 100;
    m.TailDec = 33;
    m.HasTail = 1;
    f.tracks.PathMarks = {m};
    platform::RecordingSurface surface(401, 301);
    f.Draw2(surface);
    const std::vector<LoggedLine> lines = Lines(surface);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].colour, Rgb(50, 60, 70));
    EXPECT_EQ(lines[2].x1, 200);
    EXPECT_LT(lines[2].y2, 140);
}

// Points flagged 1 begin a new line, so four points give two segments. Each segment's colour is
// taken from its second point's `ColorIndex` into the list {yellow, track colour}: index 1 gives
// the track colour and index 0 gives yellow.
TEST(TracksTest, LinesTakeTheirColourAndBreakAtNewLines) {
    TrackFixture f;
    f.tracks.PathVectors = {OutlinePoint(98, 30, 1), OutlinePoint(100, 30, 0), OutlinePoint(102, 30, 1),
                               OutlinePoint(104, 30, 0)};
    f.tracks.PathVectors[1].ColorIndex = 1;
    f.tracks.PathVectors[3].ColorIndex = 0;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    const std::vector<LoggedLine> lines = Lines(surface);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colour, Rgb(0, 100, 200));
    EXPECT_EQ(lines[1].colour, Rgb(255, 255, 0));
    // Merge pen while the tracks are drawn, copy pen afterwards.
    const std::vector<std::string> calls = ChartCalls(surface);
    // The copy-mode call is searched for only after the first merge-mode call, which checks that
    // the pen is restored after the tracks are drawn.
    const auto first = std::find(calls.begin(), calls.end(), "DrawMode=15");
    ASSERT_NE(first, calls.end());
    EXPECT_NE(std::find(first, calls.end(), "DrawMode=13"), calls.end());
}

// If equatorial tracks were precessed a second time, the mark would drift off the star by about 25
// years of precession. The cross is drawn last, so the vertical arm is the second-last line, and
// its top lies 4 pixels above the star.
TEST(TracksTest, EquatorialTracksArePrecessedOnlyOnce) {
    // Precession off in 2025: the track points are J2000, like the catalogue;
    // a track point and a star at the same J2000 place coincide.
    TrackFixture f;
    f.view.jd_local = 2460676.5;  // 2025 January 1
    f.settings.calcprecession = false;
    f.settings.viewstar = true;
    f.settings.vmlimit = 6;
    f.view.fov_deg = 10;
    f.AddBrightStar(6, 100, 30, 1.0f);
    f.tracks.PathMarks = {TrackFixture::Mark(100, 30, "m")};
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    // The only key is the star's, since marks add none.
    ASSERT_EQ(f.Keys().size(), 1u);
    const ScreenObject star = Chart().ScreenObjects[0];
    const std::vector<LoggedLine> lines = Lines(surface);
    ASSERT_FALSE(lines.empty());
    const LoggedLine& vertical = lines[lines.size() - 2];
    EXPECT_EQ(vertical.x1, star.X);
    EXPECT_EQ(vertical.y1, star.Y - 4);
}

// Reference 1 selects the horizon frame. `SyncWithChart` makes each draw recompute the tracks
// through `recomputeTracks`, and turning it off stops the recompute, so the count stays at 1. The
// mark at azimuth 180, altitude 30 matches the view centre, so its label sits at (204,150).
TEST(TracksTest, HorizontalTracksAndRecomputingWithTheChart) {
    TrackFixture f;
    f.view.coord_sys = "a";
    f.view.center_lon_deg = 180;
    f.view.center_lat_deg = 30;
    f.pathSettings.Reference = 1;
    f.pathSettings.SyncWithChart = true;
    int computed = 0;
    f.recomputeTracks = [&](const skydata::PathSettings&) {
        ++computed;
        f.tracks.PathMarks = {TrackFixture::Mark(180, 30, "az 180 alt 30")};
    };
    platform::RecordingSurface surface(401, 301);
    f.Draw2(surface);
    EXPECT_EQ(computed, 1);
    const std::vector<PrintedAt> labels = PrintPositions(surface);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].x, 204);  // the mark sits at the centre
    EXPECT_EQ(labels[0].y, 150);

    f.pathSettings.SyncWithChart = false;
    f.Draw2(surface);
    EXPECT_EQ(computed, 1);
}

}  // namespace
}  // namespace chart
