/*
 * Checks how user catalogues and map points are drawn on the screen chart, using full drawings
 * made through Fixture2. CatalogueFixture turns on only the second catalogue slot. Each test fills
 * that catalogue's record lists, calls Recount, runs Draw2 on a recording surface, and then reads
 * the logged calls, the printed positions or Chart().ScreenObjects. The checks cover key text
 * ("UC2_" plus the kind and a four-digit index), label placement, symbol kinds, horizontal versus
 * equatorial motion, proper motion, magnitude limits, long-line walking, and bounds on drawings
 * made from huge or NaN values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/Coordinates.h"
#include "chart/screen/LineAndObjectLayerTestSupport.h"

namespace chart {
namespace {

using namespace testing;

// Builds a red shape record at (ra, dec) in degrees, with the given Shape kind, size (60 by
// default) and name.
skydata::CustomCatShape Shape(double ra, double dec, std::uint8_t shape, float size = 60, const char* name = "S") {
    skydata::CustomCatShape s;
    s.RA = ra;
    s.Dec = dec;
    s.Shape = shape;
    s.Size = size;
    s.Name = name;
    s.Color = skydata::RgbColor(250, 0, 0);
    return s;
}

// Enables slot 1 and disables slot 0, so every key these tests read starts with "UC2".
struct CatalogueFixture : Fixture2 {
    CatalogueFixture() {
        settings.drawcuscat1 = settings.usercatfile1is = true;
        settings.drawcuscat0 = settings.usercatfile0is = false;
    }
    // Returns userCatalogs[1], the only catalogue the fixture's settings enable.
    skydata::CustomCatalog& Second() { return userCatalogs[1]; }
    // Copies each record list's size into Count: entries 0..4 for the five shape lists, then
    // stars, non-stellar objects, short lines, long lines and texts. Tests call it after every
    // change to the records and before drawing.
    void Recount() {
        skydata::CustomCatalog& c = Second();
        for (int k = 0; k < 5; ++k) c.Count[k] = static_cast<std::int32_t>(c.Shapes[k].size());
        c.Count[skydata::kCatStar] = static_cast<std::int32_t>(c.Stars.size());
        c.Count[skydata::kCatNonstellar] = static_cast<std::int32_t>(c.Nonstellar.size());
        c.Count[skydata::kCatLine] = static_cast<std::int32_t>(c.Lines[0].size());
        c.Count[skydata::kCatLongLine] = static_cast<std::int32_t>(c.Lines[1].size());
        c.Count[skydata::kCatText] = static_cast<std::int32_t>(c.Texts.size());
    }
};

// Shapes are keyed before stars, and stars before non-stellar objects. The one kind-1 shape takes
// keys[0], the eight kind-3 shapes take indices 0000..0007 at keys[1..8], and the star and the
// galaxy follow.
TEST(UserCatalogueTest, KeysCarryTheSlotKindAndFourDigitIndex) {
    CatalogueFixture f;
    for (int i = 0; i < 8; ++i) f.Second().Shapes[2].push_back(Shape(96 + i, 30, 3));
    f.Second().Shapes[0].push_back(Shape(100, 33, 1));
    skydata::CustomCatStar star;
    star.RA = 100;
    star.Dec = 27;
    star.Mag = 2;
    f.Second().Stars = {star};
    skydata::CustomCatNst nst;
    nst.RA = 102;
    nst.Dec = 27;
    nst.Mag = 5;
    nst.Type = 4;
    f.Second().Nonstellar = {nst};
    f.Recount();
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    const std::vector<std::string> keys = f.Keys();
    // 1 + 8 + 1 + 1 = 11 keyed objects.
    ASSERT_EQ(keys.size(), 11u);
    EXPECT_EQ(keys[0], "(UC2_S1:0000)");
    EXPECT_EQ(keys[8], "(UC2_S3:0007)");
    EXPECT_EQ(keys[9], "(UC2_St:0000)");
    EXPECT_EQ(keys[10], "(UC2_Nb:0000)");
    // The galaxy of a user catalogue is an ellipse with aspect 0.4.
    EXPECT_NE(ChartCallsStartingWith(surface, "Circle").back().find(",RGB(0,0,255),0.4"), std::string::npos);
}

// Places all six Shape kinds (1..6, where 6 draws no symbol) at the chart centre, then checks each
// name's position and the calls each kind logs.
TEST(UserCatalogueTest, ShapesAndWhereTheirNamesGo) {
    CatalogueFixture f;
    for (std::uint8_t kind = 1; kind <= 6; ++kind) f.Second().Shapes[0].push_back(Shape(100, 30, kind, 60));
    f.Recount();
    // The expected positions below take the chart centre as pixel (200, 150).
    platform::RecordingSurface surface(401, 301);
    f.Draw2(surface);
    // The symbol radius in pixels. A size of 60 gives 60 * 0.00208334 ≈ 0.125 degree, scaled as
    // 4000 * tan(angle) / MapScale.
    const double r = 4000 * astro::TanD(60 * 0.00208334) / Chart().Projection.MapScale;
    const std::vector<PrintedAt> names = PrintPositions(surface);
    ASSERT_EQ(names.size(), 6u);
    // Circle, filled circle, cross and no symbol: the centre row; boxes: the
    // lower edge, where the box leaves the pen.
    const double rows[] = {150, 150, 150 + r, 150 + r, 150, 150};
    // Every name starts 2 pixels right of the symbol's edge, whatever the kind.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(names[i].x, 200 + r + 2, 1e-4) << i;
        EXPECT_NEAR(names[i].y, rows[i], 1e-4) << i;
    }
    // Only kinds 3, 4 and 5 log Line calls. The two circle kinds log Circle calls instead.
    const std::vector<LoggedLine> lines = Lines(surface);
    ASSERT_EQ(lines.size(), 4u);  // box, filled box, two arms of the cross
    EXPECT_EQ(lines[0].box, "B");
    EXPECT_EQ(lines[1].box, "BF");
    EXPECT_EQ(Circles(surface).size(), 2u);
}

// A text with CRLF breaks prints one line per part, and each part adds a key with the same index,
// 0000.
TEST(UserCatalogueTest, ThreeLineTextAddsThreeEntries) {
    CatalogueFixture f;
    skydata::CustomCatText text;
    text.RA = 100;
    text.Dec = 30;
    text.Text = "one\r\ntwo\r\nthree";
    f.Second().Texts = {text};
    f.Recount();
    platform::RecordingSurface surface(401, 301);
    f.Draw2(surface);
    EXPECT_EQ(f.Keys(), (std::vector<std::string>(3, "(UC2_Ch:0000)")));
    const std::vector<PrintedAt> lines = PrintPositions(surface);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].text, "three");
    // The first line sits at the centre, and each following line is 14 pixels lower, so the third
    // is at 150 + 28.
    EXPECT_EQ(lines[2].x, 200);
    EXPECT_EQ(lines[2].y, 150 + 2 * 14);  // line height 12 + 2
}

// In a horizontal chart, a catalogue whose Coordinate is "a" has its shapes fixed in altitude and
// azimuth. Its stars stay equatorial, so raising the local sidereal time moves only the star.
TEST(UserCatalogueTest, HorizontalCatalogueShapesStayWhileItsStarsMove) {
    CatalogueFixture f;
    f.view.coord_sys = "a";
    f.view.center_lon_deg = 180;
    f.view.center_lat_deg = 40;
    f.view.fov_deg = 90;
    f.Second().Coordinate = "a";
    f.Second().Shapes[0].push_back(Shape(180, 40, 1));
    skydata::CustomCatStar star;
    double ra, dec;
    // Converting at LST 0 puts the star exactly on the shape in the first drawing.
    astro::HorizontalToEquatorial(180, 40, 0, f.view.lat_deg, ra, dec);
    star.RA = ra;
    star.Dec = dec;
    star.Mag = 1;
    f.Second().Stars = {star};
    f.Recount();
    std::vector<ScreenObject> first, second;
    // Draws at LST 0 h and then 0.5 h, keeping the screen objects of each drawing.
    for (const double lst : {0.0, 0.5}) {
        f.view.lst_h = lst;
        platform::RecordingSurface surface(400, 300);
        f.Draw2(surface);
        (lst == 0 ? first : second) = Chart().ScreenObjects;
    }
    // ScreenObjects holds the shape first and the star second, matching the key order above.
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0].X, second[0].X);  // the shape
    EXPECT_EQ(first[0].Y, second[0].Y);
    EXPECT_GT(std::abs(first[1].X - second[1].X), 10);  // the star, 7.5 degrees on
}

TEST(UserCatalogueTest, ProperMotionOnlyWithItsSwitch) {
    CatalogueFixture f;
    f.view.jd_local = astro::kJ2000 + 10 * 365.25;
    f.Second().Epoch = astro::kJ2000;
    skydata::CustomCatStar star;
    star.RA = 99;
    star.Dec = 30;
    star.Mag = 1;
    star.PmRA = 360;  // 0.1 degree a year: one degree in ten years
    f.Second().Stars = {star};
    f.Recount();
    platform::RecordingSurface surface(400, 300);
    // Both drawings reuse one surface; only ScreenObjects[0] is compared, read after each drawing.
    f.settings.calcpropermotion = false;
    f.Draw2(surface);
    const ScreenObject still = Chart().ScreenObjects[0];
    f.settings.calcpropermotion = true;
    f.Draw2(surface);
    const ScreenObject moved = Chart().ScreenObjects[0];
    // One degree of RA at Dec 30: about 0.87 degree on the sky, to the east (left).
    const double perDegree = 2000 * astro::TanD(0.5) / Chart().Projection.MapScale;
    EXPECT_NEAR(still.X - moved.X, 0.866 * perDegree, 1.5);
}

// With viewbayerlimit 3, only the magnitude 2 star is labelled, with its name trimmed of spaces.
// The magnitude 4 star is still drawn and keyed, and the magnitude 6 star is neither drawn nor
// keyed.
TEST(UserCatalogueTest, StarLabelsAndFaintStars) {
    CatalogueFixture f;
    f.settings.viewbayerlimit = 3;
    skydata::CustomCatStar bright, faint, dim;
    bright.RA = 100, bright.Dec = 30, bright.Mag = 2, bright.Name = " Alpha ";
    dim.RA = 101, dim.Dec = 30, dim.Mag = 4, dim.Name = "Beta";      // beyond the label limit
    faint.RA = 102, faint.Dec = 30, faint.Mag = 6, faint.Name = "G";  // beyond the chart limit 5.5
    f.Second().Stars = {bright, dim, faint};
    f.Recount();
    for (const bool spot : {false, true}) {
        f.settings.spotstar = spot;
        platform::RecordingSurface surface(401, 301);
        f.Draw2(surface);
        EXPECT_EQ(f.Keys(), (std::vector<std::string>{"(UC2_St:0000)", "(UC2_St:0001)"}));
        const std::vector<PrintedAt> labels = PrintPositions(surface);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].text, "Alpha");
        // Disc radius floor(5.5 + 1 - 2) = 4, or the glyph: 2 pixels right of the centre.
        EXPECT_EQ(labels[0].x, spot ? 202 : 206);
        // The label baseline is set 6 pixels above the star's centre.
        EXPECT_EQ(labels[0].y, 150 - 6);
    }
}

// Five non-stellar objects of types 1, 2, 3, 5 and 0 at magnitude 6.8 with Size 0. All five pass
// the default limit, and each type picks its own symbol.
TEST(UserCatalogueTest, NonstellarSymbolsAndTheAutomaticLimit) {
    CatalogueFixture f;
    const std::uint8_t types[] = {1, 2, 3, 5, 0};
    for (int i = 0; i < 5; ++i) {
        skydata::CustomCatNst o;
        o.RA = 96 + 2 * i;
        o.Dec = 30;
        o.Mag = 6.8f;
        o.Size = 0;
        o.Type = types[i];
        f.Second().Nonstellar.push_back(o);
    }
    f.Recount();
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    EXPECT_EQ(f.Keys().size(), 5u);
    const auto lines = Lines(surface);
    EXPECT_EQ(lines.size(), 1u + 2 + 2);  // box, cluster cross, small diagonal cross
    ASSERT_FALSE(lines.empty());
    // The last logged line is an arm of the small diagonal cross: red, and 6 pixels wide
    // horizontally.
    EXPECT_EQ(lines.back().colour, Rgb(255, 0, 0));
    EXPECT_EQ(std::fabs(lines.back().x2 - lines.back().x1), 6);
    // With the automatic limit of 5.5 the layer's limit drops to 6.5.
    f.settings.StarAutoMag = true;
    f.Draw2(surface);
    EXPECT_TRUE(f.Keys().empty());
    // The limit drop applies to the drawing only; the stored setting is still expected to read 8.
    EXPECT_FLOAT_EQ(f.settings.vmnonstellar, 8);
}

// The same 20-degree line goes in the short-line list and in the long-line list. The short one is
// drawn as one straight Line, and the long one is walked in pieces.
TEST(UserCatalogueTest, LongLinesAndSegments) {
    CatalogueFixture f;
    skydata::CustomCatLine line{90, 30, 110, 30, skydata::RgbColor(0, 0, 7)};
    f.Second().Lines[0] = {line};
    f.Second().Lines[1] = {line};
    f.Recount();
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    // Any piece spanning more than 40 pixels horizontally counts as the straight line; anything
    // narrower counts as a walked piece.
    std::size_t straight = 0, pieces = 0;
    for (const LoggedLine& l : Lines(surface)) {
        EXPECT_EQ(l.colour, Rgb(0, 0, 7));
        (std::fabs(l.x2 - l.x1) > 40 ? straight : pieces) += 1;
    }
    EXPECT_EQ(straight, 1u);
    EXPECT_EQ(pieces, 7u);  // 20 degrees in pieces of about 3
}

// Records no reader lets through (built here directly): a long line whose
// end lies 1e12 degrees away draws nothing, one folded from 1e5 walks the
// 80 degrees it spans, and symbols of any size are cut to the surface.
TEST(UserCatalogueTest, HugeNumbersDrawBoundedWhateverTheRecordHolds) {
    CatalogueFixture f;
    const std::int32_t colour = skydata::RgbColor(0, 0, 7);
    // Ends at 1e12, at (1e300, 1e300) and at NaN: the first drawing is expected to log no line at
    // all.
    f.Second().Lines[1] = {{90, 30, 1e12, 30, colour}, {90, 30, 1e300, 1e300, colour},
                           {90, 30, std::nan(""), 30, colour}};
    f.Recount();
    platform::RecordingSurface unusable(400, 300);
    f.Draw2(unusable);
    EXPECT_TRUE(Lines(unusable).empty());

    f.Second().Lines[1] = {{90, 30, 1e5, 30, colour}};  // 1e5 folds to 280: 170 degrees the short way
    f.Recount();
    platform::RecordingSurface folded(400, 300);
    f.Draw2(folded);
    EXPECT_GT(Lines(folded).size(), 0u);
    // The walk of a folded end stays bounded: at least one piece and at most 57.
    EXPECT_LE(Lines(folded).size(), 57u);

    // float's largest value is used as every symbol size and, negated, as the star's magnitude.
    const float huge = std::numeric_limits<float>::max();
    f.Second().Lines[1].clear();
    for (std::uint8_t kind = 1; kind <= 5; ++kind) f.Second().Shapes[kind - 1] = {Shape(100, 30, kind, huge)};
    skydata::CustomCatStar star;
    star.RA = 100;
    star.Dec = 30;
    star.Mag = -huge;
    f.Second().Stars = {star};
    skydata::CustomCatNst nst;
    nst.RA = 100;
    nst.Dec = 30;
    nst.Mag = 1;
    nst.Size = huge;
    nst.Type = 3;
    f.Second().Nonstellar = {nst};
    f.Recount();
    // Raises the non-stellar limit so the magnitude 1 cluster passes it.
    f.settings.vmnonstellar = 10;
    platform::RecordingSurface symbols(400, 300);
    f.Draw2(symbols);
    // Circle radii must stay within width + height = 700, and line spans within twice that.
    const double limit = 400 + 300;
    const std::vector<LoggedCircle> circles = Circles(symbols);
    EXPECT_GE(circles.size(), 3u);  // circle, disc, open cluster (and the star's dot)
    for (const LoggedCircle& c : circles) EXPECT_LE(std::fabs(c.r), limit) << c.rest;
    const std::vector<LoggedLine> lines = Lines(symbols);
    EXPECT_GE(lines.size(), 4u);  // box, filled box, the cross's two arms
    for (const LoggedLine& l : lines) {
        EXPECT_LE(std::fabs(l.x2 - l.x1), 2 * limit);
        EXPECT_LE(std::fabs(l.y2 - l.y1), 2 * limit);
    }
}

// Calls DrawLongLine directly with an identity frame on a 60-degree equatorial projector. For each
// huge end it checks that the Line calls never exceed kMaxSkyPathPieces.
TEST(UserCatalogueTest, LongLineWalkHasAFixedCap) {
    const Projector p = MakeProjector(400, 300, [] {
        ProjectionView v;
        v.coord_sys = std::string(1, 'e');
        v.fov_deg = 60;
        return v;
    }());
    const astro::Matrix3 identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const double end : {1e12, -1e12, 1e300}) {
        platform::RecordingSurface surface(400, 300);
        DrawLongLine(surface, p, 0, 0, end, end, platform::Rgb(1, 2, 3), identity, true, 400, 300);
        EXPECT_LE(CallsStartingWith(surface, "Line(").size(), static_cast<std::size_t>(kMaxSkyPathPieces)) << end;
    }
}

// A map point is drawn only when its Flag is exactly "y": the "Y" point and the
// default-constructed point are skipped. The drawn point logs one circle and its name but adds no
// key.
TEST(MapPointsTest, OnlyPointsInUseAndNeverKeyed) {
    Fixture2 f;
    f.showMapPoints = true;
    skydata::MapPoint in, upper, empty;
    in.RA = 100, in.Dec = 30, in.Size = 60, in.Kind = 1, in.Flag = "y", in.Name = "here";
    upper = in;
    upper.Flag = "Y";
    upper.Name = "upper";
    f.mapPoints = {in, upper, empty};
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    EXPECT_EQ(Circles(surface).size(), 1u);
    EXPECT_EQ(Printed(surface), std::vector<std::string>{"here"});
    EXPECT_TRUE(f.Keys().empty());
}

}  // namespace
}  // namespace chart
