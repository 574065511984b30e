// The chart's interaction on the main window: picking and the object pop-up,
// the mouse (centring, rubber band, user lines, read-out, zoom slider), the
// keys on the chart, pan, zoom, tracking and time steps, centring on an object
// and chart files.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "astro/AngleMath.h"
#include "astro/Atmosphere.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/RiseSet.h"
#include "platform/RunTimeError.h"
#include "skydata/Catalogs.h"
#include "skydata/MapPoint.h"
#include "skydata/Stars.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/main/ChartWidget.h"
#include "zu/main/Form1.h"
#include "zu/main/MainWindowTestSupport.h"
#include "zu/main/MouseReadout.h"
#include "zu/main/SkyFile.h"
#include "zu/menus/Toolbars.h"
#include "zu/tracks/MarkerWindow.h"

namespace zu {
namespace {

constexpr double kMinute_days = 1.0 / 1440;

class InteractionTest : public ::testing::Test {
protected:
    void SetUp() override {
        S().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
        SetLst();
        form = test::ShownMainWindow();
    }
    void TearDown() override {
        form.reset();
        ResetToolWindows();
    }
    static skydata::SettingsSnapshot& S() { return skydata::CurrentSettings(); }
    static void SetLst() { AppState().LocalSiderealTime = astro::CalcLST(S().CurrentJD, S().lon, S().timezone); }
    QAction* Item(const char* name, int index = 0) { return form->Menus->Action(name, index); }
    std::string Caption(const char* name, int index = 0) { return Item(name, index)->text().toStdString(); }
    const chart::Projector& Projection() { return chart::Chart().Projection; }
    // The unrounded pixel of a J2000 position in the last drawing, through
    // the renderer's forward mapping.
    void PixelOfJ2000(double ra, double dec, double& px, double& py) {
        double x, y, z;
        astro::SphericalToCartesian(ra, dec, x, y, z);
        Projection().ToChart(x, y, z, chart::Chart().Frames.CatalogToChart);
        Projection().ToPlane(x, y, z, px, py);
    }
    // A bright-catalogue star in zone 5 at index i.
    static void PutStar(std::size_t i, double ra, double dec, float mag, int hr) {
        auto& zone = skydata::Catalogs().BscStar[5];
        if (zone.size() <= i) zone.resize(i + 1);
        zone[i].RA_deg = ra;
        zone[i].Dec_deg = dec;
        zone[i].Mag = mag;
        zone[i].HR = hr;
    }
    // The list of drawn objects as if the last drawing had drawn exactly these.
    static void Drawn(std::vector<chart::ScreenObject> objects) { chart::Chart().ScreenObjects = std::move(objects); }
    void RightClick(double x, double y) { form->Picture1_MouseDown(kMouseRight, x, y); }

