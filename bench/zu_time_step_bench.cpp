// One step of the chart's time as a user takes it, "." pressed in the main
// window at the default view (an hour on, the chart drawn again), with the
// element lists of a user who fetched the catalogue of minor planets:
// 1,400,000 asteroids with the shipped comets, and with 700,000 comets
// besides (bench/make_long_lists.py, read as the start-up reads them). The
// processor time counts every thread of the process. Run from build/bin.
#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

#include "bench/LongListFolder.h"
#include "bench/QtBenchSupport.h"
#include "platform/QtTestApp.h"
#include "skydata/Settings.h"
#include "zu/core/ProgramLoad.h"
#include "astro/OrbitElements.h"
#include "zu/main/ChartWidget.h"
#include "zu/main/Form1.h"
#include "zu/search/InfoWindows.h"

namespace {

// The program loaded from a folder of long lists (the asteroids, then the
// comets of the benchmark's arguments; 0 comets keeps the shipped ones), its
// main window shown, step(form) run for the benchmark's loop; the lists are
// dropped after.
template <typename Steps>
void WithLongListsShown(benchmark::State& state, const Steps& steps) {
    const bench::LongListFolder folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!folder.Made()) {
        state.SkipWithError("the long lists could not be written");
        return;
    }
    bench::ProgramEnv run;
    run.env.folders.program = folder.Path();
    zu::LoadProgramState(folder.Path());
    {
        zu::Form1 form;
        form.resize(1024, 720);
        platform::ShowActive(form);
        steps(form);
    }
    astro::SmallBodies().Reset();
}

void StepTheTime(zu::Form1& form) {
    form.Picture1->setFocus(Qt::OtherFocusReason);
    platform::PressWindowKey(form, Qt::Key_Period, QStringLiteral("."));
}

// Both benchmarks run over 1.4 million asteroids with the shipped comets and
// with 700,000 comets besides, in milliseconds of the clock, the processor
// time of every thread beside it.
void OverTheLongLists(benchmark::internal::Benchmark* b) {
    b->Args({1400000, 0})
        ->Args({1400000, 700000})
        ->ArgNames({"asteroids", "comets"})
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

void BM_TimeStepWithLongLists(benchmark::State& state) {
    WithLongListsShown(state, [&state](zu::Form1& form) {
        const double start_jd = skydata::CurrentSettings().CurrentJD;
        for (auto _ : state) StepTheTime(form);
        if (!(skydata::CurrentSettings().CurrentJD > start_jd)) state.SkipWithError("the time did not step");
    });
}
BENCHMARK(BM_TimeStepWithLongLists)->Apply(OverTheLongLists)->Iterations(10);

// F9 opened right after a step (the step itself not timed): the whole lists
// are placed at the new moment for the window, which a step leaves to the
// windows that list them. The first of the five openings also makes those
// lists, once a run, and weighs in the mean.
void BM_SolarSystemWindowAfterTimeStep(benchmark::State& state) {
    WithLongListsShown(state, [&state](zu::Form1& form) {
        for (auto _ : state) {
            state.PauseTiming();
            StepTheTime(form);
            state.ResumeTiming();
            zu::FrmPInfo window(nullptr);
            benchmark::DoNotOptimize(window.LPName->minimumWidth());
        }
    });
}
BENCHMARK(BM_SolarSystemWindowAfterTimeStep)->Apply(OverTheLongLists)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
