// Compiled into every program that links zu's windows (the program, its
// tests and benchmarks, the tools): before main() runs, the main window hands
// down to the rooms below it what they reach only through their seams, the
// default chart host (zu/core/ChartHost.h) and the maker of every tool window
// (zu/core/ToolWindows.h).
#include "zu/main/DefaultChartHost.h"
#include "zu/main/ToolWindowMaker.h"

namespace zu {
namespace {

[[maybe_unused]] const bool kSeamsHandedDown = [] {
    InstallDefaultChartHost();
    InstallToolWindowMaker();
    return true;
}();

}  // namespace
}  // namespace zu
