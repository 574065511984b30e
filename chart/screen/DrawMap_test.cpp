/*
 * Tests DrawMap and its helpers through ChartFixture and RecordingSurface by reading the shared
 * Chart() state a drawing leaves behind. The checks cover the projection and field clamp, the
 * object list's size after empty and crowded drawings, the effective limit and its status text,
 * and the sky computed for the view's site. Further tests cover the scale mode surviving a
 * throwing surface, the two early returns, the frame matrices per view system and precession, the
 * layer table's order and gates, and the grid range over a view. Each test reads Chart() straight
 * after its own Draw, so the checks depend on that order.
 */
#include "chart/screen/DrawMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "chart/RenderUtils.h"
#include "chart/screen/ChartTestSupport.h"
#include "chart/screen/LayerTable.h"
#include "chart/ViewSetup.h"

namespace chart {
namespace {

using testing::ChartFixture;

// An odd-sized surface makes the centre pixel a rounding case. The expected scale uses the height
// of 201 and a quarter of the 60-degree field, and a 60-degree field gives a grid step of 15.
TEST(DrawMapTest, CentrePixelAndScaleOfTheSurface) {
    ChartFixture f;
    platform::RecordingSurface surface(301, 201);
    f.view.fov_deg = 60;
    f.Draw(surface);
    const Projector& p = Chart().Projection;
    EXPECT_EQ(p.PixCenterX, 150);  // 150.5 rounds to even
    EXPECT_EQ(p.PixCenterY, 100);  // 100.5 rounds to even
    EXPECT_NEAR(p.MapScale, 4000 * std::tan(15.0 * M_PI / 180) / 201, 1e-12);
    EXPECT_DOUBLE_EQ(Chart().LastDrawFOV, 60);
    EXPECT_DOUBLE_EQ(Chart().GridSpacing, 15);
}

// LastDrawFOV records the field after clamping, so it shows how each requested field was
// corrected.
TEST(DrawMapTest, FieldOfViewIsClampedToItsRange) {
    struct Case {
        double fov, drawn;
    } cases[] = {{0.2, 1}, {500, 190}, {NAN, 60}, {45, 45}};
    for (const Case& c : cases) {
        ChartFixture f;
        platform::RecordingSurface surface(200, 100);
        f.view.fov_deg = c.fov;
        f.Draw(surface);
        EXPECT_DOUBLE_EQ(Chart().LastDrawFOV, c.drawn) << c.fov;
    }
}

// Nothing is switched on, so no object is drawn and DrawingScope refills the list with 1001 blank
// entries, none of which counts as an object.
TEST(DrawMapTest, EmptyDrawingLeaves1001EmptyEntries) {
    ChartFixture f;
    platform::RecordingSurface surface(400, 300);
    f.Draw(surface);
    ASSERT_EQ(Chart().ScreenObjects.size(), 1001u);
    for (const ScreenObject& o : Chart().ScreenObjects) EXPECT_TRUE(o.Key.IsEmpty());
    EXPECT_EQ(ScreenObjectCount(), 0u);
}

// 1002 stars at the view's centre overflow the 1001 blank entries. The list keeps exactly 1002
// entries with no padding, and the last entry is zone 6's star at index 1001.
TEST(DrawMapTest, ObjectListHoldsExactlyTheDrawnObjects) {
    ChartFixture f;
    f.settings.viewstar = true;
    f.settings.vmlimit = 6;
    for (int i = 0; i < 1002; ++i) f.AddBrightStar(6, 100, 30, 1.0f);
    platform::RecordingSurface surface(400, 300);
    f.Draw(surface);
    ASSERT_EQ(Chart().ScreenObjects.size(), 1002u);
    EXPECT_EQ(ScreenObjectCount(), 1002u);
    EXPECT_EQ(Chart().ScreenObjects.back().KeyText(), "S6:1001");
}

// 10.5 plus 1 is clamped to 11, and the status shows both the limit and the offset. Only one
// status call is made per drawing.
TEST(DrawMapTest, StatusPanelShowsTheEffectiveLimit) {
    ChartFixture f;
    f.settings.vmlimit = 10.5;
    f.settings.MagControl = 1.0f;
    platform::RecordingSurface surface(200, 100);
    f.Draw(surface);
    ASSERT_EQ(f.status.size(), 1u);
    EXPECT_EQ(f.status[0].first, 4);
    EXPECT_EQ(f.status[0].second, "11.0등급(1.0)");
    EXPECT_DOUBLE_EQ(Chart().ChartLimitMag, 11.0);
    EXPECT_EQ(LimitStatusText(6.5, 0), "6.5등급(0.0)");
    // -0.04 and -0.0 both print as "0.0", never with a minus sign.
    EXPECT_EQ(LimitStatusText(-0.04, -0.0f), "0.0등급(0.0)");
}

TEST(DrawMapTest, EffectiveLimitMagnitude) {
    struct Case {
        const char* name;
        bool autoMag, liveSky;
        double vmlimit;
        float magControl, autoLimit;
        double expected;
    } cases[] = {
        {"manual limit", false, false, 5.5, 0, 2, 5.5},
        {"manual limit with offset", false, false, 10.5, 1, 0, 11},
        {"offset has no lower bound", false, false, 1, -3, 0, -2},
        {"auto dark sky at least 3.5", true, false, 6.5, 0, 2, 3.5},
        {"auto 3.5 plus offset", true, false, 6.5, 0.5f, 2, 4.0},
        {"user limit is an upper bound", true, false, 3.0, 0, 2, 3.0},
        {"auto with live sky keeps 2", true, true, 6.5, 0, 2, 2.0},
        {"auto below the user limit", true, true, 6.5, 0, 5.2f, 5.2f},
    };
    // Each case sets only the four fields EffectiveLimitMag reads; the other fields keep the
    // snapshot's defaults.
    for (const Case& c : cases) {
        skydata::SettingsSnapshot s;
        s.StarAutoMag = c.autoMag;
        s.liveskycolor = c.liveSky;
        s.vmlimit = c.vmlimit;
        s.MagControl = c.magControl;
        EXPECT_NEAR(EffectiveLimitMag(s, c.autoLimit), c.expected, 1e-6) << c.name;
    }
}

// The Sun and the Moon over the view's site at its sidereal time, the planet
// table computed for the view's time and site: on the
// meridian a body stands at 90 - |latitude - declination|, under the pole at
// latitude + declination - 90. The automatic limit is that of the field
// given, 0 without StarAutoMag.
TEST(DrawMapTest, SkyOfTheViewFromThePlanetTableAndTheFieldGiven) {
    // In case 1, sidereal time 0 puts RA 0 on the meridian, the Sun reaches 90 - |37.5 - 37.5| =
    // 90, and the Moon 90 - |37.5 + 42.5| = 10. In case 2, 6 h puts RA 90 on the meridian, and the
    // Moon reaches 90 - |37.5 - 80| = 47.5. In case 3, 12 h puts RA 0 under the pole, and the Sun
    // stands at 37.5 + 60 - 90 = 7.5.
    struct Case {
        const char* name;
        double sunRa, sunDec, moonRa, moonDec, lst_h;
        double sunAlt, moonAlt;
    } cases[] = {
        {"Sun at the zenith, Moon south at 10", 0, 37.5, 0, -42.5, 0, 90, 10},
        {"the meridian turns with sidereal time", 90, 37.5, 90, 80, 6, 90, 47.5},
        {"under the pole", 0, 60, 0, -60, 12, 7.5, -67.5},
    };
    for (const Case& c : cases) {
        ChartFixture f;
        f.view.lat_deg = 37.5;
        f.view.lon_deg = -70.25;
        f.view.lst_h = c.lst_h;
        f.view.jd_local = 2451600.25;
        // The settings' own site is not the view's: the view's is the one used.
        f.settings.lat = -33.9;
        f.settings.lon = 151.2;
        f.settings.timezone = 10;
        ChartSources sources = f.Sources();
        double computedFor = 0;
        astro::SiteContext computedAt;
        // Records what SkyOfView passes in, then fills the planet table the way the fixture does,
        // with this case's places.
        sources.calc_planets = [&](double jd, const astro::SiteContext& site) {
            computedFor = jd;
            computedAt = site;
            auto& table = astro::Planets().PlanetTable;
            table[astro::kPlanetSun].RA = c.sunRa;
            table[astro::kPlanetSun].Dec = c.sunDec;
            table[astro::kPlanetMoon].RA = c.moonRa;
            table[astro::kPlanetMoon].Dec = c.moonDec;
            table[astro::kPlanetMoon].Mag = -3;
        };
        f.settings.StarAutoMag = false;
        const ViewSky sky = SkyOfView(f.view, f.settings, sources.calc_planets, 60);
        EXPECT_EQ(computedFor, 2451600.25) << c.name;
        EXPECT_EQ(computedAt.lat_deg, 37.5) << c.name;
        EXPECT_EQ(computedAt.lon_deg, -70.25) << c.name;
        // The zone comes from the settings' timezone, while latitude and longitude come from the
        // view.
        EXPECT_EQ(computedAt.zone_h, 10) << c.name;
        EXPECT_NEAR(sky.sun_alt_deg, c.sunAlt, 1e-9) << c.name;
        EXPECT_NEAR(sky.moon_alt_deg, c.moonAlt, 1e-9) << c.name;
        EXPECT_EQ(sky.moon_mag, -3) << c.name;
        EXPECT_EQ(sky.auto_limit, 0) << c.name;
    }

    // A dark sky: the naked-eye 6.5 in a wide field, 11 in a field of 1
    // degree, whatever field the last drawing had.
    ChartFixture f;
    f.settings.StarAutoMag = true;
    f.settings.liveskycolor = true;
    // A stale field in the chart state, which SkyOfView must ignore in favour of the field it is
    // given.
    Chart().LastDrawFOV = 30;
    EXPECT_FLOAT_EQ(SkyOfView(f.view, f.settings, f.Sources().calc_planets, 60).auto_limit, 6.5f);
    EXPECT_FLOAT_EQ(SkyOfView(f.view, f.settings, f.Sources().calc_planets, 1).auto_limit, 11.0f);
}

// A surface whose circles fail, as a failing device would.
class FailingSurface final : public platform::Surface {
public:
    // Only circles fail; every other primitive succeeds, so the failure happens at the first
    // circle a layer draws.
    void Circle(double, double, double, std::optional<platform::Colour>, double) override {
        throw std::runtime_error("device lost");
    }

protected:
    // A fixed 300 x 200 surface, so the drawing passes the size check and reaches the layers.
    double Width() const override { return 300; }
    double Height() const override { return 200; }
    void PaintAll(platform::Colour) override {}
    void DrawLine(double, double, double, double, platform::Colour) override {}
    void DrawBox(double, double, double, double, platform::Colour, bool) override {}
    void DrawEllipse(double, double, double, double, platform::Colour) override {}
    void DrawPoint(double, double, platform::Colour) override {}
    void DrawPolygon(const std::vector<platform::PointF>&) override {}
    void DrawText(double, double, const std::string&) override {}
    void DrawPicture(const QImage&, double, double) override {}
    double LineWidth(const std::string& line) const override { return 7.0 * line.size(); }
    double LineHeight() const override { return 12; }
};

// StarAutoMag and AirEx are set so that a drawing could be tempted to write back its effective
// limit or extinction; the snapshot must come out unchanged.
TEST(DrawMapTest, SettingsAndScaleModeSurviveDrawingsAndFailures) {
    ChartFixture f;
    f.settings.viewstar = true;
    f.settings.vmlimit = 4.25;
    f.settings.StarAutoMag = true;
    f.settings.AirEx = true;
    f.AddBrightStar(6, 100, 30, 1.0f);
    const skydata::SettingsSnapshot before = f.settings;

    platform::RecordingSurface ok(300, 200);
    f.Draw(ok);
    // Twips is the mode these surfaces start in; DrawMap switches to pixels while drawing and must
    // put Twips back.
    EXPECT_EQ(ok.ScaleMode(), platform::Scale::Twips);
    EXPECT_EQ(f.settings.vmlimit, before.vmlimit);
    EXPECT_EQ(f.settings.AirEx, before.AirEx);

    FailingSurface failing;
    EXPECT_THROW(f.Draw(failing), std::runtime_error);
    EXPECT_EQ(failing.ScaleMode(), platform::Scale::Twips);
    EXPECT_EQ(f.settings.vmlimit, 4.25);
    EXPECT_TRUE(f.settings.AirEx);
    // The star's circle throws before its entry is added, so the scope refills the empty list with
    // the 1001 blank entries.
    EXPECT_EQ(Chart().ScreenObjects.size(), 1001u);  // nothing was added before the failure
}

TEST(DrawMapTest, SurfaceUnderOnePixelIsNotDrawn) {
    ChartFixture f;
    platform::RecordingSurface first(300, 200);
    f.Draw(first);
    const double scale = Chart().Projection.MapScale;

    // A 0 x 0 surface fails the size check. The projection, the clamped field of 60 from the first
    // drawing and the single status entry all stay, and Cls is never called.
    platform::RecordingSurface minimised(0, 0);
    f.view.fov_deg = 120;
    f.Draw(minimised);
    EXPECT_EQ(Chart().Projection.MapScale, scale);
    EXPECT_DOUBLE_EQ(Chart().LastDrawFOV, 60);
    EXPECT_TRUE(testing::CallsStartingWith(minimised, "Cls").empty());
    EXPECT_EQ(minimised.ScaleMode(), platform::Scale::Twips);
    EXPECT_TRUE(f.status.size() == 1u);
}

// The drawing reads its sources alone: sources without settings or without
// style tables draw nothing, never the program's own in their place, and the
// last drawing stays.
TEST(DrawMapTest, SourcesWithoutSettingsOrStylesDrawNothing) {
    // Runs once without settings and once without styles. Both return before any surface call, so
    // the recording stays empty.
    for (const bool withSettings : {false, true}) {
        ChartFixture f;
        platform::RecordingSurface first(300, 200);
        f.Draw(first);
        const double scale = Chart().Projection.MapScale;
        ChartSources sources = f.Sources();
        if (withSettings) {
            sources.styles = nullptr;
        } else {
            sources.settings = nullptr;
        }
        platform::RecordingSurface surface(400, 300);
        f.view.fov_deg = 120;
        DrawMap(surface, f.view, sources);
        EXPECT_TRUE(surface.Calls().empty()) << withSettings;
        EXPECT_EQ(Chart().Projection.MapScale, scale) << withSettings;
        EXPECT_DOUBLE_EQ(Chart().LastDrawFOV, 60) << withSettings;
        EXPECT_EQ(f.status.size(), 1u) << withSettings;
    }
}

TEST(DrawMapTest, FrameMatricesFollowTheViewSystem) {
    ChartFixture f;
    platform::RecordingSurface surface(300, 200);
    // Equatorial chart: the celestial pole is the chart pole; the zenith of
    // latitude 37.5 lies at declination 37.5.
    f.view.coord_sys = std::string(1, 'E');
    f.Draw(surface);
    {
        // The zenith of the horizon frame, as a vector of length 1000, carried into the chart
        // frame; in an equatorial chart it lands at declination 37.5, the site's latitude.
        double x = 0, y = 0, z = 1000;
        astro::RotateVector(x, y, z, Chart().Frames.HorizonToChart);
        double lon, lat;
        astro::VectorToSpherical(x, y, z, lon, lat);
        EXPECT_NEAR(lat, 37.5, 1e-9);
        EXPECT_FALSE(Chart().Projection.horizon_frame);
    }
    // Horizontal chart: the celestial pole stands at altitude = latitude.
    f.view.coord_sys = std::string(1, 'a');
    f.Draw(surface);
    {
        // The celestial pole carried into a horizontal chart stands at altitude 37.5 and azimuth
        // 0.
        double x = 0, y = 0, z = 1000;
        astro::RotateVector(x, y, z, Chart().Frames.EquatorToChart);
        double lon, lat;
        astro::VectorToSpherical(x, y, z, lon, lat);
        EXPECT_NEAR(lat, 37.5, 1e-9);
        EXPECT_NEAR(lon, 0, 1e-9);  // due north
        EXPECT_TRUE(Chart().Projection.horizon_frame);
        EXPECT_TRUE(Chart().Projection.mirror);
    }
    // Any other view system: identity, no mirror.
    f.view.coord_sys = std::string(1, 'g');
    f.Draw(surface);
    EXPECT_EQ(Chart().Frames.EquatorToChart, FrameMatrices{}.EquatorToChart);
    EXPECT_EQ(Chart().Frames.HorizonToChart, FrameMatrices{}.HorizonToChart);
    EXPECT_FALSE(Chart().Projection.mirror);
}

TEST(DrawMapTest, PrecessionCarriesCatalogueOrDateFrames) {
    ChartFixture f;
    // 36525 days is one Julian century after J2000.
    f.view.jd_local = 2451545.0 + 36525;  // a century on: about 1.4 degrees of precession
    platform::RecordingSurface surface(300, 200);
    f.settings.calcprecession = true;
    f.Draw(surface);
    // With precession on, the chart is in the frame of the date, so catalogue places need their
    // own rotation.
    EXPECT_EQ(Chart().Frames.DateToChart, Chart().Frames.EquatorToChart);
    EXPECT_NE(Chart().Frames.CatalogToChart, Chart().Frames.EquatorToChart);
    f.settings.calcprecession = false;
    f.Draw(surface);
    // With precession off, the chart is in the catalogue frame, and places of date are the ones
    // rotated.
    EXPECT_EQ(Chart().Frames.CatalogToChart, Chart().Frames.EquatorToChart);
    EXPECT_NE(Chart().Frames.DateToChart, Chart().Frames.EquatorToChart);
}

TEST(DrawMapTest, LayerTableOrderAndGates) {
    const char* expected[] = {"ground",        "alt-az grid",       "horizon",          "equatorial grid",
                              "ecliptic",      "galactic equator",  "milky way",        "boundaries",
                              "user catalogue 1", "user catalogue 2", "western lines",  "korean lines",
                              "old-map lines", "old-map names",     "cpolar",           "mansion meridians",
                              "earth shadow",  "deep sky",          "stars",            "western names",
                              "korean names",  "comets",            "asteroids",        "eastern star names",
                              "western star names", "tracks",       "planets",          "map points",
                              "user lines",    "legend",            "centre marks"};
    const auto layers = ChartLayers();
    // 31 layers. Index 8 and 9 are the user catalogues, 18 is stars and 29 is the legend.
    ASSERT_EQ(layers.size(), std::size(expected));
    for (std::size_t i = 0; i < layers.size(); ++i) EXPECT_STREQ(layers[i].name, expected[i]) << i;
    EXPECT_EQ(layers[8].user_cat_slot, 1);
    EXPECT_EQ(layers[9].user_cat_slot, 2);

    // Each gate follows its own switch only.
    ChartFixture f;
    platform::RecordingSurface surface(300, 200);
    f.Draw(surface);
    // The context refers to f.settings, so switching a setting afterwards changes what the gates
    // see without a new drawing.
    DrawContext context{f.Sources(), f.settings, f.styles, f.view, Chart(), Chart().Projection, Chart().Frames};
    EXPECT_FALSE(layers[18].gate(context));
    f.settings.viewstar = true;
    EXPECT_TRUE(layers[18].gate(context));
    f.settings.drawcuscat0 = true;
    // User catalogue 1 needs both drawcuscat0 and usercatfile0is; drawcuscat0 alone keeps it off.
    EXPECT_FALSE(layers[8].gate(context));
    f.settings.usercatfile0is = true;
    EXPECT_TRUE(layers[8].gate(context));
    // The legend's gate is already open under the bare settings, because its switch was not among
    // those turned off.
    EXPECT_TRUE(layers[29].gate(context));
}

TEST(DrawMapTest, SkyColourAndBorderPoints) {
    ChartFixture f;
    platform::RecordingSurface surface(300, 200);
    f.settings.liveskycolor = true;
    f.Draw(surface);
    // The Sun at -89 degrees: the night colour of the twilight table.
    EXPECT_EQ(Chart().SkyBackColor, static_cast<platform::Colour>(f.styles.TwilightColors[0]));
    // The middle border points lie half a field from the centre.
    const SkyPoint top = Chart().BorderPoints[1];
    // Centre latitude 30 plus half of the 60-degree field gives 60 at the top midpoint, on the
    // centre's meridian of 100.
    EXPECT_NEAR(top.lat_deg, 30 + 30, 1e-6);
    EXPECT_NEAR(top.lon_deg, 100, 1e-6);
}

// The grid's range over the view a drawing leaves (GridLimits, VisibleRange,
// PoleOnScreen of chart/RenderUtils.h).
TEST(DrawMapTest, GridRangeOfAView) {
    testing::ChartFixture f;
    f.view.center_lon_deg = 100;
    f.view.center_lat_deg = 30;
    f.view.fov_deg = 20;
    platform::RecordingSurface surface(300, 300);
    f.Draw(surface);
    const ChartState& s = Chart();
    // A 20-degree field centred at (100, 30): the latitudes reach from about 20 to beyond 40, and
    // the longitudes reach past 90 and 110.
    const GridRange raw = GridLimits(s.Projection, 300, 300, s.BorderPoints, 100, s.Frames.EquatorToChart);
    EXPECT_NEAR(raw.latMin, 20, 0.5);
    EXPECT_GT(raw.latMax, 40);
    EXPECT_LT(raw.lonMin, 90);
    EXPECT_GT(raw.lonMax, 110);
    const GridRange snapped = VisibleRange(s.Projection, s.BorderPoints, 5, 100, s.Frames.EquatorToChart);
    EXPECT_EQ(snapped.latMin, FloorToStep(raw.latMin, 5));
    // The snapped maximum is the raw maximum plus one step of 5, floored to a multiple of 5, plus
    // 0.01.
    EXPECT_DOUBLE_EQ(snapped.latMax, FloorToStep(raw.latMax + 5, 5) + 0.01);
    // A pole on the screen opens the longitudes fully and the latitude range
    // stops one step short of it.
    f.view.center_lat_deg = 85;
    // Centre latitude 85 in a 20-degree field puts the pole on the screen.
    f.Draw(surface);
    EXPECT_TRUE(PoleOnScreen(s.Projection, 300, 300, 1, s.Frames.EquatorToChart));
    EXPECT_FALSE(PoleOnScreen(s.Projection, 300, 300, 2, s.Frames.EquatorToChart));
    const GridRange polar = VisibleRange(s.Projection, s.BorderPoints, 5, 100, s.Frames.EquatorToChart);
    EXPECT_EQ(polar.lonMin, 0);
    // With the pole on screen the longitudes open fully: 360 plus one step of 5 plus 0.01 gives
    // 365.01. The latitudes stop one step short of the pole: 90 - 5 + 0.01 gives 85.01.
    EXPECT_DOUBLE_EQ(polar.lonMax, 365.01);
    EXPECT_DOUBLE_EQ(polar.latMax, 85.01);
}

}  // namespace
}  // namespace chart
