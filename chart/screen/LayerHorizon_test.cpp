/*
 * Tests for the horizon and centre-mark layers: the haze colour and the segment margin test, the
 * ground and glow bands below and just above altitude 0, the horizon line with its compass labels,
 * and the finder circles, picture and cross drawn at the chart centre. Each test sets up a
 * fixture, draws it with Draw2 and then checks the result. Most draw into a RecordingSurface and
 * read back the logged calls with the support helpers. The all-sky test draws into an ImageSurface
 * and reads pixels instead, so it needs the Qt application first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart/screen/LineAndObjectLayerTestSupport.h"
#include "platform/ImageSurface.h"
#include "platform/QtTestApp.h"

namespace chart {
namespace {

using namespace testing;

// A horizontal view (coord_sys "a", as in the Milky Way tests) centred on azimuth 180 at altitude
// 0, so the horizon runs through the screen centre. HorizonTest checks this as row 150 of a
// 300-high surface.
struct HorizonFixture : Fixture2 {
    HorizonFixture() {
        view.coord_sys = "a";
        view.center_lon_deg = 180;
        view.center_lat_deg = 0;
        view.fov_deg = 60;
    }
};

// Polygons logged with the fill colour in force at each.
struct FilledPolygon {
    std::string fill;
    std::vector<platform::PointF> points;
};
// Walks the calls in drawing order and remembers the latest fill colour, so each polygon is paired
// with the colour in force when it was drawn. A polygon drawn before any FillColor call gets an
// empty string.
std::vector<FilledPolygon> FilledPolygons(const platform::RecordingSurface& surface) {
    std::vector<FilledPolygon> out;
    std::string fill;
    for (const std::string& call : ChartCalls(surface)) {
        // rfind(prefix, 0) == 0 is a prefix test, and "FillColor=" is 10 characters long, so
        // substr(10) keeps only the colour text.
        if (call.rfind("FillColor=", 0) == 0) fill = call.substr(10);
        if (call.rfind("Polygon", 0) == 0) out.push_back({fill, PolygonPoints(call)});
    }
    return out;
}

// The cases expect these rules. A zero red or green channel becomes 15, and a non-zero one is
// kept. Blue is 1.5 times the channel, with 15 used for zero, rounded half to even and capped at
// 255. Traced: 0 gives 15 × 1.5 = 22.5, which becomes 22; 41 gives 61.5, which becomes 62; 180
// gives 270, which becomes 255.
TEST(HorizonHazeColourTest, RaisesEmptyChannelsAndStrengthensBlue) {
    struct Case {
        platform::Colour sky, haze;
    } cases[] = {
        {platform::Rgb(0, 0, 0), platform::Rgb(15, 15, 22)},        // 22.5 rounds to even
        {platform::Rgb(0, 10, 0), platform::Rgb(15, 10, 22)},
        {platform::Rgb(100, 200, 180), platform::Rgb(100, 200, 255)},  // 270 limited
        {platform::Rgb(20, 30, 41), platform::Rgb(20, 30, 62)},     // 61.5 rounds to even
    };
    for (const Case& c : cases) EXPECT_EQ(HorizonHazeColour(c.sky), c.haze) << platform::RgbText(c.sky);
}

// On a 100 × 100 screen a segment counts as near when an end lies less than 50 pixels outside it.
// The end (-49, 10) passes and (-50, 10) fails; on the far side 149 passes and 150 fails.
TEST(SegmentNearScreenTest, MarginOfFiftyPixels) {
    EXPECT_TRUE(SegmentNearScreen(-49, 10, -500, -500, 100, 100));
    EXPECT_FALSE(SegmentNearScreen(-50, 10, -500, -500, 100, 100));
    EXPECT_TRUE(SegmentNearScreen(-500, -500, 149, 149, 100, 100));
    EXPECT_FALSE(SegmentNearScreen(-500, -500, 150, 10, 100, 100));
}

TEST(GroundTest, GroundBelowTheHorizonAndGlowUpTo13Degrees) {
    HorizonFixture f;
    f.settings.showground = true;
    f.settings.AtmoEff = true;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    // The colour every ground polygon is expected to be filled with, here and in the all-sky pixel
    // test.
    const std::string ground = Rgb(0, 64, 0);
    const std::string haze = platform::RgbText(HorizonHazeColour(Chart().SkyBackColor));
    const std::vector<FilledPolygon> polygons = FilledPolygons(surface);
    ASSERT_FALSE(polygons.empty());
    std::size_t groundCount = 0, glowCount = 0;
    bool hazeAtHorizon = false;
    for (const FilledPolygon& p : polygons) {
        // Every band is expected to be at least a quadrilateral.
        ASSERT_GE(p.points.size(), 4u);
        // The bounds start inverted, so the first vertex sets both.
        double low = 90, high = -90;
        for (const platform::PointF& q : p.points) {
            // SkyAt maps a pixel back to the sky; in this view lat_deg is altitude.
            const SkyPoint s = SkyAt(q.x, q.y);
            low = std::min(low, s.lat_deg);
            high = std::max(high, s.lat_deg);
        }
        // Vertices are whole pixels: about 0.2 degree at this scale.
        if (p.fill == ground) {
            ++groundCount;
            EXPECT_LE(high, 0.3);
        } else {
            ++glowCount;
            EXPECT_GE(low, -0.3);
            EXPECT_LE(high, 13.3);
            // A glow band whose lowest vertex is within the pixel tolerance of altitude 0 is the
            // band on the horizon, and it must carry the haze colour.
            if (low < 0.3) {
                hazeAtHorizon = true;
                EXPECT_EQ(p.fill, haze);
            }
        }
    }
    EXPECT_GT(groundCount, 0u);
    EXPECT_GT(glowCount, 0u);
    EXPECT_TRUE(hazeAtHorizon);
    // Transparent fill again after the last band.
    const std::vector<std::string> calls = ChartCalls(surface);
    // A reverse iterator minus one moves forward in drawing order, so *(last - 1) is the call made
    // right after the final polygon.
    const auto last = std::find_if(calls.rbegin(), calls.rend(),
                                   [](const std::string& c) { return c.rfind("Polygon", 0) == 0; });
    ASSERT_NE(last, calls.rend());
    EXPECT_EQ(*(last - 1), "FillStyle=1");
}

// The field is centred 60 degrees up with a 40-degree field, so it stays above altitude 0 and
// neither ground polygons nor horizon lines may appear.
TEST(GroundTest, ViewWhollyAboveTheHorizonHasNoGroundAndNoHorizon) {
    HorizonFixture f;
    f.view.center_lat_deg = 60;
    f.view.fov_deg = 40;
    f.settings.showground = true;
    f.settings.AtmoEff = false;
    f.settings.drawhorizon = true;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    EXPECT_TRUE(ChartCallsStartingWith(surface, "Polygon").empty());
    EXPECT_TRUE(Lines(surface).empty());
}

// Centred at -80 with a 60-degree field, the nadir lies 10 degrees from the centre. Some filled
// vertex must therefore reach below -89.
TEST(GroundTest, NadirRegionIsFilledDownToMinus90) {
    HorizonFixture f;
    f.view.center_lat_deg = -80;
    f.view.fov_deg = 60;
    f.settings.showground = true;
    f.settings.AtmoEff = false;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    double lowest = 0;
    for (const FilledPolygon& p : FilledPolygons(surface))
        for (const platform::PointF& q : p.points) lowest = std::min(lowest, SkyAt(q.x, q.y).lat_deg);
    EXPECT_LT(lowest, -89);
}

TEST(GroundTest, GroundGoesAllTheWayRoundTheAllSkyChart) {
    // The zenith at the centre: the bands close on themselves at azimuth 0,
    // and no part of the ring may be left unpainted.
    platform::EnsureQtApp();
    HorizonFixture f;
    f.view.center_lat_deg = 90;
    f.view.fov_deg = 190;
    f.settings.showground = true;
    f.settings.AtmoEff = false;
    platform::ImageSurface surface(600, 600);  // large enough to keep the legend off the ring
    f.Draw2(surface);
    // The ring is sampled every 2 degrees of azimuth at altitude -2, just inside the ground. Each
    // direction is turned into the chart frame and projected to a pixel, which must show the
    // ground colour.
    for (int az = 0; az < 360; az += 2) {
        double x, y, z;
        astro::SphericalToCartesian(az, -2, x, y, z);
        astro::RotateVector(x, y, z, Chart().Frames.HorizonToChart);
        const Pixel p = Chart().Projection.ToPixel(x, y, z);
        EXPECT_EQ(surface.Point(p.X, p.Y), platform::Rgb(0, 64, 0)) << "azimuth " << az;
    }
}

// Centre azimuth 0 faces north. Line colour 0 is the horizon line's colour, checked on every
// logged line.
TEST(HorizonTest, LineAndCompassLabels) {
    HorizonFixture f;
    f.view.center_lon_deg = 0;  // north
    f.settings.drawhorizon = true;
    f.styles.LineColorTable[0] = skydata::RgbColor(9, 9, 9);
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    const std::vector<LoggedLine> lines = Lines(surface);
    ASSERT_FALSE(lines.empty());
    for (const LoggedLine& l : lines) {
        EXPECT_EQ(l.colour, Rgb(9, 9, 9));
        EXPECT_NEAR(l.y1, 150, 1);  // the horizon through the centre
        EXPECT_NEAR(l.y2, 150, 1);
    }
    // "북" centred a little below the horizon at the centre column; the
    // recording surface's text is 7 wide and 12 high per character.
    const std::vector<PrintedAt> labels = PrintPositions(surface);
    const auto north = std::find_if(labels.begin(), labels.end(), [](const PrintedAt& p) { return p.text == "북"; });
    ASSERT_NE(north, labels.end());
    // The one-character label is 7 wide, and 7 / 2 in integer division is 3, so its left edge sits
    // at 197.
    EXPECT_EQ(north->x, 200 - 3);
    // y + 6 is the middle of the 12-high line of text, and it must fall between the horizon and 10
    // pixels below it.
    EXPECT_GT(north->y + 6, 150);
    EXPECT_LT(north->y + 6, 160);
    // 동북 and 서북 are 45 degrees off the centre and 서, 동 outside the field.
    for (const PrintedAt& p : labels) EXPECT_TRUE(p.text == "북" || p.text == "동북" || p.text == "서북") << p.text;
}

// Refraction is on, yet the line at altitude 0 must stay on the centre row.
TEST(HorizonTest, HorizonIsNotRefracted) {
    HorizonFixture f;
    f.view.fov_deg = 10;
    f.settings.drawhorizon = true;
    f.settings.Refraction = true;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    const std::vector<LoggedLine> lines = Lines(surface);
    ASSERT_FALSE(lines.empty());
    // Refracted, altitude 0 would rise by about half a degree (15 pixels).
    for (const LoggedLine& l : lines) EXPECT_NEAR(l.y1, 150, 1);
}

TEST(CentreMarksTest, FinderCircleRadiusAndCaptions) {
    Fixture2 f;
    f.view.fov_deg = 60;
    f.settings.viewccircle = true;
    f.settings.findcolor = skydata::RgbColor(255, 255, 0);
    f.settings.fcircle01 = "X:시야: 5.0도";  // does not start with T: no caption
    platform::RecordingSurface surface(300, 200);
    f.Draw2(surface);
    const std::vector<LoggedCircle> circles = Circles(surface);
    ASSERT_EQ(circles.size(), 2u);
    // 4000 tan(0.625 deg) / (4000 tan(15 deg) / 200) = 8.142.
    EXPECT_NEAR(circles[0].r, 8.14, 0.05);
    // The second circle's radius of 1.628 rounds to 2.
    EXPECT_EQ(circles[1].r, 2);  // 1.628 to the nearest pixel
    EXPECT_EQ(circles[0].x, 150);
    EXPECT_EQ(circles[0].y, 100);
    const std::vector<PrintedAt> captions = PrintPositions(surface);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].text, "시야: 1.0도");
    // Centred above the small circle: 8 characters of 7, one line of 12.
    EXPECT_EQ(captions[0].x, 150 - 28);
    // The caption's top sits one 12-pixel line, plus 2 and 1 more, above the centre; 2 matches the
    // small circle's radius.
    EXPECT_EQ(captions[0].y, 100 - (12 + 2 + 1));
    // The fore colour is left at the finder colour after drawing.
    EXPECT_EQ(surface.ForeColor(), platform::Rgb(255, 255, 0));
}

// The 32-wide picture starts at x 184, which is 200 − 16, so it is centred horizontally. The cross
// arms run from 5 to 10 pixels off the centre, just outside the radius-5 circle.
TEST(CentreMarksTest, PictureAndCentreCross) {
    Fixture2 f;
    f.settings.viewcmark = true;
    f.settings.CenterCross = true;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    EXPECT_EQ(ChartCallsStartingWith(surface, "PaintPicture"), std::vector<std::string>{"PaintPicture(184,150),32x32"});
    const std::vector<LoggedCircle> circles = Circles(surface);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].r, 5);
    const std::vector<LoggedLine> lines = Lines(surface);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].x1, 205);
    EXPECT_EQ(lines[0].x2, 210);
    EXPECT_EQ(lines[3].y1, 145);
    EXPECT_EQ(lines[3].y2, 140);
}

}  // namespace
}  // namespace chart
