#pragma once
// Small helpers shared by the layer drawers of the screen
// (chart/screen/LineAndObjectLayers.h) and by the printers of the same layers
// on paper; defined here or in LineAndObjectLayerHelpers.cpp.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Matrix.h"
#include "astro/OrbitElements.h"
#include "astro/TextFormat.h"
#include "chart/PathLists.h"
#include "platform/Surface.h"
#include "skydata/Catalogs.h"
#include "skydata/Constellations.h"
#include "skydata/CustomCatalog.h"
#include "skydata/MapPoint.h"
#include "skydata/MilkyWay.h"
#include "skydata/Settings.h"

namespace chart {

// ---- Deep sky --------------------------------------------------------------------

using EllipsePolygon = std::array<platform::PointF, 25>;
// 25 points of an ellipse of semi-major axis `radius` (pixels) and axis
// ratio size2/size1 centred on (x, y), its major axis turned by angle_deg.
void BuildEllipsePolygon(float radius, float size1, float size2, std::int32_t x, std::int32_t y, float angle_deg,
                         EllipsePolygon& points);
// The same 25 points unrounded, about a centre that need not be whole: the
// screen rounds them to pixels, the printed page keeps them.
void BuildEllipseCore(float radius, float size1, float size2, double x, double y, float angle_deg,
                      EllipsePolygon& points);
// The symbol of a deep-sky type code ("GC", "GX", ...); None for any other.
enum class DeepSkySymbol { None, GlobularCluster, Galaxy, OpenCluster, DiffuseNebula, PlanetaryNebula,
                           ClusterNebula, DarkNebula, ClusterGroup, Asterism };
DeepSkySymbol SymbolOf(std::string_view type);
// The label of a deep-sky object by the `DSONAME` choice: 0 ID1, 1 ID2 (or
// ID1), 2 the first of the names (or ID1), else none.
std::string LabelOf(const skydata::DeepSkyObjectRecord& object, int choice);

// ---- Comets ----------------------------------------------------------------------

// Whether comet `i` of a position list is drawn at the chart's local Julian
// day `jd_local`: with the display kept to comets near perihelion
// (`LimitCometDisp`), only one whose perihelion (`T_jd` of `elements[i]`)
// lies within `LimitCometRange` days of it. A position without elements is
// drawn. The screen and the paper, chart and all-sky page alike, ask this.
bool CometShownAt(const skydata::SettingsSnapshot& settings, const std::vector<astro::CometElements>& elements,
                  std::size_t i, double jd_local);

// ---- User objects ----------------------------------------------------------------

// The map points in use (Flag exactly "y") as shapes (Kind 0..5 as Shape), in
// list order; hidden points are left out.
std::vector<skydata::CustomCatShape> VisibleMapPointShapes(const std::vector<skydata::MapPoint>& points);
// Radius (sky-plane units of a unit scale) of a user shape or map point of
// `size_arcmin` arcminutes across; divided by the scale of the surface it
// spans the same angle of sky on the screen and on the page.
double UserShapeRadius(float size_arcmin, double scale);
// A symbol radius cut to -limit..limit (NaN stays NaN). A symbol centred on
// the surface whose radius passes the surface's width plus its height covers
// the same pixels at any larger size; cut, no drawing call is handed a size
// its painter cannot hold, whatever the object's numbers.
double CappedSymbolRadius(double r, double limit);
// Draws the symbol of a user shape (1 circle, 2 disc, 3 box, 4 filled box,
// 5 cross; other kinds draw nothing) of radius `r` at (X, Y) and returns the
// row its name is written at: the centre row, or the lower edge after a box.
// The fill is transparent afterwards.
double DrawUserShapeSymbol(platform::Surface& surface, int kind, double X, double Y, double r,
                           platform::Colour colour);
// The lines of a text separated by CR LF.
std::vector<std::string> SplitCrLf(const std::string& text);

}  // namespace chart

