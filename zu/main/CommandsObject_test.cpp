// Object commands of the chart's pop-up menu, driven through the main
// window: information, rise/transit/set, tracking, a marker at the pressed
// place, the line mode and adding a body to the tracks; and a comet's and an
// asteroid's times in the pop-up and the information windows.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "astro/AngleMath.h"
#include "astro/AsteroidPosition.h"
#include "astro/AstroConstants.h"
#include "astro/CometPosition.h"
#include "astro/DateText.h"
#include "astro/DayEdgeEventFixtures.h"
#include "astro/Coordinates.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/RiseSet.h"
#include "astro/SmallBodyEventFixtures.h"
#include "chart/ChartState.h"
#include "chart/PathLists.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/core/Tracks.h"
#include "zu/main/ChartWidget.h"
#include "zu/main/Form1.h"
#include "zu/main/ObjectPosition.h"
#include "zu/core/ProgramLoad.h"
#include "zu/search/FindWindow.h"
#include "zu/search/InfoWindows.h"
#include "zu/tracks/MarkerWindow.h"
#include "zu/tracks/TrackWindow.h"

namespace zu {
namespace {

class ObjectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        S().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
        AppState().LocalSiderealTime = astro::CalcLST(S().CurrentJD, S().lon, S().timezone);
        form = std::make_unique<Form1>();
        form->resize(800, 600);
        form->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        form.reset();
        ResetToolWindows();
    }
    skydata::SettingsSnapshot& S() { return skydata::CurrentSettings(); }
    void Trigger(const char* name, int index = 0) {
        QAction* item = form->Menus->Action(name, index);
        ASSERT_NE(item, nullptr) << name;
        item->setVisible(true);
        item->setEnabled(true);
        item->trigger();
    }
    // A bright star of J2000 place (ra, dec) as key "S0:0".
    static void PutStar(double ra_deg, double dec_deg) {
        skydata::BscStarRecord star;
        star.HR = 1;
        star.RA_deg = ra_deg;
        star.Dec_deg = dec_deg;
        skydata::Catalogs().BscStar[0] = {star};
        skydata::Catalogs().BscZoneLastIndex[0] = 0;
    }

    // The information window's lines of the rise, transit and set ("뜸: ...",
    // "남중: ...", "짐: ...") of the object of `key` named `name`; "" for a
    // line it lacks.
    std::array<std::string, 3> InfoEventLines(const std::string& key, const std::string& name) {
        std::array<std::string, 3> lines;
        AppState().SelObjKey = key;
        FrmInfo& info = ShowObjectInfo(form.get(), name);
        info.Form_Activate();
        const std::string text = info.Text();
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string label = std::string("\r\n") + (i == 0 ? "뜸: " : i == 1 ? "남중: " : "짐: ");
            const std::size_t at = text.find(label);
            EXPECT_NE(at, std::string::npos) << text;
            if (at != std::string::npos) lines[i] = text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
        }
        info.close();
        return lines;
    }
    // F9's rise, transit and set of the body of the planet table named `name`;
    // "" where the list lacks it.
    std::array<std::string, 3> F9EventTimes(const std::string& name) {
        std::array<std::string, 3> times;
        auto& f9 = static_cast<FrmPInfo&>(ShowToolWindow(ToolWindowId::FrmPInfo, form.get()));
        f9.Combo1->setCurrentIndex(0);
        f9.Combo1_Click();
        const QAbstractItemModel& rows = *f9.ListPl->model();
        const auto found =
            rows.match(rows.index(0, 0), Qt::DisplayRole, QString::fromStdString(name), -1, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name;
        if (!found.isEmpty()) {
            f9.ListPl->setCurrentIndex(found[0]);
            f9.ListPl_Click();
            for (std::size_t i = 0; i < 3; ++i) times[i] = f9.LblRSTime[i]->text().toStdString();
        }
        ResetToolWindows();
        return times;
    }

    test::ProgramEnv p;
    std::unique_ptr<Form1> form;
};

TEST_F(ObjectCommandsTest, InformationOnAPickedObject) {
    form->PickList[2] = "P4";
    form->Menus->Action("mnuObjList", 2)->setText(QString::fromUtf8("목성"));
    Trigger("mnuObjList", 2);
    EXPECT_EQ(AppState().SelObjKey, "P4");
    ASSERT_EQ(p.env.windows.shown.size(), 1u);
    const auto& shown = p.env.windows.shown[0];
    EXPECT_EQ(shown.window->objectName(), "FrmInfo");
    EXPECT_EQ(shown.title, "정보: 목성");
    EXPECT_FALSE(shown.modal);
    EXPECT_EQ(shown.owner, form.get());
}

