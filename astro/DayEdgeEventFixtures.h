#pragma once
// The days at the edges of the local day (astro/testdata/day_edge_events.csv,
// written by tools/datagen/gen_day_edge_events.py from PyEphem, Debian
// python3-ephem): a body of the planet table with an event within ten
// minutes of either end of the local day, or without an event of a kind, and
// the day's last rise, transit and set; and the events within seconds of a
// midnight (astro/testdata/midnight_events.csv, by the same script).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "astro/AstroConstants.h"
#include "astro/JulianDay.h"

namespace astro::test {

// How far a program's time of an event may lie from the fixture's: a
// minute, for the Moon far north (beyond 60 degrees) five. The programs
// stand the geocentric Moon at a mean parallax above the horizon; the
// hundredths of a degree by which that misses the day's own parallax are
// seconds where the Moon climbs steeply and minutes where it crosses the
// horizon at a shallow slant.
inline double ReferenceToleranceSeconds(double lat_deg, int body) {
    constexpr int kMoon = 8;
    return body == kMoon && std::abs(lat_deg) > 60 ? 300.0 : 60.0;
}

// A row of a fixture: its text and its fields.
struct FixtureRow {
    std::string line;
    std::vector<std::string> f;
};

// The rows of a fixture (a path below ZU_SOURCE_DIR): comments and blank
// lines skipped, the header checked, a row of another width a failure.
inline std::vector<FixtureRow> ReadFixtureRows(const std::string& path, const std::string& header) {
    std::ifstream in(std::string(ZU_SOURCE_DIR) + "/" + path);
    std::vector<FixtureRow> rows;
    const std::size_t width = static_cast<std::size_t>(std::count(header.begin(), header.end(), ',')) + 1;
    bool first = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (first) {
            EXPECT_EQ(line, header);
            first = false;
            continue;
        }
        std::vector<std::string> f;
        std::istringstream s(line);
        for (std::string field; std::getline(s, field, ',');) f.push_back(field);
        if (f.size() != width) {
            ADD_FAILURE() << "not a row: " << line;
            continue;
        }
        rows.push_back({line, std::move(f)});
    }
    return rows;
}

// One row: the day's last rise, transit and set in seconds after local
// midnight, nothing for none. "either": an event within seconds of midnight
// (a minute for the Moon) decides the answer, and an ephemeris a few seconds
// off may put it on either day.
struct EdgeDay {
    std::string where;
    double lat_deg = 0, lon_deg = 0, zone_h = 0;
    double day_jd = 0;  // local civil midnight
    int body = 0;
    std::array<std::optional<double>, 3> seconds;  // rise, transit, set
    std::array<bool, 3> either{};
};

inline std::vector<EdgeDay> ReadEdgeDays() {
    std::vector<EdgeDay> days;
    for (const auto& [line, f] :
         ReadFixtureRows("astro/testdata/day_edge_events.csv", "lat_deg,lon_deg,zone_h,date,body,rise,transit,set")) {
        EdgeDay day;
        day.where = line;
        day.lat_deg = std::stod(f[0]);
        day.lon_deg = std::stod(f[1]);
        day.zone_h = std::stod(f[2]);
        int y = 0, m = 0, d = 0;
        if (std::sscanf(f[3].c_str(), "%d-%d-%d", &y, &m, &d) != 3) ADD_FAILURE() << "no date: " << line;
        day.day_jd = DateToJD(y, m, d, 0, 0, 0);
        day.body = std::stoi(f[4]);
        for (std::size_t k = 0; k < 3; ++k) {
            int h = 0, mi = 0, sec = 0;
            if (f[5 + k] == "none") continue;
            if (f[5 + k] == "either") {
                day.either[k] = true;
                continue;
            }
            if (std::sscanf(f[5 + k].c_str(), "%d:%d:%d", &h, &mi, &sec) != 3) ADD_FAILURE() << "no time: " << line;
            day.seconds[k] = h * kSecondsPerHour + mi * kSecondsPerMinute + sec;
        }
        days.push_back(day);
    }
    return days;
}

// An event near enough a local midnight to lie on either day by a hair's
// difference of ephemeris or convention.
struct MidnightEvent {
    std::string where;
    double lat_deg = 0, lon_deg = 0, zone_h = 0;
    int body = 0;
    std::size_t kind = 0;  // 0 rise, 1 transit, 2 set
    double jd_local = 0;   // its instant, local civil time
    double hair_s = 0;     // the seconds by which such a difference moves it
    // How far a program's time of it may lie from the fixture's.
    double ToleranceSeconds() const { return std::max(ReferenceToleranceSeconds(lat_deg, body), hair_s); }
    // The midnight it lies nearest: the day before it ends there, the day
    // after begins there.
    double Midnight() const {
        const double before = RoundToHalf(jd_local);
        return jd_local - before > 0.5 ? before + 1 : before;
    }
};

inline std::vector<MidnightEvent> ReadMidnightEvents() {
    std::vector<MidnightEvent> events;
    for (const auto& [line, f] : ReadFixtureRows("astro/testdata/midnight_events.csv",
                                                 "lat_deg,lon_deg,zone_h,body,kind,date,time,hair_s")) {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        double sec = 0;
        if (std::sscanf(f[5].c_str(), "%d-%d-%d", &y, &mo, &d) != 3 ||
            std::sscanf(f[6].c_str(), "%d:%d:%lf", &h, &mi, &sec) != 3) {
            ADD_FAILURE() << "not a row: " << line;
            continue;
        }
        MidnightEvent e;
        e.where = line;
        e.lat_deg = std::stod(f[0]);
        e.lon_deg = std::stod(f[1]);
        e.zone_h = std::stod(f[2]);
        e.body = std::stoi(f[3]);
        e.kind = f[4] == "rise" ? 0 : f[4] == "transit" ? 1 : 2;
        e.jd_local = DateToJD(y, mo, d, 0, 0, 0) + (h * kSecondsPerHour + mi * kSecondsPerMinute + sec) / kSecondsPerDay;
        e.hair_s = std::stod(f[7]);
        events.push_back(e);
    }
    return events;
}

}  // namespace astro::test
