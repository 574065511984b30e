/*
 * Finds a sky object and centres the chart on it: the 통합 검색 tab searches all sources by a typed
 * name, and the 종류별 검색 tab lists the objects of the category chosen in Combo6. CategoryIndex, set
 * by Combo6_Click, decides what List1, List2 and List3 hold and how their handlers read a row
 * back. Every path ends in ShowFoundObject, ShowBrightStar, FindSky2000Star or ShowUserListEntry.
 * These fill the 고른 천체 panel, keep the place in FoundVector and FoundBody through KeepFound, and
 * enable 찾기, whose handler centres on that kept place. Catalogue vectors are precessed to the
 * chart's drawing epoch; solar-system bodies come as places of date.
 */
#include "zu/search/FindWindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>

#include <cmath>
#include <utility>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/Coordinates.h"
#include "astro/Matrix.h"
#include "astro/TextFormat.h"
#include "chart/ViewSetup.h"
#include "platform/Guard.h"
#include "platform/QtColour.h"
#include "skydata/ConfigStore.h"
#include "skydata/Settings.h"
#include "skydata/UserCatalogs.h"
#include "ui/KeyboardNavigation.h"
#include "ui/ToolControls.h"
#include "zu/core/BodyNames.h"
#include "zu/core/ChartHost.h"
#include "zu/core/LongListView.h"
#include "zu/core/MainState.h"
#include "zu/search/FoundLineRows.h"
#include "zu/search/ObjectSearch.h"
#include "zu/search/UpperNames.h"

namespace zu {
namespace {

// Gives a district's letter from the tens digit of a List1 item's data: 0 for the three
// enclosures, 1 to 4 for the four groups of seven mansions. Data 23 gives 'N' and then 3, the code
// "N3".
constexpr const char* kDistrictLetters = "PENWS";
constexpr const char* kVisibleText = "이 천체는 지금 볼 수 있습니다.";
constexpr const char* kNotUpText = "이 천체는 아직 뜨지 않았습니다.";
constexpr const char* kBadHRText = "잘못된 HR 번호입니다.";
constexpr const char* kBadNumberText = "잘못된 번호입니다.";
constexpr const char* kNoSuchNameText = "이 이름의 천체를 찾지 못했습니다.";

// Category texts of Combo6; 12 and 13 are made from the user lists.
constexpr const char* kCategories[12] = {
    "동양 별자리(신법 별자리)", "동양 별자리(천상열차분야지도)", "서양 별자리(별자리 이름)",
    "서양 별자리(별자리 약어)", "태양계 천체(주요 행성)",      "태양계 천체(혜성)",
    "태양계 천체(소행성)",      "별(동양 별 이름)",            "별(서양 별 이름)",
    "별(HR 번호(1~9110))",      "별(Sky2000 목록)",            "성운, 성단, 은하",
};
// Indices of the Combo6 items in the order Form_Load adds them: the twelve kCategories texts, then
// the two user-list items.
enum Category {
    kEasternNew = 0,
    kEasternOld = 1,
    kWesternByName = 2,
    kWesternByAbbreviation = 3,
    kPlanets = 4,
    kComets = 5,
    kAsteroids = 6,
    kEasternStarNames = 7,
    kWesternStarNames = 8,
    kHRNumber = 9,
    kSky2000 = 10,
    kDeepSky = 11,
    kUserList1 = 12,
    kUserList2 = 13,
};

// The window's geometry (pixels).
constexpr int kWidth = 300;
constexpr int kHeight = 520;
constexpr int kFrameTop = 34;
constexpr int kFrameWidth = 288;
constexpr int kFrameHeight = 300;
// kComboDropDown caps the height of the category popup's window, so a long list scrolls inside it.
constexpr int kComboLeft = 8, kComboTop = 16, kComboWidth = 257, kComboDropDown = 300;


// Any letter other than 'E' or 'O' gives the Western system.
const skydata::ConstellationSystem& SystemOf(char letter) {
    const skydata::ConstellationState& c = skydata::Constellations();
    return letter == 'E' ? c.E : letter == 'O' ? c.O : c.W;
}

// Catalogue vectors are precessed from J2000 to this epoch, which chart::DrawingEpoch derives from
// the chart time and the precession setting.
double PrecessionTargetJD() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    return chart::DrawingEpoch(s.CurrentJD, s.calcprecession);
}

// Changes only this label's own palette, so red marks the not-up and error messages on Label3
// alone.
void SetRed(QLabel& label, bool red) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, platform::ToQColor(red ? platform::kRed : platform::kBlack));
    label.setPalette(palette);
}

// The int kept under Qt::UserRole is what ItemData reads back: a district number in List1, a
// ConstData row in List2.
void AddItem(QListWidget& list, const std::string& text, int data) {
    auto* item = new QListWidgetItem(ui::QText(text), &list);
    item->setData(Qt::UserRole, data);
}

// Returns -1 when no item is current, which List1_Click and List2_Click treat as nothing to show.
int ItemData(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : -1; }

}  // namespace

// Rotates the Cartesian vector by the precession matrix from jd_from to jd_to, then turns it into
// RA and Dec in degrees. x, y and z are taken by value, so the caller's vector is left as it was.
void PrecessVector(double jd_from, double jd_to, double x, double y, double z, double& ra_deg, double& dec_deg) {
    astro::Matrix3 m;
    astro::MakePrecessionMatrix(jd_from, jd_to, m);
    astro::RotateVector(x, y, z, m);
    astro::VectorToSpherical(x, y, z, ra_deg, dec_deg);
}

// The controls are built before Form_Load, which fills them and selects rows in them.
FrmFind::FrmFind(QWidget* owner) : QWidget(owner, Qt::Window) {
    BuildControls();
    Form_Load();
}

FrmFind::~FrmFind() = default;

