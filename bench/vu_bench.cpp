// The calendar window at its design size, offscreen, March 2024 at the
// default site: RefreshCalendar (read the panel, draw the month) without and
// with the Sun and Moon rise and set lines, and ApplySetting (the full cycle:
// lunar months of the year, the special days of three sets, the redraw);
// and, with the rise and set lines, the redraw of a month with one day of
// 366 special days of 1,000 syllables (bench/VuLongNames.h) at the design
// size and at the smallest the window allows. Run from build/bin.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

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

void BM_RefreshMonthOfLongNames(benchmark::State& state) {
    Window w;
    if (state.range(0) == 0) {
        w.form->resize(501, 401);  // grows to the least size for the rise and set lines
        QApplication::processEvents();
    }
    w.form->Check1[3]->setChecked(true);  // ShowRST
    bench::FillOneDayWithLongNames(calendar::Calendar());
    w.form->txtYR->setText(QString::number(bench::kLongNamesYear));
    w.form->txtMN->setText(QString::number(bench::kLongNamesMonth));
    w.form->ApplySetting();
    QApplication::processEvents();
    for (auto _ : state) w.form->RefreshCalendar();
    state.counters["window_width"] = w.form->width();
    state.counters["window_height"] = w.form->height();
}
BENCHMARK(BM_RefreshMonthOfLongNames)->Arg(1)->Arg(0)->ArgName("design_size")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
