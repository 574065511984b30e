/*
 * Builds the go-to-coordinate window and turns its choice into an equatorial place of date, which
 * the chart host then centres on. BuildControls places fixed-position controls and wires the
 * buttons. Form_Load fills the boxes from the view centre and picks a frame, and Option1_Click
 * switches which group EnableCoordInputs leaves usable. On 찾기, Command1_Click asks GoToCoordinate
 * for TargetRA and TargetDec, unlocks tracking, centres the host and closes the window if the box
 * is ticked. Both combo lists depend on kReferencePoints and kFrames keeping the index order that
 * GoToCoordinate's switches expect.
 */
#include "zu/search/GoToWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <string>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/DeltaT.h"
#include "astro/Planets.h"
#include "astro/TextFormat.h"
#include "chart/Projector.h"
#include "chart/ViewSetup.h"
#include "platform/Guard.h"
#include "skydata/ConfigStore.h"
#include "skydata/Settings.h"
#include "skydata/TraditionalText.h"
#include "ui/KeyboardNavigation.h"
#include "ui/ToolControls.h"
#include "zu/core/ChartHost.h"
#include "zu/core/MainState.h"

namespace zu {
namespace {

// The index order is the case order of the first switch in GoToCoordinate: galactic poles 0–1,
// ecliptic poles 2–3, celestial poles 4–5, then the two equinoxes and two solstices.
constexpr const char* kReferencePoints[10] = {"은하 북극", "은하 남극", "황도 북극", "황도 남극", "적도 북극",
                                              "적도 남극", "춘분점",    "하지점",    "추분점",    "동지점"};
// The entries follow the Frame enum's order, so Combo1's current index is compared directly with
// the enum.
constexpr const char* kFrames[4] = {"지평 좌표계", "적도 좌표계", "황도 좌표계", "은하 좌표계"};
enum Frame { kHorizontal = 0, kEquatorial = 1, kEcliptic = 2, kGalactic = 3 };


// A galactic place as equatorial of the equinox of jd.
void GalacticOfDate(double l_deg, double b_deg, double jd, double& ra_deg, double& dec_deg) {
    // Converts to J2000 equatorial first, then precesses that place to the equinox of jd.
    double ra2000 = 0, dec2000 = 0;
    astro::GalacticToEquatorial(l_deg, b_deg, ra2000, dec2000);
    astro::PrecessFromJ2000(jd, ra2000, dec2000, 0, 0, ra_deg, dec_deg);
}

}  // namespace

FrmFindC::FrmFindC(QWidget* owner) : QWidget(owner, Qt::Window) {
    BuildControls();
    Form_Load();
}

void FrmFindC::BuildControls() {
    // Every control below sits at a fixed pixel position inside this fixed 330×330 window.
    setFixedSize(330, 330);
    Option1[0] = ui::Named(new QRadioButton(QString::fromUtf8("주요 좌표점"), this), "Option1", 0);
    Option1[0]->setGeometry(10, 8, 200, 20);
    Frame1[0] = ui::Named(new QGroupBox(this), "Frame1", 0);
    Frame1[0]->setGeometry(10, 30, 310, 44);
    ui::Named(new QLabel(QString::fromUtf8("주요 좌표점:"), Frame1[0]), "Label1", 9)->setGeometry(10, 12, 90, 22);
    Combo2 = ui::Named(new QComboBox(Frame1[0]), "Combo2");
    Combo2->setGeometry(100, 10, 200, 26);

    Option1[1] = ui::Named(new QRadioButton(QString::fromUtf8("직접 입력"), this), "Option1", 1);
    Option1[1]->setGeometry(10, 82, 200, 20);
    // A group of their own: Qt would otherwise count the 주천도수 buttons
    // inside the frame below as theirs and take the Tab stop off the chosen
    // one of those.
    auto* ways = new QButtonGroup(this);
    ways->addButton(Option1[0]);
    ways->addButton(Option1[1]);
    Frame1[1] = ui::Named(new QGroupBox(this), "Frame1", 1);
    Frame1[1]->setGeometry(10, 104, 310, 110);
    ui::Named(new QLabel(QString::fromUtf8("기준 좌표계:"), Frame1[1]), "Label1", 0)->setGeometry(10, 12, 90, 22);
    Combo1 = ui::Named(new QComboBox(Frame1[1]), "Combo1");
    Combo1->setGeometry(100, 10, 200, 26);
    ui::Named(new QLabel(QString::fromUtf8("경도:"), Frame1[1]), "Label1", 1)->setGeometry(10, 46, 40, 22);
    ui::Named(new QLabel(QString::fromUtf8("위도:"), Frame1[1]), "Label1", 2)->setGeometry(10, 78, 40, 22);
    const char* lon_units[3] = {"시", "분", "초"};
    const char* lat_units[3] = {"도", "분", "초"};
    for (int i = 0; i < 3; ++i) {
        const int x = 50 + 84 * i;
        TxtNLon[static_cast<std::size_t>(i)] = ui::Named(new QLineEdit(Frame1[1]), "TxtNLon", i);
        TxtNLon[static_cast<std::size_t>(i)]->setGeometry(x, 46, 56, 22);
        ui::Named(new QLabel(QString::fromUtf8(lon_units[i]), Frame1[1]), "Label1", 3 + i)->setGeometry(x + 60, 46, 20, 22);
        TxtNLat[static_cast<std::size_t>(i)] = ui::Named(new QLineEdit(Frame1[1]), "TxtNLat", i);
        TxtNLat[static_cast<std::size_t>(i)]->setGeometry(x, 78, 56, 22);
        ui::Named(new QLabel(QString::fromUtf8(lat_units[i]), Frame1[1]), "Label1", 6 + i)->setGeometry(x + 60, 78, 20, 22);
        ui::SelectAllOnFocus(*TxtNLon[static_cast<std::size_t>(i)]);
        ui::SelectAllOnFocus(*TxtNLat[static_cast<std::size_t>(i)]);
    }
    // Tab takes the longitude's three boxes before the latitude's.
    ui::ChainTabOrder({TxtNLon[0], TxtNLon[1], TxtNLon[2], TxtNLat[0], TxtNLat[1], TxtNLat[2]});

    Frame1[2] = ui::Named(new QGroupBox(QString::fromUtf8("주천도수"), this), "Frame1", 2);
    Frame1[2]->setGeometry(10, 222, 310, 48);
    Option2[0] = ui::Named(new QRadioButton(QString::fromUtf8("360도"), Frame1[2]), "Option2", 0);
    Option2[0]->setGeometry(12, 20, 120, 20);
    Option2[1] = ui::Named(new QRadioButton(QString::fromUtf8("365.25도"), Frame1[2]), "Option2", 1);
    Option2[1]->setGeometry(140, 20, 120, 20);
    // A 360-degree circle is the default. Command1_Click reads this button to choose the scale
    // passed to GoToCoordinate.
    Option2[0]->setChecked(true);

    ChkCloseWin = ui::Named(new QCheckBox(QString::fromUtf8("작업 후에 창 닫기"), this), "ChkCloseWin");
    ChkCloseWin->setGeometry(10, 292, 140, 24);
    Command1[0] = ui::Named(new QPushButton(QString::fromUtf8("찾기"), this), "Command1", 0);
    Command1[0]->setGeometry(152, 290, 80, 28);
    Command1[0]->setDefault(true);
    Command1[1] = ui::Named(new QPushButton(QString::fromUtf8("닫기"), this), "Command1", 1);
    Command1[1]->setGeometry(240, 290, 80, 28);

    for (int i = 0; i < 2; ++i) {
        connect(Option1[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { platform::Guard([this, i] { Option1_Click(i); }); });
        connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { platform::Guard([this, i] { Command1_Click(i); }); });
    }
    // Enter acts as 찾기 and Escape as 닫기.
    ui::BindEnterAndEscape(*this, Command1[0], Command1[1]);
}

void FrmFindC::Form_Load() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // The window opens with close-after-find ticked and the reference-point mode chosen.
    ChkCloseWin->setChecked(true);
    Option1[0]->setChecked(true);

