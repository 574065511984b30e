// The loaders against the committed data set in data/. Each test skips while
// the files it needs have not been generated yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "astro/AstroConstants.h"
#include "skydata/Constellations.h"
#include "skydata/DeepSky.h"
#include "skydata/Elements.h"
#include "skydata/MilkyWay.h"
#include "skydata/StarNames.h"
#include "skydata/StartupTables.h"
#include "skydata/Stars.h"

namespace skydata {
namespace {

namespace fs = std::filesystem;

// ZU_SOURCE_DIR must be defined when the test is built, so the data folder is found in the source
// tree whatever the working directory.
const fs::path kData = fs::path(ZU_SOURCE_DIR) / "data";
using astro::kJ2000;

// True only when every name exists under kData; an empty list gives true.
bool HaveFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (!fs::exists(kData / name)) return false;
    }
    return true;
}

// Checks only the files numbered 00 and 29 in each star folder, not every zone file.
bool HaveZoneFolders() {
    return HaveFiles({"bsc/bsc00.dat", "bsc/bsc29.dat", "sky2000/s2k00.dat", "sky2000/s2k29.dat"});
}

// The do/while(0) makes the macro one statement; GTEST_SKIP returns from the enclosing function,
// so the macro must sit in the test body itself.
#define SKIP_WITHOUT(...)                                                       \
    do {                                                                        \
        if (!HaveFiles({__VA_ARGS__})) GTEST_SKIP() << "data/ not generated yet"; \
    } while (0)

// At most the first 20 problems are joined, which keeps a failure message short when a file is
// badly damaged.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (size_t i = 0; i < lines.size() && i < 20; ++i) all += lines[i] + "\n";
    return all;
}

TEST(RealData, StarCataloguesLoadWholeWithEveryStarInItsZone) {
    if (!HaveZoneFolders()) GTEST_SKIP() << "data/ not generated yet";
    CatalogState state;
    LoadLog log;
    LoadBrightStars(state, kData, kJ2000, false, log);
    LoadSky2000Stars(state, kData, kJ2000, false, log);
    // Both catalogues must load with no skipped line or record.
    EXPECT_TRUE(log.Problems.empty()) << Joined(log.Problems);

    size_t bright = 0, extended = 0;
    for (int z = 0; z < kStarZoneCount; ++z) {
        bright += state.BscStar[z].size();
        extended += state.S2kStar[z].size();
        // The last index of each zone is one less than its star count, so an empty zone must hold
        // -1.
        EXPECT_EQ(state.BscZoneLastIndex[z] + 1, static_cast<int>(state.BscStar[z].size()));
        for (const auto& s : state.BscStar[z]) {
            // ASSERT stops at the first misplaced star instead of reporting thousands.
            ASSERT_EQ(StarZoneOf(s.RA_deg, s.Dec_deg), z) << "HR " << s.HR;
        }
        for (const auto& s : state.S2kStar[z]) {
            ASSERT_EQ(StarZoneOf(s.RA_deg, s.Dec_deg), z) << s.Id;
        }
    }
    EXPECT_GT(bright, 9000u);
    EXPECT_GT(extended, 250000u);

    const BscStarRecord* sirius = nullptr;
    int polarisZone = -1;
    for (int z = 0; z < kStarZoneCount; ++z) {
        for (const auto& s : state.BscStar[z]) {
            // HR 2491 is Sirius and HR 424 is Polaris; the test expects Polaris to fall in zone 0.
            if (s.HR == 2491) sirius = &s;
            if (s.HR == 424) polarisZone = z;
        }
    }
    ASSERT_NE(sirius, nullptr);
    EXPECT_EQ(sirius->Bayer, "α");
    // Only the presence of a 9 in the Flamsteed text is checked, not its exact form.
    EXPECT_NE(sirius->Flamsteed.find('9'), std::string::npos);
    EXPECT_NEAR(sirius->Mag, -1.46, 0.005);
    EXPECT_EQ(sirius->SpType, "A1");
    EXPECT_EQ(polarisZone, 0);

    // Star names link to their stars.
    if (HaveFiles({"eName.dat", "wName.dat"})) {
        // Names are linked only after the stars are in state; the checks below show that linking
        // copies the star's position and magnitude into the name entry.
        LoadStarNames(state, kData, log);
        LinkStarNames(state);
        EXPECT_TRUE(log.Problems.empty()) << Joined(log.Problems);
        bool found = false;
        for (const auto& e : state.WestStarNames) {
            if (e.HR != 2491) continue;
            found = true;
            EXPECT_EQ(e.x, sirius->x);
            EXPECT_EQ(e.z, sirius->z);
            EXPECT_NEAR(e.Mag, -1.46, 0.005);
        }
        EXPECT_TRUE(found);
    }
}

