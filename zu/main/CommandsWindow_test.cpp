// Window commands and the three toolbars: which window each menu item and
// button opens and how, the placing of the marker manager, the drop-down
// menus of the toolbars and the dispatch of every button key.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>

#include <memory>
#include <vector>

#include "astro/AngleMath.h"
#include "astro/CometPosition.h"
#include "astro/Coordinates.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/SmallBodyEventFixtures.h"
#include "chart/ChartState.h"
#include "skydata/Catalogs.h"
#include "zu/core/ChartHost.h"
#include "zu/core/MainState.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/ProgramLoad.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/main/ChartWidget.h"
#include "zu/main/Form1.h"
#include "zu/main/MainWindowTestSupport.h"
#include "zu/main/InfoWindow.h"
#include "zu/search/FindWindow.h"
#include "zu/search/InfoWindows.h"
#include "zu/tracks/MarkerWindow.h"
#include "zu/tracks/TrackWindow.h"

namespace zu {
namespace {

class WindowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        skydata::CurrentSettings().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
        form = test::ShownMainWindow();
    }
    void TearDown() override {
        form.reset();
        ResetToolWindows();
    }
    const platform::FakeWindowShow::Shown& LastShown() { return p.env.windows.shown.back(); }

    test::ProgramEnv p;
    std::unique_ptr<Form1> form;
};

struct WindowRow {
    const char* command;
    const char* window;
    const char* caption;
    bool modal;
};

// Modality: modal dialogs and owned tool windows as the main window's
// window table lists them.
constexpr WindowRow kMenuWindows[] = {
    {"mnuObs", "FrmObs", "관측지 설정", false},
    {"mnuSet", "FrmSet", "설정", true},
    {"mnyPrint", "FrmPrint", "인쇄", true},
    {"mnuSetTime", "FrmTime", "시간 설정", false},
    {"mnuAniSet", "FrmAni", "시간 간격 조절", true},
    {"mnuFindConst", "FrmFind", "찾기", false},
    {"mnuFindC", "FrmFindC", "좌표로 찾아가기", false},
    {"mnuCinfo", "FrmCInfo", "별자리 정보", false},
    {"mnuCFilter", "FrmCFilter", "별자리 표시 설정", false},
    {"mnuPoint", "FrmPoint", "표지 관리", false},
    {"mnuMapInfo", "Form2", "zu 정보", false},
    {"mnuSolarsys", "FrmPInfo", "태양계 천체의 정보", true},
    {"mnuDayCal", "FrmDCal", "일력", true},
    {"mnuToday", "frmToday", "오늘의 천문 현상", false},
    {"mnuFindCon", "FrmCon", "행성 접근 탐색기", false},
    {"mnu24Julgi", "Frm24julgi", "24절기 입기 시각과 주요 천문 현상", false},
    {"mnuMoonTime", "FrmMoon", "달의 정삭망 시각/식 현상", true},
    {"mnuLuniSolar", "FrmLuniSolar", "음력, 양력, 이슬람력 변환", true},
    {"mnuTrail", "FrmPath", "태양계 천체의 궤적", true},
};

TEST_F(WindowCommandsTest, EachMenuItemOpensItsWindowWithItsModality) {
    for (const WindowRow& row : kMenuWindows) {
        QAction* item = form->Menus->Action(row.command);
        ASSERT_NE(item, nullptr) << row.command;
        const std::size_t before = p.env.windows.shown.size();
        item->trigger();
        ASSERT_EQ(p.env.windows.shown.size(), before + 1) << row.command;
        const auto& shown = LastShown();
        ASSERT_TRUE(shown.window) << row.command;
        EXPECT_EQ(shown.window->objectName().toStdString(), row.window) << row.command;
        EXPECT_EQ(shown.title, row.caption) << row.command;
        EXPECT_EQ(shown.modal, row.modal) << row.command;
        EXPECT_EQ(shown.owner, form.get()) << row.command;
        EXPECT_TRUE(shown.window->isVisible()) << row.command;
        EXPECT_TRUE(shown.window->isWindow()) << row.command;
        if (row.modal) {
            EXPECT_EQ(shown.window->windowModality(), Qt::WindowModal) << row.command;
            // A modal window in the way of the next command is closed.
            shown.window->close();
        }
    }
    EXPECT_TRUE(p.env.messages.shown.empty());
}

