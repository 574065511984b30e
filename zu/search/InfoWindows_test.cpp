// The information windows driven as a user would, on the real data.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/TextFormat.h"
#include "skydata/Catalogs.h"
#include "skydata/ConfigStore.h"
#include "ui/KeyTestSupport.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/ProgramLoad.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/search/InfoWindows.h"

namespace zu {
namespace {

std::string Std(const QString& text) { return text.toStdString(); }

class InfoWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToolWindows();
        LoadProgramState(p.env.folders.program);
        S().calcprecession = false;
        S().CurrentJD = astro::DateToJD(2024, 3, 20, 21, 0, 0);
        AppState().LocalSiderealTime = astro::CalcLST(S().CurrentJD, S().lon, S().timezone);
    }
    void TearDown() override { ResetToolWindows(); }
    skydata::SettingsSnapshot& S() { return skydata::CurrentSettings(); }

    test::ProgramEnv p;
};

TEST_F(InfoWindows, ObjectWindowRebuildsAndCopies) {
    AppState().SelObjKey = "S9:213";
    auto& info = static_cast<FrmInfo&>(ToolWindow(ToolWindowId::FrmInfo, nullptr));
    info.Form_Activate();
    EXPECT_EQ(Std(info.Label1->text()), "HR 7001");
    EXPECT_NE(info.Text().find("별 이름: 직녀(織女), 베가 (직녀성)(Vega)\r\n"), std::string::npos);
    EXPECT_EQ(Std(info.Text1->toPlainText()).find('\r'), std::string::npos);

    info.cmdCopy->click();
    EXPECT_EQ(p.env.clipboard.clears, 1);
    EXPECT_EQ(p.env.clipboard.text, info.Text());

    // The next activation follows the chart time and the key.
    AppState().SelObjKey = "P0";
    info.Form_Activate();
    const std::string before = info.Text();
    EXPECT_EQ(Std(info.Label1->text()), "해");
    S().CurrentJD += 0.25;
    AppState().LocalSiderealTime = astro::CalcLST(S().CurrentJD, S().lon, S().timezone);
    info.Form_Activate();
    EXPECT_NE(info.Text(), before);

    // A key that no longer resolves leaves the window empty.
    AppState().SelObjKey = "S9:99999";
    info.Form_Activate();
    EXPECT_EQ(Std(info.Label1->text()), "");
    EXPECT_EQ(info.Text(), "");
}

TEST_F(InfoWindows, ObjectWindowSitsAtTheMainWindowsCorner) {
    // A main window wholly on the (800 x 800 offscreen) screen.
    QWidget main;
    main.setGeometry(100, 80, 600, 560);
    AppState().SelObjKey = "P4";
    FrmInfo& info = ShowObjectInfo(&main, "목성");
    EXPECT_EQ(Std(info.windowTitle()), "정보: 목성");
    const QRect m = main.frameGeometry(), own = info.frameGeometry();
    EXPECT_EQ(own.right(), m.right());
    EXPECT_EQ(own.bottom(), m.bottom());
    EXPECT_EQ(Std(info.Label1->text()), "목성");

    // Larger than its owner: clamped to the screen's corner.
    ResetToolWindows();
    QWidget small;
    small.setGeometry(0, 0, 100, 100);
    auto& clamped = static_cast<FrmInfo&>(ToolWindow(ToolWindowId::FrmInfo, &small));
    p.env.windows.ShowOwned(clamped, &small);
    EXPECT_EQ(clamped.frameGeometry().left(), 0);
    EXPECT_EQ(clamped.frameGeometry().top(), 0);

    // Resizing keeps the copy button at the right edge and the text below the name.
    clamped.resize(500, 600);
    EXPECT_EQ(clamped.cmdCopy->geometry().right(), 499);
    EXPECT_EQ(clamped.Text1->height(), 600 - clamped.Label1->height());
}

