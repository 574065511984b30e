#include "skydata/ConfigStore.h"

#include "astro/TextFormat.h"
#include "platform/Memory.h"
#include "platform/RunTimeError.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <type_traits>
#include <system_error>
#include <utility>

namespace skydata {
namespace {

struct Tag {
    std::size_t begin;  // position of "["
    std::size_t end;    // one past "]"
    bool closing;
    std::string_view key;
};

bool IsKeyChar(char c) { return c != '[' && c != ']' && c != '/' && c != '\r' && c != '\n'; }

// The first well-formed tag at or after `from`: a key may not hold brackets,
// slashes or line ends, so the scan never looks back.
std::optional<Tag> NextTag(std::string_view text, std::size_t from) {
    const std::size_t n = text.size();
    std::size_t i = text.find('[', from);
    while (i != std::string_view::npos && i < n) {
        const bool closing = i + 1 < n && text[i + 1] == '/';
        const std::size_t key_begin = i + 1 + (closing ? 1 : 0);
        std::size_t j = key_begin;
        while (j < n && IsKeyChar(text[j])) ++j;
        if (j < n && text[j] == ']' && j > key_begin) return Tag{i, j + 1, closing, text.substr(key_begin, j - key_begin)};
        if (j < n && text[j] == '[') {
            i = j;
        } else {
            i = j < n ? text.find('[', j + 1) : std::string_view::npos;
        }
    }
    return std::nullopt;
}

// Every well-formed tag of the text in order, in one pass.
std::vector<Tag> CollectTags(std::string_view text) {
    std::vector<Tag> tags;
    for (std::optional<Tag> tag = NextTag(text, 0); tag; tag = NextTag(text, tag->end)) tags.push_back(*tag);
    return tags;
}

// Hands `visit` each complete entry of the text in order; a visit that
// returns false (where it returns anything) ends the walk.
template <typename Visit>
bool VisitEntry(Visit& visit, std::string_view key, std::string_view value) {
    if constexpr (std::is_same_v<decltype(visit(key, value)), bool>) {
        return visit(key, value);
    } else {
        visit(key, value);
        return true;
    }
}

// The walk over a list of every tag: an opening tag is taken with the next
// tag of its key when that one closes; when it opens, the first is a stray
// (a line cut off after its tag), and taking it would swallow the entries up
// to the real one. The next tag of a key is mostly the very next one; for
// the others the next tag of every key is found once, in one pass from the
// end.
template <typename Visit>
void WalkTagList(std::string_view text, Visit& visit) {
    const std::vector<Tag> tags = CollectTags(text);
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> next_of_key;
    const auto next_same_key = [&](std::size_t t) {
        if (t + 1 < tags.size() && tags[t + 1].key == tags[t].key) return t + 1;
        if (next_of_key.empty()) {
            next_of_key.assign(tags.size(), kNone);
            std::unordered_map<std::string_view, std::size_t> later;
            for (std::size_t i = tags.size(); i-- > 0;) {
                const auto [seen, first] = later.try_emplace(tags[i].key, i);
                if (!first) next_of_key[i] = std::exchange(seen->second, i);
            }
        }
        return next_of_key[t];
    };
    std::size_t cursor = 0;
    for (std::size_t t = 0; t < tags.size(); ++t) {
        const Tag& open = tags[t];
        if (open.closing || open.begin < cursor) continue;
        const std::size_t next = next_same_key(t);
        // No closing tag after it (a damaged entry), or a stray.
        if (next == kNone || !tags[next].closing) continue;
        const Tag& close = tags[next];
        if (!VisitEntry(visit, open.key, text.substr(open.end, close.begin - open.end))) return;
        cursor = close.end;
    }
}

// The same walk, tag by tag, holding no list: in a text whose opening tags
// are each followed by a tag of their own key (every file the programs
// write) nothing is kept. At the first opening tag followed by a tag of
// another key, the rest of the text, from that tag on, is walked over its
// list (WalkTagList): the tags from there on are the same, and what came
// before decides nothing after it.
template <typename Visit>
void WalkEntries(std::string_view text, Visit&& visit) {
    std::optional<Tag> tag = NextTag(text, 0);
    while (tag) {
        if (tag->closing) {
            tag = NextTag(text, tag->end);
            continue;
        }
        const std::optional<Tag> next = NextTag(text, tag->end);
        if (!next) return;  // no closing tag after it
        if (next->key != tag->key) {
            WalkTagList(text.substr(tag->begin), visit);
            return;
        }
        if (!next->closing) {  // a stray opening tag: the next one may open an entry
            tag = next;
            continue;
        }
        if (!VisitEntry(visit, tag->key, text.substr(tag->end, next->begin - tag->end))) return;
        tag = NextTag(text, next->end);
    }
}

// Indexes the entries of `text`, which the index's keys and values are views of.
void BuildIndex(ConfigStoreState& s, std::string_view text, bool of_config_text) {
    s.Index.Clear();
    // Every entry ends in a closing tag: their number bounds the entries',
    // and the room is made once. Not more than a text's size of it,
    // however many closing tags a damaged file holds: past that the room
    // grows as it is filled.
    constexpr std::size_t kEntryRoom_bytes = 32;
    std::size_t closing_tags = 0;
    for (std::size_t at = text.find("[/"); at != std::string_view::npos; at = text.find("[/", at + 2)) ++closing_tags;
    s.Index.Reserve(std::min(closing_tags, text.size() / kEntryRoom_bytes));
    WalkEntries(text, [&](std::string_view key, std::string_view value) { s.Index.AddFirst(key, value); });
    s.IndexValid = true;
    s.IndexOfConfigText = of_config_text;
}

const EntryIndex& CurrentIndex() {
    ConfigStoreState& s = ConfigStore();
    if (s.IndexValid && s.UnchangedHolds > 0) return s.Index;
    if (!s.IndexValid || s.IndexOfConfigText || s.IndexedText != s.ConfigText) {
        s.IndexedText.clear();
        platform::ReserveLarge(s.IndexedText, s.ConfigText.size());
        s.IndexedText.assign(s.ConfigText);
        BuildIndex(s, s.IndexedText, false);
    }
    return s.Index;
}

std::optional<std::string_view> LookUp(std::string_view key) {
    return CurrentIndex().Find(key);
}

void Append(std::string_view key, std::string_view value) {
    std::string closing = "[/";
    closing += key;
    closing += ']';
    std::string safe(value);
    // A value holding its own closing tag would end the entry early on
    // reading, and one holding its own opening tag would make the entry's
    // opening tag look like a stray one.
    for (std::size_t at = safe.find(closing); at != std::string::npos; at = safe.find(closing, at + 2)) {
        safe.insert(at + 1, 1, ' ');
    }
    std::string opening = "[";
    opening += key;
    opening += ']';
    for (std::size_t at = safe.find(opening); at != std::string::npos; at = safe.find(opening, at + 2)) {
        safe.insert(at + 1, 1, ' ');
    }
    ConfigStore().IndexValid = false;
    std::string& text = ConfigStore().ConfigText;
    text += '[';
    text += key;
    text += ']';
    text += safe;
    text += closing;
    text += "\r\n";
}

}  // namespace

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void EntryIndex::Clear() {
    // The memory goes with the entries: a large file's index is not kept
    // after its reads.
    std::vector<Entry>().swap(entries_);
    std::vector<Slot>().swap(slots_);
}

std::size_t EntryIndex::SlotOf(std::string_view key, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto low = static_cast<std::uint32_t>(hash);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.entry == kEmpty || (slot.hash == low && entries_[slot.entry].key == key)) return i;
    }
}

