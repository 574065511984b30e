// The object search window with the real data set: the category search, the
// number lookups, the free-text search and centring through the host.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/Coordinates.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/RiseSet.h"
#include "astro/SmallBodyEventFixtures.h"
#include "astro/TextFormat.h"
#include "ui/KeyTestSupport.h"
#include "zu/core/BodyNames.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/MainState.h"
#include "zu/core/ProgramLoad.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/search/FindWindow.h"
#include "zu/search/ObjectSearch.h"

namespace zu {
namespace {

class FindWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteSettingsFile(p.user.path() / "Default.cfg",
                                {{"synctime", "false"}, {"jd", " 2460390.375"}, {"ref_coord", "e"}});
        LoadProgramState(p.env.folders.program);
        owner = std::make_unique<QWidget>();
        window = &static_cast<FrmFind&>(ShowToolWindow(ToolWindowId::FrmFind, owner.get()));
    }
    void TearDown() override {
        ResetToolWindows();
        owner.reset();
    }
    static std::string Text(const QLabel* label) { return label->text().toUtf8().toStdString(); }
    static std::string Line(const QListWidget* list, int row) { return list->item(row)->text().toUtf8().toStdString(); }
    static std::string Line(const QAbstractItemView* list, int row) {
        return list->model()->index(row, 0).data().toString().toUtf8().toStdString();
    }
    static int Rows(const QAbstractItemView* list) { return list->model()->rowCount(); }
    // Makes the row current as a click on it does.
    static void Choose(QAbstractItemView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
    // A click on a row of a shown list as the mouse gives it.
    static void ClickRow(QAbstractItemView& list, int row) {
        const QModelIndex index = list.model()->index(row, 0);
        list.scrollTo(index);
        const QPoint at = list.visualRect(index).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list.viewport(), &event);
        }
    }
    // The rows of the list whose line is `line`.
    static std::vector<int> RowsReading(const QAbstractItemView* list, const std::string& line) {
        std::vector<int> rows;
        for (int i = 0; i < Rows(list); ++i) {
            if (Line(list, i) == line) rows.push_back(i);
        }
        return rows;
    }
    static bool Red(const QLabel* label) { return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
    std::pair<double, double> Found() const {
        double ra = 0, dec = 0;
        astro::VectorToSpherical(window->FoundVector[0], window->FoundVector[1], window->FoundVector[2], ra, dec);
        return {ra, dec};
    }
    void Category(int index) {
        window->TabStrip1->setCurrentIndex(1);
        window->Combo6->setCurrentIndex(index);
        window->Combo6_Click();
    }
    // Row of the free-text list whose line is `line`; -1 when none.
    int FindLine(const std::string& line) const {
        for (int i = 0; i < Rows(window->ListFind); ++i) {
            if (Line(window->ListFind, i) == line) return i;
        }
        return -1;
    }

    test::ProgramEnv p;
    std::unique_ptr<QWidget> owner;
    FrmFind* window = nullptr;
};

// The window opens on the free-text tab with nothing chosen: Enter does
// nothing. The category tab has the first constellation of the first
// district ready, and 찾기 centres on it.
TEST_F(FindWindowTest, OpensWithNothingChosenAndTheNorthPoleReadyBehindTheCategoryTab) {
    EXPECT_EQ(window->windowTitle().toStdString(), "찾기");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->TabStrip1->tabText(window->TabStrip1->currentIndex()).toStdString(), "통합 검색");
    EXPECT_TRUE(window->Combo6->isHidden());
    EXPECT_FALSE(window->Combo6->isEnabled());
    EXPECT_FALSE(window->Frame2->isHidden());
    EXPECT_TRUE(window->Frame1->isHidden());
    EXPECT_EQ(window->Combo6->geometry(), QRect(8, 16, 257, window->Combo6->height()));
    EXPECT_EQ(window->Combo6->view()->window()->maximumHeight(), 300);
    EXPECT_EQ(window->Combo6->count(), 14);
    EXPECT_EQ(window->Combo6->itemText(12).toStdString(), "사용자 목록 1: 지정된 목록 없음");
    EXPECT_EQ(window->DistrictCode, "P1");
    EXPECT_EQ(window->List1->count(), 31);
    EXPECT_EQ(Line(window->List1, 0), "자미원(紫微垣)");
    EXPECT_EQ(Line(window->List1, 3), "각수(角宿)");
    EXPECT_TRUE(window->ChkCloseWin->isChecked());
    RecordingChartHost host;
    {
        SCOPED_TRACE("opened, nothing typed");
        EXPECT_FALSE(window->CmdFind->isEnabled());
        for (const QLabel* shown : {window->Label2, window->LCRA, window->LCDec, window->Label3}) {
            EXPECT_EQ(Text(shown), "") << shown->objectName().toStdString();
        }
        for (const int key : {Qt::Key_Return, Qt::Key_Enter}) test::PressKey(*window->txtObjName, key);
        EXPECT_TRUE(host.calls.empty()) << "Enter with nothing chosen centres nowhere";
        EXPECT_EQ(FindToolWindow(ToolWindowId::FrmFind), window);
    }
    window->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(Text(window->Label2), "북극(北極)");
    ASSERT_TRUE(window->CmdFind->isEnabled());

    // The label of E row 0 precessed to the chart time.
    const auto& label = skydata::Constellations().E.Labels[0];
    EXPECT_EQ(label.Code.substr(0, 4), "P101");
    double ra = 0, dec = 0;
    PrecessVector(2451545.0, skydata::CurrentSettings().CurrentJD, label.x, label.y, label.z, ra, dec);
    host.center_answer = false;
    window->CmdFind->click();
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "UnlockTrack");
    ASSERT_EQ(host.centred.size(), 1u);
    EXPECT_NEAR(host.centred[0].ra_deg, ra, 1e-6);
    EXPECT_NEAR(host.centred[0].dec_deg, dec, 1e-6);
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmFind), window) << "declined: the window stays";
    window->ChkCloseWin->setChecked(false);
    host.center_answer = true;
    window->CmdFind->click();
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmFind), window) << "not ticked: the window stays";
    window->ChkCloseWin->setChecked(true);
    window->CmdFind->click();
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmFind), nullptr);
}

TEST_F(FindWindowTest, BrightStarsByHRNumber) {
    Category(9);
    EXPECT_FALSE(window->TxtHR->isHidden());
    EXPECT_TRUE(window->List3->isHidden());
    window->TxtHR->setText("7001");
    EXPECT_EQ(Text(window->Label2), "HR  7001(.03등급)");
    EXPECT_TRUE(window->CmdFind->isEnabled());
    // Vega's geometric altitude decides the colour of the visibility line.
    const auto [ra, dec] = Found();
    double az = 0, alt = 0;
    astro::EquatorialToHorizontal(ra, dec, AppState().LocalSiderealTime, skydata::CurrentSettings().lat, az, alt);
    EXPECT_EQ(Text(window->Label3), alt >= 0 ? "이 천체는 지금 볼 수 있습니다." : "이 천체는 아직 뜨지 않았습니다.");
    EXPECT_EQ(Red(window->Label3), alt < 0);
    EXPECT_EQ(Text(window->Label1_2), "적경:");

    for (const char* bad : {"0", "abc"}) {
        window->TxtHR->setText(bad);
        EXPECT_EQ(Text(window->Label2), "HR  0") << bad;
        EXPECT_EQ(Text(window->Label3), "잘못된 HR 번호입니다.");
        EXPECT_TRUE(Red(window->Label3));
        EXPECT_EQ(Text(window->LCRA), "--");
        EXPECT_FALSE(window->CmdFind->isEnabled());
    }
    // A failed lookup leaves the vector of the last star.
    EXPECT_EQ(Found(), std::make_pair(ra, dec));

    // Back on the free-text tab the category list is put away again.
    EXPECT_FALSE(window->Combo6->isHidden());
    window->TabStrip1->setCurrentIndex(0);
    EXPECT_TRUE(window->Combo6->isHidden());
    EXPECT_FALSE(window->Combo6->isEnabled());
    EXPECT_TRUE(window->Frame1->isHidden());
    EXPECT_FALSE(window->Frame2->isHidden());
}

