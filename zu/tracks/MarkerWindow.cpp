/*
 * Builds and drives the marker manager window: one list shows either the markers or the drawn
 * lines held by the skydata modules, an edit frame shows the selected entry, and buttons centre
 * the chart on it, delete one or all, and save both kinds as .UC catalogue text. ListMode picks
 * which module vector every handler reads or writes. Each row stores its vector index as item
 * data, and SelectedEntry checks that index against that vector's size. After a change the list is
 * refilled. The delete, apply and display-switch handlers then call Host().SetMapBox().
 */
#include "zu/tracks/MarkerWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Matrix.h"
#include "astro/TextFormat.h"
#include "platform/Colour.h"
#include "platform/QtColour.h"
#include "platform/Guard.h"
#include "platform/SaveName.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "skydata/ConfigStore.h"
#include "skydata/DrawnLine.h"
#include "skydata/MapPoint.h"
#include "skydata/Settings.h"
#include "ui/ClickLabel.h"
#include "ui/KeyboardNavigation.h"
#include "ui/ToolControls.h"
#include "zu/core/ChartHost.h"
#include "zu/core/DocumentFolders.h"
#include "zu/core/ToolWindows.h"

namespace zu {
namespace {

// Window width in pixels. The brief and full heights are in twips and are divided by
// skydata::kTwipsPerPixel when the window is resized by the constructor and by CmdEdit_Click.
constexpr int kWidth_px = 300;
constexpr int kBriefHeight_twips = 4380;
constexpr int kFullHeight_twips = 6690;
// Diameter given to markers made by AddPoint. kCircle is the Kind of the first shape, because Kind
// is the shape's combo index plus one.
constexpr float kNewMarkerSize_arcmin = 60;
constexpr std::uint8_t kCircle = 1;
constexpr int kShapeCount = 5;
// The combo captions and the .UC shape words are parallel: entry k belongs to Kind k + 1, so Kind
// 1 is written as "cl" and Kind 4 as "srect".
constexpr const char* kShapes[kShapeCount] = {"원", "채운 원", "사각형", "채운 사각형", "십자표"};
constexpr const char* kShapeWords[kShapeCount] = {"cl", "scl", "rect", "srect", "cr"};
// CmdEdit's caption reads kBrief while the window is brief and kFull while it is full.
// CmdEdit_Click compares the caption with kBrief to decide which way to toggle.
constexpr const char* kBrief = "자세히";
constexpr const char* kFull = "간략히";
constexpr const char* kShowMarkers = "표지를 화면에 표시";
constexpr const char* kShowLines = "선을 화면에 표시";
constexpr const char* kSaveTitle = "표지 저장하기";
constexpr const char* kSaveFilter = "사용자 정의 목록 파일(*.UC)|*.UC";
constexpr const char* kSaveName = "표지목록.UC";
constexpr const char* kSaveFailure = "표지 목록 파일을 저장할 수 없습니다: ";


// Shorthands for the shared, mutable module vectors. Every handler reads and writes them directly,
// so the list rows can fall out of step when other code changes them.
std::vector<skydata::MapPoint>& Markers() { return skydata::MapPointModule().MapPoints; }
std::vector<skydata::DrawnLine>& Lines() { return skydata::DrawnLineModule().DrawnLines; }

// "(index)name" as a list row shows an entry.
QString RowText(std::size_t index, const std::string& name) {
    // The index is the entry's place in its vector, not the row number: with entry 0 not listed,
    // entry 1 shows as "(1)shown".
    return ui::QText(std::string(1, '(').append(std::to_string(index)).append(")").append(name));
}

// A name or text as one field of a .UC object line: the separators and line
// ends of the format written with its own escapes.
std::string CatalogField(const std::string& text) {
    std::string out;
    // Example: "M 31, 안드로메다" becomes "M 31/c 안드로메다". A CR LF pair gives one "/n", and so does a
    // lone CR or LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            out += "/c";
        } else if (c == '\t') {
            out += "/t";
        } else if (c == '\r' || c == '\n') {
            out += "/n";
            // Skipping the LF that follows a CR keeps a CR LF pair from producing two "/n"
            // escapes.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// BuildControls must run first, because it creates and connects the widgets that Form_Load fills.
// The row that the refill selects then reaches List1_Click through that connection, so the edit
// boxes are filled on opening.
FrmPoint::FrmPoint(QWidget* owner) : QWidget(owner, Qt::Window) {
    BuildControls();
    Form_Load();
}

// Places each widget at a fixed pixel geometry and names it through ui::Named, with an index for
// control arrays such as optkind, TxtRA and the Label1 captions. The edit widgets are children of
// Frame1, so disabling the frame disables all of them.
void FrmPoint::BuildControls() {
    setWindowTitle(QString::fromUtf8("표지 관리"));
    setFixedWidth(kWidth_px);
    // Starts at the brief height; CmdEdit_Click switches between this height and
    // kFullHeight_twips.
    resize(kWidth_px, kBriefHeight_twips / skydata::kTwipsPerPixel);
    ui::Named(new QLabel(QString::fromUtf8("표시 항목:"), this), "Label1", 0)->setGeometry(10, 8, 70, 22);
    optkind[0] = ui::Named(new QRadioButton(QString::fromUtf8("표지"), this), "optkind", 0);
    optkind[0]->setGeometry(84, 8, 70, 22);
    optkind[1] = ui::Named(new QRadioButton(QString::fromUtf8("선"), this), "optkind", 1);
    optkind[1]->setGeometry(160, 8, 70, 22);
    List1 = ui::Named(new QListWidget(this), "List1");
    List1->setGeometry(10, 36, 280, 150);
    ChkView = ui::Named(new QCheckBox(QString::fromUtf8(kShowMarkers), this), "ChkView");
    ChkView->setGeometry(10, 192, 280, 22);
    CmdCenter = ui::Named(new QPushButton(QString::fromUtf8("가운데로"), this), "CmdCenter");
    CmdCenter->setGeometry(10, 218, 136, 28);
    CmdEdit = ui::Named(new QPushButton(QString::fromUtf8(kBrief), this), "CmdEdit");
    CmdEdit->setGeometry(154, 218, 136, 28);
    CmdDel = ui::Named(new QPushButton(QString::fromUtf8("지우기"), this), "CmdDel");
    CmdDel->setGeometry(10, 252, 88, 28);
    CmdAllDel = ui::Named(new QPushButton(QString::fromUtf8("모두 지우기"), this), "CmdAllDel");
    CmdAllDel->setGeometry(106, 252, 88, 28);
    cmdSave = ui::Named(new QPushButton(QString::fromUtf8("저장"), this), "cmdSave");
    cmdSave->setGeometry(202, 252, 88, 28);
    cmdSave->setToolTip(QString::fromUtf8("표식을 사용자 정의 목록으로 저장합니다."));

    Frame1 = ui::Named(new QGroupBox(QString::fromUtf8("편집"), this), "Frame1");
    Frame1->setGeometry(10, 290, 280, 150);
    ui::Named(new QLabel(QString::fromUtf8("적경:"), Frame1), "Label1", 1)->setGeometry(8, 22, 40, 22);
    ui::Named(new QLabel(QString::fromUtf8("적위:"), Frame1), "Label1", 2)->setGeometry(8, 48, 40, 22);
    const char* ra_units[3] = {"시", "분", "초"};
    const char* de_units[3] = {"도", "분", "초"};
    // Each of the three columns holds one RA box and one Dec box, 76 pixels apart (x = 48, 124,
    // 200), with the unit caption 52 pixels right of the box.
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int x = 48 + 76 * i;
        TxtRA[k] = ui::Named(new QLineEdit(Frame1), "TxtRA", i);
        TxtRA[k]->setGeometry(x, 22, 50, 22);
        ui::Named(new QLabel(QString::fromUtf8(ra_units[i]), Frame1), "Label3", i)->setGeometry(x + 52, 22, 20, 22);
        txtDE[k] = ui::Named(new QLineEdit(Frame1), "txtDE", i);
        txtDE[k]->setGeometry(x, 48, 50, 22);
        ui::Named(new QLabel(QString::fromUtf8(de_units[i]), Frame1), "Label4", i)->setGeometry(x + 52, 48, 20, 22);
        ui::SelectAllOnFocus(*TxtRA[k]);
        ui::SelectAllOnFocus(*txtDE[k]);
    }
    // Tab takes the right ascension's three boxes before the declination's.
    ui::ChainTabOrder({TxtRA[0], TxtRA[1], TxtRA[2], txtDE[0], txtDE[1], txtDE[2]});
    ui::Named(new QLabel(QString::fromUtf8("지름(분):"), Frame1), "Label1", 3)->setGeometry(8, 74, 60, 22);
    txtDia = ui::Named(new QLineEdit(Frame1), "txtDia");
    txtDia->setGeometry(70, 74, 54, 22);
    ui::Named(new QLabel(QString::fromUtf8("모양:"), Frame1), "Label1", 4)->setGeometry(136, 74, 36, 22);
    Combo1 = ui::Named(new QComboBox(Frame1), "Combo1");
    Combo1->setGeometry(172, 72, 100, 26);
    ui::Named(new QLabel(QString::fromUtf8("이름:"), Frame1), "Label1", 5)->setGeometry(8, 100, 40, 22);
    txtNM = ui::Named(new QLineEdit(Frame1), "txtNM");
    txtNM->setGeometry(48, 100, 224, 22);
    ui::Named(new QLabel(QString::fromUtf8("색상:"), Frame1), "Label1", 6)->setGeometry(8, 124, 40, 22);
    // The swatch: a press of the mouse, or Return or Space once Tab has
    // reached it, opens the colour dialog.
    Label2 = ui::Named(new ui::ClickLabel(QString(), Frame1), "Label2");
    Label2->setGeometry(48, 126, 60, 18);
    Label2->setAutoFillBackground(true);
    Label2->setFrameShape(QFrame::Box);
    Label2->setAccessibleName(QString::fromUtf8("색상"));
    Label2->clicked = [this] { Label2_Click(); };
    CmdApply = ui::Named(new QPushButton(QString::fromUtf8("고치기"), Frame1), "CmdApply");
    CmdApply->setGeometry(192, 122, 80, 26);
    ui::SelectAllOnFocus(*txtDia);
    ui::SelectAllOnFocus(*txtNM);

    // Wraps a member handler so that each signal runs it inside platform::Guard. The radio buttons
    // below build the same wrapper by hand because they also pass their index.
    auto guarded = [this](void (FrmPoint::*handler)()) {
        return [this, handler] { platform::Guard([this, handler] { (this->*handler)(); }); };
    };
    for (int i = 0; i < 2; ++i) {
        connect(optkind[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { platform::Guard([this, i] { optkind_Click(i); }); });
    }
    // Any change of the current row, whether made by the user or by a refill's setCurrentRow,
    // fills the edit boxes from that row's entry.
    connect(List1, &QListWidget::currentRowChanged, this, guarded(&FrmPoint::List1_Click));
    // Activating a row centres the chart on its entry, the same as CmdCenter.
    ui::ActOnRow(*List1, [this] { List1_DblClick(); });
    ui::ChooseRowOnTab(*List1);
    connect(ChkView, &QCheckBox::clicked, this, guarded(&FrmPoint::ChkView_Click));
    connect(CmdCenter, &QPushButton::clicked, this, guarded(&FrmPoint::CmdCenter_Click));
    connect(CmdEdit, &QPushButton::clicked, this, guarded(&FrmPoint::CmdEdit_Click));
    connect(CmdDel, &QPushButton::clicked, this, guarded(&FrmPoint::CmdDel_Click));
    connect(CmdAllDel, &QPushButton::clicked, this, guarded(&FrmPoint::CmdAllDel_Click));
    connect(CmdApply, &QPushButton::clicked, this, guarded(&FrmPoint::CmdApply_Click));
    connect(cmdSave, &QPushButton::clicked, this, guarded(&FrmPoint::cmdSave_Click));
}

// The combo is filled before ReflashList, because the refill selects row 0 and List1_Click then
// sets the combo from the marker's Kind. The edit frame starts disabled to match the brief height.
void FrmPoint::Form_Load() {
    ListMode = true;
    optkind[0]->setChecked(true);
    Combo1->clear();
    for (const char* shape : kShapes) Combo1->addItem(QString::fromUtf8(shape));
    Combo1->setCurrentIndex(0);
    // The check box shows the marker module's switch because the marker list is shown first.
    ChkView->setChecked(skydata::MapPointModule().MapPointsShown);
    SetSwatchColor(SwatchColor);
    Frame1->setEnabled(false);
    ReflashList();
}

// Keeps SwatchColor and the swatch's Window palette colour in step. Label2 fills its background,
// so the palette change is what the user sees. AddPoint and CmdApply read SwatchColor, not the
// label.
void FrmPoint::SetSwatchColor(std::int32_t color) {
    SwatchColor = color;
    QPalette palette = Label2->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(static_cast<platform::Colour>(color)));
    Label2->setPalette(palette);
}

// Uses the index stored in the row's item data rather than the row number. It returns nullopt when
// that index no longer fits the current mode's vector, for example after the vector shrank without
// a refill.
std::optional<std::size_t> FrmPoint::SelectedEntry() const {
    const QListWidgetItem* item = List1->currentItem();
    if (!item || List1->currentRow() < 0) return std::nullopt;
    const std::size_t index = item->data(Qt::UserRole).toULongLong();
    const std::size_t size = ListMode ? Markers().size() : Lines().size();
    if (index >= size) return std::nullopt;
    return index;
}

// Makes current the row whose stored index matches. If no row matches, the current row is left as
// it is.
void FrmPoint::SelectEntry(std::size_t index) {
    for (int row = 0; row < List1->count(); ++row) {
        if (List1->item(row)->data(Qt::UserRole).toULongLong() == index) {
            List1->setCurrentRow(row);
            return;
        }
    }
}

// Lists only markers whose Flag is "y". An unused slot (empty Flag), or a marker with any other
// flag, stays in the vector but gets no row. The first row, if any, is then selected, which fills
// the edit boxes.
void FrmPoint::ReflashList() {
    List1->clear();
    const std::vector<skydata::MapPoint>& points = Markers();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].Flag != "y") continue;
        auto* item = new QListWidgetItem(RowText(i, points[i].Name), List1);
        item->setData(Qt::UserRole, static_cast<qulonglong>(i));
    }
    if (List1->count() > 0) List1->setCurrentRow(0);
}