void FrmFind::BuildControls() {
    setFixedSize(kWidth, kHeight);

    // TabStrip1_Click compares the tab data keys, not the tab texts.
    TabStrip1 = ui::Named(new QTabBar(this), "TabStrip1");
    TabStrip1->addTab(QString::fromUtf8("통합 검색"));
    TabStrip1->setTabData(0, "intfind");
    TabStrip1->addTab(QString::fromUtf8("종류별 검색"));
    TabStrip1->setTabData(1, "indfind");
    TabStrip1->setGeometry(6, 6, kFrameWidth, 26);

    // Frame2 and Frame1 have the same geometry; TabStrip1_Click shows one and hides the other.
    Frame2 = ui::Named(new QGroupBox(QString::fromUtf8("통합 검색"), this), "Frame2");
    Frame2->setGeometry(6, kFrameTop, kFrameWidth, kFrameHeight);
    ui::Named(new QLabel(QString::fromUtf8("천체 이름 : "), Frame2), "Label5", 0)->setGeometry(8, 22, 70, 20);
    txtObjName = ui::Named(new QLineEdit(Frame2), "txtObjName");
    txtObjName->setGeometry(80, 20, 200, 22);
    ui::Named(new QLabel(QString::fromUtf8("찾은 천체 목록 "), Frame2), "Label5", 1)->setGeometry(8, 48, 200, 18);
    ListFind = ui::Named(new LongListView(Frame2), "ListFind");
    ListFindRows = new FoundLineRows(ListFind);
    ListFind->setModel(ListFindRows);
    // Rows of one height, as wide as the widest line: the lines of two
    // million comets and asteroids are laid out at once.
    ListFindWidth = new WidestRows(ListFind);
    ListFind->setItemDelegate(ListFindWidth);
    ListFind->setGeometry(8, 68, 272, 224);

    Frame1 = ui::Named(new QGroupBox(QString::fromUtf8("종류별 검색"), this), "Frame1");
    Frame1->setGeometry(6, kFrameTop, kFrameWidth, kFrameHeight);
    Combo6 = ui::Named(new QComboBox(Frame1), "Combo6");
    Combo6->setGeometry(kComboLeft, kComboTop, kComboWidth, Combo6->sizeHint().height());
    Combo6->view()->window()->setMaximumHeight(kComboDropDown);
    Label1_0 = ui::Named(new QLabel(QString::fromUtf8("3원 28수"), Frame1), "Label1", 0);
    Label1_0->setGeometry(8, 48, 130, 18);
    List1 = ui::Named(new QListWidget(Frame1), "List1");
    List1->setGeometry(8, 68, 130, 224);
    Label1_1 = ui::Named(new QLabel(QString::fromUtf8("부속 별자리"), Frame1), "Label1", 1);
    Label1_1->setGeometry(146, 48, 134, 18);
    List2 = ui::Named(new QListWidget(Frame1), "List2");
    List2->setGeometry(146, 68, 134, 224);
    // List3, the HR box with its label, and picS2k overlap inside Frame1; Combo6_Click shows only
    // the ones its category uses.
    List3 = ui::Named(new LongListView(Frame1), "List3");
    List3Rows = new BodyNames(List3);
    List3->setModel(List3Rows);
    // Rows of one height: a list of 1,400,000 asteroids is laid out at once.
    List3->setGeometry(8, 48, 272, 244);
    Label4_1 = ui::Named(new QLabel(QString::fromUtf8("찾으려는 별의 HR 번호를 입력하세요(1~9110)."), Frame1), "Label4", 1);
    Label4_1->setGeometry(8, 52, 272, 20);
    TxtHR = ui::Named(new QLineEdit(QString::fromUtf8("1"), Frame1), "TxtHR");
    TxtHR->setGeometry(8, 76, 120, 22);
    picS2k = ui::Named(new QWidget(Frame1), "picS2k");
    picS2k->setGeometry(8, 48, 272, 130);
    ui::Named(new QLabel(QString::fromUtf8("찾으려는 별 번호를 입력하세요."), picS2k), "Label6")->setGeometry(0, 4, 272, 20);
    Text1 = ui::Named(new QLineEdit(QString::fromUtf8("1"), picS2k), "Text1");
    Text1->setGeometry(0, 28, 120, 22);
    // An option's index is the field FindSky2000Star takes: 0 for the Sky2000 number, 1 for HD, 2
    // for SAO.
    const char* options[3] = {"Sky2000 목록 번호", "HD 목록 번호", "SAO 목록 번호"};
    for (int i = 0; i < 3; ++i) {
        Option1[static_cast<std::size_t>(i)] = ui::Named(new QRadioButton(QString::fromUtf8(options[i]), picS2k), "Option1", i);
        Option1[static_cast<std::size_t>(i)]->setGeometry(0, 56 + 22 * i, 200, 20);
    }
    // So Text1_Change searches Sky2000 numbers until another option is clicked.
    Option1[0]->setChecked(true);

    FCom = ui::Named(new QGroupBox(QString::fromUtf8("고른 천체"), this), "FCom");
    // FCom sits 6 pixels below the frames, at kFrameTop + kFrameHeight + 6 = 340.
    FCom->setGeometry(6, kFrameTop + kFrameHeight + 6, kFrameWidth, 110);
    Label2 = ui::Named(new QLabel(FCom), "Label2");
    Label2->setGeometry(8, 20, 272, 18);
    Label1_2 = ui::Named(new QLabel(QString::fromUtf8("적경: "), FCom), "Label1", 2);
    Label1_2->setGeometry(8, 42, 56, 18);
    LCRA = ui::Named(new QLabel(FCom), "LCRA");
    LCRA->setGeometry(66, 42, 214, 18);
    Label1_3 = ui::Named(new QLabel(QString::fromUtf8("적위: "), FCom), "Label1", 3);
    Label1_3->setGeometry(8, 62, 56, 18);
    LCDec = ui::Named(new QLabel(FCom), "LCDec");
    LCDec->setGeometry(66, 62, 214, 18);
    Label3 = ui::Named(new QLabel(FCom), "Label3");
    Label3->setGeometry(8, 84, 272, 18);

    ChkCloseWin = ui::Named(new QCheckBox(QString::fromUtf8("작업 후에 창 닫기"), this), "ChkCloseWin");
    // The check box and the buttons are placed up from the bottom; the buttons sit at kHeight - 36
    // = 484.
    ChkCloseWin->setGeometry(8, kHeight - 64, 200, 22);
    CmdFind = ui::Named(new QPushButton(QString::fromUtf8("찾기"), this), "CmdFind");
    CmdFind->setGeometry(kWidth - 178, kHeight - 36, 82, 28);
    CmdFind->setDefault(true);
    CmdFind->setAutoDefault(true);
    CmdCancel = ui::Named(new QPushButton(QString::fromUtf8("닫기"), this), "CmdCancel");
    CmdCancel->setGeometry(kWidth - 88, kHeight - 36, 82, 28);

    // Wraps a member handler so that the connections below run it inside platform::Guard.
    const auto guarded = [this](void (FrmFind::*handler)()) {
        return [this, handler] { platform::Guard([this, handler] { (this->*handler)(); }); };
    };
    connect(TabStrip1, &QTabBar::currentChanged, this, guarded(&FrmFind::TabStrip1_Click));
    // activated is sent only when the user makes a choice, not for setCurrentIndex, so Form_Load
    // and TabStrip1_Click call Combo6_Click themselves.
    connect(Combo6, &QComboBox::activated, this, guarded(&FrmFind::Combo6_Click));
    // currentRowChanged also fires for rows set from code. The fill functions therefore block it
    // and then call the handler once themselves.
    connect(List1, &QListWidget::currentRowChanged, this, guarded(&FrmFind::List1_Click));
    connect(List2, &QListWidget::currentRowChanged, this, guarded(&FrmFind::List2_Click));
    connect(List3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, guarded(&FrmFind::List3_Click));
    connect(ListFind->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded(&FrmFind::ListFind_Click));
    // Each list shows its current row, so a list reached by Tab need only
    // choose one for the panel to show it.
    for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{List1, List2, List3})
        ui::ChooseRowOnTab(*list);
    // Return on a typed name takes the line of the object it names, else the
    // first line found, as Tab does, and 찾기 acts on it; a name found
    // nowhere is said so.
    const auto named_line = [this] { return NamedLine(); };
    ui::ChooseRowOnTab(*ListFind, {}, named_line);
    ui::ChooseRowOnReturn(*txtObjName, *ListFind, {}, named_line, [this] { ShowNameFoundNowhere(); });
    connect(txtObjName, &QLineEdit::textChanged, this, guarded(&FrmFind::txtObjName_Change));
    connect(TxtHR, &QLineEdit::textChanged, this, guarded(&FrmFind::TxtHR_Change));
    connect(Text1, &QLineEdit::textChanged, this, guarded(&FrmFind::Text1_Change));
    // Clicking another option repeats the lookup of the same text in that option's field.
    for (QRadioButton* option : Option1) connect(option, &QRadioButton::clicked, this, guarded(&FrmFind::Text1_Change));
    connect(CmdFind, &QPushButton::clicked, this, guarded(&FrmFind::CmdFind_Click));
    connect(CmdCancel, &QPushButton::clicked, this, guarded(&FrmFind::CmdCancel_Click));
    ui::BindEnterAndEscape(*this, CmdFind, CmdCancel);
    // The keys that open the window from the chart bring it back to the name
    // box from anywhere in it; the category list dropped down (a window of
    // its own that has the keys) is closed first.
    for (QWidget* keys_in : std::initializer_list<QWidget*>{this, Combo6->view()}) {
        auto* find_keys = new QShortcut(QKeySequence(QString::fromUtf8(kFindKeys)), keys_in);
        connect(find_keys, &QShortcut::activated, this, [this] {
            platform::Guard([this] {
                Combo6->hidePopup();
                ReturnToOpeningBox(*this, txtObjName);
            });
        });
    }
}

