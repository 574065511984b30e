#pragma once
// What a tool window asks of the main window and of the modules behind the
// chart, in one place: redrawing, menu marks, tracking, centring, the
// animation controls, and the recomputing steps the windows' apply handlers
// run in their fixed order. Tool windows call Host() and nothing else of the
// main window, so a test installs a RecordingChartHost
// (zu/core/RecordingChartHost.h) and checks the order of the calls while
// everything still happens. The main window's host (zu/main/DefaultChartHost.h)
// is handed down at the start of the program; the windows see only this
// declaration.
//
// The steps without arguments read what they need from the settings in
// force (skydata::CurrentSettings()): the chart time CurrentJD, the
// precession and proper-motion switches, Temperature, Pressure, AirExCoff,
// and the track settings of skydata::PathModule().
#include <string>

namespace zu {

// The designed interval of the animation timer Timer1, milliseconds.
inline constexpr int kTimer1Design_ms = 1000;

class ChartHost {
public:
    virtual ~ChartHost() = default;

    // ---- The main window (Form1). Each does nothing without one.
    // Draws the chart again (the one redraw entry).
    virtual void SetMapBox() = 0;
    // Menu check marks and toolbar states from the switches.
    virtual void FormSet() = 0;
    // Switches object tracking off.
    virtual void UnlockTrack() = 0;
    // Centres on a position of date (degrees) and redraws; false when the
    // user declined at a horizon prompt (zu/main/SkyFile.h). Works without a
    // main window too (the view centre changes, nothing is drawn). body_key
    // names a body that moves ("P", "C" or "A" and its index), whose transit
    // the prompt follows; "" for a fixed place.
    virtual bool CenterOnObject(double ra_deg, double dec_deg, const std::string& body_key = {}) = 0;
    // Chooses the time step by the item of the interval menu (0..12).
    virtual void mnuInterval_Click(int index) = 0;
    // Panel 4 of the status bar (progress texts); "" without a main window.
    virtual void SetStatusText(const std::string& text_utf8) = 0;
    virtual std::string StatusText() = 0;
    // Interval of the animation timer Timer1, milliseconds; 1000 (its
    // designed value) without a main window.
    virtual void SetTimer1Interval(int interval_ms) = 0;
    virtual int Timer1Interval() = 0;
    // Moves the chart time to jd_local (a local civil Julian day), as the
    // almanac windows do when the user accepts going to an event: CurrentJD,
    // the sidereal time of the chart moment by CalcLST with the site in
    // force, real-time mode off, then the redraw.
    virtual void MoveChartTime(double jd_local) = 0;

    // ---- Recomputing steps.
    // Mansion-star places for CurrentJD (J2000 with precession off).
    virtual void PrecessMansionStars() = 0;
    // Star vectors for CurrentJD with the given proper-motion switch.
    virtual void ComputeBscVectors(bool proper_motion) = 0;
    virtual void ComputeS2kVectors(bool proper_motion) = 0;
    // From the settings' Temperature and Pressure, and AirExCoff.
    virtual void BuildRefractionTable() = 0;
    virtual void BuildExtinctionTable() = 0;
    // Loads or releases the two user-catalogue slots (skydata/UserCatalogs.h)
    // and tells the user about lines the loads refused.
    virtual void CheckUserCatalogs() = 0;
    // Writes Default.cfg to the user folder, with the main window's present
    // size and state; false when the file is write-protected this run.
    // Throws platform::RunTimeError when it cannot be written.
    virtual bool SaveDefaultSettings() = 0;
    // The track module's hooks with skydata::PathModule().Settings; a long
    // computation shows its progress, and when the user stops it no points
    // are in force until the next request (TrackModule().Stopped,
    // zu/core/Tracks.h); ProjectPaths then draws none.
    virtual void ComputePaths() = 0;
    virtual void ProjectPaths() = 0;
};

// The host in force: the one a test installed, else the default host handed
// down at the start of the program (SetDefaultHost), else one that does
// nothing (no redraw, no centring, no recomputing).
ChartHost& Host();
// Hands down the default host; the program does it first thing
// (zu/main/DefaultChartHost.h), as does every test and benchmark program
// that links the windows. The caller keeps ownership.
void SetDefaultHost(ChartHost* host);
// Installs `host` (nullptr: the default again) and returns the host
// installed before (nullptr for the default). The caller keeps ownership.
ChartHost* SetHost(ChartHost* host);

// The dialogs' save: Host().SaveDefaultSettings(), a failure shown with its
// own message (critical icon, `title`) so the caller's remaining steps still
// run; the old file stays.
void SaveDefaultSettingsOrShow(const std::string& title);

}  // namespace zu
