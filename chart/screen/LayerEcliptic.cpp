// The ecliptic, the galactic equator and the small crosses at the poles of
// a frame. None of them is refracted.
#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/Planets.h"
#include "chart/screen/LineAndObjectLayers.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"

namespace chart {

namespace {

// 2 pi + pi/100: the loop includes the closing vertex at 2 pi.
constexpr double kFullTurnBound = 6.314601233715477;
// 3 degree steps, 120 per turn. The loop runs i = 0..120, and the bound a little past 2 pi keeps
// the closing vertex at i = 120 despite rounding in i * step.
constexpr double kEclipticStep = astro::kPi / 60;
// 3 divides 360 exactly, so l reaches 360 with no rounding and the loop closes the circle without
// a padded bound.
constexpr double kGalacticStep_deg = 3;
// About 0.57 degrees below the horizon, of 1000.
constexpr double kBelowMargin = -10;

// Vertices of a great circle joined in order: a vertex below the horizon
// breaks the line (unless drawing below it), a vertex slightly below still
// starts the next piece.
class GreatCircle {
public:
    // Only references to the surface, context and frame are stored, so all three must outlive the
    // object. inclusiveMargin decides whether a vertex exactly at kBelowMargin is still projected.
    GreatCircle(platform::Surface& surface, const DrawContext& context, const astro::Matrix3& frame, bool below,
                bool inclusiveMargin)
        : surface_(surface), c_(context), frame_(frame), below_(below), inclusive_(inclusiveMargin) {}

