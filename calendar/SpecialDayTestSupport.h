#pragma once
// For tests and the fuzz seeds: special days made as the user's table holds
// them once the displayed year is prepared.
#include <cstdint>
#include <string>

#include "calendar/SpecialDays.h"
#include "calendar/TimeBase.h"

namespace calendar::test {

// A special day of the solar calendar on year-month-day (`year` may be
// EveryYear), its Julian day at that date's noon; `kind` 0, kSDayHoliday or
// kSDayHighlight.
inline SDayRecord SolarSDay(int year, int month, int day, const std::string& name, std::uint8_t kind) {
    SDayRecord r;
    r.jd = JulianDay(year, month, day, 12);
    r.year = static_cast<std::int16_t>(year);
    r.month = static_cast<std::int16_t>(month);
    r.day = static_cast<std::int16_t>(day);
    r.name = name;
    r.kind = kind;
    return r;
}

}  // namespace calendar::test
