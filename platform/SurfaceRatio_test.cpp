// The screen surface at a device pixel ratio of 2, as on a HiDPI screen:
// the drawing has the device's resolution (a one-pixel line two device
// pixels wide stepping by single device pixels, text rendered at the
// device's size), while sizes, places, metrics and read-outs stay in
// surface pixels, where the drawing at a ratio of 1 has them.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ImageSurface.h"
#include "platform/QtTestApp.h"

namespace platform {
namespace {

class SurfaceRatioTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApp(); }

    // A black surface of `width` x `height` pixels at `ratio`, drawing in
    // pixels.
    static std::unique_ptr<ImageSurface> Blank(int width, int height, int ratio) {
        auto s = std::make_unique<ImageSurface>(width, height, ratio);
        s->SetScaleMode(Scale::Pixels);
        s->SetBackColor(kBlack);
        return s;
    }
    static bool Lit(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0; }
    // The rows of device column x that are lit, top to bottom.
    static std::vector<int> LitRows(const QImage& image, int x) {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (Lit(image, x, y)) rows.push_back(y);
        return rows;
    }
    // The smallest rectangle of lit device pixels.
    static QRect Ink(const QImage& image) {
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Lit(image, x, y)) ink |= QRect(x, y, 1, 1);
        return ink;
    }
};

TEST_F(SurfaceRatioTest, TheImageHoldsRatioTimesRatioDevicePixelsForEachPixel) {
    const auto s = Blank(40, 30, 2);
    EXPECT_EQ(s->PixelWidth(), 40);
    EXPECT_EQ(s->PixelHeight(), 30);
    EXPECT_EQ(s->PixelRatio(), 2);
    EXPECT_EQ(s->Image().size(), QSize(80, 60));
    EXPECT_EQ(s->Image().devicePixelRatio(), 2) << "shown at the surface's size";
    s->SetScaleMode(Scale::Twips);
    EXPECT_EQ(s->ScaleWidth(), 40 * kTwipsPerPixel);
    EXPECT_EQ(s->ScaleHeight(), 30 * kTwipsPerPixel);

    for (const int unusable : {0, -2}) {
        ImageSurface one(10, 10, unusable);
        EXPECT_EQ(one.PixelRatio(), 1) << unusable;
        EXPECT_EQ(one.Image().size(), QSize(10, 10)) << unusable;
    }
}

// A point, a filled box and a read-out cover or read exactly the device
// pixels of their surface pixels.
TEST_F(SurfaceRatioTest, PointsBoxesAndReadOutsAreInSurfacePixels) {
    const auto s = Blank(20, 20, 2);
    s->PSet(7, 5, kRed);
    s->Line(10, 12, 13, 15, kGreen, Box::BF);
    EXPECT_EQ(s->Point(7, 5), kRed);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{6, 5}, {8, 5}, {7, 4}, {7, 6}})
        EXPECT_EQ(s->Point(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(s->Point(13, 15), kGreen);
    EXPECT_EQ(s->Point(14, 15), kBlack);
    EXPECT_EQ(s->Point(20, 0), std::nullopt);
    const QImage& image = s->Image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool point = x / 2 == 7 && y / 2 == 5;
            const bool box = x >= 20 && x < 28 && y >= 24 && y < 32;
            const QRgb want = point ? qRgb(255, 0, 0) : box ? qRgb(0, 255, 0) : qRgb(0, 0, 0);
            ASSERT_EQ(image.pixel(x, y), want) << "device pixel " << x << "," << y;
        }
    }
}