// Altitude and hour angle of a key's place of date at the chart time.
struct SkyPlace {
    double alt_deg;
    double hour_angle_deg;  // -180..180
};
SkyPlace PlaceNow(const std::string& key) {
    const auto place = GetObjectPosition(key);
    EXPECT_TRUE(place) << key;
    if (!place) return {};
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const double lst_h = astro::CalcLST(s.CurrentJD, s.lon, s.timezone);
    double az = 0, alt = 0;
    astro::EquatorialToHorizontal(place->RA_deg, place->Dec_deg, lst_h, s.lat, az, alt);
    double ha = astro::Norm360(lst_h * 15 - place->RA_deg);
    if (ha > 180) ha -= 360;
    return {alt, ha};
}

TEST_F(ObjectCommandsTest, EventTimesKeepTheDateAndMeetTheEvent) {
    // Rise and set put a fixed star at the standard altitude -0.5667 degrees
    // (Meeus ch. 15), the transit on the meridian; Jupiter (P4) moves little in
    // a day.
    PutStar(100, 20);
    const double midnight = astro::RoundToHalf(S().CurrentJD);
    for (const char* key : {"S0:0", "P4"}) {
        for (int item = 0; item < 3; ++item) {
            S().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
            S().RealTimeMode = true;
            form->MenuObjKey = key;
            Trigger("mnuObjRTS", item);
            EXPECT_EQ(astro::RoundToHalf(S().CurrentJD), midnight) << key << item;
            EXPECT_FALSE(S().RealTimeMode);
            EXPECT_EQ(AppState().LocalSiderealTime, astro::CalcLST(S().CurrentJD, S().lon, S().timezone));
            const SkyPlace now = PlaceNow(key);
            const double tolerance_deg = key[0] == 'P' ? 0.1 : 0.02;
            if (item == 1) {
                EXPECT_NEAR(now.hour_angle_deg, 0, tolerance_deg) << key;
            } else {
                EXPECT_NEAR(now.alt_deg, -0.5667, tolerance_deg) << key << item;
                // Rising east of the meridian, setting west of it.
                EXPECT_EQ(now.hour_angle_deg < 0, item == 0) << key << item;
            }
        }
    }
    EXPECT_TRUE(p.env.messages.shown.empty());
}

TEST_F(ObjectCommandsTest, AnEventThatDoesNotHappenLeavesTheTime) {
    PutStar(100, 80);  // never sets at the site
    ASSERT_GT(S().lat, 10);
    const double jd = S().CurrentJD;
    const std::int64_t draws = AppState().DrawCount;
    form->MenuObjKey = "S0:0";
    Trigger("mnuObjRTS", 0);
    EXPECT_EQ(S().CurrentJD, jd);
    EXPECT_EQ(AppState().DrawCount, draws);

    // A civil day in which the Moon does not transit.
    const double day = test::DayWithoutMoonTransit(S().lat, S().lon);
    ASSERT_NE(day, 0);
    S().CurrentJD = day + 0.75;
    form->MenuObjKey = "P8";
    Trigger("mnuObjRTS", 1);
    EXPECT_EQ(S().CurrentJD, day + 0.75);
    EXPECT_EQ(AppState().DrawCount, draws);
}

TEST_F(ObjectCommandsTest, TrackingFollowsThePlanetUntilThePanStopsIt) {
    S().ViewCoordSys = "e";
    form->MenuObjKey = "P4";
    Trigger("mnuTrack");
    EXPECT_EQ(form->TrackOn, 1);
    EXPECT_EQ(form->TrackKey, "P4");
    for (int step = 0; step < 2; ++step) {
        const auto jupiter = GetObjectPosition("P4");
        ASSERT_TRUE(jupiter);
        EXPECT_NEAR(S().ViewCenterX, astro::Norm360(jupiter->RA_deg) + 0.0001, 1e-6);
        EXPECT_NEAR(S().ViewCenterY, jupiter->Dec_deg + 0.0001, 1e-6);
        S().CurrentJD += 20;  // Jupiter moves by more than a degree
        form->SetMapBox();
    }
    form->MoveOpr("l");
    EXPECT_EQ(form->TrackOn, 0);
}

// The pixel where the chart draws a J2000 place.
chart::Pixel ProjectJ2000(double ra_deg, double dec_deg) {
    double x, y, z;
    astro::SphericalToCartesian(ra_deg, dec_deg, x, y, z);
    chart::Pixel pixel;
    chart::Chart().Projection.Place(x, y, z, chart::Chart().Frames.CatalogToChart, true, pixel);
    return pixel;
}

