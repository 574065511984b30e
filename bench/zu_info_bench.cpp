// The information windows rebuild their text on every activation: one
// refresh of the object window for a planet and for a bright star, and one
// click on a planet in the solar-system body window, over the real data of
// the program folder; F9's whole opening of the solar-system body window
// with a comet list of 700,000 comets, as a large Comet.txt gives, and with
// 1,400,000 asteroids besides (about the catalogue of minor planets); in
// that window the list of a kind chosen and moved through over those lists;
// the same lists in the object search window's category tab and in the
// track window's kinds; the object search window's opening, its category
// 소행성 chosen, and each key typed into its name box over both lists. Run
// from build/bin.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "bench/QtBenchSupport.h"
#include "platform/QtTestApp.h"
#include "skydata/Settings.h"
#include "zu/core/MainState.h"
#include "zu/core/ToolWindows.h"
#include "zu/main/Startup.h"
#include "zu/search/FindWindow.h"
#include "zu/search/InfoWindows.h"
#include "zu/tracks/TrackWindow.h"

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
    window.ListPl->setCurrentIndex(window.ListPl->model()->index(5, 0));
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

// The k-th provisional designation of an asteroid ("2019 AB12"), a
// different one for each k below 35 * 24 * 25 * 250, in a scattered order.
std::string Designation(int k) {
    constexpr const char* kHalfMonths = "ABCDEFGHJKLMNOPQRSTUVWXY";
    constexpr const char* kSecondLetters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
    constexpr long kDesignations = 35L * 24 * 25 * 250;
    long n = (k * 1000003L) % kDesignations;
    const long cycle = n % 250;
    n /= 250;
    const char second = kSecondLetters[n % 25];
    n /= 25;
    const char half = kHalfMonths[n % 24];
    std::string text = std::to_string(1990 + n / 24) + " " + half + second;
    if (cycle > 0) text += std::to_string(cycle);
    return text;
}

// The name of the i-th of `count` asteroids as the catalogue of minor
// planets has them: about half numbered ("1 Ceres", the first 25,000 named,
// then "123456 (2001 AB12)"), the rest by provisional designation only
// ("(2019 AB12)").
std::string AsteroidName(int i, int count) {
    constexpr const char* kNames[] = {"Ceres", "Pallas", "Juno", "Vesta", "Astraea", "Hebe", "Iris", "Flora",
                                      "Metis", "Hygiea", "Parthenope", "Victoria", "Egeria", "Irene", "Eunomia"};
    constexpr int kNamed = 25000;
    std::string name;
    if (i < count * 53 / 100) name = std::to_string(i + 1) + " ";
    if (i < kNamed && !name.empty()) return name + kNames[i % std::size(kNames)];
    name += '(';
    name += Designation(i);
    name += ')';
    return name;
}

// An asteroid list of `count` main-belt asteroids named as the catalogue of
// minor planets names them (AsteroidName), each told apart by its name.
std::vector<astro::AsteroidElements> ManyAsteroids(int count) {
    std::vector<astro::AsteroidElements> list(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        astro::AsteroidElements& a = list[static_cast<std::size_t>(i)];
        a.a_au = 2.1 + 0.0001 * (i % 12000);
        a.e = 0.01 * (i % 30);
        a.Incl_deg = (i * 7) % 30;
        a.Node_deg = (i * 13) % 360;
        a.Peri_deg = (i * 17) % 360;
        a.M0_deg = (i * 19) % 360;
        a.Epoch_jd = 2459800.5;
        a.H = 8 + (i % 10);
        a.G = 0.15;
        a.EquinoxYear = 2000;
        a.Name = AsteroidName(i, count);
    }
    return list;
}

// The program's comet and asteroid lists swapped for long ones while a
// benchmark runs (a count of 0 keeps that kind's list), put back at its end,
// to be placed again when next asked.
class LongBodyLists {
public:
    LongBodyLists(int comets, int asteroids) : comets_(comets > 0), asteroids_(asteroids > 0) {
        astro::SmallBodyState& bodies = astro::SmallBodies();
        if (comets_) kept_comets_ = std::exchange(bodies.CometElementList, ManyComets(comets));
        if (asteroids_) kept_asteroids_ = std::exchange(bodies.AsteroidElementList, ManyAsteroids(asteroids));
    }
    ~LongBodyLists() {
        astro::SmallBodyState& bodies = astro::SmallBodies();
        if (comets_) {
            bodies.CometElementList = std::move(kept_comets_);
            bodies.CometMoment.reset();
        }
        if (asteroids_) {
            bodies.AsteroidElementList = std::move(kept_asteroids_);
            bodies.AsteroidMoment.reset();
        }
    }
    LongBodyLists(const LongBodyLists&) = delete;
    LongBodyLists& operator=(const LongBodyLists&) = delete;

private:
    const bool comets_, asteroids_;  // which lists were swapped
    std::vector<astro::CometElements> kept_comets_;
    std::vector<astro::AsteroidElements> kept_asteroids_;
};

// Whether the keys walked a list of comets or asteroids to its last row.
bool WalkedToItsEnd(const QListView& list) {
    const int rows = list.model()->rowCount();
    return rows > astro::kPlanetCount && list.currentIndex().row() == rows - 1;
}