// M 31's names make a line wider than the window; it wraps, so nothing
// lies past the box's right edge, at the window's size and when narrowed.
TEST_F(InfoWindows, ObjectWindowWrapsLongLines) {
    const auto& objects = skydata::Catalogs().DeepSkyObject;
    const auto m31 = std::find_if(objects.begin(), objects.end(),
                                  [](const skydata::DeepSkyObjectRecord& o) { return o.ID1 == "M 31"; });
    ASSERT_NE(m31, objects.end());
    AppState().SelObjKey = "M" + std::to_string(m31 - objects.begin());
    QWidget main;
    main.setGeometry(100, 80, 600, 560);
    FrmInfo& info = ShowObjectInfo(&main, "안드로메다 은하(M 31)");
    for (const int width : {info.width(), 200}) {
        SCOPED_TRACE(width);
        info.resize(width, info.height());
        QPlainTextEdit& text = *info.Text1;
        const int room = text.viewport()->width();
        const QFontMetrics metrics(text.font());
        int widest = 0;
        for (const QString& line : text.toPlainText().split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
        ASSERT_GT(widest, room) << "a line wider than the box";
        EXPECT_EQ(text.horizontalScrollBar()->maximum(), 0) << "nothing past the right edge";
    }
}

TEST_F(InfoWindows, ConstellationWindow) {
    auto& window = static_cast<FrmCInfo&>(ShowToolWindow(ToolWindowId::FrmCInfo, nullptr));
    EXPECT_TRUE(window.ChkCloseWin->isChecked());
    EXPECT_FALSE(window.Command1[0]->isEnabled());
    ASSERT_EQ(window.TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(window.TreeView1->topLevelItem(0)->childCount(), 31);
    EXPECT_EQ(window.TreeView1->topLevelItem(1)->childCount(), 31);

    ASSERT_TRUE(window.ClickNode("EN206"));
    EXPECT_EQ(Std(window.Label1[0]->text()), "별자리 이름: 직녀(織女)");
    EXPECT_EQ(Std(window.Label1[1]->text()), "천상열차분야지도의 별자리 중 직녀(織女) 별자리에 해당합니다.");
    EXPECT_NE(Std(window.Label1[2]->text()).find("신법 별자리(星鏡)\\"), std::string::npos);
    ASSERT_EQ(window.List2->count(), 9);
    EXPECT_EQ(Std(window.List2->item(0)->text()), "00 / HR 6872");
    EXPECT_TRUE(window.Command1[0]->isEnabled());
    EXPECT_NE(Std(window.Text1->toPlainText()), "설명 없음");
    // Choosing the constellation selected its first star and showed it.
    ASSERT_FALSE(p.env.windows.shown.empty());
    EXPECT_EQ(p.env.windows.shown.back().title, "정보: 00 / HR 6872");
    EXPECT_EQ(p.env.windows.shown.back().owner, &window);

    window.List2->setCurrentRow(2);
    window.List2_Click();
    EXPECT_EQ(AppState().SelObjKey, "S9:213");
    auto* info = static_cast<FrmInfo*>(FindToolWindow(ToolWindowId::FrmInfo));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Std(info->windowTitle()), "정보: 01 직녀(織女)/ HR 7001");
    EXPECT_EQ(Std(info->Label1->text()), "HR 7001");

    // A double click centres on the star and leaves tracking alone.
    {
        RecordingChartHost host;
        host.center_answer = true;
        window.List2_DblClick();
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].rfind("CenterOnObject(", 0), 0u);
        ASSERT_EQ(host.centred.size(), 1u);
        // Vega's J2000 place moved by its proper motion to 2024.
        EXPECT_NEAR(host.centred[0].ra_deg, 279.2347, 0.01);
        EXPECT_NEAR(host.centred[0].dec_deg, 38.7837, 0.01);
    }

    // A root: its text, no search, the member list kept.
    ASSERT_TRUE(window.ClickNode("EConst"));
    EXPECT_EQ(Std(window.Label1[0]->text()), "별자리 이름: 신법 별자리(星鏡)");
    EXPECT_EQ(Std(window.Label1[1]->text()), "신법 별자리(星鏡)");
    EXPECT_FALSE(window.Command1[0]->isEnabled());
    EXPECT_EQ(window.List2->count(), 9);
    EXPECT_EQ(window.SelectedNodeKey, "EConst");

    // The same constellation of the old map: same members, same comment.
    const std::string comment = Std(window.Text1->toPlainText());
    ASSERT_TRUE(window.ClickNode("EN206"));
    const std::string east_comment = Std(window.Text1->toPlainText());
    ASSERT_TRUE(window.ClickNode("ON206"));
    EXPECT_EQ(window.List2->count(), 9);
    EXPECT_EQ(Std(window.Text1->toPlainText()), east_comment);
    EXPECT_NE(comment, east_comment);

    // "별자리 찾기": tracking off, then centring; declined keeps the window.
    {
        RecordingChartHost host;
        host.center_answer = false;
        window.Command1[0]->click();
        ASSERT_EQ(host.calls.size(), 2u);
        EXPECT_EQ(host.calls[0], "UnlockTrack");
        EXPECT_EQ(host.calls[1].rfind("CenterOnObject(", 0), 0u);
        EXPECT_EQ(FindToolWindow(ToolWindowId::FrmCInfo), &window);
        host.center_answer = true;
        window.Command1[0]->click();
        EXPECT_EQ(FindToolWindow(ToolWindowId::FrmCInfo), nullptr);
    }
}

