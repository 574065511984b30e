// Printed line work and names that belong to the sky: constellation figures,
// constellation and star names, boundaries, the ecliptic, the galactic
// equator and outlines given as point lists with pen-up marks.
#include <algorithm>
#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/Planets.h"
#include "chart/LineAndObjectLayerHelpers.h"
#include "chart/paper/PrintLayerPrinters.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"
#include "skydata/Constellations.h"

namespace chart {

namespace {

// The loops run 0 to 180 inclusive, giving 181 vertices, so the last vertex repeats the first and
// the circle closes. The ecliptic steps pi/90, that is 2 degrees; the galactic equator steps 2
// degrees of longitude.
constexpr int kGreatCircleSegments = 180;
constexpr double kGalacticStep_deg = 2;
// About 0.57 degrees below the horizon, of 1000: a great circle rising from
// there still starts its segment.
constexpr double kBelowMargin = -10;
// Space left between a star and the end of its name.
constexpr double kStarNameGap = 2;
// Extra space added before the second name line in language 0.
constexpr double kStarNameLineGap = 0.5;

// Vertices of a great circle joined in order; a vertex below the horizon
// breaks the line unless drawing below, one slightly below still starts the
// next segment.
class PrintedGreatCircle {
public:
    // Holds references only, so the page, the context and the matrix must outlive the object.
    PrintedGreatCircle(platform::Surface& page, const PrintContext& c, const astro::Matrix3& m, bool below,
                       platform::Colour colour)
        : page_(page), c_(c), m_(m), below_(below), colour_(colour) {}