void FrmFind::Form_Load() {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // The solar-system lists and places are those of the chart time at the
    // program's site.
    const astro::SiteContext site = astro::CurrentSite();
    astro::ComputeAllAsteroids(s.CurrentJD, site);
    astro::ComputeAllComets(s.CurrentJD, site);
    // Measures the comet and asteroid names in ListFind's font before the first search needs them.
    PrepareNames();
    ChkCloseWin->setChecked(true);

    Combo6->clear();
    for (const char* text : kCategories) Combo6->addItem(QString::fromUtf8(text));
    const auto& catalogs = skydata::UserCatalogModule().Catalogs;
    // The two user-list items go in as indices 12 and 13. An unused slot still gets an item, one
    // that says no list is set, and Combo6_Click clears List3 for it.
    const bool in_use[2] = {s.usercatfile0is, s.usercatfile1is};
    for (int slot = 0; slot < 2; ++slot) {
        std::string text = "사용자 목록 " + std::to_string(slot + 1) + ": ";
        text += in_use[slot] ? catalogs[static_cast<std::size_t>(slot)].Name : "지정된 목록 없음";
        Combo6->addItem(ui::QText(text));
    }

    Frame2->show();
    Frame1->hide();
    // setCurrentIndex does not emit activated, so the eastern page is built by calling
    // Combo6_Click directly. The combo is then hidden and disabled because it belongs to the tab
    // that is not in front.
    Combo6->setCurrentIndex(kEasternNew);
    Combo6_Click();
    Combo6->hide();
    Combo6->setEnabled(false);
    FillMansionList();
    // The free-text tab in front has nothing chosen yet: Enter must not
    // centre on the constellation prepared behind the other tab.
    ShowNothing();
    // Typing goes straight into the name box.
    txtObjName->setFocus();
}

// ---- Tabs and categories ----------------------------------------------------

void FrmFind::ShowOpeningPage() {
    // The change of tab runs TabStrip1_Click.
    TabStrip1->setCurrentIndex(0);
}

