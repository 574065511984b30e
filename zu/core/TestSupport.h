#pragma once
// Shared set-up of the program's tests: the Qt application, scripted
// services, an isolated user folder, the real program folder (the test's
// working folder, where the build links the data files) and the module state
// of a fresh run.
#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "astro/AsteroidPosition.h"
#include "astro/Atmosphere.h"
#include "astro/CometPosition.h"
#include "astro/JulianDay.h"
#include "astro/KeptSmallBodies.h"
#include "astro/OrbitElements.h"
#include "astro/Planets.h"
#include "astro/RiseSet.h"
#include "chart/ChartState.h"
#include "chart/PathLists.h"
#include "platform/QtFakes.h"
#include "platform/QtTestApp.h"
#include "skydata/Catalogs.h"
#include "skydata/Constellations.h"
#include "skydata/DrawnLine.h"
#include "skydata/MapPoint.h"
#include "skydata/PathBodies.h"
#include "skydata/Settings.h"
#include "skydata/StartupTables.h"
#include "skydata/UserCatalogs.h"
#include "zu/core/MainState.h"
#include "zu/core/Tracks.h"

// Qt's own entry for a key press that may be a shortcut (what a real key
// press goes through first); exported by Qt GUI for its test library.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace zu::test {

// Presses `key` in `box` of its active window as a person would: the
// window's shortcuts first, then the box itself. On a desktop it waits
// until the window manager has given the window the keys, with the focus in
// `box`, and presses it then.
inline void PressKey(QWidget& box, int key) {
    platform::TakeKeys(box);
    if (qt_sendShortcutOverrideEvent(&box, 0, key, Qt::NoModifier, QString(), false, 1)) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
}

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("zu_app_test_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void ResetRun() {
    skydata::ResetSettingsModule();
    skydata::ResetCatalogs();
    skydata::ResetConstellations();
    skydata::ResetMapPointModule();
    skydata::ResetDrawnLineModule();
    skydata::ResetPathModule();
    ResetTrackModule();
    chart::ResetPathLists();
    skydata::ResetUserCatalogModule();
    skydata::ResetStartupTables();
    astro::ResetPlanetState();
    astro::ResetAtmosphere();
    astro::SmallBodies().Reset();
    chart::ResetChart();
    ResetMainState();
}

// Services scripted, program folder = the working folder (where the test
// program's main puts it: the folder of the executable), user folder empty
// and private to the test, module state of a fresh run; the comets and
// asteroids found put back whole at the end, however the test ends and
// whatever lists it put in their place.
struct ProgramEnv {
    ProgramEnv() {
        platform::EnsureQtApp();
        env.folders.program = std::filesystem::current_path();
        env.folders.user = user.path();
        env.folders.documents = documents.path();
        env.clock.Set(2024, 3, 15, 21, 7, 45);
        ResetRun();
    }
    astro::test::KeptSmallBodies small_bodies;
    TempFolder user;
    TempFolder documents;
    platform::FakeQtEnv env;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A settings file in the store's format (UTF-8 text of ASCII keys and values
// reads the same in code page 949).
inline void WriteSettingsFile(const std::filesystem::path& path,
                              std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& [key, value] : entries) out << "[" << key << "]" << value << "[/" << key << "]\r\n";
}

// The first civil day (its midnight, local Julian day) of April 2024 in which
// the Moon does not transit at the site; it happens about once a month. 0
// when there is none.
inline double DayWithoutMoonTransit(double lat_deg, double lon_east_deg) {
    const double first = astro::DateToJD(2024, 4, 1, 0, 0, 0);
    for (int i = 0; i < 31; ++i) {
        if (astro::PlanetRiseSet(first + i, astro::CurrentSiteAt(lat_deg, lon_east_deg), 8).transit_h < 0)
            return first + i;
    }
    return 0;
}

// The small bodies of the program, put back whole however a test ends.
using astro::test::KeptSmallBodies;

