#include "astro/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "platform/TextFile.h"

namespace astro {

namespace {

// Characters first..last (1-based, inclusive) of a text; empty where out of range.
std::string_view Mid(std::string_view text, long first, long count) {
    if (count <= 0) return {};
    long begin = first - 1;
    long end = begin + count;
    if (begin < 0) begin = 0;
    if (end > static_cast<long>(text.size())) end = static_cast<long>(text.size());
    if (begin >= end) return {};
    return text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

std::string OneDecimal(double value) { return FormatDigitPattern(value, "#0.0"); }

std::string TwoDigits(double value) { return FormatDigitPattern(value, "00"); }

// Angles beyond this (or not numbers) split into zeros rather than overflow the whole parts.
constexpr double kSplitLimitDeg = 1e9;

// A value rounded to `decimals` places, halves away from zero as the digit
// patterns round them.
double RoundToDecimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// A non-negative value as whole units, whole minutes and seconds. The seconds
// are rounded to the places that will be shown before anything else is
// decided, so that the carries see what the reader sees: rounded seconds of
// 60 carry into the minutes and 60 minutes into the whole units. Neither ever
// reads 60; the whole units are left unwrapped.
struct Sexagesimal {
    double whole, minutes, seconds;
};
Sexagesimal SplitRounded(double value, int second_decimals) {
    double whole = std::floor(value);
    const double minutes = (value - whole) * 60.0;
    double m = std::floor(minutes);
    double s = RoundToDecimals((minutes - m) * 60.0, second_decimals);
    if (s >= 60.0) {
        s -= 60.0;
        m += 1.0;
    }
    if (m >= 60.0) {
        m -= 60.0;
        whole += 1.0;
    }
    return {whole, m, s};
}

// A non-negative value split into whole units, whole minutes and seconds
// rounded to `second_decimals` places, with the carries; whole units reaching
// `wrap` are reduced by it. A value that is not a number or beyond
// kSplitLimitDeg gives zeros.
void SplitSexagesimal(double value, double wrap, int second_decimals, int& whole, int& minutes, float& seconds) {
    if (!(value >= 0.0 && value < kSplitLimitDeg)) {
        whole = minutes = 0;
        seconds = 0.0f;
        return;
    }
    Sexagesimal parts = SplitRounded(value, second_decimals);
    if (parts.whole >= wrap) parts.whole -= wrap;
    whole = static_cast<int>(parts.whole);
    minutes = static_cast<int>(parts.minutes);
    seconds = static_cast<float>(parts.seconds);
}

// A non-negative value as whole units, whole minutes and whole seconds, each
// cut (the seconds' fraction is dropped, never rounded), so it can never read
// 60. The value is counted in whole seconds at once, with a nudge far below
// what is shown, so that a time met exactly (12:30:30 from 187.625 degrees,
// which the binary fraction leaves a hair short) is not cut a second early.
Sexagesimal SplitCut(double value) {
    constexpr double kNudge_s = 1e-6;
    // Hours or degrees alike: a unit of 60 minutes of 60 seconds.
    const double total_s = std::floor(value * kSecondsPerHour + kNudge_s);
    const double whole = std::floor(total_s / kSecondsPerHour);
    const double rest_s = total_s - whole * kSecondsPerHour;
    const double minutes = std::floor(rest_s / kSecondsPerMinute);
    return {whole, minutes, rest_s - minutes * kSecondsPerMinute};
}

// The Korean forms: the whole part of a value (hours or degrees) with the sign
// of the value, and the texts of the minutes and seconds of its size. The
// whole-second form cuts the seconds; the one-decimal form (mode 2) rounds
// them to the tenth and carries, and a carry that brings the whole part to a
// full turn (`turn`: 24 hours, 360 degrees) gives 0, as 23:59:59.96 is written
// 0 h; a value given at or beyond a full turn is written as it stands.
struct KoreanParts {
    double whole;
    std::string minutes, seconds;
};
KoreanParts SplitForKoreanText(double value, int mode, double turn) {
    const double size = std::fabs(value);
    const bool tenths = mode == 2;
    Sexagesimal parts = tenths || !(size < kSplitLimitDeg) ? SplitRounded(size, tenths ? 1 : 0) : SplitCut(size);
    if (parts.whole == turn && size < turn) parts.whole = 0.0;
    const double whole = value < 0.0 ? -parts.whole : parts.whole;
    return {whole, PlainNumberText(parts.minutes), tenths ? OneDecimal(parts.seconds) : PlainNumberText(parts.seconds)};
}

}  // namespace

std::string_view TrimLeadingBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimBlanksView(std::string_view text) {
    text = TrimLeadingBlanks(text);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string TrimBlanks(std::string_view text) { return std::string(TrimBlanksView(text)); }

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAsciiChar(c);
    return out;
}

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::size_t kMostWholeDigits = 19;  // a whole number of 19 digits fits 64 bits
constexpr std::uint64_t kMostExactWhole = std::uint64_t{1} << 53;

}  // namespace

std::optional<double> LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t begin = i;
    // The digits read as one whole number (while it fits) and how many of
    // them follow the point.
    std::uint64_t whole = 0;
    std::size_t digits = 0, decimals = 0;
    const auto read_digits = [&](bool after_point) {
        for (; i < text.size() && IsAsciiDigit(text[i]); ++i, ++digits) {
            if (digits < kMostWholeDigits) whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
            if (after_point) ++decimals;
        }
    };
    read_digits(false);
    if (i < text.size() && text[i] == '.') {
        ++i;
        read_digits(true);
    }
    if (digits == 0) return std::nullopt;
    bool exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsAsciiDigit(text[j])) {
            while (j < text.size() && IsAsciiDigit(text[j])) ++j;
            i = j;
            exponent = true;
        }
    }
    double value = 0.0;
    if (!exponent && digits <= kMostWholeDigits && whole <= kMostExactWhole &&
        decimals < std::size(kExactPowersOfTen)) {
        // A whole number and a power of ten a double holds exactly: their
        // one division rounds as from_chars does, to the nearest (Clinger's
        // fast path). Most numbers of the data files are such.
        value = static_cast<double>(whole) / kExactPowersOfTen[decimals];
    } else {
        // from_chars reads the point whatever the locale; a number beyond a
        // double (1e999, 1e-999) is no usable number.
        const auto result = std::from_chars(text.data() + begin, text.data() + i, value);
        if (result.ec != std::errc()) return std::nullopt;
    }
    return negative ? -value : value;
}