// Chooses the page by the current tab's data key; any key other than "intfind" opens the category
// page.
void FrmFind::TabStrip1_Click() {
    const QString key = TabStrip1->tabData(TabStrip1->currentIndex()).toString();
    if (key == "intfind") {
        Combo6->hide();
        Combo6->setEnabled(false);
        Frame2->show();
        Frame1->hide();
        // The panel shows what this tab's list has chosen, or nothing.
        if (ListFind->selectionModel()->isSelected(ListFind->currentIndex())) {
            ListFind_Click();
        } else {
            ShowNothing();
        }
    } else {
        Combo6->show();
        Combo6->setEnabled(true);
        // Running Combo6_Click again refills the page, so the panel shows this category's chosen
        // row instead of the free-text result.
        Combo6_Click();
        Frame1->show();
        Frame2->hide();
    }
}

// Every optional control is hidden first and List3 is shown; each case then shows what its
// category needs. The eastern, HR and Sky2000 cases return early and skip the row-0 step below. HR
// and Sky2000 leave the panel as it was until a number is typed.
void FrmFind::Combo6_Click() {
    CategoryIndex = Combo6->currentIndex();
    List3->show();
    List3->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtHR, Label4_1, List1, List2, Label1_0, Label1_1, picS2k}) {
        w->hide();
    }
    switch (CategoryIndex) {
        case kEasternNew:
        case kEasternOld:
            for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, Label1_0, Label1_1}) w->show();
            List3->hide();
            List3->setEnabled(false);
            // FillMansionList selects the first district, which selects that district's first
            // constellation and shows it.
            FillMansionList();
            return;
        case kWesternByName:
        case kWesternByAbbreviation: ListWesternConstellations(); break;
        case kPlanets:
        case kComets:
        case kAsteroids: ListSolarSystemBodies(); break;
        case kEasternStarNames:
        case kWesternStarNames: ListStarNames(); break;
        case kDeepSky: ListDeepSkyObjects(); break;
        case kHRNumber:
            List3->hide();
            TxtHR->show();
            Label4_1->show();
            return;
        case kSky2000: picS2k->show(); return;
        case kUserList1:
        case kUserList2: {
            const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
            // The slot's in-use flag is read from the settings; a slot whose list is not in use
            // gives an empty, disabled List3.
            const bool in_use = CategoryIndex == kUserList1 ? s.usercatfile0is : s.usercatfile1is;
            if (in_use) {
                FillUserCatalogList(CategoryIndex - kUserList1 + 1);
            } else {
                List3Rows->Clear();
                List3->setEnabled(false);
            }
            break;
        }
        default: return;
    }
    // After a refill the first row is chosen. setCurrentIndex on a row that is already current
    // sends no currentRowChanged, so in that case row 0 is shown by a direct call.
    if (List3Rows->rowCount({}) > 0) {
        // Selecting row 0 again shows it again.
        if (List3->currentIndex().row() == 0) {
            List3_Click();
        } else {
            List3->setCurrentIndex(List3Rows->index(0));
        }
    }
}

// ---- Districts and Korean constellations --------------------------------

void FrmFind::FillMansionList() {
    // Signals stay blocked while the list is cleared and refilled, so List1_Click runs once, at
    // the end, for row 0.
    const QSignalBlocker block(List1);
    List1->clear();
    for (int i = 0; i < skydata::kSkyDistrictCount; ++i) {
        // SkyDistricts holds the first names in its first kSkyDistrictCount entries and the second
        // names in the next kSkyDistrictCount.
        const std::string name(skydata::SkyDistricts[static_cast<std::size_t>(i)]);
        const std::string second(skydata::SkyDistricts[static_cast<std::size_t>(i + skydata::kSkyDistrictCount)]);
        int data = 0;
        std::string text;
        // The first three entries are the enclosures, with data 1 to 3; the rest are mansions,
        // seven to a direction. Entry i = 10 is mansion 7: (7/7 + 1) * 10 + 7 % 7 + 1 = 21.
        if (i < 3) {
            data = i + 1;
            text = name + "(" + second + ")";
        } else {
            const int mansion = i - 3;
            data = (mansion / 7 + 1) * 10 + mansion % 7 + 1;
            text = name + "수(" + second + "宿)";
        }
        AddItem(*List1, text, data);
    }
    List1->setCurrentRow(0);
    List1_Click();
}

void FrmFind::List1_Click() {
    const int data = ItemData(List1->currentItem());
    if (data < 0) return;
    // The tens digit picks the letter and the units digit is the number: data 2 gives "P2", data
    // 14 gives "E4".
    DistrictCode = std::string(1, kDistrictLetters[data / 10]) + std::to_string(data % 10);
    // Uses the old system for kEasternOld and the new one for any other category, including the
    // kEasternNew page that Form_Load builds.
    const skydata::ConstellationSystem& system = SystemOf(CategoryIndex == kEasternOld ? 'O' : 'E');
    const QSignalBlocker block(List2);
    List2->clear();
    for (std::size_t row = 0; row < system.Data.size(); ++row) {
        const skydata::ConstDataRecord& c = system.Data[row];
        // Keeps the rows whose code begins with the district code. The units digit only runs from
        // 1 to 7, so a one-digit code cannot also match another district.
        if (c.Code.compare(0, DistrictCode.size(), DistrictCode) != 0) continue;
        AddItem(*List2, c.Name1 + "(" + c.Name2 + ")", static_cast<int>(row));
    }
    // An empty district leaves List2 empty and the panel unchanged.
    if (List2->count() > 0) {
        List2->setCurrentRow(0);
        List2_Click();
    }
}

void FrmFind::List2_Click() {
    const int row = ItemData(List2->currentItem());
    if (row < 0) return;
    // The item's data is the row in the system's Data table, which ShowFoundObject takes as the
    // key's number.
    const FoundKind system = CategoryIndex == kEasternOld ? FoundKind::OldConstellation : FoundKind::EasternConstellation;
    ShowFoundObject(FoundKey(system, row));
}

// Returns the index of the first label whose code begins with the code's key, or -1 when none
// does, which ShowFoundObject turns into nothing to show.
int FrmFind::LabelRowOf(char system, const std::string& code) const {
    const std::string_view key = skydata::CodeKey(code);
    const auto& labels = SystemOf(system).Labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (std::string_view(labels[i].Code).substr(0, key.size()) == key) return static_cast<int>(i);
    }
    return -1;
}