// The keys that move through the tree show the node they reach, as a click
// does, without opening it, so Down goes on from district to district; the
// keys that move through the member list show the star they reach.
TEST_F(InfoWindows, ConstellationWindowFollowsTheKeys) {
    auto& window = static_cast<FrmCInfo&>(ShowToolWindow(ToolWindowId::FrmCInfo, nullptr));
    ui::test::ShowActive(window);
    ASSERT_TRUE(window.ClickNode("EConst"));
    window.TreeView1->setFocus(Qt::TabFocusReason);
    QTreeWidgetItem* root = window.TreeView1->topLevelItem(0);
    for (int district = 0; district < 2; ++district) {
        platform::PressWindowKey(window, Qt::Key_Down);
        QTreeWidgetItem* node = window.TreeView1->currentItem();
        ASSERT_EQ(node, root->child(district));
        EXPECT_FALSE(node->isExpanded());
        EXPECT_EQ(Std(window.Label1[0]->text()), "별자리 이름: " + Std(node->text(0)));
        EXPECT_FALSE(window.Command1[0]->isEnabled());
    }

    // Into the second district and down to its first constellation: its
    // members listed, the first one shown.
    platform::PressWindowKey(window, Qt::Key_Right);
    platform::PressWindowKey(window, Qt::Key_Down);
    QTreeWidgetItem* constellation = root->child(1)->child(0);
    ASSERT_EQ(window.TreeView1->currentItem(), constellation);
    EXPECT_EQ(Std(window.Label1[0]->text()), "별자리 이름: " + Std(constellation->text(0)));
    EXPECT_TRUE(window.Command1[0]->isEnabled());
    ASSERT_GE(window.List2->count(), 2);
    ASSERT_FALSE(p.env.windows.shown.empty());
    EXPECT_EQ(p.env.windows.shown.back().title, "정보: " + Std(window.List2->item(0)->text()));
    EXPECT_TRUE(p.env.windows.shown.back().keys_stayed);

    window.List2->setFocus(Qt::TabFocusReason);
    platform::PressWindowKey(window, Qt::Key_Down);
    ASSERT_EQ(window.List2->currentRow(), 1);
    auto* info = static_cast<FrmInfo*>(FindToolWindow(ToolWindowId::FrmInfo));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Std(info->windowTitle()), "정보: " + Std(window.List2->item(1)->text()));
    EXPECT_TRUE(p.env.windows.shown.back().keys_stayed);
    // A click (here the find window's choice) shows it as before.
    ASSERT_TRUE(window.ClickNode("EN206"));
    EXPECT_FALSE(p.env.windows.shown.back().keys_stayed);
}

// The rows of the solar-system window's list, the text of one and the row
// that is current (-1 for none).
int Rows(const FrmPInfo& w) { return w.ListPl->model()->rowCount(); }
std::string RowText(const FrmPInfo& w, int row) { return Std(w.ListPl->model()->index(row, 0).data().toString()); }
int CurrentRow(const FrmPInfo& w) { return w.ListPl->currentIndex().row(); }
void SetCurrentRow(FrmPInfo& w, int row) { w.ListPl->setCurrentIndex(w.ListPl->model()->index(row, 0)); }