TEST_F(WindowCommandsTest, AnOpenWindowIsRaisedAndAClosedOneComesBackNew) {
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmSet), nullptr);
    form->Dispatch("mnuSet");
    form->Dispatch("mnuObs");
    QWidget* settings = FindToolWindow(ToolWindowId::FrmSet);
    QWidget* site = FindToolWindow(ToolWindowId::FrmObs);
    ASSERT_NE(settings, nullptr);
    form->Dispatch("mnuSet");
    form->Dispatch("mnuObs");
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmSet), settings);
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmObs), site);
    ASSERT_EQ(p.env.windows.shown.size(), 4u);
    EXPECT_EQ(p.env.windows.shown[2].window, settings);
    EXPECT_EQ(p.env.windows.shown[3].window, site);
    // The windows belong to the main window and go with it.
    EXPECT_EQ(settings->parentWidget(), form.get());
    site->close();
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmObs), nullptr);
    form->Dispatch("mnuObs");
    ASSERT_NE(FindToolWindow(ToolWindowId::FrmObs), nullptr);
    EXPECT_TRUE(FindToolWindow(ToolWindowId::FrmObs)->isVisible());
}

// 찾기 opened, or brought back, by Ctrl+F on the chart and made active;
// null when it did not open.
FrmFind* FindByCtrlF(Form1& form) {
    platform::ShowActive(form);
    platform::PressWindowKey(form, Qt::Key_F, {}, Qt::ControlModifier);
    auto* find = dynamic_cast<FrmFind*>(FindToolWindow(ToolWindowId::FrmFind));
    if (find) platform::ShowActive(*find);
    return find;
}

// Ctrl+F on the chart with 찾기 open: the same window comes back with the
// keys in its name box and the name typed before, "M45", selected.
void ExpectBackOnTheNameBox(Form1& form, FrmFind& find) {
    ASSERT_EQ(FindByCtrlF(form), &find);
    EXPECT_EQ(QApplication::focusWidget(), find.txtObjName);
    EXPECT_EQ(find.txtObjName->selectedText(), "M45");
}

// A name typed over the selected one and Return: the chart is centred once,
// near ra_deg, dec_deg (an object's place of J2000, moved a little by the
// years since).
void ExpectTypedNameCentred(FrmFind& find, const char* typed, double ra_deg, double dec_deg) {
    RecordingChartHost host;
    platform::TypeWindowText(find, typed);
    EXPECT_EQ(find.txtObjName->text(), typed);
    platform::PressWindowKey(find, Qt::Key_Return);
    ASSERT_EQ(host.centred.size(), 1u);
    EXPECT_NEAR(astro::AngleDistance(host.centred[0].ra_deg, ra_deg), 0, 0.5);
    EXPECT_NEAR(host.centred[0].dec_deg, dec_deg, 0.5);
}

// Ctrl+F on an open 찾기 whose keys had gone to its found list: 찾기 comes to
// the front with the keys in its name box and the old name selected, so the
// next name typed replaces it, and Return centres the object just named.
TEST_F(WindowCommandsTest, CtrlFOnAnOpenFindWindowPutsTheKeysInItsNameBox) {
    LoadProgramState(p.env.folders.program);
    skydata::CurrentSettings().ViewCoordSys = "e";
    FrmFind* find = FindByCtrlF(*form);
    ASSERT_NE(find, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), find->txtObjName);
    platform::TypeWindowText(*find, "M45");
    platform::PressWindowKey(*find, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), find->ListFind);

    ExpectBackOnTheNameBox(*form, *find);
    // M 31 of J2000: 00h 42m 44s, +41 16'.
    ExpectTypedNameCentred(*find, "M31", 10.68, 41.27);
}