    // Rotates by m alone, without ToPrintChart. Trace without below: a vertex at z -5 sets broken_
    // and is kept as previous_ with no line; a following vertex at z 5 then draws the rising
    // segment from it. A vertex at z -50 is not kept at all. A segment falling below z 0 is never
    // drawn.
    void Vertex(double x, double y, double z) {
        astro::RotateVector(x, y, z, m_);
        if (!below_ && z < 0) broken_ = true;
        if (!(z >= kBelowMargin || below_)) return;
        const PagePoint p = ToPage(c_.page, x, y, z);
        if (first_ || broken_) {
            first_ = false;
            broken_ = false;
        } else if (IsSegmentOnPage(c_.page, previous_, p)) {
            page_.Line(previous_.X, previous_.Y, p.X, p.Y, colour_);
        }
        previous_ = p;
    }

private:
    platform::Surface& page_;
    const PrintContext& c_;
    const astro::Matrix3& m_;
    bool below_;
    platform::Colour colour_;
    bool first_ = true;
    // Starts true alongside first_, so the first vertex that is kept never draws a line.
    bool broken_ = true;
    PagePoint previous_;
};

}  // namespace

// A non-zero Flag lifts the pen, so that point starts a new run. So does the first kept point, and
// any point after one that lies below the horizon when below is off. With no colours, nothing is
// drawn.
void PrintPolyline(platform::Surface& page, const PrintContext& c,
                   const std::vector<skydata::MilkyWayPointRecord>& points,
                   const std::vector<platform::Colour>& colours, const astro::Matrix3& m, bool below) {
    if (colours.empty()) return;
    bool first = true, broken = false;
    PagePoint previous;
    for (const skydata::MilkyWayPointRecord& point : points) {
        double x = point.x, y = point.y, z = point.z;
        ToPrintChart(c, x, y, z, m);
        if (!below && z < 0) broken = true;
        if (!(z >= 0 || below)) continue;
        const PagePoint p = ToPage(c.page, x, y, z);
        if (point.Flag != 0 || broken || first) {
            broken = false;
            first = false;
        } else if (IsSegmentOnPage(c.page, previous, p)) {
            // Each segment takes the colour of its end point's ColorIndex, clamped to the last
            // colour; an index of 9 with 3 colours uses colours[2].
            const std::size_t index = std::min<std::size_t>(point.ColorIndex, colours.size() - 1);
            page.Line(previous.X, previous.Y, p.X, p.Y, colours[index]);
        }
        previous = p;
    }
}

// A line is dropped whole when either end is below the horizon and below is off, so figures are
// never cut at the horizon. Width is 2 when bold and is reset to 1 at the end.
void PrintConstLines(platform::Surface& page, const PrintContext& c, const std::vector<skydata::ConstLineRecord>& lines,
                     platform::Colour colour, const astro::Matrix3& m, bool below, bool bold) {
    page.SetForeColor(colour);
    page.SetDrawWidth(bold ? 2 : 1);
    for (const skydata::ConstLineRecord& line : lines) {
        if (line.Visible == 0) continue;
        double x1 = line.x1, y1 = line.y1, z1 = line.z1;
        double x2 = line.x2, y2 = line.y2, z2 = line.z2;
        ToPrintChart(c, x1, y1, z1, m);
        ToPrintChart(c, x2, y2, z2, m);
        if (!below && (z1 < 0 || z2 < 0)) continue;
        const PagePoint a = ToPage(c.page, x1, y1, z1);
        const PagePoint b = ToPage(c.page, x2, y2, z2);
        if (IsSegmentOnPage(c.page, a, b)) page.Line(a.X, a.Y, b.X, b.Y);
    }
    page.SetDrawWidth(1);
}

// Positions are rotated by m alone, without ToPrintChart. Each text starts at the projected point;
// hidden labels (Visible 0) and points off the page are skipped.
void PrintNameLabels(platform::Surface& page, const PrintContext& c,
                     const std::vector<skydata::ConstLabelRecord>& labels, platform::Colour colour,
                     const astro::Matrix3& m, bool below) {
    page.SetForeColor(colour);
    for (const skydata::ConstLabelRecord& label : labels) {
        if (label.Visible == 0) continue;
        double x = label.x, y = label.y, z = label.z;
        astro::RotateVector(x, y, z, m);
        if (!(z >= 0 || below)) continue;
        const PagePoint p = ToPage(c.page, x, y, z);
        if (!IsOnPage(c.page, p)) continue;
        page.SetCurrentX(p.X);
        page.SetCurrentY(p.Y);
        page.Print(label.Text);
    }
}

void PrintStarNames(platform::Surface& page, const PrintContext& c, const std::vector<skydata::StarNameEntry>& names,
                    platform::Colour colour, const astro::Matrix3& m, bool below, int language) {
    // Half the height of a digit, measured before the language check, spaces the name lines about
    // the star's Y.
    const double h = page.TextHeight("0") / 2;
    page.SetForeColor(colour);
    // Language 1 prints Name alone, 2 prints Name2 alone, and 0 prints Name2 with Name under it;
    // any other value prints nothing.
    if (language < 0 || language > 2) return;
    for (const skydata::StarNameEntry& name : names) {
        // No bright star was found for this name: it has no place.
        if (name.x == 0 && name.y == 0 && name.z == 0) continue;
        double x = name.x, y = name.y, z = name.z;
        ToPrintChart(c, x, y, z, m);
        if (!(z >= 0 || below)) continue;
        const PagePoint p = ToPage(c.page, x, y, z);
        // Names of stars fainter than viewnamelimit are left out.
        if (name.Mag > c.settings.viewnamelimit || !IsOnPage(c.page, p)) continue;
        // Each name ends 2 units left of the star; in language 0 the second
        // name is printed under the first, both starting at the same X.
        const std::string& upper = language == 1 ? name.Name : name.Name2;
        const double left = p.X - page.TextWidth(upper) - kStarNameGap;
        page.SetCurrentX(left);
        page.SetCurrentY(p.Y - h);
        page.Print(upper);
        if (language == 0) {
            page.SetCurrentX(left);
            page.SetCurrentY(p.Y + h + kStarNameLineGap);
            page.Print(name.Name);
        }
    }
}

// Each adjacent pair that ForEachBoundaryPiece yields is printed as one sky segment, in the frame
// that BoundaryFrame builds from m.
void PrintBoundaries(platform::Surface& page, const PrintContext& c,
                     const std::vector<skydata::BoundaryPointRecord>& points, platform::Colour colour,
                     const astro::Matrix3& m, bool below) {
    const astro::Matrix3 combined = detail::BoundaryFrame(m);
    detail::ForEachBoundaryPiece(points, [&](const skydata::BoundaryPointRecord& p,
                                             const skydata::BoundaryPointRecord& q) {
        PrintSkySegment(page, c, p.RA_deg, p.Dec_deg, q.RA_deg, q.Dec_deg, colour, combined, below);
    });
}

// Splits SkyPathOf's path into pieces by equal steps in longitude and latitude, not along a great
// circle; zero pieces draw nothing.
void PrintSkySegment(platform::Surface& page, const PrintContext& c, double lon1_deg, double lat1_deg,
                     double lon2_deg, double lat2_deg, platform::Colour colour, const astro::Matrix3& m, bool below) {
    const SkyPath path = SkyPathOf(lon1_deg, lat1_deg, lon2_deg, lat2_deg);
    const double lonS = path.lon0_deg, latS = path.lat0_deg, dLon = path.dlon_deg, dLat = path.dlat_deg;
    const long pieces = path.pieces;
    const double stepLon = dLon / static_cast<double>(pieces), stepLat = dLat / static_cast<double>(pieces);
    for (long i = 0; i < pieces; ++i) {
        double x1, y1, z1, x2, y2, z2;
        astro::SphericalToCartesian(lonS + i * stepLon, latS + i * stepLat, x1, y1, z1);
        astro::SphericalToCartesian(lonS + (i + 1) * stepLon, latS + (i + 1) * stepLat, x2, y2, z2);
        ToPrintChart(c, x1, y1, z1, m);
        ToPrintChart(c, x2, y2, z2, m);
        // A piece is kept when both ends have z above -1, or when drawing below.
        if (!(below || (z1 > -1 && z2 > -1))) continue;
        const PagePoint a = ToPage(c.page, x1, y1, z1);
        const PagePoint b = ToPage(c.page, x2, y2, z2);
        if (IsSegmentOnPage(c.page, a, b)) page.Line(a.X, a.Y, b.X, b.Y, colour);
    }
}

void PrintEcliptic(platform::Surface& page, const PrintContext& c, const astro::Matrix3& m, bool below) {
    page.SetForeColor(ColourOf(c.styles.LineColorTable[kEclipticColour]));
    const double obliquity = astro::Planets().Obliquity;
    // The segments are drawn in kPrintedEclipticColour, which is passed to each Line call.
    PrintedGreatCircle circle(page, c, m, below, kPrintedEclipticColour);
    for (int i = 0; i <= kGreatCircleSegments; ++i) {
        const double t = i * astro::kPi / 90;
        // A circle of radius 1000 in the ecliptic plane, turned about the X axis by the obliquity
        // into equatorial axes before m is applied in Vertex.
        double x = 1000 * std::cos(t), y = 1000 * std::sin(t), z = 0;
        astro::RotateAboutX(x, y, z, -obliquity);
        circle.Vertex(x, y, z);
    }
}

void PrintGalEquator(platform::Surface& page, const PrintContext& c, const astro::Matrix3& m, bool below) {
    page.SetForeColor(ColourOf(c.styles.LineColorTable[kGalacticColour]));
    PrintedGreatCircle circle(page, c, m, below, kPrintedGalacticColour);
    for (int i = 0; i <= kGreatCircleSegments; ++i) {
        double ra, dec, x, y, z;
        // Galactic longitude runs 0 to 360 in 2 degree steps at latitude 0, converted to RA and
        // Dec and then to a vector.
        astro::GalacticToEquatorial(i * kGalacticStep_deg, 0, ra, dec);
        astro::SphericalToCartesian(ra, dec, x, y, z);
        circle.Vertex(x, y, z);
    }
}

}  // namespace chart
