#include "skydata/CustomCatalog.h"

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/TextFormat.h"
#include "platform/Memory.h"
#include "platform/TextFile.h"
#include "skydata/ConfigStore.h"
#include "skydata/DataText.h"
#include "skydata/LoadedRanges.h"
#include "skydata/ProperMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skydata {
namespace {

// A line kept by StripCommentLines, with its line number in the file: a
// view of the text being parsed (or of its copy without TABs).
struct NumberedLine {
    std::string_view text;
    long number = 0;
};

// The text to find the lines in: the text itself, or a copy without its
// TABs in `storage` when it has any.
std::string_view WithoutTabs(std::string_view text, std::string& storage) {
    if (text.find('\t') == std::string_view::npos) return text;
    platform::ReserveLarge(storage, text.size());
    for (const char c : text)
        if (c != '\t') storage += c;
    return storage;
}

// TABs removed, lines trimmed, empty lines and comment lines dropped; each
// kept line remembers where it stood in the file. The lines are views of
// `text` or of `storage`, which must outlive them.
std::vector<NumberedLine> KeptLines(std::string_view text, std::string& storage) {
    const std::string_view no_tabs = WithoutTabs(text, storage);
    std::vector<NumberedLine> kept;
    long number = 0;
    for (std::size_t start = 0; start <= no_tabs.size();) {
        std::size_t end = no_tabs.find('\n', start);
        if (end == std::string_view::npos) end = no_tabs.size();
        std::string_view line = no_tabs.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = astro::TrimBlanksView(line);
        if (trimmed.empty() || trimmed[0] == ';') continue;
        kept.push_back({trimmed, number});
    }
    return kept;
}

std::string JoinLines(const std::vector<NumberedLine>& lines) {
    std::string out;
    for (const NumberedLine& line : lines) {
        out += line.text;
        out += "\r\n";
    }
    return out;
}

char LowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where `tag` (lower case) first stands in `text` from `from` on, without
// regard to the case of A-Z; npos when it does not.
std::size_t FindIgnoringCase(std::string_view text, std::string_view tag, std::size_t from = 0) {
    if (from > text.size()) return std::string_view::npos;
    const auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), tag.begin(), tag.end(),
                                [](char a, char b) { return LowerAsciiChar(a) == b; });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

// True when the text starts with `key` (lower case) without regard to case.
bool StartsIgnoringCase(std::string_view text, std::string_view key) {
    return text.size() >= key.size() && FindIgnoringCase(text.substr(0, key.size()), key) == 0;
}

// The kept lines between an opening and a closing tag, found without regard
// to case in the stripped text (the kept lines one after the other; no tag
// holds a line end, so each lies within a line), and stripped again; a
// missing closing tag lets the section run to the end of the text. The part
// of a line before or after a tag on the same line belongs to the section as
// far as it lies inside it.
std::vector<NumberedLine> Section(const std::vector<NumberedLine>& kept, std::string_view open_tag,
                                  std::string_view close_tag) {
    std::size_t first = 0, begin = std::string_view::npos;
    for (; first < kept.size(); ++first) {
        begin = FindIgnoringCase(kept[first].text, open_tag);
        if (begin != std::string_view::npos) break;
    }
    std::vector<NumberedLine> section;
    if (first == kept.size()) return section;
    begin += open_tag.size();
    for (std::size_t k = first; k < kept.size(); ++k) {
        const std::string_view line = kept[k].text;
        const std::size_t from = k == first ? begin : 0;
        const std::size_t close = FindIgnoringCase(line, close_tag, from);
        const std::size_t to = close == std::string_view::npos ? line.size() : close;
        const std::string_view piece = astro::TrimBlanksView(line.substr(from, to - from));
        if (!piece.empty() && piece[0] != ';') section.push_back({piece, kept[k].number});
        if (close != std::string_view::npos) break;
    }
    return section;
}

