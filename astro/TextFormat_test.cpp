/*
 * Checks the text formatters, clock readings, parsers, splitters and name lookups of TextFormat.h
 * against fixed expected results and against independent read-backs. Most tests are tables of
 * calls with the wanted result, and each failure is reported by case name. The leading-number test
 * compares bit patterns with std::from_chars over many random decimals. The sexagesimal read-back
 * test parses every formatted text with a regular expression and bounds its error against the
 * value. The locale test changes LC_CTYPE and puts the saved locale back at its end.
 */
#include "astro/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "astro/AstroConstants.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"

namespace astro {
namespace {

TEST(TextFormat, AngleAndTimeTexts) {
    struct Case {
        const char* name;
        std::string got, want;
    };
    // Worked values: 83.63 / 15 = 5.57533 h, so 34.52 minutes and 31.2 seconds; mode 0 cuts to 31
    // and mode 2 shows 31.2. 97.5 / 15 = 6.5 h reads 06:30. In mode 1, 6 h 37 min drops to the
    // multiple of 5 below it, 35. 91.5 / 15 = 6.1 h is 6h6m with zero seconds left out, but the
    // blank after "m" stays. 360 - 1e-12 degrees is a hair under 24 h and stays at 23:59.
    const Case cases[] = {
        {"hms korean", FormatHmsKorean(83.63, 0), "5시 34분 31초"},
        {"hms korean decimals", FormatHmsKorean(83.63, 2), "5시 34분 31.2초"},
        {"hms korean no value", FormatHmsKorean(375, 0), "--"},
        {"clock", FormatClockKorean(97.5, 0), "06시 30분"},
        {"clock never reaches the next day", FormatClockKorean(359.9, 0), "23시 59분"},
        {"clock a hair before midnight", FormatClockKorean(360 - 1e-12, 0), "23시 59분"},
        {"clock of 24 hours", FormatClockKorean(360, 0), "00시 00분"},
        {"clock five minutes", FormatClockKorean((6 + 37 / 60.0) * 15, 1), "06시 35분"},
        {"clock no value", FormatClockKorean(375, 0), "--"},
        {"clock negative", FormatClockKorean(-15, 0), "--"},
        {"clock tiny negative", FormatClockKorean(-1e-9, 0), "--"},
        {"hms latin", FormatHmsLatin(83.63), "5h34m 31.2s"},
        {"hms latin whole hour", FormatHmsLatin(90), "6h"},
        {"hms latin minutes", FormatHmsLatin(91.5), "6h6m "},
        {"dms korean", FormatDmsKorean(-5.5, 0), "-5도 30분 0초"},
        {"dms korean small negative", FormatDmsKorean(-0.5, 0), "-0도 30분 0초"},
        {"dms symbol", FormatDmsSymbol(23.4392911), "23°26′21.4″"},
        {"dms symbol whole", FormatDmsSymbol(10), "10°"},
        {"dms symbol negative", FormatDmsSymbol(-0.5), "-0°30′"},
        {"dms symbol carry", FormatDmsSymbol(29.9999999), "30°"},
    };
    // The case name is streamed after the check, so a failure says which row broke.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// An event time shown to the second is read as a clock reads it: cut, never
// carried into the next second, minute, hour or day; a time met exactly
// keeps its second.
TEST(TextFormat, ClockReadingsAreCutAndStayInTheirDay) {
    // A local midnight as a Julian day, used to probe ReadClockOfJD on both sides of the day
    // boundary: the largest double below it must read 23:59:59, not 24:00:00.
    const double midnight = DateToJD(2028, 6, 30, 0, 0, 0);
    struct Case {
        const char* name;
        ClockReading got;
        double hours, minutes, seconds;
    };
    // 12 h 30 m 30 s as a double may fall a hair short of 30 seconds; the millisecond nudge keeps
    // the 30. At 29.99 s the nudge gives 29.991, which is still cut to 29. A millisecond before
    // midnight plus the nudge would reach 24:00:00, but a time below 24 h stops at 23:59:59. 25.5
    // h keeps its 25 hours.
    const Case cases[] = {
        {"midnight", ReadClock(0), 0, 0, 0},
        {"half past six", ReadClock(6.5), 6, 30, 0},
        {"a second met exactly", ReadClock(12 + 30 / 60.0 + 30 / 3600.0), 12, 30, 30},
        {"a hair below a second", ReadClock(12 + 30 / 60.0 + 29.99 / 3600.0), 12, 30, 29},
        {"six seconds before midnight", ReadClock(24 - 6 / 3600.0), 23, 59, 54},
        {"a millisecond before midnight", ReadClock(24 - 1e-3 / 3600.0), 23, 59, 59},
        {"a hair before midnight", ReadClock(24 - 1e-13), 23, 59, 59},
        {"past a day keeps its hours", ReadClock(25.5), 25, 30, 0},
        {"a Julian day's minute met exactly", ReadClockOfJD(DateToJD(2024, 5, 6, 9, 5, 0)), 9, 5, 0},
        {"a Julian day a hair before midnight", ReadClockOfJD(std::nextafter(midnight, 0.0)), 23, 59, 59},
        {"a Julian day at midnight", ReadClockOfJD(midnight), 0, 0, 0},
    };
    // Exact equality on doubles works here because every field of a reading is a whole number.
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.hours, c.hours) << c.name;
        EXPECT_EQ(c.got.minutes, c.minutes) << c.name;
        EXPECT_EQ(c.got.seconds, c.seconds) << c.name;
    }
}

TEST(TextFormat, DateTextsAndFileName) {
    EXPECT_EQ(FormatDateKorean(DateToJD(2016, 2, 27, 15, 16, 0)), "2016년 2월 27일");
    // Year 0 is written as 기원전 1 (|0| + 1); only the start of the text is checked, with rfind at
    // position 0.
    EXPECT_EQ(FormatDateKorean(DateToJD(0, 3, 1, 0, 0, 0)).rfind("기원전 1", 0), 0u);
    EXPECT_EQ(FormatDateKorean(DateToJD(-99, 3, 1, 0, 0, 0)), "기원전 100년 3월 1일");

    EXPECT_EQ(MakeChartFileName(DateToJD(2016, 2, 27, 15, 16, 0), "고령"), "2016년2월27일15시16분_고령");
    // The outer blanks are dropped. The run " / " becomes one "_", and the backslash and the colon
    // each become "_". The year-0 prefix has no blank in the file-name form.
    const std::string odd = MakeChartFileName(DateToJD(0, 1, 2, 3, 4, 0), " 서울 / 종로\\A:B ");
    EXPECT_EQ(odd, "기원전1년1월2일3시4분_서울_종로_A_B");
    EXPECT_EQ(odd.find(' '), std::string::npos);
    EXPECT_EQ(odd.find('/'), std::string::npos);
}

TEST(TextFormat, Parsers) {
    // The day fraction 0.4312 × 24 = 10.3488 hours past 0 h.
    EXPECT_NEAR(ParseCometDate("20150130.4312"), DateToJD(2015, 1, 30, 0, 0, 0) + 10.3488 / 24, 1e-9);
    // Blanks around the text are allowed, and a text without a fraction gives 0 h of that day.
    EXPECT_EQ(ParseCometDate(" 20150130 "), DateToJD(2015, 1, 30, 0, 0, 0));
    // The year is whatever precedes the last four digits, here -400; month 02, day 28, and a .5
    // day is 12 h.
    EXPECT_NEAR(ParseCometDate("-4000228.5"), DateToJD(-400, 2, 28, 12, 0, 0), 1e-9);
    EXPECT_TRUE(std::isfinite(ParseCometDate("7.5")));  // too short: zeros, never a fault
    EXPECT_TRUE(std::isfinite(ParseCometDate("")));
    EXPECT_EQ(ParseEpochDate("2015 1 30"), DateToJD(2015, 1, 30, 0, 0, 0));

    // Leading-number rule: "4e" has no exponent digits, so the "e" ends the number at 4. A lone
    // "-" is no number and gives 0. ".5" needs no integer digit.
    EXPECT_EQ(ParseLeadingNumber("  12.5abc"), 12.5);
    EXPECT_EQ(ParseLeadingNumber("-3e2x"), -300);
    EXPECT_EQ(ParseLeadingNumber("4e"), 4);
    EXPECT_EQ(ParseLeadingNumber("abc"), 0);
    EXPECT_EQ(ParseLeadingNumber("-"), 0);
    EXPECT_EQ(ParseLeadingNumber(".5"), 0.5);

    // 5 + 30/60 = 5.5, made negative by the sign text. With "+", 5 + 0.5 + 36/3600 = 5.51. The
    // degree text "-0" does not flip the minutes, and empty seconds read as 0.
    EXPECT_NEAR(DmsTextToDegrees("-", "5", "30", "0"), -5.5, 1e-12);
    EXPECT_NEAR(DmsTextToDegrees("+", "5", "30", "36"), 5.51, 1e-12);
    EXPECT_NEAR(DmsTextToDegrees("-", "-0", "30", ""), -0.5, 1e-12);

    int d, m;
    float s;
    // Only the size of the angle is split: 0.4392911 × 60 = 26.357 minutes, and 0.357466 × 60 =
    // 21.448 seconds, kept to 3 decimals here and rounded to 21.4 at 1 decimal.
    SplitDegreesDms(-23.4392911, 3, d, m, s);
    EXPECT_EQ(d, 23);
    EXPECT_EQ(m, 26);
    EXPECT_NEAR(s, 21.448, 1e-4);
    SplitDegreesDms(-23.4392911, 1, d, m, s);
    EXPECT_NEAR(s, 21.4, 1e-4);
    // 359°59′59.99999964″ rounds to 60.0000″ at 4 decimals, carries into 60′ and then 360°, and is
    // reduced to 0.
    SplitDegreesDms(359.9999999999, 4, d, m, s);  // 60 s carry up to 360 degrees
    EXPECT_EQ(d, 0);
    EXPECT_EQ(m, 0);
    // A NaN and an angle past 1e9 degrees both give zero parts.
    SplitDegreesDms(NAN, 2, d, m, s);
    EXPECT_EQ(d, 0);
    SplitDegreesDms(1e300, 2, d, m, s);
    EXPECT_EQ(d, 0);
    // A huge angle that is neither negative nor the no-value mark still gives a clock text, not
    // "--".
    EXPECT_NE(FormatClockKorean(1e300, 0).find("시"), std::string::npos);  // no overflow of the hours
    // -15 degrees folds to 345, which is exactly 23 h 0 m.
    SplitDegreesHms(-15, 2, d, m, s);  // folded to 345 degrees
    EXPECT_EQ(d, 23);
    EXPECT_EQ(m, 0);
    SplitDegreesHms(83.63, 2, d, m, s);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(m, 34);
    EXPECT_NEAR(s, 31.2, 1e-4);
}

// A leading number is the double nearest its digits, as from_chars reads
// them, to the last bit: decimals of every length from 1 to 21 digits with
// the point anywhere, at the edges of the exact wholes (2^53) and of the
// exact powers of ten (10^22), with signs and exponents.
TEST(TextFormat, LeadingNumbersAreTheNearestDouble) {
    // A fixed seed makes the random texts the same on every run, so a failure repeats.
    std::mt19937_64 rng(20240315);
    std::vector<std::string> texts = {"9007199254740992", "9007199254740993", "900719925474099.3",
                                      "0.0000000000000000000001", "0.00000000000000000000001",
                                      "1234567890123456789", "12345678901234567890", "-0", "-0.0",
                                      "+7.", "0.07863575691875528", "334.3271698971151", "1e22", "5e-324"};
    // Each text has 1 to 21 digits and carries a "-" a quarter of the time. The point goes before
    // digit number point; when point equals digits no point is written.
    for (int n = 0; n < 100000; ++n) {
        const int digits = 1 + static_cast<int>(rng() % 21);
        std::string text = rng() % 4 == 0 ? "-" : "";
        const int point = static_cast<int>(rng() % static_cast<unsigned>(digits + 1));
        for (int k = 0; k < digits; ++k) {
            if (k == point) text += '.';
            text += static_cast<char>('0' + rng() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // The sign is stripped before from_chars and put back by negation, so "-0" expects -0.0
        // and the sign of zero is checked too.
        const std::size_t begin = text[0] == '-' || text[0] == '+' ? 1 : 0;
        double expected = 0;
        std::from_chars(text.data() + begin, text.data() + text.size(), expected);
        if (text[0] == '-') expected = -expected;
        // "|x" follows each number, so LeadingNumber must stop at a character that cannot continue
        // it.
        const std::optional<double> read = LeadingNumber(text + "|x");
        ASSERT_TRUE(read) << text;
        // Comparing the bit patterns catches a one-ulp rounding difference and a lost sign of
        // zero, which a == test on doubles would miss.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected)) << text;
    }
}

// Degrees of d degrees (or hours), m minutes and s seconds.
double Sexagesimal(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }
// Converts a time of h hours, m minutes and s seconds to degrees, at 15 degrees per hour.
double Hours(double h, double m, double s) { return 15.0 * Sexagesimal(h, m, s); }

// Values a hair below a whole minute, degree or hour, in every form with a
// decimal of seconds: the seconds are rounded to what is shown before the
// carries, so the carried text is the rounded value and never reads 60
// seconds or 60 minutes.
TEST(TextFormat, SecondsRoundedBeforeTheCarry) {
    struct Case {
        const char* name;
        std::string got, want;
    };
    // Worked carries: 0°50′59.96″ rounds to 60.0″ and becomes 0°51′0.0″. 359°59′59.97″ rounds to
    // 360° and shows 0°. -0.01″ rounds to 0.0″ but keeps its "-". In the symbol form, 10°0′0.04″
    // rounds to 0.0″, so both zero parts vanish, while 0.06″ gives 0.1″ and keeps the zero
    // minutes. The clock at 5:59:40 goes to the nearest minute, 06:00.
    const Case cases[] = {
        {"dms korean 2, below a minute", FormatDmsKorean(Sexagesimal(0, 50, 59.96), 2), "0도 51분 0.0초"},
        {"dms korean 2, a tenth below", FormatDmsKorean(Sexagesimal(0, 50, 59.94), 2), "0도 50분 59.9초"},
        {"dms korean 2, below a degree", FormatDmsKorean(Sexagesimal(12, 59, 59.97), 2), "13도 0분 0.0초"},
        {"dms korean 2, negative below a degree", FormatDmsKorean(-Sexagesimal(12, 59, 59.97), 2),
         "-13도 0분 0.0초"},
        {"dms korean 2, below 360", FormatDmsKorean(Sexagesimal(359, 59, 59.97), 2), "0도 0분 0.0초"},
        {"dms korean 2, negative rounding to 0", FormatDmsKorean(-Sexagesimal(0, 0, 0.01), 2), "-0도 0분 0.0초"},
        {"hms korean 2, below 60 seconds", FormatHmsKorean(Hours(12, 34, 59.96), 2), "12시 35분 0.0초"},
        {"hms korean 2, below an hour", FormatHmsKorean(Hours(5, 59, 59.97), 2), "6시 0분 0.0초"},
        {"hms korean 2, a tenth below", FormatHmsKorean(Hours(5, 59, 59.94), 2), "5시 59분 59.9초"},
        {"hms korean 2, below 24 hours", FormatHmsKorean(Hours(23, 59, 59.97), 2), "0시 0분 0.0초"},
        {"hms korean, no value", FormatHmsKorean(kNoValue, 2), "--"},
        {"dms symbol, below a minute", FormatDmsSymbol(Sexagesimal(23, 26, 59.97)), "23°27′"},
        {"dms symbol, a tenth below", FormatDmsSymbol(Sexagesimal(23, 26, 59.94)), "23°26′59.9″"},
        {"dms symbol, below a degree", FormatDmsSymbol(Sexagesimal(23, 59, 59.97)), "24°"},
        {"dms symbol, below 360", FormatDmsSymbol(Sexagesimal(359, 59, 59.97)), "0°"},
        {"dms symbol, negative below a minute", FormatDmsSymbol(-Sexagesimal(0, 0, 59.97)), "-0°1′"},
        {"dms symbol, seconds shown as 0.0", FormatDmsSymbol(Sexagesimal(10, 0, 0.04)), "10°"},
        {"dms symbol, seconds shown as 0.1", FormatDmsSymbol(Sexagesimal(10, 0, 0.06)), "10°0′0.1″"},
        {"hms latin, below a minute", FormatHmsLatin(Hours(5, 34, 59.97)), "5h35m "},
        {"hms latin, a tenth below", FormatHmsLatin(Hours(5, 34, 59.94)), "5h34m 59.9s"},
        {"hms latin, below an hour", FormatHmsLatin(Hours(5, 59, 59.97)), "6h"},
        {"hms latin, below 24 hours", FormatHmsLatin(Hours(23, 59, 59.97)), "0h"},
        {"clock, below an hour", FormatClockKorean(Hours(5, 59, 40), 0), "06시 00분"},
        {"clock, 30 s before midnight stays in its day", FormatClockKorean(Hours(23, 59, 30), 0), "23시 59분"},
        {"clock, a minute met exactly", FormatClockKorean(Hours(6, 0, 0), 0), "06시 00분"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;

    struct SplitCase {
        const char* name;
        double angle_deg;
        int decimals;
        bool hours;
        int whole, minutes;
        float seconds;
    };
    // 59.996″ at 2 decimals is 60.00″ and carries to 38°0′. -126°58′59.99996″ at 4 decimals
    // carries to 126°59′ with no sign, since the split is of the size. At 0 decimals, 59.6″
    // becomes 1°3′. 59.95″ + 1e-6 lies just past the half and rounds up to 6 h.
    const SplitCase splits[] = {
        {"dms 2, below a degree", Sexagesimal(37, 59, 59.996), 2, false, 38, 0, 0.0f},
        {"dms 2, a hundredth below", Sexagesimal(37, 59, 59.994), 2, false, 37, 59, 59.99f},
        {"dms 4, below a minute", -Sexagesimal(126, 58, 59.99996), 4, false, 126, 59, 0.0f},
        {"dms 0, below a minute", Sexagesimal(1, 2, 59.6), 0, false, 1, 3, 0.0f},
        {"hms 1, below 24 hours", Hours(23, 59, 59.97), 1, true, 0, 0, 0.0f},
        {"hms 1, below an hour", Hours(5, 59, 59.95 + 1e-6), 1, true, 6, 0, 0.0f},
        {"hms 1, a tenth below", Hours(5, 59, 59.94), 1, true, 5, 59, 59.9f},
    };
    for (const SplitCase& c : splits) {
        // The outputs start at -1, so a split that leaves them unwritten fails the check.
        int whole = -1, minutes = -1;
        float seconds = -1;
        if (c.hours) {
            SplitDegreesHms(c.angle_deg, c.decimals, whole, minutes, seconds);
        } else {
            SplitDegreesDms(c.angle_deg, c.decimals, whole, minutes, seconds);
        }
        EXPECT_EQ(whole, c.whole) << c.name;
        EXPECT_EQ(minutes, c.minutes) << c.name;
        // The seconds are a float, and rounded decimals such as 59.99 have no exact binary form,
        // so a four-ulp float comparison is used.
        EXPECT_FLOAT_EQ(seconds, c.seconds) << c.name;
    }
}

// The whole-second Korean forms cut the seconds as a clock does: a value just
// below a whole minute, hour, day or turn keeps its minute, hour, day and
// degree, so a transit at 23:59:59.6 stays on its own date.
TEST(TextFormat, WholeSecondsCut) {
    struct Case {
        const char* name;
        std::string got, want;
    };
    // 187.625 / 15 = 12.508333 h is exactly 12:30:30 and must keep its 30th second. Mode 1 behaves
    // as mode 0. Hours of 24 or more are written as given.
    const Case cases[] = {
        {"hms, below a minute", FormatHmsKorean(Hours(12, 34, 59.6), 0), "12시 34분 59초"},
        {"hms, just below a minute", FormatHmsKorean(Hours(5, 34, 59.999), 0), "5시 34분 59초"},
        {"hms, below an hour", FormatHmsKorean(Hours(5, 59, 59.7), 0), "5시 59분 59초"},
        {"hms, below a day", FormatHmsKorean(Hours(23, 59, 59.6), 0), "23시 59분 59초"},
        {"hms, mode 1 as mode 0", FormatHmsKorean(Hours(23, 59, 59.9), 1), "23시 59분 59초"},
        {"hms, a whole second met exactly", FormatHmsKorean(187.625, 0), "12시 30분 30초"},
        {"hms, a whole minute", FormatHmsKorean(Hours(6, 30, 0), 0), "6시 30분 0초"},
        {"hms, past 24 hours as given", FormatHmsKorean(Hours(24, 30, 0), 0), "24시 30분 0초"},
        {"dms, below a minute", FormatDmsKorean(Sexagesimal(38, 46, 59.6), 0), "38도 46분 59초"},
        {"dms, below a degree", FormatDmsKorean(Sexagesimal(89, 59, 59.7), 0), "89도 59분 59초"},
        {"dms, below the turn", FormatDmsKorean(Sexagesimal(359, 59, 59.7), 0), "359도 59분 59초"},
        {"dms, negative below a degree", FormatDmsKorean(-Sexagesimal(0, 59, 59.7), 0), "-0도 59분 59초"},
        {"dms, negative below a second", FormatDmsKorean(-Sexagesimal(0, 0, 0.8), 0), "-0도 0분 0초"},
        {"dms, a whole second met exactly", FormatDmsKorean(Sexagesimal(10, 0, 30), 0), "10도 0분 30초"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// Every form read back: around each sampled whole minute of the circle (and
// of the day), just below, a little below and just above it, the minutes and
// seconds shown are below 60 and the text is within half its last digit of
// the value (modulo the full turn where the form wraps), or, where the form
// cuts its seconds, less than one digit behind it.
TEST(TextFormat, SexagesimalTextsReadBack) {
    // Groups 1 to 4 of pattern capture the sign, whole units, minutes and seconds. scale turns
    // whole units into degrees, and turn is the wrap in whole units. Forms marked cut are checked
    // as never ahead of the value and less than one seconds_unit behind it.
    struct Form {
        const char* name;
        std::function<std::string(double)> format;
        const char* pattern;  // sign, whole, minutes, seconds
        double seconds_unit;  // of the last digit shown
        double scale;         // degrees per whole unit
        double turn;          // in whole units; 0: no wrap
        bool negatives;
        bool cut = false;     // seconds cut to the unit, not rounded
    };
    // Builds a formatter from the splitters, so they pass the same read-back as the text forms.
    // The seconds are written with the decimals they were rounded to, from kPatterns indexed by
    // decimals 0 to 4, and the sign comes from the angle because a split holds only the size.
    const auto split = [](int decimals, bool hours) {
        static const char* const kPatterns[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
        return [decimals, hours](double angle) {
            int whole = 0, minutes = 0;
            float seconds = 0;
            if (hours) {
                SplitDegreesHms(angle, decimals, whole, minutes, seconds);
            } else {
                SplitDegreesDms(angle, decimals, whole, minutes, seconds);
            }
            return (angle < 0 ? "-" : "") + PlainNumberText(whole) + " " + PlainNumberText(minutes) + " " +
                   FormatDigitPattern(seconds, kPatterns[decimals]);
        };
    };
    // The symbol and Latin patterns make the minute and second groups optional, because those
    // forms drop zero parts. The Latin sign group is empty because that form takes no negatives.
    const Form forms[] = {
        {"dms korean 0", [](double a) { return FormatDmsKorean(a, 0); }, "(-?)(\\d+)도 (\\d+)분 (\\d+)초", 1, 1, 360,
         true, true},
        {"dms korean 2", [](double a) { return FormatDmsKorean(a, 2); }, "(-?)(\\d+)도 (\\d+)분 (\\d+\\.\\d)초", 0.1, 1,
         360, true},
        {"hms korean 0", [](double a) { return FormatHmsKorean(a, 0); }, "(-?)(\\d+)시 (\\d+)분 (\\d+)초", 1, 15, 24,
         false, true},
        {"hms korean 2", [](double a) { return FormatHmsKorean(a, 2); }, "(-?)(\\d+)시 (\\d+)분 (\\d+\\.\\d)초", 0.1,
         15, 24, false},
        {"dms symbol", FormatDmsSymbol, "(-?)(\\d+)°(?:(\\d+)′)?(?:(\\d+\\.\\d)″)?", 0.1, 1, 360, true},
        {"hms latin", FormatHmsLatin, "()(\\d+)h(?:(\\d+)m )?(?:(\\d+\\.\\d)s)?", 0.1, 15, 24, false},
        {"split dms 0", split(0, false), "(-?)(\\d+) (\\d+) (\\d+)", 1, 1, 360, true},
        {"split dms 2", split(2, false), "(-?)(\\d+) (\\d+) (\\d+\\.\\d\\d)", 0.01, 1, 360, true},
        {"split dms 4", split(4, false), "(-?)(\\d+) (\\d+) (\\d+\\.\\d{4})", 0.0001, 1, 360, true},
        {"split hms 1", split(1, true), "()(\\d+) (\\d+) (\\d+\\.\\d)", 0.1, 15, 24, false},
    };
    // Offsets from the whole minute, in seconds of the form's unit.
    const double offsets[] = {-1e-5, -0.4, -0.04, 1e-5};
    for (const Form& form : forms) {
        const std::regex pattern(form.pattern);
        // About 1500 whole minutes of the form's unit (degrees or hours) over
        // the turn, with the last one before the turn.
        const int minutes_per_turn = static_cast<int>(form.turn) * 60;
        // Degree forms have 360 × 60 = 21600 minutes per turn, sampled every 14 for about 1543
        // samples. Hour forms have 24 × 60 = 1440, sampled every minute. Either way the minute
        // just before the turn is also appended.
        std::vector<int> samples;
        for (int minute = 0; minute < minutes_per_turn; minute += std::max(1, minutes_per_turn / 1500))
            samples.push_back(minute);
        samples.push_back(minutes_per_turn - 1);
        // Each form reports how many of its texts are wrong and the first one.
        int wrong = 0;
        std::string first_wrong;
        for (const int minute : samples) {
            for (const double offset : offsets) {
                for (const double sign : {1.0, -1.0}) {
                    // The value is in whole units (degrees or hours). The offsets are seconds:
                    // 1e-5 below, 0.4 and 0.04 below, and 1e-5 above the whole minute.
                    const double value = sign * (minute / 60.0 + offset / 3600.0);
                    if (value < 0 && !form.negatives) continue;
                    const double angle = value * form.scale;
                    const std::string text = form.format(angle);
                    std::smatch m;
                    bool right = std::regex_match(text, m, pattern);
                    if (right) {
                        // A group that did not match, such as dropped minutes or seconds, reads as
                        // 0.
                        const double minutes = m[3].matched ? std::stod(m[3]) : 0.0;
                        const double seconds = m[4].matched ? std::stod(m[4]) : 0.0;
                        const double shown = (m[1] == "-" ? -1 : 1) * Sexagesimal(std::stod(m[2]), minutes, seconds);
                        double error_s = std::fabs(shown - value) * 3600.0;
                        // The error is taken modulo the turn: 23:59:59.99999 shown as 0h0m0.0s is
                        // 86400 s off, and subtracting 24 × 3600 leaves 1e-5 s.
                        error_s = std::min(error_s, std::fabs(error_s - form.turn * 3600.0));
                        // A cut form is never ahead of the value and less than its unit behind.
                        const double behind_s = (std::fabs(value) - std::fabs(shown)) * 3600.0;
                        const bool near = form.cut ? behind_s > -1e-4 && behind_s < form.seconds_unit + 1e-4
                                                   : error_s <= form.seconds_unit / 2 + 1e-4;
                        right = minutes < 60 && seconds < 60 && near;
                    }
                    // Every failure is counted, but only the first one's text is kept for the
                    // message.
                    if (!right && wrong++ == 0) first_wrong = std::to_string(angle) + " gives " + text;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << form.name << ", first: " << first_wrong;
    }
}

TEST(TextFormat, DigitPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // Halves go away from zero: 2.5 "0" gives 3 and -2.5 gives -3. -0.001 rounds to 0.00 and loses
    // its "-". 59.96 "#0.0" gives 60.0, with the "#" place filled because it is significant. 12345
    // "0000" writes all five digits.
    const Case cases[] = {
        {1, "0.0#", "1.0"},          {1.257, "0.0#", "1.26"},     {1.25, "0.0#", "1.25"},
        {7, "0000", "0007"},         {12345, "0000", "12345"},    {5, "00 ", "05 "},
        {5, "00", "05"},             {2.5, "0", "3"},             {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},     {1.005, "0.00", "1.01"},     {-0.001, "0.00", "0.00"},
        {31.25, "0.0", "31.3"},      {59.96, "#0.0", "60.0"},     {3.14159, "#0.00", "3.14"},
        {0.5, "#0.00", "0.50"},      {0.5, "#.00", ".50"},        {123.456, "##0.00", "123.46"},
        {1.5, "##0.00", "1.50"},     {12.3456789, "#0.00000", "12.34568"},
        {2.5, "0.0##", "2.5"},       {2.5005, "0.0##", "2.501"},  {2.5, "0.00##", "2.50"},
        {2.123456, "0.00##", "2.1235"}, {0.000004, "0.00000", "0.00000"},
        {2451545.0, "000000.00000", "2451545.00000"}, {12.5, "000000.00000", "000012.50000"},
        {-12.5, "#0.0", "-12.5"},    {0, "#0.00", "0.00"},        {9.999, "0.00", "10.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDigitPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    // A non-finite value gives an empty text.
    EXPECT_EQ(FormatDigitPattern(NAN, "0.00"), "");
}

// Has just the three fields that LookupNameTable reads.
struct NameEntry {
    int HR;
    std::string Name, Name2;
};

TEST(TextFormat, StarNames) {
    // HR 2 appears twice, so LookupNameTable must return the later entry's "C(c)".
    const std::vector<NameEntry> east{{1, "A", "a"}, {2, "B", "b"}, {2, "C", "c"}};
    const std::vector<NameEntry> west{{3, "Vega", "직녀"}};
    EXPECT_EQ(LookupNameTable(east, 2), "C(c)");
    EXPECT_EQ(LookupNameTable(east, 9), "");
    // HR 3 is not in the eastern table, so that part is empty and the text starts with ", ".
    EXPECT_EQ(FormatStarNames(east, west, 3), ", Vega(직녀)");
}

// Only spaces are blanks: a tab or a line break is text.
TEST(TextFormat, BlankTrims) {
    // A tab at either end is text and is kept. Trailing spaces after Korean text are trimmed. The
    // empty text and a text of only spaces both give "".
    const struct {
        const char* text;
        const char* leading;
        const char* both;
    } cases[] = {{"", "", ""},           {"   ", "", ""},         {" a b ", "a b ", "a b"},
                 {"직녀  ", "직녀  ", "직녀"}, {"\ta\t", "\ta\t", "\ta\t"}, {"  x", "x", "x"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TrimLeadingBlanks(c.text), c.leading) << '"' << c.text << '"';
        EXPECT_EQ(TrimBlanks(c.text), c.both) << '"' << c.text << '"';
    }
}

// Only the 26 ASCII letters change: Korean text (held as UTF-8) and other
// bytes past ASCII are kept, in a Korean or a Latin locale as in C.
TEST(TextFormat, UpperAsciiChangesOnlyAsciiLetters) {
    const struct {
        std::string text, upper;
    } cases[] = {{"", ""},
                 {"m31 ngc 224", "M31 NGC 224"},
                 {"2019 ab12", "2019 AB12"},
                 {"세레스 ceres", "세레스 CERES"},
                 {"\xE4\xF6z", "\xE4\xF6Z"}};
    // The current LC_CTYPE is copied into a string before any change, because later setlocale
    // calls may overwrite the text the returned pointer shows.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    for (const char* name : {"C", "ko_KR.UTF-8", "C.UTF-8", "en_US.ISO-8859-1"}) {
        // A locale the system does not have is skipped rather than failed.
        if (!std::setlocale(LC_CTYPE, name)) continue;
        for (const auto& c : cases) EXPECT_EQ(UpperAscii(c.text), c.upper) << name << ' ' << c.text;
    }
    // Restores the saved locale so later tests in the process see the one they started with.
    std::setlocale(LC_CTYPE, locale.c_str());
}

}  // namespace
}  // namespace astro
