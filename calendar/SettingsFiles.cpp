#include "calendar/SettingsFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>

#include "astro/TextFormat.h"
#include "calendar/SpecialDays.h"
#include "calendar/TimeBase.h"
#include "platform/FontNames.h"
#include "platform/Memory.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "platform/UserFiles.h"
#include "skydata/SettingsFaults.h"

namespace calendar {

namespace {

std::vector<std::string> g_font_list;
// Files read that did not load cleanly and are not yet kept as their backup.
std::set<std::filesystem::path> g_files_to_keep;
// The CalConfig.cfg that did not load at start, left as it is at the end.
std::optional<std::filesystem::path> g_not_loaded_default;

constexpr const char* kDefaultFont = "돋움";
constexpr std::array<const char*, kSDaySets> kSDayKeys = {"SD", "SDA", "SDB"};
// The keys of each font slot, its number after them.
constexpr std::array<const char*, 7> kFontKeys = {"CFONT",   "CFONT_SIZE", "CFONT_BOLD", "CFONT_IT",
                                                  "CFONT_UL", "CFONT_ML",   "CFONT_COL"};
// The calendar's years, for the base date of the day count.
constexpr int kFirstCalendarYear = -9999;
constexpr int kLastCalendarYear = 32000;
// The heap a settings file's read fills, in halves of the file's size: its
// names, which code page 949 read into UTF-8 makes half again as long
// (three halves; the text they are read from comes in a room of its own).
constexpr std::size_t kHeapHalvesOfFile = 3;
// Characters of a special day's name shown in a message.
constexpr std::size_t kNameShown = 20;
// What the settings page shows each font slot's sample for.
constexpr std::array<const char*, 6> kFontSlotCaptions = {"요일 표시", "날짜", "기념일", "음력/일진", "일출몰", "월출몰"};
constexpr std::array<const char*, kSDaySets> kSetCaptions = {"기념일 모음 1", "기념일 모음 2", "기념일 모음 3"};
// The settings page's words for each value a settings file holds.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> kSettingCaptions = {{
    {"TZ", "시간대"},
    {"RefKR", "한국기준 음력"},
    {"Islam", "이슬람력 표시"},
    {"RSP", "출몰시각 계산 정밀도"},
    {"FH", "일광시간절약제도 변경 시간"},
    {"Today", "오늘 날짜 강조"},
    {"ShowRST", "출몰 시각 표시"},
    {"Astro", "천문 현상 표시"},
    {"SDay", "기념일 표시"},
    {"LON", "경도"},
    {"LAT", "위도"},
    {"MeanSun", "평기법 사용"},
    {"MeanMoon", "평삭법 사용"},
    {"Jinsak", "진삭법 사용"},
    {"Auto", "음력 계산법을 자동으로 고름"},
    {"AutoSize", "글자 크기 자동 조절"},
    {"DT", "dT값을 직접 입력"},
    {"S1", "일광시간절약제도 시작 월"},
    {"S2", "일광시간절약제도 시작 일"},
    {"S3", "일광시간절약제도 종료 월"},
    {"S4", "일광시간절약제도 종료 일"},
    {"dTValue", "dT값"},
    {"SDCAT", "기념일 모음"},
    {"DispType", "기념일 표시 방법"},
    {"Jan1", "1월 1일부터의 일수 표시"},
    {"BaseJD", "기준일부터의 일수 표시"},
    {"Base", "기준일"},
    {"DispGap", "표시 간격"},
    {"HCol", "강조 배경색"},
    {"SDALL", "강조 글꼴색을 날짜 전체에 적용"},
    {"Tidal", "물때 표시 방법"},
    {"CalcOBSHT", "고도 보정(출몰시각)"},
    {"ObsHT", "해발고도"},
}};
static_assert(kSettingCaptions.size() + std::tuple_size_v<CalFontSlots> * kFontKeys.size() +
                  kSDaySets * kSDayUserSlots ==
              kSettingsFileEntries);

std::string Key(const char* prefix, int n) { return prefix + std::to_string(n); }

