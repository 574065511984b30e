// Time commands: now, fixed steps, the Sun's events of the chart date, one
// step by the chosen interval, the interval itself and the animation.
#include <QAction>
#include <QTimer>

#include <array>

#include "astro/AstroConstants.h"
#include "astro/JulianDay.h"
#include "astro/RiseSet.h"
#include "platform/Services.h"
#include "skydata/Settings.h"
#include "zu/core/MainState.h"
#include "zu/main/Commands.h"
#include "zu/main/Form1.h"
#include "zu/main/CommandsTime.h"

namespace zu {
namespace {

// The fixed steps of "+1 일" .. "-1 항성일", days.
constexpr std::array<double, 8> kTimeControlSteps_days = {
    1, -1, 1 / astro::kHoursPerDay, -1 / astro::kHoursPerDay, 1 / astro::kMinutesPerDay, -1 / astro::kMinutesPerDay,
    kSiderealDay_days, -kSiderealDay_days};

// The interval's steps: 5, 10 and 30 minutes, 1 and 2 hours, then days.
constexpr std::array<double, 11> kIntervalSteps_days = {
    5 / astro::kMinutesPerDay, 10 / astro::kMinutesPerDay, 30 / astro::kMinutesPerDay, 1 / astro::kHoursPerDay,
    2 / astro::kHoursPerDay, 1, kSiderealDay_days, 30, 365, 3652, 36524};

// Time commands for the main form: most handlers change the chart's Julian day in the current
// settings, recompute the local sidereal time from it and ask the form to redraw through
// SetMapBox. Special-time items map to the chart date's midnight or a solar event by way of
// kSpecialTimes and SunRiseSetEvents. The interval menu stores a step in the app state, which
// OneStep and the form's StepTime then use. Handlers that move or animate time clear RealTimeMode,
// while Now instead starts Timer3. InstallTimeCommands binds each menu name to its handler.
enum class Pick { Midnight, Morning, Transit, Evening, NextMidnight };

// pick chooses which hour of the SunRiseSetEvents result is taken, and kind is passed to that call
// as its third argument.
struct SpecialTime {
    Pick pick;
    int kind;  // of SunRiseSetEvents
};

// "자정(0 시)", the morning events from astronomical twilight to sunrise, the
// transit, the evening events from sunset to astronomical twilight, "자정(24 시)".
constexpr std::array<SpecialTime, kSpecialTimeItemCount> kSpecialTimes = {{
    {Pick::Midnight, 0},
    {Pick::Morning, 5},
    {Pick::Morning, 4},
    {Pick::Morning, 3},
    {Pick::Morning, 1},
    {Pick::Transit, 0},
    {Pick::Evening, 1},
    {Pick::Evening, 3},
    {Pick::Evening, 4},
    {Pick::Evening, 5},
    {Pick::NextMidnight, 0},
}};

constexpr const char* kNoEventTitle = "시각 설정";
constexpr const char* kNoEventText = "박명 또는 일출몰 현상이 일어나지 않으므로\r\n해당 시각으로 바꿀 수 없습니다";
constexpr const char* kAnimateStart = "시작하기";
constexpr const char* kAnimateStop = "멈추기";

// Call this after every change of CurrentJD so that the app state's sidereal time matches it; it
// uses the settings' longitude and timezone.
void UpdateSiderealTime() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    AppState().LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
}

// Timer3 is started only when idle, so a running timer is not restarted; RealTimeMode is left as
// it is.
void Now(Form1& form) {
    skydata::CurrentSettings().CurrentJD = ClockJDInZone(skydata::CurrentSettings().timezone);
    UpdateSiderealTime();
    if (!form.Timer3->isActive()) form.Timer3->start();
    form.SetMapBox();
}

// An out-of-range index is ignored without a message. For example, index 2 steps by 1/kHoursPerDay
// days, which is one hour.
void TimeControl(Form1& form, int index) {
    if (index < 0 || index >= static_cast<int>(kTimeControlSteps_days.size())) return;
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    s.CurrentJD = astro::StepJD(s.CurrentJD, kTimeControlSteps_days[index]);
    UpdateSiderealTime();
    s.RealTimeMode = false;
    form.SetMapBox();
}

// The message box appears only for a valid item whose event does not occur; an invalid index
// returns silently. Either way the settings stay unchanged.
void SpecialTimeCommand(Form1& form, int index) {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const std::optional<double> jd = SpecialTimeJD(index, s.CurrentJD, astro::CurrentSite());
    if (!jd) {
        if (index >= 0 && index < kSpecialTimeItemCount) {
            platform::MsgBox(kNoEventText, platform::MsgButtons::Ok, platform::MsgIcon::Information, kNoEventTitle);
        }
        return;
    }
    s.RealTimeMode = false;
    s.CurrentJD = *jd;
    UpdateSiderealTime();
    form.SetMapBox();
}

// When TimeStep is below kSolarEventStepLimit, CurrentJD first moves a whole day in the chosen
// direction, and then StepTime is called.
void OneStep(Form1& form, bool backward) {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    s.RealTimeMode = false;
    // A solar-event step looks for the event of the neighbouring day.
    if (AppState().TimeStep < kSolarEventStepLimit) s.CurrentJD += backward ? -1 : 1;
    form.StepTime(backward);
}

// The menu text names the action the next click will take. If the menu item is missing, only the
// label update is skipped.
void Animate(Form1& form) {
    QAction* item = form.Menus->Action("mnuAnimate");
    if (form.Timer1->isActive()) {
        form.Timer1->stop();
        if (item) item->setText(QString::fromUtf8(kAnimateStart));
    } else {
        form.Timer1->start();
        if (item) item->setText(QString::fromUtf8(kAnimateStop));
    }
    skydata::CurrentSettings().RealTimeMode = false;
}

}  // namespace

