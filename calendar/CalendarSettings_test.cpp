/*
 * Checks the settings layer. It covers the defaults left by a missing settings file and the two
 * sets of default font sizes. It checks the summer-time period, with its inclusive noon bounds and
 * its wrap across the new year. It checks the number grammar shared by files, the settings page
 * and the entered Delta T, and the reset of the shared calendar state, which the last test writes
 * into.
 */
#include "calendar/CalendarSettings.h"

#include <gtest/gtest.h>

#include <optional>

#include "calendar/CalendarState.h"
#include "calendar/TimeBase.h"

namespace calendar {
namespace {

TEST(CalendarSettings, DefaultsOfAMissingSettingsFile) {
    const CalendarSettings s;
    EXPECT_EQ(s.TZ, 9);
    EXPECT_EQ(s.LAT, 37.5);
    EXPECT_EQ(s.LON, 128);
    EXPECT_EQ(s.RSP, 4);
    EXPECT_EQ(s.DispGap, 10);
    EXPECT_EQ(s.Base, 2451545);
    EXPECT_EQ(s.dTValue, "63");
    EXPECT_EQ(s.FH, 0);
    EXPECT_EQ(s.S1, "3");
    EXPECT_EQ(s.S2, "15");
    EXPECT_EQ(s.S3, "9");
    EXPECT_EQ(s.S4, "15");
    EXPECT_EQ(s.HCol, 0xFFFF00);
    EXPECT_TRUE(s.RefKR && s.Auto && s.Today && s.Astro && s.SDay && s.AutoSize);
    EXPECT_FALSE(s.MeanSun || s.MeanMoon || s.Jinsak || s.DT || s.ShowRST || s.Islam);
}

TEST(CalendarSettings, FontSlotSizesFollowRiseSetSwitch) {
    const int plain[6] = {16, 25, 11, 11, 11, 11};
    const int with_rst[6] = {16, 20, 10, 10, 10, 10};
    const CalFontSlots a = DefaultCalFontSlots(false);
    const CalFontSlots b = DefaultCalFontSlots(true);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a[i].name, "돋움");
        EXPECT_EQ(a[i].size, plain[i]) << i;
        EXPECT_EQ(b[i].size, with_rst[i]) << i;
        EXPECT_FALSE(a[i].bold || a[i].italic || a[i].underline || a[i].strikethrough);
        EXPECT_EQ(a[i].colour, 0);
    }
}

TEST(CalendarSettings, SummerZoneIncludesBothEnds) {
    CalendarSettings s;
    s.FH = 1;
    // With FH 1 and the default 3/15 to 9/15, both noon bounds give zone 10; a day outside either
    // bound gives 9.
    const SummerDays summer = SummerDaysOfYear(s, 2024);
    EXPECT_EQ(summer.start_jd, JulianDay(2024, 3, 15, 12, 0, 0));
    EXPECT_EQ(summer.end_jd, JulianDay(2024, 9, 15, 12, 0, 0));
    EXPECT_EQ(ZoneInForce(s, summer, summer.start_jd), 10);
    EXPECT_EQ(ZoneInForce(s, summer, summer.end_jd), 10);
    EXPECT_EQ(ZoneInForce(s, summer, summer.start_jd - 1), 9);
    EXPECT_EQ(ZoneInForce(s, summer, summer.end_jd + 1), 9);
}

// The period recurs every year: a time of any year is judged by the period
// of its own year, a northern one and one across the new year alike.
TEST(CalendarSettings, SummerDaysForATimeAreThoseOfItsYear) {
    struct Case {
        const char* name;
        const char *s1, *s2, *s3, *s4;
        double year, month, day, hour;
        bool summer;
    } cases[] = {
        {"inside, a later year", "3", "15", "9", "15", 2027, 6, 21, 23, true},
        {"before, a later year", "3", "15", "9", "15", 2027, 3, 14, 12, false},
        {"last noon, an earlier year", "3", "15", "9", "15", 2023, 9, 15, 12, true},
        {"after, an earlier year", "3", "15", "9", "15", 2023, 9, 15, 13, false},
        {"inside, 1 BCE", "3", "15", "9", "15", 0, 6, 1, 0, true},
        {"southern, its winter", "10", "4", "4", "5", 2027, 7, 1, 0, false},
        {"southern, its summer's end", "10", "4", "4", "5", 2027, 2, 1, 0, true},
        {"southern, its summer's start", "10", "4", "4", "5", 2027, 12, 1, 0, true},
    };
    for (const Case& c : cases) {
        CalendarSettings s;
        s.S1 = c.s1;
        s.S2 = c.s2;
        s.S3 = c.s3;
        s.S4 = c.s4;
        const double jd = JulianDay(c.year, c.month, c.day, c.hour);
        const SummerDays summer = SummerDaysFor(s, jd);
        // The start must equal that of the time's own year, so a 2023 or year-0 time is judged by
        // that year's dates, not by a fixed displayed year.
        EXPECT_EQ(summer.start_jd, SummerDaysOfYear(s, c.year).start_jd) << c.name;
        EXPECT_EQ(InSummerTime(summer, jd), c.summer) << c.name;
        // The clock in force then: FH hours on in summer time, as it is else.
        s.FH = 1.5;
        // Uses EXPECT_DOUBLE_EQ because adding 1.5/24 to a large Julian day can round in the last
        // bit.
        EXPECT_DOUBLE_EQ(OnClockInForce(s, jd), c.summer ? jd + 1.5 / 24 : jd) << c.name;
    }
}