TEST_F(FindWindowTest, ExtendedCatalogueByNumberField) {
    Category(10);
    EXPECT_FALSE(window->picS2k->isHidden());
    window->Option1[1]->click();
    window->Text1->setText("172167");
    EXPECT_EQ(Text(window->Label2), "HD 172167(0등급)");
    EXPECT_TRUE(window->CmdFind->isEnabled());
    // Two records carry HD 192907: the later one in zone order wins.
    window->Text1->setText("192907");
    EXPECT_EQ(Text(window->Label2), "HD 192907(8.3등급)");
    window->Option1[0]->click();
    window->Text1->setText("h99255b");
    EXPECT_EQ(Text(window->Label2).rfind("H99255B(", 0), 0u) << Text(window->Label2);
    for (const char* bad : {"0", ""}) {
        window->Text1->setText(bad);
        EXPECT_EQ(Text(window->Label2), "--") << bad;
        EXPECT_EQ(Text(window->Label3), "잘못된 번호입니다.");
        EXPECT_FALSE(window->CmdFind->isEnabled());
    }
    window->Option1[2]->click();
    window->Text1->setText("-5");
    EXPECT_EQ(Text(window->Label3), "잘못된 번호입니다.");
}

TEST_F(FindWindowTest, WesternConstellationsByNameAndAbbreviationShowOneLabelRow) {
    const auto& labels = skydata::Constellations().W.Labels;
    Category(2);
    ASSERT_EQ(RowsReading(window->List3, "오리온자리(Orion)").size(), 1);
    Choose(window->List3, RowsReading(window->List3, "오리온자리(Orion)")[0]);
    const std::string by_name = Text(window->Label2);
    const auto place = Found();
    Category(3);
    Choose(window->List3, RowsReading(window->List3, "Ori").at(0));
    EXPECT_EQ(Text(window->Label2), by_name);
    EXPECT_EQ(Found(), place);
    // Serpens has two label rows; its first is shown.
    Choose(window->List3, RowsReading(window->List3, "Ser").at(0));
    EXPECT_EQ(labels[75].Code.substr(0, 4), "ASer");
    EXPECT_EQ(labels[76].Code.substr(0, 4), "ASer");
    EXPECT_EQ(Text(window->Label2), labels[75].Text);
}

// Without precession the chart draws stars as catalogued and carries the
// bodies of date back to J2000: the window shows a planet's place of date and
// hands over the place the chart draws it at.
TEST_F(FindWindowTest, PrecessionOffShowsStarsAtJ2000AndPlanetsOfDate) {
    skydata::CurrentSettings().calcprecession = false;
    window->FindHRStar("7001");
    const auto star = Found();
    const auto hit = LocateHRStar(skydata::Catalogs(), 7001);
    ASSERT_TRUE(hit);
    const auto& vega = skydata::Catalogs().BscStar[static_cast<std::size_t>(hit->zone)][static_cast<std::size_t>(hit->index)];
    double ra = 0, dec = 0;
    astro::VectorToSpherical(vega.x, vega.y, vega.z, ra, dec);
    EXPECT_NEAR(star.first, ra, 1e-9);
    EXPECT_NEAR(star.second, dec, 1e-9);
    astro::Planets().PlanetTable[4].TopoRA = 123.25;
    astro::Planets().PlanetTable[4].TopoDec = 20.5;
    Category(4);
    Choose(window->List3, 4);
    EXPECT_EQ(Text(window->LCRA), astro::FormatHmsKorean(123.25, 0));
    EXPECT_EQ(Text(window->LCDec), astro::FormatDmsKorean(20.5, 0));
    double ra_j2000 = 0, dec_j2000 = 0;
    astro::PrecessByMatrix(skydata::CurrentSettings().CurrentJD, astro::kJ2000, 123.25, 20.5, ra_j2000, dec_j2000);
    ASSERT_GT(astro::AngleDistance(ra_j2000, 123.25), 0.1);  // the chart date is years from J2000
    EXPECT_NEAR(astro::AngleDistance(Found().first, ra_j2000), 0, 1e-9);
    EXPECT_NEAR(Found().second, dec_j2000, 1e-9);
    EXPECT_EQ(Text(window->Label2), astro::Planets().PlanetTable[4].Name);
}

// Every line found is listed, in the order found, with its own key, and the
// list scrolls across to the end of its widest line, wherever it stands.
TEST_F(FindWindowTest, FreeTextListHoldsEveryMatchInOrderAndScrollsToTheWidest) {
    ui::test::ShowActive(*window);
    for (const char* typed : {"a", "c/", "ori", "qqzzx"}) {
        SCOPED_TRACE(typed);
        window->txtObjName->setFocus();
        platform::PressWindowKey(*window, Qt::Key_A, {}, Qt::ControlModifier);
        platform::TypeWindowText(*window, QString::fromUtf8(typed));
        const std::vector<NameMatch> matches = FindNameMatches(typed, ProgramSearchSources());
        ASSERT_EQ(Rows(window->ListFind), static_cast<int>(matches.size()));
        EXPECT_EQ(window->ResultKey(static_cast<int>(matches.size())), FoundKey()) << "nothing past the last line";
        int widest_px = 0;
        const QFontMetrics metrics(window->ListFind->font());
        for (std::size_t i = 0; i < matches.size(); ++i) {
            ASSERT_EQ(Line(window->ListFind, static_cast<int>(i)), matches[i].line) << i;
            EXPECT_EQ(window->ResultKey(static_cast<int>(i)), matches[i].key) << i;
            widest_px = std::max(widest_px, metrics.horizontalAdvance(QString::fromUtf8(matches[i].line.c_str())));
        }
        QApplication::processEvents();
        EXPECT_GE(window->ListFind->horizontalScrollBar()->maximum() + window->ListFind->viewport()->width(),
                  widest_px);
    }
}

// Each key pressed in the name box, Backspace and a blank too, lists what
// the text then in the box finds, in its order and with its keys; a blank
// text keeps the list.
TEST_F(FindWindowTest, EachKeyInTheNameBoxListsWhatItsTextFinds) {
    ui::test::ShowActive(*window);
    ASSERT_EQ(QApplication::focusWidget(), window->txtObjName);
    const std::vector<std::pair<int, const char*>> keys = {
        {Qt::Key_1, "1"}, {Qt::Key_2, "2"},         {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""},
        {Qt::Key_Space, " "}, {Qt::Key_C, "c"},     {Qt::Key_Slash, "/"},    {Qt::Key_1, "1"},
        {Qt::Key_9, "9"},  {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""},
        {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""}, {Qt::Key_M, "m"},  {Qt::Key_3, "3"},
        {Qt::Key_1, "1"},  {Qt::Key_Left, ""},      {Qt::Key_Left, ""},      {Qt::Key_Space, " "},
        {Qt::Key_Home, ""}, {Qt::Key_V, "v"},
    };
    std::vector<std::pair<std::string, FoundKey>> shown;
    for (const auto& [key, text] : keys) {
        platform::PressWindowKey(*window, key, QString::fromUtf8(text));
        const std::string typed = window->txtObjName->text().toStdString();
        SCOPED_TRACE("box: \"" + typed + "\"");
        std::vector<std::pair<std::string, FoundKey>> listed;
        for (int i = 0; i < Rows(window->ListFind); ++i) listed.emplace_back(Line(window->ListFind, i), window->ResultKey(i));
        if (astro::TrimBlanks(typed).empty()) {
            EXPECT_EQ(listed, shown) << "a blank text keeps the list";
            continue;
        }
        std::vector<std::pair<std::string, FoundKey>> found;
        for (const NameMatch& match : FindNameMatches(typed, ProgramSearchSources())) found.emplace_back(match.line, match.key);
        ASSERT_EQ(listed, found);
        shown = listed;
    }
    EXPECT_EQ(window->txtObjName->text(), "vm 31");
}

