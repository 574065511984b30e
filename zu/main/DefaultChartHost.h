#pragma once
// The main window's chart host: what the tool windows ask of the main window
// (zu/core/ChartHost.h) done by the main window and the modules behind it.
#include <string>

#include "zu/core/ChartHost.h"

namespace zu {

class Form1;

// Forwards to Form1::Instance() and to the modules. Each call to the main
// window does nothing without one.
class DefaultChartHost : public ChartHost {
public:
    void SetMapBox() override;
    void FormSet() override;
    void UnlockTrack() override;
    bool CenterOnObject(double ra_deg, double dec_deg, const std::string& body_key = {}) override;
    void mnuInterval_Click(int index) override;
    void SetStatusText(const std::string& text_utf8) override;
    std::string StatusText() override;
    void SetTimer1Interval(int interval_ms) override;
    int Timer1Interval() override;
    void MoveChartTime(double jd_local) override;
    void PrecessMansionStars() override;
    void ComputeBscVectors(bool proper_motion) override;
    void ComputeS2kVectors(bool proper_motion) override;
    void BuildRefractionTable() override;
    void BuildExtinctionTable() override;
    void CheckUserCatalogs() override;
    bool SaveDefaultSettings() override;
    void ComputePaths() override;
    void ProjectPaths() override;
};

// Hands a DefaultChartHost down as the default host (SetDefaultHost).
void InstallDefaultChartHost();

// Writes Default.cfg to the user folder with the present size and state of
// `form` (none when nullptr); the exit of the main window and the dialogs'
// apply share it. False when write-protected this run; throws
// platform::RunTimeError when the file cannot be written.
bool SaveDefaultSettingsWithWindow(Form1* form);

}  // namespace zu
