/*
 * Lets the user set the chart time as an era, year, month, day, hour and minute, or tie it to the
 * computer clock, together with Delta T and daylight saving. The constructor builds the widgets
 * and then fills them from the current settings. Each box is checked when the focus leaves it for
 * another field, and each check recomputes the two Julian day labels from the boxes. 적용 checks the
 * year and the date again and always stores Delta T. Only if the time is accepted does it store
 * the JD, zone and clock mode and ask the chart host to recompute stars and paths.
 */
#include "zu/dialogs/TimeWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "astro/JulianDay.h"
#include "astro/TextFormat.h"
#include "platform/Guard.h"
#include "platform/Services.h"
#include "skydata/Settings.h"
#include "ui/ToolControls.h"
#include "zu/core/ChartHost.h"
#include "zu/core/MainState.h"

namespace zu {
namespace {

constexpr const char* kSettingTitle = "시간 설정 오류";
constexpr const char* kInputTitle = "시간 입력 오류";
constexpr const char* kNoYearZero = "0년은 없는 연도입니다. 서기 1년 혹은 기원전 1년부터 입력할 수 있습니다.";
constexpr const char* kYearRange = "기원전 4713년에서 기원후 9999년 사이의 값만 입력할 수 있습니다.";
constexpr const char* kBeforeDayZero = "율리우스 적일은 0보다 커야 합니다.";
constexpr const char* kBadDate = "날짜가 잘못 입력되었습니다. 확인해 주세요";
constexpr const char* kComputing = "세차운동 및 고유운동 계산 중...";
// Combo index of the second era item, 기원전; index 0 is 기원후.
constexpr int kBc = 1;
// Largest year the year box accepts in each era; 4713 BC is astronomical year -4712.
constexpr double kLastYear = 9999;
constexpr double kFirstBcYear = 4713;
// The Julian day labels: as the boxes are typed, and with six integer digits
// where they show the chart time on opening or the clock's on 지금.
constexpr const char* kJdDigits = "0.00000";
constexpr const char* kJdPaddedDigits = "000000.00000";

// Converts using the string's size, so the text does not need to end at a null.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void Critical(const char* text, const char* title) {
    platform::MsgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical, title);
}

// Runs a box's check when the focus leaves it for another field of its
// window. The focus also leaves when the window itself loses it (to a click
// on the chart, to another program, to the check's own message box) or
// for a command button; the check then waits, so a value is checked once:
// when it is left for another field or when 적용 applies it. A `partner`
// belongs to the same value (the era to its year): moving between the two
// is not leaving.
class LeftForFieldFilter final : public QObject {
public:
    LeftForFieldFilter(QWidget& box, std::function<void()> check, const QWidget* partner = nullptr)
        : QObject(&box), box_(box), partner_(partner), check_(std::move(check)) {
        box.installEventFilter(this);
    }
    // Always returns false, so the box still handles its own focus-out after the check has run.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusOut) return false;
        // The focus has already moved on when its old holder hears of it.
        const QWidget* next = QApplication::focusWidget();
        // The check runs only when the new holder is another non-button widget of the same window
        // that is neither the box nor its partner.
        if (next && next != &box_ && next != partner_ && next->window() == box_.window() &&
            !qobject_cast<const QPushButton*>(next)) {
            platform::Guard(check_);
        }
        return false;
    }

private:
    QWidget& box_;
    const QWidget* partner_;
    std::function<void()> check_;
};

}  // namespace

// Form_Load fills widgets that BuildControls creates, so the two must run in this order.
FrmTime::FrmTime(QWidget* owner) : QWidget(owner, Qt::Window) {
    BuildControls();
    Form_Load();
}