TEST(RealData, DeepSkyObjects) {
    SKIP_WITHOUT("dso.dat");
    CatalogState state;
    LoadLog log;
    LoadDeepSky(state, kData, log);
    // Vectors are computed after loading, as the chart needs them.
    ComputeDsoVectors(state);
    EXPECT_TRUE(log.Problems.empty()) << Joined(log.Problems);
    EXPECT_GT(state.DeepSkyObject.size(), 9000u);
    // Every object must carry one of these nine type codes.
    const std::set<std::string> types = {"GC", "GX", "OC", "DN", "PN", "CN", "DK", "CG", "AS"};
    const DeepSkyObjectRecord* m31 = nullptr;
    for (const auto& o : state.DeepSkyObject) {
        EXPECT_TRUE(types.count(o.Type)) << o.ID1 << " " << o.Type;
        // Either spelling of the Messier designation is accepted.
        if (o.ID1 == "M 31" || o.ID1 == "M31") m31 = &o;
    }
    ASSERT_NE(m31, nullptr);
    EXPECT_EQ(m31->Type, "GX");
    EXPECT_GT(m31->Size1_arcmin, 150.0f);
}

TEST(RealData, ElementFilesLoadWholeHistoricalCometsFirst) {
    SKIP_WITHOUT("histComet.txt", "Comet.txt", "Asteroid.txt");
    LoadLog log;
    // The historical file is read on its own so that its first entry can be compared with the
    // combined list.
    const auto historical = ReadCometFile(kData / "histComet.txt", log);
    LoadComets(kData, log);
    LoadAsteroids(kData, log);
    EXPECT_TRUE(log.Problems.empty()) << Joined(log.Problems);
    const astro::SmallBodyState& bodies = astro::SmallBodies();
    EXPECT_GT(bodies.CometElementList.size(), historical.size());
    ASSERT_FALSE(historical.empty());
    // The first combined comet equals the first historical one, which shows that historical comets
    // come first.
    EXPECT_EQ(bodies.CometElementList.front().Name, historical.front().Name);
    EXPECT_TRUE(bodies.CometPositions.empty()) << "placed only when computed";
    EXPECT_GT(bodies.AsteroidElementList.size(), 5000u);
    EXPECT_TRUE(bodies.AsteroidPositions.empty());
    for (const astro::AsteroidElements& a : bodies.AsteroidElementList) {
        // Each asteroid must have an elliptic orbit (0 <= e < 1) and a positive semi-major axis.
        EXPECT_TRUE(a.e >= 0 && a.e < 1 && a.a_au > 0) << a.Name;
        EXPECT_EQ(a.Name.find('"'), std::string::npos) << a.Name;
    }
    // A name is shown and searched as it stands: a quote left from the
    // source's own quoting would be part of it.
    for (const astro::CometElements& c : bodies.CometElementList) {
        EXPECT_FALSE(c.Name.empty());
        EXPECT_EQ(c.Name.find('"'), std::string::npos) << c.Name;
    }
    // SmallBodies is global state, so it is reset so that later tests do not start with these
    // elements.
    astro::SmallBodies().Reset();
}

TEST(RealData, MilkyWayAndBoundaries) {
    SKIP_WITHOUT("milkyway.dat", "bound.dat");
    LoadLog log;
    const auto milkyWay = LoadMilkyWay(kData, log);
    const auto bounds = LoadConstBounds(kData, log);
    EXPECT_TRUE(log.Problems.empty()) << Joined(log.Problems);
    EXPECT_GT(milkyWay.size(), 100u);
    std::set<std::string> codes;
    int polygons = 0;
    for (const auto& p : bounds) {
        codes.insert(p.Code);
        // NewPolygon is added as 0 or 1, so this counts the polygons that start a new outline.
        polygons += p.NewPolygon;
    }
    EXPECT_EQ(codes.size(), 88u);
    EXPECT_GE(polygons, 89);  // Serpens in two parts
}

