// The tool windows for a keyboard user: Tab takes every control once in the
// order a reader takes, and Return on a chosen list row does what a double
// click on it does.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "skydata/MapPoint.h"
#include "ui/KeyTestSupport.h"
#include "astro/JulianDay.h"
#include "zu/almanac/FrmCon.h"
#include "zu/almanac/FrmMoon.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/ProgramLoad.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/search/FindWindow.h"
#include "zu/search/InfoWindows.h"
#include "zu/tracks/MarkerWindow.h"

namespace zu {
namespace {

using platform::MsgAnswer;

class ToolWindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToolWindows();
        owner.show();
        skydata::CurrentSettings().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
    }
    void TearDown() override { ResetToolWindows(); }

    // The window opened as the main window opens it, on the page of its tab
    // strip that `page` names.
    QWidget& Open(ToolWindowId id, int page = 0) {
        QWidget& window = ShowToolWindow(id, &owner);
        if (auto* tabs = window.findChild<QTabBar*>("TabStrip1")) tabs->setCurrentIndex(page);
        ui::test::ShowActive(window);
        return window;
    }

    test::ProgramEnv p;
    QWidget owner;
};

std::vector<std::string> Names(const std::vector<QWidget*>& chain) {
    std::vector<std::string> names;
    for (const QWidget* w : chain) names.push_back(ui::test::NameOf(w));
    return names;
}

// Each window and page with every control in the order a reader takes it:
// line by line, a group's controls before the next group's, a column before
// the column to its right, the window's buttons last. Of a group of radio
// buttons only the chosen one is a stop (the arrows move within the group).
struct TabCase {
    ToolWindowId id;
    int page;
    std::vector<std::string> order;
};

