// The circle of perpetual visibility (and invisibility) and the meridians of
// the 28 lunar mansions, in the traditional-circle colour. Neither is
// refracted.
#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/NumberRange.h"
#include "chart/screen/LabelLayers.h"
#include "chart/screen/Layers.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"

namespace chart {

namespace {

// 2 pi + pi/100: the loop includes the closing vertex at 2 pi.
constexpr double kFullTurnBound = 6.314601233715477;
// Each step is 3 degrees. The loop runs i = 0..120: i = 120 gives 2π ≤ 6.3146, while i = 121 gives
// 6.3355 and stops. That makes 121 vertices, the last closing the ring.
constexpr double kCircleStep = astro::kPi / 60;
// A mansion line has 71 points from pole to pole; the bound only guards the count.
constexpr int kMaxMansionLinePoints = 128;

// Traces the ring at declination `d_deg` on a sphere of radius 1000, rotates it into the chart
// frame, and joins consecutive pixels when either end is on screen. Unlike the mansion meridians,
// it does no horizon culling.
void DrawDeclinationCircle(platform::Surface& surface, const DrawContext& c, double d_deg,
                           const astro::Matrix3& m) {
    const double cd = astro::CosD(d_deg), sd = astro::SinD(d_deg);
    Pixel previous;
    for (int i = 0; i * kCircleStep <= kFullTurnBound; ++i) {
        const double t = i * kCircleStep;
        double x = 1000 * std::cos(t) * cd, y = 1000 * std::sin(t) * cd, z = 1000 * sd;
        astro::RotateVector(x, y, z, m);
        const Pixel p = c.proj.ToPixel(x, y, z);
        if (i > 0 && EitherOnScreen(previous.X, previous.Y, p.X, p.Y, c.width, c.height)) {
            surface.Line(previous.X, previous.Y, p.X, p.Y);
        }
        previous = p;
    }
}

}  // namespace

// For latitude 40 this gives d = 50, the northern ring of perpetual visibility, and -50 for the
// ring of perpetual invisibility when below-horizon drawing is on. For latitude -30, d = -120; its
// cosine -0.5 and sine -0.866 trace the same ring as declination -60, starting half a turn round.
void DrawCPolar(platform::Surface& surface, const DrawContext& context, double latitude_deg,
                const astro::Matrix3& equatorToChart, bool drawBelowHorizon) {
    surface.SetForeColor(ColourOf(context.styles.LineColorTable[kTraditionalCircleColour]));
    double d = 90 - latitude_deg;
    if (latitude_deg < 0) d = -(90 - latitude_deg);
    DrawDeclinationCircle(surface, context, d, equatorToChart);
    if (drawBelowHorizon) DrawDeclinationCircle(surface, context, -d, equatorToChart);
}

// Draws one meridian per RA in `mansion_ra`, from declination +d0 down to -d0. For latitude 40, d0
// = 50 and the step is about -1.43 degrees, so point 70 reaches -50. The extra 0.1 on `end` keeps
// that last point from being lost to rounding.
void DrawMansionMeridians(platform::Surface& surface, const DrawContext& context, double latitude_deg,
                          const astro::Matrix3& equatorToChart, bool drawBelowHorizon) {
    if (!context.sources.mansion_ra) return;
    surface.SetForeColor(ColourOf(context.styles.LineColorTable[kTraditionalCircleColour]));
    const double d0 = 90 - std::fabs(latitude_deg);
    // At a pole the span is empty and the step would be zero.
    if (!(d0 > 0)) return;
    const double step = -d0 / 35;
    const double end = -(d0 + 0.1);
    const int points = astro::CountSteps(-d0, -end, -step, kMaxMansionLinePoints);
    for (const double ra : *context.sources.mansion_ra) {
        const double ca = astro::CosD(ra), sa = astro::SinD(ra);
        bool havePrevious = false;
        Pixel previous;
        for (int i = 0; i < points; ++i) {
            const double dec = d0 + i * step;
            const double cd = astro::CosD(dec);
            double x = 1000 * ca * cd, y = 1000 * sa * cd, z = 1000 * astro::SinD(dec);
            astro::RotateVector(x, y, z, equatorToChart);
            // A negative chart z means the point lies in the hidden hemisphere. It is skipped
            // without resetting `previous`, so the next kept point joins onto the last kept one.
            if (z < 0 && !drawBelowHorizon) continue;
            const Pixel p = context.proj.ToPixel(x, y, z);
            if (havePrevious && EitherOnScreen(previous.X, previous.Y, p.X, p.Y, context.width, context.height)) {
                surface.Line(previous.X, previous.Y, p.X, p.Y);
            }
            previous = p;
            havePrevious = true;
        }
    }
}

}  // namespace chart

namespace chart {

// Both traditional-circle layers take the observer's latitude from the view and the equatorial
// frame from the context.
void LayerCPolar(platform::Surface& surface, DrawContext& context) {
    DrawCPolar(surface, context, context.view.lat_deg, context.frames.EquatorToChart, context.below);
}

void LayerMansionMeridians(platform::Surface& surface, DrawContext& context) {
    DrawMansionMeridians(surface, context, context.view.lat_deg, context.frames.EquatorToChart, context.below);
}

}  // namespace chart