// The typed readers of one file: every key a settings file has is read
// through them, so they count the keys found and note each value that takes
// its default or is cut.
class CheckedReader {
public:
    explicit CheckedReader(SettingsReport& report) : report_(report) {}

    // A view of the value in the store's text, which the reading holds
    // unchanged (ReadSettingsFromStore).
    std::optional<std::string_view> Raw(const std::string& key) {
        const std::optional<std::string_view> value = skydata::ReadConfigView(key);
        if (value) ++report_.known_keys;
        return value;
    }
    void Defaulted(const std::string& key) { report_.defaulted.push_back(key); }

    double Number(const std::string& key, double default_value, SettingRange range) {
        const std::optional<std::string_view> raw = Raw(key);
        if (!raw) return default_value;
        const std::optional<double> value = SettingNumber(*raw);
        if (value && range.Holds(*value)) return *value;
        Defaulted(key);
        return default_value;
    }
    std::int32_t Whole(const std::string& key, std::int32_t default_value, SettingRange range) {
        const std::optional<std::string_view> raw = Raw(key);
        if (!raw) return default_value;
        const std::optional<double> value = SettingNumber(*raw);
        const std::optional<std::int64_t> whole =
            value ? skydata::RoundHalfEven(*value, static_cast<std::int64_t>(range.min),
                                           static_cast<std::int64_t>(range.max))
                  : std::nullopt;
        if (whole) return static_cast<std::int32_t>(*whole);
        Defaulted(key);
        return default_value;
    }
    bool Bool(const std::string& key, bool default_value) {
        const std::optional<std::string_view> raw = Raw(key);
        if (!raw) return default_value;
        const std::string word = skydata::LowerAscii(astro::TrimBlanks(*raw));
        if (word == "true") return true;
        if (word == "false") return false;
        Defaulted(key);
        return default_value;
    }
    // The trimmed text, cut to kLongestSettingText characters.
    std::string Text(const std::string& key, std::string_view default_value) {
        const std::optional<std::string_view> raw = Raw(key);
        if (!raw) return std::string(default_value);
        std::string text = astro::TrimBlanks(*raw);
        if (platform::CutToCharacters(text, kLongestSettingText)) report_.cut.push_back(key);
        return text;
    }
    // A text that must hold one number in the range (the summer-time month
    // and day fields, the Delta T field).
    std::string NumberText(const std::string& key, const std::string& default_value, SettingRange range) {
        const std::optional<std::string_view> raw = Raw(key);
        if (!raw) return default_value;
        if (SettingTextFits(*raw, range)) return astro::TrimBlanks(*raw);
        Defaulted(key);
        return default_value;
    }
    SDayRecord SDay(const std::string& key) {
        const std::optional<std::string_view> raw = Raw(key);
        if (!raw) return SDayRecord{};
        std::optional<SDayRecord> record = ParseSDay(*raw);
        if (!record || !Sound(*record)) {
            Defaulted(key);
            const std::string name = NameField(*raw);
            if (!name.empty()) report_.entry_names[key] = name;
            return SDayRecord{};
        }
        if (platform::CutToCharacters(record->name, kLongestSettingText)) {
            report_.cut.push_back(key);
            report_.entry_names[key] = record->name;
        }
        return std::move(*record);
    }

private:
    // The name piece (the sixth) of a special-day value that did not parse;
    // "" when it has none.
    static std::string NameField(std::string_view raw) {
        for (int piece = 0; piece < 5; ++piece) {
            const std::size_t separator = raw.find(":;");
            if (separator == std::string_view::npos) return {};
            raw.remove_prefix(separator + 2);
        }
        return astro::TrimBlanks(raw.substr(0, raw.find(":;")));
    }
    // An entry the editor could have made: empty, a D-Day, or a date (lunar
    // months have 30 days at most).
    static bool Sound(const SDayRecord& r) {
        if (r.month == NoMonth) return true;
        if (r.year <= DDayYear) return r.month >= 0;  // a reference that does not resolve stays as entered
        return r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= (r.lunar ? 30 : 31);
    }

    SettingsReport& report_;
};

