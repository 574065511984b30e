#pragma once
// Text forms of angles, times and dates for the status bar, chart labels,
// information windows and printed charts; splitters and parsers of angle,
// date and time texts; the default chart-file name. Angles are in degrees,
// hours are degrees / 15. Numbers without a format are written in their
// shortest form without a leading blank. Exactly 375 (kNoValue) means "no
// value" where a formatter says so.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace astro {

// The numeric value at the start of a text: leading blanks and tabs skipped,
// an optional sign, digits with one decimal point and an optional exponent;
// reading stops at the first character that cannot continue the number.
// nullopt when the text does not start with a number, or when the number is
// out of a double's range either way: too large (1e999) or too small to be
// told from 0 (1e-999).
std::optional<double> LeadingNumber(std::string_view text);
// The same, 0 when there is none: the leading-number rule of typed boxes and
// data fields.
double ParseLeadingNumber(std::string_view text);

// The text without its leading blanks (spaces, not line ends or tabs); a view
// of the argument.
std::string_view TrimLeadingBlanks(std::string_view text);
// The text without its leading and trailing blanks, as a text of its own (so
// it outlives a temporary argument).
std::string TrimBlanks(std::string_view text);
// The same as a view of the argument.
std::string_view TrimBlanksView(std::string_view text);

// ASCII letters upper-cased, every other byte kept (Korean text of either
// encoding untouched), whatever the locale.
inline char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string UpperAscii(std::string_view text);

// A number written by a digit pattern: "0" a digit always, "#" a digit only
// where significant, the first "." the decimal point, every other character
// printed as it stands. The value is rounded to the pattern's decimals,
// halves away from zero (of its 15-digit decimal form, so 1.005 "0.00" gives
// "1.01"); integer digits beyond the pattern's places are all written; "-"
// leads a negative value unless it rounds to 0. A non-finite value gives "".
// 1 "0.0#" -> "1.0", 1.257 "0.0#" -> "1.26", 7 "0000" -> "0007",
// 5 "00 " -> "05 ", 0.5 "#0.00" -> "0.50", 0.5 "#.00" -> ".50".
std::string FormatDigitPattern(double value, std::string_view pattern);

// The sexagesimal forms below with a decimal of seconds round the seconds to
// that decimal first and carry what that gives: rounded seconds of 60 into the
// minutes, 60 minutes into the hours or degrees, so no form ever shows 60
// seconds or 60 minutes (0.85 degrees less a hundredth of a second is
// "0도 51분 0.0초", not "0도 50분 60.0초"). The whole-second Korean forms cut
// the seconds instead, as a clock does: 23:59:59.6 is still "23시 59분 59초".
//
// "5시 34분 31초" for 83.63 (mode 2: "5시 34분 31.2초"): whole seconds cut
// (mode 2: rounded to one decimal, carried, and a carry up to 24 hours gives 0
// hours, so 359.9999999 is "0시 0분 0.0초"); hours truncated toward zero with
// the sign of the angle, minutes and seconds of its size; 375 gives "--".
std::string FormatHmsKorean(double angle_deg, int mode);
// A time of day to the second as the event times are shown with seconds:
// whole hours, minutes and seconds, each cut and never rounded, so a time of
// the day never reads as the next day's start (23:59:59.6 is 23:59:59). The
// seconds are counted with a millisecond's nudge, so that a time met exactly
// (09:05:00 as a Julian day, which binary fractions leave a hair short) is
// not cut a second early; a time of the day (below 24 hours) reads 23:59:59
// at the latest, one of 24 hours or more keeps its hours. hours_of_day is 0
// or more.
struct ClockReading {
    double hours, minutes, seconds;
};
ClockReading ReadClock(double hours_of_day);
// The clock reading of a Julian day's time of day (the day begins at its
// midnight, jd + 0.5 whole).
ClockReading ReadClockOfJD(double jd);
// The hour an hour mark shows for a time of day (hours, 0 to below 24): the
// nearest, halves to even (09:30 is 9, 09:31 is 10), but never past the
// day: from 23:30 on it is 23, not the next day's 24.
double NearestHourOfDay(double hours_of_day);
// The hour and minute a time shown to the minute reads, from its whole hours
// (0 or more) and the minutes past them (0 to below 60, with their
// fraction): the nearest minute, halves to even (06:28.5 is 06:28, 06:29.5
// is 06:30), but never past the day: a time of the day from 23:59:30 on is
// 23:59, not the next day's 24:00; one of 24 hours or more keeps its hours.
struct MinuteReading {
    double hours, minutes;
};
MinuteReading NearestMinuteOfDay(double hours, double minutes);