TEST_F(InfoWindows, SolarSystemWindow) {
    FrmPInfo window(nullptr);
    EXPECT_EQ(Std(window.LPName->text()), "해");
    EXPECT_EQ(Std(window.LPhas->text()), "100.00 %");
    EXPECT_EQ(Std(window.Lelong->text()), "0.00 도");
    EXPECT_EQ(Std(window.LDistSP->text()), "0.0 km(0.00000 AU)");
    EXPECT_EQ(Std(window.lonhel->text()), "0도 0분 0.0초");
    ASSERT_EQ(Rows(window), 10);
    EXPECT_EQ(RowText(window, 8), "달");
    // 21:00 on the equinox: the Sun is down.
    EXPECT_EQ(Std(window.Laddinfo->text()), "아직 뜨지 않았습니다.");

    window.Combo1->setCurrentIndex(1);
    window.Combo1_Click();
    EXPECT_EQ(Std(window.LPName->text()), "해");
    ASSERT_GT(Rows(window), 0);
    EXPECT_EQ(CurrentRow(window), -1);
    SetCurrentRow(window, 0);
    window.ListPl_Click();
    EXPECT_EQ(Std(window.LPName->text()), RowText(window, 0));
    EXPECT_EQ(Std(window.lonhel->text()), "-");
    EXPECT_EQ(Std(window.lathel->text()), "-");
    EXPECT_EQ(Std(window.LDia->text()), "0.00 초");

    window.CmdObs->click();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    const platform::Message& box = p.env.messages.shown[0];
    EXPECT_EQ(box.title, "행성 관측 정보");
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    const std::string date = astro::TrimBlanks(astro::DateJDText(S().CurrentJD, S().CurrentJD, S().nobsname));
    EXPECT_EQ(box.text.rfind(date + "\r\n\r\n\r\n수성", 0), 0u) << box.text;
}

// Everything the panel shows, label by label.
std::vector<std::string> Panel(const FrmPInfo& w) {
    std::vector<std::string> texts;
    for (const QLabel* label :
         {w.LPName, w.LMag, w.LPhas, w.Lelong, w.LDia, w.LDistEP, w.LDistSP, w.RAtopo, w.DEtopo, w.RAgeo, w.DEgeo,
          w.Longeo, w.latgeo, w.lonhel, w.lathel, w.Laz, w.Lalt, w.LblRSTime[0], w.LblRSTime[1], w.LblRSTime[2],
          w.Laddinfo})
        texts.push_back(Std(label->text()));
    return texts;
}

// The list reached by Tab and moved through by every key that moves in it
// shows the body each key reaches, exactly as a click on that body does.
TEST_F(InfoWindows, SolarSystemWindowShowsTheBodyTheKeysReach) {
    auto& w = static_cast<FrmPInfo&>(ShowToolWindow(ToolWindowId::FrmPInfo, nullptr));
    ui::test::ShowActive(w);
    ASSERT_EQ(QApplication::focusWidget(), w.Combo1);
    platform::PressWindowKey(w, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.ListPl);
    ASSERT_EQ(CurrentRow(w), astro::kPlanetSun);
    EXPECT_TRUE(w.ListPl->selectionModel()->isSelected(w.ListPl->currentIndex()));

    const struct {
        const char* name;
        int key;
        const char* text;
        int row;
    } keys[] = {
        {"Down", Qt::Key_Down, "", 1},
        {"Down", Qt::Key_Down, "", 2},
        {"End", Qt::Key_End, "", astro::kPlanetPluto},
        {"Up", Qt::Key_Up, "", astro::kPlanetMoon},
        {"Home", Qt::Key_Home, "", astro::kPlanetSun},
        {"PageDown", Qt::Key_PageDown, "", astro::kPlanetPluto},
        {"PageUp", Qt::Key_PageUp, "", astro::kPlanetSun},
        {"a typed letter", 0, "화", 3},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        platform::PressWindowKey(w, k.key, QString::fromUtf8(k.text));
        ASSERT_EQ(CurrentRow(w), k.row);
        const std::vector<std::string> by_keys = Panel(w);
        EXPECT_EQ(by_keys.front(), RowText(w, k.row));
        EXPECT_EQ(QApplication::focusWidget(), w.ListPl);
        platform::ClickWindowAt(*w.ListPl->viewport(), w.ListPl->visualRect(w.ListPl->currentIndex()).center());
        EXPECT_EQ(Panel(w), by_keys) << "a click on the row shows otherwise";
    }

    // Another kind chosen with the keys lists its bodies, none chosen and
    // the panel as it was; Tab into the list chooses and shows the first.
    w.Combo1->setFocus(Qt::TabFocusReason);
    platform::PressWindowKey(w, Qt::Key_Down);
    ASSERT_EQ(w.Combo1->currentIndex(), 1);
    ASSERT_GT(Rows(w), 1);
    EXPECT_EQ(Std(w.LPName->text()), "화성");
    platform::PressWindowKey(w, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.ListPl);
    EXPECT_EQ(CurrentRow(w), 0);
    EXPECT_EQ(Std(w.LPName->text()), RowText(w, 0));
    platform::PressWindowKey(w, Qt::Key_Down);
    EXPECT_EQ(Std(w.LPName->text()), RowText(w, 1));
}

