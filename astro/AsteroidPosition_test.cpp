#include "astro/AsteroidPosition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "astro/AstroConstants.h"
#include "astro/BrightPlacesTestSupport.h"
#include "astro/OrbitElementsTestSupport.h"
#include "astro/Planets.h"
#include "astro/SkySettings.h"
#include "orbsolve/OrbsolveLoader.h"

namespace {

constexpr double kJd2025Jun1 = 2460827.5;  // 2025-06-01 0 h

astro::SiteContext TtSite() {
    astro::SiteContext site;
    site.zone_h = 0;
    site.delta_t = astro::DeltaTChoice{true, 0.0};
    return site;
}

double SeparationDeg(double ra1, double dec1, double ra2, double dec2) {
    const double d = astro::kDegToRad;
    const double c = std::sin(dec1 * d) * std::sin(dec2 * d) +
                     std::cos(dec1 * d) * std::cos(dec2 * d) * std::cos((ra1 - ra2) * d);
    return std::acos(std::fmin(1.0, c)) * astro::kRadToDeg;
}

astro::AsteroidElements Asteroid(double e, double a) {
    astro::AsteroidElements x;
    x.M0_deg = 40;
    x.Peri_deg = 73.4;
    x.Node_deg = 80.3;
    x.Incl_deg = 10.6;
    x.e = e;
    x.a_au = a;
    x.Epoch_jd = 2459800.5;
    x.H = 3.34;
    x.G = 0.12;
    x.EquinoxYear = 2000;
    x.Name = "test";
    return x;
}

class AsteroidPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        orbsolve::ResetOrbsolveBinding();
        astro::SmallBodies().Reset();
    }
    void TearDown() override { astro::SmallBodies().Reset(); }
};

// Mars entered as an asteroid record (J2000 mean ecliptic elements of
// Standish, "Keplerian Elements for Approximate Positions of the Major
// Planets", JPL, 1800-2050 AD table) against the planetary theory.
TEST_F(AsteroidPositionTest, MarsAsAnAsteroidAgreesWithThePlanetTheory) {
    astro::AsteroidElements mars;
    mars.a_au = 1.52371034;
    mars.e = 0.09339410;
    mars.Incl_deg = 1.84969142;
    mars.Node_deg = 49.55953891;
    mars.Peri_deg = 286.4968315;
    mars.M0_deg = 19.39019754;
    mars.Epoch_jd = 2451545.0;
    mars.EquinoxYear = 2000;
    mars.H = -1.5;
    mars.G = 0.15;
    const double jd = 2451545.0 + 30;
    const astro::SiteContext site = TtSite();

    astro::BodyPosition p;
    astro::ComputeAsteroidPosition(jd, site, mars, p);
    ASSERT_TRUE(p.Valid);
    astro::Settings() = astro::SkySettings{};
    astro::Settings().timezone = 0;
    astro::Settings().UserDeltaT = true;
    astro::Settings().DeltaT = 0;
    double ra = 0, dec = 0;
    float mag = 0;
    astro::CalcOnePlanet(3, jd, false, ra, dec, mag);
    astro::Settings() = astro::SkySettings{};
    EXPECT_LT(SeparationDeg(p.RA, p.Dec, ra, dec), 0.1);
}

// Reference: the H, G magnitude formula (Bowell et al. 1989, Meeus ch. 33)
// evaluated independently (Python, double precision).
TEST(AsteroidMagnitude, HGSystem) {
    struct Case {
        double H, G, r, delta, R0, mag;
    } cases[] = {
        {3.34, 0.12, 2.7, 1.9, 0.99, 7.749317201537867},   // phase angle 14.8 degrees
        {7.0, 0.15, 1.5, 0.8, 1.0, 8.923224439201533},     // 38.0 degrees
        {5.0, 0.0, 2.5, 1.6, 1.0, 8.908374526077154},      // G = 0: phi1 alone
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(astro::AsteroidMagnitude(c.H, c.G, c.r, c.delta, c.R0), c.mag, 1e-9) << c.mag;
    }
    // At opposition (phase angle exactly 0) both phase functions are 1.
    EXPECT_NEAR(astro::AsteroidMagnitude(6.0, 0.15, 2.0, 1.0, 1.0), 6.0 + 5 * std::log10(2.0), 1e-12);
}