// Cuts a text to kMaxCatText_chars characters; true when it was longer.
bool CutToLabelLength(std::string& text) { return platform::CutToCharacters(text, kMaxCatText_chars); }

// The object-line fields after the kind, with the leading-number rule and the
// defaults of missing trailing fields. The coordinate, size and magnitude
// readers give nullopt for a number the chart cannot use (LoadedRanges.h):
// such a line is refused as a whole.
class Fields {
public:
    // The fields are views of the line, which outlives them.
    explicit Fields(const std::vector<std::string_view>& fields) : fields_(fields) {}
    bool Has(std::size_t i) const { return i < fields_.size(); }
    std::string_view Text(std::size_t i) const { return Has(i) ? fields_[i] : std::string_view(); }
    // A text the chart shows: escapes resolved (unless `escaped` is false),
    // cut to kMaxCatText_chars, remembered as cut.
    std::string Label(std::size_t i, bool escaped = true) {
        std::string text = escaped ? UnescapeCatText(Text(i)) : std::string(Text(i));
        cut_ = CutToLabelLength(text) || cut_;
        return text;
    }
    // True once a text of the line was cut.
    bool Cut() const { return cut_; }
    // nullopt for a number too large for a Double.
    std::optional<double> Number(std::size_t i, double fallback = 0) const {
        return Has(i) ? ParsePlainNumber(fields_[i]) : fallback;
    }
    // A right ascension or azimuth folded into 0..360.
    std::optional<double> CircleAngle(std::size_t i) const {
        const std::optional<double> v = Number(i);
        const std::optional<double> folded = v ? FoldedAngle(*v) : std::nullopt;
        return folded ? std::optional<double>(astro::Norm360(*folded)) : std::nullopt;
    }
    std::optional<double> Latitude(std::size_t i) const {
        const std::optional<double> v = Number(i);
        return v && IsUsableLatitude(*v) ? v : std::nullopt;
    }
    std::optional<float> Size(std::size_t i, float fallback = 0) const {
        const std::optional<double> v = Number(i, fallback);
        return v && IsUsableMarkSize(*v) ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
    }
    std::optional<float> Magnitude(std::size_t i) const {
        const std::optional<double> v = Number(i);
        return v && IsUsableMagnitude(*v) ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
    }
    // Any number a Single holds.
    std::optional<float> Single(std::size_t i) const {
        const std::optional<double> v = Number(i);
        return v && std::fabs(*v) <= std::numeric_limits<float>::max() ? std::optional<float>(static_cast<float>(*v))
                                                                         : std::nullopt;
    }
    // Colour index 1..5; a missing field, 0 or anything outside 1..5 gives 1.
    int ColorIndex(std::size_t i) const {
        if (!Has(i)) return 1;
        const auto index = RoundHalfEven(PlainNumberOrZero(fields_[i]), 1, 5);
        return index ? static_cast<int>(*index) : 1;
    }

private:
    const std::vector<std::string_view>& fields_;
    bool cut_ = false;
};