// Ctrl+F pressed anywhere in 찾기, whichever tab is in front and whichever
// of its controls has the keys (each reached by Tab in every kind of page
// the category tab shows, and the category list dropped down), brings the
// window back to its name box with the name typed there selected.
TEST_F(FindWindowTest, CtrlFFromEveryControlOfEitherTabGoesBackToTheNameBox) {
    ui::test::ShowActive(*window);
    platform::TypeWindowText(*window, "Vega");
    const auto ctrl_f = [&] {
        platform::PressWindowKey(*window, Qt::Key_F, {}, Qt::ControlModifier);
        EXPECT_EQ(window->TabStrip1->currentIndex(), 0);
        EXPECT_TRUE(window->txtObjName->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), window->txtObjName);
        EXPECT_EQ(window->txtObjName->selectedText().toStdString(), "Vega");
    };
    // The category tab clicked and a category chosen with the keys in its
    // box; -1 leaves the name box's tab in front.
    const auto open_page = [&](int category) {
        if (category < 0) return;
        platform::ClickWindowAt(*window->TabStrip1, window->TabStrip1->tabRect(1).center());
        window->Combo6->setFocus(Qt::TabFocusReason);
        while (window->Combo6->currentIndex() != category)
            platform::PressWindowKey(*window, window->Combo6->currentIndex() < category ? Qt::Key_Down : Qt::Key_Up);
    };
    // Districts, comets, HR, Sky2000, deep-sky objects, a user list unset.
    for (const int category : {-1, 0, 5, 9, 10, 11, 12}) {
        SCOPED_TRACE(category);
        open_page(category);
        QWidget* first = QApplication::focusWidget();
        std::string fault;
        const std::vector<QWidget*> chain = ui::test::TabRound(*window, fault);
        ASSERT_FALSE(chain.empty()) << fault;
        for (QWidget* control : chain) {
            SCOPED_TRACE(ui::test::NameOf(control));
            open_page(category);
            ASSERT_TRUE(ui::test::TabTo(*first, *control));
            ctrl_f();
        }
    }
    // The category list dropped down from its box by the keys is closed.
    open_page(11);
    platform::PressWindowKey(*window, Qt::Key_F4);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    ctrl_f();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The steps of the report: a name typed, the category tab's deep-sky
// objects chosen and M 11 clicked in their list, then Ctrl+F: the keys go to
// the name box (M42 typed there does not move the list to M 12) and Return
// centres M 42.
TEST_F(FindWindowTest, CtrlFAfterAClickInACategoryListTypesIntoTheNameBox) {
    ui::test::ShowActive(*window);
    platform::TypeWindowText(*window, "Vega");
    platform::ClickWindowAt(*window->TabStrip1, window->TabStrip1->tabRect(1).center());
    window->Combo6->setFocus(Qt::TabFocusReason);
    while (window->Combo6->currentIndex() < 11) platform::PressWindowKey(*window, Qt::Key_Down);
    ASSERT_EQ(window->Combo6->currentText().toStdString(), "성운, 성단, 은하");
    int m11 = -1;
    for (int i = 0; i < Rows(window->List3) && m11 < 0; ++i) {
        if (Line(window->List3, i).rfind("M 11 ", 0) == 0) m11 = i;
    }
    ASSERT_GE(m11, 0);
    const QModelIndex row = window->List3->model()->index(m11, 0);
    window->List3->scrollTo(row);
    platform::ClickWindowAt(*window->List3->viewport(), window->List3->visualRect(row).center());
    ASSERT_EQ(window->List3->currentIndex().row(), m11);
    ASSERT_EQ(QApplication::focusWidget(), window->List3);
    EXPECT_EQ(Text(window->Label2), "M 11");

    platform::PressWindowKey(*window, Qt::Key_F, {}, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), window->txtObjName);
    EXPECT_EQ(window->txtObjName->selectedText().toStdString(), "Vega");
    platform::TypeWindowText(*window, "M42");
    EXPECT_EQ(window->txtObjName->text().toStdString(), "M42");
    EXPECT_EQ(window->List3->currentIndex().row(), m11) << "the category list kept its row";
    RecordingChartHost host;
    window->ChkCloseWin->setChecked(false);
    platform::PressWindowKey(*window, Qt::Key_Return);
    EXPECT_EQ(Text(window->Label2), "M 42");
    ASSERT_EQ(host.centred.size(), 1u);
    // M 42 of J2000 (05h 35m 17s, -5 23'), moved a little by the years since.
    EXPECT_NEAR(astro::AngleDistance(host.centred[0].ra_deg, 83.82), 0, 0.5);
    EXPECT_NEAR(host.centred[0].dec_deg, -5.39, 0.5);
}

TEST_F(FindWindowTest, FreeTextSearchListsTaggedLinesWithKeys) {
    window->txtObjName->setText("ori");
    const int orion = FindLine("[서양별자리]오리온자리 Orion Ori");
    ASSERT_GE(orion, 0);
    EXPECT_EQ(window->ResultKey(orion), FoundKey(FoundKind::WesternConstellation, 59));
    EXPECT_EQ(window->ResultKey(Rows(window->ListFind)), FoundKey()) << "no key past the last line";

    window->txtObjName->setText("7001");
    const int vega = FindLine("[별]HR 7001");
    ASSERT_GE(vega, 0);
    const chart::ObjectKey vega_key = window->ResultKey(vega).object;
    ASSERT_EQ(vega_key.kind, chart::ObjectKind::BrightStar);
    EXPECT_EQ(skydata::Catalogs().BscStar[vega_key.group][static_cast<std::size_t>(vega_key.index)].HR, 7001);
    Choose(window->ListFind, vega);
    EXPECT_EQ(Text(window->Label2), "HR  7001(.03등급)");

    window->txtObjName->setText("sextans");
    const int sextans = FindLine("[서양별자리]육분의자리 Sextans Sex");
    ASSERT_GE(sextans, 0) << Line(window->ListFind, 0);
    EXPECT_EQ(window->ResultKey(sextans), FoundKey(FoundKind::WesternConstellation, 76));
    Choose(window->ListFind, sextans);
    const auto& label = skydata::Constellations().W.Labels[77];
    EXPECT_EQ(label.Code.substr(0, 4), "ASex");
    EXPECT_EQ(Text(window->Label2), label.Text);

    // A blank text keeps the list.
    const int lines = Rows(window->ListFind);
    window->txtObjName->setText("   ");
    EXPECT_EQ(Rows(window->ListFind), lines);
}