void ReadSettingsFromStore(CalendarState& state, SettingsReport& report) {
    const skydata::ConfigTextUnchanged reads;
    CheckedReader in(report);
    const CalendarSettings d;
    CalendarSettings& s = state.settings;
    const double base_min = JulianDay(kFirstCalendarYear, 1, 1, 12, 0, 0);
    const double base_max = JulianDay(kLastCalendarYear, 12, 31, 12, 0, 0);
    s.TZ = in.Number("TZ", d.TZ, kZoneRange);
    s.RefKR = in.Bool("RefKR", d.RefKR);
    s.Islam = in.Bool("Islam", d.Islam);
    s.RSP = static_cast<std::int16_t>(in.Whole("RSP", d.RSP, {1, 4}));
    s.FH = in.Number("FH", d.FH, kSummerOffsetRange);
    s.Today = in.Bool("Today", d.Today);
    s.ShowRST = in.Bool("ShowRST", d.ShowRST);
    s.Astro = in.Bool("Astro", d.Astro);
    s.SDay = in.Bool("SDay", d.SDay);
    s.LON = in.Number("LON", d.LON, kLongitudeRange);
    s.LAT = in.Number("LAT", d.LAT, kLatitudeRange);
    s.MeanSun = in.Bool("MeanSun", d.MeanSun);
    s.MeanMoon = in.Bool("MeanMoon", d.MeanMoon);
    s.Jinsak = in.Bool("Jinsak", d.Jinsak);
    s.Auto = in.Bool("Auto", d.Auto);
    s.AutoSize = in.Bool("AutoSize", d.AutoSize);
    s.DT = in.Bool("DT", d.DT);
    s.S1 = in.NumberText("S1", d.S1, kMonthRange);
    s.S2 = in.NumberText("S2", d.S2, kDayRange);
    s.S3 = in.NumberText("S3", d.S3, kMonthRange);
    s.S4 = in.NumberText("S4", d.S4, kDayRange);
    s.dTValue = in.NumberText("dTValue", d.dTValue, kDeltaTRange);
    s.SDCAT = static_cast<std::uint8_t>(in.Whole("SDCAT", d.SDCAT, {0, kSDaySets - 1}));
    s.DispType = static_cast<std::uint8_t>(in.Whole("DispType", d.DispType, {0, 4}));
    s.Jan1 = in.Bool("Jan1", d.Jan1);
    s.BaseJD = in.Bool("BaseJD", d.BaseJD);
    s.Base = in.Number("Base", d.Base, {base_min, base_max});
    s.DispGap = static_cast<std::int16_t>(in.Whole("DispGap", d.DispGap, kGapRange));
    s.HCol = in.Whole("HCol", d.HCol, kColourRange);
    s.SDALL = in.Bool("SDALL", d.SDALL);
    s.Tidal = static_cast<std::int16_t>(in.Whole("Tidal", d.Tidal, {0, 3}));
    s.CalcOBSHT = in.Bool("CalcOBSHT", d.CalcOBSHT);
    s.ObsHT = in.Number("ObsHT", d.ObsHT, kHeightRange);

    const CalFontSlots defaults = DefaultCalFontSlots(s.ShowRST);
    for (int n = 0; n < 6; ++n) {
        CalFontSlot& slot = state.fonts[static_cast<std::size_t>(n)];
        slot.name = in.Text(Key("CFONT", n), kDefaultFont);
        if (!FontExists(slot.name)) slot.name = kDefaultFont;
        slot.size = in.Whole(Key("CFONT_SIZE", n), defaults[static_cast<std::size_t>(n)].size, kFontSizeRange);
        slot.bold = in.Bool(Key("CFONT_BOLD", n), false);
        slot.italic = in.Bool(Key("CFONT_IT", n), false);
        slot.underline = in.Bool(Key("CFONT_UL", n), false);
        slot.strikethrough = in.Bool(Key("CFONT_ML", n), false);
        slot.colour = in.Whole(Key("CFONT_COL", n), 0, kColourRange);
    }

    for (int i = 0; i < kSDayUserSlots; ++i)
        for (int set = 0; set < kSDaySets; ++set)
            state.SDays[static_cast<std::size_t>(set)][static_cast<std::size_t>(i)] =
                in.SDay(Key(kSDayKeys[static_cast<std::size_t>(set)], i));
}

