// The lunisolar rules on made-up skies: principal terms and new moons come
// from tables, so each leap case and each boundary is laid out day by day.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "almanac/LunarCalendar.h"
#include "astro/JulianDay.h"

namespace almanac {
namespace {

// Window year 2001 opens with the winter solstice on day kW (2000-12-21).
const double kW = astro::DateToJD(2000, 12, 21, 12, 0, 0);
// Lengths used only to lay out the made-up terms and moons, rounded to whole days.
constexpr double kTropicalYear = 365.2422;
constexpr double kSynodicMonth = 29.5306;
constexpr double kMomentInDay = 0.1;  // a moment 02:24 local into its day

// A sky of tabled local moments behind a CalendarServices. Terms and new moons are looked up by
// nearness to the solver's guess, and then made UT with the sky's own zone.
class FakeSky {
public:
    // 121 terms cover j = -40..80. Term j lies round(j * 30.44) days from kW, e.g. j = 2 at kW +
    // 30 and j = 3 at kW + 61.
    explicit FakeSky(double zone_h = 0.0) : zone_h_(zone_h) {
        // Principal terms every twelfth of a year, 270 degrees at kW.
        for (int j = -40; j <= 80; ++j) SetTerm(j, kW + std::round(kTropicalYear / 12 * j));
    }
    // Term j after the opening solstice falls on a given day.
    void SetTerm(int j, double day) {
        // Longitude 270 + 30j, and adding 3600 keeps fmod's argument positive down to j = -40 (270
        // - 1200 + 3600 = 2670). SetTerm overwrites row j, so a later call moves one term.
        terms_[j] = {std::fmod(270.0 + 30.0 * j + 3600.0, 360.0), day + kMomentInDay};
    }
    // Months of kSynodicMonth (rounded to days) starting on `day`, both ways.
    void UniformMoons(double day) {
        // Month k starts round(29.5306 k) days from `day`, for k = -20..40.
        for (int k = -20; k <= 40; ++k) moons_.push_back(day + std::round(kSynodicMonth * k) + kMomentInDay);
    }
    void SetMoons(std::vector<double> days) {
        for (double d : days) moons_.push_back(d + kMomentInDay);
    }
    // The new moon of `day` falls at this local fraction of the day instead.
    void MoveMoon(double day, double fraction_of_day) {
        // Moments sit at day + 0.1, so floor finds the moon of an integer day. The new value is
        // that day's midnight (day - 0.5) plus the fraction.
        for (double& m : moons_)
            if (std::floor(m) == day) m = day - 0.5 + fraction_of_day;
    }

    // Read when a solver is called, so they act on services made before they were set. The
    // approximate solvers ignore them.
    bool fail_sun = false, fail_moon = false;

    // The lambdas capture this, so the sky must outlive the services it returns.
    CalendarServices Services() const {
        CalendarServices s;
        s.DateToJD = CoreDateToJD;
        s.JDToDate = CoreJDToDate;
        s.SolarLongitudeTime = [this](double year, double lon, double guess, double zone) -> std::optional<double> {
            if (fail_sun) return std::nullopt;
            // The converter asks for zone 0, so this gives UT. DateToJD and JDToDate come from the
            // core functions.
            return astro::LocalFromUt(SunAt(year, lon, guess), zone);
        };
        s.ApproxSolarLongitudeTime = [this](double year, double lon, double guess, double zone) {
            return astro::LocalFromUt(SunAt(year, lon, guess), zone);
        };
        s.LunarPhaseTime = [this](double guess, double, double zone) -> std::optional<double> {
            if (fail_moon) return std::nullopt;
            return astro::LocalFromUt(MoonNear(guess), zone);
        };
        s.ApproxLunarPhaseTime = [this](double guess, double zone) { return astro::LocalFromUt(MoonNear(guess), zone); };
        return s;
    }

private:
    // Tables hold local moments; the solvers give UT.
    double SunAt(double year, double lon, double guess) const {
        // Chooses the term with exactly this longitude nearest the guessed date. Exact comparison
        // works because every longitude here is a whole number of degrees.
        const double start = astro::DateToJD(year, 1, 0, 0, 0, 0) + guess;
        // With no term of that longitude, the far value 1e12 is returned.
        double best = 1e12;
        for (const auto& [j, term] : terms_)
            if (term.first == lon && std::fabs(term.second - start) < std::fabs(best - start)) best = term.second;
        return astro::UtFromLocal(best, zone_h_);
    }
    // Nearest tabled new moon to the guess, in UT.
    double MoonNear(double guess) const {
        double best = 1e12;
        for (double m : moons_)
            if (std::fabs(m - guess) < std::fabs(best - guess)) best = m;
        return astro::UtFromLocal(best, zone_h_);
    }