double ParseLeadingNumber(std::string_view text) { return LeadingNumber(text).value_or(0.0); }

std::string FormatHmsKorean(double angle_deg, int mode) {
    if (angle_deg == kNoValue) return "--";
    const KoreanParts parts = SplitForKoreanText(angle_deg / kDegreesPerHour, mode, kHoursPerDay);
    return PlainNumberText(parts.whole) + "시 " + parts.minutes + "분 " + parts.seconds + "초";
}

ClockReading ReadClock(double hours_of_day) {
    constexpr double kNudge_s = 1e-3;
    double total_s = std::floor(hours_of_day * kSecondsPerHour + kNudge_s);
    if (hours_of_day < kHoursPerDay) total_s = std::min(total_s, kSecondsPerDay - 1.0);
    const double hours = std::floor(total_s / kSecondsPerHour);
    const double rest_s = total_s - hours * kSecondsPerHour;
    const double minutes = std::floor(rest_s / kSecondsPerMinute);
    return {hours, minutes, rest_s - minutes * kSecondsPerMinute};
}

ClockReading ReadClockOfJD(double jd) {
    const double day = jd + 0.5;
    return ReadClock((day - std::floor(day)) * kHoursPerDay);
}

double NearestHourOfDay(double hours_of_day) {
    const double whole = std::floor(hours_of_day);
    return std::min(whole + std::nearbyint(hours_of_day - whole), kHoursPerDay - 1.0);
}

MinuteReading NearestMinuteOfDay(double hours, double minutes) {
    const bool of_the_day = hours < kHoursPerDay;
    minutes = std::nearbyint(minutes);
    if (minutes == kMinutesPerHour) {
        minutes = 0.0;
        hours += 1.0;
    }
    if (of_the_day && hours == kHoursPerDay) return {kHoursPerDay - 1.0, kMinutesPerHour - 1.0};
    return {hours, minutes};
}

std::string FormatClockKorean(double angle_deg, int mode) {
    if (angle_deg == kNoValue || angle_deg < 0.0 || !std::isfinite(angle_deg)) return "--";
    const double hours = angle_deg / kDegreesPerHour;
    const double whole_hours = std::floor(hours);
    const MinuteReading clock = NearestMinuteOfDay(whole_hours, (hours - whole_hours) * kMinutesPerHour);
    const double m = mode == 1 ? std::floor(clock.minutes / 5.0) * 5.0 : clock.minutes;
    return TwoDigits(clock.hours == kHoursPerDay ? 0.0 : clock.hours) + "시 " + TwoDigits(m) + "분";
}