void EntryIndex::Reserve(std::size_t entries) {
    entries = std::min<std::size_t>(entries, kEmpty);
    entries_.reserve(entries);
    std::size_t slots = 256;
    while (slots * 3 < entries * 4) slots *= 2;
    if (slots > slots_.size()) Grow(slots);
}

void EntryIndex::Grow(std::size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{kEmpty, 0});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.entry == kEmpty) continue;
        // The whole hash is not kept: the key's is worked out again.
        const std::size_t hash = std::hash<std::string_view>{}(entries_[slot.entry].key);
        std::size_t i = hash & mask;
        while (slots_[i].entry != kEmpty) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void EntryIndex::AddFirst(std::string_view key, std::string_view value) {
    // Past four thousand million entries (more than any file holds) the
    // later ones are not indexed.
    if (entries_.size() >= kEmpty) return;
    if ((entries_.size() + 1) * 4 > slots_.size() * 3) Grow(slots_.empty() ? 256 : slots_.size() * 2);
    const std::size_t hash = std::hash<std::string_view>{}(key);
    Slot& slot = slots_[SlotOf(key, hash)];
    if (slot.entry != kEmpty) return;
    slot = Slot{static_cast<std::uint32_t>(entries_.size()), static_cast<std::uint32_t>(hash)};
    entries_.push_back({key, value});
}

