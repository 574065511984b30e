/*
 * Converts special-day records to and from their settings-file text and their editor list lines,
 * and names the entries that fall on a day. ParseSDay splits a value into trimmed views and
 * range-checks each number; TextToSDay turns a failed parse into the empty record. Each lookup
 * takes the text built so far and returns it longer, so callers chain them set after set while
 * OR-ing the matches' kinds into one byte. The int overloads read Calendar().SDays and return the
 * text unchanged for a set outside 0..2.
 */
#include "calendar/SpecialDays.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "astro/JulianDay.h"
#include "astro/TextFormat.h"
#include "calendar/CalendarState.h"
#include "calendar/TimeBase.h"
#include "platform/TextFile.h"
#include "skydata/ConfigStore.h"

namespace calendar {

namespace {

// Values are split on the bare ":;" and each piece is trimmed, so the " :; " written by SDayToText
// reads back. A name holding ":;" becomes two pieces: the name loses its tail and kind is read
// from the piece after it.
constexpr std::string_view kFieldSeparator = ":;";
constexpr std::string_view kFieldJoin = " :; ";

// Decimal text with one leading blank when not negative.
std::string NumberText(long value) {
    char text[24];
    // 5 gives " 5" and -3 gives "-3", which produces the doubled blank in " :;  0". Twenty-four
    // bytes hold any 64-bit long with its sign.
    std::snprintf(text, sizeof text, value < 0 ? "%ld" : " %ld", value);
    return text;
}

// ", " between a non-empty text and a non-empty name.
void JoinName(std::string& text, const std::string& name) {
    if (name.empty()) return;
    if (!text.empty()) text += ", ";
    text += name;
}

// Joins the name of an entry, noting where it stands when it is one of the
// user's slots, of whatever kind.
void JoinEntryName(std::string& text, const std::string& name, bool user_slot, NameSpans* own_names) {
    if (name.empty()) return;
    JoinName(text, name);
    // The name was appended last, so it starts at text.size() - name.size(). Joining "휴일" to "앞"
    // starts it at the byte length of "앞, ".
    if (own_names && user_slot) own_names->push_back({text.size() - name.size(), name.size()});
}

// The leading number of a piece rounded half to even, when it fits [min, max].
std::optional<long> PieceNumber(std::string_view piece, long min, long max) {
    // "2.5" rounds to 2. A number outside [min, max] yields nullopt, which rejects the whole
    // value, as " 99999" does for a year.
    const std::optional<double> value = skydata::ParsePlainNumber(piece);
    if (!value) return std::nullopt;
    const std::optional<std::int64_t> rounded = skydata::RoundHalfEven(*value, min, max);
    if (!rounded) return std::nullopt;
    return static_cast<long>(*rounded);
}

// Any year at or below DDayYear counts as a D-Day, not only DDayYear itself.
bool IsDDay(const SDayRecord& record) { return record.year <= DDayYear; }

// Whether name is one of the ", "-joined items of text.
bool NamesItem(std::string_view text, std::string_view name) {
    // Every occurrence is tried, stepping one byte at a time, so an early partial match such as
    // "대설" inside "대설주의보" cannot hide a later whole item.
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        const bool starts = at == 0 || (at >= 2 && text.substr(at - 2, 2) == ", ");
        const std::size_t end = at + name.size();
        const bool ends = end == text.size() || text.substr(end, 2) == ", ";
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

// The default record has month NoMonth, so every cleared slot fails InUse.
void ClearSDaySet(SDaySet& set) { set.fill(SDayRecord{}); }

void ClearSDaySet(int set) {
    if (set < 0 || set >= kSDaySets) return;
    ClearSDaySet(Calendar().SDays[static_cast<std::size_t>(set)]);
}

std::string SDayToText(const SDayRecord& record) {
    std::string text = record.year == DDayYear ? std::string("x") : NumberText(record.year);
    text += kFieldJoin;
    text += NumberText(record.month);
    text += kFieldJoin;
    text += NumberText(record.day);
    text += kFieldJoin;
    text += record.lunar ? "T" : "F";
    text += kFieldJoin;
    text += record.leap ? "T" : "F";
    text += kFieldJoin;
    text += record.name;
    text += kFieldJoin;
    text += NumberText(record.kind);
    return text;
}

SDayRecord TextToSDay(std::string_view text) { return ParseSDay(text).value_or(SDayRecord{}); }

std::optional<SDayRecord> ParseSDay(std::string_view text) {
    // Views of the text: a name of many kilobytes is copied once, into the
    // record.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // At least one piece is always pushed, so empty text gives one piece and fails the count of
    // seven. Pieces past the seventh are ignored.
    while (true) {
        const std::size_t at = text.find(kFieldSeparator, start);
        const std::size_t end = at == std::string_view::npos ? text.size() : at;
        pieces.push_back(astro::TrimBlanksView(text.substr(start, end - start)));
        if (at == std::string_view::npos) break;
        start = at + kFieldSeparator.size();
    }
    if (pieces.size() < 7) return std::nullopt;

    SDayRecord record;
    std::optional<long> year;
    if (pieces[0] == "x")
        year = DDayYear;
    else
        year = PieceNumber(pieces[0], INT16_MIN, INT16_MAX);
    const std::optional<long> month = PieceNumber(pieces[1], INT16_MIN, INT16_MAX);
    const std::optional<long> day = PieceNumber(pieces[2], INT16_MIN, INT16_MAX);
    // Kind is limited to 0..255 so the uint8_t cast cannot wrap: a kind of 300 rejects the value.
    const std::optional<long> kind = PieceNumber(pieces[6], 0, 255);
    if (!year || !month || !day || !kind) return std::nullopt;
    record.year = static_cast<std::int16_t>(*year);
    record.month = static_cast<std::int16_t>(*month);
    record.day = static_cast<std::int16_t>(*day);
    // Only an exact "T" sets the flag; every other piece reads false.
    record.lunar = pieces[3] == "T";
    record.leap = pieces[4] == "T";
    record.name = pieces[5];
    record.kind = static_cast<std::uint8_t>(*kind);
    return record;
}

std::string SDayListText(int slot, const SDayRecord& record, std::size_t name_chars) {
    char number[16];
    std::snprintf(number, sizeof number, "(%03d) ", slot);
    std::string text = number;
    if (record.month == NoMonth) return text + "지정된 내용 없음";
    if (platform::LongerThanCharacters(record.name, name_chars)) {
        // A character takes at most four bytes.
        std::string shown = record.name.substr(0, 4 * name_chars);
        platform::CutToCharacters(shown, name_chars);
        text += shown + "…";
    } else {
        text += record.name;
    }
    text += "-";
    // For a D-Day, month is the reference slot and day is the signed offset. Zero or a positive
    // offset gets an explicit "+": "+100일", "-3일".
    if (IsDDay(record)) {
        text += std::to_string(record.month) + "번 기념일 ";
        if (record.day >= 0) text += "+";
        text += std::to_string(record.day) + "일";
        return text;
    }
    if (record.lunar) text += "(음)";
    text += std::to_string(record.month) + "월 " + std::to_string(record.day) + "일";
    if (record.leap) text += "(윤)";
    return text;
}

std::string DaySDayNames(std::string text, double jd, std::uint8_t& kind, const SDaySet& set, NameSpans* own_names) {
    for (std::size_t slot = 0; slot < set.size(); ++slot) {
        const SDayRecord& record = set[slot];
        if (!record.InUse() || record.jd != jd) continue;
        // Lunar entries whose year is below -9999 (every-year or D-Day) are not named by jd;
        // every-year lunar entries are found by SDayNamesOfDate.
        if (record.lunar && record.year < -9999) continue;
        // The solar terms are computed into every set: a day shown from
        // several sets names each computed day once.
        const bool user_slot = slot < static_cast<std::size_t>(kSDayUserSlots);
        // User slots are named even when the text already holds the same name. A computed slot is
        // skipped only when its name is already a whole ", "-item.
        if (!user_slot && NamesItem(text, record.name)) continue;
        JoinEntryName(text, record.name, user_slot, own_names);
        kind |= record.kind;
    }
    return text;
}

std::string DaySDayNames(std::string text, double jd, std::uint8_t& kind, int set) {
    if (set < 0 || set >= kSDaySets) return text;
    return DaySDayNames(std::move(text), jd, kind, Calendar().SDays[static_cast<std::size_t>(set)]);
}

std::string SDayNamesOfDate(std::string text, std::int16_t lunar_year, std::uint8_t lunar_month,
                            std::uint8_t lunar_day, bool leap, std::uint8_t& kind, const SDaySet& set,
                            int month_days, bool mark_moved, NameSpans* own_names) {
    // In a 29-day month, lunar day 29 also matches entries of day 30. An entry for 4/30 shows on
    // 4/29 when the fourth month is short.
    const bool last_of_short = lunar_day == 29 && month_days == 29;
    for (std::size_t slot = 0; slot < set.size(); ++slot) {
        const SDayRecord& record = set[slot];
        if (!record.lunar || record.leap != leap || !record.InUse()) continue;
        // D-Days are excluded. The next test admits every-year entries (-14999..-10000) and
        // entries of exactly lunar_year.
        if (record.year < -14999) continue;
        if (!(record.year < -9999 || record.year == lunar_year)) continue;
        if (record.month != lunar_month) continue;
        const bool moved = last_of_short && record.day == 30;
        if (record.day != lunar_day && !moved) continue;
        JoinEntryName(text, moved && mark_moved ? record.name + kMovedTo29Mark : record.name,
                      slot < static_cast<std::size_t>(kSDayUserSlots), own_names);
        kind |= record.kind;
    }
    return text;
}

std::string SDayNamesOfDate(std::string text, std::int16_t lunar_year, std::uint8_t lunar_month,
                            std::uint8_t lunar_day, bool leap, std::uint8_t& kind, int set) {
    if (set < 0 || set >= kSDaySets) return text;
    return SDayNamesOfDate(std::move(text), lunar_year, lunar_month, lunar_day, leap, kind,
                           Calendar().SDays[static_cast<std::size_t>(set)]);
}

std::string AppendEventNames(std::string text, double jd, double zone_h, const std::vector<double>& event_jd,
                             const std::vector<std::string>& event_name) {
    // Only paired entries are read; the extra tail of the longer list is ignored.
    const std::size_t count = std::min(event_jd.size(), event_name.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (event_name[i].empty()) continue;
        const double local = astro::LocalFromUt(event_jd[i], zone_h);
        // The event is converted to zone_h local time, and its local day's noon Julian day must
        // equal jd exactly. At zone 9, 23:30 falls on that day and 00:10 on the next.
        if (astro::RoundToHalf(local) + 0.5 != jd) continue;
        JoinName(text, event_name[i]);
        // The hour follows the name with no separator: "늦은(23시)".
        text += HourText(local);
    }
    return text;
}

std::string AppendEventNames(std::string text, double jd, double zone_h) {
    return AppendEventNames(std::move(text), jd, zone_h, Calendar().EventJD, Calendar().EventName);
}

}  // namespace calendar
