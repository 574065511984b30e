// The Sun, the Moon with its lit part, the planets, the Earth's shadow at the
// Moon's distance, comets and asteroids.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/AsteroidPosition.h"
#include "astro/Atmosphere.h"
#include "astro/CometPosition.h"
#include "astro/Coordinates.h"
#include "astro/EclipseGeometry.h"
#include "astro/NumberRange.h"
#include "astro/Planets.h"
#include "astro/Topocentric.h"
#include "chart/screen/LabelLayers.h"
#include "chart/LineAndObjectLayerHelpers.h"
#include "chart/screen/LineAndObjectLayers.h"
#include "chart/NorthAngle.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"
#include "chart/ViewSetup.h"

namespace chart {

namespace {

// Upper bound for a magnitude dimmed by extinction, so a body near or below the horizon gets no
// magnitude fainter than 11.
constexpr float kFaintestMag = 11;
// Smallest disc radius in pixels for the Sun and the Moon; the test Sun of 1900 arcseconds is
// about 2.5 pixels and is drawn at 7.
constexpr int kMinSunMoonRadius = 7;
// Field of view in degrees up to which the Sun and the Moon get a centre cross; 50 itself still
// gets it.
constexpr double kCentreCrossFov_deg = 50;
constexpr platform::Colour kShadowFill = platform::Rgb(100, 100, 100);

// Below the horizon by less than this (of 1000) a body is still drawn: its
// disc reaches over the horizon.
constexpr double kPlanetHorizonMargin = -4;
// Chart z reaches 1000 at the zenith, as the ArcSinD of z / 1000 shows, so these margins are sines
// of altitude times 1000: -4 lets a planet down to about 0.23 degrees below the horizon, -16 the
// shadow down to about 0.92 degrees.
constexpr double kShadowHorizonMargin = -16;

// Gives 0 for zero and also for NaN, since both comparisons are false; a NaN phase therefore also
// ends DrawMoonPhase before the lit part.
int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Magnitude through the air at the apparent altitude of chart z.
float DimmedMag(const DrawContext& c, float mag, double chartZ) {
    // With extinction off the magnitude is returned as it is and the cap at 11 does not apply.
    if (!c.air_ex) return mag;
    // z / 1000 is the sine of the apparent altitude, clamped so that ArcSinD never sees rounding
    // beyond ±1; for z = 500 the extinction is taken at 30 degrees.
    const float m = mag + astro::ExtinctionAt(astro::ArcSinD(std::clamp(chartZ / 1000, -1.0, 1.0)));
    return std::min(m, kFaintestMag);
}

void SetStyleFont(platform::Surface& surface, const skydata::FontStyle& style) {
    SetMapFont(surface, style.FontSize_pt, style.FontName, style.Bold, style.Italic);
}

}  // namespace

// Colours indexed by planet number, built once; each body's entry colours its disc or glyph, and
// the Moon's entry is also the dark disc under its lit part.
const std::array<platform::Colour, 10>& PlanetColorTable() {
    static const std::array<platform::Colour, 10> table = {
        platform::kYellow,           platform::kWhite,            platform::kYellow,
        platform::Rgb(255, 89, 0),   platform::kYellow,           platform::kYellow,
        platform::Rgb(77, 250, 175), platform::Rgb(77, 250, 175), platform::Rgb(90, 90, 80),
        platform::kWhite};
    return table;
}

// NorthAngle is handed a projection into pixels, so the angle it returns is measured on the screen
// and turns with the view's rotation; the tests expect about 90 degrees on an unrotated equatorial
// chart.
double ScreenNorthAngle(const Projector& proj, double ra_deg, double dec_deg, double fov_deg,
                        const astro::Matrix3& frame) {
    return NorthAngle(ra_deg, dec_deg, fov_deg, frame, [&proj](double x, double y, double z) {
        const Pixel p = proj.ToPixel(x, y, z);
        return std::array<double, 2>{static_cast<double>(p.X), static_cast<double>(p.Y)};
    });
}

// Draws the whole disc in the dark Moon colour, then the lit part as a 36-point polygon: points at
// 0 to 170 degrees trace the limb half-circle, points at 180 to 350 the terminator as a
// half-ellipse scaled by w. The shape is built along an axis turned by phi and then placed in
// pixels.
void DrawMoonPhase(platform::Surface& surface, const DrawContext& /*context*/, float radius, std::int32_t x,
                   std::int32_t y, double northAngle_deg) {
    const astro::PlanetTableT& table = astro::Planets().PlanetTable;
    const astro::PlanetRecord& sun = table[astro::kPlanetSun];
    const astro::PlanetRecord& moon = table[astro::kPlanetMoon];
    const double p = astro::PositionAngle(moon.TopoRA, moon.TopoDec, sun.TopoRA, sun.TopoDec);
    // The position angle is turned into a screen angle by taking off the north angle the caller
    // passes; phi is the angle the polygon is rotated by.
    const double c = astro::Norm360(astro::Norm360(-p - 90) - northAngle_deg);
    const double phi = 90 - c;
    // The signed elongation in ecliptic longitude gives the side: a negative value makes sk and f
    // negative, which mirrors the lit part, as the test with ±90 degrees expects.
    const double e = astro::Norm180(moon.TopoEclLon - sun.TopoEclLon);
    const double sk = Sign(e) * moon.Phase;
    const double f = Sign(sk);
    // w runs from -1 at phase 0 to 1 at phase 1: phase 0.5 gives 0, a straight terminator; phase
    // 0.3 gives -0.4, which folds the terminator back to the limb's side for a crescent; above 0.5
    // it bulges outward for a gibbous shape.
    const double w = (std::fabs(sk) - 0.5) * 2;
    const double sp = astro::SinD(phi), cp = astro::CosD(phi);

    const platform::Colour dark = PlanetColorTable()[astro::kPlanetMoon];
    surface.SetFillStyle(platform::Fill::Solid);
    surface.SetFillColor(dark);
    surface.Circle(x, y, radius, dark);
    // With no lit fraction (or no elongation) the outline would collapse to a
    // white diameter: there is nothing lit to draw.
    if (f == 0) return;
    std::vector<platform::PointF> points(36);
    for (int i = 0; i < 36; ++i) {
        const double t = 10.0 * i;
        const double u = radius * astro::CosD(t) * f;
        double v = radius * astro::SinD(t);
        // Only the second half, from t = 180 on, is the terminator; scaling its v by w flattens
        // the far half-circle into the half-ellipse.
        if (i > 17) v *= w;
        // u runs along the direction (cos phi, -sin phi), with y taken negatively because screen
        // rows grow downward, and v across it; the sums are rounded half to even to whole pixels.
        points[i] = {detail::RoundEven(x + v * sp + u * cp), detail::RoundEven(y - u * sp + v * cp)};
    }
    // White outline and fill for the lit polygon; DrawPlanets sets the label colour again after
    // this call.
    surface.SetForeColor(kWhite);
    surface.SetFillColor(kWhite);
    surface.Polygon(points);
}

// For each body: topocentric place to chart coordinates, horizon margin, magnitude dimmed by
// extinction, the optional automatic limit, then an on-surface test. What passes gets a disc or
// glyph, a name to its right and a key.
void DrawPlanets(platform::Surface& surface, const DrawContext& context, const astro::Matrix3& dateToChart,
                 const astro::Matrix3& catalogToChart, bool drawBelowHorizon, double fov_deg) {
    const Projector& proj = context.proj;
    const skydata::SettingsSnapshot& set = context.settings;
    const astro::PlanetTableT& table = astro::Planets().PlanetTable;
    const std::array<platform::Colour, 10>& colours = PlanetColorTable();
    std::array<std::string, 10> names;
    FillPlanetNames(set.PNameLang, table[2].RA, table[astro::kPlanetSun].RA, names, table);
    const skydata::FontStyle& style = context.styles.LayerStyle[kPlanetStyle];
    const platform::Colour labelColour = ColourOf(style.Color);
    surface.SetForeColor(labelColour);
    SetStyleFont(surface, style);
    // With TransPlanet the discs are merged with what lies under them; the mode is set back to
    // Copy after the loop.
    surface.SetDrawMode(set.TransPlanet ? platform::PenMode::Merge : platform::PenMode::Copy);
    // Half the text height, rounded half to even first, centres each name vertically on its body.
    const long h = std::lround(detail::RoundEven(surface.TextHeight("0"))) / 2;

    for (int i = 0; i < astro::kPlanetCount; ++i) {
        const astro::PlanetRecord& body = table[i];
        double x, y, z;
        astro::SphericalToCartesian(body.TopoRA, body.TopoDec, x, y, z);
        proj.ToChart(x, y, z, dateToChart);
        // Written as a negation so that a NaN z is skipped unless drawing below the horizon.
        if (!(z >= kPlanetHorizonMargin || drawBelowHorizon)) continue;
        const float mag = DimmedMag(context, body.Mag, z);
        // The negated test also skips a NaN magnitude; with StarAutoMag off every body passes
        // whatever its magnitude.
        if (set.StarAutoMag && !(mag <= context.limit_mag)) continue;
        const Pixel p = proj.ToPixel(x, y, z);
        // IsOnScreen rejects a pixel on the right edge (x equal to the width), as the edge test
        // shows; the small bodies use OnSurface and keep it.
        if (!IsOnScreen(p.X, p.Y, context.width, context.height)) continue;
        // Diameter is in arcseconds: the radius in degrees is Diameter / 7200, and the chart scale
        // takes a quarter of that angle, hence 28800; a 12-degree Moon (43200) gives
        // 4000·tan(1.5°)/MapScale pixels.
        const double R = detail::RoundEven(4000 * astro::TanD(body.Diameter / 28800.0) / proj.MapScale);
        surface.SetFillColor(colours[i]);
        double c;
        if (i != astro::kPlanetSun && i != astro::kPlanetMoon) {
            if (set.spotstar) {
                // The glyph size class is the magnitude less one, rounded half to even and clamped
                // to ±99: magnitude 1 gives class 0, the largest glyph. The label then sits R + 2
                // pixels to the right.
                DrawStarGlyph(surface, p.X, p.Y, colours[i], astro::ClampedInt(detail::RoundEven(mag - 1), -99, 99, 0));
                c = R;
            } else {
                // The disc grows with brightness: a limit of 5.5 and magnitude 1 give 5.5, rounded
                // half to even to 6, then scaled by sf; the label offset keeps the unscaled value.
                c = std::max(1.0, detail::RoundEven(context.limit_mag + 1 - mag));
                surface.Circle(p.X, p.Y, set.sf * c, colours[i]);
            }
        } else {
            // Sun and Moon use their true apparent radius, but never less than 7 pixels.
            c = std::max(R, static_cast<double>(kMinSunMoonRadius));
            if (i == astro::kPlanetMoon) {
                DrawMoonPhase(surface, context, static_cast<float>(c), p.X, p.Y,
                              ScreenNorthAngle(proj, body.TopoRA, body.TopoDec, fov_deg, catalogToChart) - 90);
            } else {
                surface.Circle(p.X, p.Y, c, colours[i]);
            }
            // Centre cross from two pixels before to three after the body, in the label colour.
            if (fov_deg <= kCentreCrossFov_deg) {
                surface.Line(p.X - 2, p.Y, p.X + 3, p.Y, labelColour);
                surface.Line(p.X, p.Y - 2, p.X, p.Y + 3, labelColour);
            }
        }
        // Restores the label colour, which DrawMoonPhase leaves white.
        surface.SetForeColor(labelColour);
        detail::PrintAt(surface, p.X + c + 2, p.Y - h, names[i]);
        // Every drawn body, the Sun and the Moon included, is keyed by its index.
        context.Add(p.X, p.Y, PlanetKey(i));
    }
    surface.SetDrawMode(platform::PenMode::Copy);
}

// Places the umbra and penumbra at the anti-Sun point at the Moon's distance and draws two hatched
// circles, a cross and a label; it adds no key, so the shadow is not among the drawn objects.
void DrawEarthShadow(platform::Surface& surface, const DrawContext& context, const astro::Matrix3& dateToChart,
                     bool drawBelowHorizon) {
    const Projector& proj = context.proj;
    const astro::PlanetTableT& table = astro::Planets().PlanetTable;
    const astro::PlanetRecord& sun = table[astro::kPlanetSun];
    const astro::PlanetRecord& moon = table[astro::kPlanetMoon];
    const double dS = sun.Delta * astro::kAuKm;
    const double dM = moon.Delta * astro::kAuKm;
    // A table without distances has no shadow to place.
    if (!(dS > 0) || !(dM > 0)) return;
    double ra = astro::Norm360(sun.RA + 180);
    // The anti-Sun point lies opposite the Sun's geocentric place; unless psystem is set it is
    // shifted topocentrically as if it were at the Moon's distance, where the shadow falls.
    double dec = -sun.Dec;
    if (!context.settings.psystem) astro::TopocentricCorrectAt(context.view.lat_deg, context.view.lst_h, ra, dec, moon.Delta);
    // Cone radii at the Moon's distance by similar triangles: the penumbra widens from the Earth's
    // radius by dM/dS times the sum of the Sun's and Earth's radii, the umbra narrows by their
    // difference; at 384400 km and 1 AU that is about 8183 and 4606 km.
    const double rP = dM / dS * astro::kSunPlusEarthRadiusKm + astro::kEarthEquatorialRadiusKm;
    const double rU = dM / dS * -astro::kSunMinusEarthRadiusKm + astro::kEarthEquatorialRadiusKm;
    // The radii become angles in arcseconds, enlarged by 0.5 and 2.6 per cent; at the mean
    // distance that is about 0.690 and 1.251 degrees.
    const double aU = astro::kArcsecPerDegree * astro::AtnD(rU * 1.005 / dM);
    const double aP = astro::kArcsecPerDegree * astro::AtnD(rP * 1.026 / dM);

    surface.SetForeColor(kWhite);
    surface.SetFillColor(kShadowFill);
    surface.SetDrawMode(platform::PenMode::Copy);
    double x, y, z;
    astro::SphericalToCartesian(ra, dec, x, y, z);
    proj.ToChart(x, y, z, dateToChart);
    if ((z >= kShadowHorizonMargin || drawBelowHorizon)) {
        const Pixel p = proj.ToPixel(x, y, z);
        if (IsOnScreen(p.X, p.Y, context.width, context.height)) {
            surface.SetFillStyle(platform::Fill::UpwardDiagonal);
            // Arcseconds / 14400 is a quarter of the angle in degrees, the same scale rule as the
            // planet discs; the umbra is drawn first, then the penumbra with the other hatch.
            surface.Circle(p.X, p.Y, detail::RoundEven(4000 * astro::TanD(aU / 14400) / proj.MapScale));
            surface.SetFillStyle(platform::Fill::DownwardDiagonal);
            surface.Circle(p.X, p.Y, detail::RoundEven(4000 * astro::TanD(aP / 14400) / proj.MapScale));
            surface.Line(p.X - 3, p.Y, p.X + 4, p.Y);
            surface.Line(p.X, p.Y - 3, p.X, p.Y + 4);
            detail::PrintAt(surface, p.X + 5, p.Y - 3, "지구 그림자");
        }
    }
    // The fill style is set back to transparent whether or not anything was drawn.
    surface.SetFillStyle(platform::Fill::Transparent);
}

// Draws comets or asteroids from parallel lists: positions[k] is placed and indices[k] names the
// element and the key, and only as many bodies as the shorter list holds are drawn.
void DrawSmallBodies(platform::Surface& surface, const DrawContext& context,
                     const std::vector<astro::BodyPosition>& positions, const std::vector<std::size_t>& indices,
                     bool isComet, const std::vector<astro::CometElements>& cometElements,
                     const astro::Matrix3& dateToChart, bool drawBelowHorizon) {
    const Projector& proj = context.proj;
    const skydata::SettingsSnapshot& set = context.settings;
    surface.SetDrawMode(platform::PenMode::Merge);
    const skydata::FontStyle& style = context.styles.LayerStyle[isComet ? kCometStyle : kAsteroidStyle];
    const platform::Colour colour = ColourOf(style.Color);
    surface.SetForeColor(colour);
    SetStyleFont(surface, style);
    const float limit = isComet ? set.cometlimit : set.asteroidlimit;
    const double jd = context.view.jd_local;

    for (std::size_t k = 0; k < positions.size() && k < indices.size(); ++k) {
        const astro::BodyPosition& body = positions[k];
        const std::size_t i = indices[k];
        // Invalid places and bodies fainter than the layer's limit, or with a NaN magnitude, are
        // skipped before any projection.
        if (!body.Valid || !(body.Mag <= limit)) continue;
        double x, y, z;
        astro::SphericalToCartesian(body.TopoRA, body.TopoDec, x, y, z);
        proj.ToChart(x, y, z, dateToChart);
        // Unlike the planets there is no margin: a body must be at or above the horizon unless
        // drawing below it is allowed.
        if (!(z >= 0 || drawBelowHorizon)) continue;
        const Pixel p = proj.ToPixel(x, y, z);
        // OnSurface keeps a pixel on the right edge that the planet test rejects; a body there is
        // drawn and keyed at x equal to the width.
        if (!proj.OnSurface(p)) continue;
        double textX, textY = p.Y - 3;
        if (isComet) {
            // The comet's own display rule is checked only after the on-surface test, by element
            // index i at the local date.
            if (!CometShownAt(set, cometElements, i, jd)) continue;
            double tx, ty, tz;
            astro::SphericalToCartesian(body.TailRA, body.TailDec, tx, ty, tz);
            proj.ToChart(tx, ty, tz, dateToChart);
            // The tail end is projected without any horizon or surface test.
            const Pixel t = proj.ToPixel(tx, ty, tz);
            // Nucleus radius floor((limit + 1 - mag) * sf), at least 1: a limit of 5.5, magnitude
            // 4.5 and sf 1 give 2.
            double c = std::max(1.0, std::floor((context.limit_mag + 1 - body.Mag) * set.sf));
            // Coma radius in pixels: ComaSize in arcseconds through the quarter-angle scale, times
            // 5; a size of 0 still draws a circle of radius 0.
            const double k = 5 * 4000 * astro::TanD(body.ComaSize / 28800) / proj.MapScale;
            surface.Line(p.X, p.Y, t.X, t.Y, colour);
            surface.Circle(p.X, p.Y, k, colour);
            surface.Circle(p.X, p.Y, c, colour);
            // The label clears whichever circle is larger: 200 + 2 + 2 = 204 for the test comet.
            if (k > c) c = detail::RoundEven(k);
            textX = p.X + c + 2;
        } else {
            // An asteroid is a diamond of four 5-pixel diagonals round a centre dot, with its
            // label 7 pixels right; both kinds print 3 pixels above the body's row.
            surface.Line(p.X - 5, p.Y, p.X, p.Y + 5, colour);
            surface.Line(p.X, p.Y + 5, p.X + 5, p.Y, colour);
            surface.Line(p.X + 5, p.Y, p.X, p.Y - 5, colour);
            surface.Line(p.X, p.Y - 5, p.X - 5, p.Y, colour);
            surface.PSet(p.X, p.Y, colour);
            textX = p.X + 7;
        }
        detail::PrintAt(surface, textX, textY, body.Name);
        const int index = static_cast<int>(i);
        context.Add(p.X, p.Y, isComet ? CometKey(index) : AsteroidKey(index));
    }
}

// Each layer function passes the context's frames and below-horizon flag into its drawer.
void LayerPlanets(platform::Surface& surface, DrawContext& context) {
    DrawPlanets(surface, context, context.frames.DateToChart, context.frames.CatalogToChart, context.below,
                context.view.fov_deg);
}

void LayerEarthShadow(platform::Surface& surface, DrawContext& context) {
    DrawEarthShadow(surface, context, context.frames.DateToChart, context.below);
}

void LayerComets(platform::Surface& surface, DrawContext& context) {
    astro::SmallBodyState& bodies = astro::SmallBodies();
    // With no comet elements loaded nothing is computed or drawn.
    if (bodies.CometElementList.empty()) return;
    // Only places of comets that can reach the limit are computed, for the view's own site; the
    // drawer filters again by magnitude, and the layer test checks that this draws what the whole
    // list would.
    const astro::BrightBodyPlaces& bright =
        astro::CometsBrighterThan(context.view.jd_local, SiteOfView(context.view, context.settings),
                                  context.settings.cometlimit);
    DrawSmallBodies(surface, context, bright.Positions, bright.Index, true, bodies.CometElementList,
                    context.frames.DateToChart, context.below);
}

void LayerAsteroids(platform::Surface& surface, DrawContext& context) {
    astro::SmallBodyState& bodies = astro::SmallBodies();
    if (bodies.AsteroidElementList.empty()) return;
    const astro::BrightBodyPlaces& bright =
        astro::AsteroidsBrighterThan(context.view.jd_local, SiteOfView(context.view, context.settings),
                                     context.settings.asteroidlimit);
    DrawSmallBodies(surface, context, bright.Positions, bright.Index, false, {}, context.frames.DateToChart,
                    context.below);
}

}  // namespace chart