// The comma-separated fields of a line, each trimmed, into `fields` (whose
// room is used again from line to line); views of the line.
void SplitFieldsInto(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        fields.push_back(astro::TrimBlanksView(line.substr(start, end - start)));
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

// Where the lines being read come from, and where refused lines are noted.
// The lines of the file unreadable as text (ascending) are noted among
// the others, in the order of the file.
struct Reading {
    const std::string& display_name;
    LoadLog* log = nullptr;
    const std::vector<std::size_t>* unreadable = nullptr;
    mutable std::size_t unreadable_noted = 0;

    void Refuse(long line_number) const {
        NoteUnreadableUpTo(line_number);
        if (log) log->OutOfRangeLine(display_name, line_number);
    }
    void NoteCut(long line_number) const {
        NoteUnreadableUpTo(line_number);
        if (log) log->LongTextCut(display_name, line_number, kMaxCatText_chars);
    }
    // Notes the unreadable lines not noted yet.
    void NoteRest() const { NoteUnreadableUpTo(std::numeric_limits<long>::max()); }

private:
    void NoteUnreadableUpTo(long line_number) const {
        if (!log || !unreadable) return;
        for (; unreadable_noted < unreadable->size() &&
               (*unreadable)[unreadable_noted] <= static_cast<std::size_t>(line_number);
             ++unreadable_noted)
            log->UnreadableLine(display_name, static_cast<long>((*unreadable)[unreadable_noted]));
    }
};

void ParseCatalogHeader(const std::vector<NumberedLine>& header, CustomCatalog& cat, const Reading& reading) {
    struct Key {
        std::string_view name;
        std::optional<std::string> value;
        long line_number = 0;
    };
    std::array<Key, 10> keys = {{{"catalog name", {}},
                                 {"epoch", {}},
                                 {"coordinate", {}},
                                 {"author", {}},
                                 {"comments", {}},
                                 {"object color[1]", {}},
                                 {"object color[2]", {}},
                                 {"object color[3]", {}},
                                 {"object color[4]", {}},
                                 {"object color[5]", {}}}};
    for (const NumberedLine& numbered : header) {
        const std::string_view line = numbered.text;
        for (Key& key : keys) {
            if (key.value || !StartsIgnoringCase(line, key.name)) continue;
            const std::size_t eq = line.find_first_not_of(' ', key.name.size());
            if (eq == std::string_view::npos || line[eq] != '=') continue;
            key.value = astro::TrimBlanks(line.substr(eq + 1));
            key.line_number = numbered.number;
        }
    }
    // The name, author and comments are shown as they are: cut like labels.
    auto label = [&](const Key& key, std::string text) {
        if (CutToLabelLength(text)) reading.NoteCut(key.line_number);
        return text;
    };
    if (keys[0].value) cat.Name = label(keys[0], *keys[0].value);
    if (keys[1].value) {
        // An equinox outside the chart's dates would precess every position
        // out of the sky: the catalogue keeps J2000.
        const auto epoch = ParsePlainNumber(*keys[1].value);
        if (epoch && IsUsableJD(*epoch)) {
            cat.Epoch = *epoch;
        } else {
            reading.Refuse(keys[1].line_number);
        }
    }
    if (keys[2].value) {
        const std::string letter = LowerAscii(keys[2].value->substr(0, 1));
        cat.Coordinate.assign(1, letter == "a" ? 'a' : 'e');
    }
    if (keys[3].value) cat.Author = label(keys[3], *keys[3].value);
    if (keys[4].value) cat.Comments = label(keys[4], UnescapeCatText(*keys[4].value));
    for (int i = 0; i < 5; ++i) {
        if (!keys[5 + i].value) continue;
        if (const auto rgb = ParseRgbText(*keys[5 + i].value)) cat.Color[i] = *rgb;
    }
}

int KindOf(std::string_view kind) {
    static constexpr std::array<std::string_view, kCatKindCount> kNames = {
        "cl", "scl", "rect", "srect", "cr", "star", "nst", "ln", "longln", "str"};
    for (int k = 0; k < kCatKindCount; ++k) {
        if (kind == kNames[k]) return k;
    }
    return -1;
}

// One object line into its kind's array; false when a number of it is
// refused (nothing is added then).
bool ParseObjectLine(int kind, Fields& f, CustomCatalog& cat) {
    auto color = [&](std::size_t i) { return cat.Color[f.ColorIndex(i) - 1]; };
    switch (kind) {
        case kCatCircle:
        case kCatFilledCircle:
        case kCatRect:
        case kCatFilledRect:
        case kCatCross: {
            const auto ra = f.CircleAngle(0), dec = f.Latitude(1);
            const auto size = f.Size(2);
            if (!ra || !dec || !size) return false;
            CustomCatShape s;
            s.RA = *ra;
            s.Dec = *dec;
            s.Size = *size;
            s.Color = color(3);
            s.Name = f.Label(4);
            s.Comment = f.Label(5);
            s.Shape = static_cast<std::uint8_t>(kind + 1);
            cat.Shapes[kind].push_back(std::move(s));
            return true;
        }
        case kCatStar: {
            const auto ra = f.CircleAngle(0), dec = f.Latitude(1);
            const auto mag = f.Magnitude(2), pmRA = f.Single(3), pmDec = f.Single(4);
            if (!ra || !dec || !mag || !pmRA || !pmDec) return false;
            CustomCatStar s;
            s.RA = *ra;
            s.Dec = *dec;
            s.Mag = *mag;
            s.PmRA = *pmRA;
            s.PmDec = *pmDec;
            s.SpType = f.Label(5, false);
            s.Name = f.Label(6);
            s.Comment = f.Label(7);
            cat.Stars.push_back(std::move(s));
            return true;
        }
        case kCatNonstellar: {
            const auto ra = f.CircleAngle(0), dec = f.Latitude(1);
            const auto mag = f.Magnitude(2), size = f.Size(3, 10);
            if (!ra || !dec || !mag || !size) return false;
            CustomCatNst s;
            s.RA = *ra;
            s.Dec = *dec;
            s.Mag = *mag;
            s.Size = *size;
            s.Type = NstTypeCode(f.Text(4));
            s.Name = f.Label(5);
            s.Comment = f.Label(6);
            cat.Nonstellar.push_back(std::move(s));
            return true;
        }
        case kCatLine:
        case kCatLongLine: {
            const auto ra1 = f.Number(0), dec1 = f.Number(1), ra2 = f.Number(2), dec2 = f.Number(3);
            if (!ra1 || !dec1 || !ra2 || !dec2) return false;
            const auto line = FoldedCatLine(CustomCatLine{*ra1, *dec1, *ra2, *dec2, color(4)});
            if (!line) return false;
            cat.Lines[kind - kCatLine].push_back(*line);
            return true;
        }
        case kCatText: {
            const auto ra = f.CircleAngle(0), dec = f.Latitude(1);
            if (!ra || !dec) return false;
            CustomCatText t;
            t.RA = *ra;
            t.Dec = *dec;
            t.Text = f.Label(2);
            t.Color = color(3);
            cat.Texts.push_back(std::move(t));
            return true;
        }
    }
    return true;
}

// The kind of an object line (its first field), or -1.
int KindOfLine(std::string_view line) {
    return KindOf(LowerAscii(astro::TrimBlanksView(line.substr(0, line.find(',')))));
}

// Room in each array for the lines of its kind, marked for large pages when
// it is large: the arrays are filled once and kept.
template <typename Record>
void Reserve(std::vector<Record>& records, std::size_t count) {
    records.reserve(count);
    platform::PreferLargePages(records.data(), records.capacity() * sizeof(Record));
}

// Calls `f(kind, records)` with each kind's array of the catalogue.
template <typename F>
void EachKindArray(CustomCatalog& cat, F f) {
    for (int k = kCatCircle; k < kCatStar; ++k) f(k, cat.Shapes[k]);
    f(kCatStar, cat.Stars);
    f(kCatNonstellar, cat.Nonstellar);
    f(kCatLine, cat.Lines[0]);
    f(kCatLongLine, cat.Lines[1]);
    f(kCatText, cat.Texts);
}

void ParseObjectList(const std::vector<NumberedLine>& objects, CustomCatalog& cat, const Reading& reading) {
    std::vector<int> kinds;
    kinds.reserve(objects.size());
    std::array<std::size_t, kCatKindCount> counts{};
    for (const NumberedLine& line : objects)
        if (const int kind = kinds.emplace_back(KindOfLine(line.text)); kind >= 0) ++counts[static_cast<std::size_t>(kind)];
    EachKindArray(cat, [&counts](int kind, auto& records) { Reserve(records, counts[static_cast<std::size_t>(kind)]); });
    std::vector<std::string_view> all;
    std::vector<std::string_view> after_kind;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const NumberedLine& line = objects[i];
        const int kind = kinds[i];
        if (kind < 0) continue;
        SplitFieldsInto(line.text, all);
        after_kind.assign(all.begin() + 1, all.end());
        Fields fields(after_kind);
        if (!ParseObjectLine(kind, fields, cat)) {
            reading.Refuse(line.number);
        } else if (fields.Cut()) {
            reading.NoteCut(line.number);
        }
    }
    EachKindArray(cat, [&cat](int kind, const auto& records) {
        cat.Count[static_cast<std::size_t>(kind)] = static_cast<std::int32_t>(records.size());
    });
}