void FrmTime::BuildControls() {
    setFixedSize(400, 262);
    ChkSync = ui::Named(new QCheckBox(QString::fromUtf8("컴퓨터 시계에 맞추기"), this), "ChkSync");
    ChkSync->setGeometry(10, 8, 200, 22);
    Frame1 = ui::Named(new QGroupBox(QString::fromUtf8("시간"), this), "Frame1");
    Frame1->setGeometry(10, 32, 290, 190);

    int label = 0;
    // The unit labels and the JD captions below share one running "Label1" index; the six units
    // take 0 to 5 and the captions take 6 and 7.
    auto unit = [this, &label](const char* text, int x, int y, int width) {
        ui::Named(new QLabel(QString::fromUtf8(text), Frame1), "Label1", label++)->setGeometry(x, y, width, 22);
    };
    // A max_length of 0 leaves Qt's default length limit in place.
    auto box = [this](const char* name, int x, int y, int width, int max_length) {
        QLineEdit* edit = ui::Named(new QLineEdit(Frame1), name);
        edit->setGeometry(x, y, width, 22);
        if (max_length > 0) edit->setMaxLength(max_length);
        ui::SelectAllOnFocus(*edit);
        return edit;
    };
    CmbADBC = ui::Named(new QComboBox(Frame1), "CmbADBC");
    CmbADBC->addItem(QString::fromUtf8("기원후"));
    CmbADBC->addItem(QString::fromUtf8("기원전"));
    CmbADBC->setGeometry(10, 22, 72, 24);
    TxtYear = box("TxtYear", 88, 23, 48, 5);
    TxtYear->setToolTip(QString::fromUtf8("기원전 4713년~기원후 9999년 사이의 시간을 입력할 수 있습니다."));
    unit("년", 138, 23, 18);
    TxtMonth = box("TxtMonth", 160, 23, 30, 2);
    unit("월", 192, 23, 18);
    TxtDay = box("TxtDay", 214, 23, 30, 2);
    unit("일", 246, 23, 18);
    TxtHour = box("TxtHour", 88, 54, 30, 0);
    unit("시", 120, 54, 18);
    TxtMin = box("TxtMin", 142, 54, 30, 0);
    unit("분", 174, 54, 18);

    chkDT = ui::Named(new QCheckBox(QString::fromUtf8("Delta T 설정"), Frame1), "chkDT");
    chkDT->setGeometry(10, 86, 110, 22);
    txtDT = box("txtDT", 124, 86, 60, 0);
    txtDT->setText("60");
    unit("초", 188, 86, 18);
    ChkSummer = ui::Named(new QCheckBox(QString::fromUtf8("일광절약시간제 사용"), Frame1), "ChkSummer");
    ChkSummer->setGeometry(10, 114, 200, 22);
    ChkSummer->setToolTip(
        QString::fromUtf8("일광절약시간제(Summer Time, 1시간)를 사용하려면 여기에 체크표시를 하십시요."));
    const char* jd_captions[2] = {"JD :", "JD UT:"};
    for (int i = 0; i < 2; ++i) {
        QLabel* caption = ui::Named(new QLabel(QString::fromUtf8(jd_captions[i]), Frame1), "Label1", label++);
        caption->setGeometry(10, 140 + 22 * i, 50, 20);
        caption->setToolTip(QString::fromUtf8("율리우스 역일"));
        // Slot 0 shows the local JD and slot 1 shows the JD converted to UT.
        LblJD[static_cast<std::size_t>(i)] = ui::Named(new QLabel("JD", Frame1), "LblJD", i);
        LblJD[static_cast<std::size_t>(i)]->setGeometry(64, 140 + 22 * i, 200, 20);
    }

    ChkCloseWin = ui::Named(new QCheckBox(QString::fromUtf8("작업 후에 창 닫기"), this), "ChkCloseWin");
    ChkCloseWin->setGeometry(10, 230, 200, 22);
    ChkCloseWin->setChecked(true);
    CmdNow = ui::Named(new QPushButton(QString::fromUtf8("현재 시각"), this), "CmdNow");
    CmdNow->setGeometry(310, 38, 80, 28);
    CmdOK = ui::Named(new QPushButton(QString::fromUtf8("적용"), this), "CmdOK");
    CmdOK->setGeometry(310, 74, 80, 28);
    CmdCancel = ui::Named(new QPushButton(QString::fromUtf8("닫기"), this), "CmdCancel");
    CmdCancel->setGeometry(310, 110, 80, 28);
    CmdCancel->setToolTip(QString::fromUtf8("새로 설정한 값을 적용하지 않고 창을 닫습니다."));
    // Not a QDialog: the default button needs its keys bound.
    ui::BindEnterAndEscape(*this, CmdOK, CmdCancel);

    // A year is checked against the era chosen with it: going from the year
    // to the era checks nothing yet, choosing an era checks the year under it.
    new LeftForFieldFilter(*TxtYear, [this] { TxtYear_LostFocus(); }, CmbADBC);
    new LeftForFieldFilter(*CmbADBC, [this] { TxtYear_LostFocus(); }, TxtYear);
    // activated fires only on a user choice, so setting the era index in Form_Load or CmdNow_Click
    // checks nothing.
    connect(CmbADBC, &QComboBox::activated, this, [this] { platform::Guard([this] { CmbADBC_Click(); }); });
    ui::OnLostFocus(*TxtMonth, [this] { TxtMonth_LostFocus(); });
    new LeftForFieldFilter(*TxtDay, [this] { TxtDay_LostFocus(); });
    ui::OnLostFocus(*TxtHour, [this] { UpdateJDLabel(); });
    ui::OnLostFocus(*TxtMin, [this] { UpdateJDLabel(); });
    // textChanged also fires on setText. When CheckFirstDay writes "12", the check runs again,
    // finds an hour that is not below 12 and stops.
    connect(TxtHour, &QLineEdit::textChanged, this, [this] { platform::Guard([this] { TxtHour_Change(); }); });
    connect(ChkSummer, &QCheckBox::toggled, this, [this] { platform::Guard([this] { UpdateJDLabel(); }); });
    connect(ChkSync, &QCheckBox::toggled, this, [this] { platform::Guard([this] { ChkSync_Click(); }); });
    connect(CmdNow, &QPushButton::clicked, this, [this] { platform::Guard([this] { CmdNow_Click(); }); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { platform::Guard([this] { CmdOK_Click(); }); });
    // Closes without touching the settings.
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

void FrmTime::Form_Load() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const astro::CalendarDate date = astro::JDToDate(s.CurrentJD);
    LblJD[0]->setText(Q(astro::FormatDigitPattern(s.CurrentJD, kJdPaddedDigits)));
    // The UT label uses the stored s.timezone, while UpdateJDLabel uses the zone built from the
    // form.
    LblJD[1]->setText(Q(astro::FormatDigitPattern(astro::UtFromLocal(s.CurrentJD, s.timezone), kJdPaddedDigits)));
    TxtYear->setText(ui::BoxText(date.year));
    TxtMonth->setText(ui::BoxText(date.month));
    TxtDay->setText(ui::BoxText(date.day));
    // Fractions of the hour and minute are dropped from the boxes.
    TxtHour->setText(ui::BoxText(std::trunc(date.hour)));
    TxtMin->setText(ui::BoxText(std::trunc(date.minute)));
    ChkSync->setChecked(s.RealTimeMode);
    // Called directly because setChecked emits toggled only when the state changes; the enabled
    // state then matches the box either way.
    ChkSync_Click();
    ChkSummer->setChecked(s.summertime);
    // Astronomical year 0 and below is shown as BC: 0 becomes 1 BC and -4712 becomes 4713 BC.
    if (date.year > 0) {
        CmbADBC->setCurrentIndex(0);
    } else {
        CmbADBC->setCurrentIndex(kBc);
        TxtYear->setText(ui::BoxText(std::fabs(date.year) + 1));
    }
    txtDT->setText(ui::BoxText(s.DeltaT));
    chkDT->setChecked(s.UserDeltaT);
}

// A BC year n maps to 1 - n, e.g. 1 BC to 0 and 4713 BC to -4712; AD years pass through unchanged.
double FrmTime::AstronomicalYear() const {
    const double year = ui::BoxNumber(TxtYear);
    return CmbADBC->currentIndex() == kBc ? 1 - year : year;
}

// Seconds are always passed as 0.
double FrmTime::FormJD() const {
    return astro::DateToJD(AstronomicalYear(), ui::BoxNumber(TxtMonth), ui::BoxNumber(TxtDay),
                           ui::BoxNumber(TxtHour), ui::BoxNumber(TxtMin), 0);
}

void FrmTime::UpdateJDLabel() {
    const double jd = FormJD();
    LblJD[0]->setText(Q(astro::FormatDigitPattern(jd, kJdDigits)));
    LblJD[1]->setText(Q(astro::FormatDigitPattern(astro::UtFromLocal(jd, ZoneInForm()), kJdDigits)));
}

// Returns true when the year fits its era. Otherwise it rewrites the box, shows a message and
// returns false. A year of 0 or below becomes 1; BC 5000 becomes 4713 and AD 12000 becomes 9999.
bool FrmTime::KeepYearInRange() {
    const double year = ui::BoxNumber(TxtYear);
    const double last = CmbADBC->currentIndex() == kBc ? kFirstBcYear : kLastYear;
    if (year <= 0) {
        TxtYear->setText("1");
        Critical(kNoYearZero, kSettingTitle);
    } else if (year > last) {
        // The nearest year of the era in force, so one message settles it.
        TxtYear->setText(ui::BoxText(last));
        Critical(kYearRange, kSettingTitle);
    } else {
        return true;
    }
    return false;
}

void FrmTime::TxtYear_LostFocus() {
    // The result is ignored here: the label is simply recomputed from the corrected year.
    KeepYearInRange();
    UpdateJDLabel();
}

void FrmTime::CmbADBC_Click() { TxtYear_LostFocus(); }

void FrmTime::TxtMonth_LostFocus() {
    // Only a zero month is replaced here; other bad months are left to the date check in
    // CmdOK_Click.
    if (ui::BoxNumber(TxtMonth) == 0) TxtMonth->setText("1");
    UpdateJDLabel();
}

void FrmTime::TxtDay_LostFocus() {
    if (ui::BoxNumber(TxtDay) == 0) TxtDay->setText("1");
    CheckFirstDay();
    UpdateJDLabel();
}

void FrmTime::TxtHour_Change() { CheckFirstDay(); }

// JD 0 falls at noon on 1 January 4713 BC, so an earlier hour on that day would give a negative
// JD; the hour is raised to 12.
void FrmTime::CheckFirstDay() {
    if (CmbADBC->currentIndex() == kBc && ui::BoxNumber(TxtYear) == kFirstBcYear && ui::BoxNumber(TxtMonth) == 1 &&
        ui::BoxNumber(TxtDay) == 1 && ui::BoxNumber(TxtHour) < 12) {
        TxtHour->setText("12");
        Critical(kBeforeDayZero, kInputTitle);
    }
}

void FrmTime::ChkSync_Click() {
    // A checked sync box locks the date and time boxes, the era and 현재 시각; Delta T and daylight
    // saving stay editable.
    const bool free = !ChkSync->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{CmdNow, TxtYear, TxtMonth, TxtDay, TxtHour, TxtMin, CmbADBC})
        control->setEnabled(free);
}