std::optional<std::string_view> EntryIndex::Find(std::string_view key) const {
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[SlotOf(key, std::hash<std::string_view>{}(key))];
    if (slot.entry == kEmpty) return std::nullopt;
    return entries_[slot.entry].value;
}

ConfigStoreState& ConfigStore() {
    static ConfigStoreState state;
    return state;
}

ConfigTextUnchanged::ConfigTextUnchanged() {
    ConfigStoreState& s = ConfigStore();
    // Nothing changes the text while it is held: the index can look at the
    // text itself, and a file of many megabytes is not copied to be read.
    if (s.UnchangedHolds++ == 0) BuildIndex(s, s.ConfigText, true);
}

ConfigTextUnchanged::~ConfigTextUnchanged() {
    ConfigStoreState& s = ConfigStore();
    if (--s.UnchangedHolds == 0 && s.IndexOfConfigText) {
        s.Index.Clear();
        s.IndexValid = false;
    }
}

std::vector<ConfigEntry> ParseConfigEntries(std::string_view text) {
    std::vector<ConfigEntry> entries;
    WalkEntries(text, [&](std::string_view key, std::string_view value) {
        entries.push_back({std::string(key), std::string(value)});
    });
    return entries;
}

void ForEachConfigEntry(std::string_view text,
                        const std::function<void(std::string_view key, std::string_view value)>& visit) {
    WalkEntries(text, visit);
}

void ForEachConfigEntryUntil(std::string_view text,
                             const std::function<bool(std::string_view key, std::string_view value)>& visit) {
    WalkEntries(text, visit);
}

std::optional<std::string> FindConfigValue(std::string_view text, std::string_view key) {
    std::optional<std::string> result;
    WalkEntries(text, [&](std::string_view k, std::string_view value) {
        if (!result && k == key) result = std::string(value);
    });
    return result;
}

namespace {

// The plain number text with `significant` digits; the exponent form from
// 10^exponent_from on and below .0001.
std::string PlainNumberWithDigits(double value, int significant, int exponent_from) {
    // No setting holds a non-finite number; should one slip through, it is
    // written as a number that reads back rather than as text that does not.
    if (value == 0 || !std::isfinite(value)) return " 0";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    // buffer: d.dddddddddddddde[+-]xx
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : " ";
    if (exponent >= exponent_from || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1, std::string::npos);
        }
        char exp_text[16];
        std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += exp_text;
    } else if (exponent >= 0) {
        const std::size_t int_digits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= int_digits) {
            text += digits;
            text.append(int_digits - digits.size(), '0');
        } else {
            text.append(digits, 0, int_digits);
            text += '.';
            text.append(digits, int_digits, std::string::npos);
        }
    } else {
        text += '.';
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

}  // namespace

std::string FormatPlainNumber(double value) { return PlainNumberWithDigits(value, 15, 15); }

std::string FormatPlainNumberSingle(float value) {
    return PlainNumberWithDigits(static_cast<double>(value), 7, 7);
}