// A long list in small: forty comets and forty asteroids made from the first
// of each kind the shipped lists place, each a little farther out and
// fainter than the one before; the bodies numbered in kUnplacedSmallBodies
// cannot be placed. False (with the reason) where the shipped lists place
// none to start from.
inline constexpr int kSmallBodies = 40;
inline const std::vector<int> kUnplacedSmallBodies{1, 6};

inline ::testing::AssertionResult UseFortySmallBodies(const KeptSmallBodies& kept) {
    astro::SmallBodyState& bodies = astro::SmallBodies();
    astro::ComputeAllComets(skydata::CurrentSettings().CurrentJD, astro::CurrentSite());
    astro::ComputeAllAsteroids(skydata::CurrentSettings().CurrentJD, astro::CurrentSite());
    const auto first_placed = [](const std::vector<astro::BodyPosition>& positions) {
        const auto at = std::find_if(positions.begin(), positions.end(), [](const auto& p) { return p.Valid; });
        return static_cast<std::size_t>(at - positions.begin());
    };
    const std::size_t comet = first_placed(bodies.CometPositions);
    const std::size_t asteroid = first_placed(bodies.AsteroidPositions);
    if (comet >= kept.comets.size()) return ::testing::AssertionFailure() << "no comet of the shipped list is placed";
    if (asteroid >= kept.asteroids.size())
        return ::testing::AssertionFailure() << "no asteroid of the shipped list is placed";
    bodies.CometElementList.assign(kSmallBodies, kept.comets[comet]);
    bodies.AsteroidElementList.assign(kSmallBodies, kept.asteroids[asteroid]);
    for (int n = 0; n < kSmallBodies; ++n) {
        astro::CometElements& c = bodies.CometElementList[static_cast<std::size_t>(n)];
        c.Name = "혜성 " + std::to_string(n);
        c.q_au *= 1 + 0.03 * n;
        c.H += 0.1 * n;
        astro::AsteroidElements& a = bodies.AsteroidElementList[static_cast<std::size_t>(n)];
        a.Name = std::to_string(n) + " Asteroid";
        a.a_au *= 1 + 0.01 * n;
        a.H += 0.1 * n;
    }
    for (const int n : kUnplacedSmallBodies) {
        bodies.CometElementList[static_cast<std::size_t>(n)].e = std::nan("");
        bodies.AsteroidElementList[static_cast<std::size_t>(n)].a_au = -2;
    }
    return ::testing::AssertionSuccess();
}

// The bodies of a position list that can be placed, by their index, in the
// list's order: the rows of a window's list of that kind.
inline std::vector<std::size_t> PlacedBodies(const std::vector<astro::BodyPosition>& positions) {
    std::vector<std::size_t> placed;
    for (std::size_t n = 0; n < positions.size(); ++n)
        if (positions[n].Valid) placed.push_back(n);
    return placed;
}

// The names of an element list, in its order (the names the lists' rows
// show; the positions carry none).
template <typename Elements>
std::vector<std::string> ElementNames(const std::vector<Elements>& elements) {
    std::vector<std::string> names;
    names.reserve(elements.size());
    for (const auto& element : elements) names.push_back(element.Name);
    return names;
}

// The changes a list's rows go through while this lives, counted by kind:
// "reset", "rows inserted", "rows removed", "data changed", "layout changed".
class RowChanges {
public:
    explicit RowChanges(const QAbstractItemModel* rows) {
        const auto count = [this](const char* what) { return [this, what] { ++counts[what]; }; };
        QObject::connect(rows, &QAbstractItemModel::modelReset, &context_, count("reset"));
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, &context_, count("rows inserted"));
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, &context_, count("rows removed"));
        QObject::connect(rows, &QAbstractItemModel::dataChanged, &context_, count("data changed"));
        QObject::connect(rows, &QAbstractItemModel::layoutChanged, &context_, count("layout changed"));
    }
    RowChanges(const RowChanges&) = delete;
    RowChanges& operator=(const RowChanges&) = delete;

    int Total() const {
        int total = 0;
        for (const auto& [what, n] : counts) total += n;
        return total;
    }

    std::map<std::string, int> counts;

private:
    QObject context_;
};

}  // namespace zu::test