// Ctrl+F on an open 찾기 left on its second tab: it comes back on its name
// box, the old name selected, and Return centres the name typed, not the
// object the second tab showed.
TEST_F(WindowCommandsTest, CtrlFFromTheSecondTabOfFindComesBackOnTheNameBox) {
    LoadProgramState(p.env.folders.program);
    skydata::CurrentSettings().ViewCoordSys = "e";
    FrmFind* find = FindByCtrlF(*form);
    ASSERT_NE(find, nullptr);
    platform::TypeWindowText(*find, "M45");
    platform::ClickWindowAt(*find->TabStrip1, find->TabStrip1->tabRect(1).center());
    ASSERT_EQ(find->TabStrip1->currentIndex(), 1);
    ASSERT_TRUE(find->Combo6->isVisible());

    ExpectBackOnTheNameBox(*form, *find);
    EXPECT_EQ(find->TabStrip1->currentIndex(), 0);
    EXPECT_TRUE(find->txtObjName->isVisible());
    // M 42 of J2000: 05h 35m 17s, -5 23'.
    ExpectTypedNameCentred(*find, "M42", 83.82, -5.39);
}

namespace {

// 찾기 opened by Ctrl+F from the chart, the object typed into its name box
// and Return pressed; the window stays open.
FrmFind* FindWithReturn(Form1& form, const char* typed) {
    FrmFind* find = FindByCtrlF(form);
    if (!find) return nullptr;
    find->ChkCloseWin->setChecked(false);
    platform::TypeWindowText(*find, QString::fromUtf8(typed));
    platform::PressWindowKey(*find, Qt::Key_Return);
    return find;
}

// The object 찾기 found (a body by its key, else M42 or Antares as typed) is
// drawn within a pixel of the centre: its place as the last drawing holds it
// (a body's of date, a catalogue's of J2000) projected through the drawing's
// own frames.
void ExpectDrawnAtTheCentre(const std::string& typed, const std::string& body) {
    double x = 0, y = 0, z = 0;
    const astro::Matrix3* to_chart = &chart::Chart().Frames.CatalogToChart;
    bool found = false;
    if (body.empty() && typed == "M42") {
        for (const skydata::DeepSkyObjectRecord& d : skydata::Catalogs().DeepSkyObject) {
            std::string id = d.ID1;
            std::erase(id, ' ');
            if (id == "M42") x = d.x, y = d.y, z = d.z, found = true;
        }
    } else if (body.empty()) {
        for (const auto& zone : skydata::Catalogs().BscStar)
            for (const skydata::BscStarRecord& star : zone)
                if (star.HR == 6134) x = star.x, y = star.y, z = star.z, found = true;  // Antares
    } else {
        double ra = 0, dec = 0;
        const auto index = static_cast<std::size_t>(std::stoi(body.substr(1)));
        if (body[0] == 'P') {
            const astro::PlanetRecord& planet = astro::Planets().PlanetTable[index];
            ra = planet.TopoRA, dec = planet.TopoDec;
        } else {
            ASSERT_EQ(body, "C0");
            const auto& position = astro::SmallBodies().CometPositions[index];
            ra = position.TopoRA, dec = position.TopoDec;
        }
        astro::SphericalToCartesian(ra, dec, x, y, z);
        to_chart = &chart::Chart().Frames.DateToChart;
        found = true;
    }
    ASSERT_TRUE(found) << typed;
    const chart::Projector& projection = chart::Chart().Projection;
    projection.ToChart(x, y, z, *to_chart);
    double px = 0, py = 0;
    projection.ToPlane(x, y, z, px, py);
    EXPECT_LE(std::fabs(px - projection.PixCenterX), 1.0);
    EXPECT_LE(std::fabs(py - projection.PixCenterY), 1.0);
}

}  // namespace

