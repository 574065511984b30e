// Time commands: now, fixed steps, the Sun's events of the chart date, one
// step by the interval, the interval menu and the animation switch.
#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <string>

#include "astro/JulianDay.h"
#include "astro/SiteContext.h"
#include "zu/core/TestSupport.h"
#include "zu/main/Form1.h"
#include "zu/main/MainWindowTestSupport.h"
#include "zu/main/CommandsTime.h"

namespace zu {
namespace {

// One second, in days: the chart time is a Julian day.
constexpr double kSecond_days = 1.0 / 86400;
// Two minutes: the chart's Sun is a short series seen from the site.
constexpr double kEventTol_days = 2.0 / 1440;

class TimeCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        S().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
        form = test::ShownMainWindow();
        // The default site: 고령, 128.46 E, 35.82 N, zone +9.
        S().lon = 128.46;
        S().lat = 35.82;
        S().timezone = 9;
    }
    skydata::SettingsSnapshot& S() { return skydata::CurrentSettings(); }
    QAction* Menu(const std::string& name, int index = 0) { return form->Menus->Action(name, index); }
    std::int64_t Draws() const { return AppState().DrawCount; }
    void ExpectSiderealTimeOfChartTime() {
        EXPECT_DOUBLE_EQ(AppState().LocalSiderealTime, astro::CalcLST(S().CurrentJD, S().lon, S().timezone));
    }

    test::ProgramEnv p;
    std::unique_ptr<Form1> form;
};

// Each row starts in real-time mode and must come out of it with exactly one redraw and a
// recomputed sidereal time. The rows pair menu item with a ±1 day, hour or minute step that
// crosses a month, leap day, year or midnight boundary, so each step is date arithmetic on the
// Julian day.
TEST_F(TimeCommandsTest, FixedStepsLeaveRealTimeAndRedraw) {
    const struct {
        int item;
        double from[5];  // year, month, day, hour, minute
        double to[5];
    } rows[] = {
        {0, {2024, 2, 28, 12, 0}, {2024, 2, 29, 12, 0}},     // leap day
        {1, {2024, 3, 1, 12, 0}, {2024, 2, 29, 12, 0}},
        {2, {2023, 12, 31, 23, 30}, {2024, 1, 1, 0, 30}},    // year boundary
        {3, {2024, 3, 15, 0, 30}, {2024, 3, 14, 23, 30}},
        {4, {2024, 3, 15, 23, 59}, {2024, 3, 16, 0, 0}},
        {5, {2024, 3, 15, 0, 0}, {2024, 3, 14, 23, 59}},     // "-1 분" at midnight
    };
    for (const auto& row : rows) {
        // The seconds are zero so the expected value is an exact minute; the one-second tolerance
        // below absorbs floating error in the day fraction.
        S().CurrentJD = astro::DateToJD(row.from[0], row.from[1], row.from[2], row.from[3], row.from[4], 0);
        S().RealTimeMode = true;
        const std::int64_t draws = Draws();
        Menu("mnuTimeControll", row.item)->trigger();
        EXPECT_NEAR(S().CurrentJD, astro::DateToJD(row.to[0], row.to[1], row.to[2], row.to[3], row.to[4], 0),
                    kSecond_days)
            << row.item;
        EXPECT_FALSE(S().RealTimeMode);
        EXPECT_EQ(Draws(), draws + 1);
        ExpectSiderealTimeOfChartTime();
    }
    // A sidereal day brings the sky back to the same sidereal time.
    const double lst = AppState().LocalSiderealTime;
    Menu("mnuTimeControll", 6)->trigger();
    EXPECT_NEAR(AppState().LocalSiderealTime, lst, 1e-4);
    Menu("mnuTimeControll", 7)->trigger();
    Menu("mnuTimeControll", 7)->trigger();
    EXPECT_NEAR(AppState().LocalSiderealTime, lst, 1e-4);
}

// Item 10 goes forward from 23:00 to the next midnight. Item 0 goes back from 00:30 to the
// midnight that starts the same date.
TEST_F(TimeCommandsTest, MidnightItems) {
    S().CurrentJD = astro::DateToJD(2024, 3, 15, 23, 0, 0);
    Menu("mnuSpcTime", 10)->trigger();
    EXPECT_NEAR(S().CurrentJD, astro::DateToJD(2024, 3, 16, 0, 0, 0), kSecond_days);
    ExpectSiderealTimeOfChartTime();
    S().CurrentJD = astro::DateToJD(2024, 3, 15, 0, 30, 0);
    Menu("mnuSpcTime", 0)->trigger();
    EXPECT_NEAR(S().CurrentJD, astro::DateToJD(2024, 3, 15, 0, 0, 0), kSecond_days);
}