void WriteSettingsToStore(const CalendarState& state) {
    using namespace skydata;
    const CalendarSettings& s = state.settings;
    WriteConfigDouble("TZ", s.TZ);
    WriteConfigBool("RefKR", s.RefKR);
    WriteConfigBool("Islam", s.Islam);
    WriteConfigLong("RSP", s.RSP);
    WriteConfigDouble("FH", s.FH);
    WriteConfigBool("Today", s.Today);
    WriteConfigBool("ShowRST", s.ShowRST);
    WriteConfigBool("Astro", s.Astro);
    WriteConfigBool("SDay", s.SDay);
    WriteConfigDouble("LON", s.LON);
    WriteConfigDouble("LAT", s.LAT);
    WriteConfigBool("MeanSun", s.MeanSun);
    WriteConfigBool("MeanMoon", s.MeanMoon);
    WriteConfigBool("Jinsak", s.Jinsak);
    WriteConfigBool("Auto", s.Auto);
    WriteConfigBool("AutoSize", s.AutoSize);
    WriteConfigBool("DT", s.DT);
    WriteConfigString("S1", s.S1);
    WriteConfigString("S2", s.S2);
    WriteConfigString("S3", s.S3);
    WriteConfigString("S4", s.S4);
    WriteConfigString("dTValue", s.dTValue);
    WriteConfigLong("SDCAT", s.SDCAT);
    WriteConfigLong("DispType", s.DispType);
    WriteConfigBool("Jan1", s.Jan1);
    WriteConfigBool("BaseJD", s.BaseJD);
    WriteConfigDouble("Base", s.Base);
    WriteConfigInt("DispGap", s.DispGap);
    WriteConfigLong("HCol", s.HCol);
    WriteConfigBool("SDALL", s.SDALL);
    WriteConfigInt("Tidal", s.Tidal);
    WriteConfigBool("CalcOBSHT", s.CalcOBSHT);
    WriteConfigDouble("ObsHT", s.ObsHT);

    for (int n = 0; n < 6; ++n) {
        const CalFontSlot& slot = state.fonts[static_cast<std::size_t>(n)];
        WriteConfigString(Key("CFONT", n), slot.name);
        WriteConfigLong(Key("CFONT_SIZE", n), slot.size);
        WriteConfigBool(Key("CFONT_BOLD", n), slot.bold);
        WriteConfigBool(Key("CFONT_IT", n), slot.italic);
        WriteConfigBool(Key("CFONT_UL", n), slot.underline);
        WriteConfigBool(Key("CFONT_ML", n), slot.strikethrough);
        WriteConfigLong(Key("CFONT_COL", n), slot.colour);
    }

    for (int i = 0; i < kSDayUserSlots; ++i)
        for (int set = 0; set < kSDaySets; ++set)
            WriteConfigString(Key(kSDayKeys[static_cast<std::size_t>(set)], i),
                              SDayToText(state.SDays[static_cast<std::size_t>(set)][static_cast<std::size_t>(i)]));
}

// The name a file is known by, whichever way it was given.
std::filesystem::path Identity(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path known = std::filesystem::weakly_canonical(file, error);
    if (error) known = std::filesystem::absolute(file, error);
    return error ? file : known;
}

// Every key a settings file has.
const std::vector<std::string>& SettingsKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const auto& [key, caption] : kSettingCaptions) all.emplace_back(key);
        for (const char* prefix : kFontKeys)
            for (int n = 0; n < static_cast<int>(std::tuple_size_v<CalFontSlots>); ++n) all.push_back(Key(prefix, n));
        for (const char* prefix : kSDayKeys)
            for (int i = 0; i < kSDayUserSlots; ++i) all.push_back(Key(prefix, i));
        return all;
    }();
    return keys;
}

// A key of a settings file (whole), or the piece of a tag cut inside a key
// that begins one.
bool BeginsASettingsKey(std::string_view key, bool whole) {
    if (whole) return !SettingCaption(key).empty();
    return std::any_of(SettingsKeys().begin(), SettingsKeys().end(),
                       [&](const std::string& known) { return known.starts_with(key); });
}

