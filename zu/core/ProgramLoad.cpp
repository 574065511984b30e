#include "zu/core/ProgramLoad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "astro/Atmosphere.h"
#include "astro/JulianDay.h"
#include "astro/OrbitElements.h"
#include "astro/Planets.h"
#include "astro/SkySettings.h"
#include "orbsolve/OrbsolveLoader.h"
#include "platform/Guard.h"
#include "platform/Memory.h"
#include "platform/RunTimeError.h"
#include "platform/Services.h"
#include "platform/UserFiles.h"
#include "skydata/Catalogs.h"
#include "skydata/Constellations.h"
#include "skydata/DeepSky.h"
#include "skydata/DrawnLine.h"
#include "skydata/Elements.h"
#include "skydata/LoadLog.h"
#include "skydata/MapPoint.h"
#include "skydata/MilkyWay.h"
#include "skydata/PathBodies.h"
#include "skydata/Settings.h"
#include "skydata/StarNames.h"
#include "skydata/Stars.h"
#include "skydata/StartupTables.h"
#include "skydata/UserCatalogs.h"
#include "zu/core/MainState.h"
#include "zu/core/Tracks.h"

namespace zu {
namespace {

std::vector<std::string>& Notices() {
    static std::vector<std::string> notices;
    return notices;
}

// What LoadStatusText says, written by the load's thread and read by the
// splash's.
struct LoadStatus {
    std::mutex lock;
    std::string text;
};

LoadStatus& Status() {
    static LoadStatus status;
    return status;
}

void SetLoadStatus(std::string text) {
    const std::lock_guard<std::mutex> hold(Status().lock);
    Status().text = std::move(text);
}

// "<file> 읽는 중..." and, when the size is known, the share read.
void SetReadingStatus(const std::string& file_name, std::uint64_t bytes_read = 0, std::uint64_t bytes_total = 0) {
    std::string text = file_name;
    text += " 읽는 중...";
    if (bytes_total > 0) text.append(" ").append(std::to_string(bytes_read * 100 / bytes_total)).append("%");
    SetLoadStatus(std::move(text));
}

// Cleared however the load ends.
struct LoadStatusScope {
    LoadStatusScope() = default;
    LoadStatusScope(const LoadStatusScope&) = delete;
    LoadStatusScope& operator=(const LoadStatusScope&) = delete;
    ~LoadStatusScope() { SetLoadStatus({}); }
};

bool& WithoutSettings() {
    static bool without = false;
    return without;
}

// A damaged line or record in a data file stops the start-up like a missing
// file: a chart drawn from half a catalogue would look right and be wrong.
void StopOnDamagedData(const skydata::LoadLog& log) {
    if (log.Problems.empty()) return;
    throw platform::RunTimeError(skydata::ProblemsNotice("데이터 파일이 손상되었습니다:", log.Problems));
}

// Users edit the comet and asteroid files (new comets are added by hand): a
// damaged line costs that line alone, and the lines skipped are told once,
// after the chart shows.
void NoteSkippedElements(const skydata::LoadLog& log) {
    if (log.Problems.empty()) return;
    Notices().push_back(skydata::ProblemsNotice("궤도 요소 파일에서 읽지 못한 부분을 건너뛰었습니다:", log.Problems));
}

// The orbit solver library is bound on its first use. Without it every
// redraw that shows a comet or an asteroid fails again, and a failed redraw
// takes back the switch that would hide them: a broken installation is
// reported now, by the library's name, like a missing data file.
void BindOrbitSolver() {
    KeplerCometBlock comet{};
    comet.q_au = 1;
    comet.e = 1;
    orbsolve::CallKeplerComet(comet);
    KeplerAsteroidBlock asteroid{};
    asteroid.a_au = 1;
    orbsolve::CallKeplerAsteroid(asteroid);
}

// The settings name the constellations whose figures and boundaries are
// shown; an absent filter shows every one.
void ApplyConstFilters(const skydata::ConstFilterTexts& filters) {
    skydata::ConstellationState& c = skydata::Constellations();
    const auto apply = [](const std::optional<std::string>& text, std::vector<skydata::ConstDataRecord>& data,
                          bool boundary) {
        if (text) {
            skydata::SetConstFilter(*text, data, boundary);
        } else {
            for (auto& row : data) (boundary ? row.ShowBoundary : row.ShowFigure) = 1;
        }
    };
    apply(filters[0], c.E.Data, false);
    apply(filters[1], c.W.Data, false);
    apply(filters[2], c.O.Data, false);
    apply(filters[3], c.W.Data, true);
    skydata::ApplyConstFilter(c.E.Data, c.E.Labels, c.E.Lines);
    skydata::ApplyConstFilter(c.W.Data, c.W.Labels, c.W.Lines);
    skydata::ApplyConstFilter(c.O.Data, c.O.Labels, c.O.Lines);
    skydata::ApplyBoundFilter(c.W.Data, c.BoundaryPoint);
}

// A set without data has no flags to report: its filter text must not be
// saved as "hide every figure" over what the user chose.
skydata::ConstFilterTexts CurrentConstFilters() {
    const skydata::ConstellationState& c = skydata::Constellations();
    const auto filter = [](const std::vector<skydata::ConstDataRecord>& data, bool boundary) {
        return data.empty() ? std::nullopt : std::optional<std::string>(skydata::GetConstFilter(data, boundary));
    };
    return {filter(c.E.Data, false), filter(c.W.Data, false), filter(c.O.Data, false), filter(c.W.Data, true)};
}

void InstallDataHooks() {
    skydata::SettingsHooks& hooks = skydata::SettingsModule().Hooks;
    hooks.ApplyConstFilters = ApplyConstFilters;
    hooks.GetConstFilters = CurrentConstFilters;
    // Nothing may wait for the user while loading; shown once the chart is up.
    hooks.ShowMessage = [](const std::string&, const std::string& text) { Notices().push_back(text); };
    InstallPathHooks();
}

}  // namespace

std::string LoadStatusText() {
    const std::lock_guard<std::mutex> hold(Status().lock);
    return Status().text;
}

std::vector<std::string> TakeStartupNotices() {
    std::vector<std::string> taken;
    taken.swap(Notices());
    return taken;
}

bool LoadedWithoutSettings() { return WithoutSettings(); }

void LoadProgramState(const std::filesystem::path& dir) {
    namespace sd = skydata;
    MainState& state = AppState();
    sd::LoadLog log;
    const LoadStatusScope status;

    // 1.-4. Counters, the planet table, empty lists, the presets the
    // settings may override.
    state.DrawCount = 0;
    state.DrawTimeTotal = 0;
    astro::InitPlanetTable();
    sd::ClearMapPoints();
    astro::SmallBodies().Reset();
    sd::CurrentSettings() = sd::SettingsSnapshot{};
    sd::MapPointModule().MapPointsShown = true;
    sd::DrawnLineModule().DrawnLinesShown = true;
    sd::DrawnLineModule().DrawnLines.assign(1, sd::DrawnLine{});
    sd::ClearPathBodies(sd::PathModule().PathBodyList);

    // 5.-8. Milky Way, boundaries and the three constellation systems.
    sd::ConstellationState& c = sd::Constellations();
    c = sd::ConstellationState{};
    c.MilkyWayPoint = sd::LoadMilkyWay(dir, log);
    c.BoundaryPoint = sd::LoadConstBounds(dir, log);
    sd::ConstellationSystem* systems[] = {&c.W, &c.E, &c.O};
    const char letters[] = {'W', 'E', 'O'};
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string("cline") + letters[i] + ".dat";
        systems[i]->Lines = sd::LoadConstLines(dir / name, name, log);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string("clabel") + letters[i] + ".dat";
        systems[i]->Labels = sd::LoadConstLabels(dir / name, name, log);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string("ConstData") + letters[i] + ".dat";
        systems[i]->Data = sd::LoadConstData(dir / name, name, log);
    }

