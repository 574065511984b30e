/*
 * Converts between Julian days and calendar fields, formats times and dates as the calendar's
 * Korean text, and supplies Delta T and the TT instant. Each date goes through CalendarDateOf,
 * which splits a Julian day at midnight and keeps the day fraction; JDToCalendar then floors
 * hours, minutes and seconds. DeltaTSeconds either returns the rule's fixed value or evaluates
 * piecewise polynomials at a decimal year, and CalcJDE adds it to UT.
 */
#include "calendar/TimeBase.h"

#include <cmath>

#include "astro/AstroConstants.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/TextFormat.h"
#include "calendar/CalendarSettings.h"

namespace calendar {
namespace {


// The date of jd with the day's fraction, not rounded (astro::JDToDate
// rounds the time to the millisecond first).
void CalendarDateOf(double jd, double& year, double& month, double& day_with_fraction) {
    // Julian days start at noon, so adding 0.5 splits at midnight: jd 2451545.0 gives z 2451545
    // and f 0.5, noon of that day.
    const double z = std::floor(jd + 0.5);
    const double f = (jd + 0.5) - z;
    astro::DateOfDayNumber(z, year, month, day_with_fraction);
    day_with_fraction += f;
}

std::string TwoDigits(double value) {
    const std::string text = astro::PlainNumberText(value);
    // Prefixes one zero below 10, so 7 becomes 07.
    return value < 10.0 ? "0" + text : text;
}

// Delta T of the Five Millennium Canon for a decimal year, without the lunar term.
double CanonDeltaT(double y) {
    // Each branch is a polynomial in seconds over its own span of decimal years, tested from the
    // earliest span upward.
    if (y < -500) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (y < 500) {
        const double u = y / 100;
        return 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053 + u * (-0.1798452 +
               u * (0.022174192 + u * 0.0090316521)))));
    }
    if (y < 1600) {
        const double u = (y - 1000) / 100;
        return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 +
               u * (-0.005050998 + u * 0.0083572073)))));
    }
    if (y < 1700) {
        const double t = y - 1600;
        return 120 - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129;
    }
    if (y < 1800) {
        const double t = y - 1700;
        return 8.83 + 0.1603 * t - 0.0059285 * t * t + 0.00013336 * t * t * t - std::pow(t, 4) / 1174000;
    }
    if (y < 1860) {
        const double t = y - 1800;
        return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 +
               t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) - 0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.2 + 0.84493 * t - 0.0761 * t * t + 0.0020936 * std::pow(t, 3);
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - std::pow(t, 3) / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3) +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    // Between 2050 and 2150 the last term shrinks to zero at 2150, where this piece meets the
    // next.
    if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

}  // namespace

double JulianDay(double year, double month, double day, double hour, double minute, double second) {
    return astro::DateToJD(year, month, day, hour, minute, second);
}

void JDToCalendar(double jd, double& year, double& month, double& day, double& hour, double& minute,
                  double& second) {
    double day_with_fraction;
    CalendarDateOf(jd, year, month, day_with_fraction);
    // Each field is floored, not rounded, so 59.9 seconds reads as 59.
    day = std::floor(day_with_fraction);
    const double h = (day_with_fraction - day) * astro::kHoursPerDay;
    hour = std::floor(h);
    minute = std::floor((h - hour) * 60.0);
    second = std::floor(((h - hour) * 60.0 - minute) * 60.0);
}

double YearOfJD(double jd) {
    double year, month, day;
    CalendarDateOf(jd, year, month, day);
    return year;
}

bool SameMinute(double jd, double year, double month, double day, double hour, double minute, double) {
    double y, mo, d, h, mi, s;
    JDToCalendar(jd, y, mo, d, h, mi, s);
    // Seconds from 30 up count towards the next minute; the trailing seconds parameter is ignored.
    if (s >= 30) mi += 1;
    return y == year && mo == month && d == day && h == hour && mi == minute;
}

int LongestMonthDays(int month) {
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February counts 29 here; month must be 1 to 12 for the index.
    return kDays[month - 1];
}

MonthDays MonthDaysOf(double year, int month) {
    const int length = LongestMonthDays(month);
    MonthDays days;
    days.first_jd = JulianDay(year, month, 1, 12);
    days.last_jd = days.first_jd + length - 1;
    // If noon of day length leaves the month, as February 29 of a common year becomes March 1, the
    // last day steps back one.
    if (!SameMinute(days.last_jd, year, month, length, 12, 0, 0)) days.last_jd -= 1;
    return days;
}

std::string HourText(double jd) {
    double y, mo, d, h, mi, s;
    JDToCalendar(jd, y, mo, d, h, mi, s);
    // NearestHourOfDay receives the time as decimal hours that include minutes and seconds.
    return "(" + TwoDigits(astro::NearestHourOfDay(h + (mi + s / 60.0) / 60.0)) + "시)";
}

std::string TimeText(double jd) {
    double y, mo, d, h, mi, s;
    JDToCalendar(jd, y, mo, d, h, mi, s);
    const astro::MinuteReading clock = astro::NearestMinuteOfDay(h, mi + s / 60.0);
    return TwoDigits(clock.hours) + ":" + TwoDigits(clock.minutes);
}

std::string FormatDateKorean(double jd) {
    double y, mo, d, h, mi, s;
    JDToCalendar(jd, y, mo, d, h, mi, s);
    return astro::YearText(y) + "년" + astro::NumberText(mo) + "월" + astro::NumberText(d) + "일";
}

DeltaTRule DeltaTRuleOf(const CalendarSettings& settings) {
    return {settings.DT, LeadingSettingNumber(settings.dTValue)};
}

double DeltaTSeconds(double jd_ut, const DeltaTRule& rule) {
    if (rule.fixed) return rule.fixed_s;
    double year, month, day, hour, minute, second;
    JDToCalendar(jd_ut, year, month, day, hour, minute, second);
    // January 16 of 2000 gives 2000 + (1 + 16/30 - 0.5)/12, about 2000.086.
    const double y = year + (month + day / 30.0 - 0.5) / 12.0;
    // The subtracted term is zero at 1955 and grows with the square of the distance: y 2055 takes
    // off 0.129 s.
    return CanonDeltaT(y) - 0.000012932 * (y - 1955) * (y - 1955);
}

double CalcJDE(double jd_ut, const DeltaTRule& rule) {
    // Delta T seconds become days, so 69 s adds about 0.000799 days.
    return jd_ut + DeltaTSeconds(jd_ut, rule) / astro::kSecondsPerDay;
}

}  // namespace calendar