    test::ProgramEnv p;
    std::unique_ptr<Form1> form;
};

// ---- Picked objects and the pop-up menu ----

TEST_F(InteractionTest, PickListKeepsSevenKeysInOrderOfAdding) {
    form->ClearObjList();
    for (const char* key : {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7"}) form->AddObjList(key);
    EXPECT_EQ(form->PickList[0], "M0");
    EXPECT_EQ(form->PickList[6], "M6");
    form->ClearObjList();
    for (const std::string& slot : form->PickList) EXPECT_EQ(slot, "Null");
}

TEST_F(InteractionTest, RightClickKeepsTheSevenNearestAndShowsFive) {
    const int offsets[9][2] = {{6, 6}, {6, 5}, {5, 5}, {5, 4}, {4, 4}, {4, 3}, {3, 2}, {2, 1}, {0, 1}};
    std::vector<chart::ScreenObject> drawn;
    for (int i = 0; i < 9; ++i) {
        PutStar(static_cast<std::size_t>(i), 10 * i, 5, 1.5f + i, 1000 + i);
        drawn.push_back({200 + offsets[i][0], 150 + offsets[i][1], chart::BrightStarKey(5, i)});
    }
    Drawn(drawn);
    RightClick(200, 150);

    const std::array<std::string, 7> nearest = {"S5:8", "S5:7", "S5:6", "S5:5", "S5:4", "S5:3", "S5:2"};
    EXPECT_EQ(form->PickList, nearest);
    ASSERT_EQ(p.env.popups.shown.size(), 1u);
    const std::vector<std::string>& items = p.env.popups.shown[0].items;
    ASSERT_GE(items.size(), 6u);
    EXPECT_EQ(items[0], "HR 1008 [9.50등급]");
    EXPECT_EQ(items[4], "HR 1004 [5.50등급]");
    EXPECT_EQ(items[5], "-");
    // The track and time items refer to the last object shown.
    EXPECT_EQ(form->MenuObjKey, "S5:4");
    EXPECT_TRUE(Item("mnuTrack")->isEnabled());
    EXPECT_EQ(Caption("mnuTrack"), "좌표 고정: HR 1004");
    EXPECT_EQ(Caption("mnuObjTime"), "시각 조절: HR 1004");
    EXPECT_FALSE(Item("mnuTrailadd")->isVisible());

    // The nearest alone, a magnitude 1.5 star.
    Drawn({{300, 300, chart::BrightStarKey(5, 0)}});
    RightClick(303, 298);
    EXPECT_EQ(p.env.popups.shown[1].items[0], "HR 1000 [1.50등급]");
}

TEST_F(InteractionTest, EmptyPickShowsTheMenuWithoutObjects) {
    // A menu on a star first: the empty one names no object of it.
    PutStar(0, 10, 5, 1.5f, 4295);
    Drawn({{200, 150, chart::BrightStarKey(5, 0)}});
    RightClick(200, 150);
    ASSERT_EQ(Caption("mnuObjTime"), "시각 조절: HR 4295");
    Drawn(std::vector<chart::ScreenObject>(chart::kScreenObjectInitialEntries));
    p.env.popups.shown.clear();
    RightClick(10, 10);
    ASSERT_EQ(p.env.popups.shown.size(), 1u);
    EXPECT_EQ(p.env.popups.shown[0].items.at(0), "가운데로(C)");
    EXPECT_EQ(Caption("mnuObjTime"), "천체의 사건");
    EXPECT_EQ(Caption("mnuTrack"), "좌표 고정");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Item("mnuObjList", i)->isVisible()) << i;
    EXPECT_FALSE(Item("mnusperate")->isVisible());
    EXPECT_FALSE(Item("mnuTrack")->isEnabled());
    EXPECT_FALSE(Item("mnuObjTime")->isEnabled());
    EXPECT_EQ(form->MenuObjKey, "Null");
}

TEST_F(InteractionTest, CircumpolarStarHidesRiseAndSet) {
    PutStar(0, 37.95, 89.26, 2.0f, 424);  // Polaris
    PutStar(1, 101.29, -16.72, -1.46f, 2491);  // Sirius: rises and sets at 35.8 N
    Drawn({{100, 100, chart::BrightStarKey(5, 0)}, {400, 300, chart::BrightStarKey(5, 1)}});
    RightClick(100, 100);
    EXPECT_FALSE(Item("mnuObjRTS", 0)->isVisible());
    EXPECT_FALSE(Item("mnuObjRTS", 2)->isVisible());
    EXPECT_TRUE(Item("mnuObjRTS", 1)->isEnabled());
    EXPECT_EQ(Caption("mnuObjRTS", 1).rfind("남중 시각:", 0), 0u);
    EXPECT_NE(Caption("mnuObjRTS", 1), "남중 시각:--");

    RightClick(400, 300);
    EXPECT_TRUE(Item("mnuObjRTS", 0)->isVisible());
    EXPECT_TRUE(Item("mnuObjRTS", 2)->isVisible());
    EXPECT_EQ(Caption("mnuObjRTS", 0).rfind("뜨는 시각:", 0), 0u);
    EXPECT_EQ(Caption("mnuObjRTS", 2).rfind("지는 시각:", 0), 0u);
}

TEST_F(InteractionTest, PlanetOffersItsTrackAndLeavesThePlanetTableAtTheChartTime) {
    astro::CalcPlanets(S().CurrentJD);
    const double jupiter_ra = astro::Planets().PlanetTable[4].TopoRA;
    astro::CalcPlanets(S().CurrentJD + 200);
    Drawn({{100, 100, chart::PlanetKey(4)}});
    RightClick(100, 100);
    EXPECT_TRUE(Item("mnuTrailadd")->isVisible());
    EXPECT_EQ(Caption("mnuTrailadd"), "궤적 추가: 목성");
    EXPECT_EQ(Caption("mnuObjList", 0), "목성");
    EXPECT_EQ(form->TrailAddKey, "P4");
    EXPECT_EQ(form->MenuObjKey, "P4");
    EXPECT_EQ(astro::Planets().PlanetTable[4].TopoRA, jupiter_ra);
}

TEST_F(InteractionTest, MoonWithoutTransitThatDayOffersNoTransitTime) {
    // About once a month the Moon's transit falls past midnight.
    const double day = test::DayWithoutMoonTransit(S().lat, S().lon);
    ASSERT_NE(day, 0);
    S().CurrentJD = day + 0.5;
    SetLst();
    Drawn({{100, 100, chart::PlanetKey(8)}});
    RightClick(100, 100);
    EXPECT_FALSE(Item("mnuObjRTS", 1)->isEnabled());
    EXPECT_EQ(Caption("mnuObjRTS", 1), "남중 시각:--");
    EXPECT_TRUE(Item("mnuObjTime")->isEnabled());
    EXPECT_EQ(form->TrailAddKey, "P8");
}

TEST_F(InteractionTest, UserCatalogueEntryNamesItsCatalogue) {
    skydata::CustomCatalog& catalog = skydata::UserCatalogModule().Catalogs[0];
    catalog.Name = "내 목록";
    catalog.Coordinate = "a";
    catalog.Shapes[0].resize(1);
    catalog.Shapes[0][0].RA = 120;  // azimuth
    catalog.Shapes[0][0].Dec = 30;  // altitude
    catalog.Shapes[0][0].Name = "표적";
    Drawn({{100, 100, chart::UserShapeKey(1, 1, 0)}});
    RightClick(100, 100);
    EXPECT_EQ(Caption("mnuObjList", 0), "내 목록 - 표적");
    // Given in horizontal coordinates: no event times.
    EXPECT_FALSE(Item("mnuObjTime")->isEnabled());
    EXPECT_EQ(Caption("mnuObjTime"), "시각 조절: 표적는(은) 지평좌표를 쓰고 있습니다.");
}

// ---- Mouse ----

TEST_F(InteractionTest, MiddleClickCentresOnThePointAndStopsTracking) {
    S().ViewCenterX = 180;
    S().ViewCenterY = 45;
    form->SetMapBox();
    const double x = Projection().PixCenterX + 70.0, y = Projection().PixCenterY - 40.0;
    double az = 0, alt = 0;
    chart::ScreenToSky(x, y, 180, 45, az, alt, false);
    form->TrackOn = 1;
    form->Picture1_MouseDown(kMouseMiddle, x, y);
    EXPECT_EQ(form->TrackOn, 0);
    EXPECT_DOUBLE_EQ(S().ViewCenterX, az);
    EXPECT_DOUBLE_EQ(S().ViewCenterY, alt);
    // The point under the pointer is now drawn at the centre pixel.
    double vx, vy, vz, px, py;
    astro::SphericalToCartesian(az, alt, vx, vy, vz);
    Projection().ToPlane(vx, vy, vz, px, py);
    EXPECT_NEAR(px, Projection().PixCenterX, 1e-6);
    EXPECT_NEAR(py, Projection().PixCenterY, 1e-6);
}

TEST_F(InteractionTest, PopupCentreCommandUsesThePressPoint) {
    S().ViewCoordSys = "e";
    S().ViewCenterX = 90;
    S().ViewCenterY = 0;
    form->SetMapBox();
    const double x = Projection().PixCenterX - 100.0, y = Projection().PixCenterY;
    double ra = 0, dec = 0;
    chart::ScreenToSky(x, y, 90, 0, ra, dec, false);
    p.env.popups.choices = {"가운데로(C)"};
    RightClick(x, y);
    EXPECT_DOUBLE_EQ(S().ViewCenterX, ra);
    EXPECT_NEAR(S().ViewCenterY, 0, 1e-9);
}

TEST_F(InteractionTest, UserLineJoinsTheTruePositionsUnderPressAndRelease) {
    // Horizontal chart with refraction: the line's ends are the catalogue
    // places of what is drawn under the pointer, refraction taken off.
    S().ViewCenterX = 200;
    S().ViewCenterY = 20;
    S().Refraction = true;
    form->SetMapBox();
    double ra1, dec1, ra2, dec2;
    const auto j2000_at = [&](double az, double alt, double& ra, double& dec) {
        double ra_date, dec_date;
        astro::HorizontalToEquatorial(az, alt, AppState().LocalSiderealTime, S().lat, ra_date, dec_date);
        astro::PrecessByMatrix(S().CurrentJD, astro::kJ2000, ra_date, dec_date, ra, dec);
    };
    j2000_at(190, 8, ra1, dec1);
    j2000_at(215, 30, ra2, dec2);
    double x1, y1, x2, y2;
    PixelOfJ2000(ra1, dec1, x1, y1);
    PixelOfJ2000(ra2, dec2, x2, y2);

    form->LineMode = true;
    form->Picture1_MouseDown(kMouseLeft, x1, y1);
    EXPECT_TRUE(form->Picture1->RubberBandVisible());
    form->Picture1_MouseMove(kMouseLeft, x2, y2);
    form->Picture1_MouseUp(kMouseLeft, x2, y2);
    EXPECT_FALSE(form->Picture1->RubberBandVisible());

    const auto& lines = skydata::DrawnLineModule().DrawnLines;
    ASSERT_EQ(lines.size(), 1u);
    // Tolerance: the drawing lifts by its 1-degree refraction table, the
    // inverse takes off Bennett's formula (about 0.3' apart at 8 degrees).
    constexpr double kTolerance_deg = 0.01;
    EXPECT_NEAR(lines[0].RA1, ra1, kTolerance_deg);
    EXPECT_NEAR(lines[0].Dec1, dec1, kTolerance_deg);
    EXPECT_NEAR(lines[0].RA2, ra2, kTolerance_deg);
    EXPECT_NEAR(lines[0].Dec2, dec2, kTolerance_deg);
    EXPECT_EQ(lines[0].Color, 65535);
    EXPECT_EQ(lines[0].Text, "");
    // The marker manager now lists the lines, the new one selected, unshown.
    auto& markers = static_cast<FrmPoint&>(*FindToolWindow(ToolWindowId::FrmPoint));
    EXPECT_FALSE(markers.ListMode);
    EXPECT_EQ(markers.List1->currentRow(), markers.List1->count() - 1);
    EXPECT_FALSE(markers.isVisible());
    // The release became the press point.
    EXPECT_DOUBLE_EQ(form->PressX, x2);
}

TEST_F(InteractionTest, UserLineEndsAreDrawnWhereTheyWerePressedAndReleased) {
    struct Row {
        const char* coord;
        bool precession;
    };
    // Without precession the chart draws catalogue places as they are: a line
    // end carried to J2000 all the same would stand minutes of arc off.
    const Row rows[] = {{"e", false}, {"a", false}, {"e", true}, {"a", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.coord) + (row.precession ? " precessed" : " as catalogued"));
        skydata::DrawnLineModule().DrawnLines.assign(1, skydata::DrawnLine{});
        S().ViewCoordSys = row.coord;
        S().calcprecession = row.precession;
        S().Refraction = false;
        S().ViewCenterX = 150;
        S().ViewCenterY = 40;
        S().ViewFOV = 2;  // 1 pixel is about 0.2 arcminutes
        form->SetMapBox();
        const double x1 = 300, y1 = 200, x2 = 420, y2 = 290;
        form->LineMode = true;
        form->Picture1_MouseDown(kMouseLeft, x1, y1);
        form->Picture1_MouseUp(kMouseLeft, x2, y2);
        const auto& lines = skydata::DrawnLineModule().DrawnLines;
        ASSERT_EQ(lines.size(), 1u);
        double px, py;
        PixelOfJ2000(lines[0].RA1, lines[0].Dec1, px, py);
        EXPECT_NEAR(px, x1, 1);
        EXPECT_NEAR(py, y1, 1);
        PixelOfJ2000(lines[0].RA2, lines[0].Dec2, px, py);
        EXPECT_NEAR(px, x2, 1);
        EXPECT_NEAR(py, y2, 1);
    }
}

TEST_F(InteractionTest, LineOnOneRowOrColumnIsNotAdded) {
    form->LineMode = true;
    form->Picture1_MouseDown(kMouseLeft, 100, 100);
    form->Picture1_MouseUp(kMouseLeft, 180, 100);
    form->Picture1_MouseDown(kMouseLeft, 100, 100);
    form->Picture1_MouseUp(kMouseLeft, 100, 30);
    // Without the line mode a drag only shows the rubber band.
    form->LineMode = false;
    form->Picture1_MouseDown(kMouseLeft, 100, 100);
    form->Picture1_MouseUp(kMouseLeft, 150, 160);
    const auto& lines = skydata::DrawnLineModule().DrawnLines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Color, 0);  // still the one empty element