// ---- Lists of the other categories ----------------------------------------

void FrmFind::ListWesternConstellations() {
    // Each line is passed with its Data index, which List3_Click reads back through Body. By
    // abbreviation, the line is characters 1 to 3 of Code, or empty when the code is shorter than
    // two characters.
    const bool by_name = CategoryIndex == kWesternByName;
    List3Rows->Refill([by_name](const auto& add) {
        const auto& data = skydata::Constellations().W.Data;
        for (std::size_t row = 0; row < data.size(); ++row) {
            const skydata::ConstDataRecord& c = data[row];
            add(by_name ? c.Name1 + "(" + c.Name2 + ")" : (c.Code.size() > 1 ? c.Code.substr(1, 3) : ""), row);
        }
    });
}

void FrmFind::ListSolarSystemBodies() {
    if (CategoryIndex == kPlanets) {
        List3Rows->Refill([](const auto& add) {
            const auto& planets = astro::Planets().PlanetTable;
            for (std::size_t i = 0; i < planets.size(); ++i) add(planets[i].Name, i);
        });
        return;
    }
    // List3Rows fills comets and asteroids itself and decides which bodies are listed; List3_Click
    // maps a line to its body through Body.
    List3Rows->RefillUsableBodies(CategoryIndex == kComets);
}

void FrmFind::ListStarNames() {
    const auto& catalogs = skydata::Catalogs();
    const auto& names = CategoryIndex == kEasternStarNames ? catalogs.EastStarNames : catalogs.WestStarNames;
    List3Rows->Refill([&names](const auto& add) {
        for (std::size_t i = 0; i < names.size(); ++i) add(names[i].Name + "(" + names[i].Name2 + ")", i);
    });
}

void FrmFind::ListDeepSkyObjects() {
    List3Rows->Refill([](const auto& add) {
        const auto& dso = skydata::Catalogs().DeepSkyObject;
        for (std::size_t i = 0; i < dso.size(); ++i) add(dso[i].ID1 + "  " + astro::TrimBlanks(dso[i].Name1), i);
    });
}

void FrmFind::FillUserCatalogList(int slot) {
    const skydata::CustomCatalog& catalog = skydata::UserCatalogModule().Catalogs[static_cast<std::size_t>(slot - 1)];
    // user_list_keys_ runs parallel to the rows: each add pushes one key and one row, so
    // List3_Click finds a line's key by its row number. It is cleared first so keys of the other
    // slot do not remain.
    user_list_keys_.clear();
    List3Rows->Refill([this, &catalog, slot](const auto& add_row) {
        const auto add = [&](const chart::ObjectKey& key, std::size_t i, const std::string& name) {
            user_list_keys_.push_back(key);
            add_row(key.Text() + name, i);
        };
        // Rows come in a fixed order: the shapes of the five kinds, then stars, non-stellar
        // objects and texts. The index i restarts for each table, so these rows are told apart by
        // their keys alone.
        for (int kind = 0; kind < 5; ++kind) {
            const auto& shapes = catalog.Shapes[static_cast<std::size_t>(kind)];
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                // Shape kinds are numbered from 1 in the key.
                add(chart::UserShapeKey(slot, kind + 1, static_cast<int>(i)), i, shapes[i].Name);
            }
        }
        for (std::size_t i = 0; i < catalog.Stars.size(); ++i) {
            add(chart::UserStarKey(slot, static_cast<int>(i)), i, catalog.Stars[i].Name);
        }
        for (std::size_t i = 0; i < catalog.Nonstellar.size(); ++i) {
            add(chart::UserNebulaKey(slot, static_cast<int>(i)), i, catalog.Nonstellar[i].Name);
        }
        for (std::size_t i = 0; i < catalog.Texts.size(); ++i) {
            add(chart::UserTextKey(slot, static_cast<int>(i)), i, catalog.Texts[i].Text);
        }
    });
}

// Row -1, when nothing is current, and any row beyond the model return without a change.
void FrmFind::List3_Click() {
    const int current = List3->currentIndex().row();
    if (current < 0 || current >= List3Rows->rowCount({})) return;
    // Body gives the table index that the fill passed along with the line.
    const int row = static_cast<int>(List3Rows->Body(current));
    switch (CategoryIndex) {
        case kWesternByName:
        case kWesternByAbbreviation: ShowFoundObject(FoundKey(FoundKind::WesternConstellation, row)); break;
        case kPlanets: ShowFoundObject(chart::PlanetKey(row)); break;
        case kComets: ShowFoundObject(chart::CometKey(row)); break;
        case kAsteroids: ShowFoundObject(chart::AsteroidKey(row)); break;
        case kEasternStarNames: ShowFoundObject(FoundKey(FoundKind::EasternStarName, row)); break;
        case kWesternStarNames: ShowFoundObject(FoundKey(FoundKind::WesternStarName, row)); break;
        case kDeepSky: ShowFoundObject(chart::DeepSkyKey(row)); break;
        case kUserList1:
        case kUserList2:
            // User-list lines are looked up in user_list_keys_ by line number, not through Body.
            if (current < static_cast<int>(user_list_keys_.size())) {
                ShowUserListEntry(user_list_keys_[static_cast<std::size_t>(current)]);
            }
            break;
        default: break;
    }
}

// ---- Showing an object ---------------------------------------------------

void FrmFind::NothingToShow() { CmdFind->setEnabled(false); }

// Unlike NothingToShow, which only turns 찾기 off and leaves the last object's text, this also
// blanks the panel. It resets the coordinate captions that ShowUserListEntry may have changed to
// azimuth and altitude.
void FrmFind::ShowNothing() {
    CmdFind->setEnabled(false);
    Label1_2->setText(QString::fromUtf8("적경: "));
    Label1_3->setText(QString::fromUtf8("적위: "));
    for (QLabel* label : {Label2, LCRA, LCDec, Label3}) label->clear();
}

