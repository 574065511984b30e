/*
 * Tests the body layers in two ways: BodyFixture writes planet records straight into the table and
 * draws the whole chart with Draw2, after which the keys added to the chart and the recorded
 * circles, lines and prints are checked; and DrawSmallBodies is called directly with hand-made
 * places and elements against the context of the latest drawing. Chart() is state shared by these
 * steps, so each direct call follows a Draw2 that set its frames and projection, and ScreenObjects
 * is cleared between direct calls when only their keys should count. Image surfaces are used where
 * pixels, not calls, show the Moon's phase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "astro/AngleMath.h"
#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/Coordinates.h"
#include "astro/KeptSmallBodies.h"
#include "chart/screen/LineAndObjectLayerTestSupport.h"
#include "chart/ViewSetup.h"
#include "platform/ImageSurface.h"
#include "platform/QtTestApp.h"

namespace chart {
namespace {

using namespace testing;

// Equatorial chart centred on RA 100, Dec 30 at J2000 (no precession either
// way), planets switched on.
struct BodyFixture : Fixture2 {
    // StarAutoMag off lets every placed planet through whatever its magnitude; layer style 7 gets
    // a colour of its own, which the tests then find as the colour of the planet labels and the
    // centre cross.
    BodyFixture() {
        settings.viewplanet = true;
        settings.StarAutoMag = false;
        styles.LayerStyle[7].Color = skydata::RgbColor(200, 100, 50);
    }
    // Geocentric and topocentric places are set equal, so the body lands where it is placed;
    // diameter is in arcseconds, 10 by default.
    void Place(int body, double ra, double dec, float mag = 1, float diameter = 10) {
        astro::PlanetRecord& p = planets[body];
        p.RA = p.TopoRA = ra;
        p.Dec = p.TopoDec = dec;
        p.Mag = mag;
        p.Diameter = diameter;
    }
};

TEST(PlanetsTest, EveryBodyKeyedSunAndMoonAtLeastSevenPixels) {
    BodyFixture f;
    // All ten bodies go in a row at declination 30, two degrees apart; the Sun and the Moon are
    // then moved to their own places and sizes.
    for (int i = 0; i < 10; ++i) f.Place(i, 90 + 2 * i, 30);
    f.Place(astro::kPlanetSun, 100, 25, -26.7f, 1900);
    f.Place(astro::kPlanetMoon, 105, 35, -12, 1800);
    f.planets[astro::kPlanetMoon].Phase = 0.5;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    // Keys come in index order, one per body, Sun and Moon included.
    EXPECT_EQ(f.Keys(), (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
    const std::vector<LoggedCircle> circles = Circles(surface);
    // The Sun: about 2.5 pixels of disc radius at this scale, drawn as 7.
    const auto sun = std::find_if(circles.begin(), circles.end(), [](const LoggedCircle& c) {
        return c.rest == "," + Rgb(255, 255, 0) && c.r >= 7;
    });
    ASSERT_NE(sun, circles.end());
    EXPECT_EQ(sun->r, 7);
    const auto moon = std::find_if(circles.begin(), circles.end(),
                                   [](const LoggedCircle& c) { return c.rest == "," + Rgb(90, 90, 80); });
    ASSERT_NE(moon, circles.end());
    EXPECT_EQ(moon->r, 7);
    // Planets: discs of radius sf * (limit + 1 - mag) = 5.5 + 1 - 1, halves to even.
    EXPECT_TRUE(std::any_of(circles.begin(), circles.end(), [](const LoggedCircle& c) {
        return c.r == 6 && c.rest == "," + Rgb(255, 89, 0);  // Mars
    }));
}

TEST(PlanetsTest, CentreCrossOnlyUpToAFieldOf50Degrees) {
    BodyFixture f;
    f.Place(astro::kPlanetSun, 100, 30, -26.7f, 1900);
    // 50 is the last field with a cross and 50.5 the first without; the cross is the only pair of
    // lines in the label colour.
    for (const double fov : {50.0, 50.5}) {
        f.view.fov_deg = fov;
        platform::RecordingSurface surface(400, 300);
        f.Draw2(surface);
        std::size_t cross = 0;
        for (const LoggedLine& l : Lines(surface))
            if (l.colour == Rgb(200, 100, 50)) ++cross;
        EXPECT_EQ(cross, fov <= 50 ? 2u : 0u) << fov;
    }
}

TEST(PlanetsTest, AutomaticLimitHidesFaintPlanetsOnly) {
    BodyFixture f;
    // Magnitude 7 against a limit of 6: drawn only while the automatic limit is off.
    f.Place(5, 100, 30, 7.0f);
    f.settings.vmlimit = 6;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    EXPECT_EQ(f.Keys(), std::vector<std::string>{"P5"});  // StarAutoMag off: always drawn
    f.settings.StarAutoMag = true;
    // Keys holds only the objects of the latest drawing.
    f.Draw2(surface);
    EXPECT_TRUE(f.Keys().empty());
}

TEST(PlanetsTest, BodyOnTheRightEdgeIsAPlanetNowhereButASmallBodyIs) {
    BodyFixture f;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    // The sky position whose pixel is exactly (W, cy).
    const SkyPoint edge = SkyAt(400, 150);
    f.Place(4, edge.lon_deg, edge.lat_deg);
    f.Draw2(surface);
    // The planet on the edge pixel is left out.
    EXPECT_TRUE(f.Keys().empty());

    DrawContext context = f.Context();
    astro::BodyPosition body;
    body.Valid = true;
    body.TopoRA = body.TailRA = edge.lon_deg;
    body.TopoDec = body.TailDec = edge.lat_deg;
    body.Mag = 5;
    body.Name = "X";
    astro::CometElements comet;
    // T_jd at the view's date puts the comet at perihelion, inside any perihelion range.
    comet.T_jd = f.view.jd_local;
    // The comet and the asteroid, both on the edge, are drawn and keyed, and the first object sits
    // at x = 400.
    DrawSmallBodies(surface, context, {body}, {0}, true, {comet}, Chart().Frames.DateToChart, true);
    DrawSmallBodies(surface, context, {body}, {0}, false, {}, Chart().Frames.DateToChart, true);
    ASSERT_EQ(f.Keys(), (std::vector<std::string>{"C0", "A0"}));
    EXPECT_EQ(Chart().ScreenObjects[0].X, 400);
}

TEST(SmallBodiesTest, CometsFarFromPerihelionInvalidAndFaintBodiesAreSkipped) {
    BodyFixture f;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    DrawContext context = f.Context();
    // Four comets at RA 100 to 103, magnitude 6, perihelion 100 days ahead; then one is moved far
    // from perihelion, one made invalid and one too faint.
    std::vector<astro::BodyPosition> bodies(4);
    std::vector<astro::CometElements> elements(4);
    for (int i = 0; i < 4; ++i) {
        bodies[i].Valid = true;
        bodies[i].TopoRA = bodies[i].TailRA = 100 + i;
        bodies[i].TopoDec = bodies[i].TailDec = 30;
        bodies[i].Mag = 6;
        elements[i].T_jd = f.view.jd_local + 100;
    }
    elements[1].T_jd = f.view.jd_local - 1826.5;  // beyond LimitCometRange
    bodies[2].Valid = false;
    bodies[3].Mag = 9;  // fainter than cometlimit 8.5
    f.settings.LimitCometDisp = true;
    DrawSmallBodies(surface, context, bodies, {0, 1, 2, 3}, true, elements, Chart().Frames.DateToChart, true);
    EXPECT_EQ(f.Keys(), std::vector<std::string>{"C0"});

    // Direct calls append to ScreenObjects, so the list is emptied before the second run.
    Chart().ScreenObjects.clear();
    f.settings.LimitCometDisp = false;
    DrawSmallBodies(surface, context, bodies, {0, 1, 2, 3}, true, elements, Chart().Frames.DateToChart, true);
    // With LimitCometDisp off the perihelion date no longer matters and C1 returns; C2 and C3 stay
    // out.
    EXPECT_EQ(f.Keys(), (std::vector<std::string>{"C0", "C1"}));
}

TEST(SmallBodiesTest, CometTailComaAndAsteroidDiamond) {
    BodyFixture f;
    platform::RecordingSurface surface(401, 301);
    f.Draw2(surface);
    DrawContext context = f.Context();
    astro::BodyPosition comet;
    comet.Valid = true;
    comet.TopoRA = 100;
    comet.TopoDec = 30;
    comet.TailRA = 100;
    comet.TailDec = 32;
    comet.Mag = 4.5f;
    // ComaSize 0 makes the coma a zero-radius circle, still recorded, so two circles are expected:
    // coma, then nucleus.
    comet.ComaSize = 0;
    comet.Name = "C/2020 F3";
    astro::CometElements element;
    element.T_jd = f.view.jd_local;
    // ClearCalls after Draw2 keeps only the direct call's output.
    surface.ClearCalls();
    DrawSmallBodies(surface, context, {comet}, {0}, true, {element}, Chart().Frames.DateToChart, true);
    const std::vector<LoggedLine> lines = Lines(surface);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, 200);
    EXPECT_EQ(lines[0].y1, 150);
    EXPECT_LT(lines[0].y2, 150);  // the tail end lies north: up
    // Disc radius floor((5.5 + 1 - 4.5) * 1) = 2; label 4 pixels right of it.
    const std::vector<LoggedCircle> circles = Circles(surface);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[1].r, 2);
    const std::vector<PrintedAt> labels = PrintPositions(surface);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].x, 204);
    EXPECT_EQ(labels[0].y, 147);
    EXPECT_EQ(labels[0].text, "C/2020 F3");

    surface.ClearCalls();
    // The same place drawn as an asteroid: four diamond lines, a dot at the centre, and the label
    // 7 pixels right.
    DrawSmallBodies(surface, context, {comet}, {0}, false, {}, Chart().Frames.DateToChart, true);
    EXPECT_EQ(Lines(surface).size(), 4u);
    EXPECT_EQ(ChartCallsStartingWith(surface, "PSet(200,150)").size(), 1u);
    ASSERT_FALSE(PrintPositions(surface).empty());
    EXPECT_EQ(PrintPositions(surface)[0].x, 207);
}

// The comet and asteroid layers draw from the places of the bodies that
// can be bright enough exactly what the drawer draws from the places of the
// whole lists: the same bodies at the same pixels in the same order, over
// lists of bodies bright and faint on orbits of every kind.
TEST(SmallBodiesTest, TheLayersDrawFromTheBrightPlacesWhatTheWholeListsGive) {
    BodyFixture f;
    // A 180-degree field puts most of the sky on the surface, so many bodies are compared.
    f.view.fov_deg = 180;
    f.settings.drawcomet = f.settings.drawasteroid = true;
    f.settings.cometlimit = 11;
    f.settings.asteroidlimit = 9.5f;
    astro::SmallBodyState& bodies = astro::SmallBodies();
    bodies.Reset();
    // A fixed seed keeps the random orbits the same from run to run.
    std::mt19937 rng(2451545);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    bodies.CometElementList.resize(600);
    int named = 0;
    for (astro::CometElements& c : bodies.CometElementList) {
        c.e = 0.3 + 0.9 * unit(rng);
        c.q_au = 0.2 + 5 * unit(rng);
        // Perihelion times fall within about 2000 days of the view's date, before and after it.
        c.T_jd = f.view.jd_local + 4000 * (unit(rng) - 0.5);
        c.Incl_deg = 180 * unit(rng);
        c.Node_deg = 360 * unit(rng);
        c.Peri_deg = 360 * unit(rng);
        c.H = 16 * unit(rng);
        c.K = 10;
        c.EquinoxYear = 2000;
        c.Name = std::to_string(++named);
    }
    bodies.AsteroidElementList.resize(1500);
    for (astro::AsteroidElements& a : bodies.AsteroidElementList) {
        a.a_au = 1 + 3 * unit(rng);
        a.e = 0.4 * unit(rng);
        a.Incl_deg = 30 * unit(rng);
        a.Node_deg = 360 * unit(rng);
        a.Peri_deg = 360 * unit(rng);
        a.M0_deg = 360 * unit(rng);
        a.Epoch_jd = f.view.jd_local;
        a.H = 3 + 14 * unit(rng);
        a.G = 0.15;
        a.EquinoxYear = 2000;
        a.Name = std::to_string(++named);
    }
    // Collects the comet and asteroid keys with their pixels, in the order they were added.
    const auto drawn = [] {
        std::vector<std::tuple<std::string, int, int>> out;
        for (const ScreenObject& o : Chart().ScreenObjects) {
            const std::string key = o.KeyText();
            if (key[0] == 'C' || key[0] == 'A') out.emplace_back(key, o.X, o.Y);
        }
        return out;
    };
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    const auto from_layers = drawn();

    DrawContext context = f.Context();
    const astro::SiteContext site = SiteOfView(f.view, context.settings);
    astro::ComputeAllComets(f.view.jd_local, site);
    astro::ComputeAllAsteroids(f.view.jd_local, site);
    // Identity indices, so each whole-list place is keyed by its own element number, just as the
    // layers key theirs.
    const auto every = [](std::size_t n) {
        std::vector<std::size_t> indices(n);
        for (std::size_t i = 0; i < n; ++i) indices[i] = i;
        return indices;
    };
    DrawSmallBodies(surface, context, bodies.CometPositions, every(bodies.CometPositions.size()), true,
                    bodies.CometElementList, Chart().Frames.DateToChart, context.below);
    DrawSmallBodies(surface, context, bodies.AsteroidPositions, every(bodies.AsteroidPositions.size()), false, {},
                    Chart().Frames.DateToChart, context.below);
    const auto from_whole_lists = drawn();
    EXPECT_EQ(from_layers, from_whole_lists);
    // More than 20 bodies drawn, so the comparison is not between near-empty lists; fewer than
    // half the asteroids are on the bright list, so that step does narrow the work.
    EXPECT_GT(from_layers.size(), 20u);
    EXPECT_LT(bodies.BrightAsteroids.Index.size(), bodies.AsteroidElementList.size() / 2);
    // Resets the shared small-body state so later tests start with empty lists.
    bodies.Reset();
}

// The chart places a comet or an asteroid at the view's site, as it places
// the planets: a body near the Earth, in topocentric places, moves on the
// chart with the view's site, and the site of the program's settings plays
// no part.
TEST(SmallBodiesTest, ANearBodyIsPlacedAtTheViewsSite) {
    const astro::test::KeptSmallBodies kept_bodies;
    const KeptSkySettings kept_settings;
    BodyFixture f;
    f.settings.drawasteroid = true;
    f.settings.asteroidlimit = 30;
    f.settings.psystem = false;
    // A 1-degree field makes the parallax of a body beside the Earth many pixels; psystem false
    // keeps topocentric places.
    f.view.fov_deg = 1;
    const astro::AsteroidElements near = AsteroidBesideTheEarth(f.view.jd_local);
    astro::SmallBodies().Reset();
    astro::SmallBodies().AsteroidElementList = {near};
    // The view is centred on the body's geocentric place so that it stays on the surface from
    // either site.
    ASSERT_TRUE(CentreOnGeocentricPlace(f.view, f.settings, near));

    struct Site {
        double lat_deg, lon_deg;
    };
    // Sets the view's site and the program settings' site independently, draws, and returns the
    // pixel of A0 if it was drawn.
    const auto drawn_at = [&f](Site view_site, Site program_site) -> std::optional<std::pair<int, int>> {
        f.view.lat_deg = view_site.lat_deg;
        f.view.lon_deg = view_site.lon_deg;
        astro::Settings().lat = program_site.lat_deg;
        astro::Settings().lon = program_site.lon_deg;
        platform::RecordingSurface surface(400, 300);
        f.Draw2(surface);
        for (const ScreenObject& o : Chart().ScreenObjects)
            if (o.KeyText() == "A0") return std::pair<int, int>{o.X, o.Y};
        return std::nullopt;
    };
    const Site seoul{37.57, 126.98}, cape_town{-33.92, 18.42};
    const auto at_seoul = drawn_at(seoul, seoul);
    const auto at_cape_town = drawn_at(cape_town, cape_town);
    ASSERT_TRUE(at_seoul && at_cape_town);
    // The two sites move the body by more than 10 pixels.
    EXPECT_GT(std::hypot(at_seoul->first - at_cape_town->first, at_seoul->second - at_cape_town->second), 10);
    // Changing only the program's site leaves the pixel where the view's site puts it.
    EXPECT_EQ(drawn_at(cape_town, seoul), at_cape_town);
    EXPECT_EQ(drawn_at(seoul, cape_town), at_seoul);
}

TEST(EarthShadowTest, UmbraPenumbraAndNoKey) {
    BodyFixture f;
    f.settings.viewplanet = false;
    f.settings.viewshadow = true;
    f.view.fov_deg = 10;
    // The anti-Sun point at the chart centre.
    f.Place(astro::kPlanetSun, 280, -30);
    f.planets[astro::kPlanetSun].Delta = 1.0;
    // 1 AU for the Sun, and the Moon's mean distance of 384400 km expressed in AU.
    f.planets[astro::kPlanetMoon].Delta = 384400 / 149597870.691;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    EXPECT_TRUE(f.Keys().empty());
    const std::vector<LoggedCircle> circles = Circles(surface);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].x, 200);
    EXPECT_EQ(circles[0].y, 150);
    // Umbra about 0.690 and penumbra about 1.251 degrees in radius at the
    // Moon's mean distance (rU = 4606 km and rP = 8183 km, enlarged by 0.5 and
    // 2.6 per cent).
    const double pixelsPerDegree = 2000 * astro::TanD(0.5) / Chart().Projection.MapScale;
    EXPECT_NEAR(circles[0].r, 0.690 * pixelsPerDegree, 1.0);
    EXPECT_NEAR(circles[1].r, 1.251 * pixelsPerDegree, 1.0);
    EXPECT_EQ(Printed(surface), std::vector<std::string>{"지구 그림자"});
    const std::vector<std::string> calls = ChartCalls(surface);
    const auto text = std::find(calls.begin(), calls.end(), "Print \"지구 그림자\"");
    ASSERT_NE(text, calls.end());
    // The fill style is reset right after the label is printed.
    EXPECT_EQ(*(text + 1), "FillStyle=1");

    // Without distances there is nothing to place.
    f.planets[astro::kPlanetMoon].Delta = 0;
    surface.ClearCalls();
    f.Draw2(surface);
    EXPECT_TRUE(Circles(surface).empty());
}

// The Moon alone at the centre of an image, the Sun 90 degrees east of it.
struct MoonImage {
    BodyFixture f;
    platform::ImageSurface surface{200, 200};
    MoonImage(double phase, double elongation) {
        platform::EnsureQtApp();
        f.view.fov_deg = 60;
        // 12·3600 arcseconds makes the Moon more than 15 pixels in radius at a 60-degree field,
        // large enough for pixel counts.
        f.Place(astro::kPlanetMoon, 100, 30, -10, 12 * 3600);  // 12 degrees wide
        f.Place(astro::kPlanetSun, 190, 30, -26.7f, 1900);
        f.planets[astro::kPlanetMoon].Phase = phase;
        // Ecliptic longitudes are set directly: the Sun at 0, so the Moon's longitude is the
        // elongation itself.
        f.planets[astro::kPlanetSun].TopoEclLon = 0;
        f.planets[astro::kPlanetMoon].TopoEclLon = astro::Norm360(elongation);
        f.settings.PNameLang = 0;
        f.Draw2(surface);
    }
    // Counts pixels of pure white within r of the image centre (100, 100).
    int WhiteWithin(double r) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (std::hypot(x - 100, y - 100) <= r && surface.Point(x, y) == platform::Rgb(255, 255, 255)) ++n;
        return n;
    }
};

TEST(MoonPhaseTest, FullMoonIsAWhiteDiscNewMoonHasNoWhite) {
    MoonImage full(1.0, 180);
    // The same radius rule as the drawer, 4000·tan(radius / 4)/MapScale for a radius of 6 degrees;
    // nearbyint rounds half to even under the default rounding mode.
    const double R = std::nearbyint(4000 * astro::TanD(12.0 / 8) / Chart().Projection.MapScale);
    ASSERT_GT(R, 15);
    // R - 1.5 leaves out the rim, where the outline and rounding decide the pixel colours; 98 per
    // cent of the inner area must be white.
    const int inner = full.WhiteWithin(R - 1.5);
    EXPECT_GE(inner, static_cast<int>(0.98 * M_PI * (R - 1.5) * (R - 1.5)));

    // Phase 0 makes the signed phase 0, so the drawer stops after the dark disc and no white
    // appears, even just beyond the rim.
    MoonImage fresh(0.0, 1);
    EXPECT_EQ(fresh.WhiteWithin(R + 2), 0);
}

TEST(MoonPhaseTest, WaxingAndWaningAreMirrorImages) {
    std::vector<std::vector<platform::PointF>> polygons;
    // Elongations of +90 and -90 change only the side, which mirrors the lit polygon; phase 0.3
    // gives a crescent.
    for (const double elongation : {90.0, -90.0}) {
        BodyFixture f;
        f.Place(astro::kPlanetMoon, 100, 30, -10, 6 * 3600);
        f.Place(astro::kPlanetSun, 160, 10, -26.7f, 1900);
        f.planets[astro::kPlanetMoon].Phase = 0.3;
        f.planets[astro::kPlanetMoon].TopoEclLon = astro::Norm360(elongation);
        platform::RecordingSurface surface(401, 301);
        f.Draw2(surface);
        const auto calls = ChartCallsStartingWith(surface, "Polygon");
        ASSERT_EQ(calls.size(), 1u);
        polygons.push_back(PolygonPoints(calls[0]));
        ASSERT_EQ(polygons.back().size(), 36u);
    }
    // Point i of one is point i of the other reflected across the axis through
    // the centre that both share: P - Q is perpendicular to (P + Q) / 2 - C.
    const double cx = 200, cy = 150;
    bool differ = false;
    for (std::size_t i = 0; i < 36; ++i) {
        const platform::PointF p = polygons[0][i], q = polygons[1][i];
        const double dx = p.x - q.x, dy = p.y - q.y;
        const double mx = (p.x + q.x) / 2 - cx, my = (p.y + q.y) / 2 - cy;
        // Whole pixels: only pairs far enough apart and from the centre tell.
        if (std::hypot(dx, dy) < 4 || std::hypot(mx, my) < 4) continue;
        // The cosine between P - Q and the direction of their midpoint must stay under 0.2, so the
        // two are nearly perpendicular.
        EXPECT_LT(std::fabs(dx * mx + dy * my) / (std::hypot(dx, dy) * std::hypot(mx, my)), 0.2) << i;
        differ = differ || std::hypot(dx, dy) > 3;
    }
    // At least one pair must differ by more than 3 pixels, so that two identical polygons do not
    // pass.
    EXPECT_TRUE(differ);
}

TEST(ScreenNorthAngleTest, UpInTheEquatorialChartAndTurnedByTheRotation) {
    BodyFixture f;
    platform::RecordingSurface surface(400, 300);
    f.Draw2(surface);
    // On the unrotated equatorial chart north points up, at about 90 degrees.
    EXPECT_NEAR(ScreenNorthAngle(Chart().Projection, 100, 30, 60, Chart().Frames.CatalogToChart), 90, 2);
    f.view.rotation_deg = 30;
    f.Draw2(surface);
    const double turned = ScreenNorthAngle(Chart().Projection, 100, 30, 60, Chart().Frames.CatalogToChart);
    // A 30-degree rotation turns the angle by about 30 degrees, in either direction.
    EXPECT_NEAR(std::fabs(turned - 90), 30, 2);
}

}  // namespace
}  // namespace chart
