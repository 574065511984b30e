// A comet's and an asteroid's rise, transit and set wherever the program
// shows them: the chart's pop-up (its captions and the time its items set),
// the object information window and the solar-system window (F9), asked at
// any time of the day, against the independent ephemeris of
// astro/testdata/small_body_events.csv.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

#include <cmath>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "astro/AsteroidPosition.h"
#include "astro/AstroConstants.h"
#include "astro/CometPosition.h"
#include "astro/JulianDay.h"
#include "astro/SmallBodyEventFixtures.h"
#include "chart/ChartState.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/main/Form1.h"
#include "zu/search/InfoWindows.h"

namespace zu {
namespace {

// A time shown to the minute is the event's, rounded.
constexpr double kRoundedToTheMinuteSeconds = 30.0;

const char* const kEvents[] = {"rise", "transit", "set"};

// Seconds after midnight of a Korean clock text ("16시 41분" or
// "16시 41분 58초"); nothing for "--" or any other text.
std::optional<double> ClockSeconds(const std::string& text) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("(\\d+)시 (\\d+)분( (\\d+)초)?"))) return std::nullopt;
    return std::stod(m[1]) * 3600 + std::stod(m[2]) * 60 + (m[4].matched ? std::stod(m[4]) : 0.0);
}

class BodyEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's bodies are the loaded comets (in its order) and
        // asteroids; its site is the chart's.
        astro::SmallBodies().Reset();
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
        form = std::make_unique<Form1>();
        form->resize(800, 600);
        form->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        form.reset();
        ResetToolWindows();
        astro::SmallBodies().Reset();
    }
    static skydata::SettingsSnapshot& S() { return skydata::CurrentSettings(); }
    void AskAt(double jd_local) {
        S().CurrentJD = jd_local;
        AppState().LocalSiderealTime = astro::CalcLST(jd_local, S().lon, S().timezone);
        astro::ComputeAllComets(jd_local);
        astro::ComputeAllAsteroids(jd_local);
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
        if (reference) EXPECT_NEAR(*shown, *reference, tolerance_s) << where;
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
                        kRoundedToTheMinuteSeconds + astro::test::ToleranceSeconds(name));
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
        const auto found = window.ListPl->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        window.ListPl->setCurrentItem(found[0]);
        window.ListPl_Click();
        for (int i = 0; i < 3; ++i) {
            const std::string shown = window.LblRSTime[i]->text().toStdString();
            ExpectShown(name + " F9 " + kEvents[i] + ": " + shown, ClockSeconds(shown), Reference(name, kEvents[i]),
                        kRoundedToTheMinuteSeconds + astro::test::ToleranceSeconds(name));
        }
        ResetToolWindows();
    }

    test::ProgramEnv p;
    std::unique_ptr<Form1> form;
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

}  // namespace
}  // namespace zu