TEST_F(AsteroidPositionTest, UnusableOrbitsAreInvalidWithoutAnError) {
    struct Case {
        const char* name;
        double e, a;
    } cases[] = {
        {"parabolic", 1.0, 2.0}, {"hyperbolic", 1.5, 2.0}, {"a = 0", 0.1, 0.0},
        {"negative a", 0.1, -2.0}, {"e not a number", std::nan(""), 2.0}, {"a infinite", 0.1, INFINITY},
    };
    for (const Case& c : cases) {
        astro::BodyPosition p;
        p.Name = "kept";
        p.Valid = true;
        p.RA = 123;
        EXPECT_NO_THROW(astro::ComputeAsteroidPosition(kJd2025Jun1, TtSite(), Asteroid(c.e, c.a), p)) << c.name;
        EXPECT_FALSE(p.Valid) << c.name;
        EXPECT_EQ(p.RA, 0.0) << c.name;
        EXPECT_EQ(p.Name, "kept") << c.name;
    }
    astro::BodyPosition ok;
    astro::ComputeAsteroidPosition(kJd2025Jun1, TtSite(), Asteroid(0.08, 2.77), ok);
    EXPECT_TRUE(ok.Valid);
    EXPECT_EQ(ok.TailRA, 0.0);
    EXPECT_EQ(ok.ComaSize, 0.0);
}

// Elements of another equinox are reduced to the year of the date: the
// angles of comet Encke for B1950.0, on an asteroid's orbit, place it in
// 2000 where the published reduction of them to J2000.0 does (Meeus,
// example 24.a).
TEST_F(AsteroidPositionTest, ElementsOfAnotherEquinoxAreReducedToTheYearOfTheDate) {
    constexpr double kJd2000Jun1 = 2451696.5;  // 2000-06-01 0 h
    const astro::test::OrbitAnglesDeg& b1950 = astro::test::kEnckeB1950;
    const astro::test::OrbitAnglesDeg& j2000 = astro::test::kEnckeJ2000;
    astro::AsteroidElements older = Asteroid(0.08, 2.77);
    older.Incl_deg = b1950.incl;
    older.Peri_deg = b1950.peri;
    older.Node_deg = b1950.node;
    older.EquinoxYear = 1950;
    astro::AsteroidElements reduced = older;
    reduced.Incl_deg = j2000.incl;
    reduced.Peri_deg = j2000.peri;
    reduced.Node_deg = j2000.node;
    reduced.EquinoxYear = 2000;
    astro::AsteroidElements unreduced = older;
    unreduced.EquinoxYear = 2000;

    astro::BodyPosition a, b, c;
    astro::ComputeAsteroidPosition(kJd2000Jun1, TtSite(), older, a);
    astro::ComputeAsteroidPosition(kJd2000Jun1, TtSite(), reduced, b);
    astro::ComputeAsteroidPosition(kJd2000Jun1, TtSite(), unreduced, c);
    ASSERT_TRUE(a.Valid && b.Valid && c.Valid);
    EXPECT_LT(SeparationDeg(a.RA, a.Dec, b.RA, b.Dec) * 3600, 2.0);
    EXPECT_GT(SeparationDeg(a.RA, a.Dec, c.RA, c.Dec) * 3600, 600.0);
}

TEST_F(AsteroidPositionTest, EmptyListComputesNothingAndRaisesNothing) {
    orbsolve::ResetOrbsolveBinding("liborbsolve-missing.so");
    EXPECT_NO_THROW(astro::ComputeAllAsteroids(kJd2025Jun1, astro::CurrentSite()));
    EXPECT_TRUE(astro::SmallBodies().AsteroidPositions.empty());
    orbsolve::ResetOrbsolveBinding();

    auto& state = astro::SmallBodies();
    state.AsteroidElementList = {Asteroid(0.08, 2.77), Asteroid(1.2, 2.77)};
    state.AsteroidElementList[0].Name = "(1) 세레스";
    astro::ComputeAllAsteroids(kJd2025Jun1, astro::CurrentSite());
    ASSERT_EQ(state.AsteroidPositions.size(), 2u);
    EXPECT_TRUE(state.AsteroidPositions[0].Valid);
    EXPECT_FALSE(state.AsteroidPositions[1].Valid);
}

