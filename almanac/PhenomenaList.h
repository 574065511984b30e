#pragma once
// The phenomena of a period: conjunctions and oppositions of Mercury to
// Neptune, stations of Mercury to Saturn, greatest elongations of Mercury and
// Venus, and the Moon's quarters, ascending in time.
#include <string>
#include <vector>

#include "almanac/CalendarServices.h"

namespace almanac {

enum class PhenomenaStatus {
    Listed,     // the outputs hold the period's rows (one row (0, "") when none)
    Unchanged,  // to <= from: the outputs keep what they held
    Refused,    // period of 51 years of 365.25 days or more: message shown
};

// How the rows of one event, found from two overlapping scan steps, are
// told apart; of such rows only the last in time order stays.
enum class DuplicateRule {
    SameTextWithinMilliDay,  // one text, less than 0.001 day apart
    EqualTimes,              // the same time to the bit
};

// How a Moon row's local time is rounded to 4 decimals of a day.
enum class HalfRounding {
    AwayFromZero,
    ToEven,
};

struct PhenomenaRules {
    DuplicateRule duplicates;
    HalfRounding moon_rounding;
};

// Rows from from_jd to to_jd inclusive, ascending in time (rows of one time
// keep the scan's order). Planetary rows carry the series' JDE unchanged;
// Moon rows a Julian day of UT, found by services.LunarPhaseTime in zone_h
// (the zone in force) and rounded to 4 decimals of a local day. The caller
// adds the zone to every row. A failed Moon solve adds no row. Refused and
// Unchanged leave the outputs as they were.
PhenomenaStatus ScanPhenomena(double from_jd, double to_jd, double zone_h, const CalendarServices& services,
                              const PhenomenaRules& rules, std::vector<double>& times,
                              std::vector<std::string>& texts);

// The sky program's list: rows of one text within 0.001 day are one event,
// Moon times rounded half away from zero; a refused period empties the
// outputs.
PhenomenaStatus ListPlanetPhenomena(double from_jd, double to_jd, double zone_h, const CalendarServices& services,
                                    std::vector<double>& times, std::vector<std::string>& texts);

}  // namespace almanac
