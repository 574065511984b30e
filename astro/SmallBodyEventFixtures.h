#pragma once
// The reference rise, transit and set times of comets and asteroids and the
// Moon's day without a transit (astro/testdata/small_body_events.csv, written
// by tools/datagen/gen_small_body_events.py from PyEphem, Debian
// python3-ephem), with the elements of each body as the program reads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "astro/JulianDay.h"
#include "astro/OrbitElements.h"

namespace astro::test {

struct SmallBodyEvent {
    std::string kind;    // "comet", "asteroid", "moon"
    std::string name;
    std::string event;   // "rise", "transit", "set"
    double day_jd = 0;   // local civil midnight of the day
    std::optional<double> jd_local;  // the event, local civil Julian day; none that day
    double lat_deg = 0, lon_deg = 0, zone_h = 0;
    CometElements comet;
    AsteroidElements asteroid;
};

inline double FixtureNumber(const std::map<std::string, std::string>& row, const std::string& key) {
    const auto it = row.find(key);
    return it == row.end() || it->second.empty() ? 0.0 : std::stod(it->second);
}

inline std::vector<SmallBodyEvent> ReadSmallBodyEvents() {
    std::ifstream in(std::string(ZU_SOURCE_DIR) + "/astro/testdata/small_body_events.csv");
    std::vector<SmallBodyEvent> events;
    const auto split = [](const std::string& text) {
        std::vector<std::string> fields;
        std::istringstream s(text);
        for (std::string field; std::getline(s, field, ',');) fields.push_back(field);
        return fields;
    };
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header.empty()) {
            header = split(line);
            continue;
        }
        const std::vector<std::string> fields = split(line);
        std::map<std::string, std::string> row;
        for (std::size_t k = 0; k < header.size(); ++k) row[header[k]] = k < fields.size() ? fields[k] : "";
        SmallBodyEvent e;
        e.kind = row["kind"];
        e.name = row["name"];
        e.event = row["event"];
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        double s = 0;
        if (std::sscanf(row["date"].c_str(), "%d-%d-%d", &y, &mo, &d) != 3) ADD_FAILURE() << "no date: " << line;
        e.day_jd = DateToJD(y, mo, d, 0, 0, 0);
        if (row["local_time"] != "none") {
            if (std::sscanf(row["local_time"].c_str(), "%d-%d-%d %d:%d:%lf", &y, &mo, &d, &h, &mi, &s) != 6)
                ADD_FAILURE() << "no local time: " << line;
            e.jd_local = DateToJD(y, mo, d, h, mi, 0) + s / 86400.0;
        }
        e.lat_deg = FixtureNumber(row, "lat_deg");
        e.lon_deg = FixtureNumber(row, "lon_deg");
        e.zone_h = FixtureNumber(row, "zone_h");
        e.comet = {FixtureNumber(row, "T_jd"),     FixtureNumber(row, "q_au"),     FixtureNumber(row, "e"),
                   FixtureNumber(row, "peri_deg"), FixtureNumber(row, "node_deg"), FixtureNumber(row, "incl_deg"),
                   FixtureNumber(row, "H"),        FixtureNumber(row, "K"),        FixtureNumber(row, "equinox_year"),
                   e.name};
        e.asteroid = {FixtureNumber(row, "M0_deg"),   FixtureNumber(row, "peri_deg"),
                      FixtureNumber(row, "node_deg"), FixtureNumber(row, "incl_deg"),
                      FixtureNumber(row, "e"),        FixtureNumber(row, "a_au"),
                      FixtureNumber(row, "epoch_jd"), FixtureNumber(row, "H"),
                      FixtureNumber(row, "G"),        FixtureNumber(row, "equinox_year"),
                      e.name};
        events.push_back(e);
    }
    if (events.empty()) ADD_FAILURE() << "missing fixture small_body_events.csv";
    return events;
}

// The fixture's events of one body, in the file's order (rise, transit, set).
inline std::vector<SmallBodyEvent> SmallBodyEventsOf(const std::string& name) {
    std::vector<SmallBodyEvent> out;
    for (const SmallBodyEvent& e : ReadSmallBodyEvents())
        if (e.name == name) out.push_back(e);
    if (out.empty()) ADD_FAILURE() << "no fixture rows for " << name;
    return out;
}

// How far a time of ours may lie from the ephemeris's, seconds. Our places
// are geometric (no light time or aberration) and geocentric by default,
// PyEphem's apparent and topocentric: some tens of arcseconds apart, a few
// seconds of right ascension near the equator (Vesta's times come 3.5 s
// early). Near a pole an arcsecond is sec(dec) times more of right
// ascension: Hale-Bopp at -84 degrees and Siding Spring at +69 cross the
// meridian some 9 and 7 seconds early.
inline double ToleranceSeconds(const std::string& name) {
    return name == "C/1995 O1 (Hale-Bopp)" || name == "P/2004 V3 (Siding Spring)" ? 12.0 : 5.0;
}

}  // namespace astro::test