TEST_F(SurfaceRatioTest, AOnePixelLineIsTwoDevicePixelsWideAndStepsByOne) {
    // Level: exactly the two device rows of its pixel row, end to end.
    const auto level = Blank(40, 30, 2);
    level->Line(3, 5, 20, 5, kWhite);
    const QImage& flat = level->Image();
    for (int x = 0; x < flat.width(); ++x) {
        const std::vector<int> want = x >= 6 && x <= 41 ? std::vector<int>{10, 11} : std::vector<int>{};
        ASSERT_EQ(LitRows(flat, x), want) << "device column " << x;
    }

    // Shallow: two device pixels down each column (three where it steps),
    // stepping a single device pixel at a time, also between the two device
    // columns of one pixel, which a doubled one-pixel line never does.
    const auto shallow = Blank(40, 30, 2);
    shallow->Line(2, 2, 37, 9, kWhite);
    const QImage& image = shallow->Image();
    int steps_inside_a_pixel = 0;
    int top_before = -1;
    for (int x = 4; x <= 75; ++x) {
        const std::vector<int> rows = LitRows(image, x);
        ASSERT_GE(rows.size(), 2u) << "device column " << x;
        ASSERT_LE(rows.size(), 3u) << "device column " << x;
        ASSERT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size())) << "a gap in column " << x;
        if (top_before >= 0) {
            ASSERT_LE(rows.front() - top_before, 1) << "device column " << x;
            ASSERT_GE(rows.front(), top_before) << "device column " << x;
            if (x % 2 == 1 && rows.front() != top_before) ++steps_inside_a_pixel;
        }
        top_before = rows.front();
    }
    EXPECT_GT(steps_inside_a_pixel, 0);
    EXPECT_TRUE(LitRows(image, 3).empty());
    EXPECT_TRUE(LitRows(image, 76).empty());
    // The pixels of both ends are covered whole.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{4, 4}, {5, 5}, {4, 5}, {5, 4}, {74, 18}, {75, 19}})
        EXPECT_TRUE(Lit(image, x, y)) << "device pixel " << x << "," << y;

    const auto one = Blank(40, 30, 1);
    one->Line(2, 2, 37, 9, kWhite);
    const QImage doubled = one->Image().scaled(80, 60, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_NE(image.convertToFormat(QImage::Format_RGB32), doubled.convertToFormat(QImage::Format_RGB32));
}

// A circle's outline and interior are centred on its pixel: the device
// picture is the same mirrored about the middle of that pixel, through the
// fast path and the general one.
TEST_F(SurfaceRatioTest, CirclesAreCentredOnTheMiddleOfTheirPixel) {
    for (const bool fast : {true, false}) {
        for (const Fill fill : {Fill::Transparent, Fill::Solid}) {
            for (const double r : {1.0, 3.0, 7.0, 7.5, 20.0}) {
                const auto s = Blank(31, 31, 2);
                s->SetFastCircles(fast);
                s->SetFillStyle(fill);
                s->SetFillColor(kRed);
                s->Circle(15, 15, r, kWhite);
                SCOPED_TRACE(std::string(fast ? "fast" : "general") + " fill " + std::to_string(static_cast<int>(fill)) +
                             " r " + std::to_string(r));
                const QImage& image = s->Image();
                for (int y = 0; y < 62; ++y)
                    for (int x = 0; x < 62; ++x) {
                        ASSERT_EQ(image.pixel(x, y), image.pixel(61 - x, y)) << "device pixel " << x << "," << y;
                        ASSERT_EQ(image.pixel(x, y), image.pixel(x, 61 - y)) << "device pixel " << x << "," << y;
                    }
                if (r == std::floor(r) && r < 15) {
                    EXPECT_EQ(s->Point(15 + static_cast<int>(r), 15), kWhite);
                    EXPECT_EQ(s->Point(15 + static_cast<int>(r) + 1, 15), kBlack);
                }
            }
        }
    }
}