TEST_F(ObjectCommandsTest, MarkerLandsWhereThePointerPressed) {
    struct Row {
        const char* name;
        const char* coord;
        bool refraction;
        bool precession;
        double centre_lat_deg;
        double press_y_fraction;  // of the chart height below the top
    };
    const Row rows[] = {
        // Near the horizon refraction lifts a place by about 0.4 degrees,
        // many pixels at this field: the marker must carry the true place.
        {"horizontal, refraction, low", "a", true, true, 3, 0.62},
        {"horizontal, no refraction", "a", false, true, 30, 0.3},
        {"equatorial, precession", "e", true, true, 20, 0.7},
        {"equatorial, no precession", "e", true, false, -40, 0.2},
    };
    int added = 0;
    for (const Row& row : rows) {
        S().ViewCoordSys = row.coord;
        S().Refraction = row.refraction;
        S().calcprecession = row.precession;
        S().ViewCenterX = 200;
        S().ViewCenterY = row.centre_lat_deg;
        S().ViewFOV = 20;
        form->SetMapBox();
        form->PressX = form->Picture1->width() * 0.6;
        form->PressY = std::round(form->Picture1->height() * row.press_y_fraction);
        Trigger("mnuAddPoint");
        ++added;
        const std::vector<skydata::MapPoint>& points = skydata::MapPointModule().MapPoints;
        ASSERT_EQ(points.size(), static_cast<std::size_t>(added)) << row.name;
        const skydata::MapPoint& point = points.back();
        EXPECT_EQ(point.Flag, "y");
        EXPECT_EQ(point.Name, "표지 " + std::to_string(added));
        EXPECT_EQ(point.Kind, 1);
        EXPECT_EQ(point.Size, 60);
        const chart::Pixel pixel = ProjectJ2000(point.RA, point.Dec);
        EXPECT_NEAR(pixel.X, form->PressX, 1) << row.name;
        EXPECT_NEAR(pixel.Y, form->PressY, 1) << row.name;
    }
    auto& markers = static_cast<FrmPoint&>(*FindToolWindow(ToolWindowId::FrmPoint));
    EXPECT_EQ(markers.List1->count(), added);
    EXPECT_EQ(markers.List1->currentRow(), added - 1);
    EXPECT_TRUE(p.env.windows.shown.empty()) << "adding a marker does not show the manager";
}

TEST_F(ObjectCommandsTest, RefractionMattersWhereTheMarkerIsTested) {
    // Guard for the table above: at the low press point the apparent and the
    // true altitude differ by several pixels.
    S().ViewCoordSys = "a";
    S().Refraction = true;
    S().ViewCenterX = 200;
    S().ViewCenterY = 3;
    S().ViewFOV = 20;
    form->SetMapBox();
    const double x = form->Picture1->width() * 0.6;
    const double y = std::round(form->Picture1->height() * 0.62);
    double lon, apparent, true_alt;
    chart::ScreenToSky(x, y, S().ViewCenterX, S().ViewCenterY, lon, apparent, false);
    chart::ScreenToSky(x, y, S().ViewCenterX, S().ViewCenterY, lon, true_alt, true);
    EXPECT_GT(apparent, 0);
    EXPECT_GT((apparent - true_alt) / chart::Chart().Projection.fov_deg * form->Picture1->height(), 5);
}

TEST_F(ObjectCommandsTest, LineModeSwitchesWithItsMark) {
    QAction* item = form->Menus->Action("mnuDrawLine");
    const std::int64_t draws = AppState().DrawCount;
    Trigger("mnuDrawLine");
    EXPECT_TRUE(form->LineMode);
    EXPECT_TRUE(item->isChecked());
    Trigger("mnuDrawLine");
    EXPECT_FALSE(form->LineMode);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(AppState().DrawCount, draws);
}

TEST_F(ObjectCommandsTest, FirstTrackBodyOpensTheTrackWindow) {
    int computed = 0;
    skydata::PathModule().Hooks.ComputePaths = [&](const skydata::PathSettings&) { ++computed; };
    form->TrailAddKey = " P4 ";
    Trigger("mnuTrailadd");
    ASSERT_EQ(p.env.windows.shown.size(), 1u);
    const auto& shown = p.env.windows.shown[0];
    EXPECT_EQ(shown.window->objectName(), "FrmPath");
    EXPECT_TRUE(shown.modal);
    auto& window = static_cast<FrmPath&>(*FindToolWindow(ToolWindowId::FrmPath));
    EXPECT_EQ(window.ObjID, "P4");
    // Its load took the body into the first slot of its own selection and
    // lowered the flag; the tracks take it only with "적용".
    EXPECT_FALSE(window.ADDfromMainFirst);
    EXPECT_EQ(window.WorkBodyList, std::vector<std::string>{"P4"});
    EXPECT_EQ(skydata::PathModule().PathBodyList, std::vector<std::string>{""});
    EXPECT_EQ(computed, 0);
}