// Designations as people type them, each with the line that lists the object
// and the name the panel then shows.
TEST_F(FindWindowTest, DesignationsTypedAsPeopleTypeThemFindTheirObject) {
    struct Case {
        const char* typed;
        const char* line_start;
        const char* shown;
    };
    const Case cases[] = {
        {"M31", "[DSO]M 31   NGC 224 ", "M 31"},      {"m31", "[DSO]M 31   NGC 224 ", "M 31"},
        {"M 31", "[DSO]M 31   NGC 224 ", "M 31"},     {"NGC224", "[DSO]M 31   NGC 224 ", "M 31"},
        {"ngc 224", "[DSO]M 31   NGC 224 ", "M 31"},  {"IC434", "[DSO]IC 434 ", "IC 434"},
        {"HR7001", "[별]HR 7001", "HR  7001(.03등급)"}, {"HD172167", "[별]HD 172167", "HD 172167(0등급)"},
    };
    for (const Case& c : cases) {
        window->txtObjName->setText(QString::fromUtf8(c.typed));
        int row = -1;
        for (int i = 0; i < Rows(window->ListFind) && row < 0; ++i) {
            if (Line(window->ListFind, i).rfind(c.line_start, 0) == 0) row = i;
        }
        ASSERT_GE(row, 0) << c.typed;
        EXPECT_FALSE(window->CmdFind->isEnabled()) << c.typed << ": 찾기 waits for a line";
        Choose(window->ListFind, row);
        EXPECT_EQ(Text(window->Label2), c.shown) << c.typed;
        EXPECT_TRUE(window->CmdFind->isEnabled()) << c.typed;
        Choose(window->ListFind, -1);
    }
    // The galaxy itself, not only a line that names it: near its J2000 place
    // (0h 42.7m, +41° 16'), precessed to 2024.
    window->txtObjName->setText("M31");
    for (int i = 0; i < Rows(window->ListFind); ++i) {
        if (Line(window->ListFind, i).rfind("[DSO]M 31 ", 0) == 0) Choose(window->ListFind, i);
    }
    const auto [found_ra, found_dec] = Found();
    EXPECT_NEAR(found_ra, 10.68, 0.5);
    EXPECT_NEAR(found_dec, 41.27, 0.3);
}

TEST_F(FindWindowTest, NothingFoundLeavesFindDisabled) {
    RecordingChartHost host;
    window->txtObjName->setText("7001");
    Choose(window->ListFind, FindLine("[별]HR 7001"));
    ASSERT_TRUE(window->CmdFind->isEnabled());
    window->txtObjName->setText("qqzzx");
    EXPECT_EQ(Rows(window->ListFind), 0);
    EXPECT_FALSE(window->CmdFind->isEnabled());
    EXPECT_EQ(Text(window->Label2), "") << "the panel no longer shows the star chosen before";
    window->CmdFind->click();
    EXPECT_TRUE(host.calls.empty()) << "no jump to the object shown before";
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmFind), window);
}

// "고른 천체" shows what the list of the tab in front has chosen, so Enter on
// the free-text tab never centres on a constellation of the category tab.
TEST_F(FindWindowTest, ThePanelShowsTheChoiceOfTheTabInFront) {
    Category(0);
    EXPECT_EQ(Text(window->Label2), "북극(北極)");
    window->TabStrip1->setCurrentIndex(0);
    EXPECT_EQ(Text(window->Label2), "");
    EXPECT_FALSE(window->CmdFind->isEnabled());
    window->txtObjName->setText("7001");
    Choose(window->ListFind, FindLine("[별]HR 7001"));
    window->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(Text(window->Label2), "북극(北極)");
    window->TabStrip1->setCurrentIndex(0);
    EXPECT_EQ(Text(window->Label2), "HR  7001(.03등급)");
    EXPECT_TRUE(window->CmdFind->isEnabled());
}

// Typed and then reached by Tab, the result list chooses its first line and
// the panel shows it: Return centres on it, and Down goes on to the second.
TEST_F(FindWindowTest, TheResultListReachedByTabStartsFromItsFirstLine) {
    ui::test::ShowActive(*window);
    ASSERT_EQ(QApplication::focusWidget(), window->txtObjName);
    platform::TypeWindowText(*window, QString::fromUtf8("안타레스"));
    ASSERT_GE(Rows(window->ListFind), 2);
    EXPECT_EQ(Line(window->ListFind, 0), "[별이름]안타레스 Antares");
    EXPECT_EQ(Text(window->Label2), "");

    platform::PressWindowKey(*window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->ListFind);
    EXPECT_EQ(window->ListFind->currentIndex().row(), 0);
    ASSERT_TRUE(window->ListFind->currentIndex().isValid());
    EXPECT_TRUE(window->ListFind->selectionModel()->isSelected(window->ListFind->currentIndex()));
    EXPECT_EQ(Text(window->Label2).rfind("안타레스", 0), 0u) << Text(window->Label2);
    EXPECT_TRUE(window->CmdFind->isEnabled());
    const auto antares = Found();

    RecordingChartHost host;
    window->ChkCloseWin->setChecked(false);
    platform::PressWindowKey(*window, Qt::Key_Return);
    ASSERT_EQ(host.centred.size(), 1u);
    EXPECT_NEAR(host.centred[0].ra_deg, antares.first, 1e-9);
    EXPECT_NEAR(host.centred[0].dec_deg, antares.second, 1e-9);

    platform::PressWindowKey(*window, Qt::Key_Down);
    EXPECT_EQ(window->ListFind->currentIndex().row(), 1);
    EXPECT_TRUE(window->ListFind->selectionModel()->isSelected(window->ListFind->currentIndex()));
    EXPECT_EQ(Line(window->ListFind, 1).rfind("[DSO]", 0), 0u) << Line(window->ListFind, 1);
    EXPECT_NE(Text(window->Label2).find("IC 4606"), std::string::npos) << Text(window->Label2);
}

// A name typed and Return: the first line found is chosen, as Tab would
// choose it, and 찾기 centres on it.
TEST_F(FindWindowTest, ReturnOnATypedNameCentresOnTheFirstLineFound) {
    ui::test::ShowActive(*window);
    ASSERT_EQ(QApplication::focusWidget(), window->txtObjName);
    platform::TypeWindowText(*window, QString::fromUtf8("목성"));
    ASSERT_GE(Rows(window->ListFind), 1);
    EXPECT_EQ(Line(window->ListFind, 0), "[행성]목성");
    ASSERT_FALSE(window->CmdFind->isEnabled());

    RecordingChartHost host;
    host.center_answer = true;
    window->ChkCloseWin->setChecked(false);
    platform::PressWindowKey(*window, Qt::Key_Return);
    EXPECT_EQ(window->ListFind->currentIndex().row(), 0);
    EXPECT_EQ(Text(window->Label2), "목성");
    const astro::PlanetRecord& jupiter = astro::Planets().PlanetTable[4];
    ASSERT_EQ(host.centred.size(), 1u);
    EXPECT_NEAR(host.centred[0].ra_deg, jupiter.TopoRA, 1e-9);
    EXPECT_NEAR(host.centred[0].dec_deg, jupiter.TopoDec, 1e-9);
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "UnlockTrack");
}

