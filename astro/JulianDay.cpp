/*
 * Converts between calendar instants and Julian days and computes mean sidereal time. JDToDate
 * rounds the time of day to the millisecond, splits off the day number for DateOfDayNumber and
 * derives the clock from whole milliseconds; StepJD keeps jd on the same millisecond grid. CalcLST
 * turns local civil time into UT, finds the civil midnight before it with RoundToHalf, and adds
 * the sidereal turn since then to GMST0 of that midnight. GMST0 and GMST share the quadratic and
 * cubic terms through MeanSiderealAngle.
 */
#include "astro/JulianDay.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"

namespace astro {

namespace {
constexpr double kMsPerDay = 1000 * kSecondsPerDay;

// The mean sidereal angle, degrees, not reduced: its linear part (the angle
// at J2000.0 and the turn since) with the quadratic and cubic terms of t,
// Julian centuries of UT from J2000.0, which the 0 h and the any-instant forms
// share.
double MeanSiderealAngle(double linear_deg, double t) {
    return linear_deg + 0.000387933 * t * t - t * t * t / 38710000.0;
}

// Compares year, then month, then day: 1582-11-01 is Gregorian by its month, while 1582-10-04 is
// Julian.
bool IsGregorianDate(double year, double month, double day) {
    if (year > 1582) return true;
    if (year < 1582) return false;
    if (month > 10) return true;
    return month == 10 && day >= 5;
}
}  // namespace

double DateToJD(double year, double month, double day, double hour, double minute, double second) {
    const double hours = minute / kMinutesPerHour + hour + second / kSecondsPerHour;
    // g switches on the Gregorian century correction c and the constant 2.
    const double g = IsGregorianDate(year, month, day) ? 1.0 : 0.0;
    const double a = -std::floor(7.0 * (year + std::floor((month + 9.0) / 12.0)) / 4.0);
    const double sigma = month >= 9 ? 1.0 : -1.0;
    const double y1 = std::floor(year + sigma * std::floor(std::fabs(month - 9.0) / 7.0));
    const double c = -std::floor(3.0 * (std::floor(y1 / 100.0) + 1.0) / 4.0);
    // Worked case, 2000-01-01 12 h: a = -3500, y1 = 1999, c = -15, floor(275 / 9) = 30, so 734000
    // - 3500 + 30 + 1 - 15 + 1721027 + 2 - 0.5 + 0.5 = 2451545.
    return 367.0 * year + a + std::floor(275.0 * month / 9.0) + day + g * c + 1721027.0 + 2.0 * g -
           0.5 + hours / kHoursPerDay;
}

void DateOfDayNumber(double z, double& year, double& month, double& day) {
    double a = z;
    // From the Gregorian start, alpha adds back the century leap days that the Gregorian calendar
    // drops.
    if (z >= kGregorianStartJD) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - std::floor(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double c = std::floor((b - 122.1) / kDaysPerJulianYear);
    const double d = std::floor(kDaysPerJulianYear * c);
    const double e = std::floor((b - d) / 30.6001);
    day = b - d - std::floor(30.6001 * e);
    // e counts months from March (4) to February (15), which puts the leap day at the end of the
    // count.
    month = e < 14.0 ? e - 1.0 : e - 13.0;
    // January and February come out of the next count year, hence 4715 instead of 4716.
    year = month > 2.0 ? c - 4716.0 : c - 4715.0;
}

void JDToDate(double jd, double& year, double& month, double& day, double& hour, double& minute,
              double& second) {
    // Non-finite input would make floor and nearbyint meaningless, so every part is NaN.
    if (!std::isfinite(jd)) {
        year = month = day = hour = minute = second = std::nan("");
        return;
    }
    double z = std::floor(jd + 0.5);
    // 23:59:59.9999 rounds to a full 86 400 000 ms; the carry below turns that into 0 h of the
    // next date instead of 24 h.
    double ms = std::nearbyint((jd + 0.5 - z) * kMsPerDay);
    if (ms >= kMsPerDay) {
        z += 1.0;
        ms -= kMsPerDay;
    }
    DateOfDayNumber(z, year, month, day);
    // Only whole milliseconds remain, so each floor is exact; fractions of a second are dropped.
    hour = std::floor(ms / 3600000.0);
    minute = std::floor((ms - hour * 3600000.0) / 60000.0);
    second = std::floor((ms - hour * 3600000.0 - minute * 60000.0) / 1000.0);
}

double UtFromLocal(double jd_local, double zone_h) { return jd_local - zone_h / kHoursPerDay; }

double LocalFromUt(double jd_ut, double zone_h) { return jd_ut + zone_h / kHoursPerDay; }

double StepJD(double jd, double days) {
    // Non-finite values pass through as a plain sum.
    if (!std::isfinite(jd) || !std::isfinite(days)) return jd + days;
    const double whole = std::floor(jd);
    const double whole_days = std::trunc(days);
    // Only the fractional day and the fractional step are rounded, which keeps the count under two
    // days: from 2451544.5 a step of 1/24 gives ms = 46 800 000 and jd 2451544 + 0.541666….
    const double ms = std::nearbyint((jd - whole) * kMsPerDay + (days - whole_days) * kMsPerDay);
    return whole + whole_days + ms / kMsPerDay;
}

CalendarDate JDToDate(double jd) {
    CalendarDate d;
    JDToDate(jd, d.year, d.month, d.day, d.hour, d.minute, d.second);
    return d;
}

double JDToYear(double jd) { return JDToDate(jd).year; }

bool IsSameDate(double jd, double year, double month, double day) {
    const CalendarDate d = JDToDate(jd);
    return d.year == year && d.month == month && d.day == day;
}

double RoundToHalf(double jd) {
    const double whole = std::floor(jd);
    // A fraction of exactly 0.5 is itself a midnight; for -0.2, floor is -1 and the fraction 0.8,
    // giving -0.5.
    return jd - whole >= 0.5 ? whole + 0.5 : whole - 0.5;
}

double GMST0(double jd_ut0) {
    const double t = (jd_ut0 - kJ2000) / kDaysPerJulianCentury;
    // At 0 h, the daily turn is folded into 36000.77 degrees per century of whole turns' excess;
    // GMST instead uses the full sidereal rate on the exact days.
    return Norm360(MeanSiderealAngle(100.46061837 + 36000.770053608 * t, t));
}

double GMST(double jd_ut) {
    const double t = (jd_ut - kJ2000) / kDaysPerJulianCentury;
    return Norm360(MeanSiderealAngle(280.46061837 + kSiderealRateDegPerDay * (jd_ut - kJ2000), t));
}

double CalcLST(double jd_local, double lon_east_deg, double zone_h) {
    const double u = UtFromLocal(jd_local, zone_h);
    const double j0 = RoundToHalf(u);
    // The sidereal angle at the preceding 0 h UT, plus the sidereal rate over the UT hours since
    // then, plus the east longitude; Norm360 and the division by 15 give hours 0..24.
    const double theta = (u - j0) * kHoursPerDay * kSiderealRateDegPerHour + GMST0(j0) + lon_east_deg;
    return Norm360(theta) / kDegreesPerHour;
}

}  // namespace astro