    // 9. Orbital elements, and the solver library that places them.
    // Users keep long lists (the whole catalogue of minor planets): the
    // splash says how far they are read.
    sd::LoadLog element_log;
    sd::ElementReading reading;
    reading.progress = [](const std::string& name, std::uint64_t read, std::uint64_t total) {
        SetReadingStatus(name, read, total);
    };
    sd::LoadAsteroids(dir, element_log, reading);
    sd::LoadComets(dir, element_log, reading);
    SetLoadStatus({});
    NoteSkippedElements(element_log);
    BindOrbitSolver();

    // 10.-11. Styles, then the settings that override them.
    sd::InitStyleDefaults(sd::StartupTables().Styles);
    InstallDataHooks();
    // Nothing is written before the whole load has succeeded.
    TrackModule().HoldDiskWrite = true;
    {
        // The load runs away from the windows: tracks that take long are
        // computed once the chart is up (ComputePendingPaths).
        const PathWorkScope later(PathWork::Later);
        SetReadingStatus(std::string(sd::kDefaultSettingsFileName));
        // None there, or one that cannot be used: every default, a first
        // start's.
        WithoutSettings() =
            sd::LoadDefaultSettings(platform::UserFileToRead(std::string(sd::kDefaultSettingsFileName)).parent_path()) !=
            sd::SettingsLoadStatus::Loaded;
    }
    SetLoadStatus({});
    sd::SettingsSnapshot& s = sd::CurrentSettings();

