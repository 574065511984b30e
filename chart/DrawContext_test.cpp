#include "chart/DrawContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chart {
namespace {

// The program's sources recompute the tracks through the track module: its
// computation, then its projection, of the settings asked for; a drawing asks
// only for tracks that follow the chart.
TEST(DrawContextTest, TracksFollowingTheChartAreRecomputedThroughTheTrackModule) {
    const skydata::PathHooks saved = skydata::PathModule().Hooks;
    std::vector<std::string> calls;
    skydata::PathSettings followed, fixed;
    followed.SyncWithChart = true;
    skydata::PathModule().Hooks.ComputePaths = [&](const skydata::PathSettings& s) {
        calls.push_back(&s == &followed ? "compute" : "compute other");
    };
    skydata::PathModule().Hooks.ProjectPaths = [&](const skydata::PathSettings& s) {
        calls.push_back(&s == &followed ? "project" : "project other");
    };
    const ChartSources sources = ModuleSources();
    EXPECT_EQ(sources.path_lists, &PathLists());
    SyncTracks(sources, followed);
    EXPECT_EQ(calls, (std::vector<std::string>{"compute", "project"}));
    calls.clear();
    SyncTracks(sources, fixed);
    EXPECT_TRUE(calls.empty());
    // Sources without a recomputation draw the tracks as they are.
    SyncTracks(ChartSources{}, followed);
    EXPECT_TRUE(calls.empty());
    skydata::PathModule().Hooks = saved;
}

}  // namespace
}  // namespace chart