// Reference: NOAA solar calculator equations (Meeus, Astronomical
// Algorithms, ch. 25 low precision) for 고령, 15 March 2024, zone +9: sunrise
// 06:36.9, transit 12:35.0, sunset 18:33.6, civil dawn 06:11.5, civil dusk
// 18:59.2.
TEST_F(TimeCommandsTest, SunEventsOfTheChartDate) {
    // Items 3 to 7 are checked against the reference times above, within two minutes. Every row
    // starts at 21:00, after that day's sunset, yet lands on the same date's morning or evening.
    // This shows the events belong to the chart date, not to the next occurrence.
    const struct {
        int item;
        double hour, minute;
    } rows[] = {{3, 6, 11.5}, {4, 6, 36.9}, {5, 12, 35.0}, {6, 18, 33.6}, {7, 18, 59.2}};
    for (const auto& row : rows) {
        S().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
        S().RealTimeMode = true;
        Menu("mnuSpcTime", row.item)->trigger();
        EXPECT_NEAR(S().CurrentJD, astro::DateToJD(2024, 3, 15, row.hour, row.minute, 0), kEventTol_days) << row.item;
        EXPECT_FALSE(S().RealTimeMode);
        ExpectSiderealTimeOfChartTime();
    }
    // The twilights bracket the Sun's rise and set in order.
    double previous = 0;
    for (int item = 1; item <= 9; ++item) {
        const auto jd =
            SpecialTimeJD(item, astro::DateToJD(2024, 3, 15, 21, 0, 0), astro::CurrentSiteAt(35.82, 128.46));
        ASSERT_TRUE(jd.has_value()) << item;
        EXPECT_GT(*jd, previous) << item;
        previous = *jd;
    }
    // Nothing in this test may raise a message box: every event exists at this site and date.
    EXPECT_TRUE(p.env.messages.shown.empty());
}

TEST_F(TimeCommandsTest, AnEventThatDoesNotOccurIsRefusedAndChangesNothing) {
    // Polar night at 80 N near the winter solstice: no sunrise, no civil
    // twilight; the Sun still transits.
    S().lat = 80;
    // The refused items are checked for message count, title, text and icon. They are also checked
    // for no change to chart time, real-time mode, sidereal time or draw count.
    const double jd = astro::DateToJD(2024, 12, 21, 21, 0, 0);
    for (int item : {4, 3, 6}) {
        S().CurrentJD = jd;
        S().RealTimeMode = true;
        const double lst = AppState().LocalSiderealTime;
        const std::int64_t draws = Draws();
        p.env.messages.shown.clear();
        Menu("mnuSpcTime", item)->trigger();
        ASSERT_EQ(p.env.messages.shown.size(), 1u) << item;
        const platform::Message& message = p.env.messages.shown[0];
        EXPECT_EQ(message.title, "시각 설정");
        EXPECT_EQ(message.text, "박명 또는 일출몰 현상이 일어나지 않으므로\r\n해당 시각으로 바꿀 수 없습니다");
        EXPECT_EQ(message.icon, platform::MsgIcon::Information);
        EXPECT_EQ(S().CurrentJD, jd);
        EXPECT_TRUE(S().RealTimeMode);
        EXPECT_EQ(AppState().LocalSiderealTime, lst);
        EXPECT_EQ(Draws(), draws);
    }
    p.env.messages.shown.clear();
    Menu("mnuSpcTime", 5)->trigger();
    EXPECT_TRUE(p.env.messages.shown.empty());
    // Transit still exists at 80 N. It is compared with 12:00 within half an hour, because 128.46
    // E lies 6.54 degrees, about 26 minutes, west of the zone's 135 E meridian.
    EXPECT_NEAR(S().CurrentJD, astro::DateToJD(2024, 12, 21, 12, 0, 0), 0.5 / 24);
}

TEST_F(TimeCommandsTest, NowTakesTheClockToTheMinuteAndKeepsRealTimeMode) {
    // The clock in the test environment reads 21:07 with seconds. The command keeps the minute and
    // drops the seconds, leaves real-time mode as it was, and restarts Timer3 after it was
    // stopped.
    for (bool real_time : {false, true}) {
        S().RealTimeMode = real_time;
        form->Timer3->stop();
        const std::int64_t draws = Draws();
        Menu("mnuNow")->trigger();
        EXPECT_EQ(S().CurrentJD, astro::DateToJD(2024, 3, 15, 21, 7, 0));
        EXPECT_EQ(S().RealTimeMode, real_time);
        EXPECT_TRUE(form->Timer3->isActive());
        EXPECT_EQ(Draws(), draws + 1);
        ExpectSiderealTimeOfChartTime();
    }
    // 00:00:59 gives 00:00:00: the seconds are cut off, not rounded up to the next minute.
    p.env.clock.Set(2025, 1, 1, 0, 0, 59);
    Menu("mnuRNow")->trigger();
    EXPECT_EQ(S().CurrentJD, astro::DateToJD(2025, 1, 1, 0, 0, 0));
}