TEST(RealData, ConstellationAtKnownPlaces) {
    SKIP_WITHOUT("pos_data.dat");
    LoadLog log;
    const ConstPosTable table = LoadConstPosTable(kData, log);
    EXPECT_TRUE(log.Problems.empty()) << Joined(log.Problems);
    EXPECT_EQ(table.Code.size(), 357u);
    // Coordinates are RA and Dec in degrees for J2000; codes come back with their leading "A".
    EXPECT_EQ(FindConstellationCodeAt(table, 37.95, 89.26, kJ2000), "AUMi");  // Polaris
    EXPECT_EQ(FindConstellationCodeAt(table, 88.79, 7.41, kJ2000), "AOri");   // Betelgeuse
    EXPECT_EQ(FindConstellationCodeAt(table, 266.40, -28.94, kJ2000), "ASgr");  // galactic centre
    EXPECT_EQ(FindConstellationCodeAt(table, 101.29, -16.72, kJ2000), "ACMa");  // Sirius
    EXPECT_EQ(FindConstellationCodeAt(table, 10.68, -89.5, kJ2000), "AOct");
    if (HaveFiles({"ConstDataW.dat"})) {
        const auto west = LoadConstData(kData / "ConstDataW.dat", "ConstDataW.dat", log);
        EXPECT_EQ(FindConstellationAt(table, west, 88.79, 7.41, kJ2000),
                  GetConstName(west, "AOri", 0, true));
        EXPECT_FALSE(FindConstellationAt(table, west, 88.79, 7.41, kJ2000).empty());
    }
}

TEST(RealData, ConstellationSystemsAreConsistent) {
    SKIP_WITHOUT("clineW.dat", "clineE.dat", "clineO.dat", "clabelW.dat", "clabelE.dat",
                 "clabelO.dat", "ConstDataW.dat", "ConstDataE.dat", "ConstDataO.dat");
    LoadLog log;
    for (char system : {'W', 'E', 'O'}) {
        ConstellationSystem s = LoadConstellationSystem(kData, system, log);
        std::set<std::string> known;
        // Codes are compared through CodeKey, so lines and labels match data rows however their
        // codes are written.
        for (const auto& row : s.Data) known.insert(std::string(CodeKey(row.Code)));
        EXPECT_FALSE(s.Lines.empty()) << system;
        for (const auto& line : s.Lines) {
            EXPECT_TRUE(known.count(std::string(CodeKey(line.Code)))) << system << " " << line.Code;
        }
        // Labels are built from the system's data before they are checked.
        BuildConstLabels(s.Labels, s.Data, false);
        for (const auto& label : s.Labels) {
            EXPECT_TRUE(known.count(std::string(CodeKey(label.Code)))) << system << " " << label.Code;
            EXPECT_FALSE(label.Text.empty()) << system << " " << label.Code;
        }
        if (system == 'W') {
            EXPECT_EQ(s.Data.size(), 88u);
            // The Western system has one more label than constellations.
            EXPECT_EQ(s.Labels.size(), 89u);
        }
    }
    EXPECT_TRUE(log.Problems.empty()) << Joined(log.Problems);
}