// A name typed and Return, as a user does: the chart is centred on the
// object of that name, wherever its line stands in the list, which keeps its
// order (M31 lists the asteroid 2007 RM314 above the galaxy, 해 the
// constellation 해중 above the Sun).
TEST_F(FindWindowTest, ReturnOnANameCentresOnTheObjectOfThatName) {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    astro::CalcPlanets(s.CurrentJD);
    // Places of date as the window shows them, found here from the tables.
    using Place = std::pair<double, double>;
    const auto of_date = [&](double x, double y, double z) {
        Place place;
        PrecessVector(astro::kJ2000, s.CurrentJD, x, y, z, place.first, place.second);
        return place;
    };
    const auto dso = [&](const char* id) {
        for (const auto& d : skydata::Catalogs().DeepSkyObject) {
            if (astro::TrimBlanks(d.ID1) == id) return of_date(d.x, d.y, d.z);
        }
        ADD_FAILURE() << id << " is not in the deep-sky table";
        return Place{};
    };
    const auto planet = [](int row) {
        const astro::PlanetRecord& p = astro::Planets().PlanetTable[static_cast<std::size_t>(row)];
        return Place{p.TopoRA, p.TopoDec};
    };
    const auto west_star = [&](const char* name) {
        for (const auto& n : skydata::Catalogs().WestStarNames) {
            if (n.Name == name) return of_date(n.x, n.y, n.z);
        }
        ADD_FAILURE() << name << " is not in the star names";
        return Place{};
    };
    const auto hr = [&](int number) {
        const auto hit = LocateHRStar(skydata::Catalogs(), number);
        if (!hit) return Place{};
        const auto& star =
            skydata::Catalogs().BscStar[static_cast<std::size_t>(hit->zone)][static_cast<std::size_t>(hit->index)];
        return of_date(star.x, star.y, star.z);
    };
    struct Case {
        const char* typed;
        const char* shown;  // the name the panel shows
        Place place;
    };
    const Case cases[] = {
        {"M31", "M 31", dso("M 31")},
        {"m 42", "M 42", dso("M 42")},
        {"ngc7000", "NGC 7000", dso("NGC 7000")},
        {"해", "해", planet(0)},
        {"달", "달", planet(8)},
        {"목성", "목성", planet(4)},
        {"시리우스", "시리우스(Sirius)", west_star("시리우스")},
        {"HR 7001", "HR  7001(.03등급)", hr(7001)},
        {"베텔게우스", "베텔게우스(Betelgeuse)", west_star("베텔게우스")},
    };
    ui::test::ShowActive(*window);
    window->ChkCloseWin->setChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(QApplication::focusWidget(), window->txtObjName);
        platform::PressWindowKey(*window, Qt::Key_A, {}, Qt::ControlModifier);
        platform::TypeWindowText(*window, QString::fromUtf8(c.typed));
        ASSERT_GE(Rows(window->ListFind), 1);
        const std::string first_line = Line(window->ListFind, 0);
        RecordingChartHost host;
        host.center_answer = true;
        platform::PressWindowKey(*window, Qt::Key_Return);
        EXPECT_EQ(Text(window->Label2), c.shown);
        ASSERT_EQ(host.centred.size(), 1u);
        EXPECT_NEAR(host.centred[0].ra_deg, c.place.first, 1e-6);
        EXPECT_NEAR(host.centred[0].dec_deg, c.place.second, 1e-6);
        EXPECT_EQ(Line(window->ListFind, 0), first_line) << "the list keeps its order";
        EXPECT_EQ(window->ListFind->currentIndex().row(), window->NamedLine());
        if (std::string(c.typed) == "M31" || std::string(c.typed) == "해") {
            EXPECT_GT(window->ListFind->currentIndex().row(), 0) << first_line;
        }
    }
}

// Tab from a typed name chooses the line of that name too; a name of none
// of the lines chooses the first.
TEST_F(FindWindowTest, TabFromANameChoosesTheLineOfThatNameElseTheFirst) {
    struct Case {
        const char* typed;
        const char* line;  // the line chosen begins so
    };
    const Case cases[] = {
        {"해", "[행성]해"},
        {"M31", "[DSO]M 31   NGC 224 안드로메다 은하;"},
        {"안드로메다", "[서양별자리]안드로메다자리 Andromeda And"},
        {"안타레", "[별이름]안타레스 Antares"},
    };
    ui::test::ShowActive(*window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        window->txtObjName->setFocus();
        platform::PressWindowKey(*window, Qt::Key_A, {}, Qt::ControlModifier);
        platform::TypeWindowText(*window, QString::fromUtf8(c.typed));
        platform::PressWindowKey(*window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->ListFind);
        ASSERT_TRUE(window->ListFind->currentIndex().isValid());
        EXPECT_TRUE(window->ListFind->selectionModel()->isSelected(window->ListFind->currentIndex()));
        EXPECT_EQ(Line(window->ListFind, window->ListFind->currentIndex().row()).rfind(c.line, 0), 0u)
            << Line(window->ListFind, window->ListFind->currentIndex().row());
        EXPECT_TRUE(window->CmdFind->isEnabled());
    }
}

// Return on a name that no catalogue holds says so in the window; nothing
// is centred and the window stays. The next letter typed searches again.
TEST_F(FindWindowTest, ReturnOnANameFoundNowhereSaysSo) {
    ui::test::ShowActive(*window);
    RecordingChartHost host;
    platform::TypeWindowText(*window, QString::fromUtf8("qqzzx"));
    ASSERT_EQ(Rows(window->ListFind), 0);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        platform::PressWindowKey(*window, key);
        EXPECT_EQ(Text(window->Label2), "qqzzx");
        EXPECT_EQ(Text(window->Label3), "이 이름의 천체를 찾지 못했습니다.");
        EXPECT_TRUE(Red(window->Label3));
        EXPECT_FALSE(window->CmdFind->isEnabled());
        EXPECT_TRUE(host.calls.empty());
        EXPECT_TRUE(p.env.messages.shown.empty());
        EXPECT_EQ(FindToolWindow(ToolWindowId::FrmFind), window);
        EXPECT_EQ(QApplication::focusWidget(), window->txtObjName);
    }
    platform::PressWindowKey(*window, Qt::Key_Backspace);
    EXPECT_EQ(Text(window->Label3), "");
    // Nothing typed: nothing to say.
    window->txtObjName->clear();
    platform::PressWindowKey(*window, Qt::Key_Return);
    EXPECT_EQ(Text(window->Label3), "");
}

// In the horizontal view the Moon below the horizon, answered No and then
// Yes (its transit): the chart time is the Moon's transit as its pop-up gives
// it, and the Moon of that time is at the centre; found by its name, Tab and
// Return as a user does.
TEST_F(FindWindowTest, AMovingBodyBelowTheHorizonIsFollowedToItsTransit) {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const double midnight = astro::DateToJD(2026, 12, 13, 0, 0, 0);
    s.CurrentJD = midnight;
    s.ViewCoordSys = "a";
    s.underhorizon = 0;
    AppState().LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
    astro::CalcPlanets(s.CurrentJD);

    ui::test::ShowActive(*window);
    platform::TypeWindowText(*window, QString::fromUtf8("달"));
    platform::PressWindowKey(*window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->ListFind);
    ASSERT_EQ(Text(window->Label2), "달");
    EXPECT_EQ(window->FoundBody, "P8");
    // A star found after it is a fixed place again.
    window->txtObjName->setText(QString::fromUtf8("안타레스"));
    Choose(window->ListFind, 0);
    EXPECT_EQ(window->FoundBody, "");
    window->txtObjName->setText(QString::fromUtf8("달"));
    Choose(window->ListFind, 0);
    ASSERT_EQ(window->FoundBody, "P8");
    ASSERT_EQ(QApplication::focusWidget(), window->ListFind);

    RecordingChartHost host;
    p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
    platform::PressWindowKey(*window, Qt::Key_Return);
    ASSERT_EQ(host.centred.size(), 1u);
    EXPECT_EQ(host.centred[0].body_key, "P8");
    ASSERT_EQ(p.env.messages.shown.size(), 2u);

    const double transit = astro::PlanetRiseSet(midnight, astro::CurrentSite(), 8).transit_h;
    ASSERT_GE(transit, 0);
    EXPECT_NEAR((s.CurrentJD - midnight) * astro::kSecondsPerDay, transit * 3600, 5);
    // Due south at the altitude of the Moon's declination then.
    astro::CalcPlanets(s.CurrentJD);
    const astro::PlanetRecord& moon = astro::Planets().PlanetTable[8];
    EXPECT_NEAR(astro::AngleDistance(s.ViewCenterX, 180), 0, 0.05);
    EXPECT_NEAR(s.ViewCenterY, 90 - s.lat + moon.TopoDec, 0.1);
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmFind), nullptr);
}