    double zone_h_;
    std::map<int, std::pair<double, double>> terms_;
    std::vector<double> moons_;
};

// Formats a date as year/month/day, with 윤 before a leap month's number, or as none.
std::string Text(const std::optional<LunarDate>& d) {
    if (!d) return "none";
    return std::to_string(d->year) + "/" + (d->leap ? "윤" : "") + std::to_string(d->month) + "/" +
           std::to_string(d->day);
}

// A zone given as a number becomes a fixed ZoneRule, as the ZoneRule test shows.
std::string Convert(const FakeSky& sky, double day, LunisolarRules rules = {}, double zone = 0.0) {
    return Text(SolarToLunar(day, zone, rules, sky.Services()));
}

// 20 month starts before first_day, oldest first, each a whole number of days.
std::vector<double> Before(double first_day) {
    std::vector<double> days;
    for (int k = 20; k >= 1; --k) days.push_back(first_day - std::round(kSynodicMonth * k));
    return days;
}

// count month starts from first_day on, the first one included.
std::vector<double> From(double first_day, int count = 40) {
    std::vector<double> days;
    for (int k = 0; k < count; ++k) days.push_back(first_day + std::round(kSynodicMonth * k));
    return days;
}

// The month from kW + 1 ends on kW + 29, and its term 2 falls on kW + 30, the next month's first
// day. So the month lacks a term and becomes leap 11. kW is day 29 of the month begun at kW - 28.
TEST(LunarCalendarFakeTest, LeapEleventhMonthCaseC) {
    // The month after the solstice's month holds no term: it repeats 11.
    FakeSky sky;
    std::vector<double> moons = Before(kW - 28);
    moons.push_back(kW - 28);
    moons.push_back(kW + 1);
    for (double d : From(kW + 30)) moons.push_back(d);
    sky.SetMoons(moons);
    EXPECT_EQ(Convert(sky, kW), "2000/11/29");
    EXPECT_EQ(Convert(sky, kW + 1), "2000/윤11/1");
    EXPECT_EQ(Convert(sky, kW + 30), "2000/12/1");  // 대한 on the new moon's day
    EXPECT_EQ(Convert(sky, kW + 60), "2001/1/1");
}

// Term 2 (kW + 30) lies in the month from kW + 2, and term 3 (kW + 61) opens month 1. So the month
// from kW + 31 lacks a term and becomes leap 12.
TEST(LunarCalendarFakeTest, LeapTwelfthMonthCaseD) {
    FakeSky sky;
    std::vector<double> moons = Before(kW - 27);
    for (double d : {kW - 27, kW + 2, kW + 31}) moons.push_back(d);
    for (double d : From(kW + 61)) moons.push_back(d);
    sky.SetMoons(moons);
    EXPECT_EQ(Convert(sky, kW + 2), "2000/12/1");
    EXPECT_EQ(Convert(sky, kW + 31), "2000/윤12/1");
    EXPECT_EQ(Convert(sky, kW + 61), "2001/1/1");  // 우수 on the new moon's day
}

TEST(LunarCalendarFakeTest, LeapMonthLaterCaseB) {
    // Months from kW + 5: the sixth after the solstice's month (kW + 153 ..
    // kW + 181) is the first without a term.
    FakeSky sky;
    sky.UniformMoons(kW + 5);
    EXPECT_EQ(Convert(sky, kW + 5), "2000/12/1");
    EXPECT_EQ(Convert(sky, kW + 35), "2001/1/1");
    EXPECT_EQ(Convert(sky, kW + 152), "2001/4/30");
    EXPECT_EQ(Convert(sky, kW + 153), "2001/윤4/1");
    EXPECT_EQ(Convert(sky, kW + 182), "2001/5/1");
    EXPECT_EQ(Convert(sky, kW + 359), "2001/11/1");
    // The 14 months run from month 11 of 2000, begun at kW - 25, to month 11 of 2001, with the
    // leap month at index 6.
    const std::optional<WindowYearMonths> window = LunarMonthsOfWindowYear(2001, 0.0, {}, sky.Services());
    ASSERT_TRUE(window.has_value());
    ASSERT_EQ(window->months.size(), 14u);
    EXPECT_EQ(window->months.front(), (LunarMonth{kW - 25, 2000, 11, false}));
    EXPECT_EQ(window->months[6], (LunarMonth{kW + 153, 2001, 4, true}));
    EXPECT_EQ(window->months.back(), (LunarMonth{kW + 359, 2001, 11, false}));
    EXPECT_EQ(window->end_day, kW + 389);
}

TEST(LunarCalendarFakeTest, SolsticeMonthIsEleventhWhateverElseItHolds) {
    {
        FakeSky sky;  // 동지 and 대한 in one month
        // Moves term 1 to kW + 20, inside the month kW - 5 .. kW + 24.
        sky.SetTerm(1, kW + 20);
        sky.UniformMoons(kW - 5);
        EXPECT_EQ(Convert(sky, kW), "2000/11/6");
        EXPECT_EQ(Convert(sky, kW + 25), "2000/12/1");
    }
    {
        FakeSky sky;  // 소설 and 동지 in one month
        std::vector<double> moons = Before(kW - 29);
        moons.push_back(kW - 29);
        for (double d : From(kW + 1)) moons.push_back(d);
        sky.SetMoons(moons);
        EXPECT_EQ(Convert(sky, kW - 29), "2000/11/1");
        EXPECT_EQ(Convert(sky, kW), "2000/11/30");
    }
}

// 0.75 - 1/86400 is one second before 18:00 local time. The sky tables moments in zone 9 and the
// conversion uses zone 9, so the moment reaches MonthStart as local 17:59:59 or 18:00:00.
TEST(LunarCalendarFakeTest, JinsakAtSixInTheEvening) {
    // Months from kW - 5; the new moon of kW + 113 (month 3) is moved to
    // 17:59:59 or 18:00:00 local time, zone 9.
    const double day = kW + 113;
    LunisolarRules jinsak;
    jinsak.Jinsak = true;
    LunisolarRules mean_jinsak = jinsak;
    mean_jinsak.MeanMoon = true;
    {
        FakeSky sky(9.0);
        sky.UniformMoons(kW - 5);
        sky.MoveMoon(day, 0.75 - 1.0 / 86400);
        EXPECT_EQ(Convert(sky, day, jinsak, 9.0), "2001/3/1");
    }
    {
        FakeSky sky(9.0);
        sky.UniformMoons(kW - 5);
        sky.MoveMoon(day, 0.75);
        EXPECT_EQ(Convert(sky, day, jinsak, 9.0), "2001/2/30");
        EXPECT_EQ(Convert(sky, day + 1, jinsak, 9.0), "2001/3/1");
        // Without Jinsak, and with mean moons even under Jinsak, the 18:00 moon still starts month
        // 3 on its own day.
        EXPECT_EQ(Convert(sky, day, {}, 9.0), "2001/3/1");
        EXPECT_EQ(Convert(sky, day, mean_jinsak, 9.0), "2001/3/1");
    }
}

TEST(LunarCalendarFakeTest, NoValueWhenTheMonthsFitNoRule) {
    {
        FakeSky sky;  // 14 months between the solstices
        std::vector<double> moons;
        // Moons every 27 days put 14 starts between the solstices.
        for (int k = -20; k <= 20; ++k) moons.push_back(kW - 20 + 27.0 * k);
        sky.SetMoons(moons);
        EXPECT_EQ(Convert(sky, kW + 10), "none");
        EXPECT_FALSE(LunarMonthsOfWindowYear(2001, 0.0, {}, sky.Services()).has_value());
    }
    {
        FakeSky sky;  // 13 months, neither month after the solstice's holds a term
        // Terms 1 and 2 move out of the months from kW + 5 and kW + 35, so both months after the
        // solstice's month are termless.
        sky.SetTerm(1, kW + 3);
        sky.SetTerm(2, kW + 70);
        sky.UniformMoons(kW + 5);
        EXPECT_EQ(Convert(sky, kW + 10), "none");
    }
}

TEST(LunarCalendarFakeTest, NoValueWhenASolverFails) {
    for (bool sun : {true, false}) {
        FakeSky sky;
        sky.UniformMoons(kW - 5);
        ASSERT_EQ(Convert(sky, kW), "2000/11/6");
        sky.fail_sun = sun;
        sky.fail_moon = !sun;
        EXPECT_EQ(Convert(sky, kW), "none");
        // The search's first probe already fails, so no day results.
        EXPECT_FALSE(LunarToSolar({2001, 3, 1, false}, 0.0, {}, sky.Services()).has_value());
        // CalcPrincipalTerms uses only the Sun. It must fail when the Sun fails, and with only the
        // Moon failing the && sun lets either result pass.
        EXPECT_FALSE(CalcPrincipalTerms(kW, 0.0, false, sky.Services()) && sun);
    }
}

TEST(LunarCalendarFakeTest, RoundTripEveryDayOfTheWindowYear) {
    FakeSky sky;
    sky.UniformMoons(kW + 5);
    for (double day = kW; day <= kW + 365; day += 1) {
        const std::optional<LunarDate> lunar = SolarToLunar(day, 0.0, {}, sky.Services());
        ASSERT_TRUE(lunar.has_value()) << day;
        // Each day must come back through the strict search, so every lunar date maps to one day.
        EXPECT_EQ(LunarToSolarStrict(*lunar, 0.0, {}, sky.Services()), day) << Text(lunar);
    }
}

TEST(LunarCalendarFakeTest, BadInputGivesNoValue) {
    FakeSky sky;
    sky.UniformMoons(kW + 5);
    // NaN and 1e300 stop at WindowYear's year range.
    EXPECT_EQ(Convert(sky, std::nan("")), "none");
    EXPECT_EQ(Convert(sky, 1e300), "none");
    // A year that large leads the probe past the year range, and month 13 is never matched, so
    // both end without a value.
    EXPECT_FALSE(LunarToSolar({2147483647, 1, 1, false}, 0.0, {}, sky.Services()).has_value());
    EXPECT_FALSE(LunarToSolar({2001, 13, 1, false}, 0.0, {}, sky.Services()).has_value());
    EXPECT_FALSE(CalcPrincipalTerms(std::nan(""), 0.0, false, sky.Services()));
    // Two Hangul syllables of three UTF-8 bytes each. The long long arithmetic keeps the lowest
    // int year from overflowing.
    EXPECT_EQ(GetWolgeon(-2147483647 - 1, 1, false).size(), 6u);
    EXPECT_EQ(GetWolgeon(2001, 0, false), "");
    EXPECT_EQ(GetWolgeon(2001, 13, false), "");
}

TEST(ZoneRuleTest, KoreanRuleFollowsTheMoment) {
    const ZoneRule korean = ZoneRule::Korean();
    // The Korean rule gives 8 hours just before the change moment and 9 from that moment on.
    EXPECT_EQ(korean.HoursAt(kKoreanZoneChangeJdUt - 1e-6), 8.0);
    EXPECT_EQ(korean.HoursAt(kKoreanZoneChangeJdUt), 9.0);
    // The change moment is 1912-01-01 00:00 local time in zone 8, expressed in UT.
    EXPECT_NEAR(kKoreanZoneChangeJdUt, astro::UtFromLocal(astro::DateToJD(1912, 1, 1, 0, 0, 0), 8), 1e-9);
    // A plain number makes a fixed rule, which is not the Korean one and adds its hours / 24 to
    // the day.
    const ZoneRule fixed = 7.5;
    EXPECT_EQ(fixed.HoursAt(0), 7.5);
    EXPECT_FALSE(fixed.IsKorean());
    EXPECT_DOUBLE_EQ(fixed.ToLocal(2451545.0), 2451545.0 + 7.5 / 24);
}

}  // namespace
}  // namespace almanac
