// The user's own objects on the printed page: the two user catalogues kind by
// kind (shapes, stars, nonstellar objects, lines, long lines, texts), the map
// points and the lines the user drew.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "astro/AngleMath.h"
#include "astro/Coordinates.h"
#include "astro/AstroConstants.h"
#include "astro/Matrix.h"
#include "chart/LineAndObjectLayerHelpers.h"
#include "chart/paper/PrintLayerPrinters.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"

namespace chart {

namespace {

// Arcminutes to radians (the size of a user nonstellar object is its radius).
constexpr double kNstSizeFactor = 0.000072722062;
// Smallest radius a nonstellar symbol gets after rounding, so a tiny or zero size still leaves a
// mark.
constexpr double kMinSymbol = 1;
// Gap between a shape's edge (centre plus radius) and the start of its label.
constexpr double kShapeLabelGap = 1;
// A star's label starts this far right of its dot and this far up, since the rise is taken off y.
// Nonstellar labels use the smaller pair below.
constexpr double kStarLabelRight = 6, kStarLabelRise = 4;
constexpr double kNstLabelRight = 2.3, kNstLabelRise = 1;
// Cross arm handed to DrawUserNebulaSymbol. The tests find types 0 and 5 drawn as a cross 2
// across.
constexpr double kOtherCrossArm = 1;
// Set once by PrintCustomCatalog for all its kinds and left on the page when it returns.
const char* const kCatalogueFont = "굴림";
constexpr int kCatalogueFontSize = 9;
// The radius beyond which a symbol centred on the page covers the same part
// of it at any size.
constexpr double kSymbolRadiusLimit = kPrintUnitsWide + kPrintUnitsHigh;

// The page point of a position of the frame `m` maps: false below the
// horizon (unless drawing below); the page test is the caller's.
bool PlaceUser(const PrintContext& c, double ra_deg, double dec_deg, const astro::Matrix3& m, bool below,
               PagePoint& p) {
    // Converts the angles to a unit vector and turns it by m into the chart frame. It keeps the
    // point if z is not negative: z = -0.1 is dropped when below is false and placed when below is
    // true. Because the test is written as a negation, a z that compares false both ways is also
    // dropped unless below is set.
    double x, y, z;
    astro::SphericalToCartesian(ra_deg, dec_deg, x, y, z);
    ToPrintChart(c, x, y, z, m);
    if (!(z >= 0 || below)) return false;
    p = ToPage(c.page, x, y, z);
    return true;
}

// The page test runs only for a point PlaceUser placed, since p is left untouched otherwise.
bool PlaceOnPage(const PrintContext& c, double ra_deg, double dec_deg, const astro::Matrix3& m, bool below,
                 PagePoint& p) {
    return PlaceUser(c, ra_deg, dec_deg, m, below, p) && IsOnPage(c.page, p);
}

}  // namespace

void PrintCatShapes(platform::Surface& page, const PrintContext& c, const std::vector<skydata::CustomCatShape>& shapes,
                    const astro::Matrix3& m, bool below) {
    page.SetFillStyle(platform::Fill::Transparent);
    for (const skydata::CustomCatShape& shape : shapes) {
        PagePoint p;
        if (!PlaceOnPage(c, shape.RA, shape.Dec, m, below, p)) continue;
        // The same angle of sky as the shape spans on the screen.
        const double r = CappedSymbolRadius(UserShapeRadius(shape.Size, c.page.PrintScale), kSymbolRadiusLimit);
        // Each shape carries its own colour, so the foreground is reset shape by shape.
        const platform::Colour colour = ColourOf(shape.Color);
        page.SetForeColor(colour);
        const double X = p.X, Y = p.Y;
        // Kind 0 is a bare point: one dot besides whatever the symbol call draws.
        if (shape.Shape == 0) page.PSet(X, Y, colour);
        // The symbol call returns the height for the label. That height is r below the centre for
        // kind 3, and the centre itself for the other kinds the tests try.
        const double textY = DrawUserShapeSymbol(page, shape.Shape, X, Y, r, colour);
        detail::PrintAt(page, X + r + kShapeLabelGap, textY, shape.Name);
    }
    // Set again on return so the page is left transparent whatever fill the symbols used. A filled
    // map point is followed by an outline for that reason.
    page.SetFillStyle(platform::Fill::Transparent);
}

void PrintCatStars(platform::Surface& page, const PrintContext& c, double epoch_jd,
                   const std::vector<skydata::CustomCatStar>& stars, const astro::Matrix3& m, bool below) {
    const skydata::SettingsSnapshot& set = c.settings;
    page.SetFillStyle(platform::Fill::Solid);
    page.SetForeColor(ColourOf(c.styles.LayerStyle[kStarStyle].Color));
    page.SetFillColor(kBlack);
    // This is the page's limit. The negated test skips a magnitude above it, and also a NaN.
    const float limit = c.page.PrintLimitMag;
    for (const skydata::CustomCatStar& star : stars) {
        if (!(star.Mag <= limit)) continue;
        const skydata::CatStarPlace place = skydata::StarPlaceAt(star, epoch_jd, set.calcpropermotion, c.view.jd_local);
        PagePoint p;
        if (!PlaceOnPage(c, place.RA, place.Dec, m, below, p)) continue;
        // Trimming first means a name of blanks counts as none and prints no label.
        const std::string name = detail::TrimBlanks(star.Name);
        if (star.Mag <= set.viewbayerlimit && !name.empty()) {
            detail::PrintAt(page, p.X + kStarLabelRight, p.Y - kStarLabelRise, std::string(name));
        }
        // The radius is (limit + 1 - magnitude) / 5: limit 6 with magnitude 2 gives 1. It is
        // worked in double so that a magnitude near the float range stays finite before the cap.
        page.Circle(p.X, p.Y,
                    CappedSymbolRadius((static_cast<double>(limit) + 1 - static_cast<double>(star.Mag)) / 5,
                                       kSymbolRadiusLimit));
    }
    page.SetFillStyle(platform::Fill::Transparent);
}

void PrintCatNonstellar(platform::Surface& page, const PrintContext& c,
                        const std::vector<skydata::CustomCatNst>& objects, const astro::Matrix3& m, bool below) {
    page.SetForeColor(ColourOf(c.styles.LayerStyle[kDeepSkyStyle].Color));
    page.SetFillStyle(platform::Fill::Transparent);
    // Unlike the screen's, not lowered under an automatic star limit
    // (detail::DeepSkyLimitMag).
    const float limit = c.settings.vmnonstellar;
    for (const skydata::CustomCatNst& o : objects) {
        if (!(o.Mag <= limit)) continue;
        PagePoint p;
        // Placed without the page test: the radius is worked out first, and only the centre is
        // then checked against the page.
        if (!PlaceUser(c, o.RA, o.Dec, m, below, p)) continue;
        // The radius is 4000 tan(size in radians) / PrintScale, capped, rounded, then raised to
        // kMinSymbol. A size of 30' on a scale of 5.92 gives 1.47, drawn as 1.
        const double r = std::max(kMinSymbol, detail::RoundEven(CappedSymbolRadius(
                                                  4000 * std::tan(o.Size * kNstSizeFactor) / c.page.PrintScale,
                                                  kSymbolRadiusLimit)));
        if (!IsOnPage(c.page, p)) continue;
        const double X = p.X, Y = p.Y;
        // Planetary nebulae take the small red cross of any other type.
        detail::DrawUserNebulaSymbol(page, X, Y, r, o.Type, {kBlue, false, kOtherCrossArm});
        detail::PrintAt(page, X + kNstLabelRight, Y - kNstLabelRise, o.Name);
    }
    // Ends on solid fill, unlike the shape and star printers, which end transparent.
    page.SetFillStyle(platform::Fill::Solid);
}

void PrintCatLines(platform::Surface& page, const PrintContext& c, const std::vector<skydata::CustomCatLine>& lines,
                   const astro::Matrix3& m, bool below) {
    for (const skydata::CustomCatLine& line : lines) {
        double x1, y1, z1, x2, y2, z2;
        astro::SphericalToCartesian(line.RA1, line.Dec1, x1, y1, z1);
        astro::SphericalToCartesian(line.RA2, line.Dec2, x2, y2, z2);
        ToPrintChart(c, x1, y1, z1, m);
        ToPrintChart(c, x2, y2, z2, m);
        // A line is kept only if both ends are above the horizon or below is set. One end under
        // the horizon drops the whole line rather than cutting it.
        if (!(below || (z1 >= 0 && z2 >= 0))) continue;
        const PagePoint a = ToPage(c.page, x1, y1, z1);
        const PagePoint b = ToPage(c.page, x2, y2, z2);
        if (IsSegmentOnPage(c.page, a, b)) page.Line(a.X, a.Y, b.X, b.Y, ColourOf(line.Color));
    }
}

void PrintCatLongLines(platform::Surface& page, const PrintContext& c,
                       const std::vector<skydata::CustomCatLine>& lines, const astro::Matrix3& m, bool below) {
    for (const skydata::CustomCatLine& record : lines) {
        // Folded, the walk between the ends takes a few hundred steps at most.
        const std::optional<skydata::CustomCatLine> line = skydata::FoldedCatLine(record);
        // A record FoldedCatLine cannot fold gives nothing and prints nothing; the tests use ends
        // at 1e12 or 1e300 degrees and a NaN.
        if (!line) continue;
        PrintSkySegment(page, c, line->RA1, line->Dec1, line->RA2, line->Dec2, ColourOf(line->Color), m, below);
    }
}

void PrintCatTexts(platform::Surface& page, const PrintContext& c, const std::vector<skydata::CustomCatText>& texts,
                   const astro::Matrix3& m, bool below) {
    // Line height is the height of a digit plus one. For "one\r\ntwo", "two" prints one h below
    // "one", and both start at the text's point.
    const double h = page.TextHeight("0") + 1;
    for (const skydata::CustomCatText& text : texts) {
        PagePoint p;
        if (!PlaceOnPage(c, text.RA, text.Dec, m, below, p)) continue;
        page.SetForeColor(ColourOf(text.Color));
        const std::vector<std::string> lines = SplitCrLf(text.Text);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            detail::PrintAt(page, p.X, p.Y + static_cast<double>(k) * h, lines[k]);
        }
    }
}