// The list of comets or asteroids chosen with the keys holds every body
// that can be placed, in the file's order, each row its own body: the keys
// that move through the list show the body of the row they reach, its
// name, magnitude and distance those the chart computed for it, past the
// bodies left out. The list comes in one step, and moving through it
// changes no row.
TEST_F(InfoWindows, SolarSystemKindListsEveryBodyAndShowsTheOneReached) {
    const test::KeptSmallBodies kept;
    ASSERT_TRUE(test::UseFortySmallBodies(kept));
    astro::SmallBodyState& bodies = astro::SmallBodies();
    constexpr int kBodies = test::kSmallBodies;
    const std::vector<int>& unplaced = test::kUnplacedSmallBodies;

    auto& w = static_cast<FrmPInfo&>(ShowToolWindow(ToolWindowId::FrmPInfo, nullptr));
    ui::test::ShowActive(w);
    const struct {
        const char* name;
        int downs;  // from 행성 in the kind box
        const std::vector<astro::BodyPosition>& positions;
        std::vector<std::string> names;  // the elements'
    } kinds[] = {{"comets", 1, bodies.CometPositions, test::ElementNames(bodies.CometElementList)},
                 {"asteroids", 2, bodies.AsteroidPositions, test::ElementNames(bodies.AsteroidElementList)}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_EQ(kind.positions.size(), static_cast<std::size_t>(kBodies));
        const std::vector<std::size_t> placed = test::PlacedBodies(kind.positions);
        ASSERT_EQ(placed.size(), kBodies - unplaced.size());

        // Every change the list's rows go through while the kind is chosen
        // and the list walked.
        test::RowChanges changes(w.ListPl->model());

        w.Combo1->setFocus(Qt::TabFocusReason);
        for (int n = 0; n < 2; ++n) platform::PressWindowKey(w, Qt::Key_Up);
        for (int n = 0; n < kind.downs; ++n) platform::PressWindowKey(w, Qt::Key_Down);
        ASSERT_EQ(w.Combo1->currentIndex(), kind.downs);
        changes.counts.clear();
        const std::vector<std::string> before = Panel(w);
        platform::PressWindowKey(w, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.ListPl);
        ASSERT_EQ(Rows(w), static_cast<int>(placed.size()));
        for (std::size_t r = 0; r < placed.size(); ++r)
            EXPECT_EQ(RowText(w, static_cast<int>(r)), kind.names[placed[r]]) << "row " << r;
        EXPECT_NE(Panel(w), before);

        for (const auto& [key_name, key] : std::vector<std::pair<const char*, int>>{
                 {"Tab", 0}, {"Down", Qt::Key_Down}, {"Down", Qt::Key_Down}, {"PageDown", Qt::Key_PageDown},
                 {"End", Qt::Key_End}, {"Up", Qt::Key_Up}, {"PageUp", Qt::Key_PageUp}, {"Home", Qt::Key_Home}}) {
            SCOPED_TRACE(key_name);
            if (key) platform::PressWindowKey(w, key);
            const int row = CurrentRow(w);
            ASSERT_GE(row, 0);
            ASSERT_LT(row, Rows(w));
            const astro::BodyPosition& body = kind.positions[placed[static_cast<std::size_t>(row)]];
            EXPECT_EQ(Std(w.LPName->text()), kind.names[placed[static_cast<std::size_t>(row)]]);
            const std::string mag = Std(w.LMag->text());
            EXPECT_NEAR(std::stod(mag), body.Mag, 0.006) << mag;
            const std::string distance = Std(w.LDistEP->text());
            const std::size_t au = distance.rfind('(');
            ASSERT_NE(au, std::string::npos) << distance;
            EXPECT_NEAR(std::stod(distance.substr(au + 1)), body.Delta, 1e-5) << distance;
        }
        EXPECT_EQ(CurrentRow(w), 0);
        EXPECT_EQ(changes.counts, (std::map<std::string, int>{})) << "the rows changed while the list was walked";
        platform::PressWindowKey(w, Qt::Key_End);
        EXPECT_EQ(CurrentRow(w), Rows(w) - 1);
        EXPECT_EQ(Std(w.LPName->text()), kind.names[placed.back()]);

        // The kind chosen again fills the list in one step.
        w.Combo1->setFocus(Qt::TabFocusReason);
        platform::PressWindowKey(w, Qt::Key_Up);
        platform::PressWindowKey(w, Qt::Key_Down);
        EXPECT_EQ(CurrentRow(w), -1);
        EXPECT_EQ(Rows(w), static_cast<int>(placed.size()));
        EXPECT_EQ(changes.counts, (std::map<std::string, int>{{"reset", 2}}));
    }
}