const std::vector<TabCase>& TabCases() {
    using Id = ToolWindowId;
    static const std::vector<TabCase> cases = {
        {Id::FrmFind, 0, {"TabStrip1", "txtObjName", "ListFind", "ChkCloseWin", "CmdFind", "CmdCancel"}},
        {Id::FrmFind, 1, {"TabStrip1", "Combo6", "List1", "List2", "ChkCloseWin", "CmdFind", "CmdCancel"}},
        {Id::FrmFindC,
         0,
         {"Option1_0", "Combo2", "Combo1", "TxtNLon_0", "TxtNLon_1", "TxtNLon_2", "TxtNLat_0", "TxtNLat_1",
          "TxtNLat_2", "Option2_0", "ChkCloseWin", "Command1_0", "Command1_1"}},
        {Id::FrmCInfo, 0, {"TreeView1", "List2", "Text1", "ChkCloseWin", "Command1_0", "Command1_1"}},
        {Id::FrmCFilter,
         0,
         {"TreeView1", "List1", "CmdAll", "CmdANot", "CmdInv", "CmdMain", "ChkCloseWin", "Command1", "Command2"}},
        {Id::FrmInfo, 0, {"cmdCopy", "Text1"}},
        {Id::FrmPInfo, 0, {"Combo1", "ListPl", "CmdObs", "Command1"}},
        {Id::FrmObs,
         0,
         {"TxtObs", "CmbLon", "TxtLon_0", "TxtLon_1", "TxtLon_2", "CmbLat", "TxtLat_0", "TxtLat_1", "TxtLat_2",
          "TxtTimeZone", "txtAir_0", "txtAir_1", "ChkGeocenter", "List1", "CmdEdit_0", "CmdEdit_1", "CmdEdit_2",
          "ChkCloseWin", "CmdOK", "CmdCancel"}},
        {Id::FrmSet,
         0,
         {"TabStrip1", "TxtLimit", "TxtKi", "TxtComet", "TxtAst", "TxtName", "TxtBLimit", "txt2kLimit", "Combo1",
          "ChkPre", "ChkPM", "CmdOK", "CmdCancel"}},
        {Id::FrmSet,
         1,
         {"TabStrip1", "TxtFSize_0", "TxtfName_0", "ChkLabel_0", "TxtFSize_1", "TxtfName_1", "ChkLabel_1", "TxtRotate",
          "Opt360_1", "txtAirEx", "txtRefreshRate", "Check2", "CmdOK", "CmdCancel"}},
        {Id::FrmSet,
         2,
         {"TabStrip1", "LblLine_0", "LblName_0", "LblLine_1", "LblName_1", "LblLine_2", "LblName_2", "LblLine_3",
          "LblName_3", "LblLine_4", "LblName_4", "LblLine_5", "LblName_5", "LblLine_6", "LblName_6", "LblLine_7",
          "LblName_7", "LblLine_8", "LblName_8", "LblLine_9", "LblName_9", "LblLine_10", "LblName_10", "Check1",
          "LblSky_0", "LblSky_1", "LblSky_2", "LblSky_3", "LblSky_4", "LblSky_5", "LGROUND", "LblFind", "LblStar_0",
          "LblStar_1", "LblStar_2", "LblStar_3", "LblStar_4", "LblStar_5", "LblStar_6", "CmdOK", "CmdCancel"}},
        {Id::FrmSet,
         3,
         {"TabStrip1", "ListCat", "TxtCPath", "CmdSetPath", "TxtComment", "CmdCAT_0", "CmdCAT_1", "CmdOK",
          "CmdCancel"}},
        {Id::FrmTime,
         0,
         {"ChkSync", "CmbADBC", "TxtYear", "TxtMonth", "TxtDay", "TxtHour", "TxtMin", "chkDT", "txtDT", "ChkSummer",
          "ChkCloseWin", "CmdNow", "CmdOK", "CmdCancel"}},
        {Id::FrmAni,
         0,
         {"Option1_0", "TxtInt_0", "TxtInt_1", "TxtInt_2", "TxtInt_3", "CmbME", "CmbType", "TxtAfter", "txtTm_0",
          "txtTm_1", "CmdSPD_0", "CmdSPD_1", "CmdSPD_2", "CmdOKExt_0", "CmdOKExt_1"}},
        {Id::FrmPath,
         0,
         {"TxtStart_0", "TxtStart_1", "TxtStart_2", "TxtEnd_0", "TxtEnd_1", "TxtEnd_2", "Command3", "TxtInt",
          "TxtLabel", "CmbTime", "TxtTime_0", "TxtTime_1", "CmbRef", "ChkSnc", "ChkLabel_0", "chkFirst", "ChkLabel_1",
          "ChkLabel_3", "ChkLabel_2", "ChkDrawTail", "optkind_0", "List1", "Command2", "Command1_0", "Command1_1"}},
        {Id::FrmPoint,
         0,
         {"optkind_0", "List1", "ChkView", "CmdCenter", "CmdEdit", "CmdDel", "CmdAllDel", "cmdSave", "TxtRA_0",
          "TxtRA_1", "TxtRA_2", "txtDE_0", "txtDE_1", "txtDE_2", "txtDia", "Combo1", "txtNM", "Label2", "CmdApply"}},
        {Id::FrmDCal, 0, {"CmdnDay_0", "CmdnDay_1", "CmdOK"}},
        {Id::Frm24julgi, 0, {"TabStrip1", "Option1_0", "CmdAdj_0", "CmdAdj_1", "cmdCopy", "CmdExit"}},
        {Id::Frm24julgi, 1, {"TabStrip1", "List1", "CmdAdj_0", "CmdAdj_1", "cmdCopy", "CmdExit"}},
        // The full moon of 2024-03-25 brings a penumbral eclipse; the new
        // moon before it none.
        {Id::FrmMoon, 0, {"LbEclipse_1", "Command2_0", "Command2_1", "cmdCopy", "Command1"}},
        {Id::frmToday, 0, {"TabStrip1", "List1", "cmdCopy", "cmdNavi_0", "cmdNavi_1", "CmdExit"}},
        {Id::frmToday, 1, {"TabStrip1", "cmdNavi_0", "cmdNavi_1", "CmdExit"}},
        {Id::FrmCon,
         0,
         {"TxtStart_0", "TxtStart_1", "TxtStart_2", "TxtEnd_0", "TxtEnd_1", "TxtEnd_2", "TxtTime_0", "TxtTime_1",
          "TxtInt", "Check1", "txtPN", "txtAngDist", "Check2", "txtAngDist2", "List1", "CmdFind", "cmdCopy",
          "CmdCancel"}},
        {Id::FrmLuniSolar,
         0,
         {"Check1_0", "Check1_1", "Check1_2", "Combo2", "Combo1", "CmbADBC", "txtDate_0", "txtDate_1", "txtDate_2",
          "CLeap", "CmdCalc", "Command1"}},
        {Id::FrmPrint, 0, {"Combo2", "Option1_0", "TxtPName", "TxtPNum", "CmdPrint_0", "CmdPrint_1"}},
    };
    return cases;
}