    form->LineMode = true;
    form->Picture1_MouseDown(kMouseLeft, 100, 100);
    form->Picture1_MouseUp(kMouseLeft, 101, 99);
    EXPECT_EQ(lines.size(), 1u);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].Color, 65535);
}

TEST_F(InteractionTest, ReadOutOfThePointer) {
    // Due south at altitude 45.001: hour angle 0, declination alt + lat - 90.
    S().ViewCenterX = 180;
    S().ViewCenterY = 45.001;
    form->SetMapBox();
    const double cx = Projection().PixCenterX, cy = Projection().PixCenterY;
    form->Picture1_MouseMove(0, cx, cy);
    EXPECT_EQ(form->Panel(1).toStdString(), "방위각:180도 0분 0초  고도: 45도 0분 3초");  // 45 deg 0' 3.6", cut
    const std::string panel2 = form->Panel(2).toStdString();
    EXPECT_EQ(panel2.rfind("적경: ", 0), 0u) << panel2;
    EXPECT_NE(panel2.find("  적위: -9도 10분 44초"), std::string::npos) << panel2;
    const PointerSky sky = SkyUnderPixel(cx, cy);
    EXPECT_NEAR(astro::AngleDistance(sky.ra_deg, AppState().LocalSiderealTime * 15), 0, 1e-9);

    S().oldequ = 1;
    form->Picture1_MouseMove(kMouseRight, cx, cy);
    EXPECT_NE(form->Panel(2).toStdString().find("  거극도: 99도 10분 44초"), std::string::npos);
    S().oldequ = 2;
    form->Picture1_MouseMove(0, cx, cy);
    EXPECT_EQ(form->Panel(2).toStdString().rfind("입수도: ", 0), 0u);
    // Another style leaves the panel as it was.
    const QString before = form->Panel(2);
    S().oldequ = 7;
    form->Picture1_MouseMove(0, cx + 40, cy);
    EXPECT_EQ(form->Panel(2), before);
}

TEST_F(InteractionTest, RubberBandShowsDistanceAndPositionAngle) {
    // Equatorial chart, north up: from the centre straight up to the top edge
    // is an arc of 2 atan(PixCenterY * MapScale / 2000) (stereographic plane
    // of radius 2000 tan(t/2)), due north.
    S().ViewCoordSys = "e";
    S().ViewCenterX = 90;
    S().ViewCenterY = 0;
    S().ViewFOV = 60;
    form->SetMapBox();
    const double cx = Projection().PixCenterX, cy = Projection().PixCenterY;
    const double map_scale = 4000 * std::tan(astro::kPi / 180 * 60 / 4) / form->Picture1->height();
    const double expected = 2 * std::atan(cy * map_scale / 2000) * 180 / astro::kPi;
    double distance = 0, angle = 0;
    BandMeasure(cx, cy, cx, 0, distance, angle);
    EXPECT_NEAR(distance, expected, 1e-9);
    EXPECT_NEAR(distance, 30, 0.1);
    EXPECT_NEAR(angle, 0, 1e-9);

    form->Picture1_MouseDown(kMouseLeft, cx, cy);
    form->Picture1_MouseMove(kMouseLeft, cx, 0);
    const std::string panel1 = form->Panel(1).toStdString();
    EXPECT_EQ(panel1.rfind("각거리: ", 0), 0u) << panel1;
    EXPECT_EQ(panel1.substr(panel1.size() - std::string("  위치각: 0.0도").size()), "  위치각: 0.0도") << panel1;
    EXPECT_EQ(form->Picture1->RubberBand(), QLine(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx), 0));
    // Two buttons held: the pointer's own position again.
    form->Picture1_MouseMove(kMouseLeft | kMouseRight, cx, cy);
    EXPECT_EQ(form->Panel(1).toStdString().rfind("방위각:", 0), 0u);
}

TEST_F(InteractionTest, ZoomSliderClampsAtBothEnds) {
    S().ViewFOV = 60;
    form->SetMapBox();
    const int width = form->ProgressBar1->width();
    form->ProgressBar1_MouseDown(kMouseLeft, 10);
    EXPECT_TRUE(form->Label1->isVisibleTo(form.get()));
    EXPECT_EQ(form->Label1->text().toStdString(), "60.0도");
    form->ProgressBar1_MouseMove(kMouseLeft, -40);
    EXPECT_EQ(form->Label1->text().toStdString(), "190.0도");
    EXPECT_EQ(form->ProgressBar1->value(), 10);
    form->ProgressBar1_MouseMove(kMouseLeft, width + 40);
    EXPECT_EQ(form->Label1->text().toStdString(), "1.0도");
    form->ProgressBar1_MouseUp(kMouseLeft, width + 40);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 1.0);
    EXPECT_FALSE(form->Label1->isVisibleTo(form.get()));

    // Halfway: 1900/2 + 10 = 960, a field of 95 degrees.
    form->ProgressBar1_MouseDown(kMouseLeft, 0);
    form->ProgressBar1_MouseMove(kMouseLeft, width / 2.0);
    form->ProgressBar1_MouseUp(kMouseLeft, width / 2.0);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 95.0);
}