// Works like ReflashList for the lines and skips those that skydata::IsEmptyDrawnLine reports,
// such as the single default line left by CmdAllDel_Click.
void FrmPoint::ReflashList2() {
    List1->clear();
    const std::vector<skydata::DrawnLine>& lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (skydata::IsEmptyDrawnLine(lines[i])) continue;
        auto* item = new QListWidgetItem(RowText(i, lines[i].Text), List1);
        item->setData(Qt::UserRole, static_cast<qulonglong>(i));
    }
    if (List1->count() > 0) List1->setCurrentRow(0);
}

// Re-runs the radio handler for the current mode. This also resets the check box caption, its
// state and which edit boxes are enabled.
void FrmPoint::ReflashChosenList() { optkind_Click(ListMode ? 0 : 1); }

// Any index other than 0 selects the lines. The radio button is checked here as well, so calls
// from code, not only clicks, keep it in step with ListMode.
void FrmPoint::optkind_Click(int index) {
    optkind[index == 0 ? 0 : 1]->setChecked(true);
    ListMode = index == 0;
    if (ListMode) {
        ChkView->setText(QString::fromUtf8(kShowMarkers));
        ChkView->setChecked(skydata::MapPointModule().MapPointsShown);
        ReflashList();
    } else {
        ChkView->setText(QString::fromUtf8(kShowLines));
        ChkView->setChecked(skydata::DrawnLineModule().DrawnLinesShown);
        ReflashList2();
    }
    // A line's place, size and shape are not edited here, only its colour and text.
    for (QLineEdit* box : TxtRA) box->setEnabled(ListMode);
    for (QLineEdit* box : txtDE) box->setEnabled(ListMode);
    txtDia->setEnabled(ListMode);
    Combo1->setEnabled(ListMode);
}

