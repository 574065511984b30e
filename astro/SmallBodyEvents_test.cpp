#include "astro/SmallBodyEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "astro/AstroConstants.h"
#include "astro/SkySettings.h"
#include "astro/SmallBodyEventFixtures.h"
#include "orbsolve/OrbsolveLoader.h"

namespace astro {
namespace {

class SmallBodyEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        orbsolve::ResetOrbsolveBinding();
        Settings() = SkySettings{};
    }
    void TearDown() override {
        orbsolve::ResetOrbsolveBinding();
        Settings() = SkySettings{};
    }
};

double EventOf(const RiseTransitSetHours& hours, const std::string& event) {
    return event == "rise" ? hours.rise_h : event == "transit" ? hours.transit_h : hours.set_h;
}

std::string ClockText(double hours) {
    if (hours < 0) return "none";
    std::ostringstream out;
    const double s = hours * 3600;
    out << static_cast<int>(s / 3600) << ":" << static_cast<int>(std::fmod(s, 3600) / 60) << ":"
        << std::fmod(s, 60);
    return out.str();
}

// Each body's three times on its day, asked at the start, the middle and the
// end of the day, agree with the independent ephemeris; a comet far south
// never rises and one far north never sets, and both still transit.
TEST_F(SmallBodyEventsTest, TimesAgreeWithAnIndependentEphemerisWhenEverTheyAreAsked) {
    for (const char* name : {"107P/Wilson-Harrington", "4 Vesta", "C/1995 O1 (Hale-Bopp)",
                             "P/2004 V3 (Siding Spring)"}) {
        for (const test::SmallBodyEvent& ref : test::SmallBodyEventsOf(name)) {
            Settings().lat = ref.lat_deg;
            Settings().lon = ref.lon_deg;
            Settings().timezone = ref.zone_h;
            for (double asked_h : {0.0, 12.0, 23.0}) {
                const double asked = ref.day_jd + asked_h / kHoursPerDay;
                const RiseTransitSetHours got =
                    ref.kind == "comet" ? SmallBodyRiseTransitSet(asked, CurrentSite(), ref.comet)
                                        : SmallBodyRiseTransitSet(asked, CurrentSite(), ref.asteroid);
                const double hours = EventOf(got, ref.event);
                const std::string where = std::string(name) + " " + ref.event + " asked at " +
                                          std::to_string(static_cast<int>(asked_h)) + ":00, got " + ClockText(hours);
                if (!ref.jd_local) {
                    EXPECT_EQ(hours, kNoEvent_h) << where;
                    continue;
                }
                const double expected_h = (*ref.jd_local - ref.day_jd) * kHoursPerDay;
                EXPECT_NEAR(hours * 3600, expected_h * 3600, test::ToleranceSeconds(name))
                    << where << ", reference " << ClockText(expected_h);
            }
        }
    }
}

// An orbit that gives no place has no events, whenever asked.
TEST_F(SmallBodyEventsTest, AnOrbitWithoutAPlaceHasNoEvents) {
    AsteroidElements broken = test::SmallBodyEventsOf("4 Vesta").front().asteroid;
    broken.e = 1.5;  // no ellipse: the asteroid has no place
    const RiseTransitSetHours got = SmallBodyRiseTransitSet(DateToJD(2026, 12, 13, 12, 0, 0), CurrentSite(), broken);
    EXPECT_EQ(got.rise_h, kNoEvent_h);
    EXPECT_EQ(got.transit_h, kNoEvent_h);
    EXPECT_EQ(got.set_h, kNoEvent_h);
}

}  // namespace
}  // namespace astro
