#include "astro/CometPosition.h"
#include "astro/SkySettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/BrightPlacesTestSupport.h"
#include "astro/JulianDay.h"
#include "astro/OrbitElementsTestSupport.h"
#include "astro/Topocentric.h"
#include "orbsolve/OrbsolveLoader.h"
#include "platform/RunTimeError.h"

namespace {

constexpr double kJde2000Jan6 = 2451550.5;   // 2000-01-06 0 h TT
constexpr double kJd2024Jun1 = 2460462.5;    // 2024-06-01 0 h
constexpr double kJd2025Jun1 = 2460827.5;    // 2025-06-01 0 h

// A site with zone 0 and Delta T fixed at 0, so the local Julian day passed
// in is the ephemeris day the bodies are computed for.
astro::SiteContext TtSite(bool geocentric = true) {
    astro::SiteContext site;
    site.zone_h = 0;
    site.delta_t = astro::DeltaTChoice{true, 0.0};
    site.geocentric = geocentric;
    return site;
}

astro::CometElements Comet(double T_jd, double q, double e, double peri, double node, double incl) {
    astro::CometElements c;
    c.T_jd = T_jd;
    c.q_au = q;
    c.e = e;
    c.Peri_deg = peri;
    c.Node_deg = node;
    c.Incl_deg = incl;
    c.H = 6;
    c.K = 10;
    c.EquinoxYear = 2000;
    c.Name = "test";
    return c;
}

// Separation of two places in arcseconds.
double SeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
    const double d = astro::kDegToRad;
    const double c = std::sin(dec1 * d) * std::sin(dec2 * d) +
                     std::cos(dec1 * d) * std::cos(dec2 * d) * std::cos((ra1 - ra2) * d);
    const double s = std::hypot(std::cos(dec2 * d) * std::sin((ra1 - ra2) * d),
                                std::cos(dec1 * d) * std::sin(dec2 * d) -
                                    std::sin(dec1 * d) * std::cos(dec2 * d) * std::cos((ra1 - ra2) * d));
    return std::atan2(s, c) * astro::kRadToDeg * 3600.0;
}

class CometPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        orbsolve::ResetOrbsolveBinding();
        astro::SmallBodies().Reset();
    }
    void TearDown() override {
        orbsolve::ResetOrbsolveBinding();
        astro::SmallBodies().Reset();
    }
};

// Reference: libnova 0.16, geometric geocentric places of J2000 elements in
// the J2000 equator with the VSOP87 Earth at JDE 2451550.5: the heliocentric
// vector of ln_get_{ell,par,hyp}_helio_rect_posn plus the Sun's geocentric
// vector (ln_get_par_geo_rect_posn minus ln_get_par_helio_rect_posn; libnova's
// own elliptic geocentric function returns the reversed vector). Our Earth
// is referred to the equator of date five days later, and the two theories
// truncate VSOP87 differently: about an arcsecond.
TEST_F(CometPositionTest, AgreesWithAnIndependentLibraryOnEveryOrbitType) {
    struct Case {
        const char* name;
        astro::CometElements c;
        double ra, dec, delta, r;
    } cases[] = {
        {"ellipse (Newton)", Comet(2451600.5, 0.3302, 0.8502, 186.24, 334.73, 11.94), 344.08630, 4.13963, 1.1940960,
         1.1273374},
        {"ellipse (binary search)", Comet(2451450.5, 0.587, 0.967, 111.85, 58.14, 162.24), 215.42562, -26.24362,
         2.1139496, 1.9139316},
        {"parabola", Comet(2451520.5, 1.25, 1.0, 40, 120, 70), 253.45903, 33.10472, 1.4205741, 1.3316302},
        {"hyperbola", Comet(2451600.5, 2.1, 1.05, 300, 200, 130), 287.84093, -57.39996, 2.9183246, 2.1857479},
    };
    for (const Case& c : cases) {
        astro::BodyPosition p;
        astro::ComputeCometPosition(kJde2000Jan6, TtSite(), c.c, p);
        ASSERT_TRUE(p.Valid) << c.name;
        EXPECT_LT(SeparationArcsec(p.RA, p.Dec, c.ra, c.dec), 2.0) << c.name;
        EXPECT_NEAR(p.R, c.r, 1e-6) << c.name;
        EXPECT_NEAR(p.Delta, c.delta, 1e-5) << c.name;
        EXPECT_GE(p.RA, 0.0);
        EXPECT_LT(p.RA, 360.0);
        EXPECT_GE(p.Elongation, 0.0);
        EXPECT_LE(p.Elongation, 180.0);
    }
}

