// The information windows rebuild their text on every activation: one
// refresh of the object window for a planet and for a bright star, and one
// click on a planet in the solar-system body window, over the real data of
// the program folder; and F9's whole opening of the solar-system body window
// with a comet list of 700,000 comets, as a large Comet.txt gives. Run from
// build/bin.
#include <QApplication>
#include <QLabel>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "astro/CometPosition.h"
#include "astro/JulianDay.h"
#include "bench/QtBenchSupport.h"
#include "skydata/Settings.h"
#include "zu/core/MainState.h"
#include "zu/core/ToolWindows.h"
#include "zu/main/Startup.h"
#include "zu/search/InfoWindows.h"

namespace {

struct InfoFixture {
    InfoFixture() {
        zu::LoadProgramState(run.env.folders.program);
        skydata::SettingsSnapshot& s = skydata::CurrentSettings();
        s.CurrentJD = astro::DateToJD(2024, 3, 20, 21, 0, 0);
        zu::AppState().LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
    }
    bench::ProgramEnv run;
};

void RefreshObjectWindow(benchmark::State& state, const char* key) {
    InfoFixture f;
    zu::AppState().SelObjKey = key;
    auto& window = static_cast<zu::FrmInfo&>(zu::ToolWindow(zu::ToolWindowId::FrmInfo, nullptr));
    for (auto _ : state) window.Form_Activate();
    if (window.Text().empty()) state.SkipWithError("no text for the key");
    zu::ResetToolWindows();
}

void BM_FrmInfoRefreshPlanet(benchmark::State& state) { RefreshObjectWindow(state, "P4"); }
BENCHMARK(BM_FrmInfoRefreshPlanet)->Unit(benchmark::kMillisecond);

void BM_FrmInfoRefreshStar(benchmark::State& state) { RefreshObjectWindow(state, "S9:213"); }
BENCHMARK(BM_FrmInfoRefreshStar)->Unit(benchmark::kMillisecond);

void BM_FrmPInfoPlanetClick(benchmark::State& state) {
    InfoFixture f;
    zu::FrmPInfo window(nullptr);
    window.ListPl->setCurrentRow(5);
    for (auto _ : state) window.ListPl_Click();
    if (window.LPName->text() != QString::fromUtf8("토성")) state.SkipWithError("Saturn was not shown");
}
BENCHMARK(BM_FrmPInfoPlanetClick)->Unit(benchmark::kMillisecond);

// A comet list of `count` comets on ellipses, parabolas and hyperbolas with
// names of the length a Comet.txt's have, each told apart by its number.
std::vector<astro::CometElements> ManyComets(int count) {
    const double eccentricities[] = {0.2, 0.55, 0.85, 0.99, 1.0, 1.3};
    std::vector<astro::CometElements> list(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        astro::CometElements& c = list[static_cast<std::size_t>(i)];
        c.e = eccentricities[i % 6];
        c.q_au = 0.3 + 0.001 * (i % 5000);
        c.T_jd = astro::DateToJD(2024, 1, 1, 0, 0, 0) + (i % 7300);
        c.Incl_deg = (i * 7) % 180;
        c.Node_deg = (i * 13) % 360;
        c.Peri_deg = (i * 17) % 360;
        c.H = 4 + (i % 12);
        c.K = 10;
        c.EquinoxYear = 2000;
        c.Name = "C/2024 A" + std::to_string(i % 97) + " (PANSTARRS) #" + std::to_string(i);
    }
    return list;
}

// F9 on 700,000 comets after the first: the positions of the moment are
// computed, the window is made, filled and measured for its widest name.
void BM_FrmPInfoOpenManyComets(benchmark::State& state) {
    InfoFixture f;
    astro::SmallBodyState& bodies = astro::SmallBodies();
    std::vector<astro::CometElements> kept = std::exchange(bodies.CometElementList, ManyComets(700000));
    { zu::FrmPInfo first(nullptr); }
    for (auto _ : state) {
        zu::FrmPInfo window(nullptr);
        benchmark::DoNotOptimize(window.LPName->minimumWidth());
    }
    bodies.CometElementList = std::move(kept);
    bodies.CometMoment.reset();
}
BENCHMARK(BM_FrmPInfoOpenManyComets)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