TEST_F(InteractionTest, WindowEventsReachTheHandlers) {
    const QPointF at(50, 60);
    QMouseEvent move(QEvent::MouseMove, at, form->Picture1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(form->Picture1, &move);
    EXPECT_EQ(form->Panel(1).toStdString().rfind("방위각:", 0), 0u);

    QMouseEvent press(QEvent::MouseButtonPress, at, form->Picture1->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Picture1, &press);
    EXPECT_EQ(p.env.popups.shown.size(), 1u);
    EXPECT_DOUBLE_EQ(form->PressX, 50);

    // Dragging the slider by its events: past the right end.
    QProgressBar* slider = form->ProgressBar1;
    const QPointF left(1, 2), beyond(slider->width() + 30, 2);
    QMouseEvent down(QEvent::MouseButtonPress, left, slider->mapToGlobal(left), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent drag(QEvent::MouseMove, beyond, slider->mapToGlobal(beyond), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, beyond, slider->mapToGlobal(beyond), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &down);
    QCoreApplication::sendEvent(slider, &drag);
    QCoreApplication::sendEvent(slider, &up);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 1.0);
}

// ---- Keys on the chart ----

// The mouse pointer at a point of the screen for as long as it lives, then
// back where it was.
class PointerAt {
public:
    explicit PointerAt(QPoint global) { Move(global); }
    ~PointerAt() { Move(before_); }
    PointerAt(const PointerAt&) = delete;
    PointerAt& operator=(const PointerAt&) = delete;

private:
    static void Move(QPoint global) {
        QCursor::setPos(global);
        QCoreApplication::processEvents();
    }
    QPoint before_ = QCursor::pos();
};

// The context-menu key and Shift+F10 on the chart open its menu as a right
// click does: at the pointer when it is over the chart, else at the chart's
// centre, and an item chosen acts on that point.
TEST_F(InteractionTest, MenuKeysOpenTheMenuAtThePointerOverTheChartElseAtTheCentre) {
    enum class Pointer { OverChart, OverToolbar, OutsideWindow };
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        Pointer pointer;
    };
    const Case cases[] = {
        {"menu key, pointer over the chart", Qt::Key_Menu, Qt::NoModifier, Pointer::OverChart},
        {"Shift+F10, pointer over the chart", Qt::Key_F10, Qt::ShiftModifier, Pointer::OverChart},
        {"menu key, pointer over the toolbar", Qt::Key_Menu, Qt::NoModifier, Pointer::OverToolbar},
        {"Shift+F10, pointer over the toolbar", Qt::Key_F10, Qt::ShiftModifier, Pointer::OverToolbar},
        {"menu key, pointer outside the window", Qt::Key_Menu, Qt::NoModifier, Pointer::OutsideWindow},
        {"Shift+F10, pointer outside the window", Qt::Key_F10, Qt::ShiftModifier, Pointer::OutsideWindow},
    };
    PutStar(0, 10, 5, 1.5f, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S().ViewCoordSys = "e";
        S().ViewCenterX = 90;
        S().ViewCenterY = 20;
        S().ViewFOV = 60;
        form->SetMapBox();
        const QPoint centre(Projection().PixCenterX, Projection().PixCenterY);
        // Well off the centre, so the two cannot be mistaken.
        const QPoint aside = centre + QPoint(130, -70);
        const QPoint expected = c.pointer == Pointer::OverChart ? aside : centre;
        QPoint pointer;
        switch (c.pointer) {
            case Pointer::OverChart: pointer = form->Picture1->mapToGlobal(aside); break;
            case Pointer::OverToolbar: pointer = form->Bars->TbMain->mapToGlobal(QPoint(4, 4)); break;
            case Pointer::OutsideWindow: pointer = form->mapToGlobal(QPoint(-40, -40)); break;
        }
        const PointerAt at(pointer);
        form->Picture1->setFocus();
        ASSERT_EQ(form->focusWidget(), form->Picture1);
        // The star drawn where the menu opens: its item shows its information.
        Drawn({{expected.x(), expected.y(), chart::BrightStarKey(5, 0)}});
        p.env.popups.shown.clear();
        p.env.windows.shown.clear();
        AppState().SelObjKey = "Null";
        p.env.popups.choices = {"HR 1000 [1.50등급]"};
        platform::PressWindowKey(*form, c.key, {}, c.modifiers);
        ASSERT_EQ(p.env.popups.shown.size(), 1u);
        const QPoint global = form->Picture1->mapToGlobal(expected);
        EXPECT_EQ(p.env.popups.shown[0].x, global.x());
        EXPECT_EQ(p.env.popups.shown[0].y, global.y());
        EXPECT_EQ(AppState().SelObjKey, "S5:0");
        ASSERT_EQ(p.env.windows.shown.size(), 1u);
        EXPECT_EQ(p.env.windows.shown[0].title, "정보: HR 1000 [1.50등급]");
        // Closed again: a window in front of the chart under the pointer
        // keeps the pointer off the chart (on a display until the window
        // manager has taken its frame away too and given the keys back).
        // Closed as a user closes it, once it is on the screen: a window
        // closed before the manager has framed it may still be framed, and
        // lie under the pointer, for a moment afterwards.
        platform::WaitFramed(*p.env.windows.shown[0].window);
        p.env.windows.shown[0].window->close();
        QCoreApplication::processEvents();
        platform::ShowActive(*form);
        if (c.pointer == Pointer::OverChart) {
            platform::RunEventsUntil([&] { return QApplication::widgetAt(pointer) == form->Picture1; });
        }

        // A marker at the point.
        skydata::ClearMapPoints();
        p.env.popups.choices = {"표지 더하기"};
        platform::PressWindowKey(*form, c.key, {}, c.modifiers);
        ASSERT_EQ(p.env.popups.shown.size(), 2u);
        const auto& points = skydata::MapPointModule().MapPoints;
        ASSERT_FALSE(points.empty());
        double px = 0, py = 0;
        PixelOfJ2000(points.back().RA, points.back().Dec, px, py);
        EXPECT_NEAR(px, expected.x(), 1);
        EXPECT_NEAR(py, expected.y(), 1);
    }
}

// One menu for one press of the key, however long it is held; the request
// some platforms send besides the key opens no second one.
TEST_F(InteractionTest, HeldMenuKeyOpensOneMenu) {
    const PointerAt at(form->mapToGlobal(QPoint(-40, -40)));
    form->Picture1->setFocus();
    QWindow* window = form->windowHandle();
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier, {}, false, 1);
    for (int i = 0; i < 3; ++i) qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier, {}, true, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Menu, Qt::NoModifier, {}, false, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.env.popups.shown.size(), 1u);

    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), form->Picture1->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(form->Picture1, &request);
    EXPECT_EQ(p.env.popups.shown.size(), 1u);
}