namespace chart::detail {

// Nearest whole number, halves to even.
inline double RoundEven(double v) { return std::nearbyint(v); }

// Text with its top-left corner at (x, y), in the fore colour.
inline void PrintAt(platform::Surface& surface, double x, double y, const std::string& text) {
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
    surface.Print(text);
}

using astro::TrimBlanks;

// The faintest deep-sky object a chart shows: `vmnonstellar`, lowered to one
// magnitude below the chart's star limit while that limit is automatic
// (`StarAutoMag`). The screen's user catalogues follow it too; the paper's
// keep `vmnonstellar` as it is.
inline float DeepSkyLimitMag(const skydata::SettingsSnapshot& settings, double starLimitMag) {
    const float lowered = static_cast<float>(starLimitMag + 1);
    return settings.StarAutoMag && lowered < settings.vmnonstellar ? lowered : settings.vmnonstellar;
}

// The constellation boundaries are given for their own equinox: the matrix
// that takes them to the chart, from the one that takes the catalogue there.
inline astro::Matrix3 BoundaryFrame(const astro::Matrix3& catalogToChart) {
    astro::Matrix3 precession, m;
    astro::MakePrecessionMatrix(skydata::kBoundaryLinesEquinox_jd, astro::kJ2000, precession);
    astro::MatMul3(catalogToChart, precession, m);
    return m;
}

// Each piece of the boundary outlines, piece(point, point before it): every
// point that neither starts an outline nor is hidden is joined to the one
// before it. The first point has no predecessor, whatever its flags.
template <class Piece>
void ForEachBoundaryPiece(const std::vector<skydata::BoundaryPointRecord>& points, Piece&& piece) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        const skydata::BoundaryPointRecord& p = points[i];
        if (p.NewPolygon != 0 || p.Visible == 0) continue;
        piece(p, points[i - 1]);
    }
}

// How the dated marks of a track differ between the screen and the paper.
struct TrackMarkLook {
    double arm;              // half a bar of the plus sign: 4 pixels, 2 mm
    bool label_before_tail;  // the paper prints the label before the tail line, the screen after it
};
// The dated marks of a track in `colour`: a plus sign at each mark above the
// horizon (any mark when `below`) that falls on the surface, its label with
// the top-left corner at the end of the right bar, on the centre line, and
// for a comet a line in `tailColour` to the tail's end, placed without a
// test. The screen and the paper place positions each their own way; a
// placer has
//   void ToChart(double& x, double& y, double& z) const;  // a vector of the track's frame into the chart's, refracted as the chart is
//   point ToSurface(double x, double y, double z) const;   // a point with X and Y
//   bool OnSurface(const point&) const;
template <class Placer>
void DrawTrackMarks(platform::Surface& surface, const std::vector<PathMark>& marks, const Placer& placer, bool below,
                    platform::Colour colour, platform::Colour tailColour, const TrackMarkLook& look) {
    for (const PathMark& mark : marks) {
        double x, y, z;
        astro::SphericalToCartesian(mark.RA, mark.Dec, x, y, z);
        placer.ToChart(x, y, z);
        if (!(z >= 0 || below)) continue;
        const auto p = placer.ToSurface(x, y, z);
        if (!placer.OnSurface(p)) continue;
        const double X = p.X, Y = p.Y;
        surface.Line(X, Y - look.arm, X, Y + look.arm, colour);
        surface.Line(X - look.arm, Y, X + look.arm, Y, colour);
        if (look.label_before_tail) PrintAt(surface, X + look.arm, Y, mark.Label);
        if (mark.HasTail == 1) {
            double tx, ty, tz;
            astro::SphericalToCartesian(mark.TailRA, mark.TailDec, tx, ty, tz);
            placer.ToChart(tx, ty, tz);
            const auto t = placer.ToSurface(tx, ty, tz);
            surface.Line(X, Y, t.X, t.Y, tailColour);
        }
        if (!look.label_before_tail) PrintAt(surface, X + look.arm, Y, mark.Label);
    }
}

// How the symbols of a user catalogue's nonstellar objects differ between
// the screen and the paper.
struct UserNebulaSymbols {
    platform::Colour open_cluster;  // the dotted ring of type 3
    bool planetary_rings;           // type 5 as a double ring; else as any other type
    double other_arm;               // the half arm of the cross of any other type
};
// The symbol of a user-catalogue nonstellar object of `type` (1 nebula, 2
// globular cluster, 3 open cluster, 4 galaxy, 5 planetary nebula, 0 other)
// centred at (x, y), radius r.
void DrawUserNebulaSymbol(platform::Surface& surface, double x, double y, double r, int type,
                          const UserNebulaSymbols& look);

}  // namespace chart::detail