CustomCatalog ParseCatalog(std::string_view text, const Reading& reading) {
    CustomCatalog cat;
    std::string storage;
    const std::vector<NumberedLine> kept = KeptLines(text, storage);
    ParseCatalogHeader(Section(kept, "<header>", "</header>"), cat, reading);
    ParseObjectList(Section(kept, "<objectlist>", "</objectlist>"), cat, reading);
    reading.NoteRest();
    return cat;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

}  // namespace

std::optional<CustomCatLine> FoldedCatLine(const CustomCatLine& line) {
    const std::optional<double> ra1 = FoldedAngle(line.RA1), ra2 = FoldedAngle(line.RA2);
    if (!ra1 || !ra2 || !IsUsableLatitude(line.Dec1) || !IsUsableLatitude(line.Dec2)) return std::nullopt;
    CustomCatLine folded = line;
    folded.RA1 = astro::Norm360(*ra1);
    folded.RA2 = *ra2;
    return folded;
}

std::string StripCommentLines(std::string_view text) {
    std::string storage;
    return JoinLines(KeptLines(text, storage));
}

std::string UnescapeCatText(std::string_view text) {
    // Every escape starts with a slash.
    if (text.find('/') == std::string_view::npos) return std::string(text);
    std::string out = ReplaceAll(std::string(text), "/n", "\r\n");
    out = ReplaceAll(std::move(out), "/c", ",");
    out = ReplaceAll(std::move(out), "/t", "\t");
    return ReplaceAll(std::move(out), "//", "/");
}