// At the smallest field, with precession on and off, in both frames: a
// planet, the Moon, a comet, a star and a deep-sky object found with 찾기 and
// Return are drawn within a pixel of the centre, their places as the drawing
// holds them (a body's of date, a catalogue's of J2000) projected through the
// drawing's own frames. A body handed over in the wrong frame stands off by
// the precession since J2000, some hundred pixels.
TEST_F(WindowCommandsTest, AnObjectFoundWithFindIsDrawnAtTheCentreWithPrecessionOnAndOff) {
    LoadProgramState(p.env.folders.program);
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const std::vector<astro::test::SmallBodyEvent> comet = astro::test::SmallBodyEventsOf("107P/Wilson-Harrington");
    ASSERT_FALSE(comet.empty());
    const test::KeptSmallBodies kept;
    astro::SmallBodies().CometElementList = {comet[0].comet};
    astro::ComputeAllComets(s.CurrentJD, astro::CurrentSite());
    s.CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
    AppState().LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
    s.underhorizon = 1;
    s.calcpropermotion = false;
    s.ViewFOV = skydata::kMinViewFov_deg;
    platform::ShowActive(*form);
    for (const bool precession : {false, true}) {
        for (const char* frame : {"e", "a"}) {
            for (const char* typed : {"화성", "달", "107P", "안타레스", "M42"}) {
                SCOPED_TRACE(std::string(typed) + " in " + frame + (precession ? ", precessed" : ", of J2000"));
                s.calcprecession = precession;
                s.ViewCoordSys = frame;
                s.ViewCenterX = 10;
                s.ViewCenterY = 20;
                form->SetMapBox();
                FrmFind* find = FindWithReturn(*form, typed);
                ASSERT_NE(find, nullptr);
                ASSERT_TRUE(p.env.messages.shown.empty());
                ExpectDrawnAtTheCentre(typed, find->FoundBody);
            }
        }
    }
}

// An object below the horizon centred at its transit (찾기, Return, 아니요
// to showing the sky below, 예 to its transit) is drawn within a pixel of the
// centre at the smallest field, with precession on and off: a planet where it
// stands at the transit, in the frame the chart draws it, and a star as
// catalogued.
TEST_F(WindowCommandsTest, AnObjectCentredAtItsTransitIsDrawnAtTheCentreWithPrecessionOnAndOff) {
    LoadProgramState(p.env.folders.program);
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    s.calcpropermotion = false;
    s.ViewFOV = skydata::kMinViewFov_deg;
    s.ViewCoordSys = "a";
    platform::ShowActive(*form);
    // At 21:00 on 2024-03-15 Mars and Saturn are morning objects and Antares
    // rises after midnight: all three are below the horizon.
    for (const bool precession : {false, true}) {
        for (const char* typed : {"화성", "토성", "안타레스"}) {
            SCOPED_TRACE(std::string(typed) + (precession ? ", precessed" : ", of J2000"));
            s.CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
            AppState().LocalSiderealTime = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
            s.RealTimeMode = false;
            s.underhorizon = 0;
            s.calcprecession = precession;
            s.ViewCenterX = 10;
            s.ViewCenterY = 20;
            form->SetMapBox();
            p.env.messages.shown.clear();
            p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
            FrmFind* find = FindWithReturn(*form, typed);
            ASSERT_NE(find, nullptr);
            ASSERT_EQ(p.env.messages.shown.size(), 2u);
            EXPECT_NE(p.env.messages.shown[1].text.find("남중하는 시각"), std::string::npos);
            EXPECT_EQ(s.underhorizon, 0);
            // The clock moved to the transit, a day's hour away from 21:00.
            EXPECT_GT(std::fabs(s.CurrentJD - astro::DateToJD(2024, 3, 15, 21, 0, 0)), 0.01);
            ExpectDrawnAtTheCentre(typed, find->FoundBody);
        }
    }
}

