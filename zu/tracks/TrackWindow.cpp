/*
 * Builds and runs the track dialog. Its controls are laid out at fixed positions, filled from
 * skydata::PathModule().Settings on the first show, and read back by ApplyPathDialog. The chosen
 * bodies live in WorkBodyList as codes of all three kinds, but the list view shows only the kind
 * in BodyKind. CollectBodySelection folds the view's rows back into WorkBodyList before the kind
 * changes or the dialog applies, and FillBodyList selects them again afterwards. An apply stores
 * the settings and the list, then asks the ChartHost to compute. A stopped computation, like "취소"
 * and Esc, puts back the SavedPathSettings taken in Form_Load.
 */
#include "zu/tracks/TrackWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelection>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/OrbitElements.h"
#include "astro/Planets.h"
#include "astro/TextFormat.h"
#include "platform/Guard.h"
#include "platform/Services.h"
#include "skydata/Settings.h"
#include "ui/KeyboardNavigation.h"
#include "ui/MultiChoiceList.h"
#include "zu/core/BodyNames.h"
#include "ui/ToolControls.h"
#include "zu/core/ChartHost.h"
#include "zu/core/ToolWindows.h"
#include "zu/core/Tracks.h"

namespace zu {
namespace {

// The combo index is what is stored as TimeRule. Only index 0 lets the user type an hour, which
// CmbTime_Click enforces.
constexpr const char* kTimeRules[10] = {"사용자 정의",  "아침 천문 박명", "아침 항해 박명", "아침 시민 박명",
                                        "해 뜸",        "해 남중",        "해 짐",          "저녁 시민 박명",
                                        "저녁 항해 박명", "저녁 천문 박명"};
// The index is stored as Reference. FillPathDialog shows any stored value other than 1 as index 0.
constexpr const char* kFrames[2] = {"적도 좌표계", "지평 좌표계"};
constexpr const char* kLabelCaptions[4] = {"천체 이름 표시", "날짜 표시", "밝기 표시", "시간 표시"};
// Letter i belongs to ChkLabel[i]. The letters are written in this order into LabelFlags and
// searched for anywhere when read back, so "ND  " checks boxes 0 and 1.
constexpr char kLabelFlags[4] = {'N', 'D', 'M', 'T'};
constexpr const char* kKinds[3] = {"행성", "혜성", "소행성"};
constexpr int kDateBox = 1;  // ChkLabel(1): "날짜 표시"
constexpr int kTimeBox = 3;  // ChkLabel(3): "시간 표시"
constexpr double kRangeSteps = 3;      // a refused range becomes three steps long
constexpr double kMaxLabelDays = 32767;  // the settings keep the label interval in 16 bits
// The span "날짜 조절" puts between the chart's date and the end date it shows.
constexpr double kCommand3Days = 30;

constexpr const char* kRangeTitle = "궤적 그리기 오류";
constexpr const char* kRangeQuestion =
    "시작 날짜와 종료 날짜 사이의 날짜 수가 계산 간격보다 작습니다.\r\n날짜 간격을 자동으로 조절하시겠습니까?";
constexpr const char* kRangeRefused = "시작 날짜 또는 종료 날짜를 새로 설정해 주십시오.";

QString NumberBox(double value) { return ui::QText(astro::PlainNumberText(value)); }

// Shows only the calendar date of jd. The time of day is dropped from the display, so kMay20 +
// 0.875 still shows day 20.
void ShowDate(double jd, const std::array<QLineEdit*, 3>& boxes) {
    const astro::CalendarDate d = astro::JDToDate(jd);
    boxes[0]->setText(NumberBox(d.year));
    boxes[1]->setText(NumberBox(d.month));
    boxes[2]->setText(NumberBox(d.day));
}

// The typed date at midnight. Whatever ui::BoxNumber returns for each box is passed through
// unchanged.
double ReadDate(const std::array<QLineEdit*, 3>& boxes) {
    return astro::DateToJD(ui::BoxNumber(boxes[0]), ui::BoxNumber(boxes[1]), ui::BoxNumber(boxes[2]), 0, 0, 0);
}

// Calls add(name, number) for the bodies of one kind in list order: 0 the
// planet table, 1 the comets, 2 the asteroids.
template <class Add>
void ForEachBodyOfKind(std::uint8_t kind, const Add& add) {
    // The index i is the body's number. FillBodyList later uses it as the row, and
    // CollectBodySelection builds the code from it.
    const auto each = [&add](const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i) add(list[i].Name, i);
    };
    if (kind == 0) {
        each(astro::Planets().PlanetTable);
    } else if (kind == 1) {
        each(astro::SmallBodies().CometElementList);
    } else {
        // Any kind other than 0 or 1 lists the asteroids.
        each(astro::SmallBodies().AsteroidElementList);
    }
}

}  // namespace

