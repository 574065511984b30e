#pragma once
// For tests: a chart host that logs what the tool windows ask of it, in
// order, and passes every call on to the host that was in force, so that
// everything still happens.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zu/core/ChartHost.h"

namespace zu {

// Logs every call in order, then passes it on. A call is logged as its name,
// with its arguments in parentheses where it has any, numbers in their
// shortest form: "SetMapBox", "CenterOnObject(90,0)" (a body that moves adds
// its key: "CenterOnObject(90,0,P8)"), "ComputeBscVectors(true)",
// "mnuInterval_Click(11)", "SetStatusText(세차운동 및 고유운동 계산 중...)",
// "SetTimer1Interval(500)", "MoveChartTime(2451545.5)".
// The getters StatusText and Timer1Interval are not logged.
class RecordingChartHost : public ChartHost {
public:
    // Installs itself as the host in force; the destructor puts back the one
    // it found.
    RecordingChartHost() : next_(Host()), previous_(SetHost(this)) {}
    ~RecordingChartHost() override { SetHost(previous_); }
    RecordingChartHost(const RecordingChartHost&) = delete;
    RecordingChartHost& operator=(const RecordingChartHost&) = delete;

    std::vector<std::string> calls;
    // The places handed to CenterOnObject, in order (degrees).
    struct Place {
        double ra_deg = 0, dec_deg = 0;
        std::string body_key;
    };
    std::vector<Place> centred;
    // When set, CenterOnObject answers this without passing it on (as if the
    // user had accepted or declined); otherwise the real centring runs.
    std::optional<bool> center_answer;

    void SetMapBox() override { Log("SetMapBox").SetMapBox(); }
    void FormSet() override { Log("FormSet").FormSet(); }
    void UnlockTrack() override { Log("UnlockTrack").UnlockTrack(); }
    bool CenterOnObject(double ra_deg, double dec_deg, const std::string& body_key = {}) override {
        Log("CenterOnObject(" + Shortest(ra_deg) + "," + Shortest(dec_deg) + (body_key.empty() ? "" : "," + body_key) +
            ")");
        centred.push_back(Place{ra_deg, dec_deg, body_key});
        if (center_answer) return *center_answer;
        return next_.CenterOnObject(ra_deg, dec_deg, body_key);
    }
    void mnuInterval_Click(int index) override {
        Log("mnuInterval_Click(" + std::to_string(index) + ")").mnuInterval_Click(index);
    }
    void SetStatusText(const std::string& text_utf8) override {
        Log("SetStatusText(" + text_utf8 + ")").SetStatusText(text_utf8);
    }
    std::string StatusText() override { return next_.StatusText(); }
    void SetTimer1Interval(int interval_ms) override {
        Log("SetTimer1Interval(" + std::to_string(interval_ms) + ")").SetTimer1Interval(interval_ms);
    }
    int Timer1Interval() override { return next_.Timer1Interval(); }
    void MoveChartTime(double jd_local) override { Log("MoveChartTime(" + Shortest(jd_local) + ")").MoveChartTime(jd_local); }
    void PrecessMansionStars() override { Log("PrecessMansionStars").PrecessMansionStars(); }
    void ComputeBscVectors(bool proper_motion) override {
        Log(proper_motion ? "ComputeBscVectors(true)" : "ComputeBscVectors(false)").ComputeBscVectors(proper_motion);
    }
    void ComputeS2kVectors(bool proper_motion) override {
        Log(proper_motion ? "ComputeS2kVectors(true)" : "ComputeS2kVectors(false)").ComputeS2kVectors(proper_motion);
    }
    void BuildRefractionTable() override { Log("BuildRefractionTable").BuildRefractionTable(); }
    void BuildExtinctionTable() override { Log("BuildExtinctionTable").BuildExtinctionTable(); }
    void CheckUserCatalogs() override { Log("CheckUserCatalogs").CheckUserCatalogs(); }
    bool SaveDefaultSettings() override { return Log("SaveDefaultSettings").SaveDefaultSettings(); }
    void ComputePaths() override { Log("ComputePaths").ComputePaths(); }
    void ProjectPaths() override { Log("ProjectPaths").ProjectPaths(); }

private:
    static std::string Shortest(double value) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        return buffer;
    }
    // Notes the call and gives the host it goes on to.
    ChartHost& Log(std::string call) {
        calls.push_back(std::move(call));
        return next_;
    }

    ChartHost& next_;
    ChartHost* previous_;
};

}  // namespace zu