// A text a settings file or the settings page takes is read by the
// computations as the number it was taken as: the entered Delta T and the
// summer-time dates.
TEST(CalendarSettings, TakenTextsAreComputedWithTheirNumber) {
    struct Case {
        const char* text;
        std::optional<double> number;  // nullopt: not taken
    } cases[] = {
        {"63", 63},   {" 69.2 ", 69.2}, {"+4", 4},         {"1.5D+1", 15},  {"1e3", 1000}, {".5", 0.5},
        {"-1E+8", -1e8}, {"abc", {}},   {"12,5", {}},      {"7x", {}},      {"", {}},      {"0x10", {}},
        {"nan", {}},  {"1e999", {}},
    };
    for (const Case& c : cases) {
        // Hex, "nan" and an overflowing "1e999" are refused, while the exponent letter D is taken,
        // so "1.5D+1" reads as 15.
        EXPECT_EQ(SettingNumber(c.text), c.number) << c.text;
        if (!c.number) continue;
        CalendarSettings s;
        s.DT = true;
        s.dTValue = c.text;
        // A Delta T text that is taken must compute as that same number, so the page and the
        // computation never disagree.
        EXPECT_EQ(DeltaTRuleOf(s).fixed_s, *c.number) << c.text;
    }
    CalendarSettings s;
    s.S1 = "+3";
    s.S2 = "1.5D+1";
    s.S3 = "9.0";
    s.S4 = " 15 ";
    // "+3", "9.0" and " 15 " read as leading numbers give the same 3/15 to 9/15 as the defaults.
    const SummerDays summer = SummerDaysOfYear(s, 2024);
    EXPECT_EQ(summer.start_jd, JulianDay(2024, 3, 15, 12, 0, 0));
    EXPECT_EQ(summer.end_jd, JulianDay(2024, 9, 15, 12, 0, 0));
    // Months and days take whole numbers only.
    EXPECT_TRUE(SettingTextFits("3.0", kMonthRange));
    EXPECT_FALSE(SettingTextFits("3.5", kMonthRange));
    EXPECT_FALSE(SettingTextFits("13", kMonthRange));
    // The Delta T range has no whole flag, so a fraction fits.
    EXPECT_TRUE(SettingTextFits("2.5", kDeltaTRange));
}

TEST(CalendarSettings, StateResetsToAFreshStart) {
    CalendarState& state = Calendar();
    state.settings.TZ = 8;
    state.settings.FH = 1;
    state.CalYear = 2024;
    state.lunar_months.slot[0].StartJD = 2460000;
    // Recomputes the period for CalYear 2024 with TZ 8 and FH 1: 3/15 noon is in summer time (zone
    // 9), and a day earlier is not (zone 8).
    UpdateSummerDays(state);
    EXPECT_EQ(ZoneInForce(state, JulianDay(2024, 3, 15, 12)), 9);
    EXPECT_EQ(ZoneInForce(state, JulianDay(2024, 3, 14, 12)), 8);
    // The reset restores every field, including the lunar table and font slot 1's size of 25 from
    // DefaultCalFontSlots(false).
    ResetCalendarState();
    EXPECT_EQ(Calendar().settings.TZ, 9);
    EXPECT_EQ(Calendar().lunar_months.slot[0].StartJD, 0);
    EXPECT_EQ(Calendar().fonts[1].size, 25);
}

}  // namespace
}  // namespace calendar