TEST_F(ObjectCommandsTest, MarsPickedOnTheChartGoesFirstIntoTheTracks) {
    // The planet table numbers Mars 3 (0 the Sun, 1 Mercury, 2 Venus).
    chart::Chart().ScreenObjects = {{120, 80, chart::PlanetKey(3)}};
    form->Picture1_MouseDown(kMouseRight, 121, 79);
    EXPECT_EQ(form->Menus->Action("mnuTrailadd")->text().toStdString(), "궤적 추가: 화성");
    // The modal window opens without blocking; its load has taken the body,
    // which it does only when asked to (ADDfromMainFirst).
    form->Menus->Action("mnuTrailadd")->trigger();
    ASSERT_EQ(p.env.windows.shown.size(), 1u);
    EXPECT_TRUE(p.env.windows.shown[0].modal);
    ASSERT_TRUE(p.env.windows.shown[0].window);
    EXPECT_TRUE(p.env.windows.shown[0].window->isVisible());
    EXPECT_EQ(p.env.windows.shown[0].window->objectName(), "FrmPath");
    EXPECT_EQ(static_cast<FrmPath&>(*p.env.windows.shown[0].window).ObjID, "P3");
    EXPECT_EQ(static_cast<FrmPath&>(*p.env.windows.shown[0].window).WorkBodyList, std::vector<std::string>{"P3"});
}

TEST_F(ObjectCommandsTest, FurtherTrackBodiesAreAddedOnceAndRecomputed) {
    std::vector<std::string> calls;
    // Each addition is the user asking for tracks: a request over the limit is warned of.
    skydata::PathModule().Hooks.ComputePaths = [&](const skydata::PathSettings& s) {
        calls.push_back("compute " + std::to_string(s.StepDays) + (std::exchange(TrackModule().UserAsked, false) ? " asked" : ""));
    };
    skydata::PathModule().Hooks.ProjectPaths = [&](const skydata::PathSettings&) { calls.push_back("project"); };
    skydata::PathModule().Settings.StepDays = 3;
    skydata::PathModule().PathBodyList = {"", "P0"};
    form->TrailAddKey = "C12";
    const std::int64_t draws = AppState().DrawCount;
    Trigger("mnuTrailadd");
    Trigger("mnuTrailadd");
    EXPECT_EQ(skydata::PathModule().PathBodyList, (std::vector<std::string>{"", "P0", "C12"}));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"compute 3.000000 asked", "project", "compute 3.000000 asked", "project"}));
    EXPECT_EQ(AppState().DrawCount, draws + 2);
    EXPECT_TRUE(p.env.windows.shown.empty());
}

// An added body whose long computation the user stops is taken out again:
// the tracks stay as they were, and nothing is drawn anew.
TEST_F(ObjectCommandsTest, AStoppedAdditionLeavesTheTracksAsTheyWere) {
    InstallPathHooks();
    skydata::PathState& paths = skydata::PathModule();
    paths.PathBodyList = {"P0"};
    paths.Settings.StartJD = astro::DateToJD(2024, 1, 1, 0, 0, 0);
    paths.Settings.EndJD = paths.Settings.StartJD + 999;
    paths.Settings.StepDays = 1;
    ComputePaths(paths.Settings);
    ProjectPaths(paths.Settings);
    const std::vector<PathPoint> before = TrackModule().PathPoints;
    ASSERT_EQ(before.size(), 1000u);

    form->TrailAddKey = "P3";
    p.env.long_work.cancel_after = {std::size_t{10}};
    const std::int64_t draws = AppState().DrawCount;
    Trigger("mnuTrailadd");
    EXPECT_EQ(p.env.long_work.requests.size(), 1u);
    EXPECT_EQ(paths.PathBodyList, std::vector<std::string>{"P0"});
    ASSERT_EQ(TrackModule().PathPoints.size(), before.size());
    EXPECT_EQ(TrackModule().PathPoints.back().RA, before.back().RA);
    EXPECT_EQ(chart::PathLists().PathVectors.size(), before.size());
    EXPECT_EQ(AppState().DrawCount, draws);

    Trigger("mnuTrailadd");
    EXPECT_EQ(paths.PathBodyList, (std::vector<std::string>{"P0", "P3"}));
    EXPECT_EQ(TrackModule().PathPoints.size(), 2000u);
    EXPECT_EQ(AppState().DrawCount, draws + 1);
}

// A comet's and an asteroid's rise, transit and set wherever the program
// shows them: the pop-up (its captions and the time its items set), the
// object information window and the solar-system window (F9), asked at any
// time of the day, against the independent ephemeris of
// astro/testdata/small_body_events.csv.
// A time shown to the minute is the event's, rounded.
constexpr double kShownToTheMinuteSeconds = 60.0;

const char* const kEvents[] = {"rise", "transit", "set"};

// Seconds after midnight of a Korean clock text ("16시 41분" or
// "16시 41분 58초"); nothing for "--" or any other text.
std::optional<double> ClockSeconds(const std::string& text) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("(\\d+)시 (\\d+)분( (\\d+)초)?"))) return std::nullopt;
    return std::stod(m[1]) * 3600 + std::stod(m[2]) * 60 + (m[4].matched ? std::stod(m[4]) : 0.0);
}