    // Suppose a vertex at z = -5 arrives while below-horizon drawing is off. It lifts the pen but
    // is still projected and stored as previous_, so a following vertex at z = +20 draws from just
    // below the horizon. A vertex at z = -20 lifts the pen and is not projected, so the line
    // breaks there. Drawing never runs down to a vertex below the horizon, so pieces end above it.
    void Vertex(double x, double y, double z) {
        astro::RotateVector(x, y, z, frame_);
        if (!below_ && z < 0) penUp_ = true;
        const bool projected = below_ || (inclusive_ ? z >= kBelowMargin : z > kBelowMargin);
        if (!projected) return;
        const Pixel p = c_.proj.ToPixel(x, y, z);
        // The first projected vertex, or the first after a break, only places the pen, and clears
        // the pen-up flag.
        if (first_ || penUp_) {
            first_ = false;
            penUp_ = false;
        } else if (EitherOnScreen(previous_.X, previous_.Y, p.X, p.Y, c_.width, c_.height)) {
            surface_.Line(previous_.X, previous_.Y, p.X, p.Y);
        }
        previous_ = p;
    }

private:
    platform::Surface& surface_;
    const DrawContext& c_;
    const astro::Matrix3& frame_;
    bool below_;
    bool inclusive_;
    bool first_ = true;
    bool penUp_ = true;
    // Read only after a first projected vertex has set it.
    Pixel previous_;
};

}  // namespace

// The ecliptic is traced as a circle of radius 1000 in the ecliptic plane, turned into equatorial
// axes by a rotation about X through minus the obliquity, then into the chart by frame. At that
// radius the margin of -10 is asin(0.01), about 0.57 degrees. Here the margin is exclusive: z must
// be greater than -10.
void DrawEcliptic(platform::Surface& surface, const DrawContext& context, const astro::Matrix3& frame,
                  bool drawBelowHorizon) {
    surface.SetForeColor(ColourOf(context.styles.LineColorTable[kEclipticColour]));
    const double obliquity = astro::Planets().Obliquity;
    GreatCircle circle(surface, context, frame, drawBelowHorizon, false);
    for (int i = 0;; ++i) {
        const double t = i * kEclipticStep;
        if (t > kFullTurnBound) break;
        double x = 1000 * std::cos(t), y = 1000 * std::sin(t), z = 0;
        astro::RotateAboutX(x, y, z, -obliquity);
        circle.Vertex(x, y, z);
    }
}

// The galactic equator is traced at galactic latitude 0 every 3 degrees of longitude, turned into
// equatorial then Cartesian coordinates. A vertex exactly on the margin still counts.
void DrawGalacticEquator(platform::Surface& surface, const DrawContext& context, const astro::Matrix3& frame,
                         bool drawBelowHorizon) {
    surface.SetForeColor(ColourOf(context.styles.LineColorTable[kGalacticColour]));
    GreatCircle circle(surface, context, frame, drawBelowHorizon, true);
    for (int i = 0;; ++i) {
        const double l = i * kGalacticStep_deg;
        if (l > astro::kDegreesPerTurn) break;
        double ra, dec, x, y, z;
        astro::GalacticToEquatorial(l, 0, ra, dec);
        astro::SphericalToCartesian(ra, dec, x, y, z);
        circle.Vertex(x, y, z);
    }
}

// Each of the north and south poles of the chosen frame gets four arms at frame longitudes 0, 90,
// 180 and 270. Each arm runs from latitude 90 - a (or a - 90 for the south pole) to the pole,
// where a is a tenth of the grid spacing in degrees. A grid of 10 degrees gives arms of 1 degree.
// For PoleKind::Frame the coordinates are used as given; the other kinds are converted to
// equatorial first.
void DrawPoleMarks(platform::Surface& surface, const DrawContext& context, const astro::Matrix3& frame,
                   PoleKind kind, platform::Colour colour, bool drawBelowHorizon) {
    const Projector& proj = context.proj;
    const double a = context.state.GridSpacing / 10;
    const double armLon[4] = {0, 90, 180, 270};
    const auto toChart = [&](double lon, double lat, double& x, double& y, double& z) {
        if (kind == PoleKind::Galactic) {
            double ra, dec;
            astro::GalacticToEquatorial(lon, lat, ra, dec);
            lon = ra;
            lat = dec;
        } else if (kind == PoleKind::Ecliptic) {
            double ra, dec;
            astro::EclipticToEquatorialOfDate(lon, lat, ra, dec);
            lon = ra;
            lat = dec;
        }
        astro::SphericalToCartesian(lon, lat, x, y, z);
        astro::RotateVector(x, y, z, frame);
    };
    // k = 0..3 are the arms of the north pole and k = 4..7 those of the south pole.
    for (int k = 0; k < 8; ++k) {
        const bool north = k < 4;
        double px, py, pz, ax, ay, az;
        toChart(0, north ? 90 : -90, px, py, pz);
        toChart(armLon[k % 4], north ? 90 - a : a - 90, ax, ay, az);
        // The pole is skipped when its z is -1 or lower, unless below-horizon drawing is on.
        if (!(pz > -1 || drawBelowHorizon)) continue;
        const Pixel P = proj.ToPixel(px, py, pz);
        const Pixel A = proj.ToPixel(ax, ay, az);
        if (!EitherOnScreen(P.X, P.Y, A.X, A.Y, context.width, context.height)) continue;
        const double dx = static_cast<double>(P.X) - A.X, dy = static_cast<double>(P.Y) - A.Y;
        // An arm longer on screen than half the surface height is left out, so an arm is drawn
        // only when it stays short on screen.
        if (std::sqrt(dx * dx + dy * dy) < context.height / 2.0) surface.Line(A.X, A.Y, P.X, P.Y, colour);
    }
}

void LayerEcliptic(platform::Surface& surface, DrawContext& context) {
    // Ecliptic marks go through EclipticToEquatorialOfDate with the equator frame, the same frame
    // the ecliptic circle uses.
    DrawEcliptic(surface, context, context.frames.EquatorToChart, context.below);
    DrawPoleMarks(surface, context, context.frames.EquatorToChart, PoleKind::Ecliptic,
                  ColourOf(context.styles.LineColorTable[kEclipticColour]), context.below);
}

void LayerGalacticEquator(platform::Surface& surface, DrawContext& context) {
    // The galactic circle and its poles use the catalog frame rather than the equator frame.
    DrawGalacticEquator(surface, context, context.frames.CatalogToChart, context.below);
    DrawPoleMarks(surface, context, context.frames.CatalogToChart, PoleKind::Galactic,
                  ColourOf(context.styles.LineColorTable[kGalacticColour]), context.below);
}

}  // namespace chart