// A list of every kind the elements hold: main-belt and near-Earth orbits,
// bright and faint bodies, slope parameters outside 0..1, elements of
// another equinox, and orbits that are none (e below 0 or not below 1, a not
// above 0, numbers that are no numbers).
std::vector<astro::AsteroidElements> MixedAsteroids() {
    std::mt19937 rng(1400000);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<astro::AsteroidElements> list(3000);
    for (std::size_t i = 0; i < list.size(); ++i) {
        astro::AsteroidElements& a = list[i];
        a.a_au = i % 5 == 0 ? 0.8 + 1.2 * unit(rng) : 1.9 + 2.5 * unit(rng);
        a.e = (i % 7 == 0 ? 0.9 : 0.35) * unit(rng);
        a.Incl_deg = 40 * unit(rng);
        a.Node_deg = 360 * unit(rng);
        a.Peri_deg = 360 * unit(rng);
        a.M0_deg = 360 * unit(rng);
        a.Epoch_jd = 2459800.5 + 2000 * (unit(rng) - 0.5);
        a.H = -2 + 20 * unit(rng);
        a.G = i % 11 == 0 ? -0.6 + 2.2 * unit(rng) : 0.15;
        a.EquinoxYear = i % 3 == 0 ? 1950 : 2000;
        a.Name = "A" + std::to_string(i);
    }
    list[1].e = -0.2;
    list[2].e = 1.0;
    list[3].a_au = 0;
    list[4].H = std::nan("");
    list[6].G = std::nan("");
    list[8].H = -std::numeric_limits<double>::infinity();
    return list;
}

// The chart draws an asteroid whose place is valid and whose magnitude is at
// or below its limit. The bright places hold every such body, placed as the
// whole list places it, and leave out most of a list of faint ones; no body
// is ever brighter than its brightest magnitude. Geocentric and topocentric,
// at moments of several years and limits from none to all.
TEST_F(AsteroidPositionTest, BrightPlacesHoldEveryBodyTheChartDraws) {
    auto& state = astro::SmallBodies();
    state.AsteroidElementList = MixedAsteroids();
    astro::test::ExpectBrightPlacesHoldWhatTheChartDraws(
        state.AsteroidElementList, state.AsteroidPositions,
        [](double jd, const astro::SiteContext& site) { astro::ComputeAllAsteroids(jd, site); },
        astro::AsteroidsBrighterThan, astro::BrightestAsteroidMag,
        {kJd2025Jun1, kJd2025Jun1 + 37.3, kJd2025Jun1 + 400.6, kJd2025Jun1 - 9000.2},
        {-30.0f, 6.0f, 8.5f, 12.0f, 40.0f}, state.AsteroidElementList.size() / 2);
}

// The bright places are placed again only for another moment, another
// limit that chooses other bodies, or other elements.
TEST_F(AsteroidPositionTest, BrightPlacesAreReusedAtTheSameMomentAndLimit) {
    auto& state = astro::SmallBodies();
    state.AsteroidElementList = {Asteroid(0.08, 2.77), Asteroid(0.1, 2.9)};
    state.AsteroidElementList[1].H = 15;  // never brighter than 8.5
    const auto mark = [&] { state.BrightAsteroids.Positions[0].Mag = 99.5f; };
    const auto marked = [&] { return state.BrightAsteroids.Positions[0].Mag == 99.5f; };
    EXPECT_EQ(astro::AsteroidsBrighterThan(kJd2025Jun1, astro::CurrentSite(), 8.5).Index,
              (std::vector<std::size_t>{0}));
    mark();
    astro::AsteroidsBrighterThan(kJd2025Jun1, astro::CurrentSite(), 8.5);
    EXPECT_TRUE(marked());
    astro::AsteroidsBrighterThan(kJd2025Jun1, astro::CurrentSite(), 9);  // the same bodies
    EXPECT_TRUE(marked());
    EXPECT_EQ(astro::AsteroidsBrighterThan(kJd2025Jun1, astro::CurrentSite(), 30).Index,
              (std::vector<std::size_t>{0, 1}));
    mark();
    astro::AsteroidsBrighterThan(kJd2025Jun1 + 1.0 / 24, astro::CurrentSite(), 30);
    EXPECT_FALSE(marked());
    mark();
    state.AsteroidElementList[0].H = 4;
    EXPECT_NE(astro::AsteroidsBrighterThan(kJd2025Jun1 + 1.0 / 24, astro::CurrentSite(), 30).Positions[0].Mag, 99.5f);
    state.AsteroidElementList.clear();
    EXPECT_TRUE(astro::AsteroidsBrighterThan(kJd2025Jun1, astro::CurrentSite(), 30).Positions.empty());
}

}  // namespace