// "06시 30분" for 97.5, the angle's hours to the nearest minute, never past
// the day (NearestMinuteOfDay; mode 1: the minutes then down to a multiple of
// 5); an hour of 24 (given 24 hours or more) reads 00; 375 or any negative
// value gives "--".
std::string FormatClockKorean(double angle_deg, int mode);
// "5h34m 31.2s" for 83.63, "6h" for 90: seconds rounded to one decimal and
// left out when that is 0; hours beyond 23 become 0.
std::string FormatHmsLatin(double angle_deg);
// "-5도 30분 0초" for -5.5 (mode 2: seconds with one decimal): "-" for a
// negative angle, even one whose size shows as 0 ("-0도 0분 0초"), then the
// size's degrees, minutes and seconds, cut to whole seconds (mode 2: rounded
// and carried, a carry up to 360 degrees giving 0).
std::string FormatDmsKorean(double angle_deg, int mode);
// "23°26′21.4″" for 23.4392911, "10°" for 10: seconds rounded to one decimal
// and left out when that is 0; the sign as in FormatDmsKorean; 360 degrees or
// more become 0.
std::string FormatDmsSymbol(double angle_deg);
// "zu20160227..." style file name without extension: year "년" month "월"
// day "일" hour "시" minute "분" "_" site; no blanks and no path separators.
std::string MakeChartFileName(double jd_local, const std::string& site_name);

// "2016년 2월 27일"; a year up to 0 is written "기원전 " and |Y| + 1.
std::string FormatDateKorean(double jd_local);

// For every entry whose HR equals hr: Name "(" Name2 ")"; the last match wins;
// "" when none. Entry is any record with fields HR, Name and Name2.
template <class Entry>
std::string LookupNameTable(const std::vector<Entry>& list, int hr) {
    std::string result;
    for (const Entry& entry : list)
        if (entry.HR == hr) result = entry.Name + "(" + entry.Name2 + ")";
    return result;
}
// Eastern name ", " western name of one bright star.
template <class Entry>
std::string FormatStarNames(const std::vector<Entry>& eastern, const std::vector<Entry>& western, int hr) {
    return LookupNameTable(eastern, hr) + ", " + LookupNameTable(western, hr);
}

// Degrees from sign, degree, minute and second texts (leading-number rule);
// the sign text "-" makes the whole value negative.
double DmsTextToDegrees(std::string_view sign, std::string_view degrees, std::string_view minutes,
                        std::string_view seconds);
// |angle| split into whole degrees, whole minutes and seconds rounded to
// second_decimals places (those the caller shows, 0 to 4), with the carries of
// the rounded seconds and of the minutes; degrees of 360 or more are reduced
// by 360. An angle that is not a number or beyond 1e9 degrees gives zeros.
void SplitDegreesDms(double angle_deg, int second_decimals, int& degrees, int& minutes, float& seconds);
// Norm360(angle) / 15 split into hours, minutes and seconds the same way;
// hours of 24 or more are reduced by 24.
void SplitDegreesHms(double angle_deg, int second_decimals, int& hours, int& minutes, float& seconds);
// "20150130.4312" (year of any length and sign, two-digit month and day, day
// fraction) -> local Julian day of that instant.
double ParseCometDate(std::string_view text);
// "2015 1 30" -> Julian day of that date at 0 h.
double ParseEpochDate(std::string_view text);

}  // namespace astro