// Every modeless tool window that opens on a text box, opened again from the
// main window after its keys went elsewhere, takes them in that box again
// with its text selected; the others keep their focus where it was. (A modal
// one cannot be opened again while it is open: the main window waits.)
TEST_F(WindowCommandsTest, AnOpenWindowOpenedAgainTakesTheKeysInTheTextBoxItOpenedOn) {
    LoadProgramState(p.env.folders.program);
    std::vector<std::string> on_a_text_box;
    for (int i = 0; i < kToolWindowCount; ++i) {
        const auto id = static_cast<ToolWindowId>(i);
        SCOPED_TRACE(SpecOf(id).name);
        if (SpecOf(id).modal) continue;
        platform::ShowActive(*form);
        QWidget& window = ShowToolWindow(id, form.get());
        platform::ShowActive(window);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (box && box->window() == &window) {
            on_a_text_box.push_back(SpecOf(id).name);
            box->setText("12");
            box->deselect();
            platform::PressWindowKey(window, Qt::Key_Tab);
            QWidget* elsewhere = QApplication::focusWidget();
            if (elsewhere == box) {
                window.close();
                continue;
            }
            platform::ShowActive(*form);
            ASSERT_EQ(&ShowToolWindow(id, form.get()), &window);
            platform::ShowActive(window);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->selectedText(), box->text());
        } else {
            QWidget* first = QApplication::focusWidget();
            platform::ShowActive(*form);
            ASSERT_EQ(&ShowToolWindow(id, form.get()), &window);
            platform::ShowActive(window);
            EXPECT_EQ(QApplication::focusWidget(), first);
        }
        window.close();
    }
    EXPECT_NE(std::find(on_a_text_box.begin(), on_a_text_box.end(), "FrmFind"), on_a_text_box.end());
    std::string names;
    for (const std::string& name : on_a_text_box) names += name + " ";
    RecordProperty("tool_windows_opening_on_a_text_box", names);
}

// With the main window maximised, the tool windows open wholly inside the
// free area of its screen, frame included: those placed at its bottom right
// corner by their client size (정보, from the pop-up's item as from the
// menu) and those the window system places; every tool window of the table,
// and the chart information window.
TEST_F(WindowCommandsTest, ToolWindowsOpenWhollyOnTheScreenOfAMaximisedMainWindow) {
    LoadProgramState(p.env.folders.program);
    form->showMaximized();
    platform::WaitMaximized(*form);
    const QRect area = form->screen()->availableGeometry();
    const auto wholly_on_screen = [&](QWidget& window, const std::string& name) {
        platform::WaitFramed(window);
        QCoreApplication::processEvents();
        const QRect frame = platform::FrameOf(window);
        EXPECT_TRUE(area.contains(frame)) << name << ": " << frame.x() << "," << frame.y() << " " << frame.width()
                                          << "x" << frame.height();
    };
    AppState().SelObjKey = "P5";
    form->PickList.fill("Null");
    form->PickList[0] = "P5";
    form->ObjMenuSet();
    form->Dispatch("mnuObjList", 0);
    QWidget* info = FindToolWindow(ToolWindowId::FrmInfo);
    ASSERT_NE(info, nullptr);
    wholly_on_screen(*info, "정보 from the pop-up");
    info->close();
    form->Dispatch("mnuMapInfo");
    ASSERT_NE(form->InfoWindow(), nullptr);
    wholly_on_screen(*form->InfoWindow(), "chart information");
    form->InfoWindow()->close();
    for (int i = 0; i < kToolWindowCount; ++i) {
        const auto id = static_cast<ToolWindowId>(i);
        QWidget& window = ShowToolWindow(id, form.get());
        wholly_on_screen(window, SpecOf(id).name);
        window.close();
        QCoreApplication::processEvents();
    }
}