    // 12. Tables that read the settings.
    sd::CatalogState& catalogs = sd::Catalogs();
    catalogs = sd::CatalogState{};
    c.PosTable = sd::LoadConstPosTable(dir, log);
    sd::LoadBrightStars(catalogs, dir, s.CurrentJD, s.calcpropermotion, log);
    sd::LoadSky2000Stars(catalogs, dir, s.CurrentJD, s.calcpropermotion, log);
    sd::LoadDeepSky(catalogs, dir, log);
    StopOnDamagedData(log);
    sd::ComputeDsoVectors(catalogs);
    const double stars_jd = s.CurrentJD;

    // 13. The zone in force follows the standard zone and summer time.
    astro::SetSiteZone(s, s.timezone2, s.summertime);

    // 14.-15. Labels, user catalogues, mansions, star names.
    sd::BuildConstLabels(c.W.Labels, c.W.Data, s.viewcname);
    sd::BuildConstLabels(c.E.Labels, c.E.Data, s.viewcname);
    sd::BuildConstLabels(c.O.Labels, c.O.Data, s.viewcname);
    // Lines the catalogues refused are told once the chart is up.
    if (std::string notice = sd::CheckUserCatalogs(); !notice.empty()) Notices().push_back(std::move(notice));
    sd::InitGanzhiAndMansionStars(sd::StartupTables().MansionStarRA);
    sd::PrecessMansionStars(sd::StartupTables().MansionStarRA, s.CurrentJD, s.calcprecession);
    sd::LoadStarNames(catalogs, dir, log);
    StopOnDamagedData(log);
    sd::LinkStarNames(catalogs);

    // 16. Atmosphere tables for the site.
    astro::BuildExtinctionTable(s.AirExCoff);
    astro::BuildRefractionTable(static_cast<float>(s.Temperature), static_cast<float>(s.Pressure));

    // 17.-22. The chart time and what follows from it.
    if (s.RealTimeMode) s.CurrentJD = ClockJDInZone(s.timezone);
    state.LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
    state.EventStepOffset = 0;
    state.EventStepCode = kStartEventStepCode;
    state.TimeStep = kStartTimeStep_days;
    state.CustomStep = kStartCustomStep_days;
    astro::SetChartTimeState(s.CurrentJD, s.timezone);
    // The year the star vectors were computed for, so the first redraw
    // recomputes them when the clock moved the chart into another year.
    state.ChartYear.Stars = static_cast<int>(std::floor(astro::JDToYear(stars_jd)));
    state.ChartYear.Now = static_cast<int>(std::floor(astro::JDToYear(s.CurrentJD)));
    WriteHeldPaths();
}

}  // namespace zu
