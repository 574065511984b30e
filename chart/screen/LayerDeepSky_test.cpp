/*
 * Tests for the deep-sky layer. Each one fills the fixture's catalog with records through Add,
 * draws the whole chart with Draw2 onto a RecordingSurface, and inspects the recorded calls, the
 * printed labels and the pick keys (M followed by the table index). The cases cover the magnitude
 * and size selection, the symbol and colour of each type, the orientation of the galaxy ellipse,
 * the ellipse builder itself, the label choices and an object exactly on the right edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "astro/AngleMath.h"
#include "chart/screen/LineAndObjectLayerTestSupport.h"

namespace chart {
namespace {

using namespace testing;

// Turns on non-stellar drawing so the layer runs, and gives layer style 9 a distinct colour.
struct DeepSkyFixture : Fixture2 {
    DeepSkyFixture() {
        settings.drawnonstellar = true;
        styles.LayerStyle[9].Color = skydata::RgbColor(11, 22, 33);
    }
    // Every record is round, with both diameters equal to size. The returned reference points at
    // the vector's last element, so a caller may adjust it only until the next Add reallocates the
    // vector.
    skydata::DeepSkyObjectRecord& Add(const std::string& id, double ra, double dec, float mag, float size,
                                      const std::string& type = "OC") {
        skydata::DeepSkyObjectRecord o;
        o.ID1 = id;
        o.RA_deg = static_cast<float>(ra);
        o.Dec_deg = static_cast<float>(dec);
        o.Mag = mag;
        o.Size1_arcmin = o.Size2_arcmin = size;
        o.Type = type;
        const Vec v = VectorOf(ra, dec);
        o.x = v.x, o.y = v.y, o.z = v.z;
        catalogs.DeepSkyObject.push_back(o);
        return catalogs.DeepSkyObject.back();
    }
};

// The first draw uses the automatic limit capped at 5. The 6.1 magnitude record (index 0) is
// dropped, the 5.9 record (index 1) is kept, and the 7 degree record (index 2) is kept despite
// magnitude 15 because it is wider than a tenth of the 60 degree field.
TEST(DeepSkyTest, AutomaticLimitLowersTheLayerLimitForThisDrawingOnly) {
    DeepSkyFixture f;
    f.settings.StarAutoMag = true;
    f.settings.vmlimit = 5;  // the automatic limit (6.5 in a dark sky) is capped at 5
    f.Add("faint", 100, 30, 6.1f, 1);
    f.Add("bright", 101, 30, 5.9f, 1);
    f.Add("large", 102, 30, 15, 7 * 60);  // wider than fov / 10 = 6 degrees
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    // The chart's limit for this drawing is the capped 5.
    EXPECT_DOUBLE_EQ(Chart().ChartLimitMag, 5);
    EXPECT_EQ(f.Keys(), (std::vector<std::string>{"M1", "M2"}));
    // The stored layer setting still reads 8, so the lowered limit is not written back.
    EXPECT_FLOAT_EQ(f.settings.vmnonstellar, 8);

    // Without the automatic limit the layer's own limit of 8 holds.
    f.settings.StarAutoMag = false;
    // A redraw with the same surface and records now uses the layer limit of 8, which lets the 6.1
    // magnitude record through as well.
    f.Draw2(surface);
    EXPECT_EQ(f.Keys(), (std::vector<std::string>{"M0", "M1", "M2"}));
}

TEST(DeepSkyTest, EachTypeHasItsSymbolAndColour) {
    struct Case {
        const char* type;
        std::vector<std::string> calls;
    };
    // l = 4 (the smallest symbol) at the centre pixel (200, 150).
    const std::string red = ",RGB(255,0,0)", cyan = ",RGB(0,255,255)", green = ",RGB(0,255,0)",
                      grey = ",RGB(100,100,100)";
    // The recorded styles are DrawStyle=2 for dotted and DrawStyle=0 for solid. The unknown type
    // XX records no drawing calls.
    const Case cases[] = {
        {"GC", {"Circle(200,150),4" + red, "Line(196,150)-(204,150)" + red, "Line(200,146)-(200,154)" + red}},
        {"OC", {"DrawStyle=2", "Circle(200,150),4" + cyan, "DrawStyle=0"}},
        {"DN", {"Line(196,146)-(204,154)" + green + ",B"}},
        {"PN", {"Circle(200,150),4" + green, "Circle(200,150),2" + green}},
        {"CN", {"DrawStyle=2", "Line(196,146)-(204,154)" + cyan + ",B", "DrawStyle=0"}},
        {"DK", {"Line(196,146)-(204,154)" + grey + ",B"}},
        {"CG", {"DrawStyle=2", "Circle(200,150),4" + grey, "DrawStyle=0"}},
        {"AS", {"Line(196,150)-(204,150)" + cyan, "Line(200,146)-(200,154)" + cyan}},
        {"XX", {}},
    };
    for (const Case& c : cases) {
        DeepSkyFixture f;
        // A size of 0 forces the minimum symbol, and magnitude 5 passes the limit.
        f.Add("NGC 1", 100, 30, 5, 0, c.type);
        // The odd 401 by 301 size puts the chart centre on the whole pixel (200, 150).
        platform::RecordingSurface surface(401, 301);
        f.Draw2(surface);
        std::vector<std::string> symbol;
        for (const std::string& call : ChartCalls(surface)) {
            // rfind with position 0 is a prefix test. It keeps only shape calls and style changes,
            // leaving out text and other recorded calls.
            if (call.rfind("Circle", 0) == 0 || call.rfind("Line", 0) == 0 || call.rfind("Polygon", 0) == 0 ||
                call.rfind("DrawStyle", 0) == 0) {
                symbol.push_back(call);
            }
        }
        EXPECT_EQ(symbol, c.calls) << c.type;
        // Every type, even one without a symbol, is labelled and keyed.
        EXPECT_EQ(Printed(surface), std::vector<std::string>{"NGC 1"}) << c.type;
        EXPECT_EQ(f.Keys(), std::vector<std::string>{"M0"}) << c.type;
    }
}

// Direction (degrees, 0..180) of the longest diameter of a polygon.
double MajorAxis(const std::vector<platform::PointF>& points) {
    // Every pair of points is compared, so the longest chord wins. Its direction is folded into
    // 0..180 because a diameter has no sense. Adding 360 keeps fmod's argument positive: an atan2
    // of -90 becomes 270, and 270 mod 180 gives 90.
    double best = 0, angle = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const double dx = points[j].x - points[i].x, dy = points[j].y - points[i].y;
            if (std::hypot(dx, dy) > best) {
                best = std::hypot(dx, dy);
                angle = std::fmod(astro::Atan2D(dy, dx) + 360, 180);
            }
        }
    }
    return angle;
}

// The same galaxy is drawn at chart rotation 0 and 30, and the direction of its longest chord is
// compared between the two.
TEST(DeepSkyTest, GalaxyIsA24PointEllipseThatTurnsWithTheChart) {
    std::vector<double> axes;
    for (const double rotation : {0.0, 30.0}) {
        DeepSkyFixture f;
        f.view.fov_deg = 10;
        f.view.rotation_deg = rotation;
        // 120 by 40 arcmin gives a 3:1 ellipse, so the longest chord lies clearly along the major
        // axis.
        f.Add("M 31", 100, 30, 4, 120, "GX").Size2_arcmin = 40;
        platform::RecordingSurface surface(401, 301);
        f.Draw2(surface);
        const auto calls = ChartCallsStartingWith(surface, "Polygon");
        ASSERT_EQ(calls.size(), 1u);
        const std::vector<platform::PointF> points = PolygonPoints(calls[0]);
        ASSERT_EQ(points.size(), 24u);
        axes.push_back(MajorAxis(points));
    }
    // Position angle 0: the major axis points north, up the screen.
    EXPECT_NEAR(axes[0], 90, 3);
    double turn = std::fabs(axes[1] - axes[0]);
    // Axis directions are only defined modulo 180. Directions of 175 and 5 differ by 170, which
    // folds to 10.
    turn = std::min(turn, 180 - turn);
    EXPECT_NEAR(turn, 30, 3);
}

TEST(DeepSkyTest, EllipsePolygon) {
    EllipsePolygon points;
    // Major radius 10 pixels, equal diameters, centre (100, 50), angle 0: a circle of radius 10.
    // The 0.75 pixel allowance covers the points not being exact.
    BuildEllipsePolygon(10, 20, 20, 100, 50, 0, points);
    for (const platform::PointF& p : points) EXPECT_NEAR(std::hypot(p.x - 100, p.y - 50), 10, 0.75);
    // The point at index 24 repeats the first, closing the outline.
    EXPECT_EQ(points[0].x, points[24].x);
    EXPECT_EQ(points[0].y, points[24].y);
    // No minor size: half as wide. Angle 0: the major axis is vertical.
    BuildEllipsePolygon(10, 20, 0, 100, 50, 0, points);
    EXPECT_EQ(points[0].x, 105);  // t = 0: u = 5 across
    EXPECT_EQ(points[0].y, 50);
    EXPECT_EQ(points[6].x, 100);  // t = 90: v = 10 along
    EXPECT_EQ(points[6].y, 60);
}

// From the cases: choice 0 gives ID1 trimmed. Choice 1 gives ID2, falling back to ID1 when ID2 is
// blank. Choice 2 gives the trimmed part of Name1 before ';', falling back to ID1 when that part
// is empty. Choice 3 prints nothing.
TEST(DeepSkyTest, LabelChoicesAndObjectsOnTheEdge) {
    struct Case {
        int choice;
        const char* id2;
        const char* name1;
        const char* label;
    } cases[] = {
        {0, "IC 1", "안드로메다;M31", "M 31"}, {1, "IC 1", "", "IC 1"},   {1, "  ", "", "M 31"},
        {2, "", " 안드로메다 ;M31", "안드로메다"}, {2, "", ";M31", "M 31"}, {3, "IC 1", "x", ""},
    };
    for (const Case& c : cases) {
        DeepSkyFixture f;
        f.settings.DSONAME = static_cast<std::int16_t>(c.choice);
        auto& o = f.Add(" M 31 ", 100, 30, 4, 10);
        o.ID2 = c.id2;
        o.Name1 = c.name1;
        platform::RecordingSurface surface(400, 300);
        f.Draw2(surface);
        const std::vector<std::string> printed = Printed(surface);
        // *c.label is false only for the empty string, which marks the choice that prints no
        // label.
        if (*c.label) {
            EXPECT_EQ(printed, std::vector<std::string>{c.label}) << c.choice << c.name1;
        } else {
            EXPECT_TRUE(printed.empty());
        }
    }
    // Exactly on the right edge (X = W): drawn and keyed.
    DeepSkyFixture f;
    platform::RecordingSurface surface(400, 300);
    // This first draw sets up the chart so that SkyAt can turn the pixel (400, 150) back into sky
    // coordinates for the edge record.
    f.Draw2(surface);
    const SkyPoint edge = SkyAt(400, 150);
    f.Add("edge", edge.lon_deg, edge.lat_deg, 4, 10);
    f.Draw2(surface);
    ASSERT_EQ(f.Keys(), std::vector<std::string>{"M0"});
    // The key is recorded at X = 400, equal to the surface width.
    EXPECT_EQ(Chart().ScreenObjects[0].X, 400);
}

}  // namespace
}  // namespace chart