// The Sun's values are among the shortest, Pluto's distances (some 5.4
// billion km) among the longest: the list, every caption and every value
// stay where they were, and no caption or value is cut.
TEST_F(InfoWindows, SolarSystemPanelKeepsItsPlaceWhateverTheValues) {
    auto& w = static_cast<FrmPInfo&>(ShowToolWindow(ToolWindowId::FrmPInfo, nullptr));
    ui::test::ShowActive(w);
    w.ListPl->setFocus(Qt::TabFocusReason);
    // Each control by its name (a caption by its text) with its place in the
    // window, and the window's size.
    const auto geometry = [&w] {
        const auto place = [&w](const QWidget& control, const QString& name) {
            const QRect r(control.mapTo(&w, QPoint(0, 0)), control.size());
            return Std(name) + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " size " +
                   std::to_string(r.width()) + "x" + std::to_string(r.height());
        };
        std::vector<std::string> places{place(w, "window"), place(*w.ListPl, "ListPl")};
        for (const QLabel* label : w.findChildren<QLabel*>())
            places.push_back(place(*label, label->objectName().isEmpty() ? label->text() : label->objectName()));
        return places;
    };
    const auto cut = [&w] {
        std::vector<std::string> cut_labels;
        for (const QLabel* label : w.findChildren<QLabel*>()) {
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            if (label->contentsRect().width() < needed) cut_labels.push_back(Std(label->text()));
        }
        return cut_labels;
    };
    platform::PressWindowKey(w, Qt::Key_Home);
    ASSERT_EQ(Std(w.LPName->text()), "해");
    const std::vector<std::string> sun = geometry();
    const QString sun_distance = w.LDistSP->text();
    EXPECT_EQ(cut(), std::vector<std::string>{}) << "해";

    platform::PressWindowKey(w, Qt::Key_End);
    ASSERT_EQ(Std(w.LPName->text()), "명왕성");
    ASSERT_GT(w.LDistSP->text().size(), sun_distance.size() + 8);
    EXPECT_EQ(geometry(), sun);
    EXPECT_EQ(cut(), std::vector<std::string>{}) << "명왕성";
}

// Seoul, 2026-12-12 21:00 KST: Jupiter's geocentric ecliptic latitude lies
// within a twentieth of a second below 0 deg 51 min, where the window once
// read "0도 50분 60.0초". Every angle and time of the window reads minutes
// and seconds below 60, and the latitude shown is the computed one rounded.
TEST_F(InfoWindows, SolarSystemWindowCarriesRoundedSeconds) {
    S().lat = 37.5665;
    S().lon = 126.978;
    S().timezone = 9;
    S().CurrentJD = astro::DateToJD(2026, 12, 12, 21, 0, 0);
    AppState().LocalSiderealTime = astro::CalcLST(S().CurrentJD, S().lon, S().timezone);
    FrmPInfo window(nullptr);
    SetCurrentRow(window, astro::kPlanetJupiter);
    window.ListPl_Click();
    ASSERT_EQ(Std(window.LPName->text()), "목성");

    const double lat_arcsec = astro::Planets().PlanetTable[astro::kPlanetJupiter].EclLat * 3600.0;
    ASSERT_LT(std::fabs(lat_arcsec - 51 * 60), 0.05) << "the moment no longer shows the carry";
    const std::regex sexagesimal("-?(\\d+)(?:도|시) (\\d+)분 (\\d+(?:\\.\\d)?)초");
    for (const QLabel* label : {window.RAtopo, window.DEtopo, window.RAgeo, window.DEgeo, window.Longeo,
                                window.latgeo, window.lonhel, window.lathel, window.Laz, window.Lalt}) {
        const std::string text = Std(label->text());
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, sexagesimal)) << text;
        EXPECT_LT(std::stoi(m[2]), 60) << text;
        EXPECT_LT(std::stod(m[3]), 60) << text;
    }
    EXPECT_EQ(Std(window.latgeo->text()), "0도 51분 0.0초");
}

