#pragma once
// The days at the edges of the local day (astro/testdata/day_edge_events.csv,
// written by tools/datagen/gen_day_edge_events.py from PyEphem, Debian
// python3-ephem): a body of the planet table with an event within ten
// minutes of either end of the local day, or without an event of a kind, and
// the day's first rise, transit and set.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "astro/AstroConstants.h"
#include "astro/JulianDay.h"

namespace astro::test {

// One row: the day's first rise, transit and set in seconds after local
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
    std::ifstream in(std::string(ZU_SOURCE_DIR) + "/astro/testdata/day_edge_events.csv");
    std::vector<EdgeDay> days;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            EXPECT_EQ(line, "lat_deg,lon_deg,zone_h,date,body,rise,transit,set");
            header = false;
            continue;
        }
        std::vector<std::string> f;
        std::istringstream s(line);
        for (std::string field; std::getline(s, field, ',');) f.push_back(field);
        if (f.size() != 8) {
            ADD_FAILURE() << "not a row: " << line;
            continue;
        }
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

}  // namespace astro::test