// As each window opens, Tab visits every control that can take the focus
// once, a group box's controls together and in reading order. With every
// control enabled (as other choices in the window make them), Tab takes
// them all in the order of the table.
TEST_F(ToolWindowKeys, TabTakesEveryControlOnceInReadingOrder) {
    for (int i = 0; i < kToolWindowCount; ++i) {
        const auto id = static_cast<ToolWindowId>(i);
        EXPECT_TRUE(std::any_of(TabCases().begin(), TabCases().end(), [id](const TabCase& c) { return c.id == id; }))
            << SpecOf(id).name << " has no row in the table";
    }
    for (const TabCase& c : TabCases()) {
        SCOPED_TRACE(std::string(SpecOf(c.id).name) + " page " + std::to_string(c.page));
        QWidget& window = Open(c.id, c.page);
        EXPECT_EQ(ui::test::ReadingOrderFaults(window), std::vector<std::string>{}) << "as opened";

        for (QWidget* w : window.findChildren<QWidget*>()) w->setEnabled(true);
        auto* first = window.findChild<QWidget*>(QString::fromStdString(c.order.front()));
        ASSERT_NE(first, nullptr);
        first->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        std::string fault;
        std::vector<QWidget*> chain = ui::test::TabRound(window, fault);
        ASSERT_FALSE(chain.empty()) << fault;
        // The round ends where it began; the table begins there.
        std::rotate(chain.rbegin(), chain.rbegin() + 1, chain.rend());
        EXPECT_EQ(Names(chain), c.order) << "every control enabled";
        EXPECT_EQ(ui::test::ReadingOrderFaults(window), std::vector<std::string>{}) << "every control enabled";
        window.close();
        QCoreApplication::processEvents();
    }
}

// Typed as a reader fills the form, Tab moving on after each field: the
// period searched is the one typed.
TEST_F(ToolWindowKeys, CloseApproachPeriodTypedWithTab) {
    auto& w = dynamic_cast<FrmCon&>(Open(ToolWindowId::FrmCon));
    almanac::ApproachRequest asked;
    w.Search = [&asked](const almanac::ApproachRequest& request, const almanac::PlanetTableSource&,
                        std::vector<double>& times, std::vector<std::string>& texts, platform::WorkProgress*) {
        asked = request;
        times = {request.start_jd, request.start_jd + 1};
        texts = {"목성, 토성 접근", ""};
        return almanac::ApproachSearchStatus::Done;
    };
    w.TxtStart[0]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const char* fields[] = {"2027", "1", "1", "2027", "12", "31"};
    for (std::size_t k = 0; k < std::size(fields); ++k) {
        if (k > 0) platform::PressWindowKey(w, Qt::Key_Tab);
        platform::TypeWindowText(w, QString::fromUtf8(fields[k]));
    }
    platform::PressWindowKey(w, Qt::Key_Return);
    EXPECT_TRUE(p.env.messages.shown.empty());
    EXPECT_EQ(asked.start_jd, astro::DateToJD(2027, 1, 1, 12, 0, 0));
    EXPECT_EQ(asked.end_jd, astro::DateToJD(2027, 12, 31, 12, 0, 0));
    EXPECT_EQ(w.List1->count(), 1);
}

// ---- Return on a list row ------------------------------------------------------

