/*
 * Carries out the chart host's requests for the tool windows in one of two ways. Calls that need
 * the main window go to Form1::Instance(), and they do nothing, or return a fallback, while there
 * is no window. The rest call the data and astronomy modules with values read from
 * CurrentSettings() at the moment of the call, so any setting they use must be changed before the
 * call. InstallDefaultChartHost registers one instance for the life of the program.
 * SaveDefaultSettingsWithWindow copies the window's size and state into the settings and then
 * writes them.
 */
#include "zu/main/DefaultChartHost.h"

#include <QLabel>
#include <QTimer>

#include "astro/Atmosphere.h"
#include "astro/JulianDay.h"
#include "platform/Services.h"
#include "platform/UserFiles.h"
#include "skydata/Catalogs.h"
#include "skydata/PathBodies.h"
#include "skydata/Settings.h"
#include "skydata/Stars.h"
#include "skydata/StartupTables.h"
#include "skydata/UserCatalogs.h"
#include "zu/core/MainState.h"
#include "zu/core/Tracks.h"
#include "zu/main/Form1.h"
#include "zu/main/SkyFile.h"

namespace zu {

void InstallDefaultChartHost() {
    // A function-local static is built on the first call and lives until exit, so the pointer
    // given to SetDefaultHost stays valid, and later calls pass the same pointer again.
    static DefaultChartHost host;
    SetDefaultHost(&host);
}

bool SaveDefaultSettingsWithWindow(Form1* form) {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    if (form) {
        // A maximised or minimised window keeps the size it had when normal.
        const bool restored_geometry = form->isMaximized() || form->isMinimized();
        // normalGeometry() gives the size the window returns to, so a maximised window does not
        // save its screen-filling size.
        const QRect normal = restored_geometry ? form->normalGeometry() : form->geometry();
        // The size is stored in twips: a 600-pixel width is saved as 600 times kTwipsPerPixel.
        s.fwidth = normal.width() * kTwipsPerPixel;
        s.fheight = normal.height() * kTwipsPerPixel;
        // Only a maximised window saves 2; a minimised window is saved as 0, like a normal one.
        s.fstate = form->isMaximized() ? 2 : 0;
    }
    // The folder passed is the parent of the path UserFileToWrite gives for the default settings
    // file name.
    return skydata::SaveDefaultSettings(
        platform::UserFileToWrite(std::string(skydata::kDefaultSettingsFileName)).parent_path());
}

// ---- DefaultChartHost ----------------------------------------------------

void DefaultChartHost::SetMapBox() {
    if (Form1* form = Form1::Instance()) form->SetMapBox();
}

void DefaultChartHost::FormSet() {
    if (Form1* form = Form1::Instance()) form->FormSet();
}

void DefaultChartHost::UnlockTrack() {
    if (Form1* form = Form1::Instance()) form->UnlockTrack();
}

bool DefaultChartHost::CenterOnObject(double ra_deg, double dec_deg, const std::string& body_key) {
    return zu::CenterOnObject(ra_deg, dec_deg, body_key);
}

void DefaultChartHost::mnuInterval_Click(int index) {
    if (Form1* form = Form1::Instance()) form->mnuInterval_Click(index);
}

void DefaultChartHost::SetStatusText(const std::string& text_utf8) {
    Form1* form = Form1::Instance();
    // Panel 4 holds the status text; the explicit length keeps the whole byte string, with no
    // search for a terminator.
    if (form) form->SetPanel(4, QString::fromUtf8(text_utf8.data(), static_cast<qsizetype>(text_utf8.size())));
}

std::string DefaultChartHost::StatusText() {
    Form1* form = Form1::Instance();
    // Returns an empty string while there is no main window.
    return form ? form->Panel(4).toUtf8().toStdString() : std::string();
}

void DefaultChartHost::SetTimer1Interval(int interval_ms) {
    Form1* form = Form1::Instance();
    if (form && form->Timer1) form->Timer1->setInterval(interval_ms);
}

int DefaultChartHost::Timer1Interval() {
    Form1* form = Form1::Instance();
    // Returns the design interval when there is no window or no timer, so callers always get a
    // usable interval.
    return form && form->Timer1 ? form->Timer1->interval() : kTimer1Design_ms;
}

void DefaultChartHost::MoveChartTime(double jd_local) {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // CurrentJD must be stored before the next line, because CalcLST reads it back from the
    // settings.
    s.CurrentJD = jd_local;
    AppState().LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
    // Real-time mode is switched off so the chosen time is kept as set.
    s.RealTimeMode = false;
    // The qualified call runs this class's own SetMapBox without virtual dispatch, so the redraw
    // goes to the main window even through a derived host.
    DefaultChartHost::SetMapBox();
}

void DefaultChartHost::PrecessMansionStars() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // Precesses the mansion stars to the current date, with the calcprecession setting passed
    // along.
    skydata::PrecessMansionStars(skydata::StartupTables().MansionStarRA, s.CurrentJD, s.calcprecession);
}

void DefaultChartHost::ComputeBscVectors(bool proper_motion) {
    skydata::ComputeBscVectors(skydata::Catalogs(), skydata::CurrentSettings().CurrentJD, proper_motion);
}

void DefaultChartHost::ComputeS2kVectors(bool proper_motion) {
    skydata::ComputeS2kVectors(skydata::Catalogs(), skydata::CurrentSettings().CurrentJD, proper_motion);
}

void DefaultChartHost::BuildRefractionTable() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // Temperature and pressure are narrowed to float for the table builder.
    astro::BuildRefractionTable(static_cast<float>(s.Temperature), static_cast<float>(s.Pressure));
}

void DefaultChartHost::BuildExtinctionTable() { astro::BuildExtinctionTable(skydata::CurrentSettings().AirExCoff); }

void DefaultChartHost::CheckUserCatalogs() {
    const std::string notice = skydata::CheckUserCatalogs();
    // A message box appears only when the catalogue check returns a notice.
    if (!notice.empty()) platform::MsgBox(notice, platform::MsgButtons::Ok, platform::MsgIcon::Information, "zu");
}

bool DefaultChartHost::SaveDefaultSettings() { return SaveDefaultSettingsWithWindow(Form1::Instance()); }

void DefaultChartHost::ComputePaths() {
    skydata::PathState& paths = skydata::PathModule();
    // The windows' apply handlers: a long computation shows its progress.
    const PathWorkScope with_progress(PathWork::WithProgress);
    // Stopped is cleared before each computation starts.
    TrackModule().Stopped = false;
    // Both hooks are optional: with none set, the call does nothing.
    if (paths.Hooks.ComputePaths) paths.Hooks.ComputePaths(paths.Settings);
}

void DefaultChartHost::ProjectPaths() {
    skydata::PathState& paths = skydata::PathModule();
    if (paths.Hooks.ProjectPaths) paths.Hooks.ProjectPaths(paths.Settings);
}

}  // namespace zu