// The chart is the main window's stop of Tab and takes the keys from the
// start; the keys of the window act as before while it has them, and only the
// menu keys open the menu.
TEST_F(InteractionTest, TabReachesTheChartWhoseKeysStayTheWindows) {
    ASSERT_EQ(QApplication::focusWidget(), form->Picture1);
    const std::vector<QWidget*> stops = platform::TabRound(*form->Picture1);
    EXPECT_NE(std::find(stops.begin(), stops.end(), form->Picture1), stops.end());
    ASSERT_EQ(QApplication::focusWidget(), form->Picture1);

    const double start_jd = S().CurrentJD;
    S().RealTimeMode = false;
    AppState().TimeStep = 1.0 / 24;
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        double fov, centre_y, jd_offset;
    };
    // Horizontal view, centre altitude 30, field 60: a pan step is 3 degrees.
    const Row rows[] = {
        {"up arrow", Qt::Key_Up, Qt::NoModifier, "", 60, 33, 0},
        {"down arrow", Qt::Key_Down, Qt::NoModifier, "", 60, 27, 0},
        {"plus", Qt::Key_Plus, Qt::NoModifier, "+", 40, 30, 0},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, "-", 90, 30, 0},
        {"comma", Qt::Key_Comma, Qt::NoModifier, ",", 60, 30, -1.0 / 24},
        {"full stop", Qt::Key_Period, Qt::NoModifier, ".", 60, 30, 1.0 / 24},
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", 60, 30, 0},
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", 60, 30, 0},
        {"F10 alone", Qt::Key_F10, Qt::NoModifier, "", 60, 30, 0},
        {"Ctrl+Shift+F10", Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, "", 60, 30, 0},
    };
    S().ViewCoordSys = "a";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        S().ViewCenterX = 180;
        S().ViewCenterY = 30;
        S().ViewFOV = 60;
        S().CurrentJD = start_jd;
        form->SetMapBox();
        platform::PressWindowKey(*form, row.key, QString::fromUtf8(row.text), row.modifiers);
        EXPECT_DOUBLE_EQ(S().ViewFOV, row.fov);
        EXPECT_NEAR(S().ViewCenterY, row.centre_y, 1e-9);
        EXPECT_NEAR(S().CurrentJD, start_jd + row.jd_offset, 1e-9);
        EXPECT_EQ(QApplication::focusWidget(), form->Picture1);
    }
    EXPECT_TRUE(p.env.popups.shown.empty());
}

// However the keys left the chart for the menu bar, the menu keys open the
// chart's menu and the chart has the keys again: a menu of the bar closed by
// Escape, then a tool window its shortcut opened, closed by Escape; the bar
// lit by Alt alone; a menu of the bar left by Escape twice, which gives the
// keys back to the chart by itself.
TEST_F(InteractionTest, MenuKeysOpenTheChartMenuWhereverTheMainWindowsKeysWent) {
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        platform::PressWindowKey(*QApplication::activeWindow(), key, {}, modifiers);
    };
    // The main window active again with the tool window closed, as the
    // window system makes it.
    const auto back_to_the_main_window = [this] {
        platform::ShowActive(*form);
    };
    struct Way {
        const char* name;
        std::function<void()> go;
    };
    const Way ways[] = {
        {"a menu of the bar, Escape, F9's tool window closed by Escape",
         [&] {
             press(Qt::Key_I, Qt::AltModifier);
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             press(Qt::Key_Escape);
             ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
             press(Qt::Key_F9);
             platform::RunEventsUntil([this] {
                 return QApplication::activeWindow() && QApplication::activeWindow() != form.get();
             });
             ASSERT_EQ(QApplication::activeWindow()->objectName(), "FrmPInfo");
             press(Qt::Key_Escape);
             back_to_the_main_window();
         }},
        {"Alt alone",
         [&] {
             press(Qt::Key_Alt);
             QWindow* window = form->windowHandle();
             qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, {}, false, 1);
             QApplication::processEvents();
             ASSERT_EQ(QApplication::focusWidget(), form->menuBar());
         }},
        {"a menu of the bar, Escape twice",
         [&] {
             press(Qt::Key_I, Qt::AltModifier);
             press(Qt::Key_Escape);
             press(Qt::Key_Escape);
             ASSERT_EQ(QApplication::focusWidget(), form->Picture1);
         }},
    };
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"menu key", Qt::Key_Menu, Qt::NoModifier}, {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
    const PointerAt at(form->mapToGlobal(QPoint(-40, -40)));
    Drawn({});
    for (const Way& way : ways) {
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(way.name) + ", " + key.name);
            back_to_the_main_window();
            form->Picture1->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), form->Picture1);
            way.go();
            if (HasFatalFailure()) return;
            p.env.popups.shown.clear();
            press(key.key, key.modifiers);
            EXPECT_EQ(p.env.popups.shown.size(), 1u);
            EXPECT_EQ(QApplication::focusWidget(), form->Picture1);
            ResetToolWindows();
        }
    }
}

// A text box of the main window keeps the menu keys for itself.
TEST_F(InteractionTest, MenuKeysInATextBoxOfTheMainWindowAreTheBoxs) {
    auto* box = new QLineEdit(form->statusBar());
    box->show();
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    platform::PressWindowKey(*form, Qt::Key_F10, {}, Qt::ShiftModifier);
    platform::PressWindowKey(*form, Qt::Key_Menu);
    EXPECT_TRUE(p.env.popups.shown.empty());
}

