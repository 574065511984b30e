// Milliseconds per screen chart over the committed data set (data/ of the
// source tree), with the number of drawn objects as a counter:
//   StartView  the default start view: horizontal, fov 60, 1280 x 800, default settings;
//   AllSky     fov 190 with the extended catalogue at limit 11, 10, 8 and 6;
//   OneDegree  a 1-degree field at limit 11 with the extended catalogue.
// Each at a device pixel ratio of 1 and of 2 (ratio:2, a HiDPI screen: the
// same 1280 x 800 chart in 2560 x 1600 device pixels).
// Run from build/bin; needs no display (offscreen Qt platform).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/chart_bench_data.h"

namespace {

using bench::StartView;

void RunChart(benchmark::State& state, const skydata::SettingsSnapshot& settings, const chart::ChartView& view,
              int pixel_ratio) {
    if (!bench::DataPresent()) {
        state.SkipWithError("data/ not generated yet");
        return;
    }
    static bench::ChartData data = [] {
        bench::ChartData d;
        bench::LoadChartData(d);
        return d;
    }();
    bench::TimeScreenChart(state, view, bench::SourcesOf(data, settings), pixel_ratio);
}

void BM_StartView(benchmark::State& state) {
    const skydata::SettingsSnapshot settings;
    RunChart(state, settings, StartView(settings), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_StartView)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Args: the limiting magnitude and the pixel ratio.
void BM_AllSky(benchmark::State& state) {
    const bench::BenchChart c = bench::AllSkyChart(static_cast<double>(state.range(0)));
    RunChart(state, c.settings, c.view, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_AllSky)
    ->ArgNames({"limit", "ratio"})
    ->ArgsProduct({{11, 10, 8, 6}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_OneDegree(benchmark::State& state) {
    const bench::BenchChart c = bench::OneDegreeChart();
    RunChart(state, c.settings, c.view, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_OneDegree)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunChartBenchmarks(argc, argv); }
