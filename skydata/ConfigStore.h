#pragma once
// The settings store: one text of tagged entries held in memory, with typed
// readers that fall back to a default and appenders that add one entry each.
// An entry is "[" key "]" value "[/" key "]" followed by CR LF; a value may hold
// CR LF, square brackets and anything but its own closing tag. The sky chart
// keeps "Default.cfg" and its chart files (.SKY) in this form, and the calendar
// program its "CalConfig.cfg" and .cal files.
//
// Entries are read in sequence (opening tag, value up to its own closing tag),
// so a value that holds another key's tags cannot hijack that key, and a key
// never matches inside the tag of a longer key (mfont1 against mfont10). An
// opening tag followed by another opening tag of its key before the closing
// one is a stray line, skipped, so it cannot swallow the entries after it.
// The first entry of a key wins. An entry without its closing tag, or a number that
// does not fit its type, reads as absent: the reader returns its default.
//
// Numbers are written and read in the plain number text of the whole system:
// point as decimal separator whatever the locale, a leading blank when not
// negative, no zero before the point of a pure fraction, at most 15 significant
// digits (see FormatPlainNumber / ParsePlainNumber).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"

namespace skydata {

// The first entry of each key of a text, found by key: views of the text,
// in one table of entries and one open-addressed table of their places, so
// a file of a million keys is indexed without an allocation for each.
class EntryIndex {
public:
    void Clear();
    // Room for `entries` entries, made at once.
    void Reserve(std::size_t entries);
    // Adds the entry unless its key has one already (the first one wins).
    void AddFirst(std::string_view key, std::string_view value);
    std::optional<std::string_view> Find(std::string_view key) const;

private:
    struct Entry {
        std::string_view key;
        std::string_view value;
    };
    struct Slot {
        std::uint32_t entry;  // kEmpty or a place in entries_
        std::uint32_t hash;   // the low bits of the key's hash
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    // The slot of the key, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view key, std::size_t hash) const;
    void Grow(std::size_t slots);
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // a power of two of them, at most three quarters used
};

// Module state of the store. Tests reset it with ClearConfig().
struct ConfigStoreState {
    std::string ConfigText;
    // Index of the entries of ConfigText, rebuilt whenever the text differs
    // from the text it was built from: IndexedText, a copy of it, which the
    // keys and values of the index are views of; or, while the text is held
    // unchanged (ConfigTextUnchanged), ConfigText itself.
    std::string IndexedText;
    EntryIndex Index;
    bool IndexValid = false;
    bool IndexOfConfigText = false;
    // ConfigTextUnchanged objects alive.
    int UnchangedHolds = 0;
};
ConfigStoreState& ConfigStore();

// Held while a snapshot's readers run one after another over a text that
// nothing changes meanwhile: the index is made of the text once, when the
// hold is made, and not checked again at every read (each check compares
// the whole text, which makes a large file's reads quadratic); nor is the
// text copied for it.
class ConfigTextUnchanged {
public:
    ConfigTextUnchanged();
    ~ConfigTextUnchanged();
    ConfigTextUnchanged(const ConfigTextUnchanged&) = delete;
    ConfigTextUnchanged& operator=(const ConfigTextUnchanged&) = delete;
};

// One complete entry of a store text, in file order.
struct ConfigEntry {
    std::string Key;
    std::string Value;
};

// Splits a store text into its complete entries, in order (duplicates kept).
// Text between entries and entries without their closing tag are skipped.
// Linear in the length of the text whatever it holds.
std::vector<ConfigEntry> ParseConfigEntries(std::string_view text);
// The same entries handed to `visit` as views of the text, copying nothing.
void ForEachConfigEntry(std::string_view text,
                        const std::function<void(std::string_view key, std::string_view value)>& visit);
// The same until `visit` returns false.
void ForEachConfigEntryUntil(std::string_view text,
                             const std::function<bool(std::string_view key, std::string_view value)>& visit);

// The value of the first complete entry of `key` in `text`, or nullopt.
std::optional<std::string> FindConfigValue(std::string_view text, std::string_view key);

// True when text other than blanks and line ends follows the last complete
// entry (or stands in a text without one): a file cut off in the middle of an
// entry, or junk.
bool EndsInsideAnEntry(std::string_view text);
// True when the text after the last complete entry, blanks aside, is the
// start of one more entry cut before its end: an opening tag or a piece of
// one, then perhaps a value without a line end and a piece of its closing
// tag. `known(key, whole)` says whether a key (whole) or the piece of a tag
// cut inside its key (not whole: any key it begins) is one of the file's.
// A file cut off, as against one with other bytes after its entries.
bool EndsInACutEntry(std::string_view text, const std::function<bool(std::string_view key, bool whole)>& known);
// True when text other than blanks and line ends stands anywhere outside the
// complete entries: before, between or after them (a cut-off or stray line).
bool HasTextOutsideEntries(std::string_view text);

// Plain number text of a Double: " 60", "-127.5", " .280000001192093",
// " 1E+20", " 1E-05" (15 significant digits, exponent form below .0001 and
// from 1E+15 on).
std::string FormatPlainNumber(double value);
// The same for a Single (float): 7 significant digits, exponent form from
// 1E+07 on: 0.03f -> " .03", 8.1f -> " 8.1", -1.5f -> "-1.5".
std::string FormatPlainNumberSingle(float value);

// Plain numeric parse of a text: leading blanks, tabs and line ends skipped,
// an optional sign, digits with an optional point and an optional exponent
// (E or D); stops at the first character that cannot continue the number.
// Text without a number gives 0. Returns nullopt when the number is too large
// for a Double.
std::optional<double> ParsePlainNumber(std::string_view text);
// The number a text begins with (blanks skipped, as ParsePlainNumber reads
// it: "37.5abc" gives 37.5), or nullopt when the text begins with no number
// at all ("", "x", "NaN", "inf", "-") or one too large for a Double.
std::optional<double> LeadingPlainNumber(std::string_view text);
// As ParsePlainNumber, with 0 for a number too large for a Double.
double PlainNumberOrZero(std::string_view text);
// True when the text, blanks, tabs and line ends around it aside, is exactly
// one number of that form with at least one digit (an exponent letter needs
// its digits) and fits a Double: what a value written by the store looks
// like, as against text the readers take as 0 or as absent.
bool IsWholePlainNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4). Returns nullopt when the result lies outside [min, max].
std::optional<std::int64_t> RoundHalfEven(double value, std::int64_t min, std::int64_t max);

// The text with the letters A-Z made lower case; every other byte (code page
// 949 text included) as it is.
std::string LowerAscii(std::string_view text);

// Typed readers of ConfigStore().ConfigText.
// The raw value of a key (not trimmed), or nullopt when the key is absent.
std::optional<std::string> ReadConfigValue(std::string_view key);
// The same as a view of the store's text, valid while the text is held
// unchanged (ConfigTextUnchanged): a value of many kilobytes is looked at
// without a copy.
std::optional<std::string_view> ReadConfigView(std::string_view key);
bool ReadConfigBool(std::string_view key, bool default_value);
double ReadConfigDouble(std::string_view key, double default_value);
std::int32_t ReadConfigLong(std::string_view key, std::int32_t default_value);
std::int16_t ReadConfigInt(std::string_view key, std::int16_t default_value);
// Single settings are read as Double and narrowed; a value beyond the range of
// a Single reads as absent.
float ReadConfigSingle(std::string_view key, float default_value);
// The trimmed value, or the default exactly as given.
std::string ReadConfigString(std::string_view key, std::string_view default_value);

// Appenders. A value that holds its own key's closing or opening tag gets
// that tag broken up ("[/k]" becomes "[ /k]", "[k]" "[ k]") so that the entry
// still reads back.
void WriteConfigBool(std::string_view key, bool value);
void WriteConfigDouble(std::string_view key, double value);
void WriteConfigLong(std::string_view key, std::int32_t value);
void WriteConfigInt(std::string_view key, std::int16_t value);
void WriteConfigSingle(std::string_view key, float value);
void WriteConfigString(std::string_view key, std::string_view value);

enum class ConfigFileStatus {
    Loaded,      // ConfigText holds the file's content
    Missing,     // no such file: ConfigText is one blank, every key reads its default
    Unreadable,  // the file or its folder cannot be read: ConfigText unchanged
    Damaged,     // text without a single complete entry: ConfigText unchanged
};

// Replaces ConfigText by the file's content, decoded from code page 949 or
// UTF-8 by platform::DecodeCp949OrUtf8; a file Loaded tells in `found` what
// that read, when given. A file without an entry is found so before it is
// decoded: the tags are ASCII, which neither decoding changes, and no
// character of either encoding holds a bracket.
ConfigFileStatus LoadConfigFile(const std::filesystem::path& path, platform::TextEncodingFound* found = nullptr);
// Empties ConfigText.
void ClearConfig();
// Writes ConfigText and one CR LF to the file atomically, in code page 949
// when it holds every character, else as UTF-8 (platform::EncodeTextFile);
// a link at its name is replaced or written through as `at_link` says.
// Throws platform::RunTimeError when the file cannot be written; the old file
// is then left as it was.
void SaveConfigFile(const std::filesystem::path& path, platform::AtLink at_link = platform::AtLink::Replace);

}  // namespace skydata