std::optional<double> ParsePlainNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The digits and point of the mantissa stand together in the text.
    const std::size_t mantissa_begin = i;
    int mantissa_digits = 0;
    // Decimal magnitude of the mantissa, to tell overflow from underflow.
    long long magnitude = 0;
    bool seen_nonzero = false;
    long long leading_fraction_zeros = 0;
    long long int_digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        if (text[i] != '0') seen_nonzero = true;
        if (seen_nonzero) ++int_digits;
        ++i;
        ++mantissa_digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            if (!seen_nonzero) {
                if (text[i] == '0') ++leading_fraction_zeros;
                else seen_nonzero = true;
            }
            ++i;
            ++mantissa_digits;
        }
    }
    const std::string_view mantissa = text.substr(mantissa_begin, i - mantissa_begin);
    if (mantissa_digits == 0) return 0.0;
    if (!seen_nonzero) return 0.0;
    magnitude = int_digits > 0 ? int_digits - 1 : -(leading_fraction_zeros + 1);
    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        bool exp_negative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            exp_negative = text[j] == '-';
            ++j;
        }
        if (j < n && text[j] >= '0' && text[j] <= '9') {
            while (j < n && text[j] >= '0' && text[j] <= '9') {
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (exp_negative) exponent = -exponent;
        }
    }
    const long long decimal_magnitude = magnitude + exponent;
    if (decimal_magnitude > 400) return std::nullopt;
    if (decimal_magnitude < -400) return 0.0;
    double value = 0;
    std::from_chars_result read{};
    if (exponent == 0) {
        read = std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), value);
    } else {
        const std::string number = std::string(mantissa) + 'e' + std::to_string(exponent);
        read = std::from_chars(number.data(), number.data() + number.size(), value);
    }
    const std::errc ec = read.ec;
    if (ec == std::errc::result_out_of_range) {
        if (decimal_magnitude >= 0) return std::nullopt;
        return 0.0;
    }
    if (ec != std::errc()) return 0.0;
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> LeadingPlainNumber(std::string_view text) {
    const auto digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    std::size_t i = text.find_first_not_of(platform::kTextBlanks);
    if (i == std::string_view::npos) return std::nullopt;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i < text.size() && text[i] == '.') ++i;
    if (!digit(i)) return std::nullopt;
    return ParsePlainNumber(text);
}

double PlainNumberOrZero(std::string_view text) { return ParsePlainNumber(text).value_or(0.0); }

bool IsWholePlainNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    std::size_t n = text.size();
    while (i < n && blank(text[i])) ++i;
    while (n > i && blank(text[n - 1])) --n;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < n && digit(text[i]); ++i) ++digits;
    if (i < n && text[i] == '.') {
        for (++i; i < n && digit(text[i]); ++i) ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (i == n || !digit(text[i])) return false;
        while (i < n && digit(text[i])) ++i;
    }
    return i == n && ParsePlainNumber(text).has_value();
}