// The number in the default name is the slot plus one. With no markers, or only the unused slot,
// the new marker is "표지 1"; with two markers it is "표지 3".
void FrmPoint::AddPoint(double ra_deg, double dec_deg) {
    const std::vector<skydata::MapPoint>& points = Markers();
    // The single unused slot of an empty list is filled in place.
    const bool reuse = points.size() == 1 && points[0].Flag.empty();
    const std::size_t slot = reuse ? 0 : points.size();
    skydata::AddMapPoint(ra_deg, dec_deg, kCircle, kNewMarkerSize_arcmin,
                         std::string("표지 ").append(std::to_string(slot + 1)), SwatchColor);
    // Switching to the marker list refills it. The last row is then selected, which fills the edit
    // boxes from that entry.
    optkind_Click(0);
    if (List1->count() > 0) List1->setCurrentRow(List1->count() - 1);
}

// Shows the lines and selects the last row; the line itself is added by other code.
void FrmPoint::RefreshLineList() {
    optkind_Click(1);
    if (List1->count() > 0) List1->setCurrentRow(List1->count() - 1);
}

void FrmPoint::ShowPlace(double ra_deg, double dec_deg) {
    int hours = 0, minutes = 0, degrees = 0;
    float seconds = 0;
    // Split to the one decimal the seconds boxes show, so that none reads 60.0.
    astro::SplitDegreesHms(ra_deg, 1, hours, minutes, seconds);
    TxtRA[0]->setText(ui::QText(skydata::FormatPlainNumber(hours)));
    TxtRA[1]->setText(ui::QText(skydata::FormatPlainNumber(minutes)));
    TxtRA[2]->setText(ui::QText(astro::FormatDigitPattern(seconds, "0.0")));
    astro::SplitDegreesDms(dec_deg, 1, degrees, minutes, seconds);
    // "-12", never "- 12": the sign must stay part of the number that the
    // box reads back, also for "-0".
    std::string degrees_text = skydata::FormatPlainNumber(degrees);
    // The sign is taken from dec_deg, not from degrees, because -0.5 splits to 0 degrees and its
    // size sits in the minutes only.
    if (dec_deg < 0) degrees_text = std::string(1, '-').append(astro::TrimBlanks(degrees_text));
    txtDE[0]->setText(ui::QText(degrees_text));
    txtDE[1]->setText(ui::QText(skydata::FormatPlainNumber(minutes)));
    txtDE[2]->setText(ui::QText(astro::FormatDigitPattern(seconds, "0.0")));
}

