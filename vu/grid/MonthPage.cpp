/*
 * Builds the frame of one month and the five texts of each day cell, which the saved and printed
 * outputs share with the screen grid. MonthFrameOf fixes the noon Julian days of 1 January and of
 * the month's first and last days, the first weekday and the reform gap. DayOfMonth and
 * DayColourClass label and colour a cell from that frame. MonthDayLines joins the lunar date, the
 * tide or stem-branch text, the special days and the rise and set times. ListMonthPhenomena fills
 * the event lists in state that the special-day line reads, so the caller runs it first, as
 * PrintMonthGrid does.
 */
#include "vu/grid/MonthPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/AstroConstants.h"
#include "astro/TextFormat.h"
#include "calendar/CalendarPhenomena.h"
#include "calendar/CalendarState.h"
#include "calendar/LunarYear.h"
#include "calendar/RiseSet.h"
#include "calendar/TimeBase.h"
#include "vu/grid/CellText.h"
#include "vu/grid/MonthGrid.h"

namespace vu {

int WeekdayOf(double jd) {
    // nearbyint snaps jd to a whole day first. For example, 2451545 + 1 = 2451546, and 2451546 mod
    // 7 = 6, which is Saturday.
    int w = static_cast<int>(std::fmod(std::nearbyint(jd + 1), 7.0));
    // fmod keeps the sign of the dividend, so negative Julian days give -6..-1, and adding 7 maps
    // these into 0..6.
    if (w < 0) w += 7;
    return w;
}

MonthFrame MonthFrameOf(int year, int month) {
    MonthFrame f;
    f.year = year;
    // A month outside 1..12 is treated as the nearest valid month, as the header states.
    f.month = std::clamp(month, 1, 12);
    f.jan1_jd = calendar::JulianDay(year, 1, 1, 12);
    const calendar::MonthDays days = calendar::MonthDaysOf(year, f.month);
    f.first_jd = days.first_jd;
    f.last_jd = days.last_jd;
    f.first_weekday = WeekdayOf(f.first_jd);
    // Applies only when the month straddles the reform start. gap records the ten dropped day
    // numbers, which DayOfMonth adds back for days from the reform on.
    if (f.first_jd < astro::kGregorianStartJD && f.last_jd > astro::kGregorianStartJD) {
        f.gap = 10;
        f.last_jd -= 9;
    }
    return f;
}

void ListMonthPhenomena(calendar::CalendarState& state, const MonthFrame& frame) {
    calendar::ListPlanetPhenomena(frame.first_jd - 30, frame.last_jd + 30, state.settings.TZ, calendar::DeltaTRuleOf(state.settings),
                        state.EventJD, state.EventName);
}

int DayOfMonth(const MonthFrame& frame, double jd) {
    // Outside the reform month, gap is 0 and the result is just jd - first_jd + 1. In October
    // 1582, the day first_jd + 4, on or after the reform start, gives 4 + 1 + 10 = 15.
    const double day = jd - frame.first_jd + 1 + (jd >= astro::kGregorianStartJD ? frame.gap : 0);
    return static_cast<int>(std::nearbyint(day));
}

DayLines MonthDayLines(const calendar::CalendarState& state, const MonthFrame& frame, double jd) {
    const calendar::CalendarSettings& cs = state.settings;
    DayLines d;
    std::int16_t lunar_year = 0, leap_flag = 0;
    std::uint8_t lunar_month = 0, lunar_day = 0;
    // If no lunar date is found, the year, month and day stay 0 and the lunar date text is empty.
    const bool has_lunar = calendar::GetLunarDate(state.lunar_months, jd, lunar_year, lunar_month, lunar_day, leap_flag);
    const bool leap = leap_flag != 0;
    std::string lunar = has_lunar ? LunarDateText(lunar_year, lunar_month, lunar_day, leap) : "";
    // The slash is always appended, so a day without a lunar date still shows "/" followed by its
    // stem-branch.
    lunar += "/";
    // The tide text needs both Tidal and a lunar date; otherwise the day's stem-branch follows the
    // slash.
    lunar += cs.Tidal != 0 && has_lunar
                 ? CellTideText(state.lunar_months, lunar_year, lunar_month, lunar_day, leap, cs.Tidal)
                 : GetIljin(jd);
    // The zone in force on this day is used for both the special days and the rise and set times.
    const double zone = calendar::ZoneInForce(state, jd);
    // MakeCellSDStr also writes the day's kind and the user's own name spans into d through its
    // out-parameters.
    const std::string special =
        MakeCellSDStr(state, jd, lunar_year, lunar_month, lunar_day, leap, cs.DispType, zone, frame.jan1_jd, d.kind,
                      &d.own_names);
    std::string sun, moon;
    // sun and moon stay empty unless ShowRST is set, so their lines come out blank.
    if (cs.ShowRST) {
        const calendar::DeltaTRule rule = calendar::DeltaTRuleOf(cs);
        sun = calendar::RiseSetDay(cs.LON, cs.LAT, jd, zone, calendar::kRiseSetKindSun, calendar::kRiseSetSun, cs.RSP, cs.CalcOBSHT, cs.ObsHT, rule);
        moon = calendar::RiseSetDay(cs.LON, cs.LAT, jd, zone, calendar::kRiseSetKindMoon, calendar::kRiseSetMoon, cs.RSP, cs.CalcOBSHT, cs.ObsHT,
                          rule);
    }
    // The special-day line is trimmed together with own_names so the spans still mark the user's
    // names. d.special and d.lunar below keep the untrimmed text for the tip.
    d.lines = {std::to_string(DayOfMonth(frame, jd)), TrimKeepingSpans(special, d.own_names), astro::TrimBlanks(lunar), astro::TrimBlanks(sun),
               astro::TrimBlanks(moon)};
    d.special = special;
    d.lunar = lunar;
    return d;
}

int DayColourClass(int column, std::uint8_t kind) {
    // Column 1 (Sunday) is red and column 7 (Saturday) is blue. Kind 1 or 3 turns a cell red in
    // any column, Saturday included.
    int c = column == 1 ? 1 : column == 7 ? 2 : 0;
    if (kind == 1 || kind == 3) c = 1;
    return c;
}

std::string EraYearText(int year, int digits) {
    // Year 0 becomes BC 1 and -1 becomes BC 2. With digits 4, year 0 gives "BC0001" and 33 gives
    // "AD0033".
    std::string number = std::to_string(year > 0 ? year : std::abs(year) + 1);
    if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return (year > 0 ? "AD" : "BC") + number;
}

}  // namespace vu