// Gathers a direction and a name for the key: catalogue rows give a J2000 vector, solar-system
// bodies a topocentric place of date. Any index outside its table, or a body that is not Valid,
// ends in NothingToShow. Bright stars, HD or SAO numbers and user entries go to their own
// functions.
void FrmFind::ShowFoundObject(const FoundKey& key) {
    double x = 0, y = 0, z = 0;
    std::string name;
    std::string body;
    bool of_date = false;
    const chart::ObjectKey& object = key.object;
    // Chart objects carry their index in the object key; the other kinds carry it in number.
    const int index = key.kind == FoundKind::ChartObject ? object.index : key.number;
    const auto in = [index](const auto& table) { return index >= 0 && index < static_cast<int>(table.size()); };
    const auto at = [index](const auto& table) -> const auto& { return table[static_cast<std::size_t>(index)]; };
    switch (key.kind) {
        case FoundKind::EasternConstellation:
        case FoundKind::OldConstellation:
        case FoundKind::WesternConstellation: {
            // A ConstData row; Serpens has two label rows, so rows after it
            // sit one further down the label table: its first row by code.
            const char letter = key.kind == FoundKind::EasternConstellation ? 'E'
                                : key.kind == FoundKind::OldConstellation   ? 'O'
                                                                            : 'W';
            const skydata::ConstellationSystem& system = SystemOf(letter);
            if (!in(system.Data)) return NothingToShow();
            const int label = LabelRowOf(letter, at(system.Data).Code);
            if (label < 0) return NothingToShow();
            const skydata::ConstLabelRecord& found = system.Labels[static_cast<std::size_t>(label)];
            x = found.x, y = found.y, z = found.z;
            // Western names are the label's text; eastern and old names come from GetConstName for
            // the label's code key.
            name = letter == 'W' ? found.Text
                                 : skydata::GetConstName(system.Data, skydata::CodeKey(found.Code), 0, true);
            break;
        }
        case FoundKind::EasternStarName:
        case FoundKind::WesternStarName: {
            const auto& catalogs = skydata::Catalogs();
            const auto& names =
                key.kind == FoundKind::EasternStarName ? catalogs.EastStarNames : catalogs.WestStarNames;
            if (!in(names)) return NothingToShow();
            x = at(names).x, y = at(names).y, z = at(names).z;
            name = at(names).Name + "(" + at(names).Name2 + ")";
            break;
        }
        // HD and SAO keys reuse the number lookup with the options' field numbers: 1 for HD, 2 for
        // SAO.
        case FoundKind::HDStar:
        case FoundKind::SAOStar:
            return FindSky2000Star(std::to_string(key.number), key.kind == FoundKind::HDStar ? 1 : 2);
        case FoundKind::ChartObject:
            switch (object.kind) {
                case chart::ObjectKind::Planet:
                case chart::ObjectKind::Comet:
                case chart::ObjectKind::Asteroid: {
                    double ra = 0, dec = 0;
                    if (object.kind == chart::ObjectKind::Planet) {
                        const auto& planets = astro::Planets().PlanetTable;
                        if (!in(planets)) return NothingToShow();
                        ra = at(planets).TopoRA, dec = at(planets).TopoDec, name = at(planets).Name;
                    } else {
                        const astro::SmallBodyState& small = astro::SmallBodies();
                        const bool comet = object.kind == chart::ObjectKind::Comet;
                        const auto& bodies = comet ? small.CometPositions : small.AsteroidPositions;
                        const bool named = comet ? in(small.CometElementList) : in(small.AsteroidElementList);
                        // A body needs a computed position marked Valid and an element entry for
                        // its name; comets and asteroids are checked against their own tables.
                        if (!in(bodies) || !at(bodies).Valid || !named) return NothingToShow();
                        ra = at(bodies).TopoRA, dec = at(bodies).TopoDec;
                        name = comet ? at(small.CometElementList).Name : at(small.AsteroidElementList).Name;
                    }
                    body = object.Text();
                    // The place of date becomes a vector so every case meets at the conversion
                    // below; of_date then skips precession.
                    astro::SphericalToCartesian(ra, dec, x, y, z);
                    of_date = true;
                    break;
                }
                case chart::ObjectKind::DeepSky: {
                    const auto& dso = skydata::Catalogs().DeepSkyObject;
                    if (!in(dso)) return NothingToShow();
                    x = at(dso).x, y = at(dso).y, z = at(dso).z;
                    name = at(dso).ID1;
                    break;
                }
                case chart::ObjectKind::BrightStar: return ShowBrightStar(object.group, object.index);
                case chart::ObjectKind::UserShape:
                case chart::ObjectKind::UserStar:
                case chart::ObjectKind::UserNebula:
                case chart::ObjectKind::UserText: return ShowUserListEntry(object);
                default: return NothingToShow();
            }
            break;
    }
    // Catalogue vectors are precessed from J2000 to the chart's drawing epoch, while a body's
    // place of date is read back without precession.
    double ra = 0, dec = 0;
    if (of_date) {
        astro::VectorToSpherical(x, y, z, ra, dec);
    } else {
        PrecessVector(astro::kJ2000, PrecessionTargetJD(), x, y, z, ra, dec);
    }
    // The window shows a body's place of date; the chart draws it, and so
    // centres it, in its own frame.
    double drawn_ra = ra, drawn_dec = dec;
    if (of_date) {
        const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
        chart::ToDrawingFrame(chart::PlaceFrame::OfDate, s.CurrentJD, s.calcprecession, drawn_ra, drawn_dec);
    }
    // Keeps the drawn place and, in this function, a body name only for planets, comets and
    // asteroids; catalogue objects keep an empty one.
    KeepFound(drawn_ra, drawn_dec, body);
    CmdFind->setEnabled(true);
    ShowPosition(name, ra, dec);
}

// The place is kept as a Cartesian vector; CmdFind_Click turns it back into RA and Dec.
void FrmFind::KeepFound(double ra_deg, double dec_deg, const std::string& body) {
    astro::SphericalToCartesian(ra_deg, dec_deg, FoundVector[0], FoundVector[1], FoundVector[2]);
    FoundBody = body;
}