std::string FormatHmsLatin(double angle_deg) {
    const double hours = angle_deg / kDegreesPerHour;
    const double h = std::floor(hours);
    Sexagesimal parts = SplitRounded(hours - h, 1);
    parts.whole += h;
    if (parts.whole > 23.0) parts.whole = 0.0;
    const std::string seconds = parts.seconds == 0.0 ? "" : OneDecimal(parts.seconds) + "s";
    const std::string minutes_text =
        (!seconds.empty() || parts.minutes != 0.0) ? PlainNumberText(parts.minutes) + "m " : "";
    return PlainNumberText(parts.whole) + "h" + minutes_text + seconds;
}

std::string FormatDmsKorean(double angle_deg, int mode) {
    const std::string sign = angle_deg < 0.0 ? "-" : "";
    const KoreanParts parts = SplitForKoreanText(angle_deg, mode, kDegreesPerTurn);
    return sign + PlainNumberText(std::fabs(parts.whole)) + "도 " + parts.minutes + "분 " + parts.seconds + "초";
}

std::string FormatDmsSymbol(double angle_deg) {
    const std::string sign = angle_deg < 0.0 ? "-" : "";
    Sexagesimal parts = SplitRounded(std::fabs(angle_deg), 1);
    if (parts.whole >= kDegreesPerTurn) parts.whole = 0.0;
    const std::string seconds = parts.seconds == 0.0 ? "" : OneDecimal(parts.seconds) + "″";
    const std::string minutes_text =
        (!seconds.empty() || parts.minutes != 0.0) ? PlainNumberText(parts.minutes) + "′" : "";
    return sign + PlainNumberText(parts.whole) + "°" + minutes_text + seconds;
}

std::string MakeChartFileName(double jd_local, const std::string& site_name) {
    const CalendarDate d = JDToDate(jd_local);
    const std::string year = d.year > 0 ? PlainNumberText(d.year) : "기원전" + PlainNumberText(std::fabs(d.year) + 1);
    const std::string text = year + "년" + PlainNumberText(d.month) + "월" + PlainNumberText(d.day) + "일" +
                             PlainNumberText(d.hour) + "시" + PlainNumberText(d.minute) + "분" + "_" + site_name;
    std::string name;
    for (const char c : text) {
        if (c == ' ' || c == '\t') continue;
        const bool unsafe = c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
                            c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20;
        name += unsafe ? '_' : c;
    }
    return name;
}

std::string FormatDateKorean(double jd_local) {
    const CalendarDate d = JDToDate(jd_local);
    const std::string year =
        d.year > 0 ? PlainNumberText(d.year) : "기원전 " + PlainNumberText(std::fabs(d.year) + 1);
    return year + "년 " + PlainNumberText(d.month) + "월 " + PlainNumberText(d.day) + "일";
}

double DmsTextToDegrees(std::string_view sign, std::string_view degrees, std::string_view minutes,
                        std::string_view seconds) {
    const double d = ParseLeadingNumber(degrees);
    const double m = ParseLeadingNumber(minutes);
    const double s = ParseLeadingNumber(seconds);
    if (platform::TrimFieldBlanks(sign) == "-") return -(std::fabs(d) + m / kArcminPerDegree + s / kArcsecPerDegree);
    return d + m / kArcminPerDegree + s / kArcsecPerDegree;
}

void SplitDegreesDms(double angle_deg, int second_decimals, int& degrees, int& minutes, float& seconds) {
    SplitSexagesimal(std::fabs(angle_deg), kDegreesPerTurn, second_decimals, degrees, minutes, seconds);
}

void SplitDegreesHms(double angle_deg, int second_decimals, int& hours, int& minutes, float& seconds) {
    SplitSexagesimal(Norm360(angle_deg) / kDegreesPerHour, kHoursPerDay, second_decimals, hours, minutes, seconds);
}

double ParseCometDate(std::string_view text) {
    text = platform::TrimFieldBlanks(text);
    const auto point = text.find('.');
    const long p = point == std::string_view::npos ? static_cast<long>(text.size()) + 1 : static_cast<long>(point) + 1;
    const double year = ParseLeadingNumber(Mid(text, 1, p - 5));
    const double month = ParseLeadingNumber(Mid(text, p - 4, 2));
    const double day = ParseLeadingNumber(Mid(text, p - 2, 2));
    const double fraction = ParseLeadingNumber(Mid(text, p, static_cast<long>(text.size())));
    return DateToJD(year, month, day, fraction * kHoursPerDay, 0, 0);
}