// The memory the process holds (resident set), in megabytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double size_pages = 0, resident_pages = 0;
    statm >> size_pages >> resident_pages;
    return resident_pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// F9 on 700,000 comets (and, with a second argument, 1,400,000 asteroids)
// after the first: the positions of the moment are computed, the window is
// made, filled and measured for its widest name.
void BM_FrmPInfoOpenManyComets(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    { zu::FrmPInfo first(nullptr); }
    for (auto _ : state) {
        zu::FrmPInfo window(nullptr);
        benchmark::DoNotOptimize(window.LPName->minimumWidth());
    }
    state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_FrmPInfoOpenManyComets)
    ->Args({700000, 0})
    ->Args({700000, 1400000})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// In the open window (the list of the planets chosen) the kind is chosen
// with Down from the kind box, Tab goes into the list (choosing its first
// body), and Down, PageDown and End move through it, each showing its body;
// Up in the box then lists the planets again.
void WalkKind(benchmark::State& state, int kind) {
    zu::FrmPInfo window(nullptr);
    platform::ShowActive(window);
    const auto rows = [&window] { return window.ListPl->model()->rowCount(); };
    for (auto _ : state) {
        window.Combo1->setFocus(Qt::TabFocusReason);
        for (int n = 0; n < kind; ++n) platform::PressWindowKey(window, Qt::Key_Down);
        platform::PressWindowKey(window, Qt::Key_Tab);
        for (const int key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) platform::PressWindowKey(window, key);
        state.PauseTiming();
        if (!WalkedToItsEnd(*window.ListPl))
            state.SkipWithError("the list was not walked to its end");
        state.counters["bodies"] = static_cast<double>(rows());
        window.Combo1->setFocus(Qt::TabFocusReason);
        for (int n = 0; n < kind; ++n) platform::PressWindowKey(window, Qt::Key_Up);
        state.ResumeTiming();
    }
}

void BM_FrmPInfoWalkManyComets(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(static_cast<int>(state.range(0)), 0);
    WalkKind(state, 1);
}
BENCHMARK(BM_FrmPInfoWalkManyComets)
    ->Arg(70000)
    ->Arg(700000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FrmPInfoWalkManyAsteroids(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(0, static_cast<int>(state.range(0)));
    WalkKind(state, 2);
}
BENCHMARK(BM_FrmPInfoWalkManyAsteroids)
    ->Arg(140000)
    ->Arg(1400000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The object search window open on its category tab: the category is chosen
// with Down from the one before it, the list takes the keys and Down,
// PageDown and End move through it, each showing its body in the panel.
void WalkFindCategory(benchmark::State& state, int category) {
    zu::FrmFind window(nullptr);
    platform::ShowActive(window);
    window.TabStrip1->setCurrentIndex(1);
    const auto rows = [&window] { return window.List3->model()->rowCount(); };
    for (auto _ : state) {
        window.Combo6->setFocus(Qt::TabFocusReason);
        window.Combo6->setCurrentIndex(category - 1);
        platform::PressWindowKey(window, Qt::Key_Down);
        window.List3->setFocus(Qt::TabFocusReason);
        for (const int key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) platform::PressWindowKey(window, key);
        state.PauseTiming();
        if (!WalkedToItsEnd(*window.List3)) {
            state.SkipWithError("the list was not walked to its end");
            break;
        }
        state.counters["bodies"] = static_cast<double>(rows());
        state.ResumeTiming();
    }
}

void BM_FrmFindWalkManyComets(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(static_cast<int>(state.range(0)), 0);
    WalkFindCategory(state, 5);
}
BENCHMARK(BM_FrmFindWalkManyComets)
    ->Arg(70000)
    ->Arg(700000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FrmFindWalkManyAsteroids(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(0, static_cast<int>(state.range(0)));
    WalkFindCategory(state, 6);
}
BENCHMARK(BM_FrmFindWalkManyAsteroids)
    ->Arg(140000)
    ->Arg(1400000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// 찾기 opened over 700,000 comets and 1,400,000 asteroids after the first
// opening: the positions of the moment are kept, the window is made and
// prepared for the names typed.
void BM_FrmFindOpenBothLists(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(700000, 1400000);
    { zu::FrmFind first(nullptr); }
    for (auto _ : state) {
        zu::FrmFind window(nullptr);
        benchmark::DoNotOptimize(window.txtObjName);
    }
    state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_FrmFindOpenBothLists)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// 찾기 open on its category tab over 700,000 comets and 1,400,000
// asteroids, 태양계 천체(혜성) chosen: Down in the category box chooses
// 태양계 천체(소행성), which lists every placed asteroid and shows the first.
void BM_FrmFindChooseAsteroidsOverBothLists(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(700000, 1400000);
    zu::FrmFind window(nullptr);
    platform::ShowActive(window);
    window.TabStrip1->setCurrentIndex(1);
    window.Combo6->setFocus(Qt::TabFocusReason);
    for (auto _ : state) {
        state.PauseTiming();
        window.Combo6->setCurrentIndex(5);
        window.Combo6_Click();
        state.ResumeTiming();
        platform::PressWindowKey(window, Qt::Key_Down);
        state.PauseTiming();
        if (window.List3->model()->rowCount() < 1000000) {
            state.SkipWithError("the asteroids were not listed");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_FrmFindChooseAsteroidsOverBothLists)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// 찾기 open over 700,000 comets and 1,400,000 asteroids, its name box
// holding `before` as typed there key by key: one more key is pressed, and
// the names holding the text are found and listed. `lines` counts them.
void BM_FrmFindTypeOverBothLists(benchmark::State& state, const char* before, int key, const char* text) {
    InfoFixture f;
    const LongBodyLists lists(700000, 1400000);
    zu::FrmFind window(nullptr);
    platform::ShowActive(window);
    window.txtObjName->setFocus(Qt::TabFocusReason);
    const QString typed = QString::fromUtf8(before);
    for (auto _ : state) {
        state.PauseTiming();
        window.txtObjName->clear();
        platform::TypeWindowText(window, typed);
        state.ResumeTiming();
        platform::PressWindowKey(window, key, QString::fromUtf8(text));
        state.PauseTiming();
        state.counters["lines"] = window.ListFind->model()->rowCount();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = ResidentMegabytes();
}
// The first key typed into 찾기 just opened over both lists: what it finds
// is laid out in memory the window has not used before.
void BM_FrmFindFirstKeyOverBothLists(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(700000, 1400000);
    { zu::FrmFind first(nullptr); }
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<zu::FrmFind>(nullptr);
        platform::ShowActive(*window);
        window->txtObjName->setFocus(Qt::TabFocusReason);
        state.ResumeTiming();
        platform::PressWindowKey(*window, Qt::Key_1, QStringLiteral("1"));
        state.PauseTiming();
        state.counters["lines"] = window->ListFind->model()->rowCount();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_FrmFindFirstKeyOverBothLists)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, first_digit_1, "", Qt::Key_1, "1")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, then_2, "1", Qt::Key_2, "2")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, then_3, "12", Qt::Key_3, "3")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, then_4, "123", Qt::Key_4, "4")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, backspace_from_123, "123", Qt::Key_Backspace, "")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, first_letter_a, "", Qt::Key_A, "a")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, then_b, "a", Qt::Key_B, "b")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, blank_after_2019, "2019", Qt::Key_Space, " ")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, then_a_after_2019_blank, "2019 ", Qt::Key_A, "a")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, then_b_after_2019_a, "2019 a", Qt::Key_B, "b")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrmFindTypeOverBothLists, then_s_after_ceres, "cere", Qt::Key_S, "s")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The object search window open on its name box holding "C": "/" is typed,