class BodyEventsTest : public ObjectCommandsTest {
protected:
    void SetUp() override {
        ObjectCommandsTest::SetUp();
        // The fixture's bodies are the loaded comets (in its order) and
        // asteroids; its site is the chart's.
        for (const astro::test::SmallBodyEvent& e : astro::test::ReadSmallBodyEvents()) {
            if (e.event != "rise") continue;
            if (e.kind == "comet") astro::SmallBodies().CometElementList.push_back(e.comet);
            if (e.kind == "asteroid") astro::SmallBodies().AsteroidElementList.push_back(e.asteroid);
            rows.push_back(e);
        }
        const astro::test::SmallBodyEvent& first = rows.front();
        S().lat = first.lat_deg;
        S().lon = first.lon_deg;
        S().timezone = first.zone_h;
    }
    void AskAt(double jd_local) {
        S().CurrentJD = jd_local;
        AppState().LocalSiderealTime = astro::CalcLST(jd_local, S().lon, S().timezone);
        astro::ComputeAllComets(jd_local, astro::CurrentSite());
        astro::ComputeAllAsteroids(jd_local, astro::CurrentSite());
    }
    // The chart key and the index in its list of a fixture body.
    std::pair<std::string, int> KeyOf(const std::string& name) const {
        int comet = 0, asteroid = 0;
        for (const auto& row : rows) {
            const bool is_comet = row.kind == "comet";
            if (row.name == name) {
                return {is_comet ? "C" + std::to_string(comet) : "A" + std::to_string(asteroid),
                        is_comet ? comet : asteroid};
            }
            ++(is_comet ? comet : asteroid);
        }
        ADD_FAILURE() << "no body " << name;
        return {"Null", 0};
    }
    // The reference of one event: seconds after midnight, or nothing.
    static std::optional<double> Reference(const std::string& name, const std::string& event) {
        for (const auto& e : astro::test::SmallBodyEventsOf(name))
            if (e.event == event && e.jd_local) return (*e.jd_local - e.day_jd) * astro::kSecondsPerDay;
        return std::nullopt;
    }
    // One shown time against its reference: "--" (or hidden) exactly where
    // the ephemeris has no event.
    static void ExpectShown(const std::string& where, const std::optional<double>& shown,
                            const std::optional<double>& reference, double tolerance_s) {
        ASSERT_EQ(shown.has_value(), reference.has_value()) << where;
        if (reference) {
            EXPECT_NEAR(*shown, *reference, tolerance_s) << where;
        }
    }

    // The three times of the body in the pop-up's captions (to the minute)
    // and, chosen, the chart time its transit item sets (to the second).
    void CheckPopUp(const std::string& name, double asked) {
        const auto [key, index] = KeyOf(name);
        chart::Chart().ScreenObjects = {{100, 100, key[0] == 'C' ? chart::CometKey(index) : chart::AsteroidKey(index)}};
        form->Picture1_MouseDown(kMouseRight, 100, 100);
        ASSERT_EQ(form->MenuObjKey, key);
        for (int i = 0; i < 3; ++i) {
            QAction* item = form->Menus->Action("mnuObjRTS", i);
            const bool shown = i == 1 ? item->isEnabled() : item->isVisible();
            const std::optional<double> seconds = ClockSeconds(item->text().toStdString());
            EXPECT_EQ(shown, seconds.has_value()) << item->text().toStdString();
            ExpectShown(name + " pop-up " + kEvents[i] + ": " + item->text().toStdString(), seconds,
                        Reference(name, kEvents[i]),
                        kShownToTheMinuteSeconds + astro::test::ToleranceSeconds(name));
        }
        QAction* transit = form->Menus->Action("mnuObjRTS", 1);
        transit->trigger();
        const double midnight = astro::RoundToHalf(asked);
        ExpectShown(name + " chart time after the pop-up's transit", (S().CurrentJD - midnight) * astro::kSecondsPerDay,
                    Reference(name, "transit"), astro::test::ToleranceSeconds(name));
        AskAt(asked);
    }

    // The three lines of the information window, to the second.
    void CheckInformationWindow(const std::string& name) {
        AppState().SelObjKey = KeyOf(name).first;
        FrmInfo& info = ShowObjectInfo(form.get(), name);
        info.Form_Activate();
        const std::string text = info.Text();
        for (const auto& [line, event] : {std::pair{"뜸: ", "rise"}, {"남중: ", "transit"}, {"짐: ", "set"}}) {
            const std::size_t at = text.find(std::string("\r\n") + line);
            ASSERT_NE(at, std::string::npos) << text;
            const std::string shown = text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
            ExpectShown(name + " information window " + shown, ClockSeconds(shown), Reference(name, event),
                        astro::test::ToleranceSeconds(name));
        }
        info.close();
    }