void FrmFind::ShowPosition(const std::string& name, double ra_deg, double dec_deg) {
    Label1_2->setText(QString::fromUtf8("적경:"));
    Label1_3->setText(QString::fromUtf8("적위:"));
    Label2->setText(ui::QText(name));
    LCRA->setText(ui::QText(astro::FormatHmsKorean(ra_deg, 0)));
    LCDec->setText(ui::QText(astro::FormatDmsKorean(dec_deg, 0)));
    double az = 0, alt = 0;
    // Only the altitude is used, computed from the local sidereal time and the latitude in the
    // current settings.
    astro::EquatorialToHorizontal(ra_deg, dec_deg, AppState().LocalSiderealTime, skydata::CurrentSettings().lat, az,
                                  alt);
    ShowVisibility(alt);
}

void FrmFind::ShowVisibility(double altitude_deg) {
    // The horizon itself counts as up: an altitude of exactly 0 shows the visible text.
    const bool up = altitude_deg >= 0;
    Label3->setText(QString::fromUtf8(up ? kVisibleText : kNotUpText));
    SetRed(*Label3, !up);
}

// 찾기 is turned off, so the place kept from the previous object cannot be centred under a not-found
// message.
void FrmFind::ShowNotFound(const std::string& name, const std::string& message) {
    CmdFind->setEnabled(false);
    Label2->setText(ui::QText(name));
    LCRA->setText("--");
    LCDec->setText("--");
    Label3->setText(ui::QText(message));
    SetRed(*Label3, true);
}

// ---- Number lookups -------------------------------------------------------

void FrmFind::TxtHR_Change() { FindHRStar(ui::StdText(TxtHR->text())); }

void FrmFind::FindHRStar(const std::string& text) {
    // The parsed number is floored, so a leading 12.7 looks up HR 12. Values outside
    // -32768..32767, and NaN, fail the range test before the int cast and show the bad-number
    // message.
    const double number = std::floor(astro::ParseLeadingNumber(text));
    const bool in_range = number >= -32768 && number <= 32767;
    const auto hit = in_range ? LocateHRStar(skydata::Catalogs(), static_cast<int>(number)) : std::nullopt;
    if (!hit) {
        // A non-finite number is shown as HR 0 in the label.
        ShowNotFound("HR " + skydata::FormatPlainNumber(std::isfinite(number) ? number : 0), kBadHRText);
        return;
    }
    ShowBrightStar(hit->zone, hit->index);
}

void FrmFind::ShowBrightStar(int zone, int index) {
    const skydata::CatalogState& catalogs = skydata::Catalogs();
    // Zone and index are checked against the tables, so a key that reaches past them only turns 찾기
    // off.
    if (zone < 0 || zone >= skydata::kStarZoneCount) return NothingToShow();
    const auto& stars = catalogs.BscStar[static_cast<std::size_t>(zone)];
    if (index < 0 || index >= static_cast<int>(stars.size())) return NothingToShow();
    const skydata::BscStarRecord& star = stars[static_cast<std::size_t>(index)];
    CmdFind->setEnabled(true);
    double ra = 0, dec = 0;
    // Bright-star vectors are J2000 and are precessed like the other catalogue objects; no body
    // name is kept.
    PrecessVector(astro::kJ2000, PrecessionTargetJD(), star.x, star.y, star.z, ra, dec);
    KeepFound(ra, dec);
    ShowPosition("HR " + skydata::FormatPlainNumber(star.HR) + "(" +
                     astro::TrimBlanks(skydata::FormatPlainNumberSingle(star.Mag)) + "등급)",
                 ra, dec);
}

void FrmFind::Text1_Change() {
    int field = 0;
    // The last checked option wins. All three share picS2k as parent, and radio buttons are
    // auto-exclusive, so one is checked.
    for (int i = 0; i < 3; ++i) {
        if (Option1[static_cast<std::size_t>(i)]->isChecked()) field = i;
    }
    FindSky2000Star(ui::StdText(Text1->text()), field);
}

void FrmFind::FindSky2000Star(const std::string& text, int field) {
    // Qualified with zu:: because an unqualified name here would find this member, which has the
    // same name, instead of the free lookup function.
    const auto hit = zu::FindSky2000Star(skydata::Catalogs(), text, static_cast<S2kField>(field));
    if (!hit) {
        ShowNotFound("--", kBadNumberText);
        return;
    }
    const skydata::S2kStarRecord& star =
        skydata::Catalogs().S2kStar[static_cast<std::size_t>(hit->zone)][static_cast<std::size_t>(hit->index)];
    std::string number;
    // Field 0 shows the record's own Id. HD and SAO show the typed number, rounded, after its
    // prefix: "8890" in the SAO field shows "SAO8890".
    if (field == 0) {
        number = star.Id;
    } else {
        number = (field == 1 ? "HD" : "SAO") +
                 skydata::FormatPlainNumber(std::nearbyint(astro::ParseLeadingNumber(text)));
    }
    CmdFind->setEnabled(true);
    double ra = 0, dec = 0;
    PrecessVector(astro::kJ2000, PrecessionTargetJD(), star.x, star.y, star.z, ra, dec);
    KeepFound(ra, dec);
    ShowPosition(number + "(" + astro::TrimBlanks(skydata::FormatPlainNumberSingle(star.Mag)) + "등급)", ra, dec);
}

// ---- User catalogues ------------------------------------------------------