// What acting on a row did: the questions asked, the main window's calls
// with the places centred on, the chart time, and the searches run.
struct Effect {
    std::vector<std::string> questions;
    std::vector<std::string> calls;
    std::vector<std::pair<double, double>> centred;
    double chart_jd = 0;
    int searches = 0;
    friend bool operator==(const Effect&, const Effect&) = default;
};

void PrintTo(const Effect& e, std::ostream* out) {
    *out << e.questions.size() << " questions, calls:";
    for (const std::string& call : e.calls) *out << " " << call;
    *out << ", chart " << std::to_string(e.chart_jd) << ", " << e.searches << " searches";
}

// Fillers of lists, as a user fills them: a search of close approaches
// (its results given), three markers, a constellation chosen.
void FillApproaches(QWidget& window, int& searches) {
    auto& w = dynamic_cast<FrmCon&>(window);
    w.Search = [&searches](const almanac::ApproachRequest& request, const almanac::PlanetTableSource&,
                           std::vector<double>& times, std::vector<std::string>& texts, platform::WorkProgress*) {
        ++searches;
        times = {request.start_jd + 2.25, request.start_jd + 5.75, request.start_jd + 9.5, 0};
        texts = {"달, 화성 접근(각거리: 2.10도) ", "금성, 목성 접근(각거리: 0.50도) ", "수성, 토성 접근(각거리: 1.00도) ", ""};
        return almanac::ApproachSearchStatus::Done;
    };
    w.CmdFind->click();
}

void FillMarkers(QWidget& window, int&) {
    skydata::AddMapPoint(10, 20, 1, 60, "가", 255);
    skydata::AddMapPoint(30, -40, 1, 60, "나", 255);
    skydata::AddMapPoint(150, 5, 1, 60, "다", 255);
    dynamic_cast<FrmPoint&>(window).ReflashList();
}

void ChooseConstellation(QWidget& window, int&) {
    ASSERT_TRUE(dynamic_cast<FrmCInfo&>(window).ClickNode("EN206"));
}

void Nothing(QWidget&, int&) {}

struct RowCase {
    const char* name;
    ToolWindowId id;
    int page;
    const char* list;
    int row;
    // Fills the list as a user would (a search, a choice in the window).
    std::function<void(QWidget&, int& searches)> fill;
};

void DoubleClickRow(QAbstractItemView& view, int row) {
    const QModelIndex index = view.model()->index(row, 0);
    view.scrollTo(index);
    const QPoint at = view.visualRect(index).center();
    QWidget* viewport = view.viewport();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    QCoreApplication::processEvents();
}

// The row reached from the top by Home and Down, then Return.
void ReturnOnRow(QWidget& window, QAbstractItemView& view, int row) {
    view.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    platform::PressWindowKey(window, Qt::Key_Home);
    for (int k = 0; k < row; ++k) platform::PressWindowKey(window, Qt::Key_Down);
    ASSERT_EQ(view.currentIndex().row(), row);
    platform::PressWindowKey(window, Qt::Key_Return);
}