// A comet below the horizon, found by its name and Tab and taken with
// Return, answered No and then Yes (its transit): asked at the start or the
// end of its day, the chart time is its transit of the independent
// ephemeris (astro/testdata/small_body_events.csv).
TEST_F(FindWindowTest, ACometBelowTheHorizonIsMovedToItsTransitOfTheEphemeris) {
    const std::vector<astro::test::SmallBodyEvent> events = astro::test::SmallBodyEventsOf("107P/Wilson-Harrington");
    ASSERT_EQ(events.size(), 3u);
    const astro::test::SmallBodyEvent& transit = events[1];
    ASSERT_EQ(transit.event, "transit");
    ASSERT_TRUE(transit.jd_local);
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    s.lat = transit.lat_deg;
    s.lon = transit.lon_deg;
    s.timezone = transit.zone_h;
    astro::SmallBodies().CometElementList = {transit.comet};
    ui::test::ShowActive(*window);
    for (const double asked_h : {0.0, 23.0}) {
        SCOPED_TRACE(asked_h);
        s.CurrentJD = transit.day_jd + asked_h / astro::kHoursPerDay;
        s.ViewCoordSys = "a";
        s.underhorizon = 0;
        AppState().LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
        astro::ComputeAllComets(s.CurrentJD, astro::CurrentSite());
        window->txtObjName->clear();
        window->txtObjName->setFocus();
        platform::TypeWindowText(*window, QString::fromUtf8("107P"));
        platform::PressWindowKey(*window, Qt::Key_Tab);
        ASSERT_EQ(Text(window->Label2), "107P/Wilson-Harrington");
        ASSERT_EQ(window->FoundBody, "C0");
        window->ChkCloseWin->setChecked(false);

        RecordingChartHost host;
        p.env.messages.shown.clear();
        p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
        platform::PressWindowKey(*window, Qt::Key_Return);
        ASSERT_EQ(p.env.messages.shown.size(), 2u) << "below the horizon: the two questions";
        EXPECT_NEAR((s.CurrentJD - *transit.jd_local) * astro::kSecondsPerDay, 0,
                    astro::test::ToleranceSeconds(transit.name));
        EXPECT_FALSE(s.RealTimeMode);
        EXPECT_NEAR(astro::AngleDistance(s.ViewCenterX, 180), 0, 0.05);
    }
}

// At the site on a day the Moon does not cross the meridian (by the
// independent ephemeris), the Moon below the horizon is found, and the
// answers are No and Yes (its transit): the user is told that it does not
// transit that day, the time and the view stay, and 찾기 stays open.
TEST_F(FindWindowTest, TheMoonOnADayWithoutATransitIsSaidNotToTransit) {
    std::vector<astro::test::SmallBodyEvent> moon = astro::test::SmallBodyEventsOf("달");
    std::erase_if(moon, [](const astro::test::SmallBodyEvent& e) { return e.jd_local.has_value(); });
    ASSERT_EQ(moon.size(), 1u) << "the fixture's day on which the Moon does not transit";
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    s.lat = moon[0].lat_deg;
    s.lon = moon[0].lon_deg;
    s.timezone = moon[0].zone_h;
    s.CurrentJD = moon[0].day_jd + 0.5;
    s.ViewCoordSys = "a";
    s.underhorizon = 0;
    s.ViewCenterX = 12;
    s.ViewCenterY = 34;
    AppState().LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
    astro::CalcPlanets(s.CurrentJD);
    const astro::PlanetRecord asked = astro::Planets().PlanetTable[astro::kPlanetMoon];
    double az = 0, alt = 0;
    astro::EquatorialToHorizontal(asked.TopoRA, asked.TopoDec, AppState().LocalSiderealTime, s.lat, az, alt);
    ASSERT_LT(alt, 0);

    ui::test::ShowActive(*window);
    platform::TypeWindowText(*window, QString::fromUtf8("달"));
    platform::PressWindowKey(*window, Qt::Key_Tab);
    ASSERT_EQ(Text(window->Label2), "달");
    ASSERT_EQ(window->FoundBody, "P8");
    RecordingChartHost host;
    p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
    platform::PressWindowKey(*window, Qt::Key_Return);

    ASSERT_EQ(p.env.messages.shown.size(), 3u);
    const platform::Message& told = p.env.messages.shown[2];
    EXPECT_EQ(told.title, "찾기");
    EXPECT_EQ(told.icon, platform::MsgIcon::Information);
    EXPECT_EQ(told.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(told.text, "해당 천체는 2026년 12월 24일에는 남중하지 않습니다.\r\n시각을 바꾸지 않았습니다.");
    EXPECT_EQ(s.CurrentJD, moon[0].day_jd + 0.5);
    EXPECT_EQ(s.ViewCenterX, 12);
    EXPECT_EQ(s.ViewCenterY, 34);
    EXPECT_EQ(s.underhorizon, 0);
    EXPECT_EQ(astro::Planets().PlanetTable[astro::kPlanetMoon].TopoRA, asked.TopoRA);
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmFind), window);
    EXPECT_TRUE(window->isVisible());
}