// In each of the 28 mansion districts the constellation holding the
// mansion's determinative star is coded "00", in both traditional systems and
// in the bright stars' Korean codes; the enclosures have none.
TEST(RealData, DeterminativeConstellationsOfTheMansionsAreCodedZero) {
    SKIP_WITHOUT("ConstDataE.dat", "ConstDataO.dat", "clineE.dat", "clabelE.dat", "clineO.dat", "clabelO.dat");
    if (!HaveZoneFolders()) GTEST_SKIP() << "data/ not generated yet";
    LoadLog log;
    std::vector<std::string> mansions;
    // Builds the 28 district codes, a quarter letter followed by 1 to 7, in the order E1..E7,
    // N1..N7, W1..W7, S1..S7.
    for (char quarter : std::string("ENWS")) {
        for (char digit = '1'; digit <= '7'; ++digit) mansions.push_back(std::string{quarter, digit});
    }
    for (char system : {'E', 'O'}) {
        const ConstellationSystem s = LoadConstellationSystem(kData, system, log);
        std::vector<std::string> marked;
        for (const auto& row : s.Data) {
            // A row whose code has "00" in its third and fourth characters marks a determinative
            // constellation; its first two characters name the district.
            if (row.Code.size() >= 4 && row.Code.compare(2, 2, "00") == 0) marked.push_back(row.Code.substr(0, 2));
            // A name is split into Hangul and Hanja, never "name(Hanja) (district)".
            EXPECT_FALSE(row.Name1.find('(') != std::string::npos && row.Name2.empty()) << system << " " << row.Code;
        }
        // Both lists are sorted so order does not matter, while a duplicate or a missing district
        // still shows as a mismatch.
        std::sort(marked.begin(), marked.end());
        std::vector<std::string> expected = mansions;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(marked, expected) << system;
    }
    CatalogState stars;
    LoadBrightStars(stars, kData, kJ2000, false, log);
    for (int k = 0; k < kMansionCount; ++k) {
        // MansionStarJ2000 is indexed in the same order as mansions, since entry k is compared
        // with mansions[k] below.
        const RaDec& place = MansionStarJ2000[static_cast<std::size_t>(k)];
        const BscStarRecord* nearest = nullptr;
        double best = 1e9;
        for (const auto& zone : stars.BscStar) {
            for (const auto& star : zone) {
                // RA differences are scaled by cos(Dec) to give angular distance in degrees: at
                // Dec 60, a 1 degree RA difference counts as 0.5.
                const double d = std::hypot((star.RA_deg - place.RA_deg) * std::cos(place.Dec_deg * M_PI / 180),
                                            star.Dec_deg - place.Dec_deg);
                if (d < best) best = d, nearest = &star;
            }
        }
        ASSERT_NE(nearest, nullptr);
        // The nearest bright star must lie within 0.1 degree of the listed place.
        EXPECT_LT(best, 0.1) << k;
        // Its Korean code must begin with the district code followed by "00".
        EXPECT_EQ(nearest->KorConst.substr(0, 4), mansions[static_cast<std::size_t>(k)] + "00") << "HR " << nearest->HR;
    }
    EXPECT_TRUE(log.Problems.empty()) << Joined(log.Problems);
}

TEST(RealData, WesternFigureStarsLieMostlyInTheirOwnConstellation) {
    SKIP_WITHOUT("clineW.dat", "pos_data.dat");
    LoadLog log;
    const auto lines = LoadConstLines(kData / "clineW.dat", "clineW.dat", log);
    const ConstPosTable table = LoadConstPosTable(kData, log);
    // For each code, the first number counts line endpoints inside its own constellation and the
    // second counts all endpoints.
    std::map<std::string, std::pair<int, int>> inside;  // code -> (inside, all)
    for (const auto& line : lines) {
        const std::string code(CodeKey(line.Code));
        for (const auto& [x, y, z] : {std::array<double, 3>{line.x1, line.y1, line.z1},
                                      std::array<double, 3>{line.x2, line.y2, line.z2}}) {
            const double ra = std::atan2(y, x) * 180.0 / M_PI;
            // Line endpoints are vectors of length 1000; the clamp keeps rounding from pushing
            // asin past plus or minus 1.
            const double dec = std::asin(std::clamp(z / 1000.0, -1.0, 1.0)) * 180.0 / M_PI;
            auto& count = inside[code];
            count.second += 1;
            // atan2 gives -180..180, so negative RA is shifted into 0..360 before the lookup.
            if (FindConstellationCodeAt(table, ra < 0 ? ra + 360 : ra, dec, kJ2000) == code) {
                count.first += 1;
            }
        }
    }
    // Every one of the 88 constellations must have figure lines.
    EXPECT_EQ(inside.size(), 88u);
    for (const auto& [code, count] : inside) {
        // More than half of the endpoints must lie inside: 5 of 9 passes, 4 of 8 fails.
        EXPECT_GT(2 * count.first, count.second) << code << " " << count.first << "/" << count.second;
    }
}

}  // namespace
}  // namespace skydata
