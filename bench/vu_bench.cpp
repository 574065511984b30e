// The calendar window at its design size, offscreen, March 2024 at the
// default site: RefreshCalendar (read the panel, draw the month) without and
// with the Sun and Moon rise and set lines, and ApplySetting (the full cycle:
// lunar months of the year, the special days of three sets, the redraw);
// and, with the rise and set lines, the redraw of a month with one day of
// 366 special days of 1,000 syllables (bench/VuLongNames.h) at the design
// size and at the smallest the window allows; and the redraw of a month
// whose every day carries a holiday of the user's named by 37 syllables,
// beside its solar terms and events, at the smallest size and at the
// design size, where every day's line is fitted by its names and events.
// Run from build/bin.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <string>

#include "bench/QtBenchSupport.h"
#include "bench/VuLongNames.h"
#include "calendar/CalendarState.h"
#include "calendar/SettingsFiles.h"
#include "platform/QtFakes.h"
#include "platform/QtServices.h"
#include "vu/main/Form1.h"

namespace {

struct Window {
    Window() {
        env.clock.Set(2024, 3, 15, 10, 0, 0);
        env.folders.user = "/nonexistent-vu-bench";
        calendar::ResetCalendarState();
        calendar::ResetSettingsFilesState();
        form = std::make_unique<vu::Form1>();
        form->show();
        QApplication::processEvents();
    }
    platform::FakeQtEnv env{"vu"};
    std::unique_ptr<vu::Form1> form;
};

void BM_RefreshCalendar(benchmark::State& state) {
    Window w;
    w.form->Check1[3]->setChecked(state.range(0) != 0);  // ShowRST
    for (auto _ : state) w.form->RefreshCalendar();
}
BENCHMARK(BM_RefreshCalendar)->Arg(0)->Arg(1)->ArgName("ShowRST")->Unit(benchmark::kMillisecond);

void BM_ApplySettingYearCycle(benchmark::State& state) {
    Window w;
    for (auto _ : state) w.form->ApplySetting();
}
BENCHMARK(BM_ApplySettingYearCycle)->Unit(benchmark::kMillisecond);

// Shows month `month` of `year` at the design size (design_size 1) or the
// least the window allows (0), then redraws it.
void RefreshMonth(benchmark::State& state, Window& w, int year, int month) {
    if (state.range(0) == 0) {
        w.form->resize(501, 401);  // grows to the least size for what the cells show
        QApplication::processEvents();
    }
    w.form->txtYR->setText(QString::number(year));
    w.form->txtMN->setText(QString::number(month));
    w.form->ApplySetting();
    QApplication::processEvents();
    for (auto _ : state) w.form->RefreshCalendar();
    state.counters["window_width"] = w.form->width();
    state.counters["window_height"] = w.form->height();
}

void BM_RefreshMonthOfLongNames(benchmark::State& state) {
    Window w;
    w.form->Check1[3]->setChecked(true);  // ShowRST
    bench::FillOneDayWithLongNames(calendar::Calendar());
    RefreshMonth(state, w, bench::kLongNamesYear, bench::kLongNamesMonth);
}
BENCHMARK(BM_RefreshMonthOfLongNames)->Arg(1)->Arg(0)->ArgName("design_size")->Unit(benchmark::kMillisecond);

void BM_RefreshMonthOfLongHolidayNames(benchmark::State& state) {
    Window w;
    const std::string name = "대한민국천문학회창립기념일및전국천문인대회개최를기념하는우리모두의특별한날";
    for (int day = 1; day <= 31; ++day)
        calendar::Calendar().SDays[0][static_cast<std::size_t>(20 + day)] = calendar::TextToSDay(
            "-10000 :;  3 :;  " + std::to_string(day) + " :; F :; F :; " + name + " :;  1");
    RefreshMonth(state, w, 2027, 3);
}
BENCHMARK(BM_RefreshMonthOfLongHolidayNames)->Arg(1)->Arg(0)->ArgName("design_size")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