    int hours = 0, minutes = 0;
    float seconds = 0;
    // Split to the two decimals the seconds boxes show, so that none reads 60.00.
    astro::SplitDegreesHms(s.ViewCenterX, 2, hours, minutes, seconds);
    TxtNLon[0]->setText(ui::QText(skydata::FormatPlainNumber(hours)));
    TxtNLon[1]->setText(ui::QText(skydata::FormatPlainNumber(minutes)));
    TxtNLon[2]->setText(ui::QText(astro::FormatDigitPattern(seconds, "0.00")));

    int degrees = 0;
    // The minutes and seconds variables of the longitude are reused for the latitude.
    astro::SplitDegreesDms(s.ViewCenterY, 2, degrees, minutes, seconds);
    // A negative latitude is written "-12", never "- 12": the sign must stay
    // part of the number when the box is read back.
    std::string degrees_text = skydata::FormatPlainNumber(degrees);
    // The sign is taken from ViewCenterY rather than from the degree part. For -0.5°, the degree
    // part is 0, and only this check writes "-0".
    if (s.ViewCenterY < 0) degrees_text = std::string(1, '-').append(astro::TrimBlanks(degrees_text));
    TxtNLat[0]->setText(ui::QText(degrees_text));
    TxtNLat[1]->setText(ui::QText(skydata::FormatPlainNumber(minutes)));
    TxtNLat[2]->setText(ui::QText(astro::FormatDigitPattern(seconds, "0.00")));

    Combo2->clear();
    for (const char* text : kReferencePoints) Combo2->addItem(QString::fromUtf8(text));
    Combo2->setCurrentIndex(0);
    Combo1->clear();
    for (const char* text : kFrames) Combo1->addItem(QString::fromUtf8(text));
    // Only a view that IsEquatorialView accepts preselects the equatorial frame. Any other view
    // starts on the horizontal frame.
    Combo1->setCurrentIndex(chart::IsEquatorialView(s.ViewCoordSys) ? kEquatorial : kHorizontal);
    // Matches the checked Option1[0]: the reference list is usable, while the frame list and the
    // six boxes are off.
    EnableCoordInputs(0, true);
    EnableCoordInputs(1, false);
}

