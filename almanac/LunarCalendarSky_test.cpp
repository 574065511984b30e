// The lunisolar calendar with the sky chart's Sun and Moon solvers, against
// the Korean lunar months of KASI (npm korean-lunar-calendar).
#include <gtest/gtest.h>

#include "almanac/LunarCalendar.h"
#include "almanac/LunarCalendarTestSupport.h"
#include "almanac/SkyCalendarServices.h"
#include "astro/SkySettings.h"

namespace almanac {
namespace {

using test::Day;
using test::KasiLunarDate;
using test::KasiMonths;

// Every conversion in these tests runs on the sky chart's Sun and Moon solvers, taken from this
// one service set.
const CalendarServices& Sky() { return SkyCalendarServices(); }

// Renders an optional date as year/month/day, with 윤 before a leap month's number and "none" for
// an empty result, so failures print readable dates and empty results compare as strings; {2017,
// 5, 1, true} gives "2017/윤5/1".
std::string Text(const std::optional<LunarDate>& d) {
    if (!d) return "none";
    return std::to_string(d->year) + "/" + (d->leap ? "윤" : "") + std::to_string(d->month) + "/" +
           std::to_string(d->day);
}

class LunarCalendarSkyTest : public ::testing::Test {
protected:
    // Resets the global sky settings and the lunar calendar state before each test, so a
    // principal-term table filled by one test is not carried into the next.
    void SetUp() override {
        astro::Settings() = astro::SkySettings{};
        ResetLunarCalendarState();
    }
};

TEST_F(LunarCalendarSkyTest, SolarToLunarZone9) {
    struct Case {
        const char* why;
        double day;
        LunarDate expected;
    };
    const Case cases[] = {
        {"an ordinary day", Day(2008, 1, 1), {2007, 11, 23, false}},
        {"new moon 23:58:20 KST", Day(2017, 2, 26), {2017, 2, 1, false}},
        {"new moon 00:00:55 KST", Day(2005, 12, 2), {2005, 11, 1, false}},
        {"new moon 23:57:33 KST", Day(2044, 11, 19), {2044, 10, 1, false}},
        {"leap 11th month", Day(2033, 12, 22), {2033, 11, 1, true}},
        {"대한 and new moon on one day", Day(2034, 1, 20), {2033, 12, 1, false}},
        {"new year after a leap 11th month", Day(2034, 2, 19), {2034, 1, 1, false}},
        {"30th day", Day(2024, 4, 8), {2024, 2, 30, false}},
        {"leap 5th month", Day(2017, 6, 24), {2017, 5, 1, true}},
        {"month after it", Day(2017, 7, 23), {2017, 6, 1, false}},
    };
    // Zone 9.0 is UTC+9 and {} the default rules; several cases put a new moon within minutes of
    // midnight, where the zone alone decides which civil day opens the month.
    for (const Case& c : cases) EXPECT_EQ(Text(SolarToLunar(c.day, 9.0, {}, Sky())), Text(c.expected)) << c.why;
    // Any moment of the civil day gives the day's date.
    EXPECT_EQ(Text(SolarToLunar(Day(2008, 1, 1) - 0.4999, 9.0, {}, Sky())), "2007/11/23");
    EXPECT_EQ(Text(SolarToLunar(Day(2008, 1, 1) + 0.4999, 9.0, {}, Sky())), "2007/11/23");
}

// The numbered months of a window year that the KASI table covers are the
// table's months, and every table month inside the window is among them.
void ExpectWindowYearMatchesKasi(int year, const ZoneRule& zone) {
    // Checks both directions: each window month within the table's span must be a table month, and
    // each table month from the window's first month up to end_day must be a window month.
    const std::optional<WindowYearMonths> window = LunarMonthsOfWindowYear(year, zone, {}, Sky());
    ASSERT_TRUE(window.has_value()) << year;
    const std::vector<LunarMonth>& kasi = KasiMonths();
    // The table's first and last month starts bound what it can confirm, so window months outside
    // them are skipped.
    const double first = kasi.front().first_day, last = kasi.back().first_day;
    for (const LunarMonth& m : window->months) {
        if (m.first_day < first || m.first_day > last) continue;
        bool found = false;
        for (const LunarMonth& k : kasi) found = found || k == m;
        EXPECT_TRUE(found) << "window year " << year << ": " << m.year << "/" << (m.leap ? "윤" : "") << m.month
                           << " from JD " << m.first_day;
    }
    for (const LunarMonth& k : kasi) {
        // end_day is exclusive, so a table month starting on end_day belongs to the next window
        // year.
        if (k.first_day < window->months.front().first_day || k.first_day >= window->end_day) continue;
        bool found = false;
        for (const LunarMonth& m : window->months) found = found || k == m;
        EXPECT_TRUE(found) << "window year " << year << " lacks " << k.year << "/" << (k.leap ? "윤" : "")
                           << k.month << " from JD " << k.first_day;
    }
}

TEST_F(LunarCalendarSkyTest, EveryWindowYear1913To2051MatchesKasi) {
    for (int year = 1913; year <= 2051; ++year) ExpectWindowYearMatchesKasi(year, 9.0);
}

// Overlaps 1913 with the fixed-zone test; before then the Korean rule and UTC+9 can differ, as the
// 1911 cases below show.
TEST_F(LunarCalendarSkyTest, KoreanRuleMatchesKasiFrom1900) {
    for (int year = 1900; year <= 1913; ++year) ExpectWindowYearMatchesKasi(year, ZoneRule::Korean());
}

TEST_F(LunarCalendarSkyTest, DaysAroundWinterSolsticesMatchKasi) {
    // Nine civil days around each December 22 are compared one by one against the table, covering
    // the days where one window year hands over to the next.
    for (int year : {1913, 1950, 2000, 2033, 2050}) {
        const double ws = Day(year, 12, 22);
        for (double day = ws - 4; day <= ws + 4; day += 1)
            EXPECT_EQ(Text(SolarToLunar(day, 9.0, {}, Sky())), Text(KasiLunarDate(day))) << "JD " << day;
    }
}

TEST_F(LunarCalendarSkyTest, KoreanZoneRuleAndFixedZones) {
    // New moon 1911-12-20 23:40 at UTC+8: the Korean rule counts it on the 20th.
    EXPECT_EQ(Text(SolarToLunar(Day(1911, 12, 20), ZoneRule::Korean(), {}, Sky())), "1911/11/1");
    // At UTC+9 the same new moon falls at 00:40 on the 21st, so the 20th is still day 30 of the
    // 10th month.
    EXPECT_EQ(Text(SolarToLunar(Day(1911, 12, 20), 9.0, {}, Sky())), "1911/10/30");
    // A month later both zones agree on the new moon's day.
    EXPECT_EQ(Text(SolarToLunar(Day(1912, 1, 19), ZoneRule::Korean(), {}, Sky())), "1911/12/1");
    EXPECT_EQ(Text(SolarToLunar(Day(1912, 1, 19), 9.0, {}, Sky())), "1911/12/1");
    // 대서 2017-07-22 23:15 at UTC+8 but 07-23 00:15 at UTC+9.
    EXPECT_EQ(Text(SolarToLunar(Day(2017, 7, 23), 8.0, {}, Sky())), "2017/윤6/1");
    EXPECT_EQ(Text(SolarToLunar(Day(2017, 6, 24), 9.0, {}, Sky())), "2017/윤5/1");
    EXPECT_EQ(Text(SolarToLunar(Day(2017, 7, 23), 9.0, {}, Sky())), "2017/6/1");
}

TEST_F(LunarCalendarSkyTest, JinsakAndMeanMoon) {
    LunisolarRules jinsak;
    jinsak.Jinsak = true;
    // New moon 2024-01-11 20:57 KST: its month starts the next day.
    EXPECT_EQ(Text(SolarToLunar(Day(2024, 1, 11), 9.0, jinsak, Sky())), "2023/11/30");
    EXPECT_EQ(Text(SolarToLunar(Day(2024, 1, 12), 9.0, jinsak, Sky())), "2023/12/1");
    EXPECT_EQ(Text(SolarToLunar(Day(2024, 1, 11), 9.0, {}, Sky())), "2023/12/1");

    LunisolarRules mean;
    mean.MeanMoon = true;
    LunisolarRules mean_jinsak = mean;
    mean_jinsak.Jinsak = true;
    // Under mean new moons, Jinsak leaves the months and end_day of these window years unchanged.
    for (int year : {1700, 2024}) {
        const auto plain = LunarMonthsOfWindowYear(year, 9.0, mean, Sky());
        const auto with_jinsak = LunarMonthsOfWindowYear(year, 9.0, mean_jinsak, Sky());
        ASSERT_TRUE(plain && with_jinsak);
        EXPECT_EQ(plain->months, with_jinsak->months);
        EXPECT_EQ(plain->end_day, with_jinsak->end_day);
    }
    // Mean terms and mean new moons still number every month of a year.
    LunisolarRules all_mean = mean;
    all_mean.MeanSun = true;
    for (int year : {1600, 1650}) {
        const auto months = LunarMonthsOfWindowYear(year, 9.0, all_mean, Sky());
        ASSERT_TRUE(months.has_value()) << year;
        // A window runs from an 11th month to the next 11th month inclusive: 12 months plus the
        // closing 11th make 13 entries, or 14 with a leap month.
        EXPECT_GE(months->months.size(), 13u);
        EXPECT_LE(months->months.size(), 14u);
        ASSERT_FALSE(months->months.empty()) << year;
        EXPECT_EQ(months->months.front().month, 11);
        EXPECT_EQ(months->months.back().month, 11);
    }
}

TEST_F(LunarCalendarSkyTest, LunarToSolar) {
    struct Case {
        const char* why;
        LunarDate date;
        // run_on is what LunarToSolar gives and strict what LunarToSolarStrict gives; the strict
        // form yields nothing for a day beyond the month's length or for day 0.
        std::optional<double> run_on, strict;
    };
    const Case cases[] = {
        {"leap 2nd month", {2023, 2, 1, true}, Day(2023, 3, 22), Day(2023, 3, 22)},
        {"leap 5th month", {2017, 5, 1, true}, Day(2017, 6, 24), Day(2017, 6, 24)},
        {"leap 3rd month", {2012, 3, 1, true}, Day(2012, 4, 21), Day(2012, 4, 21)},
        {"a leap month the year lacks", {2024, 2, 1, true}, std::nullopt, std::nullopt},
        {"day 30 of a 29-day month runs on", {2024, 1, 30, false}, Day(2024, 3, 10), std::nullopt},
        {"day 30 of a 30-day month", {2024, 2, 30, false}, Day(2024, 4, 8), Day(2024, 4, 8)},
        {"day 0 is the day before", {2024, 2, 0, false}, Day(2024, 3, 9), std::nullopt},
    };
    for (const Case& c : cases) {
        // 2024/1/30 runs on to March 10, which is 2024/2/1 since 2024/2/0 is March 9, the day
        // before.
        EXPECT_EQ(LunarToSolar(c.date, 9.0, {}, Sky()), c.run_on) << c.why;
        EXPECT_EQ(LunarToSolarStrict(c.date, 9.0, {}, Sky()), c.strict) << c.why;
    }
}

TEST_F(LunarCalendarSkyTest, LunarToSolarRoundTripsToKasi) {
    // Day 1 of each table leap month from 1913 to 2050 and of each first month from 2000 to 2050
    // must convert back to the table's first day.
    for (const LunarMonth& m : KasiMonths()) {
        const bool leap_month = m.leap && m.year >= 1913 && m.year <= 2050;
        const bool new_year = !m.leap && m.month == 1 && m.year >= 2000 && m.year <= 2050;
        if (!leap_month && !new_year) continue;
        EXPECT_EQ(LunarToSolarStrict({m.year, m.month, 1, m.leap}, 9.0, {}, Sky()), m.first_day)
            << m.year << "/" << (m.leap ? "윤" : "") << m.month;
    }
}

TEST_F(LunarCalendarSkyTest, ConversionLeavesItsPrincipalTerms) {
    ASSERT_TRUE(SolarToLunar(Day(2024, 4, 8), 9.0, {}, Sky()).has_value());
    const PrincipalTermRows& table = PrincipalTermTable();
    // After one conversion the table stays filled: index 1 is 동지 of 2023-12-22, index 13 the next
    // 동지 at 270°, and index 4, three 30° steps on, is 춘분.
    EXPECT_EQ(table[1].Name, "동지");
    EXPECT_EQ(table[1].Day, Day(2023, 12, 22));
    EXPECT_EQ(table[13].Day, Day(2024, 12, 21));
    EXPECT_EQ(table[4].Name, "춘분");
    EXPECT_EQ(table[4].Day, Day(2024, 3, 20));
    // Reset blanks the names; InitPrincipalTerms followed by CalcPrincipalTerms refills the table
    // without a conversion.
    ResetLunarCalendarState();
    EXPECT_EQ(PrincipalTermTable()[1].Name, "");
    InitPrincipalTerms();
    ASSERT_TRUE(CalcPrincipalTerms(Day(2024, 1, 1), 9.0, false, Sky()));
    EXPECT_EQ(PrincipalTermTable()[13].Day, Day(2024, 12, 21));
    EXPECT_EQ(PrincipalTermTable()[13].Longitude, 270.0);
}

TEST(GetWolgeonTest, StemsAndBranches) {
    // The branch follows the month number (11 자, 12 축, 1 인) and the stem moves two places a year:
    // 1999 병자 to 2001 경자; leap months get "".
    EXPECT_EQ(GetWolgeon(2001, 11, false), "경자");
    EXPECT_EQ(GetWolgeon(1999, 11, false), "병자");
    EXPECT_EQ(GetWolgeon(2002, 1, false), "임인");
    EXPECT_EQ(GetWolgeon(2001, 12, false), "신축");
    EXPECT_EQ(GetWolgeon(2024, 2, true), "");
    EXPECT_EQ(GetWolgeon(1900, 5, true), "");
}

}  // namespace
}  // namespace almanac