// Builds the zone in hours from the stored timezone2 and the form's daylight saving box, not from
// the stored summertime flag.
double FrmTime::ZoneInForm() const {
    return astro::ZoneInForce_h(skydata::CurrentSettings().timezone2, ChkSummer->isChecked());
}

void FrmTime::CmdNow_Click() {
    const double zone_h = ZoneInForm();
    const astro::CalendarDate now = astro::JDToDate(ClockJDInZone(zone_h));
    // Clock years are positive, so the era is reset to 기원후.
    CmbADBC->setCurrentIndex(0);
    TxtYear->setText(ui::BoxText(now.year));
    TxtMonth->setText(ui::BoxText(now.month));
    TxtDay->setText(ui::BoxText(now.day));
    TxtHour->setText(ui::BoxText(now.hour));
    TxtMin->setText(ui::BoxText(now.minute));
    // The JD is recomputed from the boxes just written, so the labels show what 적용 would use.
    const double jd = FormJD();
    LblJD[0]->setText(Q(astro::FormatDigitPattern(jd, kJdPaddedDigits)));
    LblJD[1]->setText(Q(astro::FormatDigitPattern(astro::UtFromLocal(jd, zone_h), kJdDigits)));
}

void FrmTime::CmdOK_Click() {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    double jd = 0;
    bool refused = false;
    // In sync mode the boxes are ignored and the JD comes from the clock.
    if (!ChkSync->isChecked()) {
        // Enter applies without leaving the year box: its range is checked here too.
        if (!KeepYearInRange()) {
            UpdateJDLabel();
            refused = true;
        } else {
            const double year = AstronomicalYear();
            const double month = ui::BoxNumber(TxtMonth);
            const double day = ui::BoxNumber(TxtDay);
            jd = FormJD();
            // The entry is refused when IsSameDate finds that the JD does not match the year,
            // month and day that were entered.
            if (!astro::IsSameDate(jd, year, month, day)) {
                platform::MsgBox(kBadDate);
                refused = true;
            } else if (jd < 0) {
                Critical(kBeforeDayZero, kInputTitle);
                refused = true;
            }
        }
    } else {
        jd = ClockJDInZone(ZoneInForm());
    }
    // Delta T and its checkbox are stored even when the time is refused.
    s.DeltaT = ui::BoxNumber(txtDT);
    s.UserDeltaT = chkDT->isChecked();
    // When the time is refused, the chart time, zone and clock mode keep their previous values.
    if (refused) return;

    // Runs before CalcLST, which reads s.timezone from the same settings object.
    astro::SetSiteZone(s, s.timezone2, ChkSummer->isChecked());
    AppState().LocalSiderealTime = astro::CalcLST(jd, s.lon, s.timezone);
    // CurrentJD is stored only after the sidereal time has been computed from the new JD.
    s.CurrentJD = jd;
    s.RealTimeMode = ChkSync->isChecked();

    ChartHost& host = Host();
    host.SetStatusText(kComputing);
    // Precession and both star catalogues are recomputed for the new time, using the stored
    // proper-motion flag. The settings are saved before the paths are computed, projected and
    // shown.
    host.PrecessMansionStars();
    host.ComputeBscVectors(s.calcpropermotion);
    host.ComputeS2kVectors(s.calcpropermotion);
    SaveDefaultSettingsOrShow("시간 설정");
    host.ComputePaths();
    host.ProjectPaths();
    host.FormSet();
    host.SetMapBox();
    // The window closes only after a successful apply, and only when the close box is checked.
    if (ChkCloseWin->isChecked()) close();
}

}  // namespace zu