void FrmFindC::EnableCoordInputs(int group, bool enabled) {
    // Group 0 is the reference list. Any other value means the frame list and the six boxes.
    if (group == 0) {
        Combo2->setEnabled(enabled);
        return;
    }
    Combo1->setEnabled(enabled);
    for (QLineEdit* box : TxtNLon) box->setEnabled(enabled);
    for (QLineEdit* box : TxtNLat) box->setEnabled(enabled);
}

void FrmFindC::Option1_Click(int index) {
    // Exactly one group is enabled: index 0 enables the reference points, and any other index
    // enables the typed coordinate.
    EnableCoordInputs(0, index == 0);
    EnableCoordInputs(1, index != 0);
}

void FrmFindC::GoToCoordinate(double full_circle) {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // Every target is of the drawing epoch, which follows calcprecession. The obliquity is that of
    // the same epoch.
    const double jdt = chart::DrawingEpoch(s.CurrentJD, s.calcprecession);
    const double eps = std::fabs(astro::MeanObliquity(jdt));
    double ra = 0, dec = 0;
    if (Option1[0]->isChecked()) {
        switch (Combo2->currentIndex()) {
            // The galactic poles go through conversion and precession. The other points are fixed
            // by the equator and the ecliptic: the ecliptic north pole lies at RA 270°, Dec 90−ε,
            // and 하지점 at RA 90°, Dec ε.
            case 0: GalacticOfDate(0, 90, jdt, ra, dec); break;
            case 1: GalacticOfDate(0, -90, jdt, ra, dec); break;
            case 2: ra = 270, dec = 90 - eps; break;
            case 3: ra = 90, dec = eps - 90; break;
            case 4: ra = 0, dec = 90; break;
            case 5: ra = 0, dec = -90; break;
            case 6: ra = 0, dec = 0; break;
            case 7: ra = 90, dec = eps; break;
            case 8: ra = 180, dec = 0; break;
            case 9: ra = 270, dec = -eps; break;
            default: break;
        }
    } else {
        // Hours, minutes and seconds become hours, then degrees: 6 h 5 m 15 s is 6.0875 h, times
        // 15, which gives 91.3125°. A negative hour gets no special handling, so -1 h 30 m is -0.5
        // h, or -7.5°, which later wraps to 352.5°.
        double lon = (ui::BoxNumber(TxtNLon[0]) + ui::BoxNumber(TxtNLon[1]) / astro::kMinutesPerHour +
                      ui::BoxNumber(TxtNLon[2]) / astro::kSecondsPerHour) *
                     astro::kDegreesPerHour;
        // The minutes and seconds are added to the magnitude of the degrees. The sign is applied
        // afterwards from the text, because a box reading "-0" parses as 0 and would lose it: "-0"
        // 30 0 gives -0.5°.
        double lat =
            std::fabs(ui::BoxNumber(TxtNLat[0])) + ui::BoxNumber(TxtNLat[1]) / astro::kArcminPerDegree +
            ui::BoxNumber(TxtNLat[2]) / astro::kArcsecPerDegree;
        if (astro::TrimBlanks(ui::StdText(TxtNLat[0]->text())).starts_with('-')) lat = -lat;
        // Both parts are rescaled from a circle of full_circle parts to 360°. With 365.25, 91.3125
        // becomes 91.3125 × 360 / 365.25 = 90°. The reference points above are never rescaled.
        lon *= astro::kDegreesPerTurn / full_circle;
        lat *= astro::kDegreesPerTurn / full_circle;
        switch (Combo1->currentIndex()) {
            case kHorizontal:
                // Horizontal input uses the current local sidereal time and the site latitude from
                // the settings.
                astro::HorizontalToEquatorial(lon, lat, AppState().LocalSiderealTime, s.lat, ra, dec);
                break;
            case kEcliptic: astro::EclipticToEquatorialOfDate(lon, lat, ra, dec); break;
            case kGalactic: GalacticOfDate(lon, lat, jdt, ra, dec); break;
            // kEquatorial passes through unchanged, and so does any other unexpected index.
            default: ra = lon, dec = lat; break;
        }
    }
    // RA is wrapped to one turn, so 25 h, which is 375°, becomes 15°. Dec is stored as computed.
    TargetRA = astro::Norm360(ra);
    TargetDec = dec;
}

void FrmFindC::Command1_Click(int index) {
    if (index != 0) {
        close();
        return;
    }
    // Option2[0] selects a 360-degree circle. Otherwise the typed coordinate counts
    // kTraditionalCircleParts per circle.
    GoToCoordinate(Option2[0]->isChecked() ? astro::kDegreesPerTurn : skydata::kTraditionalCircleParts);
    ChartHost& host = Host();
    host.UnlockTrack();
    // The window closes whether or not the centring was accepted.
    host.CenterOnObject(TargetRA, TargetDec);
    // With the box unticked, the window stays open for further finds.
    if (ChkCloseWin->isChecked()) close();
}

}  // namespace zu
