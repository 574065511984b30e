// libFuzzer target: zu's track cache "PathCache.dat" of the settings folder,
// read back at start instead of computing a long track again, and damaged by
// a disk or an editor like any file. The input is that file, beside a
// settings file whose track (Mars, daily, 2001 points) is long enough to be
// kept there; the seed corpus holds the file the program wrote for it. The
// track is asked for as the start-up load asks (a computation left for
// later, so a file not taken costs nothing); points the reader takes are
// then drawn into a chart as the start draws them, the settings loaded with
// the track module's hooks in place. Whatever the file holds there is no
// crash, sanitizer report or endless loop; the points taken are as many as
// the reader allows, each a point the computation could have made; and a
// file of other inputs or a damaged one is passed over.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "tools/fuzz/FuzzSupport.h"
#include "astro/JulianDay.h"
#include "chart/paper/SettingsChartProbe.h"
#include "platform/Fakes.h"
#include "platform/ImageSurface.h"
#include "platform/QtTestApp.h"
#include "zu/core/Tracks.h"

namespace {

const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path file = [] {
        const double start = astro::DateToJD(2008, 5, 20, 0, 0, 0);
        char first[32], last[32], now[32];
        std::snprintf(first, sizeof first, " %.1f", start);
        std::snprintf(last, sizeof last, " %.1f", start + 2000);
        std::snprintf(now, sizeof now, " %.4f", start + 1000.75);
        const std::pair<const char*, std::string> entries[] = {
            {"jd", now},        {"synctime", "false"}, {"SetPath1", first}, {"SetPath2", last},
            {"SetPath4", " 1"}, {"SetPath5", " 100"},  {"SetPath8", "D"},   {"SetPath11", "true"},
            {"PathObj", "P3\r\n"}, {"ViewPath", "true"}, {"mfov", " 180"},
        };
        std::string text;
        for (const auto& [key, value] : entries) text += "[" + std::string(key) + "]" + value + "[/" + key + "]\r\n";
        return tools::fuzz::WriteInput("settings/Default.cfg", reinterpret_cast<const std::uint8_t*>(text.data()),
                                       text.size());
    }();
    return file;
}

void AskAsTheStartDoes() {
    zu::ResetTrackModule();
    zu::TrackModule().LongWork = zu::PathWork::Later;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureQtApp();
    chart::probe::LoadSmallRealSky(std::filesystem::path(ZU_SOURCE_DIR) / "data");
    static platform::FakeEnv env;
    env.folders.user = tools::fuzz::WorkFolder() / "user";
    std::filesystem::create_directories(env.folders.user);
    // The settings loaded once, so that a track asked for directly has the
    // inputs of the load's.
    zu::InstallPathHooks();
    AskAsTheStartDoes();
    static platform::ImageSurface surface(200, 150);
    chart::probe::DrawChartFromSettingsFile(SettingsFile(), surface);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tools::fuzz::WriteInput("user/" + std::string(zu::kPathCacheFileName), data, size);
    AskAsTheStartDoes();
    skydata::PathState& paths = skydata::PathModule();
    zu::ComputePaths(paths.Settings);
    const zu::TrackState& track = zu::TrackModule();
    if (track.ComputedFor.empty()) {
        // Passed over: the computation is left for later, nothing is in force.
        tools::fuzz::Check(track.Pending && track.PathPoints.empty());
        return 0;
    }
    tools::fuzz::Check(track.PathPoints.size() <= zu::kMaxPathPoints);
    for (const zu::PathPoint& p : track.PathPoints) {
        tools::fuzz::Check(std::isfinite(p.RA) && std::isfinite(p.Dec) && std::isfinite(p.TailRA) &&
                           std::isfinite(p.TailDec));
        tools::fuzz::Check(p.FirstOfBody <= 1 && p.NewLine <= 1 && (p.HasTail == 0 || p.HasTail == 1));
    }
    // The start: the settings load asks for the same track, which is in
    // force already, projects it, and the chart is drawn with it.
    static platform::ImageSurface surface(200, 150);
    chart::probe::DrawChartFromSettingsFile(SettingsFile(), surface);
    return 0;
}