    // The solar-system window's three labels, to the minute.
    void CheckSolarSystemWindow(const std::string& name) {
        const bool comet = KeyOf(name).first[0] == 'C';
        auto& window = static_cast<FrmPInfo&>(ShowToolWindow(ToolWindowId::FrmPInfo, form.get()));
        window.Combo1->setCurrentIndex(comet ? 1 : 2);
        window.Combo1_Click();
        const QAbstractItemModel& rows = *window.ListPl->model();
        const auto found = rows.match(rows.index(0, 0), Qt::DisplayRole, QString::fromStdString(name), -1,
                                      Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        window.ListPl->setCurrentIndex(found[0]);
        window.ListPl_Click();
        for (int i = 0; i < 3; ++i) {
            const std::string shown = window.LblRSTime[i]->text().toStdString();
            ExpectShown(name + " F9 " + kEvents[i] + ": " + shown, ClockSeconds(shown), Reference(name, kEvents[i]),
                        kShownToTheMinuteSeconds + astro::test::ToleranceSeconds(name));
        }
        ResetToolWindows();
    }

    std::vector<astro::test::SmallBodyEvent> rows;  // one per body
};

// 107P/Wilson-Harrington and Vesta (and two comets that never rise or never
// set there), asked at the start, the middle and the end of their day, show
// the times of the independent ephemeris in every place.
TEST_F(BodyEventsTest, EveryPlaceShowsTheEphemerissTimesWheneverAsked) {
    for (const auto& body : rows) {
        for (const double asked_h : {0.0, 12.0, 23.0}) {
            SCOPED_TRACE(body.name + " asked at " + std::to_string(static_cast<int>(asked_h)) + ":00");
            const double asked = body.day_jd + asked_h / astro::kHoursPerDay;
            AskAt(asked);
            CheckPopUp(body.name, asked);
            CheckInformationWindow(body.name);
            CheckSolarSystemWindow(body.name);
        }
    }
    EXPECT_TRUE(p.env.messages.shown.empty());
}


// The Moon's transit where the ephemeris has it in the day's last minutes
// (23:57 and 23:59) or earlier in the evening, and a day it has none: the
// pop-up, the information window and F9 show it, asked at the start, the
// middle or the end of the day, and 찾기 (달, Tab, Return, No to the sky below
// the horizon, Yes to the transit) from noon sets the chart to the very time
// the pop-up's transit item sets, or says there is none.
TEST_F(BodyEventsTest, TheMoonsTransitLateInTheDayReadsTheSameEverywhereAndIsFoundByTheSearch) {
    LoadProgramState(p.env.folders.program);
    constexpr double kMoonToleranceSeconds = 60.0;
    std::vector<astro::test::SmallBodyEvent> moon;
    for (const auto& e : astro::test::ReadSmallBodyEvents())
        if (e.kind == "moon") moon.push_back(e);
    ASSERT_EQ(moon.size(), 4u);
    for (const auto& day : moon) {
        SCOPED_TRACE("the Moon on " + astro::ShortDateText(day.day_jd + 0.5, 3));
        const std::optional<double> reference =
            day.jd_local ? std::optional<double>((*day.jd_local - day.day_jd) * astro::kSecondsPerDay) : std::nullopt;
        S().lat = day.lat_deg;
        S().lon = day.lon_deg;
        S().timezone = day.zone_h;
        std::optional<double> popup_jd;
        for (const double asked_h : {0.0, 12.0, 23.0}) {
            SCOPED_TRACE("asked at " + std::to_string(static_cast<int>(asked_h)) + ":00");
            const double asked = day.day_jd + asked_h / astro::kHoursPerDay;
            AskAt(asked);
            astro::CalcPlanets(asked);
            chart::Chart().ScreenObjects = {{100, 100, chart::PlanetKey(astro::kPlanetMoon)}};
            form->Picture1_MouseDown(kMouseRight, 100, 100);
            ASSERT_EQ(form->MenuObjKey, "P8");
            QAction* transit = form->Menus->Action("mnuObjRTS", 1);
            const std::string caption = transit->text().toStdString();
            EXPECT_EQ(transit->isEnabled(), reference.has_value()) << caption;
            ExpectShown("pop-up " + caption, ClockSeconds(caption), reference,
                        kShownToTheMinuteSeconds + kMoonToleranceSeconds);
            transit->trigger();
            if (reference) {
                ExpectShown("chart time after the pop-up's transit", (S().CurrentJD - day.day_jd) * astro::kSecondsPerDay,
                            reference, kMoonToleranceSeconds);
                if (popup_jd) {
                    EXPECT_EQ(S().CurrentJD, *popup_jd) << "the same transit whenever asked";
                }
                popup_jd = S().CurrentJD;
            } else {
                EXPECT_EQ(S().CurrentJD, asked);
            }
            AskAt(asked);
            astro::CalcPlanets(asked);

            const std::string line = InfoEventLines("P8", "달")[1];
            ExpectShown("information window " + line, ClockSeconds(line), reference, kMoonToleranceSeconds);
            const std::string shown = F9EventTimes("달")[1];
            ExpectShown("F9 " + shown, ClockSeconds(shown), reference,
                        kShownToTheMinuteSeconds + kMoonToleranceSeconds);
        }

        // 찾기 from noon, below the horizon, in the horizontal view.
        const double noon = day.day_jd + 0.5;
        AskAt(noon);
        astro::CalcPlanets(noon);
        S().ViewCoordSys = "a";
        S().underhorizon = 0;
        S().RealTimeMode = false;
        platform::ShowActive(*form);
        platform::PressWindowKey(*form, Qt::Key_F, {}, Qt::ControlModifier);
        auto* find = dynamic_cast<FrmFind*>(FindToolWindow(ToolWindowId::FrmFind));
        ASSERT_NE(find, nullptr);
        platform::ShowActive(*find);
        platform::TypeWindowText(*find, QString::fromUtf8("달"));
        platform::PressWindowKey(*find, Qt::Key_Tab);
        ASSERT_EQ(find->FoundBody, "P8");
        p.env.messages.shown.clear();
        p.env.messages.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
        platform::PressWindowKey(*find, Qt::Key_Return);
        if (reference) {
            ASSERT_EQ(p.env.messages.shown.size(), 2u) << "below the horizon: the two questions";
            ASSERT_TRUE(popup_jd);
            EXPECT_EQ(S().CurrentJD, *popup_jd) << "찾기 and the pop-up give the same transit";
            ExpectShown("chart time after 찾기", (S().CurrentJD - day.day_jd) * astro::kSecondsPerDay, reference,
                        kMoonToleranceSeconds);
        } else {
            ASSERT_EQ(p.env.messages.shown.size(), 3u);
            EXPECT_EQ(p.env.messages.shown[2].text, "해당 천체는 " + astro::ShortDateText(noon, 3) +
                                                         "에는 남중하지 않습니다.\r\n시각을 바꾸지 않았습니다.");
            EXPECT_EQ(S().CurrentJD, noon);
        }
        ResetToolWindows();
    }
}

// What the pop-up, the information window and F9 show of a body of the
// planet table's rise, transit and set at the site of the settings, asked at
// jd_local: each text to the minute ("지는 시각:00시 00분", "00시 00분") or to
// the second ("짐: 0시 0분 5초"); the pop-up's "" where it hides the item (or
// disables the transit's).
struct ShownEvents {
    std::array<std::string, 3> popup, info, f9;
};

class DayEventsTest : public ObjectCommandsTest {
protected:
    ShownEvents ShowBodyEvents(int body, double jd_local) {
        ShownEvents shown;
        S().CurrentJD = jd_local;
        AppState().LocalSiderealTime = astro::CalcLST(jd_local, S().lon, S().timezone);
        astro::CalcPlanets(jd_local);
        const std::string key = "P" + std::to_string(body);
        const std::string name = astro::Planets().PlanetTable[static_cast<std::size_t>(body)].Name;

        chart::Chart().ScreenObjects = {{100, 100, chart::PlanetKey(body)}};
        form->Picture1_MouseDown(kMouseRight, 100, 100);
        EXPECT_EQ(form->MenuObjKey, key);
        for (std::size_t i = 0; i < 3; ++i) {
            QAction* item = form->Menus->Action("mnuObjRTS", static_cast<int>(i));
            if (i == 1 ? item->isEnabled() : item->isVisible()) shown.popup[i] = item->text().toStdString();
        }

        shown.info = InfoEventLines(key, name);
        shown.f9 = F9EventTimes(name);
        return shown;
    }
};

// A body of the planet table whose rise, transit or set comes in the first
// or last minutes of the day (Mars rising at 23:58 at 고령 on 2026-11-13, and
// the first such day of each body in the reference of
// astro/testdata/day_edge_events.csv), and a day on which the Moon has no
// event of a kind: the pop-up, the information window and F9 show the day's
// last event of each kind, and "--" only where it has none.
TEST_F(DayEventsTest, EventsInTheDaysFirstAndLastMinutesShowEverywhere) {
    LoadProgramState(p.env.folders.program);
    constexpr double kToleranceSeconds = 60.0;
    constexpr double kEdgeSeconds = 600.0;
    const double mars_day = astro::DateToJD(2026, 11, 13, 0, 0, 0);
    std::vector<astro::test::EdgeDay> days;
    std::vector<int> bodies_seen;
    bool moon_without = false;
    for (const astro::test::EdgeDay& day : astro::test::ReadEdgeDays()) {
        if (day.zone_h != 9) continue;
        const bool edge = std::any_of(day.seconds.begin(), day.seconds.end(), [&](const auto& t) {
            return t && (*t < kEdgeSeconds || *t > astro::kSecondsPerDay - kEdgeSeconds);
        });
        const bool without = std::any_of(day.seconds.begin(), day.seconds.end(), [](const auto& t) { return !t; });
        const bool either = std::any_of(day.either.begin(), day.either.end(), [](bool e) { return e; });
        const bool first_of_body = std::find(bodies_seen.begin(), bodies_seen.end(), day.body) == bodies_seen.end();
        if (either) continue;
        if ((edge && first_of_body) || (day.body == astro::kPlanetMoon && without && !edge && !moon_without) ||
            (day.body == 3 && day.day_jd == mars_day)) {
            days.push_back(day);
            if (edge) bodies_seen.push_back(day.body);
            if (!edge) moon_without = true;
        }
    }
    ASSERT_GE(days.size(), 8u);
    ASSERT_TRUE(moon_without);
    const auto expect_shown = [&](const std::string& where, const std::optional<double>& shown,
                                  const std::optional<double>& reference, double tolerance_s) {
        ASSERT_EQ(shown.has_value(), reference.has_value()) << where;
        if (!reference) return;
        EXPECT_LT(std::fabs(*shown - *reference), tolerance_s) << where;
    };
    for (const astro::test::EdgeDay& day : days) {
        SCOPED_TRACE(day.where);
        S().lat = day.lat_deg;
        S().lon = day.lon_deg;
        S().timezone = day.zone_h;
        const ShownEvents shown = ShowBodyEvents(day.body, day.day_jd + 0.5);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(!shown.popup[i].empty(), day.seconds[i].has_value()) << shown.popup[i];
            expect_shown("pop-up " + shown.popup[i], ClockSeconds(shown.popup[i]), day.seconds[i],
                         kShownToTheMinuteSeconds + kToleranceSeconds);
            expect_shown("information window " + shown.info[i], ClockSeconds(shown.info[i]), day.seconds[i],
                         kToleranceSeconds);
            expect_shown("F9 " + shown.f9[i], ClockSeconds(shown.f9[i]), day.seconds[i],
                         kShownToTheMinuteSeconds + kToleranceSeconds);
        }
    }
}