// A marker fills every edit box. A line fills only its first end's place, the swatch and the text,
// and the disabled diameter and shape boxes keep their previous values.
void FrmPoint::List1_Click() {
    const std::optional<std::size_t> index = SelectedEntry();
    if (!index) return;
    if (ListMode) {
        const skydata::MapPoint& point = Markers()[*index];
        ShowPlace(point.RA, point.Dec);
        txtDia->setText(ui::QText(skydata::FormatPlainNumberSingle(point.Size)));
        txtNM->setText(ui::QText(point.Name));
        SetSwatchColor(point.Color);
        // Kind is one more than the combo index. A Kind outside 1..5 is shown as the nearest end
        // of the combo.
        Combo1->setCurrentIndex(std::clamp(static_cast<int>(point.Kind) - 1, 0, kShapeCount - 1));
    } else {
        const skydata::DrawnLine& line = Lines()[*index];
        ShowPlace(line.RA1, line.Dec1);
        SetSwatchColor(line.Color);
        txtNM->setText(ui::QText(line.Text));
    }
}

// Converts the place to rectangular coordinates, rotates them by the precession matrix from J2000
// to skydata::CurrentSettings().CurrentJD, and converts back. The result therefore depends on the
// chart time when the call is made.
void FrmPoint::PrecessToDate(double& ra_deg, double& dec_deg) {
    double x = 0, y = 0, z = 0;
    astro::SphericalToCartesian(ra_deg, dec_deg, x, y, z);
    astro::Matrix3 m;
    astro::MakePrecessionMatrix(astro::kJ2000, skydata::CurrentSettings().CurrentJD, m);
    astro::RotateVector(x, y, z, m);
    astro::VectorToSpherical(x, y, z, ra_deg, dec_deg);
}

