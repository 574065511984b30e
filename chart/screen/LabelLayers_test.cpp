/*
 * Checks the label layers by drawing a whole chart from ChartFixture onto a RecordingSurface,
 * whose calls come back as text strings, and then searching those strings for the expected box,
 * number, symbol, glyph and label calls. The line layers are checked the other way round: the end
 * points of the recorded lines are mapped back to sky positions with ScreenToSky and compared with
 * the declination or right ascension the layer should follow. Settings, view and line list of the
 * fixture are changed between drawings, and ClearCalls empties the record so that each check sees
 * only the latest drawing.
 */
#include "chart/screen/LabelLayers.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "chart/screen/ChartTestSupport.h"

namespace chart {
namespace {

using testing::CallsStartingWith;
using testing::ChartFixture;

// The calls from the legend's font on (the legend is drawn after every
// switchable layer of this part).
std::vector<std::string> LegendCalls(const platform::RecordingSurface& s) {
    const auto& calls = s.Calls();
    // The legend's font call marks where the legend starts; if it is missing, find gives end and
    // the slice is empty, so the later searches fail instead of matching calls of other layers.
    auto it = std::find(calls.begin(), calls.end(), "Font=Tahoma,9");
    return {it, calls.end()};
}

// On a 300-row surface the legend box covers the bottom 35 rows, from row 265, and is 160 pixels
// wide for the seven numbers 0 to 6; the limit of 3 below gives six numbers and a width of 140, so
// each number adds 20 pixels.
TEST(LabelLayersTest, LegendForALimitOf6Point5) {
    ChartFixture f;
    f.settings.vmlimit = 6.5;
    platform::RecordingSurface surface(400, 300);
    f.Draw(surface);
    const auto calls = LegendCalls(surface);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Line(0,265)-(160,300),B"), calls.end());
    std::vector<std::string> numbers;
    // rfind with position 0 is a prefix test: only calls that begin with Print are kept, in
    // drawing order.
    for (const auto& c : calls)
        if (c.rfind("Print ", 0) == 0) numbers.push_back(c);
    EXPECT_EQ(numbers, (std::vector<std::string>{"Print \" 0\"", "Print \" 1\"", "Print \" 2\"", "Print \" 3\"",
                                                 "Print \" 4\"", "Print \" 5\"", "Print \" 6\""}));
    // Magnitude 0 at x = 20 with radius floor(7.5) = 7, at row round(277.5) = 278.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Circle(20,278),7,RGB(255,255,255)"), calls.end());
}

TEST(LabelLayersTest, LegendForALimitOf3) {
    ChartFixture f;
    f.settings.vmlimit = 3.0;
    // One row taller than the first test, so the box top moves to 266 and the symbol row falls on
    // a half, 278.5, which exercises the rounding.
    platform::RecordingSurface surface(400, 301);
    f.Draw(surface);
    const auto calls = LegendCalls(surface);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Line(0,266)-(140,301),B"), calls.end());
    std::vector<std::string> circles;
    std::vector<std::string> numbers;
    for (const auto& c : calls) {
        if (c.rfind("Circle(", 0) == 0) circles.push_back(c);
        if (c.rfind("Print ", 0) == 0) numbers.push_back(c);
    }
    // At a limit of 3 the numbers run from -2 up to 3, six in all.
    ASSERT_EQ(numbers.size(), 6u);
    EXPECT_EQ(numbers.front(), "Print \"-2\"");
    EXPECT_EQ(numbers.back(), "Print \" 3\"");
    // First symbol at x = 20, row round(278.5) = 278 (halves to even).
    EXPECT_EQ(circles.front().rfind("Circle(20,278),6,", 0), 0u) << circles.front();
    // The number starts one character width left of its symbol.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CurrentX=13"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CurrentY=287"), calls.end());
}

// Size classes 0 and below share the largest glyph, a plus from two pixels before to three after
// the point with a 3 by 3 box round it; class 1 is a shorter plus, class 2 a 2 by 2 box, and
// classes 3 and 7 are both a single pixel.
TEST(LabelLayersTest, GlyphsBySizeClass) {
    const struct {
        int sizeClass;
        std::vector<std::string> calls;
    } cases[] = {
        {-1, {"Line(8,10)-(13,10),RGB(1,2,3)", "Line(10,8)-(10,13),RGB(1,2,3)", "Line(9,9)-(11,11),RGB(1,2,3),B"}},
        {0, {"Line(8,10)-(13,10),RGB(1,2,3)", "Line(10,8)-(10,13),RGB(1,2,3)", "Line(9,9)-(11,11),RGB(1,2,3),B"}},
        {1, {"Line(9,10)-(12,10),RGB(1,2,3)", "Line(10,9)-(10,12),RGB(1,2,3)"}},
        {2, {"Line(10,10)-(11,11),RGB(1,2,3),B"}},
        {3, {"PSet(10,10),RGB(1,2,3)"}},
        {7, {"PSet(10,10),RGB(1,2,3)"}},
    };
    for (const auto& c : cases) {
        // A fresh surface per case, so the expected list is the whole record of that one glyph.
        platform::RecordingSurface surface(50, 50);
        DrawStarGlyph(surface, 10, 10, platform::Rgb(1, 2, 3), c.sizeClass);
        EXPECT_EQ(surface.Calls(), c.calls) << c.sizeClass;
    }
}

struct LabelFixture : ChartFixture {
    LabelFixture() { settings.viewconstname = true; }
    // The label is stored as the x, y, z that VectorOf gives for the right ascension and
    // declination, narrowed to float; visible defaults to 1, and 0 hides the label.
    void AddLabel(const std::string& text, double ra, double dec, std::uint8_t visible = 1) {
        skydata::ConstLabelRecord r;
        const testing::Vec v = testing::VectorOf(ra, dec);
        r.x = static_cast<float>(v.x);
        r.y = static_cast<float>(v.y);
        r.z = static_cast<float>(v.z);
        r.Text = text;
        r.Visible = visible;
        constellations.W.Labels.push_back(r);
    }
};

TEST(LabelLayersTest, NameLabelsCentredAndStrictlyInside) {
    LabelFixture f;
    // Ori sits at the chart centre (100, 30); Hidden is half a degree away but flagged invisible.
    f.AddLabel("Ori", 100, 30);
    f.AddLabel("Hidden", 100.5, 30, 0);
    platform::RecordingSurface probe(400, 300);
    // The probe drawing comes first, so the chart has been drawn once with this view before
    // ScreenToSky converts a pixel into a sky point.
    f.Draw(probe);
    // A label exactly on the right edge: the sky point under pixel (400, 150).
    double lon, lat;
    // Pixel x = 400 equals the surface width, so a label there lies on the border, not strictly
    // inside, and must be left out.
    ScreenToSky(400, 150, 100, 30, lon, lat, false);
    f.AddLabel("Edge", lon, lat);
    platform::RecordingSurface surface(400, 300);
    f.Draw(surface);
    const auto& calls = surface.Calls();
    const auto ori = std::find(calls.begin(), calls.end(), "Print \"Ori\"");
    ASSERT_NE(ori, calls.end());
    // 3 characters of 7: w = 21, w \ 2 = 10; h = 12 \ 2 = 6.
    EXPECT_EQ(*(ori - 2), "CurrentX=" + std::to_string(200 - 10));
    EXPECT_EQ(*(ori - 1), "CurrentY=" + std::to_string(150 - 6));
    // Hidden is skipped for its Visible flag of 0, Edge for lying on the border.
    EXPECT_TRUE(CallsStartingWith(surface, "Print \"Hidden\"").empty());
    EXPECT_TRUE(CallsStartingWith(surface, "Print \"Edge\"").empty());
}

// End points of the lines of a recording, as sky positions of the chart.
std::vector<SkyPoint> LineEnds(const platform::RecordingSurface& s, double lon0, double lat0, int w, int h) {
    std::vector<SkyPoint> out;
    for (const auto& call : CallsStartingWith(s, "Line(")) {
        int x1, y1, x2, y2;
        // Calls whose four numbers do not parse are skipped, so Line calls of any other form add
        // nothing.
        if (std::sscanf(call.c_str(), "Line(%d,%d)-(%d,%d)", &x1, &y1, &x2, &y2) != 4) continue;
        for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            // Only end points on the surface are mapped back; the rest give no sky position to
            // compare.
            if (!IsOnScreen(x, y, w, h)) continue;
            SkyPoint p;
            ScreenToSky(x, y, lon0, lat0, p.lon_deg, p.lat_deg, false);
            out.push_back(p);
        }
    }
    return out;
}

TEST(LabelLayersTest, CircleOfPerpetualVisibilityAt37Point5) {
    ChartFixture f;
    // Latitude 37.5 puts the circle of perpetual visibility at declination 90 - 37.5 = 52.5, and
    // the view is centred on that circle.
    f.settings.cpolar = true;
    f.view.lat_deg = 37.5;
    f.view.fov_deg = 4;  // a pixel is 0.007 degrees
    f.view.center_lon_deg = 45;
    f.view.center_lat_deg = 52.5;
    platform::RecordingSurface surface(600, 600);
    f.Draw(surface);
    const auto ends = LineEnds(surface, 45, 52.5, 600, 600);
    ASSERT_GE(ends.size(), 2u);
    // 0.01 degrees is about 1.4 pixels at 0.007 degrees per pixel.
    for (const SkyPoint& p : ends) EXPECT_NEAR(p.lat_deg, 52.5, 0.01);

    // Below the horizon allowed (the equatorial chart): the circle of
    // declination -52.5 is added.
    f.view.center_lat_deg = -52.5;
    // ClearCalls keeps only the second drawing's calls in the record.
    surface.ClearCalls();
    f.Draw(surface);
    const auto south = LineEnds(surface, 45, -52.5, 600, 600);
    ASSERT_GE(south.size(), 2u);
    for (const SkyPoint& p : south) EXPECT_NEAR(p.lat_deg, -52.5, 0.01);
}

TEST(LabelLayersTest, MansionMeridiansRunAlongTheirRightAscension) {
    ChartFixture f;
    f.settings.ipsoodo = true;
    f.view.lat_deg = 37.5;
    f.view.fov_deg = 10;
    // The view is centred on the first mansion's right ascension at the equator, so its meridian
    // runs down the middle of the surface; at latitude 37.5 it spans declinations 52.5 to -52.5.
    f.view.center_lon_deg = f.mansions[0];
    f.view.center_lat_deg = 0;
    platform::RecordingSurface surface(500, 500);
    f.Draw(surface);
    const auto ends = LineEnds(surface, f.mansions[0], 0, 500, 500);
    ASSERT_GT(ends.size(), 4u);
    // 0.02 degrees is one pixel of a 10-degree field over 500 pixels.
    for (const SkyPoint& p : ends) EXPECT_NEAR(p.lon_deg, f.mansions[0], 0.02);

    // At the pole the span 90 - |latitude| is empty: nothing, and no endless loop.
    f.view.lat_deg = 90;
    surface.ClearCalls();
    f.Draw(surface);
    EXPECT_TRUE(LineEnds(surface, f.mansions[0], 0, 500, 500).empty());
}

TEST(LabelLayersTest, UserDrawnLines) {
    ChartFixture f;
    f.lines.clear();
    f.lines.push_back({99, 29, 101, 31, platform::Rgb(10, 20, 30), "a"});
    f.lines.push_back({});  // the empty element draws nothing
    platform::RecordingSurface surface(400, 300);
    ChartSources sources = f.Sources();
    // The flag is set on the sources passed to DrawMap, so both drawings share everything else.
    sources.drawn_lines_shown = true;
    DrawMap(surface, f.view, sources);
    const auto lines = CallsStartingWith(surface, "Line(");
    std::vector<std::string> coloured;
    for (const auto& l : lines)
        if (l.ends_with("RGB(10,20,30)")) coloured.push_back(l);
    // Exactly one line in that colour: the first element draws once and the empty element adds
    // none.
    EXPECT_EQ(coloured.size(), 1u);
    sources.drawn_lines_shown = false;
    surface.ClearCalls();
    DrawMap(surface, f.view, sources);
    for (const auto& l : CallsStartingWith(surface, "Line(")) EXPECT_FALSE(l.ends_with("RGB(10,20,30)"));
}

}  // namespace
}  // namespace chart