// and the names holding "C/" (every comet) are found and listed.
void BM_FrmFindTypeManyComets(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(static_cast<int>(state.range(0)), 0);
    {
        zu::FrmFind window(nullptr);
        platform::ShowActive(window);
        window.txtObjName->setFocus(Qt::TabFocusReason);
        for (auto _ : state) {
            state.PauseTiming();
            window.txtObjName->setText(QStringLiteral("C"));
            state.ResumeTiming();
            platform::PressWindowKey(window, Qt::Key_Slash, QStringLiteral("/"));
            state.PauseTiming();
            const int rows = window.ListFind->model()->rowCount();
            if (rows < state.range(0)) {
                state.SkipWithError("not every comet was listed");
                break;
            }
            state.counters["lines"] = rows;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrmFindTypeManyComets)
    ->Arg(70000)
    ->Arg(700000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The track window open: the kind is chosen by its button, the list takes
// the keys, Down, PageDown and End move through it and Space chooses the
// last body; the planets' button then keeps that choice and lists the
// planets again.
void WalkTrackKind(benchmark::State& state, int kind) {
    zu::FrmPath window(nullptr);
    platform::ShowActive(window);
    const auto rows = [&window] { return window.List1->model()->rowCount(); };
    for (auto _ : state) {
        window.optkind[static_cast<std::size_t>(kind)]->click();
        window.List1->setFocus(Qt::TabFocusReason);
        for (const int key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) platform::PressWindowKey(window, key);
        platform::PressWindowKey(window, Qt::Key_Space, QStringLiteral(" "));
        state.PauseTiming();
        if (!WalkedToItsEnd(*window.List1)) {
            state.SkipWithError("the list was not walked to its end");
            break;
        }
        state.counters["bodies"] = static_cast<double>(rows());
        state.ResumeTiming();
        window.optkind[0]->click();
    }
}

void BM_FrmPathWalkManyComets(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(static_cast<int>(state.range(0)), 0);
    WalkTrackKind(state, 1);
}
BENCHMARK(BM_FrmPathWalkManyComets)
    ->Arg(70000)
    ->Arg(700000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FrmPathWalkManyAsteroids(benchmark::State& state) {
    InfoFixture f;
    const LongBodyLists lists(0, static_cast<int>(state.range(0)));
    WalkTrackKind(state, 2);
}
BENCHMARK(BM_FrmPathWalkManyAsteroids)
    ->Arg(140000)
    ->Arg(1400000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