// In every list where a double click on a row acts, a row chosen with the
// keys and Return does the same: the same question, and on Yes the same
// move of the chart; nothing else in the window (no search run again).
TEST_F(ToolWindowKeys, ReturnOnAChosenRowDoesWhatADoubleClickDoes) {
    const RowCase cases[] = {
        {"tonight's events", ToolWindowId::frmToday, 0, "List1", 2, Nothing},
        {"phenomena of the year", ToolWindowId::Frm24julgi, 1, "List1", 3, Nothing},
        {"close approaches", ToolWindowId::FrmCon, 0, "List1", 1, FillApproaches},
        {"stars of a constellation", ToolWindowId::FrmCInfo, 0, "List2", 2, ChooseConstellation},
        {"markers", ToolWindowId::FrmPoint, 0, "List1", 1, FillMarkers},
    };
    // The constellations and stars the constellation window lists.
    LoadProgramState(p.env.folders.program);
    const double chart_jd = skydata::CurrentSettings().CurrentJD;
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Effect effects[2];
        for (int way = 0; way < 2; ++way) {
            skydata::ResetMapPointModule();
            skydata::CurrentSettings().CurrentJD = chart_jd;
            p.env.messages.shown.clear();
            RecordingChartHost host;
            host.center_answer = true;
            QWidget& window = Open(c.id, c.page);
            Effect& effect = effects[way];
            c.fill(window, effect.searches);
            auto* view = window.findChild<QAbstractItemView*>(c.list);
            ASSERT_NE(view, nullptr);
            ASSERT_GT(view->model()->rowCount(), c.row);
            host.calls.clear();
            p.env.messages.answers.push_back(MsgAnswer::Yes);
            if (way == 0) {
                DoubleClickRow(*view, c.row);
            } else {
                ReturnOnRow(window, *view, c.row);
            }
            for (const auto& shown : p.env.messages.shown) effect.questions.push_back(shown.text);
            effect.calls = host.calls;
            for (const auto& place : host.centred) effect.centred.emplace_back(place.ra_deg, place.dec_deg);
            effect.chart_jd = skydata::CurrentSettings().CurrentJD;
            p.env.messages.answers.clear();
            window.close();
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(effects[0].calls.empty()) << "the double click did nothing";
        EXPECT_EQ(effects[1], effects[0]);
    }
}

// ---- A list reached by Tab ----------------------------------------------------

// The control Tab leaves for `control`: the one before it in the chain that
// Tab stops at.
QWidget* StopBefore(QWidget& control) {
    QWidget* before = control.previousInFocusChain();
    while (before != &control && !(before->isVisible() && before->isEnabled() && before->window() == control.window() &&
                                   (before->focusPolicy() & Qt::TabFocus)))
        before = before->previousInFocusChain();
    return before;
}

// Every list that acts on its chosen row, reached by Tab with no row chosen,
// chooses its first row (a row chosen already stays), so Down goes on to
// the second and Return acts on the first. The site list is not among them:
// the site its row holds would replace the one being typed in the fields.
TEST_F(ToolWindowKeys, EveryListReachedByTabStartsFromAChosenRow) {
    const auto type_search = [](QWidget& window, int&) {
        auto& w = dynamic_cast<FrmFind&>(window);
        w.txtObjName->setFocus(Qt::OtherFocusReason);
        platform::TypeWindowText(w, QString::fromUtf8("안타레스"));
    };
    const auto comets = [](QWidget& window, int&) {
        auto& w = dynamic_cast<FrmPInfo&>(window);
        w.Combo1->setFocus(Qt::OtherFocusReason);
        platform::PressWindowKey(w, Qt::Key_Down);
    };
    const RowCase cases[] = {
        {"search results", ToolWindowId::FrmFind, 0, "ListFind", 0, type_search},
        {"sky districts", ToolWindowId::FrmFind, 1, "List1", 0, Nothing},
        {"constellations of a district", ToolWindowId::FrmFind, 1, "List2", 0, Nothing},
        {"constellation tree", ToolWindowId::FrmCInfo, 0, "TreeView1", 0, Nothing},
        {"stars of a constellation", ToolWindowId::FrmCInfo, 0, "List2", 0, ChooseConstellation},
        {"filter tree", ToolWindowId::FrmCFilter, 0, "TreeView1", 0, Nothing},
        {"filter list", ToolWindowId::FrmCFilter, 0, "List1", 0, Nothing},
        {"planets", ToolWindowId::FrmPInfo, 0, "ListPl", 0, Nothing},
        {"comets", ToolWindowId::FrmPInfo, 0, "ListPl", 0, comets},
        {"markers", ToolWindowId::FrmPoint, 0, "List1", 0, FillMarkers},
        {"user lists", ToolWindowId::FrmSet, 3, "ListCat", 0, Nothing},
        {"tonight's events", ToolWindowId::frmToday, 0, "List1", 0, Nothing},
        {"phenomena of the year", ToolWindowId::Frm24julgi, 1, "List1", 0, Nothing},
        {"close approaches", ToolWindowId::FrmCon, 0, "List1", 0, FillApproaches},
    };
    LoadProgramState(p.env.folders.program);
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        skydata::ResetMapPointModule();
        QWidget& window = Open(c.id, c.page);
        int searches = 0;
        c.fill(window, searches);
        // Back from the star's window that choosing a constellation shows.
        ui::test::ShowActive(window);
        auto* view = window.findChild<QAbstractItemView*>(c.list);
        ASSERT_NE(view, nullptr);
        ASSERT_GT(view->model()->rowCount(view->rootIndex()), 1);
        const QModelIndexList chosen = view->selectionModel()->selectedRows();
        const QModelIndex first = chosen.empty() ? view->model()->index(c.row, 0, view->rootIndex()) : chosen.front();

        // On a desktop the star's window may take the keys back late: the
        // keys are in the stop before the list, in its active window, when
        // Tab is pressed.
        platform::TakeKeys(*StopBefore(*view));
        platform::PressWindowKey(window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), view) << ui::test::NameOf(QApplication::focusWidget());
        EXPECT_EQ(view->currentIndex(), first);
        EXPECT_TRUE(view->selectionModel()->isSelected(first));

        platform::PressWindowKey(window, Qt::Key_Down);
        const auto* tree = qobject_cast<QTreeView*>(view);
        const QModelIndex second = tree ? tree->indexBelow(first) : first.sibling(first.row() + 1, 0);
        EXPECT_EQ(view->currentIndex(), second);
        EXPECT_TRUE(view->selectionModel()->isSelected(second));
        window.close();
        QCoreApplication::processEvents();
    }
}