// Stored places are J2000, so the place is precessed to the chart date before the host centres on
// it. For a line, the first end is used.
void FrmPoint::List1_DblClick() {
    const std::optional<std::size_t> index = SelectedEntry();
    if (!index) return;
    double ra = 0, dec = 0;
    if (ListMode) {
        ra = Markers()[*index].RA;
        dec = Markers()[*index].Dec;
    } else {
        ra = Lines()[*index].RA1;
        dec = Lines()[*index].Dec1;
    }
    PrecessToDate(ra, dec);
    Host().CenterOnObject(ra, dec);
}

void FrmPoint::CmdCenter_Click() {
    // Does nothing on an empty list. Otherwise it acts as a double click on the current row, which
    // itself does nothing without a valid selection.
    if (List1->count() == 0) return;
    List1_DblClick();
}

// Writes the switch of the kind currently listed, then asks the host to redraw.
void FrmPoint::ChkView_Click() {
    if (ListMode) {
        skydata::MapPointModule().MapPointsShown = ChkView->isChecked();
    } else {
        skydata::DrawnLineModule().DrawnLinesShown = ChkView->isChecked();
    }
    Host().SetMapBox();
}

// Example: while the caption reads "자세히", a click grows the window to kFullHeight_twips, enables
// the frame and changes the caption to "간략히". The next click reverses all three.
void FrmPoint::CmdEdit_Click() {
    const bool brief = CmdEdit->text() == QString::fromUtf8(kBrief);
    resize(width(), (brief ? kFullHeight_twips : kBriefHeight_twips) / skydata::kTwipsPerPixel);
    Frame1->setEnabled(brief);
    CmdEdit->setText(QString::fromUtf8(brief ? kFull : kBrief));
}