// The clock is read in UTC and the chart takes the site's zone: "now" is the
// same chart instant on a computer kept in UTC as on one kept in the site's
// zone, for the menu command and for the real-time timer.
TEST_F(TimeCommandsTest, NowIsTheSiteTimeWhateverZoneTheComputerKeeps) {
    // The three computer zones read the same UTC instant differently. 12:07:45 UTC is 21:07:45 at
    // +540 minutes and 02:07:45 at -600 minutes. The site's zone is +9 every time, so the chart
    // must read 21:07.
    struct Row {
        const char* name;
        int computer_zone_min;
        int day, hour;  // the computer's reading of 2024-03-15 12:07:45 UTC
    };
    const Row rows[] = {{"UTC computer", 0, 15, 12}, {"Korean computer", 540, 15, 21}, {"Hawaii", -600, 15, 2}};
    for (const Row& row : rows) {
        p.env.clock.zone_min = row.computer_zone_min;
        p.env.clock.Set(2024, 3, row.day, row.hour, 7, 45);
        // The chart time is reset to a far-off value so a value left by the previous row cannot
        // pass the check.
        S().CurrentJD = 2451545;
        Menu("mnuNow")->trigger();
        EXPECT_EQ(S().CurrentJD, astro::DateToJD(2024, 3, 15, 21, 7, 0)) << row.name;
        S().RealTimeMode = true;
        // The real-time tick, unlike the menu command, keeps the seconds, so it gives 21:07:45.
        form->Timer3_Timer();
        EXPECT_EQ(S().CurrentJD, astro::DateToJD(2024, 3, 15, 21, 7, 45)) << row.name;
        // Real-time mode is turned back off so the next row's menu command starts from the same
        // state.
        S().RealTimeMode = false;
    }
    // A site in summer time, three zones west of the computer.
    p.env.clock.zone_min = 540;
    // 09:00 on a computer at +540 minutes is 00:00 UTC. With the site's zone set to 7, the chart
    // reads 07:00.
    p.env.clock.Set(2024, 7, 1, 9, 0, 0);
    S().timezone = 7;
    Menu("mnuNow")->trigger();
    EXPECT_EQ(S().CurrentJD, astro::DateToJD(2024, 7, 1, 7, 0, 0));
}

TEST_F(TimeCommandsTest, IntervalItemsChooseTheStepAndMoveTheMark) {
    const struct {
        int item;
        double step;
    } rows[] = {{0, 5.0 / 1440}, {1, 10.0 / 1440}, {2, 30.0 / 1440}, {3, 1.0 / 24},   {4, 2.0 / 24},
                {5, 1},          {6, 0.9972695663}, {7, 30},        {8, 365},        {9, 3652},
                {10, 36524}};
    for (const auto& row : rows) {
        Menu("mnuInterval", row.item)->trigger();
        EXPECT_DOUBLE_EQ(AppState().TimeStep, row.step) << row.item;
    }
    // Item 11 takes the custom step as it is. Item 12 takes the event step code, a negative
    // number, as the step itself.
    AppState().CustomStep = 0.125;
    AppState().EventStepCode = -153;
    const std::int64_t draws = Draws();
    form->mnuInterval_Click(11);
    EXPECT_EQ(AppState().TimeStep, 0.125);
    form->mnuInterval_Click(12);
    EXPECT_EQ(AppState().TimeStep, -153);
    EXPECT_EQ(Draws(), draws) << "choosing the interval does not redraw";
    // After item 12 is chosen, it is the only item with a check mark.
    for (int i = 0; i < kIntervalItemCount; ++i) EXPECT_EQ(Menu("mnuInterval", i)->isChecked(), i == 12) << i;
    // An index that names no item changes nothing.
    form->mnuInterval_Click(13);
    EXPECT_EQ(AppState().TimeStep, -153);
    EXPECT_TRUE(Menu("mnuInterval", 12)->isChecked());
}

