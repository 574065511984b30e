// libFuzzer target: zu's track cache "PathCache.dat" of the settings folder,
// read back at start instead of computing a long track again, and damaged by
// a disk or an editor like any file. The input is that file, beside a
// settings file whose track (Mars, daily, 2001 points) is long enough to be
// kept there; the seed corpus holds the file the program wrote for it
// (tools/fuzz/make-seeds.sh). The
// track is asked for as the start-up load asks (a computation left for
// later, so a file not taken costs nothing); points the reader takes are
// then drawn into a chart as the start draws them, the settings loaded with
// the track module's hooks in place. Whatever the file holds there is no
// crash, sanitizer report or endless loop; the points taken are as many as
// the reader allows, each a point the computation could have made; and a
// file of other inputs or a damaged one is passed over.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/fuzz/FuzzSupport.h"
#include "tools/fuzz/TrackSettings.h"
#include "chart/paper/SettingsChartProbe.h"
#include "platform/Fakes.h"
#include "platform/ImageSurface.h"
#include "platform/QtTestApp.h"
#include "zu/core/Tracks.h"

namespace {

const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path file = [] {
        const std::string text = tools::fuzz::TrackSettingsText();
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