// Only builds the controls. The settings are loaded on the first show, in showEvent.
FrmPath::FrmPath(QWidget* owner) : QDialog(owner) { BuildControls(); }

void FrmPath::BuildControls() {
    setWindowTitle(QString::fromUtf8("태양계 천체의 궤적"));
    setFixedSize(560, 372);
    // Every label gets the object name "Label1" with its own index and a height of 22. It goes on
    // the dialog unless a parent is given.
    auto label = [this](const char* text, int index, int x, int y, int w, QWidget* parent = nullptr) {
        ui::Named(new QLabel(QString::fromUtf8(text), parent ? parent : this), "Label1", index)->setGeometry(x, y, w, 22);
    };
    label("시작일", 0, 10, 12, 60);
    label("종료일", 1, 10, 42, 60);
    const char* units[3] = {"년", "월", "일"};
    const int box_x[3] = {70, 140, 194};
    const int box_w[3] = {50, 34, 34};
    // Each unit label sits 2 pixels right of its box; for example, the year box at 70 with width
    // 50 puts "년" at 122.
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        TxtStart[k] = ui::Named(new QLineEdit(this), "TxtStart", i);
        TxtStart[k]->setGeometry(box_x[i], 10, box_w[i], 24);
        TxtEnd[k] = ui::Named(new QLineEdit(this), "TxtEnd", i);
        TxtEnd[k]->setGeometry(box_x[i], 40, box_w[i], 24);
        label(units[i], 2 + i, box_x[i] + box_w[i] + 2, 12, 18);
        label(units[i], 5 + i, box_x[i] + box_w[i] + 2, 42, 18);
        ui::SelectAllOnFocus(*TxtStart[k]);
        ui::SelectAllOnFocus(*TxtEnd[k]);
    }
    // Tab takes the start date's year, month and day before the end date's.
    ui::ChainTabOrder({TxtStart[0], TxtStart[1], TxtStart[2], TxtEnd[0], TxtEnd[1], TxtEnd[2]});
    Command3 = ui::Named(new QPushButton(QString::fromUtf8("날짜 조절"), this), "Command3");
    Command3->setGeometry(252, 24, 84, 28);
    Command3->setToolTip(QString::fromUtf8("zu에 설정된 날짜로 조절합니다."));

    label("계산 간격", 8, 10, 76, 60);
    TxtInt = ui::Named(new QLineEdit(this), "TxtInt");
    TxtInt->setGeometry(70, 74, 50, 24);
    label("일", 9, 122, 76, 18);
    label("눈금 간격", 10, 160, 76, 60);
    TxtLabel = ui::Named(new QLineEdit(this), "TxtLabel");
    TxtLabel->setGeometry(222, 74, 50, 24);
    label("일", 11, 274, 76, 18);

    label("기준 시각", 12, 10, 110, 60);
    CmbTime = ui::Named(new QComboBox(this), "CmbTime");
    CmbTime->setGeometry(70, 108, 130, 26);
    for (const char* text : kTimeRules) CmbTime->addItem(QString::fromUtf8(text));
    // The hour box sits at 208 and the minute box at 266, each followed by its unit label.
    for (int i = 0; i < 2; ++i) {
        TxtTime[static_cast<std::size_t>(i)] = ui::Named(new QLineEdit(this), "TxtTime", i);
        TxtTime[static_cast<std::size_t>(i)]->setGeometry(208 + 58 * i, 108, 34, 24);
        label(i == 0 ? "시" : "분", 13 + i, 244 + 58 * i, 110, 18);
    }
    label("기준 좌표계", 15, 10, 144, 70);
    CmbRef = ui::Named(new QComboBox(this), "CmbRef");
    CmbRef->setGeometry(82, 142, 130, 26);
    for (const char* text : kFrames) CmbRef->addItem(QString::fromUtf8(text));
    ChkSnc = ui::Named(new QCheckBox(QString::fromUtf8("컴퓨터 시간에 맞추어 계산"), this), "ChkSnc");
    ChkSnc->setGeometry(10, 176, 300, 22);

    auto* labels = ui::Named(new QGroupBox(QString::fromUtf8("표시 내용"), this), "Frame2");
    labels->setGeometry(10, 204, 326, 116);
    // The {x, y} positions inside the group box for ChkLabel 0 to 3. The time box (3) sits at 170,
    // beside the date box, on the same row.
    const int label_pos[4][2] = {{10, 22}, {10, 46}, {10, 70}, {170, 46}};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ChkLabel[k] = ui::Named(new QCheckBox(QString::fromUtf8(kLabelCaptions[i]), labels), "ChkLabel", i);
        ChkLabel[k]->setGeometry(label_pos[i][0], label_pos[i][1], 150, 22);
    }
    chkFirst = ui::Named(new QCheckBox(QString::fromUtf8("한 번만 표시"), labels), "chkFirst");
    chkFirst->setGeometry(170, 22, 150, 22);
    chkFirst->setToolTip(QString::fromUtf8("천체의 이름을 처음 한 번만 표시합니다."));
    ChkDrawTail = ui::Named(new QCheckBox(QString::fromUtf8("혜성 꼬리 그리기"), labels), "ChkDrawTail");
    ChkDrawTail->setGeometry(10, 90, 150, 22);
    // Row by row: each choice with the one beside it that refines it.
    ui::ChainTabOrder({ChkLabel[0], chkFirst, ChkLabel[1], ChkLabel[3], ChkLabel[2], ChkDrawTail});

    auto* kinds = ui::Named(new QGroupBox(QString::fromUtf8("천체 종류"), this), "Frame1");
    kinds->setGeometry(350, 4, 200, 316);
    for (int i = 0; i < 3; ++i) {
        optkind[static_cast<std::size_t>(i)] = ui::Named(new QRadioButton(QString::fromUtf8(kKinds[i]), kinds), "optkind", i);
        optkind[static_cast<std::size_t>(i)]->setGeometry(10 + 62 * i, 20, 62, 22);
    }
    // The model is attached before the geometry and uniform sizes are set, so the view lays out
    // the model's rows.
    List1 = ui::Named(new ui::MultiChoiceList(kinds), "List1");
    List1Rows = new BodyNames(List1);
    List1->setModel(List1Rows);
    List1->setGeometry(10, 46, 180, 226);
    // Rows of one height: a list of 700,000 comets is laid out by the rows shown.
    List1->setUniformItemSizes(true);
    Command2 = ui::Named(new QPushButton(QString::fromUtf8("모두 해제"), kinds), "Command2");
    Command2->setGeometry(10, 278, 180, 28);

    // Enter applies. The cancel button has autoDefault off so that focusing it does not make Enter
    // cancel.
    Command1[0] = ui::Named(new QPushButton(QString::fromUtf8("적용"), this), "Command1", 0);
    Command1[0]->setGeometry(376, 334, 80, 28);
    Command1[0]->setDefault(true);
    Command1[1] = ui::Named(new QPushButton(QString::fromUtf8("취소"), this), "Command1", 1);
    Command1[1]->setGeometry(466, 334, 80, 28);
    Command1[1]->setAutoDefault(false);

    // Wraps a member handler so that each signal runs it inside platform::Guard.
    auto guarded = [this](void (FrmPath::*handler)()) {
        return [this, handler] { platform::Guard([this, handler] { (this->*handler)(); }); };
    };
    // Each lambda captures its own index, so one handler serves both buttons.
    for (int i = 0; i < 2; ++i) {
        connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { platform::Guard([this, i] { Command1_Click(i); }); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(optkind[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { platform::Guard([this, i] { optkind_Click(i); }); });
    }
    for (QCheckBox* box : ChkLabel) connect(box, &QCheckBox::clicked, this, guarded(&FrmPath::ChkLabel_Click));
    connect(Command2, &QPushButton::clicked, this, guarded(&FrmPath::Command2_Click));
    connect(Command3, &QPushButton::clicked, this, guarded(&FrmPath::Command3_Click));
    // activated is emitted only for a choice made by the user, not for setCurrentIndex. For that
    // reason FillPathDialog calls CmbTime_Click itself.
    connect(CmbTime, QOverload<int>::of(&QComboBox::activated), this, guarded(&FrmPath::CmbTime_Click));
}

// Form_Load runs on the first show only, before the base event, so the controls are filled before
// the dialog appears.
void FrmPath::showEvent(QShowEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        platform::Guard([this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

// RestorePathSettings comes first, so settings stored by an ApplyPathDialog that did not close the
// dialog are put back before it closes.
void FrmPath::reject() {
    RestorePathSettings();
    QDialog::reject();
}

void FrmPath::Form_Load() {
    CmbTime->setCurrentIndex(0);
    CmbRef->setCurrentIndex(0);
    // SavedPathBodies keeps the list as it was found. When a computation is stopped,
    // Command1_Click writes it back.
    WorkBodyList = skydata::PathModule().PathBodyList;
    SavedPathBodies = WorkBodyList;
    // Keeps slot 0 in existence for ObjID even when no body was tracked.
    if (WorkBodyList.empty()) WorkBodyList.resize(1);
    CopyPathSettings(skydata::PathModule().Settings, SavedPathSettings);
    // ObjID overwrites slot 0 before FillBodyList runs, so a picked body of the kind shown comes
    // up selected.
    if (ADDfromMainFirst) {
        WorkBodyList[0] = ObjID;
        ADDfromMainFirst = false;
    }
    // Every load starts on the planets, whatever kind was shown before.
    BodyKind = 0;
    optkind[0]->setChecked(true);
    FillBodyList();
    FillPathDialog();
}

void FrmPath::FillPathDialog() {
    const skydata::PathSettings& p = skydata::PathModule().Settings;
    ShowDate(p.StartJD, TxtStart);
    ShowDate(p.EndJD, TxtEnd);
    TxtInt->setText(NumberBox(p.StepDays));
    TxtLabel->setText(NumberBox(p.LabelInterval));
    // A stored rule past the last item shows as the last item, index 9.
    CmbTime->setCurrentIndex(std::min<int>(p.TimeRule, CmbTime->count() - 1));
    // Called by hand because setCurrentIndex does not emit activated. Without it the hour boxes
    // would keep the enabled state of the previous rule.
    CmbTime_Click();
    const double whole_hours = std::trunc(p.Hour);
    TxtTime[0]->setText(NumberBox(whole_hours));
    // The minutes are the fraction of the hour; for example, Hour 6.5 gives "6" and trunc(0.5 ×
    // 60) = "30".
    TxtTime[1]->setText(NumberBox(std::trunc((p.Hour - whole_hours) * 60)));
    CmbRef->setCurrentIndex(p.Reference == 1 ? 1 : 0);
    for (std::size_t i = 0; i < ChkLabel.size(); ++i) {
        ChkLabel[i]->setChecked(p.LabelFlags.find(kLabelFlags[i]) != std::string::npos);
    }
    ChkSnc->setChecked(p.SyncWithChart);
    chkFirst->setChecked(p.LabelFirstOnly);
    ChkDrawTail->setChecked(p.DrawTail);
    // setChecked does not emit clicked, so the time box's enabled state is set here from the date
    // box just loaded.
    ChkLabel_Click();
}

// Refills the rows for BodyKind and selects every code of that kind in WorkBodyList, all in one
// selection call.
void FrmPath::FillBodyList() {
    List1->hide();
    const std::uint8_t kind_shown = BodyKind;
    // The kind is copied into the lambda so that Refill sees the kind shown at this moment.
    List1Rows->Refill([kind_shown](const auto& add) { ForEachBodyOfKind(kind_shown, add); });
    const int rows = List1Rows->rowCount({});
    QItemSelection chosen;
    for (const std::string& code : WorkBodyList) {
        if (code.empty()) continue;
        const auto [kind, number] = skydata::ParseBodyCode(code);
        // Codes of other kinds, and numbers outside 0 to rows − 1, are skipped rather than
        // selected.
        if (static_cast<std::uint8_t>(kind) != BodyKind || number < 0 || number >= rows) continue;
        chosen.select(List1Rows->index(number), List1Rows->index(number));
    }
    List1->selectionModel()->select(chosen, QItemSelectionModel::Select);
    // Row 0 becomes the current row without being selected, so the keyboard starts at the top;
    // Down then reaches row 1.
    if (rows > 0) List1->selectionModel()->setCurrentIndex(List1Rows->index(0), QItemSelectionModel::NoUpdate);
    List1->show();
}

// Clears the codes of the kind shown, then drops the empty entries. This way the view's selection
// can be written back in full, and a deselected row leaves no code behind.
void FrmPath::RemoveKindCodes() {
    for (std::string& code : WorkBodyList) {
        if (code.empty()) continue;
        if (static_cast<std::uint8_t>(skydata::ParseBodyCode(code).kind) == BodyKind) code.clear();
    }
    CompactBodyCodes();
}

// Removes empty codes but leaves one empty slot, so WorkBodyList is never empty; clearing
// everything gives {""}.
void FrmPath::CompactBodyCodes() {
    std::erase_if(WorkBodyList, [](const std::string& code) { return code.empty(); });
    if (WorkBodyList.empty()) WorkBodyList.resize(1);
}

void FrmPath::AppendBodyCode(const std::string& code) { WorkBodyList.push_back(code); }

void FrmPath::CollectBodySelection() {
    // Removing first means rows the user deselected drop out of WorkBodyList.
    RemoveKindCodes();
    // The chosen rows only, in list order, each listed once.
    std::vector<int> rows;
    // selectedIndexes follows the order of selection, so sorting and unique give list order with
    // each row once.
    for (const QModelIndex& index : List1->selectionModel()->selectedIndexes()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Built after the removal, so it holds only codes that are still kept. Any code already there
    // is not appended a second time.
    const std::unordered_set<std::string> listed(WorkBodyList.begin(), WorkBodyList.end());
    for (const int i : rows) {
        // The new codes go after those of the other kinds. For example, planets 3 and 4 and then
        // comet 1 give {"P3", "P4", "C1"}.
        const std::string code = skydata::BodyCodeText(static_cast<PathBodyKind>(BodyKind), i);
        if (!listed.contains(code)) AppendBodyCode(code);
    }
    CompactBodyCodes();
}

void FrmPath::optkind_Click(int index) {
    // The rows must be collected while BodyKind still names the kind they belong to. Changing the
    // kind first would file them under the new kind.
    CollectBodySelection();
    BodyKind = static_cast<std::uint8_t>(index);
    FillBodyList();
}

void FrmPath::Command2_Click() {
    skydata::ClearPathBodies(WorkBodyList);
    // The list is refilled so that no row stays selected after the clear.
    FillBodyList();
}

void FrmPath::Command3_Click() {
    // With CurrentJD = kMay20 + 0.875, the start shows 2008-5-20 and the end, 30 days later, shows
    // 2008-6-19.
    const double now = skydata::CurrentSettings().CurrentJD;
    ShowDate(now, TxtStart);
    ShowDate(now + kCommand3Days, TxtEnd);
}

// The time can only be labelled together with the date, so the time box is enabled only while the
// date box is checked.
void FrmPath::ChkLabel_Click() { ChkLabel[kTimeBox]->setEnabled(ChkLabel[kDateBox]->isChecked()); }

void FrmPath::CmbTime_Click() {
    // Only rule 0, "사용자 정의", uses the typed hour. For every other rule the hour boxes are
    // disabled.
    const bool own_hour = CmbTime->currentIndex() == 0;
    for (QLineEdit* box : TxtTime) box->setEnabled(own_hour);
}

// Nothing is stored until the range check passes. After that the settings and PathBodyList are
// both written.
bool FrmPath::ApplyPathDialog() {
    double start = ReadDate(TxtStart);
    double end = ReadDate(TxtEnd);
    const double hour = ui::BoxNumber(TxtTime[0]) + ui::BoxNumber(TxtTime[1]) / 60;
    double step = std::trunc(ui::BoxNumber(TxtInt));
    // A NaN fails step >= 1, so "x", "0", "-2" and an infinite value all become a step of 1.
    if (!(step >= 1) || !std::isfinite(step)) step = 1;
    double label_days = std::trunc(ui::BoxNumber(TxtLabel));
    // A label box that does not read as a finite number falls back to the step.
    if (!std::isfinite(label_days)) label_days = step;

    // Only a span longer than one step is accepted, and reversed dates are swapped; for example,
    // June 20 to May 1 is stored as May 1 to June 20.
    if (std::fabs(start - end) > step) {
        if (start > end) std::swap(start, end);
    } else {
        const platform::MsgAnswer answer =
            platform::MsgBox(kRangeQuestion, platform::MsgButtons::YesNo, platform::MsgIcon::Question, kRangeTitle);
        if (answer != platform::MsgAnswer::Yes) {
            platform::MsgBox(kRangeRefused, platform::MsgButtons::Ok, platform::MsgIcon::Information, kRangeTitle);
            return false;
        }
        // For example, May 20 to May 21 with step 2 spans 1 ≤ 2, so after Yes the end becomes May
        // 20 + 6.
        end = start + kRangeSteps * step;
    }
    // Rounds the label interval down to a multiple of the step; for example, step 2 with label 5
    // gives trunc(2.5) × 2 = 4.
    if (std::fmod(label_days, step) != 0) label_days = std::trunc(label_days / step) * step;
    // A result below the step is raised to the step; for example, step 3 with label 1 gives 0 and
    // then 3, and step 5 with label −12 gives −10 and then 5.
    if (step > label_days) label_days = step;

    skydata::PathState& paths = skydata::PathModule();
    skydata::PathSettings& p = paths.Settings;
    p.EndJD = end;
    p.Hour = hour;
    p.StepDays = std::fabs(step);
    p.StartJD = start;
    // Clamped to 32767 before the cast, so 40000 is stored as 32767.
    p.LabelInterval = static_cast<std::int16_t>(std::min(std::fabs(label_days), kMaxLabelDays));
    // currentIndex is −1 on an empty combo, and max keeps it from wrapping around in the uint8.
    p.TimeRule = static_cast<std::uint8_t>(std::max(0, CmbTime->currentIndex()));
    p.Reference = static_cast<std::uint8_t>(std::max(0, CmbRef->currentIndex()));
    std::string flags;
    for (std::size_t i = 0; i < ChkLabel.size(); ++i) {
        if (ChkLabel[i]->isChecked()) flags += kLabelFlags[i];
    }
    // Checked letters are packed to the front and padded with spaces to four; for example, date,
    // brightness and time give "DMT ".
    flags.resize(4, ' ');
    p.LabelFlags = flags;
    p.SyncWithChart = ChkSnc->isChecked();
    p.LabelFirstOnly = chkFirst->isChecked();
    p.DrawTail = ChkDrawTail->isChecked();
    // The selection is taken only with the settings: a refused range keeps
    // the tracked bodies as they were.
    paths.PathBodyList = WorkBodyList;
    return true;
}

void FrmPath::RestorePathSettings() {
    // Before the first show no copy has been taken, so the settings are left alone.
    if (loaded_) CopyPathSettings(SavedPathSettings, skydata::PathModule().Settings);
}

void FrmPath::Command1_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    // The kind shown must be folded into WorkBodyList before ApplyPathDialog copies it into
    // PathBodyList.
    CollectBodySelection();
    // A refused range returns here with the window still open and nothing stored.
    if (!ApplyPathDialog()) return;
    // The user asks for these tracks now: warned if they are too many.
    TrackModule().UserAsked = true;
    ChartHost& host = Host();
    host.ComputePaths();
    // The settings and bodies were already stored by ApplyPathDialog, so both are put back. The
    // typed boxes are left as they are, ready for another apply.
    if (TrackModule().Stopped) {
        // Stopped while computing: the tracks stay as they were, and so do
        // their settings and bodies; the window stays open with its boxes.
        RestorePathSettings();
        skydata::PathModule().PathBodyList = SavedPathBodies;
        TakeBackPathsBefore(skydata::PathModule().Settings);
        return;
    }
    // Projection and the map box follow only a computation that finished.
    host.ProjectPaths();
    host.SetMapBox();
    accept();
}

// The tool window registered for ToolWindowId::FrmPath, cast to the dialog.
FrmPath& TrackWindow(QWidget* owner) { return static_cast<FrmPath&>(ToolWindow(ToolWindowId::FrmPath, owner)); }

}  // namespace zu
