/*
 * Checks the drawing surfaces by their pixels and their call logs. The image surface's boxes,
 * merge pen, hatches, dotted lines, circles, ink rule, copies, resizing, non-finite input and font
 * substitution are each read back pixel by pixel. A parametrised suite runs the same
 * current-position and twips checks on the image surface and the recording surface through the
 * shared Surface interface. Most tests switch to pixel scale first, because a new surface starts
 * in twips. Fast-circle tests draw the same shapes on two surfaces, one with fast circles off, and
 * demand identical pixels; the recording tests compare a sample routine's exact call log.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FontNames.h"
#include "platform/ImageSurface.h"
#include "platform/QtTestApp.h"
#include "platform/RecordingSurface.h"

namespace platform {
namespace {

// Red OR-ed with blue channel by channel, which is what the merge pen should leave where a blue
// shape lands on a red background.
constexpr Colour kMagenta = Rgb(255, 0, 255);

class ImageSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApp(); }
    // Point gives an empty optional off the surface; the all-ones fallback lets such a read still
    // be compared instead of dereferencing an empty optional.
    static Colour At(const ImageSurface& s, int x, int y) { return s.Point(x, y).value_or(0xFFFFFFFFu); }
};

TEST_F(ImageSurfaceTest, BoxOutlineInForeColourInteriorByFillStyle) {
    ImageSurface s(100, 100);
    s.SetScaleMode(Scale::Pixels);
    s.SetForeColor(kWhite);
    s.SetFillColor(kBlack);
    s.SetFillStyle(Fill::Solid);
    // With no colour given the outline takes the ForeColor, and Solid fill paints the interior in
    // the FillColor.
    s.Line(10, 10, 90, 90, std::nullopt, Box::B);
    EXPECT_EQ(At(s, 50, 50), kBlack);
    EXPECT_EQ(At(s, 10, 50), kWhite);
    // The far corner is part of the outline, so the box covers both of its corner coordinates
    // inclusively.
    EXPECT_EQ(At(s, 90, 90), kWhite);

    s.SetBackColor(Rgb(0, 0, 64));
    EXPECT_EQ(s.BackColor(), Rgb(0, 0, 64));
    // The earlier white outline is gone, because setting the background repaints every pixel.
    EXPECT_EQ(At(s, 10, 50), Rgb(0, 0, 64)) << "setting the background repaints everything";
    s.SetFillStyle(Fill::Transparent);
    s.Line(10, 10, 90, 90, std::nullopt, Box::B);
    EXPECT_EQ(At(s, 50, 50), Rgb(0, 0, 64));
    EXPECT_EQ(At(s, 10, 50), kWhite);

    // A filled box covers both corners in its own colour, whatever the fill.
    s.Line(20, 20, 30, 30, kGreen, Box::BF);
    EXPECT_EQ(At(s, 20, 20), kGreen);
    EXPECT_EQ(At(s, 30, 30), kGreen);
    // One pixel right of the far corner is untouched, so the filled box stops exactly at its
    // corners.
    EXPECT_EQ(At(s, 31, 30), Rgb(0, 0, 64));
}

TEST_F(ImageSurfaceTest, MergePenOrsEachChannelOfShapes) {
    struct Case {
        const char* name;
        std::function<void(ImageSurface&)> draw;
        // Each case's pixel lies on the outline, or inside for the filled box, so the Transparent
        // fill below never hides it.
        int x, y;  // a pixel the shape paints
    };
    const std::vector<Case> cases = {
        {"line", [](ImageSurface& s) { s.Line(10, 10, 60, 10, kBlue); }, 30, 10},
        {"box", [](ImageSurface& s) { s.Line(10, 20, 60, 40, kBlue, Box::B); }, 10, 30},
        {"filled box", [](ImageSurface& s) { s.Line(10, 20, 60, 40, kBlue, Box::BF); }, 30, 30},
        {"circle", [](ImageSurface& s) { s.Circle(40, 40, 10, kBlue); }, 50, 40},
        {"small circle", [](ImageSurface& s) { s.Circle(40, 40, 2, kBlue); }, 42, 40},
        {"point", [](ImageSurface& s) { s.PSet(7, 8, kBlue); }, 7, 8},
        {"polygon",
         [](ImageSurface& s) {
             // Polygon takes no colour argument and draws its outline in the ForeColor, so that
             // colour is set first.
             s.SetForeColor(kBlue);
             s.Polygon({{10, 10}, {60, 10}, {60, 60}});
         },
         35, 10},
    };
    for (const Case& c : cases) {
        for (const PenMode mode : {PenMode::Merge, PenMode::Copy}) {
            ImageSurface s(80, 80);
            s.SetScaleMode(Scale::Pixels);
            s.SetBackColor(kRed);
            s.SetFillStyle(Fill::Transparent);
            s.SetDrawMode(mode);
            c.draw(s);
            // Worked case: background (255,0,0) merged with (0,0,255) gives (255,0,255), which is
            // kMagenta; Copy leaves plain blue.
            EXPECT_EQ(At(s, c.x, c.y), mode == PenMode::Merge ? kMagenta : kBlue)
                << c.name << (mode == PenMode::Merge ? " merge" : " copy");
        }
    }
}

TEST_F(ImageSurfaceTest, TextAndPicturesPaintNormallyUnderMergePen) {
    ImageSurface s(120, 60);
    s.SetScaleMode(Scale::Pixels);
    s.SetBackColor(kRed);
    s.SetForeColor(kBlue);
    s.SetDrawMode(PenMode::Merge);
    s.SetFont(FontSpec{"굴림", 20, true});
    s.SetCurrentX(5);
    s.SetCurrentY(5);
    s.Print("가A");
    // Pixels bluer than red count as text ink; any magenta pixel would show that text was merged
    // instead of painted.
    int inked = 0, merged = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            const Colour c = At(s, x, y);
            if (c == kMagenta) ++merged;
            if (c != kRed && BlueOf(c) > RedOf(c)) ++inked;
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(merged, 0);

    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    // The 4 x 4 picture covers pixels 100 to 103 across, so 101,41 is green and 104,41 is still
    // the red background.
    s.PaintPicture(picture, 100, 40);
    EXPECT_EQ(At(s, 101, 41), kGreen);
    EXPECT_EQ(At(s, 104, 41), kRed);
}

// Counts, among fill-coloured pixels well inside the circle, how many have a
// fill-coloured neighbour up-right ("/") and down-right ("\").
struct HatchCount {
    int fill = 0, background = 0, slash = 0, backslash = 0;
};

// Scans the square around the centre and keeps only pixels strictly inside radius inner; a
// neighbour counts only if it is also inside, so the circle's outline never adds to the slash or
// backslash counts.
HatchCount CountHatch(const ImageSurface& s, int cx, int cy, int inner, Colour fill, Colour back) {
    HatchCount n;
    auto inside = [&](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < inner * inner; };
    for (int y = cy - inner; y <= cy + inner; ++y) {
        for (int x = cx - inner; x <= cx + inner; ++x) {
            if (!inside(x, y)) continue;
            // The only call, centred at 50,50 with inner 17 on a 100 x 100 surface, keeps every
            // read on the surface, so the optional always holds a value.
            const Colour c = *s.Point(x, y);
            if (c == back) ++n.background;
            if (c != fill) continue;
            ++n.fill;
            if (inside(x + 1, y - 1) && *s.Point(x + 1, y - 1) == fill) ++n.slash;
            if (inside(x + 1, y + 1) && *s.Point(x + 1, y + 1) == fill) ++n.backslash;
        }
    }
    return n;
}

TEST_F(ImageSurfaceTest, DiagonalHatchesRunTheirWayWithTransparentGaps) {
    for (const Fill style : {Fill::UpwardDiagonal, Fill::DownwardDiagonal}) {
        ImageSurface s(100, 100);
        s.SetScaleMode(Scale::Pixels);
        s.SetBackColor(kBlack);
        s.SetForeColor(kWhite);
        s.SetFillColor(kGreen);
        s.SetFillStyle(style);
        s.Circle(50, 50, 20);
        // An inner radius of 17 against the circle's 20 keeps the outline ring out of the counts.
        const HatchCount n = CountHatch(s, 50, 50, 17, kGreen, kBlack);
        EXPECT_GT(n.fill, 20);
        EXPECT_GT(n.background, 20);
        if (style == Fill::UpwardDiagonal) {
            // Upward lines run "/": over three quarters of fill pixels continue up-right (with 40
            // fill pixels, more than 30) and none continue down-right.
            EXPECT_GT(n.slash, n.fill * 3 / 4);
            EXPECT_EQ(n.backslash, 0);
        } else {
            EXPECT_GT(n.backslash, n.fill * 3 / 4);
            EXPECT_EQ(n.slash, 0);
        }
    }
}

TEST_F(ImageSurfaceTest, DottedLineLeavesGaps) {
    ImageSurface s(60, 20);
    s.SetScaleMode(Scale::Pixels);
    s.SetBackColor(kBlack);
    s.SetDrawStyle(LineStyle::Dot);
    s.Line(10, 10, 49, 10, kWhite);
    int unchanged = 0, drawn = 0;
    // The 40 pixels from 10 to 49 split into untouched and drawn; each side needs at least 10 for
    // the dots to count as gaps.
    for (int x = 10; x <= 49; ++x) (At(s, x, 10) == kBlack ? unchanged : drawn)++;
    EXPECT_GE(unchanged, 10);
    EXPECT_GE(drawn, 10);
}

TEST_F(ImageSurfaceTest, CirclesAreCentredOnTheirPixel) {
    for (int r = 1; r <= 5; ++r) {
        ImageSurface s(30, 30);
        s.SetScaleMode(Scale::Pixels);
        s.SetBackColor(kBlack);
        s.SetForeColor(kWhite);
        s.Circle(15, 15, r);
        SCOPED_TRACE("r = " + std::to_string(r));
        // For each radius the pixel r away on every axis is lit and the pixel r + 1 away is not,
        // so the circle is centred on the pixel itself rather than on a corner.
        EXPECT_EQ(At(s, 15 + r, 15), kWhite);
        EXPECT_EQ(At(s, 15 - r, 15), kWhite);
        EXPECT_EQ(At(s, 15, 15 + r), kWhite);
        EXPECT_EQ(At(s, 15, 15 - r), kWhite);
        EXPECT_EQ(At(s, 15 + r + 1, 15), kBlack);
        EXPECT_EQ(At(s, 15 - r - 1, 15), kBlack);
        EXPECT_EQ(At(s, 15, 15 + r + 1), kBlack);
        EXPECT_EQ(At(s, 15, 15 - r - 1), kBlack);
    }
    // Aspect below 1 flattens the circle: vertical radius r * aspect.
    ImageSurface s(40, 40);
    s.SetScaleMode(Scale::Pixels);
    s.SetBackColor(kBlack);
    s.SetForeColor(kWhite);
    // Aspect 0.5 gives a vertical radius of 5: 20,15 is on the outline, 20,13 lies outside it.
    s.Circle(20, 20, 10, std::nullopt, 0.5);
    EXPECT_EQ(At(s, 30, 20), kWhite);
    EXPECT_EQ(At(s, 20, 15), kWhite);
    EXPECT_EQ(At(s, 20, 13), kBlack);
}

// Every pixel of a 20 x 20 surface with a background that differs per pixel,
// so a merge or a missed pixel shows.
void PaintVariedBackground(ImageSurface& s) {
    // The largest channel is 19 * 12 = 228 for x and y and 38 * 6 = 228 for blue, all within 0 to
    // 255.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) s.PSet(x, y, Rgb(x * 12, y * 12, (x + y) * 6));
}

TEST_F(ImageSurfaceTest, FastSmallCirclesGiveThePixelsOfTheGeneralPath) {
    // Two centres lie off the surface, so clipping of partly visible circles is compared too.
    const std::vector<std::pair<int, int>> centres = {{10, 10}, {0, 0}, {19, 19}, {-2, 7}, {7, 21}, {1, 18}};
    for (int r = 1; r <= 3; ++r) {
        for (const Fill fill : {Fill::Solid, Fill::Transparent}) {
            for (const PenMode mode : {PenMode::Copy, PenMode::Merge}) {
                for (const auto& [cx, cy] : centres) {
                    ImageSurface fast(20, 20), general(20, 20);
                    // The only difference between the two surfaces: the second draws circles
                    // through the general path.
                    general.SetFastCircles(false);
                    for (ImageSurface* s : {&fast, &general}) {
                        s->SetScaleMode(Scale::Pixels);
                        PaintVariedBackground(*s);
                        s->SetFillStyle(fill);
                        s->SetFillColor(Rgb(0, 90, 200));
                        s->SetDrawMode(mode);
                        s->Circle(cx, cy, r, Rgb(130, 20, 5));
                    }
                    int differing = 0;
                    for (int y = 0; y < 20; ++y)
                        for (int x = 0; x < 20; ++x) differing += At(fast, x, y) != At(general, x, y);
                    EXPECT_EQ(differing, 0) << "r " << r << " fill " << static_cast<int>(fill) << " mode "
                                            << static_cast<int>(mode) << " at " << cx << "," << cy;
                }
            }
        }
    }
}

// Every whole radius of the fast path, centred inside, on every edge and
// corner and partly off a 48 x 48 surface, in both fill styles and pen modes,
// after shapes in other styles (the painter's kept pen and brush must not
// leak into the next shape), at pixel ratios of 1 and 2 (every device pixel
// compared).
TEST_F(ImageSurfaceTest, FastCirclesUpToRadius16GiveThePixelsOfTheGeneralPath) {
    constexpr int kSize = 48;
    // Fractional and half-pixel centres test that both paths round the centre the same way.
    const std::vector<std::pair<double, double>> centres = {{24, 24},   {0, 0},   {47, 47}, {-5, 20}, {20, 52},
                                                            {23.4, 9.6}, {47, 3}, {2, 45},  {24.5, 24.5}};
    for (const int ratio : {1, 2}) {
        for (int r = 1; r <= 16; ++r) {
            for (const Fill fill : {Fill::Solid, Fill::Transparent}) {
                for (const PenMode mode : {PenMode::Copy, PenMode::Merge}) {
                    ImageSurface fast(kSize, kSize, ratio), general(kSize, kSize, ratio);
                    general.SetFastCircles(false);
                    for (ImageSurface* s : {&fast, &general}) {
                        s->SetScaleMode(Scale::Pixels);
                        for (int y = 0; y < kSize; ++y)
                            for (int x = 0; x < kSize; ++x) s->PSet(x, y, Rgb(x * 5, y * 5, (x + y) * 2));
                        // All centres draw on the same surface: a width-2 cross-hatched box in
                        // Copy, then the circle in the tested mode, then Copy again, so any pen,
                        // brush or mode left by the box would change the circle's pixels.
                        for (const auto& [cx, cy] : centres) {
                            s->SetFillStyle(Fill::Cross);
                            s->SetDrawWidth(2);
                            s->Line(cx, 0, 0, cy, Rgb(9, 9, 9), Box::B);
                            s->SetDrawWidth(1);
                            s->SetFillStyle(fill);
                            s->SetFillColor(Rgb(0, 90, 200));
                            s->SetDrawMode(mode);
                            s->Circle(cx, cy, r, Rgb(130, 20, 5));
                            s->SetDrawMode(PenMode::Copy);
                        }
                    }
                    // The images hold ratio times ratio device pixels per surface pixel, and every
                    // one of them is compared.
                    const QImage& a = fast.Image();
                    const QImage& b = general.Image();
                    int differing = 0;
                    for (int y = 0; y < a.height(); ++y)
                        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
                    EXPECT_EQ(differing, 0) << "r " << r << " fill " << static_cast<int>(fill) << " mode "
                                            << static_cast<int>(mode) << " ratio " << ratio;
                }
            }
        }
    }
}

// An ink rule that turns every colour black; filled boxes and fills keep theirs.
Colour AllBlack(Colour) { return kBlack; }

TEST_F(ImageSurfaceTest, AnInkRuleColoursTextLinesOutlinesAndPointsButNotPaint) {
    ImageSurface s(100, 100);
    s.SetScaleMode(Scale::Pixels);
    s.SetForeColor(kRed);
    // A new surface has no ink rule.
    EXPECT_EQ(s.GetInkRule(), nullptr);
    s.SetInkRule(AllBlack);
    // Installing the rule passes the colour already set through it, and each later SetForeColor
    // goes through it too.
    EXPECT_EQ(s.ForeColor(), kBlack) << "the colour set already";
    s.SetForeColor(kGreen);
    EXPECT_EQ(s.ForeColor(), kBlack);
    s.SetFillColor(kBlue);
    s.SetFillStyle(Fill::Solid);
    s.Line(5, 5, 95, 5, kRed);
    s.Circle(30, 50, 10, kGreen);
    s.PSet(80, 80, kMagenta);
    s.Line(60, 40, 70, 50, kRed, Box::B);
    s.Line(60, 60, 70, 70, kGreen, Box::BF);
    EXPECT_EQ(At(s, 50, 5), kBlack);
    EXPECT_EQ(At(s, 20, 50), kBlack);
    // The interior at the circle's centre keeps the FillColor because the rule touches ink only.
    EXPECT_EQ(At(s, 30, 50), kBlue) << "the fill keeps its colour";
    EXPECT_EQ(At(s, 80, 80), kBlack);
    // 60,45 lies on the left edge of the Box::B outline, drawn in ink.
    EXPECT_EQ(At(s, 60, 45), kBlack);
    EXPECT_EQ(At(s, 65, 65), kGreen) << "a filled box is paint";
    s.SetInkRule(nullptr);
    s.SetForeColor(kRed);
    // No colour argument, so the line takes the ForeColor, now red again with the rule removed.
    s.Line(5, 95, 95, 95);
    EXPECT_EQ(At(s, 50, 95), kRed);
}

TEST_F(ImageSurfaceTest, CopyOfThePixelsIsNotChangedByLaterDrawing) {
    ImageSurface s(20, 20);
    s.SetScaleMode(Scale::Pixels);
    s.SetBackColor(kBlack);
    // QImage copies share their pixel data until one is detached; this checks that the surface's
    // direct writes leave a copy handed out earlier unchanged.
    const QImage copy = s.Image();
    // 12,10 is on the radius-2 outline around 10,10.
    s.Circle(10, 10, 2, kWhite);  // fast path
    s.Line(0, 0, 19, 19, kWhite);
    s.PSet(3, 15, kWhite);
    EXPECT_EQ(copy.pixel(12, 10), qRgb(0, 0, 0));
    EXPECT_EQ(copy.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(copy.pixel(3, 15), qRgb(0, 0, 0));
    EXPECT_EQ(At(s, 12, 10), kWhite);
    EXPECT_EQ(s.Image().pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(ImageSurfaceTest, ResizeKeepsWhatWasDrawn) {
    ImageSurface s(20, 20);
    s.SetScaleMode(Scale::Pixels);
    s.SetBackColor(kBlue);
    s.PSet(5, 5, kWhite);
    // The old pixels stay in place and the added area takes the background colour, as 35,25 shows.
    s.Resize(40, 30);
    EXPECT_EQ(s.ScaleWidth(), 40);
    EXPECT_EQ(s.ScaleHeight(), 30);
    EXPECT_EQ(At(s, 5, 5), kWhite);
    EXPECT_EQ(At(s, 35, 25), kBlue);
}

TEST_F(ImageSurfaceTest, NonFiniteCoordinatesDrawNothing) {
    ImageSurface s(20, 20);
    s.SetScaleMode(Scale::Pixels);
    s.SetBackColor(kBlack);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A NaN or infinite value in any coordinate or in the radius makes the call draw nothing, so
    // every pixel stays black.
    s.Line(nan, 0, 10, 10, kWhite);
    s.Circle(5, inf, 3, kWhite);
    s.Circle(5, 5, nan, kWhite);
    s.PSet(nan, nan, kWhite);
    s.Polygon({{0, 0}, {inf, 5}, {5, 10}});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(At(s, x, y), kBlack) << x << "," << y;
}

TEST_F(ImageSurfaceTest, KoreanAndLatinFontNamesMapToInstalledFamilies) {
    ImageSurface s(10, 10);
    // Measuring text is what installs the substitutes, so the lookups below depend on this call.
    s.TextHeight("0");  // installs the substitutes
    EXPECT_EQ(QFontInfo(QFont("굴림")).family(), "NanumGothic");
    EXPECT_EQ(QFontInfo(QFont("Tahoma")).family(), "DejaVu Sans");
    // Every name the settings count as installed without a listed family is
    // drawn in one that is listed.
    const std::vector<std::string> installed = InstalledFontFamilies();
    // Each substituted name needs a non-empty Qt substitute list and must resolve to a family that
    // InstalledFontFamilies reports.
    for (const std::string_view name : kSubstitutedFontNames) {
        const QString stored = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        EXPECT_FALSE(QFont::substitutes(stored).isEmpty()) << name;
        const QString family = QFontInfo(QFont(stored)).family();
        EXPECT_NE(std::find(installed.begin(), installed.end(), family.toStdString()), installed.end()) << name;
    }

    s.SetScaleMode(Scale::Pixels);
    s.SetFont(FontSpec{"굴림", 9});
    const double small_w = s.TextWidth("가나다"), small_h = s.TextHeight("가");
    // Doubling 9 points to 18 must more than 1.8-fold both width and height, leaving room for
    // rounding.
    s.SetFontSize(18);
    EXPECT_GT(s.TextWidth("가나다"), 1.8 * small_w);
    EXPECT_GT(s.TextHeight("가"), 1.8 * small_h);
    // 9 points at 96 dpi are 12 pixels; the line is a little taller.
    EXPECT_GE(small_h, 12);
    EXPECT_LE(small_h, 18);
    // A CR LF pair breaks the line, so two one-character lines are exactly twice one line's
    // height.
    EXPECT_EQ(s.TextHeight("a\r\nb"), 2 * s.TextHeight("a"));
}

// ---- State shared by every surface -----------------------------------------

class SurfaceKinds : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        EnsureQtApp();
        // True gives the image surface, false the recording surface, both 200 x 100 pixels.
        if (GetParam())
            surface_ = std::make_unique<ImageSurface>(200, 100);
        else
            surface_ = std::make_unique<RecordingSurface>(200, 100);
    }
    std::unique_ptr<Surface> surface_;
};

TEST_P(SurfaceKinds, DrawingCallsMoveTheCurrentPosition) {
    Surface& s = *surface_;
    s.SetScaleMode(Scale::Pixels);
    struct Case {
        const char* name;
        std::function<void(Surface&)> call;
        double x, y;
    };
    // Measured before the cases run, so the Print expectation uses this surface's own line height.
    const double a_height = s.TextHeight("A");
    const std::vector<Case> cases = {
        {"Circle", [](Surface& t) { t.Circle(40, 30, 5); }, 40, 30},
        {"Line", [](Surface& t) { t.Line(1, 2, 30, 40); }, 30, 40},
        {"box", [](Surface& t) { t.Line(1, 2, 30, 40, std::nullopt, Box::BF); }, 30, 40},
        {"PSet", [](Surface& t) { t.PSet(7, 8); }, 7, 8},
        {"Print",
         [](Surface& t) {
             // After Print the position moves to column 0, one line down: 5 plus the height of
             // "A".
             t.SetCurrentX(5);
             t.SetCurrentY(5);
             t.Print("A");
         },
         0, 5 + a_height},
        {"Cls",
         [](Surface& t) {
             t.PSet(7, 8);
             // Cls puts the position back to 0,0 whatever was drawn.
             t.Cls();
         },
         0, 0},
    };
    // The cases run in order on one surface, so each one's expectation replaces the position left
    // by the one before.
    for (const Case& c : cases) {
        c.call(s);
        EXPECT_EQ(s.CurrentX(), c.x) << c.name;
        EXPECT_EQ(s.CurrentY(), c.y) << c.name;
    }
}

TEST_P(SurfaceKinds, TwipsConvertOnlyTheReadOuts) {
    Surface& s = *surface_;
    EXPECT_EQ(s.ScaleMode(), Scale::Twips) << "a new surface starts in twips";
    // 200 x 100 pixels at 15 twips per pixel read out as 3000 x 1500.
    EXPECT_EQ(s.ScaleWidth(), 3000);
    EXPECT_EQ(s.ScaleHeight(), 1500);
    // The line's end, pixel 30,40, becomes the current position and reads out as 450,600 twips.
    s.Line(1, 2, 30, 40);  // pixels, whatever the scale mode
    EXPECT_EQ(s.CurrentX(), 450);
    EXPECT_EQ(s.CurrentY(), 600);
    const double twips_width = s.TextWidth("zu");
    // 150 twips set here read back as 10 pixels once the scale mode changes.
    s.SetCurrentX(150);
    s.SetScaleMode(Scale::Pixels);
    EXPECT_EQ(s.CurrentX(), 10);
    EXPECT_EQ(s.ScaleWidth(), 200);
    EXPECT_EQ(s.TextWidth("zu") * kTwipsPerPixel, twips_width);
}

// Names the two instantiations Image and Recording.
INSTANTIATE_TEST_SUITE_P(ImageAndRecording, SurfaceKinds, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Image") : std::string("Recording"); });

// ---- The recording surface ---------------------------------------------------

// A small drawing routine of the kind the chart layers are: a framed field,
// a star, a label centred under it and a marker point.
void DrawSample(Surface& s) {
    s.SetScaleMode(Scale::Pixels);
    s.SetBackColor(kBlack);
    s.SetForeColor(kWhite);
    s.SetFillColor(kBlack);
    s.SetFillStyle(Fill::Solid);
    s.Line(10, 10, 90, 90, std::nullopt, Box::B);
    s.SetFillColor(Rgb(255, 255, 0));
    s.Circle(50, 40, 3, Rgb(255, 255, 0));
    s.SetFont(FontSpec{"Tahoma", 9});
    // The label's left edge is its centre minus half its width, rounded; the recording surface's 7
    // units per character give 50 - 14 = 36.
    s.SetCurrentX(50 - std::round(s.TextWidth("Vega") / 2));
    s.SetCurrentY(50);
    s.Print("Vega");
    s.SetDrawMode(PenMode::Merge);
    s.PSet(20, 80, kRed);
    s.SetDrawMode(PenMode::Copy);
    s.SetScaleMode(Scale::Twips);
}

TEST(RecordingSurface, LogsEveryCallWithItsArguments) {
    RecordingSurface s(100, 100);
    DrawSample(s);
    // Numbers are as logged: pixel scale is 3 and twips 1, the merge pen 15 and the copy pen 13.
    const std::vector<std::string> expected = {
        "ScaleMode=3",
        "BackColor=RGB(0,0,0)",
        "ForeColor=RGB(255,255,255)",
        "FillColor=RGB(0,0,0)",
        "FillStyle=0",
        "Line(10,10)-(90,90),B",
        "FillColor=RGB(255,255,0)",
        "Circle(50,40),3,RGB(255,255,0)",
        "Font=Tahoma,9",
        "CurrentX=36",  // 4 characters of 7 units
        "CurrentY=50",
        "Print \"Vega\"",
        "DrawMode=15",
        "PSet(20,80),RGB(255,0,0)",
        "DrawMode=13",
        "ScaleMode=1",
    };
    EXPECT_EQ(s.Calls(), expected);
    // The last PSet at 20,80 sets the position, read in twips after the final scale switch:
    // 300,1200.
    EXPECT_EQ(s.CurrentX(), 20 * kTwipsPerPixel);
    EXPECT_EQ(s.CurrentY(), 80 * kTwipsPerPixel);
}

TEST(RecordingSurface, MetricsCountCharactersNotBytes) {
    RecordingSurface s(100, 100);
    s.SetScaleMode(Scale::Pixels);
    // Two Korean characters take six UTF-8 bytes but measure 2 * 7 = 14; the widest line,
    // "longer", gives 42, and two lines of 12 give 24.
    EXPECT_EQ(s.TextWidth("고령"), 14);
    EXPECT_EQ(s.TextWidth("ab\r\nlonger"), 42);
    EXPECT_EQ(s.TextHeight("ab\r\nlonger"), 24);
    // Printing two lines moves CurrentY down by two line heights, from 0 to 24.
    s.Print("one\r\ntwo");
    EXPECT_EQ(s.CurrentY(), 24);
}

TEST_F(ImageSurfaceTest, TheSampleRoutineDrawsOnTheImageSurface) {
    ImageSurface s(100, 100);
    DrawSample(s);
    // The routine ends in twips, yet At still reads pixel coordinates, because Point takes pixels
    // whatever the scale mode.
    EXPECT_EQ(s.ScaleMode(), Scale::Twips);
    EXPECT_EQ(At(s, 10, 50), kWhite);               // frame
    EXPECT_EQ(At(s, 50, 40), Rgb(255, 255, 0));     // star
    EXPECT_EQ(At(s, 30, 30), kBlack);               // interior
    // Red merged onto black stays red, since black adds nothing to any channel.
    EXPECT_EQ(At(s, 20, 80), kRed);                 // merged onto black
    // Counts non-black pixels in the band under the star where the centred label was printed.
    int label = 0;
    for (int y = 50; y < 65; ++y)
        for (int x = 30; x < 70; ++x) label += At(s, x, y) != kBlack;
    EXPECT_GT(label, 10);
}

}  // namespace
}  // namespace platform