TEST_F(CometPositionTest, AtPerihelionTheSunDistanceIsQ) {
    for (double e : {0.0, 0.5, 0.95, 1.0, 1.7}) {
        astro::BodyPosition p;
        astro::ComputeCometPosition(kJd2024Jun1, TtSite(), Comet(kJd2024Jun1, 0.83, e, 10, 20, 30), p);
        ASSERT_TRUE(p.Valid) << e;
        EXPECT_NEAR(p.R, 0.83, 1e-12) << e;
    }
}

// Elements of the year of the date are used as they stand; elements of
// another equinox are reduced to the year of the date: comet Encke's angles
// for B1950.0 place it, in 2000, where the published reduction of them to
// J2000.0 does (Meeus, example 24.a).
TEST_F(CometPositionTest, ElementsAreReducedToTheYearOfTheDate) {
    const astro::test::OrbitAnglesDeg& b1950 = astro::test::kEnckeB1950;
    const astro::test::OrbitAnglesDeg& j2000 = astro::test::kEnckeJ2000;
    astro::CometElements older = Comet(kJde2000Jan6 + 40, 0.331, 0.847, b1950.peri, b1950.node, b1950.incl);
    older.EquinoxYear = 1950;
    astro::CometElements reduced = Comet(kJde2000Jan6 + 40, 0.331, 0.847, j2000.peri, j2000.node, j2000.incl);
    reduced.EquinoxYear = 2000;
    astro::CometElements unreduced = older;
    unreduced.EquinoxYear = 2000;

    astro::BodyPosition p_older, p_reduced, p_unreduced;
    astro::ComputeCometPosition(kJde2000Jan6, TtSite(), older, p_older);
    astro::ComputeCometPosition(kJde2000Jan6, TtSite(), reduced, p_reduced);
    astro::ComputeCometPosition(kJde2000Jan6, TtSite(), unreduced, p_unreduced);
    ASSERT_TRUE(p_older.Valid && p_reduced.Valid && p_unreduced.Valid);
    // Fifty years of precession move the place by some 40 arcminutes.
    EXPECT_GT(SeparationArcsec(p_older.RA, p_older.Dec, p_unreduced.RA, p_unreduced.Dec), 600.0);
    EXPECT_LT(SeparationArcsec(p_older.RA, p_older.Dec, p_reduced.RA, p_reduced.Dec), 2.0);
    // The element record itself is never changed.
    EXPECT_EQ(older.Incl_deg, b1950.incl);
    EXPECT_EQ(older.EquinoxYear, 1950.0);
}

