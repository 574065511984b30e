#pragma once
// The settings file of the track cache's fuzz target and of its seed: a
// track (Mars, daily, 2001 points from 2008 May 20) long enough to be kept
// in the user folder's "PathCache.dat", seen at the chart time of its middle.
#include <cstdio>
#include <string>
#include <utility>

#include "astro/JulianDay.h"

namespace tools::fuzz {

inline std::string TrackSettingsText() {
    const double start = astro::DateToJD(2008, 5, 20, 0, 0, 0);
    char first[32], last[32], now[32];
    std::snprintf(first, sizeof first, " %.1f", start);
    std::snprintf(last, sizeof last, " %.1f", start + 2000);
    std::snprintf(now, sizeof now, " %.4f", start + 1000.75);
    const std::pair<const char*, std::string> entries[] = {
        {"jd", now},        {"synctime", "false"}, {"SetPath1", first}, {"SetPath2", last},
        {"SetPath4", " 1"}, {"SetPath5", " 100"},  {"SetPath8", "D"},   {"SetPath11", "true"},
        {"PathObj", "P3\r\n"}, {"ViewPath", "true"}, {"mfov", " 180"},
    };
    std::string text;
    for (const auto& [key, value] : entries) {
        text.append("[").append(key).append("]").append(value);
        text.append("[/").append(key).append("]\r\n");
    }
    return text;
}

}  // namespace tools::fuzz