// The Moon setting or rising within seconds of midnight at 서울 (2028-06-29
// and 30), Singapore (2029-07-17 and 18) and New York in summer time
// (2029-09-01 and 02), found just after it by both programs: the pop-up, the
// information window and F9 say it on the later day only, as its first
// minute, and "--" on the day before, never "00시 00분" there. At Tromsø the
// Moon rises at 00:00:46 and 23:41:55 on 2028-06-13: the day shows the later,
// as the calendar does; the day before shows its own.
TEST_F(DayEventsTest, AnEventAtMidnightIsSaidOnOneDayEverywhere) {
    LoadProgramState(p.env.folders.program);
    struct Case {
        const char* where;
        double lat_deg, lon_deg, zone_h;
        int year, month, day;  // the day before the midnight
        std::size_t kind;      // 0 rise, 2 set
        // The minute shown on the day before and on the day after, "--" for none.
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"서울", 37.57, 126.98, 9, 2028, 6, 29, 2, "--", "00시 00분"},
        {"Singapore", 1.35, 103.82, 8, 2029, 7, 17, 2, "--", "00시 00분"},
        {"New York", 40.7128, -74.006, -4, 2029, 9, 1, 0, "--", "00시 00분"},
        {"Tromsø", 69.65, 18.96, 1, 2028, 6, 12, 0, "00시 24분", "23시 42분"},
    };
    const char* const kPopUpLabels[3] = {"뜨는 시각:", "남중 시각:", "지는 시각:"};
    const char* const kInfoLabels[3] = {"뜸: ", "남중: ", "짐: "};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        S().lat = c.lat_deg;
        S().lon = c.lon_deg;
        S().timezone = c.zone_h;
        const double first = astro::DateToJD(c.year, c.month, c.day, 0, 0, 0);
        for (const int d : {0, 1}) {
            const std::string minute = d == 0 ? c.before : c.after;
            SCOPED_TRACE(d == 0 ? "the day before" : "the day after");
            // Asked in the evening, the day alone counts.
            const ShownEvents shown = ShowBodyEvents(astro::kPlanetMoon, first + d + 0.8);
            if (minute == "--") {
                EXPECT_EQ(shown.popup[c.kind], "");
                EXPECT_EQ(shown.info[c.kind], std::string(kInfoLabels[c.kind]) + "--");
                EXPECT_EQ(shown.f9[c.kind], "--");
                continue;
            }
            EXPECT_EQ(shown.popup[c.kind], kPopUpLabels[c.kind] + minute);
            EXPECT_EQ(shown.f9[c.kind], minute);
            // The same time to the second, on the same day: "0시 0분 5초" for
            // "00시 00분", "23시 41분 55초" for "23시 42분".
            const std::optional<double> seconds = ClockSeconds(shown.info[c.kind]);
            ASSERT_TRUE(seconds) << shown.info[c.kind];
            EXPECT_LE(std::abs(*seconds - *ClockSeconds(minute)), 30) << shown.info[c.kind];
        }
    }
}

}  // namespace
}  // namespace zu