// An index outside the vector is ignored. The only remaining marker is not erased; its Flag is
// cleared, leaving the single unused slot that AddPoint fills in place. With two or more markers,
// the entry is erased and later entries move down by one.
void FrmPoint::RemovePoint(std::size_t index) {
    std::vector<skydata::MapPoint>& points = Markers();
    if (index >= points.size()) return;
    if (points.size() == 1) {
        points[0].Flag.clear();
        return;
    }
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(index));
}

void FrmPoint::CmdDel_Click() {
    const std::optional<std::size_t> selected = SelectedEntry();
    // The list is refilled after a removal because the stored indexes past the erased entry are
    // now one too high.
    if (List1->count() == 0 || !selected) return;
    const std::size_t index = *selected;
    if (ListMode) {
        RemovePoint(index);
        ReflashList();
    } else {
        // Line removal is left to skydata::DeleteDrawnLine, which takes a signed index.
        skydata::DeleteDrawnLine(static_cast<std::int64_t>(index));
        ReflashList2();
    }
    Host().SetMapBox();
}

void FrmPoint::CmdAllDel_Click() {
    const char* title = ListMode ? "표지 지우기" : "선 지우기";
    const char* text = ListMode ? "표지를 모두 지웁니다. 계속하시겠습니까?" : "선을 모두 지웁니다. 계속하시겠습니까?";
    // Any answer other than Yes leaves both lists untouched.
    if (platform::MsgBox(text, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, title) !=
        platform::MsgAnswer::Yes) {
        return;
    }
    if (ListMode) {
        skydata::ClearMapPoints();
        ReflashList();
    } else {
        // The lines become one default line. ReflashList2 would skip that line as empty, so the
        // list is simply cleared.
        Lines().assign(1, skydata::DrawnLine{});
        List1->clear();
    }
    Host().SetMapBox();
}

// For a marker, every field is rebuilt from the boxes; for a line, only the colour and text
// change. In both cases the list is refilled and the edited entry is reselected by its index,
// because the refill moves the selection to row 0.
void FrmPoint::CmdApply_Click() {
    if (List1->count() == 0) return;
    const std::optional<std::size_t> index = SelectedEntry();
    if (!index) return;
    if (ListMode) {
        skydata::MapPoint& point = Markers()[*index];
        // Hours, minutes and seconds to degrees: 6, 41, 0 gives (6 + 41/60) × 15 = 100.25.
        const double ra = (ui::BoxNumber(TxtRA[0]) + ui::BoxNumber(TxtRA[1]) / astro::kMinutesPerHour +
                           ui::BoxNumber(TxtRA[2]) / astro::kSecondsPerHour) *
                          astro::kDegreesPerHour;
        // The degrees box is read without its sign, and the sign is taken from the box text,
        // because "-0" reads as zero. Example: "-0", 30, 0 gives -(0 + 30/60) = -0.5.
        double dec = std::fabs(ui::BoxNumber(txtDE[0])) + ui::BoxNumber(txtDE[1]) / astro::kArcminPerDegree +
                     ui::BoxNumber(txtDE[2]) / astro::kArcsecPerDegree;
        if (astro::TrimBlanks(ui::StdText(txtDE[0]->text())).starts_with('-')) dec = -dec;
        // A non-finite result becomes 0. RA is reduced by Norm360, so 25 h (375°) becomes 15. Dec
        // is limited to ±90, so 100 becomes 90.
        point.RA = std::isfinite(ra) ? astro::Norm360(ra) : 0;
        point.Dec = std::isfinite(dec) ? std::clamp(dec, -90.0, 90.0) : 0;
        point.Size = static_cast<float>(ui::BoxNumber(txtDia));
        point.Name = skydata::SanitizeMarkName(ui::StdText(txtNM->text()));
        point.Color = SwatchColor;
        // Combo index k is stored as Kind k + 1.
        point.Kind = static_cast<std::uint8_t>(std::clamp(Combo1->currentIndex(), 0, kShapeCount - 1) + 1);
        ReflashList();
    } else {
        skydata::DrawnLine& line = Lines()[*index];
        line.Color = SwatchColor;
        line.Text = skydata::SanitizeLineText(ui::StdText(txtNM->text()));
        ReflashList2();
    }
    SelectEntry(*index);
    Host().SetMapBox();
}