// The name above the panel has room for the widest name of any body listed,
// and no more, whatever the names hold: names long in characters but
// narrow, a short wide one, Hangul, a character beyond the first 65,536, a
// combining mark, kerned pairs and a byte that starts no character. A list
// of thousands of names of one bound leaves no name cut.
TEST_F(InfoWindows, SolarSystemNameRoomIsTheWidestName) {
    const test::KeptSmallBodies kept;
    astro::SmallBodyState& bodies = astro::SmallBodies();
    astro::ComputeAllComets(S().CurrentJD, astro::CurrentSite());
    const auto placed = std::find_if(bodies.CometPositions.begin(), bodies.CometPositions.end(),
                                     [](const astro::BodyPosition& p) { return p.Valid; });
    ASSERT_NE(placed, bodies.CometPositions.end()) << "no comet of the shipped list is placed";
    const astro::CometElements comet = kept.comets[static_cast<std::size_t>(placed - bodies.CometPositions.begin())];

    std::vector<std::string> near_equal;
    for (int n = 0; n < 5000; ++n) near_equal.push_back("C/2024 A1 (PANSTARRS) #" + std::to_string(10000 + n));
    near_equal[2500] = "C/2024 A1 (PANSTARRS) #W0000";
    const struct {
        const char* name;
        std::vector<std::string> names;
        bool exact;
    } cases[] = {
        {"the shipped list", {}, true},
        {"narrow long names and a short wide one",
         {"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", "WWWWWWWWWWWWWW", "llllllllllllllllllllllllllllll"}, true},
        {"Hangul, kerning and odd characters",
         {"핼리 혜성 (1P/Halley)", "AVAVAVAVAVAVAVAVAVAV To Ty Wa", "\xF0\x9F\x9A\x80 comet \xF0\x9F\x8C\x9F",
          "e\xCC\x81" "e\xCC\x81" "e\xCC\x81 Cafe\xCC\x81", "bad \xFF\xFE bytes", std::string(3, '\xEA')},
         true},
        {"thousands of nearly equal names", near_equal, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.names.empty()) {
            bodies.CometElementList.assign(c.names.size(), comet);
            for (std::size_t i = 0; i < c.names.size(); ++i) bodies.CometElementList[i].Name = c.names[i];
        }
        auto& w = static_cast<FrmPInfo&>(ShowToolWindow(ToolWindowId::FrmPInfo, nullptr));
        const QFontMetrics metrics = w.LPName->fontMetrics();
        int widest = 0;
        for (const astro::PlanetRecord& row : astro::Planets().PlanetTable)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(row.Name)));
        const auto widen = [&](const std::vector<astro::BodyPosition>& positions, const auto& elements) {
            for (std::size_t i = 0; i < positions.size(); ++i)
                if (positions[i].Valid)
                    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(elements[i].Name)));
        };
        widen(bodies.CometPositions, bodies.CometElementList);
        widen(bodies.AsteroidPositions, bodies.AsteroidElementList);
        if (!c.names.empty()) {
            ASSERT_EQ(bodies.CometPositions.size(), c.names.size());
        }
        if (c.exact) {
            EXPECT_EQ(w.LPName->minimumWidth(), widest);
        } else {
            EXPECT_GE(w.LPName->minimumWidth(), widest);
        }
        ResetToolWindows();
    }
}

}  // namespace
}  // namespace zu