TEST_F(TimeCommandsTest, OneStepByTheInterval) {
    // The step is one hour. Forward once gives 22:00. Backward twice gives 20:00, and the first
    // step also ends real-time mode.
    AppState().TimeStep = 1.0 / 24;
    S().RealTimeMode = true;
    S().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
    Menu("mnuForward")->trigger();
    EXPECT_NEAR(S().CurrentJD, astro::DateToJD(2024, 3, 15, 22, 0, 0), kSecond_days);
    EXPECT_FALSE(S().RealTimeMode);
    Menu("mnuBackward")->trigger();
    Menu("mnuBackward")->trigger();
    EXPECT_NEAR(S().CurrentJD, astro::DateToJD(2024, 3, 15, 20, 0, 0), kSecond_days);
    ExpectSiderealTimeOfChartTime();
}

TEST_F(TimeCommandsTest, SolarEventStepGoesToTheNeighbouringDaysSunset) {
    // Item 12 with code -160 makes a step jump by solar events. From 21:00 on the 15th, which is
    // past that day's sunset, forward lands on the 16th's sunset and backward on the 14th's.
    AppState().EventStepCode = -160;
    form->mnuInterval_Click(12);
    const double start = astro::DateToJD(2024, 3, 15, 21, 0, 0);
    const struct {
        const char* command;
        int day;
    } rows[] = {{"mnuForward", 16}, {"mnuBackward", 14}};
    for (const auto& row : rows) {
        S().CurrentJD = start;
        Menu(row.command)->trigger();
        // The expected sunset is the one SpecialTimeJD gives from that day's noon, checked again
        // against about 18:33.6 within two minutes.
        const auto sunset = SpecialTimeJD(6, astro::DateToJD(2024, 3, row.day, 12, 0, 0),
                                           astro::CurrentSiteAt(35.82, 128.46));
        ASSERT_TRUE(sunset.has_value());
        EXPECT_NEAR(S().CurrentJD, *sunset, kSecond_days) << row.command;
        EXPECT_NEAR(S().CurrentJD, astro::DateToJD(2024, 3, row.day, 18, 33.6, 0), kEventTol_days) << row.command;
    }
}

TEST_F(TimeCommandsTest, AnimationSwitchAndDirection) {
    // The switch starts or stops Timer1, changes the item's label, and ends real-time mode. It
    // never redraws by itself.
    S().RealTimeMode = true;
    const std::int64_t draws = Draws();
    Menu("mnuAnimate")->trigger();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(Menu("mnuAnimate")->text().toStdString(), "멈추기");
    EXPECT_FALSE(S().RealTimeMode);
    Menu("mnuAnimate")->trigger();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(Menu("mnuAnimate")->text().toStdString(), "시작하기");
    EXPECT_FALSE(S().RealTimeMode);
    EXPECT_EQ(Draws(), draws) << "the ticks redraw, not the switch";

    // "역행" only moves its own mark, which the tick reads as the direction.
    const double jd = S().CurrentJD;
    AppState().TimeStep = 1;
    // With a one-day step, one Timer1 tick after the inverse item is checked moves the chart back
    // one day, while the item itself left the time unchanged.
    Menu("mnuInverse")->trigger();
    EXPECT_TRUE(Menu("mnuInverse")->isChecked());
    EXPECT_EQ(S().CurrentJD, jd);
    form->Timer1_Timer();
    EXPECT_NEAR(S().CurrentJD, jd - 1, kSecond_days);
    Menu("mnuInverse")->trigger();
    EXPECT_FALSE(Menu("mnuInverse")->isChecked());
}

TEST_F(TimeCommandsTest, CommaAndFullStopKeysStep) {
    AppState().TimeStep = 1;
    const double jd = S().CurrentJD;
    // 190 and 188 are the Windows virtual-key codes for full stop and comma. They step forward and
    // back by the current one-day step.
    form->Form_KeyDown(190);
    EXPECT_NEAR(S().CurrentJD, jd + 1, kSecond_days);
    form->Form_KeyDown(188);
    form->Form_KeyDown(188);
    EXPECT_NEAR(S().CurrentJD, jd - 1, kSecond_days);
}

TEST(TimeCommandRules, IntervalStepAndSpecialTimeOutOfRange) {
    // Interval indexes outside 0 to 12 and special-time items outside the ones tested above give
    // no value, so callers can refuse them.
    EXPECT_FALSE(IntervalStep(-1, 0.5, -160).has_value());
    EXPECT_FALSE(IntervalStep(13, 0.5, -160).has_value());
    EXPECT_EQ(IntervalStep(11, 0.5, -160), 0.5);
    EXPECT_EQ(IntervalStep(12, 0.5, -161), -161.0);
    EXPECT_FALSE(SpecialTimeJD(11, 2460385.5, astro::CurrentSiteAt(35, 128)).has_value());
    EXPECT_FALSE(SpecialTimeJD(-1, 2460385.5, astro::CurrentSiteAt(35, 128)).has_value());
}

}  // namespace
}  // namespace zu