// True when a complete entry of the text has a key of a settings file.
bool HoldsASettingsKey(std::string_view text) {
    const std::vector<skydata::ConfigEntry> entries = skydata::ParseConfigEntries(text);
    return std::any_of(entries.begin(), entries.end(),
                       [](const skydata::ConfigEntry& e) { return !SettingCaption(e.Key).empty(); });
}

// The encoding WriteSettings writes the state in. Leaves the store empty.
platform::TextEncoding EncodingWritten(const CalendarState& state) {
    skydata::ClearConfig();
    WriteSettingsToStore(state);
    const platform::TextEncoding written = platform::EncodingToWrite(skydata::ConfigStore().ConfigText);
    skydata::ClearConfig();
    return written;
}

// Before the first write over a file that did not load cleanly, the file is
// kept as its backup; false when that cannot be done (nothing is written).
bool KeepBeforeWriting(const std::filesystem::path& file) {
    const auto waiting = g_files_to_keep.find(Identity(file));
    if (waiting == g_files_to_keep.end()) return true;
    if (!skydata::KeepSettingsBackup(file)) return false;
    g_files_to_keep.erase(waiting);
    return true;
}

std::string ShownName(std::string name) {
    if (platform::CutToCharacters(name, kNameShown)) name += "…";
    return name;
}

// The fields of a message, as the settings page names them.
std::vector<std::string> FieldNames(const SettingsReport& report) {
    std::vector<std::string> keys = report.defaulted;
    keys.insert(keys.end(), report.cut.begin(), report.cut.end());
    std::vector<std::string> names;
    for (const std::string& key : keys) {
        std::string name = SettingCaption(key);
        if (name.empty()) name = key;
        const auto entry = report.entry_names.find(key);
        if (entry != report.entry_names.end()) {
            name += ' ';
            name += ShownName(entry->second);
        }
        names.push_back(std::move(name));
    }
    return names;
}