TEST_F(WindowCommandsTest, MarkerManagerSitsAtTheChartsTopRight) {
    // The main window wholly on the (800 x 800 offscreen) screen.
    form->setGeometry(40, 30, 700, 650);
    QCoreApplication::processEvents();
    // The marker manager goes by the main window's frame as the window
    // system has it, which on a desktop follows the move once the window
    // manager has made it.
    platform::RunEventsUntil([&] { return platform::FrameOf(*form).contains(form->geometry()); });
    form->Dispatch("mnuPoint");
    QWidget* window = FindToolWindow(ToolWindowId::FrmPoint);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->height(), 4380 / kTwipsPerPixel);
    EXPECT_EQ(window->height(), 292);
    // Exact where a window's frame is known before it is first shown (the
    // offscreen platform); on a desktop, where the window manager frames a
    // window only once it is shown, within the main window's frame.
    platform::WaitFramed(*window);
    const QRect frame = platform::FrameOf(*form);
    const QRect own = platform::FrameOf(*window);
    const int slack = platform::OnOffscreenPlatform() ? 0 : frame.width() - form->width();
    EXPECT_NEAR(own.right(), frame.right(), slack);
    EXPECT_NEAR(own.top(), form->Picture1->mapToGlobal(QPoint(0, 0)).y(), slack);
    ASSERT_FALSE(p.env.windows.shown.empty());
    EXPECT_FALSE(LastShown().modal);
}

TEST_F(WindowCommandsTest, MarkerManagerNeverLeavesTheScreenToTheLeftOrTop) {
    form->move(-400, -300);
    form->resize(200, 150);
    QCoreApplication::processEvents();
    QWidget& window = ToolWindow(ToolWindowId::FrmPoint, form.get());
    window.resize(500, 100);
    form->Dispatch("mnuPoint");
    EXPECT_GE(window.frameGeometry().left(), 0);
    EXPECT_GE(window.frameGeometry().top(), 0);
}

TEST_F(WindowCommandsTest, ChartInformationWindowIsTheOneTheRedrawFills) {
    form->Dispatch("mnuMapInfo");
    ASSERT_FALSE(p.env.windows.shown.empty());
    EXPECT_EQ(LastShown().window, form->InfoWindow());
    EXPECT_EQ(LastShown().owner, form.get());
    EXPECT_FALSE(LastShown().modal);
}

// ---- Toolbars --------------------------------------------------------------

struct ButtonRow {
    ToolbarId bar;
    const char* key;
    const char* window;
    bool modal;
};

constexpr ButtonRow kWindowButtons[] = {
    {ToolbarId::Main, "cprint", "FrmPrint", true},     {ToolbarId::Main, "find", "FrmFind", false},
    {ToolbarId::Main, "planet", "FrmPInfo", true},     {ToolbarId::Main, "dcal", "FrmDCal", true},
    {ToolbarId::Main, "24julgi", "Frm24julgi", false}, {ToolbarId::Main, "moon", "FrmMoon", true},
    {ToolbarId::Main, "today", "frmToday", false},     {ToolbarId::Main, "pclose", "FrmCon", false},
    {ToolbarId::Main, "trail", "FrmPath", true},       {ToolbarId::Main, "point", "FrmPoint", false},
    {ToolbarId::Main, "tbInfo", "Form2", false},       {ToolbarId::Main, "coninfo", "FrmCInfo", false},
    {ToolbarId::View, "ecconfig", "FrmCFilter", false}, {ToolbarId::Move, "observery", "FrmObs", false},
    {ToolbarId::Move, "config", "FrmSet", true},
};

TEST_F(WindowCommandsTest, WindowButtonsOpenTheSameWindowsAsTheMenu) {
    for (const ButtonRow& row : kWindowButtons) {
        QAction* button = form->Bars->Button(row.bar, row.key);
        ASSERT_NE(button, nullptr) << row.key;
        const std::size_t before = p.env.windows.shown.size();
        button->trigger();
        ASSERT_EQ(p.env.windows.shown.size(), before + 1) << row.key;
        EXPECT_EQ(LastShown().window->objectName().toStdString(), row.window) << row.key;
        EXPECT_EQ(LastShown().modal, row.modal) << row.key;
        if (!row.modal) {
            EXPECT_EQ(LastShown().owner, form.get()) << row.key;
        }
    }
}

struct DispatchRow {
    ToolbarId bar;
    const char* key;
    const char* command;
    int index;
};