void PrintCustomCatalog(platform::Surface& page, const PrintContext& c, const skydata::CustomCatalog& catalogue,
                        const astro::Matrix3& horizonM, const astro::Matrix3& catalogM, double /*fov_deg*/,
                        bool below) {
    // Catalogue positions are carried from the catalogue's epoch to J2000 and then into the chart,
    // so equatorial is catalogM times that precession. A Coordinate of "a" sends shapes, lines,
    // long lines and texts through horizonM instead.
    astro::Matrix3 precession, equatorial;
    astro::MakePrecessionMatrix(catalogue.Epoch, astro::kJ2000, precession);
    astro::MatMul3(catalogM, precession, equatorial);
    // Stars and nonstellar objects are always equatorial.
    const astro::Matrix3& direct = catalogue.Coordinate == "a" ? horizonM : equatorial;
    page.SetFont(platform::FontSpec{kCatalogueFont, kCatalogueFontSize, false, false, false, false});
    const auto& count = catalogue.Count;
    // Slots 0 to 4 of Count and Shapes hold the five shape lists. Each kind is printed only when
    // its count is positive, whatever its vector holds.
    for (int k = 0; k < 5; ++k) {
        if (count[k] > 0) PrintCatShapes(page, c, catalogue.Shapes[k], direct, below);
    }
    // Stars also get the catalogue's epoch, which PrintCatStars passes to StarPlaceAt along with
    // the view's date.
    if (count[skydata::kCatStar] > 0) PrintCatStars(page, c, catalogue.Epoch, catalogue.Stars, equatorial, below);
    if (count[skydata::kCatNonstellar] > 0) PrintCatNonstellar(page, c, catalogue.Nonstellar, equatorial, below);
    // Lines[0] holds the straight lines joined end to end on the page, and Lines[1] the long ones
    // drawn through PrintSkySegment.
    if (count[skydata::kCatLine] > 0) PrintCatLines(page, c, catalogue.Lines[0], direct, below);
    if (count[skydata::kCatLongLine] > 0) PrintCatLongLines(page, c, catalogue.Lines[1], direct, below);
    if (count[skydata::kCatText] > 0) PrintCatTexts(page, c, catalogue.Texts, direct, below);
}

void PrintMarkers(platform::Surface& page, const PrintContext& c, const std::vector<skydata::MapPoint>& points,
                  const astro::Matrix3& m, bool below) {
    // With no shape left, nothing is called, so not even the fill style changes.
    const std::vector<skydata::CustomCatShape> shapes = VisibleMapPointShapes(points);
    if (!shapes.empty()) PrintCatShapes(page, c, shapes, m, below);
}

void PrintUserLines(platform::Surface& page, const PrintContext& c, const std::vector<skydata::DrawnLine>& lines,
                    const astro::Matrix3& m, bool below) {
    // Drawn lines become catalogue line records and follow the same horizon and page rules as
    // PrintCatLines.
    PrintCatLines(page, c, skydata::DrawnLineRecords(lines), m, below);
}

}  // namespace chart