// True when key is prefix and a number below count written as the writer
// writes it (no leading zero), which goes to n.
bool HasNumber(std::string_view key, std::string_view prefix, int count, int& n) {
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
    const std::string_view digits = key.substr(prefix.size());
    if (digits.size() > 3 || (digits.size() > 1 && digits[0] == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    n = std::stoi(std::string(digits));
    return n < count;
}

}  // namespace

std::vector<std::string>& FontList() { return g_font_list; }

void ListFonts(std::vector<std::string> families) { g_font_list = std::move(families); }

bool FontExists(std::string_view name) { return platform::FontInstalled(name, g_font_list); }

skydata::ConfigFileStatus ReadSettings(const std::filesystem::path& file, CalendarState& state,
                                       SettingsReport* report_out) {
    SettingsReport report;
    report.file = file;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const bool too_large = !ec && size > kSettingsFileRefused_bytes;
    // The names of a large file (each up to tens of kilobytes) arrive in
    // large pages.
    const platform::LargeLoadHeap heap(ec || too_large ? 0 : static_cast<std::size_t>(size) / 2 * kHeapHalvesOfFile);
    skydata::ConfigFileStatus status =
        too_large ? skydata::ConfigFileStatus::Damaged : skydata::LoadConfigFile(file, &report.encoding.found);
    if (status == skydata::ConfigFileStatus::Loaded) {
        const std::string& text = skydata::ConfigStore().ConfigText;
        const bool blank = platform::IsBlankText(text);
        // A file with text after its last entry is refused whole: cut off,
        // the keys after the cut would all take their defaults; anything
        // else there is no settings file's.
        const bool refused = !blank && skydata::EndsInsideAnEntry(text);
        report.cut_off = refused && skydata::EndsInACutEntry(text, BeginsASettingsKey) && HoldsASettingsKey(text);
        report.stray_text = !refused && skydata::HasTextOutsideEntries(text);
        // Read into a copy: a file without one key of its own, or refused,
        // changes nothing.
        CalendarState read = state;
        if (!refused) ReadSettingsFromStore(read, report);
        if (refused || report.known_keys == 0) {
            status = skydata::ConfigFileStatus::Damaged;
        } else {
            // Read from code page 949 alone, every value fits it (the
            // defaults too): only text read otherwise may need UTF-8.
            if (report.encoding.found.utf8 || report.encoding.found.unknown)
                report.encoding.written = EncodingWritten(read);
            state = std::move(read);
        }
    } else if (status == skydata::ConfigFileStatus::Missing) {
        ReadSettingsFromStore(state, report);
    }
    skydata::ClearConfig();
    if (status != skydata::ConfigFileStatus::Missing &&
        (status != skydata::ConfigFileStatus::Loaded || report.NeedsBackup()))
        g_files_to_keep.insert(Identity(file));
    if (report_out) *report_out = std::move(report);
    return status;
}

bool WriteSettings(const std::filesystem::path& file, const CalendarState& state, platform::AtLink at_link) {
    if (!KeepBeforeWriting(file)) return false;
    skydata::ClearConfig();
    WriteSettingsToStore(state);
    bool written = true;
    try {
        skydata::SaveConfigFile(file, at_link);
    } catch (const std::exception&) {
        written = false;
    }
    skydata::ClearConfig();
    // The user's own save replaced the file that did not load at start.
    if (written && g_not_loaded_default == Identity(file)) g_not_loaded_default.reset();
    return written;
}

std::string SettingCaption(std::string_view key) {
    for (const auto& [name, caption] : kSettingCaptions)
        if (key == name) return std::string(caption);
    int n = 0;
    for (const char* prefix : {"CFONT_SIZE", "CFONT_BOLD", "CFONT_IT", "CFONT_UL", "CFONT_ML"})
        if (HasNumber(key, prefix, 6, n)) return kFontSlotCaptions[static_cast<std::size_t>(n)] + std::string(" 글꼴");
    if (HasNumber(key, "CFONT_COL", 6, n))
        return n == 2 ? "강조 글꼴색" : kFontSlotCaptions[static_cast<std::size_t>(n)] + std::string(" 글꼴색");
    if (HasNumber(key, "CFONT", 6, n)) return kFontSlotCaptions[static_cast<std::size_t>(n)] + std::string(" 글꼴");
    for (std::size_t set = 0; set < kSDaySets; ++set) {
        if (!HasNumber(key, kSDayKeys[set], kSDayUserSlots, n)) continue;
        char number[8];
        std::snprintf(number, sizeof number, "(%03d)", n);
        return std::string(kSetCaptions[set]) + " " + number;
    }
    return {};
}

std::string SettingsReadMessage(skydata::ConfigFileStatus status, const SettingsReport& report, bool start) {
    using skydata::ConfigFileStatus;
    // Nothing there is a first start; a link that leads nowhere is said, and
    // so is a shipped copy that cannot seed the start (the holidays are lost).
    if (status == ConfigFileStatus::Missing) {
        if (!start) return "";
        if (std::string link = skydata::UnreachableAtStartMessage(report.file); !link.empty()) return link;
        const std::filesystem::path shipped = platform::Env().folders->ProgramFolder() / kCalConfigFile;
        const std::string why = platform::UnreadableNameSentence(shipped);
        if (why.empty()) return "";
        return "프로그램 폴더의 설정 파일(" + std::string(kCalConfigFile) +
               ")을 읽을 수 없어 공휴일 없이 기본 설정으로 시작합니다.\r\n" + why;
    }
    if (status != ConfigFileStatus::Loaded) {
        if (start) return skydata::UnusableAtStartMessage(report.file);
        if (report.cut_off) return platform::FullName(report.file) + " 파일은 끝이 잘려 있어 vu 설정 파일로 읽을 수 없습니다.";
        if (status == ConfigFileStatus::Damaged)
            return platform::FullName(report.file) + " 파일은 vu 설정 파일이 아니어서 읽을 수 없습니다.";
        return platform::FullName(report.file) + " 파일을 vu 설정 파일로 읽을 수 없습니다.";
    }
    if (report.Clean()) return {};
    const std::string longest = std::to_string(kLongestSettingText);
    std::vector<std::string> sentences;
    if (!report.defaulted.empty() && !report.cut.empty())
        sentences.push_back("설정 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸고 너무 긴 글을 " + longest +
                            "자로 잘랐습니다.");
    else if (!report.defaulted.empty())
        sentences.push_back(skydata::kDefaultedValuesSentence);
    else if (!report.cut.empty())
        sentences.push_back("설정 파일에서 너무 긴 글을 " + longest + "자로 잘랐습니다.");
    if (report.stray_text) sentences.push_back("알아볼 수 없는 줄은 건너뛰었습니다.");
    sentences.push_back(skydata::EncodingSentences(report.encoding));
    // Every fault told here needs the backup (SettingsReport::Clean).
    return skydata::FileNotice(sentences, report.file, FieldNames(report), true);
}

bool LoadShippedDefaults(CalendarState& state) {
    for (SDaySet& set : state.SDays) ClearSDaySet(set);
    state.settings = CalendarSettings{};
    state.fonts = DefaultCalFontSlots(state.settings.ShowRST);
    const std::filesystem::path shipped = platform::Env().folders->ProgramFolder() / kCalConfigFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(shipped, error)) return false;
    return ReadSettings(shipped, state) == skydata::ConfigFileStatus::Loaded;
}

