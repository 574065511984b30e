/*
 * Keeps the host in force for the tool windows. A host installed by a test is used first, then the
 * default host handed down, then a host that does nothing. Both pointers live in one
 * function-local static. The hosts stay owned by their callers and must outlive the time they are
 * in force.
 */
#include "zu/core/ChartHost.h"

#include <utility>

#include "platform/RunTimeError.h"
#include "platform/Services.h"

namespace zu {
namespace {

// Stands in before a default host is handed down: there is no main window
// to draw or to mark, and nothing is recomputed.
class NoChartHost final : public ChartHost {
public:
    void SetMapBox() override {}
    void FormSet() override {}
    void UnlockTrack() override {}
    bool CenterOnObject(double, double, const std::string&) override { return false; }
    void mnuInterval_Click(int) override {}
    void SetStatusText(const std::string&) override {}
    std::string StatusText() override { return {}; }
    void SetTimer1Interval(int) override {}
    // Callers reading the interval without a main window get the designed 1000 ms rather than 0.
    int Timer1Interval() override { return kTimer1Design_ms; }
    void MoveChartTime(double) override {}
    void PrecessMansionStars() override {}
    void ComputeBscVectors(bool) override {}
    void ComputeS2kVectors(bool) override {}
    void BuildRefractionTable() override {}
    void BuildExtinctionTable() override {}
    void CheckUserCatalogs() override {}
    bool SaveDefaultSettings() override { return false; }
    void ComputePaths() override {}
    void ProjectPaths() override {}
};

struct Hosts {
    ChartHost* installed = nullptr;
    ChartHost* handed_down = nullptr;
};

// A function-local static is built on first use, so Host() works even when it is called during
// another static's initialisation.
Hosts& HostsInForce() {
    static Hosts hosts;
    return hosts;
}

}  // namespace

ChartHost& Host() {
    static NoChartHost none;
    const Hosts& hosts = HostsInForce();
    if (hosts.installed) return *hosts.installed;
    return hosts.handed_down ? *hosts.handed_down : none;
}

void SetDefaultHost(ChartHost* host) { HostsInForce().handed_down = host; }

// std::exchange hands back the previous host, so a test can restore it: old = SetHost(&recording);
// …; SetHost(old).
ChartHost* SetHost(ChartHost* host) { return std::exchange(HostsInForce().installed, host); }

// Only platform::RunTimeError is caught; any other exception still reaches the caller.
// SaveDefaultSettings' false result for a write-protected file is ignored.
void SaveDefaultSettingsOrShow(const std::string& title) {
    try {
        Host().SaveDefaultSettings();
    } catch (const platform::RunTimeError& error) {
        platform::MsgBox(error.what(), platform::MsgButtons::Ok, platform::MsgIcon::Critical, title);
    }
}

}  // namespace zu