std::optional<std::int64_t> RoundHalfEven(double value, std::int64_t min, std::int64_t max) {
    if (!std::isfinite(value)) return std::nullopt;
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    if (whole < static_cast<double>(min) || whole > static_cast<double>(max)) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

std::optional<std::string> ReadConfigValue(std::string_view key) {
    const std::optional<std::string_view> value = LookUp(key);
    if (!value) return std::nullopt;
    return std::string(*value);
}

std::optional<std::string_view> ReadConfigView(std::string_view key) { return LookUp(key); }

bool ReadConfigBool(std::string_view key, bool default_value) {
    const std::optional<std::string_view> value = LookUp(key);
    if (!value) return default_value;
    return LowerAscii(astro::TrimBlanks(*value)) == "true";
}

double ReadConfigDouble(std::string_view key, double default_value) {
    const std::optional<std::string_view> value = LookUp(key);
    if (!value) return default_value;
    return ParsePlainNumber(*value).value_or(default_value);
}

std::int32_t ReadConfigLong(std::string_view key, std::int32_t default_value) {
    const std::optional<std::string_view> value = LookUp(key);
    if (!value) return default_value;
    const auto number = ParsePlainNumber(*value);
    if (!number) return default_value;
    const auto whole = RoundHalfEven(*number, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    return whole ? static_cast<std::int32_t>(*whole) : default_value;
}

std::int16_t ReadConfigInt(std::string_view key, std::int16_t default_value) {
    const std::optional<std::string_view> value = LookUp(key);
    if (!value) return default_value;
    const auto number = ParsePlainNumber(*value);
    if (!number) return default_value;
    const auto whole = RoundHalfEven(*number, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
    return whole ? static_cast<std::int16_t>(*whole) : default_value;
}

float ReadConfigSingle(std::string_view key, float default_value) {
    const std::optional<std::string_view> value = LookUp(key);
    if (!value) return default_value;
    const auto number = ParsePlainNumber(*value);
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return default_value;
    return static_cast<float>(*number);
}

std::string ReadConfigString(std::string_view key, std::string_view default_value) {
    const std::optional<std::string_view> value = LookUp(key);
    if (!value) return std::string(default_value);
    return astro::TrimBlanks(*value);
}

void WriteConfigBool(std::string_view key, bool value) { Append(key, value ? "true" : "false"); }
void WriteConfigDouble(std::string_view key, double value) { Append(key, FormatPlainNumber(value)); }
void WriteConfigLong(std::string_view key, std::int32_t value) { Append(key, FormatPlainNumber(value)); }
void WriteConfigInt(std::string_view key, std::int16_t value) { Append(key, FormatPlainNumber(value)); }
void WriteConfigSingle(std::string_view key, float value) {
    Append(key, FormatPlainNumber(static_cast<double>(value)));
}
void WriteConfigString(std::string_view key, std::string_view value) { Append(key, value); }

namespace {

// Where the text after the last complete entry begins (0 without one).
std::size_t EndOfLastEntry(std::string_view text) {
    std::size_t last_end = 0;
    WalkEntries(text, [&](std::string_view key, std::string_view value) {
        last_end = static_cast<std::size_t>(value.data() - text.data()) + value.size() + key.size() + 3;
    });
    return last_end;
}

}  // namespace

bool EndsInsideAnEntry(std::string_view text) {
    return text.find_first_not_of(platform::kTextBlanks, EndOfLastEntry(text)) != std::string_view::npos;
}

bool EndsInACutEntry(std::string_view text, const std::function<bool(std::string_view key, bool whole)>& known) {
    const std::size_t begin = text.find_first_not_of(platform::kTextBlanks, EndOfLastEntry(text));
    if (begin == std::string_view::npos || text[begin] != '[') return false;
    const std::string_view tail = text.substr(begin + 1);
    const std::size_t close = tail.find(']');
    const std::string_view key = tail.substr(0, close);
    if (!std::all_of(key.begin(), key.end(), IsKeyChar)) return false;
    if (close == std::string_view::npos) return known(key, false);
    if (key.empty() || !known(key, true)) return false;
    return tail.find_first_of("\r\n", close) == std::string_view::npos;
}

bool HasTextOutsideEntries(std::string_view text) {
    std::size_t last_end = 0;
    bool stray = false;
    WalkEntries(text, [&](std::string_view key, std::string_view value) {
        const std::size_t begin = static_cast<std::size_t>(value.data() - text.data()) - key.size() - 2;
        if (!platform::IsBlankText(text.substr(last_end, begin - last_end))) stray = true;
        last_end = static_cast<std::size_t>(value.data() - text.data()) + value.size() + key.size() + 3;
    });
    return stray || !platform::IsBlankText(text.substr(std::min(last_end, text.size())));
}

ConfigFileStatus LoadConfigFile(const std::filesystem::path& path, platform::TextEncodingFound* found) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        // A missing folder is a failure of its own: only a missing file in an
        // existing folder is a first start.
        const std::filesystem::path parent = path.parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return ConfigFileStatus::Unreadable;
        ConfigStore().ConfigText.assign(1, ' ');
        ConfigStore().IndexValid = false;
        return ConfigFileStatus::Missing;
    }
    if (status.type() != std::filesystem::file_type::regular) return ConfigFileStatus::Unreadable;
    std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes) return ConfigFileStatus::Unreadable;
    if (!platform::IsBlankText(*bytes)) {
        bool any_entry = false;
        WalkEntries(*bytes, [&](std::string_view, std::string_view) {
            any_entry = true;
            return false;
        });
        if (!any_entry) return ConfigFileStatus::Damaged;
    }
    ConfigStore().ConfigText = platform::DecodeCp949OrUtf8(*bytes, found);
    ConfigStore().IndexValid = false;
    return ConfigFileStatus::Loaded;
}

void ClearConfig() {
    ConfigStoreState& s = ConfigStore();
    s.ConfigText.clear();
    s.IndexValid = false;
    // The index of a large file holds a copy of it: handed back with it.
    s.Index.Clear();
    std::string().swap(s.IndexedText);
}

void SaveConfigFile(const std::filesystem::path& path, platform::AtLink at_link) {
    if (!platform::WriteTextFile(path, ConfigStore().ConfigText + "\r\n", at_link)) {
        throw platform::RunTimeError(
            platform::SaveFailureMessage("설정 파일을 저장할 수 없습니다: " + path.string(), path, at_link));
    }
}

}  // namespace skydata