// A line of every kind the search lists, clicked, shows its object, and
// 찾기 centres the chart on it: the place of date the tables give for it
// here, and a body that moves by its chart key.
TEST_F(FindWindowTest, EveryKindOfLineClickedCentresItsObject) {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    astro::CalcPlanets(s.CurrentJD);
    const skydata::CatalogState& catalogs = skydata::Catalogs();
    const skydata::ConstellationState& constellations = skydata::Constellations();
    using Place = std::pair<double, double>;
    const auto of_date = [&](double x, double y, double z) {
        Place place;
        PrecessVector(astro::kJ2000, s.CurrentJD, x, y, z, place.first, place.second);
        return place;
    };
    // The label of a constellation's row: the first whose code begins as
    // the row's.
    const auto label_of = [](const skydata::ConstellationSystem& system, const char* name) {
        for (const auto& row : system.Data) {
            if (row.Name1 != name) continue;
            const std::string_view key = skydata::CodeKey(row.Code);
            for (const auto& label : system.Labels) {
                if (std::string_view(label.Code).substr(0, key.size()) == key) return &label;
            }
        }
        ADD_FAILURE() << name << " has no label";
        return &system.Labels[0];
    };
    const auto* eastern = label_of(constellations.E, "북극");
    const auto* old = label_of(constellations.O, "북극");
    const auto* western = label_of(constellations.W, "육분의자리");
    const auto star_name = [&](const std::vector<skydata::StarNameEntry>& names, const std::string& name) {
        for (const auto& n : names) {
            if (n.Name == name) return of_date(n.x, n.y, n.z);
        }
        ADD_FAILURE() << name << " is not in the star names";
        return Place{};
    };
    const auto sky2000 = [&](const char* number, S2kField field) {
        const auto hit = FindSky2000Star(catalogs, number, field);
        if (!hit) return Place{};
        const auto& star = catalogs.S2kStar[static_cast<std::size_t>(hit->zone)][static_cast<std::size_t>(hit->index)];
        return of_date(star.x, star.y, star.z);
    };
    const auto hr = [&](int number) {
        const auto hit = LocateHRStar(catalogs, number);
        if (!hit) return Place{};
        const auto& star = catalogs.BscStar[static_cast<std::size_t>(hit->zone)][static_cast<std::size_t>(hit->index)];
        return of_date(star.x, star.y, star.z);
    };
    const auto first_placed = [](const std::vector<astro::BodyPosition>& bodies) {
        const auto at = std::find_if(bodies.begin(), bodies.end(), [](const auto& b) { return b.Valid; });
        return static_cast<int>(at - bodies.begin());
    };
    const auto& comets = astro::SmallBodies().CometPositions;
    const auto& asteroids = astro::SmallBodies().AsteroidPositions;
    const int comet_row = first_placed(comets);
    const int asteroid_row = first_placed(asteroids);
    ASSERT_LT(comet_row, static_cast<int>(comets.size()));
    ASSERT_LT(asteroid_row, static_cast<int>(asteroids.size()));
    const astro::BodyPosition& comet = comets[static_cast<std::size_t>(comet_row)];
    const astro::BodyPosition& asteroid = asteroids[static_cast<std::size_t>(asteroid_row)];
    const std::string& comet_name = astro::SmallBodies().CometElementList[static_cast<std::size_t>(comet_row)].Name;
    const std::string& asteroid_name =
        astro::SmallBodies().AsteroidElementList[static_cast<std::size_t>(asteroid_row)].Name;
    const auto& jupiter = astro::Planets().PlanetTable[4];
    const skydata::StarNameEntry& east_name = catalogs.EastStarNames.at(0);
    const auto& m31 = *std::find_if(catalogs.DeepSkyObject.begin(), catalogs.DeepSkyObject.end(),
                                    [](const auto& d) { return astro::TrimBlanks(d.ID1) == "M 31"; });
    struct Case {
        std::string typed;
        std::string line;   // the line clicked begins so
        std::string shown;  // the name the panel shows
        Place place;
        std::string body;   // the key 찾기 follows, "" for a fixed place
    };
    const Case cases[] = {
        {"북극", "[신법별자리]북극 ", skydata::GetConstName(constellations.E.Data, skydata::CodeKey(eastern->Code), 0, true),
         of_date(eastern->x, eastern->y, eastern->z), ""},
        {"북극", "[구법별자리]북극 ", skydata::GetConstName(constellations.O.Data, skydata::CodeKey(old->Code), 0, true),
         of_date(old->x, old->y, old->z), ""},
        {"sextans", "[서양별자리]육분의자리 ", western->Text, of_date(western->x, western->y, western->z), ""},
        {"목성", "[행성]목성", "목성", {jupiter.TopoRA, jupiter.TopoDec}, "P4"},
        {comet_name, "[혜성]" + comet_name, comet_name, {comet.TopoRA, comet.TopoDec}, "C" + std::to_string(comet_row)},
        {asteroid_name, "[소행성]" + asteroid_name, asteroid_name, {asteroid.TopoRA, asteroid.TopoDec},
         "A" + std::to_string(asteroid_row)},
        {east_name.Name, "[별이름]" + east_name.Name + " ", east_name.Name + "(" + east_name.Name2 + ")",
         star_name(catalogs.EastStarNames, east_name.Name), ""},
        {"시리우스", "[별이름]시리우스 ", "시리우스(Sirius)", star_name(catalogs.WestStarNames, "시리우스"), ""},
        {"HR7001", "[별]HR 7001", "HR  7001(.03등급)", hr(7001), ""},
        {"HD172167", "[별]HD 172167", "HD 172167(0등급)", sky2000("172167", S2kField::HD), ""},
        {"SAO67174", "[별]SAO 67174", "SAO 67174(0등급)", sky2000("67174", S2kField::SAO), ""},
        {"M31", "[DSO]M 31 ", "M 31", of_date(m31.x, m31.y, m31.z), ""},
    };
    ui::test::ShowActive(*window);
    window->ChkCloseWin->setChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        window->txtObjName->setText(QString::fromUtf8(c.typed.c_str()));
        int row = -1;
        for (int i = 0; i < Rows(window->ListFind) && row < 0; ++i) {
            if (Line(window->ListFind, i).rfind(c.line, 0) == 0) row = i;
        }
        ASSERT_GE(row, 0);
        ClickRow(*window->ListFind, row);
        EXPECT_EQ(Text(window->Label2), c.shown);
        RecordingChartHost host;
        host.center_answer = true;
        window->CmdFind->click();
        ASSERT_EQ(host.centred.size(), 1u);
        EXPECT_NEAR(host.centred[0].ra_deg, c.place.first, 1e-6);
        EXPECT_NEAR(host.centred[0].dec_deg, c.place.second, 1e-6);
        EXPECT_EQ(host.centred[0].body_key, c.body);
    }
}

TEST_F(FindWindowTest, LongResultListsKeepAKeyForEveryLine) {
    window->txtObjName->setText("1");
    const int lines = Rows(window->ListFind);
    ASSERT_GT(lines, 1001);
    const chart::ObjectKey last = window->ResultKey(lines - 1).object;
    ASSERT_EQ(last.kind, chart::ObjectKind::DeepSky);
    Choose(window->ListFind, lines - 1);
    const auto& dso = skydata::Catalogs().DeepSkyObject[static_cast<std::size_t>(last.index)];
    EXPECT_EQ(Text(window->Label2), dso.ID1);
    EXPECT_TRUE(window->CmdFind->isEnabled());
}

TEST_F(FindWindowTest, KoreanDistrictsListTheirConstellationsByTableRow) {
    Category(0);
    EXPECT_FALSE(window->List1->isHidden());
    EXPECT_TRUE(window->List3->isHidden());
    window->List1->setCurrentRow(3);  // 각수
    EXPECT_EQ(window->DistrictCode, "E1");
    const auto& data = skydata::Constellations().E.Data;
    for (int i = 0; i < window->List2->count(); ++i) {
        const int row = window->List2->item(i)->data(Qt::UserRole).toInt();
        EXPECT_EQ(data[static_cast<std::size_t>(row)].Code.substr(0, 2), "E1");
    }
    // Each row shows its own constellation, also where two share a name.
    for (int i = 0; i < window->List2->count(); ++i) {
        window->List2->setCurrentRow(i);
        const int row = window->List2->item(i)->data(Qt::UserRole).toInt();
        const std::string code = data[static_cast<std::size_t>(row)].Code;
        EXPECT_EQ(Text(window->Label2), skydata::GetConstName(data, code, 0, true)) << code;
    }
    // The comets list holds only bodies with a place.
    Category(5);
    const auto& comets = astro::SmallBodies().CometPositions;
    for (int i = 0; i < Rows(window->List3); ++i) EXPECT_TRUE(comets[window->List3Rows->Body(i)].Valid);
    Category(12);
    EXPECT_EQ(Rows(window->List3), 0);
    EXPECT_FALSE(window->List3->isEnabled());
}

// The comet and asteroid categories chosen with the keys list every body
// that can be placed, in the file's order, in one step; the keys that move
// through the list show the body of the row they reach, past the bodies
// left out.
TEST_F(FindWindowTest, BodyCategoriesListEveryPlacedBodyAndShowTheOneReached) {
    const test::KeptSmallBodies kept;
    ASSERT_TRUE(test::UseFortySmallBodies(kept));
    astro::SmallBodyState& bodies = astro::SmallBodies();
    constexpr int kBodies = test::kSmallBodies;
    const std::vector<int>& unplaced = test::kUnplacedSmallBodies;
    ResetToolWindows();
    window = &static_cast<FrmFind&>(ShowToolWindow(ToolWindowId::FrmFind, owner.get()));
    ui::test::ShowActive(*window);
    window->TabStrip1->setCurrentIndex(1);

    const struct {
        const char* name;
        int category;
        const std::vector<astro::BodyPosition>& positions;
        std::vector<std::string> names;  // the elements'
    } kinds[] = {{"comets", 5, bodies.CometPositions, test::ElementNames(bodies.CometElementList)},
                 {"asteroids", 6, bodies.AsteroidPositions, test::ElementNames(bodies.AsteroidElementList)}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_EQ(kind.positions.size(), static_cast<std::size_t>(kBodies));
        const std::vector<std::size_t> placed = test::PlacedBodies(kind.positions);
        ASSERT_EQ(placed.size(), kBodies - unplaced.size());

        // The rows come in one change, and moving through them changes none.
        const test::RowChanges changes(window->List3->model());

        window->Combo6->setFocus(Qt::TabFocusReason);
        window->Combo6->setCurrentIndex(kind.category - 1);
        platform::PressWindowKey(*window, Qt::Key_Down);
        ASSERT_EQ(window->Combo6->currentIndex(), kind.category);
        ASSERT_EQ(Rows(window->List3), static_cast<int>(placed.size()));
        for (std::size_t row = 0; row < placed.size(); ++row)
            EXPECT_EQ(Line(window->List3, static_cast<int>(row)), kind.names[placed[row]]) << row;
        // The first body is shown at once.
        EXPECT_EQ(Text(window->Label2), kind.names[placed[0]]);

        platform::PressWindowKey(*window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->List3);
        const struct {
            int key;
            int row;
        } moves[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 4},
                     {Qt::Key_Down, 5}, {Qt::Key_End, static_cast<int>(placed.size()) - 1},
                     {Qt::Key_Up, static_cast<int>(placed.size()) - 2}, {Qt::Key_Home, 0}};
        for (const auto& move : moves) {
            platform::PressWindowKey(*window, move.key);
            ASSERT_EQ(window->List3->currentIndex().row(), move.row);
            const astro::BodyPosition& body = kind.positions[placed[static_cast<std::size_t>(move.row)]];
            EXPECT_EQ(Text(window->Label2), kind.names[placed[static_cast<std::size_t>(move.row)]]) << move.row;
            EXPECT_EQ(Text(window->LCRA), astro::FormatHmsKorean(body.TopoRA, 0)) << move.row;
            EXPECT_TRUE(window->CmdFind->isEnabled());
        }
        EXPECT_EQ(changes.Total(), 1);
    }
}