// Without a colour service nothing happens. A cancelled dialog returns no colour, and the swatch
// keeps its value.
void FrmPoint::Label2_Click() {
    if (!platform::Env().colours) return;
    const std::optional<platform::Colour> chosen =
        platform::Env().colours->Show(static_cast<platform::Colour>(SwatchColor), "");
    if (chosen) SetSwatchColor(static_cast<std::int32_t>(*chosen));
}

// Writes a header with the J2000 epoch and five object colours, then one row per listed marker and
// per non-empty line. Marker rows carry the shape word, RA, Dec, diameter, colour index 1 and the
// escaped name. Line rows carry both ends and colour index 2. The entries' own colours are not
// written, so the reader gives them the header colours.
std::string FrmPoint::MarkerCatalogText() {
    std::string text =
        "<Header>\r\n"
        "Catalog Name=표지 목록\r\n"
        "Epoch=";
    text += skydata::FormatPlainNumber(astro::kJ2000);
    text +=
        "\r\n"
        "Coordinate=e\r\n"
        "Author=zu 0.7\r\n"
        "Comments=표지 목록\r\n"
        "Object Color[1]=255,255,0\r\n"
        "Object Color[2]=0,128,0\r\n"
        "Object Color[3]=0,0,0\r\n"
        "Object Color[4]=0,0,0\r\n"
        "Object Color[5]=0,0,0\r\n"
        "</Header>\r\n"
        "\r\n"
        "<ObjectList>\r\n";
    for (const skydata::MapPoint& point : Markers()) {
        if (point.Flag != "y") continue;
        const bool known = point.Kind >= 1 && point.Kind <= kShapeCount;
        // A Kind outside 1..5 is written as a circle.
        text += kShapeWords[known ? point.Kind - 1 : 0];
        text += ',' + skydata::FormatPlainNumber(point.RA) + ',' + skydata::FormatPlainNumber(point.Dec) + ',' +
                skydata::FormatPlainNumberSingle(point.Size) + ", 1, " + CatalogField(point.Name) + "\r\n";
    }
    for (const skydata::DrawnLine& line : Lines()) {
        if (skydata::IsEmptyDrawnLine(line)) continue;
        text += "ln, " + skydata::FormatPlainNumber(line.RA1) + ',' + skydata::FormatPlainNumber(line.Dec1) + ',' +
                skydata::FormatPlainNumber(line.RA2) + ',' + skydata::FormatPlainNumber(line.Dec2) + ", 2\r\n";
    }
    text += "</ObjectList>\r\n";
    return text;
}

// The text is built before the dialog opens, so it reflects the lists when the button is pressed.
// The chosen folder is remembered even when the write then fails. A cancelled dialog returns
// without any message.
void FrmPoint::cmdSave_Click() {
    const std::string text = MarkerCatalogText();
    platform::FileRequest request;
    request.kind = platform::FileDialogKind::Save;
    request.title = kSaveTitle;
    request.filter = kSaveFilter;
    request.folder = DocumentFolderFor(DocumentKind::Catalog);
    request.name = kSaveName;
    const std::optional<platform::FileChoice> choice = platform::ChooseSaveFile(request);
    if (!choice) return;
    RememberDocumentFolder(DocumentKind::Catalog, choice->path);
    if (!platform::WriteTextFile(choice->path, text)) {
        platform::MsgBox(platform::SaveFailureMessage(kSaveFailure + choice->path.string(), choice->path),
                         platform::MsgButtons::Ok, platform::MsgIcon::Critical, kSaveTitle);
    }
}

// Looks up the tool window registered under ToolWindowId::FrmPoint and returns it as a FrmPoint.
FrmPoint& MarkerWindow(QWidget* owner) { return static_cast<FrmPoint&>(ToolWindow(ToolWindowId::FrmPoint, owner)); }

}  // namespace zu