// Buttons that stand for a menu command run exactly that command.
constexpr DispatchRow kCommandButtons[] = {
    {ToolbarId::Main, "copen", "mnuOpen", 0},         {ToolbarId::Main, "csave", "mnuSave", 0},
    {ToolbarId::Main, "psave", "mnuPSave", 0},        {ToolbarId::Main, "info", "mnuInfo", 0},
    {ToolbarId::View, "alt", "mnuAlt", 0},            {ToolbarId::View, "equ", "mnuEqu", 0},
    {ToolbarId::View, "ecl", "mnuEcl", 0},            {ToolbarId::View, "gal", "mnuGalEqu", 0},
    {ToolbarId::View, "milky", "mnuMilky", 0},        {ToolbarId::View, "deepsky", "mnuNonstellar", 0},
    {ToolbarId::View, "planet", "mnuPlanet", 0},      {ToolbarId::View, "ast", "mnuAsteroid", 0},
    {ToolbarId::View, "comet", "mnuComet", 0},        {ToolbarId::View, "wcon", "mnuWConLine", 0},
    {ToolbarId::View, "wcname", "mnuWConName", 0},    {ToolbarId::View, "bnd", "mnuCBound", 0},
    {ToolbarId::View, "econ", "mnuEConLine", 0},      {ToolbarId::View, "ecname", "mnuName", 0},
    {ToolbarId::View, "econold", "mnuChunsang", 0},   {ToolbarId::View, "ecnameold", "mnuChunsangName", 0},
    {ToolbarId::Move, "north", "mnuDirect", 3},       {ToolbarId::Move, "south", "mnuDirect", 2},
    {ToolbarId::Move, "east", "mnuDirect", 0},        {ToolbarId::Move, "west", "mnuDirect", 1},
    {ToolbarId::Move, "zenith", "mnuDirect", 4},      {ToolbarId::Move, "all", "mnuReset", 0},
    {ToolbarId::Move, "rotate_r", "mnuRot", 0},       {ToolbarId::Move, "rotate_l", "mnuRot", 1},
    {ToolbarId::Move, "minush", "mnuBackward", 0},    {ToolbarId::Move, "plush", "mnuForward", 0},
};

TEST_F(WindowCommandsTest, CommandButtonsRunTheirMenuCommand) {
    std::vector<std::pair<std::string, int>> ran;
    for (const DispatchRow& row : kCommandButtons) {
        const std::string name = row.command;
        form->Commands.Add(name, [&ran, name](Form1&, int index) { ran.emplace_back(name, index); });
    }
    for (const DispatchRow& row : kCommandButtons) {
        ran.clear();
        QAction* button = form->Bars->Button(row.bar, row.key);
        ASSERT_NE(button, nullptr) << row.key;
        button->trigger();
        ASSERT_EQ(ran.size(), 1u) << row.key;
        EXPECT_EQ(ran[0].first, row.command) << row.key;
        EXPECT_EQ(ran[0].second, row.index) << row.key;
    }
}

TEST_F(WindowCommandsTest, FileButtonsAskForTheirFiles) {
    form->TbMain_ButtonClick("copen");
    form->TbMain_ButtonClick("csave");
    form->TbMain_ButtonClick("psave");
    ASSERT_EQ(p.env.files.requests.size(), 3u);
    EXPECT_EQ(p.env.files.requests[0].title, "zu 불러오기");
    EXPECT_EQ(p.env.files.requests[1].title, "zu 저장하기");
    EXPECT_EQ(p.env.files.requests[2].title, "그림으로 저장");
    form->TbMain_ButtonClick("info");
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].title, "zu");
}

TEST_F(WindowCommandsTest, KeysDifferingOnlyInCaseDoNothing) {
    std::vector<std::string> ran;
    for (const auto& [key, action] : form->Menus->Actions()) {
        const std::string name = key.first;
        form->Commands.Add(name, [&ran, name](Form1&, int) { ran.push_back(name); });
    }
    const skydata::SettingsSnapshot before = skydata::CurrentSettings();
    for (const char* key : {"Find", "COPEN", "Cprint", "Info", "TbInfo"}) form->TbMain_ButtonClick(key);
    for (const char* key : {"Star", "ALT", "Magplus", "MAGMINUS", "EcConfig"}) form->TbView_ButtonClick(key);
    for (const char* key : {"North", "ENLARGE", "Up", "TimeControl", "Anim", "Observery"}) {
        form->TbMove_ButtonClick(key);
    }
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(p.env.windows.shown.empty());
    EXPECT_TRUE(p.env.popups.shown.empty());
    EXPECT_TRUE(p.env.files.requests.empty());
    EXPECT_EQ(skydata::CurrentSettings().MagControl, before.MagControl);
    EXPECT_EQ(skydata::CurrentSettings().ViewFOV, before.ViewFOV);
    EXPECT_EQ(skydata::CurrentSettings().ViewCenterY, before.ViewCenterY);
}