double ParseEpochDate(std::string_view text) {
    text = platform::TrimFieldBlanks(text);
    double parts[3] = {0, 0, 0};
    for (int k = 0; k < 3 && !text.empty(); ++k) {
        const auto blank = text.find(' ');
        parts[k] = ParseLeadingNumber(text.substr(0, blank));
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    }
    return DateToJD(parts[0], parts[1], parts[2], 0, 0, 0);
}

}  // namespace astro

namespace astro {

std::string FormatDigitPattern(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return "";
    const std::size_t point = pattern.find('.');
    const std::string_view int_part = pattern.substr(0, point);
    const std::string_view dec_part = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    const auto is_place = [](char c) { return c == '0' || c == '#'; };
    int int_places = 0, int_forced = 0, dec_places = 0, dec_forced = 0;
    for (char c : int_part) {
        if (!is_place(c)) continue;
        ++int_places;
        // Every place from the first "0" on prints a digit.
        if (c == '0' || int_forced > 0) ++int_forced;
    }
    for (char c : dec_part) {
        if (!is_place(c)) continue;
        ++dec_places;
        if (c == '0') dec_forced = dec_places;
    }

    // Digits of |value| with 15 significant digits, rounded half away from
    // zero at dec_places decimals, as a whole number of 10^-dec_places.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string mantissa;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') mantissa += *p;
    }
    const int exponent = std::atoi(p + 1);
    // mantissa d0 d1 ... d14 stands for d0.d1... x 10^exponent; the digit
    // of 10^-dec_places is at position exponent + dec_places.
    const long keep = static_cast<long>(exponent) + dec_places + 1;
    std::string digits;
    if (keep <= 0) {
        digits.assign(1, keep == 0 && !mantissa.empty() && mantissa[0] >= '5' ? '1' : '0');
    } else {
        if (static_cast<std::size_t>(keep) <= mantissa.size()) {
            digits = mantissa.substr(0, static_cast<std::size_t>(keep));
            const bool up = static_cast<std::size_t>(keep) < mantissa.size() &&
                            mantissa[static_cast<std::size_t>(keep)] >= '5';
            if (up) {
                int i = static_cast<int>(digits.size()) - 1;
                while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
                if (i < 0) {
                    digits.insert(digits.begin(), '1');
                } else {
                    ++digits[static_cast<std::size_t>(i)];
                }
            }
        } else {
            digits = mantissa + std::string(static_cast<std::size_t>(keep) - mantissa.size(), '0');
        }
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (digits.size() < static_cast<std::size_t>(dec_places) + 1) {
        digits.insert(0, static_cast<std::size_t>(dec_places) + 1 - digits.size(), '0');
    }
    std::string int_digits = digits.substr(0, digits.size() - static_cast<std::size_t>(dec_places));
    std::string dec_digits = digits.substr(digits.size() - static_cast<std::size_t>(dec_places));
    int_digits.erase(0, std::min(int_digits.find_first_not_of('0'), int_digits.size()));
    if (int_digits.size() < static_cast<std::size_t>(int_forced)) {
        int_digits.insert(0, static_cast<std::size_t>(int_forced) - int_digits.size(), '0');
    }
    // Optional decimals: trailing zeros beyond the forced ones are dropped.
    while (dec_digits.size() > static_cast<std::size_t>(dec_forced) && dec_digits.back() == '0') dec_digits.pop_back();

    std::string text = value < 0 && !zero ? "-" : "";
    // Integer digits right-aligned to the places; extra ones at the first.
    const int count = static_cast<int>(int_digits.size());
    int place = 0;
    for (char c : int_part) {
        if (!is_place(c)) {
            text += c;
            continue;
        }
        const int index = count - int_places + place;
        if (place == 0 && index > 0) {
            text += int_digits.substr(0, static_cast<std::size_t>(index) + 1);
        } else if (index >= 0) {
            text += int_digits[static_cast<std::size_t>(index)];
        }
        ++place;
    }
    if (int_places == 0) text += int_digits;
    if (point == std::string_view::npos) return text;
    if (!dec_digits.empty()) text += '.';
    std::size_t d = 0;
    for (char c : dec_part) {
        if (!is_place(c)) {
            text += c;
            continue;
        }
        if (d < dec_digits.size()) text += dec_digits[d];
        ++d;
    }
    return text;
}

}  // namespace astro
