#include "zu/main/SkyFile.h"

#include <cmath>

#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/RiseSet.h"
#include "chart/DrawContext.h"
#include "chart/Projector.h"
#include "chart/ViewSetup.h"
#include "platform/Services.h"
#include "zu/core/MainState.h"
#include "zu/main/Form1.h"
#include "zu/main/ObjectEvents.h"
#include "zu/main/ObjectPosition.h"
#include "zu/main/Pick.h"

namespace zu {
namespace {

constexpr double kCentreOffset_deg = 0.001;

const char* const kFindTitle = "찾기";
const char* const kBelowQuestion =
    "찾으려는 대상이 지평선 아래에 있습니다. 지평선 아래쪽을 표시할 수 있도록 하겠습니까?";
const char* const kTransitQuestion =
    "그러면, 해당 천체가 남중하는 시각으로 맞추시겠습니까?\r\n'컴퓨터 시계에 맞추기' 기능이 해제됩니다.";
const char* const kNeverRisesQuestion =
    "찾으려는 대상은 항은권에 있습니다. 지평선 아래쪽을 표시할 수 있도록 하겠습니까?";

// The day is named by its noon, clear of any rounding at midnight.
std::string NoTransitMessage(double jd_local) {
    return "해당 천체는 " + astro::ShortDateText(astro::RoundToHalf(jd_local) + 0.5, 3) +
           "에는 남중하지 않습니다.\r\n시각을 바꾸지 않았습니다.";
}

bool AskYes(const char* text) {
    return platform::MsgBox(text, platform::MsgButtons::YesNo, platform::MsgIcon::Question, kFindTitle) ==
           platform::MsgAnswer::Yes;
}

// Hours of local time of the transit on the civil day of jd_local, or a
// negative value for none (ObjectEvents: a star's place holds for the whole
// day; a body that moves has the transit every window shows for it).
double TransitHours(double jd_local, double ra_deg, double dec_deg, std::string_view body_key) {
    return ObjectEvents(body_key, jd_local, astro::EquatorialPlace{ra_deg, dec_deg})->transit_h;
}

}  // namespace

skydata::SettingsLoadStatus OpenSkyFile(const std::filesystem::path& path) {
    // The store reads a missing file as an empty one, which would put every
    // setting back to its default; a chart file that is gone (deleted after
    // it was chosen) must leave the chart as it is.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return skydata::SettingsLoadStatus::Missing;
    return skydata::LoadSettings(path, skydata::SettingsWindowKeys::Excluded);
}

std::string OpenedSkyFileNotice(const std::filesystem::path& path) {
    const skydata::SettingsState& loaded = skydata::SettingsModule();
    return skydata::LoadedFileNotice(path, loaded.DamagedKeys, loaded.LoadedEncoding,
                                     skydata::SettingsWindowKeys::Excluded);
}

void SaveSkyFile(const std::filesystem::path& path) {
    skydata::SaveSettings(path, skydata::SettingsWindowKeys::Excluded);
}

bool CenterOnObject(double ra_deg, double dec_deg, std::string_view body_key) {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    MainState& state = AppState();
    if (chart::IsHorizontalView(s.ViewCoordSys)) {
        double az = 0, alt = 0;
        astro::EquatorialToHorizontal(ra_deg, dec_deg, state.LocalSiderealTime, s.lat, az, alt);
        // Only what the chart draws counts as shown below the horizon.
        bool accepted = alt >= 0 || s.underhorizon == 1;
        if (!accepted) {
            if (AskYes(kBelowQuestion)) {
                s.underhorizon = 1;
                accepted = true;
            } else if (std::fabs(dec_deg) <= 90 - std::fabs(s.lat)) {
                if (AskYes(kTransitQuestion)) {
                    const double transit = TransitHours(s.CurrentJD, ra_deg, dec_deg, body_key);
                    // A day without a transit (the Moon's, now and then) keeps
                    // the time, says so, and the object is not centred.
                    if (!IsEventHour(transit)) {
                        platform::MsgBox(NoTransitMessage(s.CurrentJD), platform::MsgButtons::Ok,
                                         platform::MsgIcon::Information, kFindTitle);
                    } else {
                        s.CurrentJD = astro::RoundToHalf(s.CurrentJD) + transit / astro::kHoursPerDay;
                        state.LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
                        // A body that moves is centred where it is at its transit.
                        if (const auto place = GetObjectPosition(body_key)) {
                            ra_deg = place->RA_deg;
                            dec_deg = place->Dec_deg;
                        }
                        s.RealTimeMode = false;
                        accepted = true;
                    }
                }
            } else if (AskYes(kNeverRisesQuestion)) {
                s.underhorizon = 1;
                accepted = true;
            }
        }
        if (!accepted) return false;
    }

    CentreViewOn(ra_deg, dec_deg, kCentreOffset_deg);
    if (Form1* form = Form1::Instance()) {
        form->FormSet();
        form->SetMapBox();
    }
    return true;
}

void CentreViewOn(double ra_deg, double dec_deg, double offset_deg) {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // Where the chart draws the place, by the chart's own mapping: in the
    // horizontal view its refraction lifts the altitude as every drawn
    // point is lifted.
    double lon = 0, lat = 0;
    chart::ViewPlaceOf(ChartViewNow(), s, ra_deg, dec_deg, lon, lat);
    s.ViewCenterX = lon + offset_deg;
    s.ViewCenterY = lat + offset_deg;
}

}  // namespace zu