// A key typed into an open menu that the menu does not take stays there, as
// does one typed while the menu bar holds the keys or with Alt held down:
// the chart's time, its real-time mode, centre and field are as they were.
// The menus are opened and the keys typed as a user does; with the menus
// closed, the same keys on the chart act.
TEST_F(InteractionTest, KeysTypedIntoAnOpenMenuAreNotTheChartsKeys) {
    const auto press = [this](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        platform::PressWindowKey(*form, key, text, modifiers);
    };
    const auto close_menus = [this] {
        for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
        QApplication::processEvents();
        form->Picture1->setFocus();
        QApplication::processEvents();
    };
    struct Way {
        const char* name;
        std::function<void()> open;
        const char* menu;            // the title of the menu open then; "" for none
        Qt::KeyboardModifiers held;  // what the key is typed with
    };
    const Way ways[] = {
        {"zu menu (Alt+C)", [&] { press(Qt::Key_C, Qt::AltModifier, "c"); }, "zu(&C)", Qt::NoModifier},
        {"보기 menu (Alt+V)", [&] { press(Qt::Key_V, Qt::AltModifier, "v"); }, "보기(&V)", Qt::NoModifier},
        {"보기 menu, Down and Right to the next menu",
         [&] {
             press(Qt::Key_V, Qt::AltModifier, "v");
             press(Qt::Key_Down);
             press(Qt::Key_Right);
         },
         "zu(&C)", Qt::NoModifier},
        {"보기 → 시야, its submenu open",
         [&] {
             press(Qt::Key_V, Qt::AltModifier, "v");
             press(Qt::Key_Right);
         },
         "시야", Qt::NoModifier},
        {"the bar lit by Alt alone",
         [&] {
             press(Qt::Key_Alt);
             ASSERT_EQ(QApplication::focusWidget(), form->menuBar());
         },
         "", Qt::NoModifier},
        {"Alt held on the chart", [] {}, "", Qt::AltModifier},
    };
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    const Key keys[] = {
        {"q", Qt::Key_Q, Qt::NoModifier, "q"},         {"plus", Qt::Key_Plus, Qt::NoModifier, "+"},
        {"minus", Qt::Key_Minus, Qt::NoModifier, "-"}, {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, "+"},
        {"comma", Qt::Key_Comma, Qt::NoModifier, ","}, {"full stop", Qt::Key_Period, Qt::NoModifier, "."},
    };
    platform::ShowActive(*form);
    S().ViewCoordSys = "e";
    AppState().TimeStep = 1.0 / 24;
    const double start_jd = S().CurrentJD;
    for (const Way& way : ways) {
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(way.name) + ", " + key.name);
            close_menus();
            S().RealTimeMode = false;
            S().CurrentJD = start_jd;
            S().ViewCenterX = 100;
            S().ViewCenterY = 30;
            S().ViewFOV = 60;
            form->SetMapBox();
            way.open();
            if (HasFatalFailure()) return;
            const auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_EQ(open ? open->title().toStdString() : "", way.menu);
            press(key.key, key.modifiers | way.held, QString::fromUtf8(key.text));
            EXPECT_FALSE(S().RealTimeMode);
            EXPECT_EQ(S().CurrentJD, start_jd);
            EXPECT_EQ(S().ViewFOV, 60);
            EXPECT_EQ(S().ViewCenterX, 100);
            EXPECT_EQ(S().ViewCenterY, 30);
        }
    }

    // With the menus closed, the chart's keys are its own again.
    struct Acts {
        const char* name;
        int key;
        const char* text;
        std::function<bool()> acted;
    };
    const Acts acts[] = {
        {"q", Qt::Key_Q, "q", [] { return S().RealTimeMode; }},
        {"plus", Qt::Key_Plus, "+", [] { return S().ViewFOV == 40; }},
        {"full stop", Qt::Key_Period, ".", [start_jd] { return std::abs(S().CurrentJD - start_jd - 1.0 / 24) < 1e-9; }},
    };
    for (const Acts& act : acts) {
        SCOPED_TRACE(act.name);
        close_menus();
        S().RealTimeMode = false;
        S().CurrentJD = start_jd;
        S().ViewFOV = 60;
        form->SetMapBox();
        ASSERT_EQ(QApplication::focusWidget(), form->Picture1);
        press(act.key, Qt::NoModifier, QString::fromUtf8(act.text));
        EXPECT_TRUE(act.acted());
    }
    S().RealTimeMode = false;
}

// ---- Pan, zoom, tracking and time steps ----

TEST_F(InteractionTest, ZoomStaysWithinOneAnd190Degrees) {
    struct Row {
        double fov;
        int mode;
        double expected;
    };
    const Row rows[] = {{1.2, 0, 1.0}, {150, 1, 190}, {60, 0, 40}, {60, 1, 90}, {250, 5, 190}, {0.5, 7, 1}, {30, 7, 30}};
    for (const Row& row : rows) {
        S().ViewFOV = row.fov;
        form->ZoomOpr(row.mode);
        EXPECT_DOUBLE_EQ(S().ViewFOV, row.expected) << row.fov << " " << row.mode;
    }
}

TEST_F(InteractionTest, PanFollowsThePicture) {
    struct Row {
        const char* coord_sys;
        double x, y;
        const char* direction;
        double expected_x, expected_y;
    };
    const Row rows[] = {
        {"a", 100, 88, "u", 100, 90},   // stops at the zenith
        {"a", 100, -88, "D", 100, -90},
        {"a", 100, 30, "l", 97, 30},    // horizontal: left lowers the azimuth
        {"a", 100, 30, "R", 103, 30},
        {"e", 100, 30, "L", 103, 30},   // equatorial: left raises the right ascension
        {"E", 359, 30, "l", 2, 30},
        {"e", 100, 30, "r", 97, 30},
        {"e", 100, 30, "x", 100, 30},
    };
    for (const Row& row : rows) {
        S().ViewCoordSys = row.coord_sys;
        S().ViewCenterX = row.x;
        S().ViewCenterY = row.y;
        S().ViewFOV = 60;
        form->SetMapBox();
        form->TrackOn = 1;
        form->MoveOpr(row.direction);
        EXPECT_NEAR(S().ViewCenterX, row.expected_x, 1e-9) << row.coord_sys << row.direction;
        EXPECT_NEAR(S().ViewCenterY, row.expected_y, 1e-9) << row.coord_sys << row.direction;
        EXPECT_EQ(form->TrackOn, 0);
    }
}

TEST_F(InteractionTest, TrackingCentresOnlyWhileOn) {
    S().ViewCoordSys = "e";
    S().calcprecession = false;
    S().calcpropermotion = false;
    PutStar(0, 83.5, -5.25, 2, 1);
    S().ViewCenterX = 10;
    S().ViewCenterY = 10;
    form->TrackOn = 0;
    form->GetCenter("S5:0");
    EXPECT_EQ(S().ViewCenterX, 10);
    form->TrackOn = 1;
    form->GetCenter("S5:0");
    EXPECT_NEAR(S().ViewCenterX, 83.5001, 1e-9);
    EXPECT_NEAR(S().ViewCenterY, -5.2499, 1e-9);
}

// Reference times: NOAA solar calculator equations (geocentric Sun, standard
// altitude -0.833 degrees); tolerance 1.5 minutes.
TEST_F(InteractionTest, SolarEventStepsLandOnTheNextDaysEvent) {
    struct Row {
        double code;
        int offset_min;
        double lat, lon, zone;
        int y, m, d;          // chart day before the step
        int ey, em, ed;       // expected day
        double expected_h;    // expected local time
    };
    const Row rows[] = {
        // Goryeong, 16 March 2024: sunset 18:34.5, sunrise 06:35.5.
        {-160, 30, 35.82, 128.46, 9, 2024, 3, 15, 2024, 3, 16, 18 + 34.5 / 60 + 0.5},
        {-150, 30, 35.82, 128.46, 9, 2024, 3, 15, 2024, 3, 16, 6 + 35.5 / 60 - 0.5},
        // Longyearbyen latitude, 22 June 2024: no sunset; transit 11:42.1,
        // lower transit 23:42.1.
        {-160, 0, 78.22, 20, 1, 2024, 6, 21, 2024, 6, 22, 23 + 42.1 / 60},
    };
    for (const Row& row : rows) {
        S().lat = row.lat;
        S().lon = row.lon;
        S().timezone = row.zone;
        S().CurrentJD = astro::DateToJD(row.y, row.m, row.d, 21, 0, 0);
        AppState().TimeStep = row.code;
        AppState().EventStepOffset = row.offset_min;
        form->Timer1_Timer();
        const double expected = astro::DateToJD(row.ey, row.em, row.ed, 0, 0, 0) + row.expected_h / 24;
        EXPECT_NEAR(S().CurrentJD, expected, 1.5 * kMinute_days) << row.code << " " << row.lat;
        EXPECT_DOUBLE_EQ(AppState().LocalSiderealTime, astro::CalcLST(S().CurrentJD, row.lon, row.zone));
    }
}

TEST_F(InteractionTest, PlainStepMovesByTheStep) {
    const double start = S().CurrentJD;
    AppState().TimeStep = 1.0 / 24;
    form->StepTime(false);
    EXPECT_NEAR(S().CurrentJD, start + 1.0 / 24, 1e-9);
    form->StepTime(true);
    form->StepTime(true);
    EXPECT_NEAR(S().CurrentJD, start - 1.0 / 24, 1e-9);
}

