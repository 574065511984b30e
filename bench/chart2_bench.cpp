// Milliseconds per screen chart over the committed data set (data/ of the
// source tree) for the views of chart_bench, each drawn twice:
//   .../Stars  the star, name, label and legend layers only (every line, grid,
//              ground, body, deep-sky and user layer switched off);
//   .../Every  every layer on, with comets and asteroids recomputed per chart,
//              a user catalogue, map points, tracks and the centre marks.
// The ratio Every / Stars is what the line and body layers add. The last
// argument is the device pixel ratio (2: a HiDPI screen, the same chart in
// twice the device pixels each way). Run from build/bin (the orbit solver
// library is loaded from there).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/chart_bench_data.h"

namespace {

using bench::StartView;

void RunChart(benchmark::State& state, skydata::SettingsSnapshot settings, const chart::ChartView& view,
              int pixel_ratio) {
    if (!bench::DataPresent()) {
        state.SkipWithError("data/ not generated yet");
        return;
    }
    const bool every = state.range(0) != 0;
    bench::SetEveryLayer(settings, every);
    bench::TimeScreenChart(state, view, bench::EverySources(bench::EveryLayerData(), settings, every), pixel_ratio);
    state.SetLabel(every ? "Every" : "Stars");
}

void BM_StartView(benchmark::State& state) {
    const skydata::SettingsSnapshot settings;
    RunChart(state, settings, StartView(settings), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_StartView)->ArgNames({"every", "ratio"})->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMillisecond);

// Args: every layer (0/1), the limiting magnitude and the pixel ratio.
void BM_AllSky(benchmark::State& state) {
    const bench::BenchChart c = bench::AllSkyChart(static_cast<double>(state.range(1)));
    RunChart(state, c.settings, c.view, static_cast<int>(state.range(2)));
}
BENCHMARK(BM_AllSky)
    ->ArgNames({"every", "limit", "ratio"})
    ->ArgsProduct({{0, 1}, {11, 10, 8, 6}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_OneDegree(benchmark::State& state) {
    const bench::BenchChart c = bench::OneDegreeChart();
    RunChart(state, c.settings, c.view, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_OneDegree)->ArgNames({"every", "ratio"})->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunChartBenchmarks(argc, argv); }
