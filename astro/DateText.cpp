/*
 * Builds the Korean date and time texts from a local Julian day. JDToDate splits the day into
 * calendar fields, NumberText and YearText turn each field into text, and the public functions
 * join them with the unit words and, for captions, a Julian day and a site name. ShortDateText
 * trims the blanks NumberText adds.
 */
#include "astro/DateText.h"

#include <cmath>
#include <cstdio>

#include "astro/AstroConstants.h"
#include "astro/JulianDay.h"
#include "astro/TextFormat.h"

namespace astro {

std::string PlainNumberText(double value) {
    if (std::isnan(value)) return "NaN";
    // Also catches -0.0, which %.15g would print as "-0".
    if (value == 0.0) return "0";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string NumberText(double value) {
    const std::string text = PlainNumberText(value);
    // Values that are not negative, -0.0 included, get one leading blank so they line up with
    // negative ones.
    return value < 0.0 ? text : " " + text;
}

std::string YearText(double year) {
    if (year > 0.0) return NumberText(year);
    return "기원전 " + PlainNumberText(std::fabs(year) + 1.0);
}

namespace {

std::string DateTimeBody(const CalendarDate& d, bool with_seconds) {
    std::string text = YearText(d.year) + "년" + NumberText(d.month) + "월" + NumberText(d.day) + "일 " +
                       NumberText(d.hour) + "시" + NumberText(d.minute) + "분";
    if (with_seconds) text += NumberText(d.second) + "초";
    return text;
}

}  // namespace

std::string DateTimeJDText(double jd_local, bool with_seconds, double current_jd,
                           const std::string& site_name) {
    char jd_text[64];
    std::snprintf(jd_text, sizeof jd_text, "%.6f", current_jd);
    const std::string body = DateTimeBody(JDToDate(jd_local), with_seconds);
    return " - " + body + " JD: " + jd_text + "  " + site_name;
}

std::string DateJDText(double jd_local, double current_jd, const std::string& site_name) {
    const CalendarDate d = JDToDate(jd_local);
    // Rounds to two decimals under the current rounding mode, so 2460371.456 becomes 2460371.46;
    // the shortest form is then printed, so 2460371.5 shows one decimal.
    const double rounded = std::nearbyint(current_jd * 100.0) / 100.0;
    return YearText(d.year) + "년" + NumberText(d.month) + "월" + NumberText(d.day) + "일(" + "JD: " +
           PlainNumberText(rounded) + ")에 " + site_name + "에서";
}

std::string DateTimeText(double jd_local, bool with_seconds) {
    return DateTimeBody(JDToDate(jd_local), with_seconds);
}

std::string ShortDateText(double jd_local, int mode) {
    const CalendarDate d = JDToDate(jd_local);
    std::string text;
    switch (mode) {
        case 0: text = NumberText(d.month) + "월" + NumberText(d.day) + "일 "; break;
        case 1: {
            // Seconds become a fraction of the minute so that NearestMinuteOfDay can round
            // 10:19:40 up to 10시 20분 while keeping the result inside the day.
            const MinuteReading clock = NearestMinuteOfDay(d.hour, d.minute + d.second / kSecondsPerMinute);
            text = NumberText(clock.hours) + "시" + NumberText(clock.minutes) + "분";
            break;
        }
        case 2: text = NumberText(NearestHourOfDay(d.hour + (d.minute + d.second / 60.0) / 60.0)) + "시"; break;
        case 3: text = YearText(d.year) + "년" + NumberText(d.month) + "월" + NumberText(d.day) + "일"; break;
        default: return "";
    }
    // Removes the blank NumberText puts before the first number, and in mode 0 the one after 일.
    return TrimBlanks(text);
}

}  // namespace astro