void FrmFind::ShowUserListEntry(const chart::ObjectKey& key) {
    // An entry the lookup does not find leaves the panel and 찾기 as they were.
    const auto entry = skydata::LookupUserCatObject(key.Text());
    if (!entry) return;
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const double lst = AppState().LocalSiderealTime;
    Label2->setText(ui::QText(entry->Name));
    CmdFind->setEnabled(true);
    // Entries of kind "a" keep azimuth in RA and altitude in Dec. They are shown in degrees under
    // changed captions, converted to an equatorial place with the current sidereal time and
    // latitude, and judged visible by their stored altitude.
    if (entry->CoordKind == "a") {
        Label1_2->setText(QString::fromUtf8("방위각:"));
        Label1_3->setText(QString::fromUtf8("고도:"));
        LCRA->setText(ui::QText(astro::FormatDmsKorean(entry->RA, 0)));
        LCDec->setText(ui::QText(astro::FormatDmsKorean(entry->Dec, 0)));
        // Fixed horizontal places are centred by their place of date now.
        double ra = 0, dec = 0;
        astro::HorizontalToEquatorial(entry->RA, entry->Dec, lst, s.lat, ra, dec);
        KeepFound(ra, dec);
        ShowVisibility(entry->Dec);
        return;
    }
    const skydata::CustomCatalog& catalog =
        skydata::UserCatalogModule().Catalogs[static_cast<std::size_t>(entry->Slot - 1)];
    // Proper motion is applied up to the chart time when the setting asks for it. The place is
    // then precessed from the catalogue's own epoch, not from J2000.
    const skydata::CatStarPlace moved = skydata::MovedEntryPlace(*entry, catalog, s.calcpropermotion, s.CurrentJD);
    double ra = 0, dec = 0;
    double x = 0, y = 0, z = 0;
    astro::SphericalToCartesian(moved.RA, moved.Dec, x, y, z);
    PrecessVector(catalog.Epoch, PrecessionTargetJD(), x, y, z, ra, dec);
    KeepFound(ra, dec);
    ShowPosition(entry->Name, ra, dec);
}

// ---- Free-text search -----------------------------------------------------

void FrmFind::FindNameString(const std::string& text) {
    // The cached pixel widths are indexed like the element lists, so a change of ListFind's font
    // or of either list's length measures the names again before searching.
    const astro::SmallBodyState& bodies = astro::SmallBodies();
    if (name_font_ != ListFind->font() || comet_name_px_.size() != bodies.CometElementList.size() ||
        asteroid_name_px_.size() != bodies.AsteroidElementList.size())
        PrepareNames();
    FoundNames found = name_search_->Find(text);
    // The widest line is set before the rows are shown, so the uniform rows are laid out at that
    // width from the start.
    ListFindWidth->SetWidest(WidestLineWidth(found));
    // Selection signals are blocked while the rows change, so replacing them does not run
    // ListFind_Click.
    const QSignalBlocker block(ListFind->selectionModel());
    ListFindRows->Show(std::move(found));
    // Drops the previous search's named line; NamedLine works it out again for these results.
    named_line_.reset();
    // The object shown before is not what was searched for: the panel is
    // empty and 찾기 waits for a line to be chosen.
    ShowNothing();
}

// Keeps the font the names were measured with, so FindNameString can tell when it has changed.
void FrmFind::PrepareNames() {
    name_font_ = ListFind->font();
    CharacterAdvances advances(name_font_);
    // One pass over a kind's names upper-cases them and takes their advances.
    const auto prepare = [&advances](const auto& elements, std::vector<float>& px) {
        px.resize(elements.size());
        return UpperNamesOf(elements, [&](std::size_t i, const std::string& name) {
            px[i] = static_cast<float>(advances.Of(name));
        });
    };
    const astro::SmallBodyState& bodies = astro::SmallBodies();
    UpperNames comets = prepare(bodies.CometElementList, comet_name_px_);
    UpperNames asteroids = prepare(bodies.AsteroidElementList, asteroid_name_px_);
    name_search_ = std::make_unique<NameSearch>(ProgramSearchSources(), std::move(comets), std::move(asteroids));
}

int FrmFind::WidestLineWidth(const FoundNames& found) {
    CharacterAdvances advances(name_font_);
    // -1 marks a tag not yet measured, so each tag is measured at most once per call.
    std::array<double, 2> tag_px{-1, -1};  // the asteroids' tag, the comets'
    const auto advances_of_line = [&](std::size_t line) -> double {
        const auto body = found.BodyAt(line);
        if (!body) return advances.Of(found.Line(line));
        double& tag = tag_px[body->comet ? 1 : 0];
        if (tag < 0) tag = advances.Of(body->tag);
        const std::vector<float>& names_px = body->comet ? comet_name_px_ : asteroid_name_px_;
        // A body line's width is its kind's tag plus the cached width of its name; a row beyond
        // the cache adds nothing.
        return tag + (body->row < names_px.size() ? names_px[body->row] : 0);
    };
    return WidestTextWidth(name_font_, found.size(), advances_of_line,
                           [&found](std::size_t line) { return found.Line(line); });
}

FoundKey FrmFind::ResultKey(int line) const {
    // A line out of range gives a default FoundKey.
    if (line < 0 || line >= ListFindRows->rowCount({})) return {};
    return ListFindRows->Found().Key(static_cast<std::size_t>(line));
}

int FrmFind::NamedLine() {
    // Worked out once per set of results and kept until FindNameString resets it.
    if (!named_line_) named_line_ = ListFindRows->Found().FirstNamedLine();
    return *named_line_;
}

void FrmFind::ShowNameFoundNowhere() {
    const std::string name = astro::TrimBlanks(ui::StdText(txtObjName->text()));
    // A blank name shows nothing, so an empty box leaves the panel as it was.
    if (!name.empty()) ShowNotFound(name, kNoSuchNameText);
}

void FrmFind::txtObjName_Change() {
    const std::string text = ui::StdText(txtObjName->text());
    // Blank text starts no search, so the earlier results stay listed.
    if (astro::TrimBlanks(text).empty()) return;
    FindNameString(text);
}

void FrmFind::ListFind_Click() {
    ShowFoundObject(ResultKey(ListFind->currentIndex().row()));
}

// ---- Buttons -------------------------------------------------------------

void FrmFind::CmdFind_Click() {
    double ra = 0, dec = 0;
    astro::VectorToSpherical(FoundVector[0], FoundVector[1], FoundVector[2], ra, dec);
    ChartHost& host = Host();
    // The chart's tracking is unlocked before centring. The window closes only when centring
    // succeeds and the close box is checked.
    host.UnlockTrack();
    if (host.CenterOnObject(ra, dec, FoundBody) && ChkCloseWin->isChecked()) close();
}

void FrmFind::CmdCancel_Click() { close(); }

}  // namespace zu