// Reference values: the published formulas evaluated independently (Python,
// double precision), 149597870.691 km per AU.
TEST(CometTailAndComa, FormulasAndTheirLowerLimits) {
    struct Case {
        double H, r, tail_au, coma_km;
    } cases[] = {
        {5, 1, 0.057094031103866516, 147167.1682383668},
        {0, 0.3, 0.8317307000066695, 431198.7581300636},
        {20, 30, 100000.0 / astro::kAuKm, 1000.0},   // faint and far: both at their limits
        {60, 0.1, 100000.0 / astro::kAuKm, 1000.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(astro::CometTailLength(c.H, c.r), c.tail_au, 1e-12 * c.tail_au) << c.H << " " << c.r;
        EXPECT_NEAR(astro::CometComaSize(c.H, c.r), c.coma_km, 1e-9 * c.coma_km) << c.H << " " << c.r;
    }
}

TEST_F(CometPositionTest, MagnitudeUsesKAsTheCoefficientOfLogR) {
    astro::CometElements c = Comet(kJd2024Jun1 - 100, 2.5, 0.6, 70, 80, 20);
    c.H = 7.5;
    c.K = 10;
    astro::BodyPosition p;
    astro::ComputeCometPosition(kJd2024Jun1, TtSite(), c, p);
    ASSERT_TRUE(p.Valid);
    EXPECT_NEAR(p.Mag, 7.5 + 5 * std::log10(p.Delta) + 10 * std::log10(p.R), 1e-5);
    // The coma is at least 1000 km and the tail end lies beyond the head.
    EXPECT_GE(p.ComaSize, std::atan(1000.0 / (2 * p.Delta * astro::kAuKm)) * astro::kRadToDeg * 7200.0 * 0.999999);
    EXPECT_GT(SeparationArcsec(p.RA, p.Dec, p.TailRA, p.TailDec), 0.0);
}

// A comet 0.05 AU from the Earth (perihelion beside the Earth's place in
// early January), where the diurnal parallax is several arcminutes.
astro::CometElements NearComet() { return Comet(kJde2000Jan6, 1.03, 0.6, 105.5, 0, 0); }

TEST_F(CometPositionTest, GeocentricSystemKeepsHeadAndTailGeocentric) {
    astro::SiteContext north = TtSite(true), south = TtSite(true);
    south.lat_deg = -60;
    south.lon_deg = -70;
    astro::BodyPosition a, b;
    astro::ComputeCometPosition(kJde2000Jan6, north, NearComet(), a);
    astro::ComputeCometPosition(kJde2000Jan6, south, NearComet(), b);
    ASSERT_TRUE(a.Valid);
    ASSERT_LT(a.Delta, 0.1);
    EXPECT_EQ(a.TopoRA, a.RA);
    EXPECT_EQ(a.TopoDec, a.Dec);
    EXPECT_EQ(a.TailRA, b.TailRA);
    EXPECT_EQ(a.TailDec, b.TailDec);

    // Corrected to the site, head and tail both move.
    astro::BodyPosition t;
    astro::ComputeCometPosition(kJde2000Jan6, TtSite(false), NearComet(), t);
    EXPECT_EQ(t.RA, a.RA);
    EXPECT_GT(SeparationArcsec(t.TopoRA, t.TopoDec, t.RA, t.Dec), 30.0);
    EXPECT_GT(SeparationArcsec(t.TailRA, t.TailDec, a.TailRA, a.TailDec), 30.0);
}

// The topocentric step uses the sidereal time of the moment computed (a track
// point hours away from the chart time must not borrow the chart's).
TEST_F(CometPositionTest, TopocentricStepUsesTheSiderealTimeOfTheMoment) {
    const astro::SiteContext site = TtSite(false);
    for (double jd : {kJde2000Jan6, kJde2000Jan6 + 0.3}) {
        astro::BodyPosition p;
        astro::ComputeCometPosition(jd, site, NearComet(), p);
        double ra = p.RA, dec = p.Dec;
        astro::TopocentricCorrectAt(site.lat_deg, astro::CalcLST(jd, site.lon_deg, site.zone_h), ra, dec, p.Delta);
        EXPECT_NEAR(p.TopoRA, ra, 1e-9) << jd;
        EXPECT_NEAR(p.TopoDec, dec, 1e-9) << jd;
    }
}

TEST_F(CometPositionTest, UnplaceableCometsAreInvalidNotStale) {
    auto& state = astro::SmallBodies();
    state.CometElementList = {Comet(kJd2024Jun1, 1.0, 0.5, 1, 2, 3), Comet(kJd2024Jun1, 0.0, 0.5, 1, 2, 3),
                              Comet(kJd2024Jun1, 1.0, std::nan(""), 1, 2, 3), astro::CometElements{},
                              Comet(kJd2024Jun1, 1.0, 0.5, 1, 2, 3)};
    state.CometElementList[1].Name = "zero q";
    state.CometElementList[4].H = 1e40;  // a magnitude beyond single precision
    // Earlier places must not survive into the new moment.
    state.CometPositions.assign(5, astro::BodyPosition{"old", true, 10, 20, 10, 20, 5, 90, 1, 1, 0, 0, 0});
    std::vector<astro::OrbitFrame> frames;
    astro::ComputeAllComets(astro::MakeSmallBodyMoment(kJd2024Jun1, TtSite()), state.CometElementList,
                            state.CometPositions, frames);
    ASSERT_EQ(state.CometPositions.size(), 5u);
    EXPECT_TRUE(state.CometPositions[0].Valid);
    for (size_t i = 1; i < 5; ++i) {
        const astro::BodyPosition& p = state.CometPositions[i];
        EXPECT_FALSE(p.Valid) << i;
        EXPECT_EQ(p.RA, 0.0) << i;
        EXPECT_EQ(p.Delta, 0.0) << i;
        EXPECT_EQ(p.Name, "") << i;
    }
}

TEST_F(CometPositionTest, MissingSolverLibraryIsReportedAndLeavesNoStalePlaces) {
    auto& state = astro::SmallBodies();
    state.CometElementList = {Comet(kJd2024Jun1, 1.0, 0.5, 1, 2, 3), Comet(kJd2024Jun1, 2.0, 0.5, 1, 2, 3)};
    state.CometPositions.assign(2, astro::BodyPosition{"old", true, 10, 20, 10, 20, 5, 90, 1, 1, 0, 0, 0});
    orbsolve::ResetOrbsolveBinding("liborbsolve-missing.so");
    std::vector<astro::OrbitFrame> frames;
    EXPECT_THROW(astro::ComputeAllComets(astro::MakeSmallBodyMoment(kJd2024Jun1, TtSite()), state.CometElementList,
                                         state.CometPositions, frames),
                 platform::RunTimeError);
    for (const astro::BodyPosition& p : state.CometPositions) {
        EXPECT_FALSE(p.Valid);
        EXPECT_EQ(p.Name, "");
    }
    // With no comets there is nothing to solve and nothing to report.
    state.CometElementList.clear();
    EXPECT_NO_THROW(astro::ComputeAllComets(kJd2024Jun1, astro::CurrentSite()));
    EXPECT_TRUE(state.CometPositions.empty());
}

// Orbit frames kept from an earlier call must never leak into a call for
// another year or for changed elements.
TEST_F(CometPositionTest, KeptOrbitFramesFollowTheYearAndTheElements) {
    std::vector<astro::CometElements> list = {Comet(kJd2024Jun1, 1.0, 0.5, 10, 20, 30),
                                              Comet(kJd2024Jun1, 2.0, 1.0, 40, 50, 60)};
    std::vector<astro::BodyPosition> places;
    std::vector<astro::OrbitFrame> frames;
    auto expect_fresh = [&](double jd) {
        astro::ComputeAllComets(astro::MakeSmallBodyMoment(jd, TtSite()), list, places, frames);
        for (size_t i = 0; i < list.size(); ++i) {
            astro::BodyPosition fresh;
            astro::ComputeCometPosition(jd, TtSite(), list[i], fresh);
            EXPECT_EQ(places[i].RA, fresh.RA) << jd << " " << i;
            EXPECT_EQ(places[i].Dec, fresh.Dec) << jd << " " << i;
        }
    };
    expect_fresh(kJd2024Jun1);
    expect_fresh(kJd2025Jun1);   // another year
    list[0].Node_deg = 200;      // changed elements
    expect_fresh(kJd2025Jun1);
    list.erase(list.begin());    // a shorter list
    expect_fresh(kJd2025Jun1);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(CometPositionTest, ModuleStateFollowsTheElementList) {
    auto& state = astro::SmallBodies();
    state.CometElementList = {Comet(kJd2025Jun1, 1.0, 0.5, 1, 2, 3), Comet(kJd2025Jun1, 2.0, 1.0, 1, 2, 3)};
    state.CometElementList[1].Name = "혜성";
    astro::ComputeAllComets(kJd2025Jun1, astro::CurrentSite());
    ASSERT_EQ(state.CometPositions.size(), 2u);
    EXPECT_TRUE(state.CometPositions[0].Valid);
    EXPECT_TRUE(state.CometPositions[1].Valid);
}

TEST_F(CometPositionTest, RedrawAtTheSameMomentReusesThePlaces) {
    auto& state = astro::SmallBodies();
    state.CometElementList = {Comet(kJd2025Jun1, 1.0, 0.5, 1, 2, 3)};
    astro::ComputeAllComets(kJd2025Jun1, astro::CurrentSite());
    ASSERT_TRUE(state.CometPositions[0].Valid);
    const float fresh_mag = state.CometPositions[0].Mag;
    // Mark the place: a reused place keeps the mark, a recomputed one loses it.
    const float kMark = 99.5f;
    state.CometPositions[0].Mag = kMark;
    astro::ComputeAllComets(kJd2025Jun1, astro::CurrentSite());
    EXPECT_EQ(state.CometPositions[0].Mag, kMark);
    // Another moment, another element or another site recomputes.
    astro::ComputeAllComets(kJd2025Jun1 + 1.0 / 1440, astro::CurrentSite());
    EXPECT_NE(state.CometPositions[0].Mag, kMark);
    astro::ComputeAllComets(kJd2025Jun1, astro::CurrentSite());
    EXPECT_EQ(state.CometPositions[0].Mag, fresh_mag);
    state.CometPositions[0].Mag = kMark;
    state.CometElementList[0].H = 7;
    astro::ComputeAllComets(kJd2025Jun1, astro::CurrentSite());
    EXPECT_NE(state.CometPositions[0].Mag, kMark);
    state.CometPositions[0].Mag = kMark;
    astro::Settings().psystem = !astro::Settings().psystem;
    astro::ComputeAllComets(kJd2025Jun1, astro::CurrentSite());
    EXPECT_NE(state.CometPositions[0].Mag, kMark);
    astro::Settings().psystem = !astro::Settings().psystem;
}

// Comets of every orbit type, perihelia near and far, coefficients K of
// either sign, and elements that are none (e below 0, numbers that are no
// numbers).
std::vector<astro::CometElements> MixedComets() {
    std::mt19937 rng(700000);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double eccentricities[] = {0.2, 0.55, 0.85, 0.99, 1.0, 1.3};
    const double ks[] = {10, 5, 0, -3, -5, -8};
    std::vector<astro::CometElements> list(2000);
    for (std::size_t i = 0; i < list.size(); ++i) {
        astro::CometElements& c = list[i];
        c.e = eccentricities[i % 6];
        c.q_au = 0.1 + 6 * unit(rng);
        c.T_jd = kJd2025Jun1 + 8000 * (unit(rng) - 0.5);
        c.Incl_deg = 180 * unit(rng);
        c.Node_deg = 360 * unit(rng);
        c.Peri_deg = 360 * unit(rng);
        c.H = -2 + 18 * unit(rng);
        c.K = ks[i % 5];
        c.EquinoxYear = i % 3 == 0 ? 1950 : 2000;
        c.Name = "C/" + std::to_string(i);
    }
    list[1].e = -0.2;
    list[2].H = std::nan("");
    list[3].K = std::nan("");
    return list;
}

// The chart draws a comet whose place is valid and whose magnitude is at or
// below its limit. The bright places hold every such comet, placed as the
// whole list places it, tail and coma too, and leave out many faint ones; no
// comet is ever brighter than its brightest magnitude.
TEST_F(CometPositionTest, BrightPlacesHoldEveryCometTheChartDraws) {
    auto& state = astro::SmallBodies();
    state.CometElementList = MixedComets();
    astro::test::ExpectBrightPlacesHoldWhatTheChartDraws(
        state.CometElementList, state.CometPositions,
        [](double jd, const astro::SiteContext& site) { astro::ComputeAllComets(jd, site); }, astro::CometsBrighterThan,
        astro::BrightestCometMag,
        {kJd2025Jun1, kJd2025Jun1 + 37.3, kJd2025Jun1 - 9000.2}, {-30.0f, 8.5f, 12.0f, 40.0f},
        state.CometElementList.size() * 9 / 10);
}

}  // namespace