// The Moon window opens on 확인, as the dialogs of buttons do, so Tab from
// there reads it from the top: the eclipse marks, then the buttons. A mark
// that stepping to another lunation brings out takes its place among them.
TEST_F(ToolWindowKeys, MoonWindowReadsFromTheTopFromWhereItOpens) {
    const auto round_from_opening = [](QWidget& window) {
        std::string fault;
        std::vector<std::string> names = Names(ui::test::TabRound(window, fault));
        if (names.empty()) names.push_back(fault);
        return names;
    };
    const std::vector<std::string> buttons{"Command2_0", "Command2_1", "cmdCopy", "Command1"};
    const auto after_marks = [&buttons](std::vector<std::string> marks) {
        marks.insert(marks.end(), buttons.begin(), buttons.end());
        return marks;
    };
    const struct {
        const char* name;
        double jd;
        std::vector<std::string> round;
    } cases[] = {
        {"no eclipse", astro::DateToJD(2024, 6, 14, 0, 0, 0), after_marks({})},
        {"a penumbral eclipse at the full moon", astro::DateToJD(2024, 3, 15, 21, 0, 0), after_marks({"LbEclipse_1"})},
        {"both", astro::DateToJD(2024, 3, 30, 0, 0, 0), after_marks({"LbEclipse_0", "LbEclipse_1"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetToolWindows();
        skydata::CurrentSettings().CurrentJD = c.jd;
        QWidget& window = Open(ToolWindowId::FrmMoon);
        EXPECT_EQ(ui::test::NameOf(QApplication::focusWidget()), "Command1");
        EXPECT_EQ(round_from_opening(window), c.round);
    }

    // From June 2024 back to the total solar eclipse of 2024-04-08 with the
    // keys: "<이전" pressed until its mark shows.
    ResetToolWindows();
    skydata::CurrentSettings().CurrentJD = astro::DateToJD(2024, 6, 14, 0, 0, 0);
    auto& moon = dynamic_cast<FrmMoon&>(Open(ToolWindowId::FrmMoon));
    platform::PressWindowKey(moon, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), moon.Command2[0]);
    for (int step = 0; step < 3 && moon.LbEclipse[0]->isHidden(); ++step)
        platform::PressWindowKey(moon, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_FALSE(moon.LbEclipse[0]->isHidden());
    std::vector<std::string> marks{"LbEclipse_0"};
    if (!moon.LbEclipse[1]->isHidden()) marks.push_back("LbEclipse_1");
    moon.Command1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(round_from_opening(moon), after_marks(marks));
}

}  // namespace
}  // namespace zu