// Indices 0 to 10 give fixed days; for example, index 4 gives 2/kHoursPerDay. The solar-event item
// returns event_code as a double, so TimeStep then holds a code rather than days. Any other index
// gives nullopt.
std::optional<double> IntervalStep(int index, double custom_days, int event_code) {
    if (index >= 0 && index < static_cast<int>(kIntervalSteps_days.size())) return kIntervalSteps_days[index];
    if (index == kCustomIntervalItem) return custom_days;
    if (index == kSolarEventIntervalItem) return static_cast<double>(event_code);
    return std::nullopt;
}

// The chart day's midnight is RoundToHalf(jd_local). The Midnight and NextMidnight rows return it,
// or it plus one, without any solar computation.
std::optional<double> SpecialTimeJD(int item, double jd_local, const astro::SiteContext& site) {
    if (item < 0 || item >= kSpecialTimeItemCount) return std::nullopt;
    const SpecialTime& row = kSpecialTimes[item];
    const double midnight = astro::RoundToHalf(jd_local);
    if (row.pick == Pick::Midnight) return midnight;
    if (row.pick == Pick::NextMidnight) return midnight + 1;
    const astro::RiseTransitSetHours sun = astro::SunRiseSetEvents(midnight, site, row.kind);
    // A negative hour means the chosen event does not happen on that date.
    const double hours = row.pick == Pick::Morning ? sun.rise_h : row.pick == Pick::Evening ? sun.set_h : sun.transit_h;
    // The transit is never refused.
    if (hours < 0 && row.pick != Pick::Transit) return std::nullopt;
    // For example, set_h of 18 gives midnight + 0.75.
    return midnight + hours / astro::kHoursPerDay;
}

// An invalid index leaves TimeStep and the check marks unchanged. Otherwise only the chosen item
// among kIntervalItemCount stays checked.
void Form1::mnuInterval_Click(int index) {
    MainState& state = AppState();
    const std::optional<double> step = IntervalStep(index, state.CustomStep, state.EventStepCode);
    if (!step) return;
    state.TimeStep = *step;
    for (int i = 0; i < kIntervalItemCount; ++i) {
        if (QAction* item = Menus->Action("mnuInterval", i)) item->setChecked(i == index);
    }
}

// mnuNow and mnuRNow share the same handler. mnuInverse only flips its own check mark here.
void InstallTimeCommands(CommandTable& table) {
    table.Add("mnuNow", [](Form1& form, int) { Now(form); });
    table.Add("mnuRNow", [](Form1& form, int) { Now(form); });
    table.Add("mnuTimeControll", TimeControl);
    table.Add("mnuSpcTime", SpecialTimeCommand);
    table.Add("mnuBackward", [](Form1& form, int) { OneStep(form, true); });
    table.Add("mnuForward", [](Form1& form, int) { OneStep(form, false); });
    table.Add("mnuAnimate", [](Form1& form, int) { Animate(form); });
    table.Add("mnuInverse", [](Form1& form, int) {
        if (QAction* item = form.Menus->Action("mnuInverse")) item->setChecked(!item->isChecked());
    });
    table.Add("mnuInterval", [](Form1& form, int index) { form.mnuInterval_Click(index); });
}

}  // namespace zu
