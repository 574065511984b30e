#pragma once
// A month of the calendar with one day of special days far longer than a
// cell can show, for the benchmarks of its window and outputs: 16 September
// 2027 carries all 366 special days of the first set, each named by 1,000
// Hangul syllables (about 1.1 MB of special-day line in one cell).
#include <string>

#include "calendar/CalendarState.h"
#include "calendar/SpecialDays.h"
#include "calendar/TimeBase.h"

namespace bench {

inline constexpr int kLongNamesYear = 2027, kLongNamesMonth = 9, kLongNamesDay = 16;
inline constexpr int kLongNameSyllables = 1000;

// The name of special day i: syllables from 가 on, shifted by i.
inline std::string LongSpecialDayName(int i) {
    constexpr char32_t kFirstSyllable = U'가';
    constexpr int kSyllables = 11172;
    std::string name;
    for (int k = 0; k < kLongNameSyllables; ++k) {
        const char32_t c = kFirstSyllable + static_cast<char32_t>((i * 7 + k) % kSyllables);
        name += static_cast<char>(0xE0 | (c >> 12));
        name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        name += static_cast<char>(0x80 | (c & 0x3F));
    }
    return name;
}

// Every slot of the first set on the one day; after the year's preparation,
// which would resolve the slots' days again.
inline void FillOneDayWithLongNames(calendar::CalendarState& state) {
    for (int i = 0; i < calendar::kSDayUserSlots; ++i) {
        calendar::SDayRecord& r = state.SDays[0][static_cast<std::size_t>(i)];
        r = calendar::SDayRecord{};
        r.year = kLongNamesYear;
        r.month = kLongNamesMonth;
        r.day = kLongNamesDay;
        r.jd = calendar::JulianDay(kLongNamesYear, kLongNamesMonth, kLongNamesDay, 12);
        r.name = LongSpecialDayName(i);
    }
}

}  // namespace bench