// ---- Centring on an object ----

TEST_F(InteractionTest, CentringInTheEquatorialViewAsksNothing) {
    S().ViewCoordSys = "e";
    EXPECT_TRUE(CenterOnObject(123.4, -20));
    EXPECT_TRUE(p.env.messages.shown.empty());
    EXPECT_NEAR(S().ViewCenterX, 123.401, 1e-9);
    EXPECT_NEAR(S().ViewCenterY, -19.999, 1e-9);
}

TEST_F(InteractionTest, CentringBelowTheHorizonOnYesShowsTheSkyBelow) {
    // At lower culmination: 54.18 degrees below the horizon, due north.
    const double ra = astro::Norm360(AppState().LocalSiderealTime * 15 + 180);
    p.env.messages.answers = {platform::MsgAnswer::Yes};
    EXPECT_TRUE(CenterOnObject(ra, 0));
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].title, "찾기");
    EXPECT_EQ(p.env.messages.shown[0].text,
              "찾으려는 대상이 지평선 아래에 있습니다. 지평선 아래쪽을 표시할 수 있도록 하겠습니까?");
    EXPECT_EQ(p.env.messages.shown[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(S().underhorizon, 1);
    EXPECT_NEAR(astro::AngleDistance(S().ViewCenterX, 0), 0, 0.01);
    EXPECT_NEAR(S().ViewCenterY, -(90 - S().lat), 0.05);
}

TEST_F(InteractionTest, CentringBelowTheHorizonMovesToTheTransit) {
    const double ra = astro::Norm360(AppState().LocalSiderealTime * 15 + 180);
    const double midnight = astro::RoundToHalf(S().CurrentJD);
    S().RealTimeMode = true;
    p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
    EXPECT_TRUE(CenterOnObject(ra, 0));
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text,
              "그러면, 해당 천체가 남중하는 시각으로 맞추시겠습니까?\r\n'컴퓨터 시계에 맞추기' 기능이 해제됩니다.");
    EXPECT_FALSE(S().RealTimeMode);
    EXPECT_EQ(S().underhorizon, 0);
    // The same civil day, at the object's transit: hour angle 0, due south.
    EXPECT_GE(S().CurrentJD, midnight);
    EXPECT_LT(S().CurrentJD, midnight + 1);
    EXPECT_NEAR(astro::AngleDistance(AppState().LocalSiderealTime * 15, ra), 0, 0.3);
    EXPECT_NEAR(S().ViewCenterX, 180, 0.3);
    EXPECT_NEAR(S().ViewCenterY, 90 - S().lat, 0.1);
}

TEST_F(InteractionTest, CentringOnABodyThatMovesMovesToItsTransitAndCentresOnIt) {
    // 고령, 2026-12-13 0:00: the Moon, Venus and Mercury below the horizon. Answered No, then Yes
    // (the transit), the chart time is the transit the pop-up offers, and the
    // body stands at the centre, due south.
    const double midnight = astro::DateToJD(2026, 12, 13, 0, 0, 0);
    for (const int body : {8, 2, 1}) {
        SCOPED_TRACE(body);
        S().CurrentJD = midnight;
        S().underhorizon = 0;
        SetLst();
        astro::CalcPlanets(S().CurrentJD);
        const astro::PlanetRecord asked = astro::Planets().PlanetTable[static_cast<std::size_t>(body)];
        double az = 0, alt = 0;
        astro::EquatorialToHorizontal(asked.TopoRA, asked.TopoDec, AppState().LocalSiderealTime, S().lat, az, alt);
        ASSERT_LT(alt, 0);
        p.env.messages.shown.clear();
        p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
        EXPECT_TRUE(CenterOnObject(asked.TopoRA, asked.TopoDec, "P" + std::to_string(body)));
        ASSERT_EQ(p.env.messages.shown.size(), 2u);

        const double transit = astro::PlanetRiseSet(midnight, astro::CurrentSite(), body).transit_h;
        ASSERT_GE(transit, 0);
        EXPECT_NEAR(S().CurrentJD, midnight + transit / 24, 5.0 / astro::kSecondsPerDay);
        EXPECT_DOUBLE_EQ(AppState().LocalSiderealTime, astro::CalcLST(S().CurrentJD, S().lon, S().timezone));

        astro::CalcPlanets(S().CurrentJD);
        const astro::PlanetRecord& there = astro::Planets().PlanetTable[static_cast<std::size_t>(body)];
        astro::EquatorialToHorizontal(there.TopoRA, there.TopoDec, AppState().LocalSiderealTime, S().lat, az, alt);
        EXPECT_NEAR(S().ViewCenterX, az + 0.001, 1e-9);
        EXPECT_NEAR(astro::AngleDistance(S().ViewCenterX, 180), 0, 0.05);
        // Refraction lifts the centre a little above the true altitude.
        EXPECT_NEAR(S().ViewCenterY, 90 - S().lat + there.TopoDec, 0.1);
    }
}

