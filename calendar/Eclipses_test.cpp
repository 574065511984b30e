// Eclipse kinds of the calendar's Moon phases window at every new and full
// moon of 2022-2026, against astronomy-engine's global eclipse searches
// (calendar/testdata/eclipses_2022_2026.csv, made by
// tools/datagen/gen_eclipses.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/JulianDay.h"
#include "calendar/Eclipses.h"
#include "calendar/SunMoonSolvers.h"
#include "calendar/TimeBase.h"

namespace calendar {
namespace {

using astro::EclipseKind;

// Korean standard time in hours east of UT, used both for the phase times and for turning the
// reference peaks into local days.
constexpr double kZone = 9;
// Not one of the kinds, so an out the call forgot to write shows.
constexpr EclipseKind kUnset = static_cast<EclipseKind>(99);

// One fixture row: the peak instant in UT, whether the eclipse is solar, and the kind word as
// written in the CSV.
struct ReferenceEclipse {
    double peak_ut;
    bool solar;
    std::string kind;
};

std::vector<ReferenceEclipse> LoadReference() {
    std::ifstream in(std::string(ZU_SOURCE_DIR) + "/calendar/testdata/eclipses_2022_2026.csv");
    std::vector<ReferenceEclipse> rows;
    std::string line;
    // Drops the header line before the data rows.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string jd, body, kind;
        std::getline(fields, jd, ',');
        std::getline(fields, body, ',');
        std::getline(fields, kind, ',');
        // Any body word other than "solar" counts as lunar, and std::stod throws on a time column
        // that does not parse.
        rows.push_back({std::stod(jd), body == "solar", kind});
    }
    return rows;
}

// Returns the first reference eclipse of the body whose peak, turned to local time, lies within
// half a day of the phase, and null when none does. A new and a full moon are about 14.8 days
// apart, so the half-day window cannot pick up the other phase.
const ReferenceEclipse* Near(const std::vector<ReferenceEclipse>& rows, bool solar, double jd_local) {
    for (const ReferenceEclipse& e : rows)
        if (e.solar == solar && std::fabs(astro::LocalFromUt(e.peak_ut, kZone) - jd_local) < 0.5) return &e;
    return nullptr;
}

// astronomy-engine calls the hybrid eclipse of 2023-04-20 total; from the
// Earth's centre it is annular, so both kinds are right for it.
bool SolarKindMatches(const ReferenceEclipse& e, EclipseKind kind) {
    if (e.kind == "partial") return kind == EclipseKind::Partial;
    if (e.kind == "annular") return kind == EclipseKind::Annular;
    // Only this one hybrid eclipse may read as either kind; every other total reference must come
    // out Total.
    if (std::fabs(e.peak_ut - JulianDay(2023, 4, 20, 4, 17)) < 0.5)
        return kind == EclipseKind::Total || kind == EclipseKind::Annular;
    return kind == EclipseKind::Total;
}

EclipseKind LunarKindOf(const std::string& kind) {
    // Any word other than "total" or "partial" maps to Penumbral.
    return kind == "total" ? EclipseKind::Total : kind == "partial" ? EclipseKind::Partial : EclipseKind::Penumbral;
}

TEST(EclipseKinds, EveryLunationOf2022To2026AgainstReference) {
    const std::vector<ReferenceEclipse> rows = LoadReference();
    // Ten solar and ten lunar eclipses make up the span, and a missing file gives zero rows and
    // stops the test here.
    ASSERT_EQ(rows.size(), 20u) << "missing or changed fixture";
    int solar_found = 0, lunar_found = 0;
    // Steps by a mean synodic month and refines each guess into a true phase. The date checks
    // below keep only the phases inside 2022-2026, so phases that fall outside the range are
    // ignored.
    for (double base = JulianDay(2022, 1, 20); base < JulianDay(2027, 1, 1); base += 29.5305882) {
        const double new_moon = LunarPhaseTime(astro::UtFromLocal(base, kZone), 0, kZone);
        // The full moon is sought from about half a mean month after the new one, so it belongs to
        // the same lunation.
        const double full_moon = LunarPhaseTime(astro::UtFromLocal(new_moon + 14.77, kZone), 180, kZone);
        if (new_moon >= JulianDay(2022, 1, 1) && new_moon < JulianDay(2027, 1, 1)) {
            EclipseKind kind = kUnset;
            // central starts true, so a call that forgets to clear it fails the no-eclipse check
            // below.
            bool central = true;
            const bool eclipse = SolarEclipseType(new_moon, kZone, kind, central);
            if (const ReferenceEclipse* e = Near(rows, true, new_moon)) {
                ++solar_found;
                EXPECT_TRUE(eclipse) << std::fixed << new_moon;
                EXPECT_TRUE(SolarKindMatches(*e, kind)) << std::fixed << new_moon << " kind " << int(kind);
                // Every solar eclipse of the span that is not partial is expected to be central,
                // and every partial one not central.
                EXPECT_EQ(central, kind != EclipseKind::Partial) << std::fixed << new_moon;
            } else {
                EXPECT_FALSE(eclipse) << std::fixed << new_moon;
                // When there is no eclipse the out must be reset to None, not left at kUnset.
                EXPECT_EQ(kind, EclipseKind::None);
                EXPECT_FALSE(central);
            }
        }
        if (full_moon >= JulianDay(2022, 1, 1) && full_moon < JulianDay(2027, 1, 1)) {
            EclipseKind kind = kUnset;
            const bool eclipse = LunarEclipseType(full_moon, kZone, kind);
            if (const ReferenceEclipse* e = Near(rows, false, full_moon)) {
                ++lunar_found;
                EXPECT_TRUE(eclipse) << std::fixed << full_moon;
                EXPECT_EQ(kind, LunarKindOf(e->kind)) << std::fixed << full_moon;
            } else {
                EXPECT_FALSE(eclipse) << std::fixed << full_moon;
                EXPECT_EQ(kind, EclipseKind::None);
            }
        }
    }
    // These counts catch a lunation that the stepping skipped or a reference row that no phase
    // came near.
    EXPECT_EQ(solar_found, 10);
    EXPECT_EQ(lunar_found, 10);
}

// With a fixed 0.27 degrees for the Sun and no 2 % enlargement of the
// Earth's shadow the total eclipse of
// 2021-05-26 read as partial and the penumbral one of 2027-07-18 was missed.
TEST(EclipseKinds, EnlargedShadowKeepsMarginalLunarEclipses) {
    // Each case is a guess at the full moon's local time and the kind that eclipse must have.
    struct Case {
        const char* name;
        double guess;
        EclipseKind kind;
    } cases[] = {
        {"short total 2021-05-26", JulianDay(2021, 5, 26, 20), EclipseKind::Total},
        {"faint penumbral 2027-07-18", JulianDay(2027, 7, 18, 20), EclipseKind::Penumbral},
    };
    for (const Case& c : cases) {
        const double full_moon = LunarPhaseTime(astro::UtFromLocal(c.guess, kZone), 180, kZone);
        // The refined full moon must lie within a day of the guess, so the solver found the
        // intended lunation.
        ASSERT_LT(std::fabs(full_moon - c.guess), 1.0) << c.name;
        EclipseKind kind = kUnset;
        EXPECT_TRUE(LunarEclipseType(full_moon, kZone, kind)) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

}  // namespace
}  // namespace calendar