QRect ButtonGeometry(Form1& form, ToolbarId id, const char* key) {
    QToolBar* bar = id == ToolbarId::View ? form.Bars->TbView : form.Bars->TbMove;
    return bar->widgetForAction(form.Bars->Button(id, key))->geometry();
}

TEST_F(WindowCommandsTest, ViewDropDownsOpenJustBelowTheirButton) {
    const std::pair<const char*, const char*> rows[] = {
        {"star", "별 그리기"},
        {"atmoeff", "대기 소광 효과"},
        {"label", "한국 별(星鏡) 번호"},
        {"dsn", "기본 기호"},
        {"eclang", "한글 이름"},
    };
    for (const auto& [key, first_item] : rows) {
        p.env.popups.shown.clear();
        form->Bars->Button(ToolbarId::View, key)->trigger();
        ASSERT_EQ(p.env.popups.shown.size(), 1u) << key;
        const auto& popup = p.env.popups.shown[0];
        const QRect button = ButtonGeometry(*form, ToolbarId::View, key);
        const QPoint expected = form->Bars->TbView->mapToGlobal(QPoint(button.left(), button.top() + button.height()));
        EXPECT_EQ(popup.x, expected.x()) << key;
        EXPECT_EQ(popup.y, expected.y()) << key;
        ASSERT_FALSE(popup.items.empty()) << key;
        EXPECT_EQ(popup.items.front(), first_item) << key;
    }
}

TEST_F(WindowCommandsTest, MoveBarMenusOpenBesideTheirButton) {
    form->Bars->Button(ToolbarId::Move, "timecontrol")->trigger();
    form->Bars->Button(ToolbarId::Move, "anim")->trigger();
    ASSERT_EQ(p.env.popups.shown.size(), 2u);
    const char* keys[] = {"timecontrol", "anim"};
    for (int i = 0; i < 2; ++i) {
        const QRect button = ButtonGeometry(*form, ToolbarId::Move, keys[i]);
        const QPoint expected = form->Bars->TbMove->mapToGlobal(QPoint(button.left() + button.width(), button.top()));
        EXPECT_EQ(p.env.popups.shown[i].x, expected.x()) << keys[i];
        EXPECT_EQ(p.env.popups.shown[i].y, expected.y()) << keys[i];
    }
    ASSERT_FALSE(p.env.popups.shown[0].items.empty() || p.env.popups.shown[1].items.empty());
    EXPECT_EQ(p.env.popups.shown[0].items.front(), "지금 시각으로(N)");
    EXPECT_EQ(p.env.popups.shown[0].default_item, "지금 시각으로(N)");
    // "anim" opens the animation submenu, not the animation settings window.
    EXPECT_EQ(p.env.popups.shown[1].items.front(), "시작하기(S)");
    EXPECT_EQ(p.env.popups.shown[1].default_item, "");
    EXPECT_TRUE(p.env.windows.shown.empty());
}

TEST_F(WindowCommandsTest, ChoosingInADropDownRunsTheSwitch) {
    std::vector<std::string> ran;
    form->Commands.Add("mnuCircle", [&ran](Form1&, int) { ran.push_back("mnuCircle"); });
    p.env.popups.choices.push_back("별을 원으로 그리기");
    form->TbView_ButtonClick("star");
    EXPECT_EQ(ran, std::vector<std::string>{"mnuCircle"});
}

}  // namespace
}  // namespace zu