skydata::ConfigFileStatus LoadDefaultConfig(CalendarState& state, SettingsReport* report) {
    // Whatever is at the user's name (a folder, a link to one, a file that
    // cannot be read) is the user's and is read, so that the start says it
    // cannot be used and the end leaves it; only where nothing is there does
    // the shipped copy seed the start.
    const std::filesystem::path user = platform::Env().folders->UserFolder() / kCalConfigFile;
    std::error_code error;
    if (!platform::UnreachableLinkSentence(user, platform::FileUse::Read).empty()) {
        // A link that leads nowhere: started as a first start is, and said
        // (SettingsReadMessage); the save at the end is tried all the same
        // and says why it fails.
        g_not_loaded_default.reset();
        LoadShippedDefaults(state);
        if (report) {
            *report = SettingsReport{};
            report->file = user;
        }
        return skydata::ConfigFileStatus::Missing;
    }
    const std::filesystem::path file =
        std::filesystem::exists(user, error) ? user : platform::UserFileToRead(kCalConfigFile);
    if (!std::filesystem::exists(file, error) && !std::filesystem::is_directory(file.parent_path(), error)) {
        // First start: the user folder is made by the first save.
        skydata::ConfigStore().ConfigText.assign(1, ' ');
        SettingsReport first;
        first.file = file;
        ReadSettingsFromStore(state, first);
        skydata::ClearConfig();
        if (report) *report = std::move(first);
        return skydata::ConfigFileStatus::Missing;
    }
    const skydata::ConfigFileStatus status = ReadSettings(file, state, report);
    const bool unusable =
        status == skydata::ConfigFileStatus::Damaged || status == skydata::ConfigFileStatus::Unreadable;
    // A file that did not load holds what the user had (perhaps damaged by
    // another program, perhaps readable again by a later version): the end
    // of the run does not write the defaults over it.
    g_not_loaded_default.reset();
    if (unusable) g_not_loaded_default = Identity(file);
    // The user's own file cannot be used: start from what a reset gives.
    if (unusable && Identity(file) != Identity(platform::Env().folders->ProgramFolder() / kCalConfigFile))
        LoadShippedDefaults(state);
    return status;
}

DefaultConfigSave SaveDefaultConfig(CalendarState& state,
                                    const std::function<void(CalendarState&)>& read_form_settings) {
    if (read_form_settings) read_form_settings(state);
    const std::filesystem::path file = platform::UserFileToWrite(kCalConfigFile);
    if (g_not_loaded_default == Identity(file)) return DefaultConfigSave::NotOverwritten;
    // Kept in a dotfiles folder and linked here, it is written where it is.
    return WriteSettings(file, state, platform::AtLink::WriteThrough) ? DefaultConfigSave::Written
                                                                      : DefaultConfigSave::Failed;
}

void ResetSettingsFilesState() {
    g_font_list.clear();
    g_files_to_keep.clear();
    g_not_loaded_default.reset();
}

}  // namespace calendar