std::uint8_t NstTypeCode(std::string_view code) {
    const std::string lower = LowerAscii(code);
    if (lower == "nb") return 1;
    if (lower == "gc") return 2;
    if (lower == "oc") return 3;
    if (lower == "gx") return 4;
    if (lower == "pn") return 5;
    return 0;
}

std::optional<std::int32_t> ParseRgbText(std::string_view text) {
    std::vector<std::string_view> parts;
    SplitFieldsInto(text, parts);
    if (parts.size() < 3) return std::nullopt;
    std::int32_t rgb = 0;
    std::int32_t factor = 1;
    for (int i = 0; i < 3; ++i) {
        const double v = PlainNumberOrZero(parts[i]);
        const double clamped = v < 0 ? 0 : v > 255 ? 255 : v;
        rgb += static_cast<std::int32_t>(*RoundHalfEven(clamped, 0, 255)) * factor;
        factor *= 256;
    }
    return rgb;
}

CatStarPlace MovedByProperMotion(double ra_deg, double dec_deg, float pm_ra_arcsec_yr, float pm_dec_arcsec_yr,
                                 double epoch_jd, double to_jd) {
    const double years = (to_jd - epoch_jd) / astro::kDaysPerJulianYear;
    return {ra_deg + ProperMotionStep_deg(pm_ra_arcsec_yr, years), dec_deg + ProperMotionStep_deg(pm_dec_arcsec_yr, years)};
}