// Near the horizon the chart lifts a true altitude by its refraction, about
// 22 arcminutes at 1 degree; the search and tracking both centre an object
// where the chart draws it. (Bennett's formula for an apparent altitude,
// given the true one, lifts it about 2.6 arcminutes more: many pixels at
// this field.) The centre stands off the object by each one's offset in
// both coordinates, 0.001 degree for the search and 0.0001 for tracking, so
// the drawn object lies within that much, and 0.1 arcsecond for the
// refraction table's arcsine, of the middle of the chart.
TEST_F(InteractionTest, ALowObjectFoundOrTrackedSitsAtTheChartCentre) {
    S().ViewCoordSys = "a";
    S().Refraction = true;
    S().calcprecession = false;
    S().calcpropermotion = false;
    S().ViewFOV = 2;
    constexpr double kAltitude_deg = 1;
    double ra = 0, dec = 0;
    astro::HorizontalToEquatorial(200, kAltitude_deg, AppState().LocalSiderealTime, S().lat, ra, dec);
    PutStar(0, ra, dec, 2, 1);
    struct Row {
        const char* name;
        double offset_deg;
        std::function<void()> centre;
    };
    const Row rows[] = {
        {"found", 0.001, [&] { EXPECT_TRUE(CenterOnObject(ra, dec)); }},
        {"tracked", 0.0001,
         [&] {
             form->TrackKey = "S5:0";
             form->TrackOn = 1;
             form->SetMapBox();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        S().ViewCenterX = 100;
        S().ViewCenterY = 40;
        form->SetMapBox();
        row.centre();
        double px = 0, py = 0;
        PixelOfJ2000(ra, dec, px, py);
        // The chart's own scale at its centre: a step in declination would
        // also carry the refraction's squeeze of altitudes near the horizon.
        const double arcsec_px =
            astro::kVectorLength * astro::kDegToRad / astro::kArcsecPerDegree / Projection().MapScale;
        ASSERT_GT(arcsec_px, 0.05);  // the field is narrow enough to tell arcseconds apart
        const double off_arcsec = std::hypot(px - Projection().PixCenterX, py - Projection().PixCenterY) / arcsec_px;
        EXPECT_LT(off_arcsec, std::sqrt(2.0) * row.offset_deg * astro::kArcsecPerDegree + 0.1);
        form->TrackOn = 0;
    }
}

// At the smallest field, an object found at any altitude, below the horizon
// and just above it where the refraction table changes fastest, is drawn
// within a pixel of the centre on each axis (projected through the chart's
// own mapping after centring), with refraction on, off and in thin cold air;
// and a right click at the centre names it.
TEST_F(InteractionTest, AnObjectFoundAtAnyAltitudeIsDrawnAtTheCentreAndPickedThere) {
    S().ViewCoordSys = "a";
    S().calcprecession = false;
    S().calcpropermotion = false;
    S().underhorizon = 1;
    S().viewconstar = 1;  // every star of the catalogue is drawn
    S().ViewFOV = skydata::kMinViewFov_deg;
    struct Air {
        const char* name;
        bool refraction;
        double pressure_hpa, temperature_c;
    };
    const Air airs[] = {{"refraction", true, 1013, 15}, {"no refraction", false, 1013, 15},
                        {"thin cold air", true, 700, -20}};
    for (const Air& air : airs) {
        S().Refraction = air.refraction;
        S().Pressure = air.pressure_hpa;
        S().Temperature = air.temperature_c;
        astro::BuildRefractionTable(static_cast<float>(air.temperature_c), static_cast<float>(air.pressure_hpa));
        for (const double altitude : {-5.0, -1.0, 0.25, 0.5, 10.0}) {
            SCOPED_TRACE(std::string(air.name) + " at " + std::to_string(altitude));
            double ra = 0, dec = 0;
            astro::HorizontalToEquatorial(140, altitude, AppState().LocalSiderealTime, S().lat, ra, dec);
            // A star of its own zone, drawn where its direction points.
            const int zone = skydata::StarZoneOf(ra, dec);
            skydata::CatalogState& catalogs = skydata::Catalogs();
            skydata::BscStarRecord star;
            star.HR = 4242;
            star.RA_deg = ra;
            star.Dec_deg = dec;
            star.Mag = 2;
            astro::SphericalToCartesian(ra, dec, star.x, star.y, star.z);
            catalogs.BscStar[static_cast<std::size_t>(zone)] = {star};
            catalogs.BscZoneLastIndex[static_cast<std::size_t>(zone)] = 0;
            const std::string key = "S" + std::to_string(zone) + ":0";
            S().ViewCenterX = 100;
            S().ViewCenterY = 40;
            form->SetMapBox();
            ASSERT_TRUE(CenterOnObject(ra, dec));
            double px = 0, py = 0;
            PixelOfJ2000(ra, dec, px, py);
            EXPECT_LE(std::fabs(px - Projection().PixCenterX), 1.0);
            EXPECT_LE(std::fabs(py - Projection().PixCenterY), 1.0);
            p.env.popups.shown.clear();
            RightClick(Projection().PixCenterX, Projection().PixCenterY);
            EXPECT_EQ(form->PickList[0], key);
            ASSERT_EQ(p.env.popups.shown.size(), 1u);
            EXPECT_EQ(p.env.popups.shown[0].items[0], "HR 4242 [2.00등급]");
        }
    }
    astro::BuildRefractionTable(15, 1013);
}

TEST_F(InteractionTest, ABodyWithoutATransitThatDayKeepsTheTimeAndIsNotCentred) {
    // The Moon's place at noon of a day without its transit crosses the
    // meridian that day; the Moon itself, followed, does not.
    const double day = test::DayWithoutMoonTransit(S().lat, S().lon);
    ASSERT_NE(day, 0);
    S().CurrentJD = day + 0.5;
    SetLst();
    S().ViewCenterX = 12;
    astro::CalcPlanets(S().CurrentJD);
    const astro::PlanetRecord moon = astro::Planets().PlanetTable[8];
    double az = 0, alt = 0;
    astro::EquatorialToHorizontal(moon.TopoRA, moon.TopoDec, AppState().LocalSiderealTime, S().lat, az, alt);
    ASSERT_LT(alt, 0);
    p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
    EXPECT_FALSE(CenterOnObject(moon.TopoRA, moon.TopoDec, "P8"));
    // The user is told why nothing happened.
    ASSERT_EQ(p.env.messages.shown.size(), 3u);
    EXPECT_EQ(p.env.messages.shown[2].title, "찾기");
    EXPECT_NE(p.env.messages.shown[2].text.find("남중하지 않습니다"), std::string::npos);

    EXPECT_EQ(S().CurrentJD, day + 0.5);
    EXPECT_EQ(S().ViewCenterX, 12);
    // The planet table still describes the chart moment.
    EXPECT_EQ(astro::Planets().PlanetTable[8].TopoRA, moon.TopoRA);
}

TEST_F(InteractionTest, CentringDeclinedChangesNothing) {
    const double ra = astro::Norm360(AppState().LocalSiderealTime * 15 + 180);
    const double jd = S().CurrentJD;
    S().ViewCenterX = 12;
    p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::No};
    EXPECT_FALSE(CenterOnObject(ra, 0));
    EXPECT_EQ(S().CurrentJD, jd);
    EXPECT_EQ(S().ViewCenterX, 12);

    // Never above the horizon at 35.8 N: the third question.
    p.env.messages.shown.clear();
    p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::No};
    EXPECT_FALSE(CenterOnObject(0, -70));
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text,
              "찾으려는 대상은 항은권에 있습니다. 지평선 아래쪽을 표시할 수 있도록 하겠습니까?");
    EXPECT_EQ(S().underhorizon, 0);
    p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
    EXPECT_TRUE(CenterOnObject(0, -70));
    EXPECT_EQ(S().underhorizon, 1);
}

// ---- Chart files ----

TEST_F(InteractionTest, ChartFileRoundTripWithoutTheWindowSize) {
    const auto file = p.user.path() / "chart.SKY";
    S().ViewFOV = 12.5;
    S().fwidth = 9000;
    SaveSkyFile(file);
    EXPECT_EQ(test::ReadBytes(file).find("[fwidth]"), std::string::npos);
    S().ViewFOV = 90;
    S().fwidth = 7000;
    EXPECT_EQ(OpenSkyFile(file), skydata::SettingsLoadStatus::Loaded);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 12.5);
    EXPECT_EQ(S().fwidth, 7000);
}

TEST_F(InteractionTest, BadChartFilesChangeNothing) {
    const auto damaged = p.user.path() / "damaged.SKY";
    std::ofstream(damaged, std::ios::binary) << "no settings here";
    const auto junk = p.user.path() / "junk.SKY";
    std::ofstream(junk, std::ios::binary) << "[mcenterx]abc[/mcenterx]\r\n[lat]x[/lat]\r\n[jd]1E+400[/jd]\r\n";
    S().ViewFOV = 33;
    S().fsetstr[0] = "AOri";
    EXPECT_EQ(OpenSkyFile(damaged), skydata::SettingsLoadStatus::Damaged);
    EXPECT_EQ(OpenSkyFile(junk), skydata::SettingsLoadStatus::Damaged);
    EXPECT_EQ(S().fsetstr[0], std::optional<std::string>("AOri"));
    // A file that is gone must not put every setting back to its default.
    EXPECT_EQ(OpenSkyFile(p.user.path() / "missing.SKY"), skydata::SettingsLoadStatus::Missing);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 33);
    EXPECT_THROW(SaveSkyFile(p.user.path() / "no such folder" / "x.SKY"), platform::RunTimeError);
}

}  // namespace
}  // namespace zu
