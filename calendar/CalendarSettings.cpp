/*
 * Derives values from the settings: the default font sizes for the rise/set switch, the strict and
 * leading readings of a setting's text, and a year's summer-time period with the zone and clock
 * shift it gives. The summer dates come from S1..S4 read as leading numbers at noon of the year
 * asked for. Each time is judged against the period of its own year.
 */
#include "calendar/CalendarSettings.h"

#include "astro/AstroConstants.h"
#include "calendar/TimeBase.h"
#include "skydata/ConfigStore.h"

namespace calendar {

CalFontSlots DefaultCalFontSlots(bool show_rst) {
    CalFontSlots slots;
    slots[0].size = 16;
    slots[1].size = show_rst ? 20 : 25;
    for (std::size_t i = 2; i < slots.size(); ++i) slots[i].size = show_rst ? 10 : 11;
    return slots;
}

std::optional<double> SettingNumber(std::string_view text) {
    // A text with anything after its number, such as "7x", is refused whole rather than read as 7.
    return skydata::IsWholePlainNumber(text) ? skydata::ParsePlainNumber(text) : std::nullopt;
}

bool SettingTextFits(std::string_view text, SettingRange range) {
    const std::optional<double> value = SettingNumber(text);
    return value && range.Holds(*value);
}

double LeadingSettingNumber(std::string_view text) { return skydata::PlainNumberOrZero(text); }

SummerDays SummerDaysOfYear(const CalendarSettings& s, double year) {
    // The bounds sit at noon, so the last day counts only up to 12:00; 9/15 13:00 is already
    // outside.
    return {JulianDay(year, LeadingSettingNumber(s.S1), LeadingSettingNumber(s.S2), 12, 0, 0),
            JulianDay(year, LeadingSettingNumber(s.S3), LeadingSettingNumber(s.S4), 12, 0, 0)};
}

SummerDays SummerDaysFor(const CalendarSettings& s, double jd) { return SummerDaysOfYear(s, YearOfJD(jd)); }

bool InSummerTime(const SummerDays& summer, double jd) {
    // An empty or reversed period wraps over the new year. With 10/4 to 4/5, a time counts on or
    // after 10/4 or on or before 4/5 of its year, so 7/1 is outside and 2/1 inside.
    if (summer.start_jd <= summer.end_jd) return summer.start_jd <= jd && jd <= summer.end_jd;
    return jd >= summer.start_jd || jd <= summer.end_jd;
}

double ZoneInForce(const CalendarSettings& s, const SummerDays& summer, double jd) {
    return InSummerTime(summer, jd) ? s.TZ + s.FH : s.TZ;
}

double OnClockInForce(const CalendarSettings& s, double jd_local) {
    // FH / 24 turns hours into a day fraction: FH 1.5 adds 0.0625 day.
    return InSummerTime(SummerDaysFor(s, jd_local), jd_local) ? jd_local + s.FH / astro::kHoursPerDay : jd_local;
}

}  // namespace calendar