CatStarPlace StarPlaceAt(const CustomCatStar& star, double epoch_jd, bool proper_motion, double to_jd) {
    const ProperMotionRates pm = ProperMotionInForce(star.PmRA, star.PmDec, proper_motion);
    return MovedByProperMotion(star.RA, star.Dec, pm.ra_arcsec_yr, pm.dec_arcsec_yr, epoch_jd, to_jd);
}

CustomCatalog ParseCustomCatalogText(std::string_view text, const std::string& displayName, LoadLog& log) {
    return ParseCatalog(text, Reading{displayName, &log});
}

CustomCatalog ParseCustomCatalogText(std::string_view text) {
    const std::string unnamed;
    return ParseCatalog(text, Reading{unnamed});
}

namespace {

// A catalogue file's text, and the numbers of its lines unreadable as text.
struct CatalogFile {
    std::string text;
    std::vector<std::size_t> unreadable;
};

// The file read and decoded; nullopt (and the status why) when it is
// missing, cannot be read, or is mostly unreadable: then each of its
// unreadable lines is noted under `name` in `log` and nothing is decoded.
std::optional<CatalogFile> ReadCatalogFile(const std::filesystem::path& path, CustomCatLoadStatus& status,
                                           const std::string& name, LoadLog& log) {
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    status = CustomCatLoadStatus::Unreadable;
    // A link that leads nowhere is there, and cannot be read.
    if (type == std::filesystem::file_type::not_found &&
        platform::UnreachableLinkSentence(path, platform::FileUse::Read).empty())
        status = CustomCatLoadStatus::Missing;
    if (type != std::filesystem::file_type::regular) return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    platform::UnreadableLines unreadable = platform::FindUnreadableLines(*bytes);
    if (unreadable.Mostly()) {
        status = CustomCatLoadStatus::Refused;
        Reading{name, &log, &unreadable.numbers}.NoteRest();
        return std::nullopt;
    }
    status = CustomCatLoadStatus::Loaded;
    return CatalogFile{platform::DecodeCp949OrUtf8(*bytes), std::move(unreadable.numbers)};
}

}  // namespace

CustomCatLoadStatus LoadCustomCatalog(const std::filesystem::path& path, CustomCatalog& catalog, LoadLog& log) {
    CustomCatLoadStatus status;
    const std::string name = path.string();
    const std::optional<CatalogFile> file = ReadCatalogFile(path, status, name, log);
    if (file) catalog = ParseCatalog(file->text, Reading{name, &log, &file->unreadable});
    return status;
}

CustomCatLoadStatus LoadCustomCatalog(const std::filesystem::path& path, CustomCatalog& catalog) {
    LoadLog unread;
    return LoadCustomCatalog(path, catalog, unread);
}

std::optional<CustomCatHeader> ReadCatalogHeader(const std::filesystem::path& path, LoadLog* refused) {
    CustomCatLoadStatus status;
    const std::string name = path.string();
    LoadLog unread;
    const std::optional<CatalogFile> file = ReadCatalogFile(path, status, name, refused ? *refused : unread);
    if (!file) return std::nullopt;
    CustomCatalog cat;
    std::string storage;
    ParseCatalogHeader(Section(KeptLines(file->text, storage), "<header>", "</header>"), cat, Reading{name});
    return CustomCatHeader{cat.Name, cat.Comments};
}

std::string RefusedCatalogNotice(const std::filesystem::path& path, const LoadLog& log) {
    return ProblemsNotice(platform::FullName(path) + " 파일은 대부분 읽을 수 없어 사용자 정의 목록으로 읽지 않았습니다:",
                          log.Problems);
}

std::string UnreadableCatalogNotice(const std::filesystem::path& path) {
    const std::string odd = platform::UnreadableNameSentence(path);
    return (odd.empty() ? platform::FullName(path) + " 파일을 읽을 수 없습니다." : odd) +
           " 사용자 정의 목록으로 읽지 않았습니다.";
}

}  // namespace skydata