TEST_F(FindWindowTest, UserListEntriesInBothFrames) {
    const auto write = [&](const char* name, const char* coordinate, const char* objects) {
        const std::filesystem::path path = p.user.path() / name;
        std::ofstream(path, std::ios::binary) << "<Header>\r\nCatalog Name=" << name << "\r\nEpoch=2451545\r\nCoordinate="
                                              << coordinate << "\r\n</Header>\r\n<ObjectList>\r\n" << objects
                                              << "</ObjectList>\r\n";
        return path.string();
    };
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    s.usercatfile0 = write("ground", "a", "cl,180,-10,60,1,south,\r\nln,1,2,3,4,2\r\nstr,90,45,east/high,0\r\n");
    s.usercatfile0is = true;
    s.usercatfile1 = write("sky", "e", "star,83.8,-5.4,2.1,36,-72,B0,fast,\r\n");
    s.usercatfile1is = true;
    skydata::CheckUserCatalogs();
    ResetToolWindows();
    window = &static_cast<FrmFind&>(ShowToolWindow(ToolWindowId::FrmFind, owner.get()));
    EXPECT_EQ(window->Combo6->itemText(12).toStdString(), "사용자 목록 1: ground");

    // A horizontal entry shows azimuth and altitude and is centred by its
    // place of date now.
    Category(12);
    ASSERT_EQ(Rows(window->List3), 2);
    EXPECT_EQ(Line(window->List3, 0), "(UC1_S1:0000)south");
    EXPECT_EQ(Line(window->List3, 1), "(UC1_Ch:0000)east/high");
    window->TxtHR->setText("0");  // a failed lookup disables 찾기
    Choose(window->List3, 1);
    Choose(window->List3, 0);
    EXPECT_EQ(Text(window->Label2), "south");
    EXPECT_EQ(Text(window->Label1_2), "방위각:");
    EXPECT_EQ(Text(window->Label1_3), "고도:");
    EXPECT_EQ(Text(window->LCRA), "180도 0분 0초");
    EXPECT_EQ(Text(window->LCDec), "-10도 0분 0초");
    EXPECT_EQ(Text(window->Label3), "이 천체는 아직 뜨지 않았습니다.");
    EXPECT_TRUE(window->CmdFind->isEnabled());
    double ra = 0, dec = 0;
    astro::HorizontalToEquatorial(180, -10, AppState().LocalSiderealTime, s.lat, ra, dec);
    EXPECT_NEAR(Found().first, ra, 1e-9);
    EXPECT_NEAR(Found().second, dec, 1e-9);

    // An equatorial star moves by its proper motion and precession; showing a
    // star again brings back the equatorial captions.
    Category(13);
    ASSERT_EQ(Rows(window->List3), 1);
    EXPECT_EQ(Line(window->List3, 0), "(UC2_St:0000)fast");
    EXPECT_EQ(Text(window->Label1_2), "적경:");
    const double years = (s.CurrentJD - 2451545) / 365.25;
    double x = 0, y = 0, z = 0;
    astro::SphericalToCartesian(83.8 + 36 / 3600.0 * years, -5.4 - 72 / 3600.0 * years, x, y, z);
    PrecessVector(2451545, s.CurrentJD, x, y, z, ra, dec);
    EXPECT_NEAR(Found().first, ra, 1e-6);
    EXPECT_NEAR(Found().second, dec, 1e-6);
}

// Every kind of user-catalogue entry, reached row by row with the keys:
// each row shows its own entry (shapes of two kinds, two of one kind, a star,
// a nonstellar object, a text label), and Return centres the chart on it.
TEST_F(FindWindowTest, UserListRowsReachedByKeysCentreTheirOwnEntries) {
    const std::filesystem::path path = p.user.path() / "kinds";
    std::ofstream(path, std::ios::binary)
        << "<Header>\r\nCatalog Name=kinds\r\nEpoch=2451545\r\nCoordinate=e\r\n</Header>\r\n<ObjectList>\r\n"
           "cl,10,20,30,1,ring,\r\ncr,11,21,30,1,cross,\r\ncl,12,22,30,1,ring2,\r\n"
           "star,13,23,2.1,0,0,B0,(UC1_S1:0001)star,\r\nnst,14,24,5,10,gx,galaxy,\r\nstr,15,25,label,0\r\n"
           "</ObjectList>\r\n";
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    s.usercatfile0 = path.string();
    s.usercatfile0is = true;
    skydata::CheckUserCatalogs();
    ResetToolWindows();
    window = &static_cast<FrmFind&>(ShowToolWindow(ToolWindowId::FrmFind, owner.get()));
    ui::test::ShowActive(*window);
    window->ChkCloseWin->setChecked(false);
    Category(12);
    const struct {
        const char* line;
        const char* name;
        double ra_deg, dec_deg;
    } rows[] = {
        {"(UC1_S1:0000)ring", "ring", 10, 20},
        {"(UC1_S1:0001)ring2", "ring2", 12, 22},
        {"(UC1_S5:0000)cross", "cross", 11, 21},
        {"(UC1_St:0000)(UC1_S1:0001)star", "(UC1_S1:0001)star", 13, 23},
        {"(UC1_Nb:0000)galaxy", "galaxy", 14, 24},
        {"(UC1_Ch:0000)label", "label", 15, 25},
    };
    ASSERT_EQ(Rows(window->List3), static_cast<int>(std::size(rows)));
    window->List3->setFocus();
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].line);
        if (i > 0) platform::PressWindowKey(*window, Qt::Key_Down);
        ASSERT_EQ(window->List3->currentIndex().row(), i);
        EXPECT_EQ(Line(window->List3, i), rows[i].line);
        EXPECT_EQ(Text(window->Label2), rows[i].name);
        double x = 0, y = 0, z = 0, ra = 0, dec = 0;
        astro::SphericalToCartesian(rows[i].ra_deg, rows[i].dec_deg, x, y, z);
        PrecessVector(2451545, s.CurrentJD, x, y, z, ra, dec);
        RecordingChartHost host;
        host.center_answer = true;
        platform::PressWindowKey(*window, Qt::Key_Return);
        ASSERT_EQ(host.centred.size(), 1u);
        EXPECT_NEAR(host.centred[0].ra_deg, ra, 1e-6);
        EXPECT_NEAR(host.centred[0].dec_deg, dec, 1e-6);
        ASSERT_EQ(QApplication::focusWidget(), window->List3);
    }
}

}  // namespace
}  // namespace zu