// Text keeps its metrics and its place in surface pixels and is rendered at
// the device's size: its edges fall inside the device pixels of one surface
// pixel, which a doubled picture of the text never shows.
TEST_F(SurfaceRatioTest, TextKeepsItsMetricsAndHasTheDevicesResolution) {
    const std::string text = "Sirius 시리우스";
    FontSpec font;
    font.size_pt = 12;
    ImageSurface reference(10, 10);
    reference.SetScaleMode(Scale::Pixels);
    reference.SetFont(font);
    QRect ink[2];
    QImage images[2];
    for (const int ratio : {1, 2}) {
        const auto s = Blank(120, 30, ratio);
        s->SetFont(font);
        s->SetForeColor(kWhite);
        s->SetCurrentX(4);
        s->SetCurrentY(6);
        s->Print(text);
        EXPECT_EQ(s->TextWidth(text), reference.TextWidth(text)) << "ratio " << ratio;
        EXPECT_EQ(s->TextHeight(text), reference.TextHeight(text)) << "ratio " << ratio;
        EXPECT_EQ(s->CurrentY(), 6 + s->TextHeight(text)) << "ratio " << ratio;
        images[ratio - 1] = s->Image();
        ink[ratio - 1] = Ink(images[ratio - 1]);
    }
    ASSERT_FALSE(ink[0].isEmpty());
    // Where the text is: its ink within a device pixel or two of twice its
    // place at a ratio of 1.
    EXPECT_NEAR(ink[1].left(), 2 * ink[0].left(), 2);
    EXPECT_NEAR(ink[1].top(), 2 * ink[0].top(), 2);
    EXPECT_NEAR(ink[1].right(), 2 * ink[0].right() + 1, 3);
    EXPECT_NEAR(ink[1].bottom(), 2 * ink[0].bottom() + 1, 3);
    // The device pixels of one surface pixel differ along the glyphs' edges.
    const QImage& fine = images[1];
    int inked = 0, split = 0;
    for (int y = 0; y + 1 < fine.height(); y += 2) {
        for (int x = 0; x + 1 < fine.width(); x += 2) {
            const QRgb a = fine.pixel(x, y), b = fine.pixel(x + 1, y), c = fine.pixel(x, y + 1), d = fine.pixel(x + 1, y + 1);
            if (!Lit(fine, x, y) && !Lit(fine, x + 1, y) && !Lit(fine, x, y + 1) && !Lit(fine, x + 1, y + 1)) continue;
            ++inked;
            if (a != b || a != c || a != d) ++split;
        }
    }
    ASSERT_GT(inked, 50);
    EXPECT_GT(split, inked / 4) << split << " of " << inked;
}

// A hatch keeps its spacing in surface pixels, its lines two device pixels
// wide, the diagonals stepping by single device pixels.
TEST_F(SurfaceRatioTest, HatchesKeepTheirSpacingAndTheDevicesResolution) {
    for (const Fill fill : {Fill::Horizontal, Fill::Vertical, Fill::Cross, Fill::UpwardDiagonal,
                            Fill::DownwardDiagonal, Fill::DiagonalCross}) {
        SCOPED_TRACE("fill " + std::to_string(static_cast<int>(fill)));
        QImage images[2];
        for (const int ratio : {1, 2}) {
            const auto s = Blank(40, 40, ratio);
            s->SetFillStyle(fill);
            s->SetFillColor(kGreen);
            s->SetDrawStyle(LineStyle::Invisible);
            s->Line(0, 0, 39, 39, kWhite, Box::B);
            images[ratio - 1] = s->Image();
        }
        const auto hatched = [](const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 255, 0); };
        int one = 0, two = 0, rows_differing = 0;
        for (int y = 2; y < 36; ++y)
            for (int x = 2; x < 36; ++x) one += hatched(images[0], x, y);
        for (int y = 4; y < 72; ++y)
            for (int x = 4; x < 72; ++x) two += hatched(images[1], x, y);
        for (int y = 4; y < 72; y += 2)
            for (int x = 4; x < 72; ++x) rows_differing += hatched(images[1], x, y) != hatched(images[1], x, y + 1);
        ASSERT_GT(one, 0);
        // About four device pixels to each hatched pixel (less where the
        // diagonals cross): the same spacing.
        EXPECT_NEAR(two, 4 * one, 4 * one / 10);
        const bool diagonal = fill == Fill::UpwardDiagonal || fill == Fill::DownwardDiagonal || fill == Fill::DiagonalCross;
        if (diagonal)
            EXPECT_GT(rows_differing, 0) << "a diagonal steps inside a pixel";
        else
            EXPECT_EQ(rows_differing, 0) << "a straight hatch is two device pixels wide";
    }
}

TEST_F(SurfaceRatioTest, ResizingToAnotherRatioKeepsThePictureInPlace) {
    const auto s = Blank(20, 20, 1);
    s->PSet(5, 5, kWhite);
    s->Resize(30, 20, 2);
    EXPECT_EQ(s->PixelRatio(), 2);
    EXPECT_EQ(s->Image().size(), QSize(60, 40));
    EXPECT_EQ(s->Point(5, 5), kWhite);
    EXPECT_EQ(s->Point(6, 5), kBlack);
    EXPECT_EQ(s->Point(25, 5), kBlack) << "new area in the background colour";
    s->Resize(30, 25);
    EXPECT_EQ(s->PixelRatio(), 2) << "a resize alone keeps the ratio";
    EXPECT_EQ(s->Point(5, 5), kWhite);
}

}  // namespace
}  // namespace platform
