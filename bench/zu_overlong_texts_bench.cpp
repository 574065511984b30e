// The files a user hands the sky-chart program, each with one text of 20 MB
// (a hand edit, a damaged disk): "Default.cfg" and a chart file (.SKY) with
// such a site name, whose key is read past as a damaged value, and
// "local.txt" with such a site name, read alone and by the site window
// opening on it, which leaves the line out of its list. The tests show that
// the text is left out where it is read; these figures show what reading
// past it costs once the heap has room for its copies (the first read of a
// run also pays the page faults of that room: a warm-up leaves them out).
// Run from build/bin.
#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/QtBenchSupport.h"
#include "platform/Memory.h"
#include "platform/TextFile.h"
#include "skydata/Catalogs.h"
#include "skydata/Settings.h"
#include "zu/core/SiteList.h"
#include "zu/core/ToolWindows.h"
#include "zu/dialogs/SiteWindow.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHugeText_bytes = 20'000'000;

// `name` in the scratch user folder holding `text` (ASCII: the same in code
// page 949).
fs::path WriteUserFile(const fs::path& folder, const char* name, const std::string& text) {
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

std::string SettingsWithHugeSiteName() {
    return "[version]0.841[/version]\r\n[lat] 37.5[/lat]\r\n[nobsname]" + std::string(kHugeText_bytes, 'x') +
           "[/nobsname]\r\n[mfov] 60[/mfov]\r\n";
}

// The shipped list of 82 sites with a line of a 20 MB name among them.
std::string SiteListWithHugeName() {
    const std::string shipped = platform::ReadFileBytes(fs::current_path() / zu::kSiteListFileName).value_or("");
    return std::string(kHugeText_bytes, 'x') + "; 127; 37; 9\r\n" + shipped;
}

void BM_LoadDefaultCfgWithHugeText(benchmark::State& state) {
    bench::ProgramEnv run;
    WriteUserFile(run.env.folders.user, "Default.cfg", SettingsWithHugeSiteName());
    for (auto _ : state) {
        skydata::ResetSettingsModule();
        benchmark::DoNotOptimize(skydata::LoadDefaultSettings(run.env.folders.user));
    }
    skydata::ResetSettingsModule();
}
BENCHMARK(BM_LoadDefaultCfgWithHugeText)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

void BM_LoadChartFileWithHugeText(benchmark::State& state) {
    bench::ProgramEnv run;
    const fs::path chart = WriteUserFile(run.env.folders.user, "long.SKY", SettingsWithHugeSiteName());
    for (auto _ : state) {
        skydata::ResetSettingsModule();
        benchmark::DoNotOptimize(skydata::LoadSettings(chart, skydata::SettingsWindowKeys::Excluded));
    }
    skydata::ResetSettingsModule();
}
BENCHMARK(BM_LoadChartFileWithHugeText)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// "local.txt" read from the disk and parsed, as the site window reads it.
void BM_ReadSiteListWithHugeName(benchmark::State& state) {
    bench::ProgramEnv run;
    const fs::path list = WriteUserFile(run.env.folders.user, zu::kSiteListFileName, SiteListWithHugeName());
    for (auto _ : state) {
        const std::vector<zu::SiteLine> lines = zu::ParseSiteLines(platform::ReadTextFile(list).value_or(""));
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_ReadSiteListWithHugeName)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// The site window opened on that list and its events handled (its list
// painted), then closed outside the timing.
void BM_OpenSiteWindowOnHugeName(benchmark::State& state) {
    bench::ProgramEnv run;
    WriteUserFile(run.env.folders.user, zu::kSiteListFileName, SiteListWithHugeName());
    const auto owner = std::make_unique<QWidget>();
    for (auto _ : state) {
        auto& window = static_cast<zu::FrmObs&>(zu::ShowToolWindow(zu::ToolWindowId::FrmObs, owner.get()));
        QApplication::processEvents();
        benchmark::DoNotOptimize(&window);
        state.PauseTiming();
        zu::ResetToolWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSiteWindowOnHugeName)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

}  // namespace

// With the heap as the sky-chart program sets it up first thing (large
// pages, big blocks from the heap), so the figures are the readers' own and
// not the machine's page faults.
int main(int argc, char** argv) {
    platform::PreferLargePagesForHeap(skydata::kLoadedTablesHeapBytes);
    return bench::RunQtBenchmarks(argc, argv);
}
