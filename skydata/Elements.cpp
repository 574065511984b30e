#include "skydata/Elements.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "astro/TextFormat.h"
#include "platform/Memory.h"
#include "platform/TextFile.h"
#include "skydata/DataText.h"

namespace skydata {
namespace {

using datatext::IsDigit;
using datatext::LeadingNumber;
using datatext::Trim;

constexpr size_t kCometFieldCount = 10;
constexpr size_t kAsteroidFieldCount = 11;

// True when the whole text is one number (sign, digits, optional point and digits).
bool IsWholeNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

bool IsValidMonthDay(double month, double day) {
    return month >= 1 && month <= 12 && day >= 1 && day < 32;
}

// Time of perihelion written as year, two-digit month, two-digit day and an
// optional fraction of the day after a point ("20240315.25"); the year is
// everything before the last four digits ahead of the point and may carry a
// sign ("-3890315.5" is 390 BC). No value unless the text has that shape.
std::optional<double> ParsePerihelionDate(std::string_view field) {
    const std::string_view s = Trim(field);
    const size_t point = s.find('.');
    std::string_view head = s.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    if (!head.empty() && (head.front() == '-' || head.front() == '+')) head.remove_prefix(1);
    if (head.size() < 5) return std::nullopt;
    for (char c : head) {
        if (!IsDigit(c)) return std::nullopt;
    }
    for (char c : fraction) {
        if (!IsDigit(c)) return std::nullopt;
    }
    const double month = (head[head.size() - 4] - '0') * 10 + (head[head.size() - 3] - '0');
    const double day = (head[head.size() - 2] - '0') * 10 + (head[head.size() - 1] - '0');
    if (!IsValidMonthDay(month, day)) return std::nullopt;
    return astro::ParseCometDate(s);
}

// Epoch written as year, month and day separated by single blanks
// ("2022 8 9"), taken at 0 h.
std::optional<double> ParseEpoch(std::string_view field) {
    const std::string_view s = Trim(field);
    std::string_view parts[3];
    size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t blank = k < 2 ? s.find(' ', start) : s.size();
        if (blank == std::string_view::npos) return std::nullopt;
        parts[k] = s.substr(start, blank - start);
        if (!IsWholeNumber(parts[k])) return std::nullopt;
        start = blank + 1;
    }
    if (!IsValidMonthDay(*LeadingNumber(parts[1]), *LeadingNumber(parts[2]))) return std::nullopt;
    return astro::ParseEpochDate(s);
}

// Reads the numeric fields listed in `indices` into `targets` (same order);
// false at the first field that does not begin with a number.
template <size_t N>
bool ReadNumbers(const std::vector<std::string_view>& fields, const size_t (&indices)[N],
                 double* const (&targets)[N]) {
    for (size_t k = 0; k < N; ++k) {
        const std::optional<double> value = LeadingNumber(fields[indices[k]]);
        if (!value) return false;
        *targets[k] = *value;
    }
    return true;
}

// The field of a line that names its body (both kinds); the parsers leave
// the name to the caller, who takes it from `fields`.
constexpr size_t kNameField = 0;

std::optional<astro::CometElements> ParseCometLine(std::string_view line, std::vector<std::string_view>& fields) {
    datatext::SplitFieldsInto(line, '|', fields);
    if (fields.size() < kCometFieldCount) return std::nullopt;
    astro::CometElements c;
    const size_t indices[] = {1, 3, 4, 5, 6, 7, 8, 9};
    double* const targets[] = {&c.EquinoxYear, &c.q_au, &c.e, &c.Peri_deg, &c.Node_deg, &c.Incl_deg, &c.H, &c.K};
    if (!ReadNumbers(fields, indices, targets)) return std::nullopt;
    const std::optional<double> T = ParsePerihelionDate(fields[2]);
    if (!T) return std::nullopt;
    c.T_jd = *T;
    return c;
}

std::optional<astro::AsteroidElements> ParseAsteroidLine(std::string_view line,
                                                        std::vector<std::string_view>& fields) {
    datatext::SplitFieldsInto(line, '|', fields);
    if (fields.size() < kAsteroidFieldCount) return std::nullopt;
    astro::AsteroidElements a;
    const size_t indices[] = {2, 3, 4, 5, 6, 7, 8, 9, 10};
    double* const targets[] = {&a.e, &a.a_au, &a.Incl_deg, &a.Node_deg, &a.Peri_deg,
                               &a.EquinoxYear, &a.M0_deg, &a.H, &a.G};
    if (!ReadNumbers(fields, indices, targets)) return std::nullopt;
    const std::optional<double> epoch = ParseEpoch(fields[1]);
    if (!epoch) return std::nullopt;
    a.Epoch_jd = *epoch;
    return a;
}

// Where the next line begins at or after `from` in a text of whole lines:
// just after a line end, a CR LF taken whole (or the text's end).
size_t NextLineStart(std::string_view text, size_t from) {
    for (size_t p = std::max<size_t>(from, 1); p < text.size(); ++p) {
        if (text[p - 1] == '\n' || (text[p - 1] == '\r' && text[p] != '\n')) return p;
    }
    return from == 0 ? 0 : text.size();
}

// The lines of a text: LF, CR LF and a lone CR all end a line, and a final
// line end adds no empty line. Element files come from many editors.
template <typename Line>
void ForEachLine(std::string_view text, Line&& line) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const auto* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* const stop = feed ? feed : end;
        const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(stop - p)));
        const char* const line_end = cr ? cr : stop;
        line(std::string_view(p, static_cast<size_t>(line_end - p)));
        p = line_end == end ? end : line_end + 1;
        if (cr && p < end && *p == '\n') ++p;
    }
}

// True when every byte is below 0x80; the bytes are or-ed a word at a time
// (a loop the compiler widens), as most element files are plain ASCII.
bool IsPlainAscii(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        any |= word;
    }
    for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
    return (any & kHighBits) == 0;
}

// What one range of whole lines of an element file holds.
template <typename Record>
struct ParsedLines {
    std::vector<Record> records;           // without their names
    std::vector<std::string_view> names;   // parallel to records, in the text parsed
    std::vector<long> damaged;  // damaged lines, counted from the range's first as 1
    long lines = 0;
    bool any_text = false;      // a line that is not blank
    // The encodings the range's bytes are good text of (both for ASCII).
    bool ascii = true, cp949 = true, utf8 = true;
};

template <typename Record, typename Parse>
ParsedLines<Record> ParseLines(std::string_view text, Parse parse) {
    ParsedLines<Record> out;
    out.ascii = IsPlainAscii(text);
    if (!out.ascii) {
        out.cp949 = platform::IsCp949(std::string(text));
        out.utf8 = platform::IsUtf8(text);
    }
    // About a record a line: room at once, not grown in steps.
    const auto feeds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    out.records.reserve(feeds + 1);
    out.names.reserve(feeds + 1);
    std::vector<std::string_view> fields;
    ForEachLine(text, [&](std::string_view line) {
        ++out.lines;
        if (Trim(line).empty()) return;
        out.any_text = true;
        if (std::optional<Record> record = parse(line, fields)) {
            out.records.push_back(std::move(*record));
            out.names.push_back(Trim(fields[kNameField]));
        } else {
            out.damaged.push_back(out.lines);
        }
    });
    return out;
}

// The ranges of lines a block is parsed in, side by side.
constexpr size_t kRangesPerBlock = 64;

// Reads one element file into `records` (appended) a block of whole lines at
// a time, each block's lines parsed in ranges by as many threads as help,
// and the records, the damaged lines (with their numbers in the file) and
// the note of an empty file put in the order of the file. What the lines
// say does not depend on the blocks: each line is parsed alone, its number
// counted over the blocks before it.
template <typename Record, typename Parse>
class ElementFileReader {
public:
    ElementFileReader(const std::filesystem::path& path, LoadLog& log, Parse parse, std::vector<Record>& records,
                      const ElementReading& how)
        : path_(path), name_(path.filename().string()), log_(log), parse_(parse), records_(records), how_(how),
          first_record_(records.size()), first_problem_(log.Problems.size()) {}

    void Read() {
        // A file that is there but empty holds no bodies. Users edit these
        // files, and one emptied by hand or by a failed download must not
        // keep the program from starting.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path_, ec) && std::filesystem::file_size(path_, ec) == 0 && !ec)
            return NoteEmpty();
        datatext::DataFileStream file(path_, name_);
        // The names fill the heap in small blocks: room at once, in large pages.
        const platform::LargeLoadHeap heap(file.Size());
        const size_t block = std::max<size_t>(how_.block_bytes, 1);
        // The bytes read and not yet parsed: the end of a line cut by a
        // block, then the next block.
        std::unique_ptr<char[]> buffer;
        size_t room = 0, held = 0, read = 0;
        bool first_block = true;
        for (bool more = true; more;) {
            // A block, or the rest of the file and a byte to see its end.
            const size_t want = std::min(block, file.Size() - std::min(read, file.Size()) + 1);
            if (room < held + want) {
                room = std::max(held + want, 2 * room);
                auto larger = std::make_unique_for_overwrite<char[]>(room);
                std::copy_n(buffer.get(), held, larger.get());
                buffer = std::move(larger);
            }
            const size_t got = file.Read(buffer.get() + held, want);
            held += got;
            read += got;
            more = got == want;
            std::string_view text(buffer.get(), held);
            // A file may begin with the byte-order mark of UTF-8.
            if (first_block && text.substr(0, platform::kByteOrderMark.size()) == platform::kByteOrderMark) {
                marked_ = true;
                text.remove_prefix(platform::kByteOrderMark.size());
            }
            const size_t whole = more ? LastLineStart(text) : text.size();
            // No line ends in a block of more: the line goes on into the next.
            if (more && whole == 0) continue;
            ParseBlock(text.substr(0, whole), first_block ? file.Size() : 0);
            first_block = false;
            held = text.size() - whole;
            std::copy_n(text.data() + whole, held, buffer.get());
            if (how_.progress) how_.progress(name_, std::min(read - held, file.Size()), file.Size());
        }
        if (!TakeEncoding()) ReadDecodedWhole();
        if (!any_text_) NoteEmpty();
    }

private:
    // Where the last line that surely ends within `text` ends: a CR at the
    // very end may be the first half of a CR LF.
    static size_t LastLineStart(std::string_view text) {
        for (size_t p = text.size(); p > 0; --p) {
            if (text[p - 1] == '\n' || (text[p - 1] == '\r' && p < text.size())) return p;
        }
        return 0;
    }

    // Parses a block of whole lines; with `file_size`, the first block of the
    // file, room is made for the records of the whole file at its density.
    void ParseBlock(std::string_view text, size_t file_size) {
        // Ranges of a share of a whole block: a small file is one range,
        // parsed without helpers.
        const size_t range_bytes = std::max<size_t>(how_.block_bytes / kRangesPerBlock, 1);
        std::vector<size_t> starts{0};
        for (size_t cut = range_bytes; cut < text.size(); cut += range_bytes) {
            const size_t start = NextLineStart(text, std::max(cut, starts.back()));
            if (start >= text.size()) break;
            if (start > starts.back()) starts.push_back(start);
        }
        starts.push_back(text.size());
        std::vector<ParsedLines<Record>> ranges(starts.size() - 1);
        astro::ForEveryBlock(ranges.size(), 1, [&](size_t begin, size_t end) {
            for (size_t r = begin; r < end; ++r)
                ranges[r] = ParseLines<Record>(text.substr(starts[r], starts[r + 1] - starts[r]), parse_);
        });
        if (file_size > text.size()) MakeRoom(ranges, text.size(), file_size);
        // The names are made here, on one thread: threads that fill one
        // heap side by side queue for it.
        for (ParsedLines<Record>& range : ranges) {
            for (size_t k = 0; k < range.records.size(); ++k) {
                records_.push_back(std::move(range.records[k]));
                records_.back().Name = range.names[k];
            }
            for (const long line : range.damaged) log_.MalformedLine(name_, lines_ + line);
            lines_ += range.lines;
            any_text_ = any_text_ || range.any_text;
            ascii_ = ascii_ && range.ascii;
            cp949_ = cp949_ && range.cp949;
            utf8_ = utf8_ && range.utf8;
        }
    }

    // Room for the records of a file of `file_size` bytes as dense as its
    // first `sample` bytes (and a little more), so that the list is never
    // moved while it grows; the lists are kept for the whole run.
    void MakeRoom(const std::vector<ParsedLines<Record>>& ranges, size_t sample, size_t file_size) {
        size_t found = 0;
        for (const ParsedLines<Record>& range : ranges) found += range.records.size();
        // A first block with no record (a file of a byte-order mark alone,
        // or of blank lines) tells nothing of the rest.
        if (found == 0 || sample == 0) return;
        const double density = static_cast<double>(found) / static_cast<double>(sample);
        const auto expected = static_cast<size_t>(density * static_cast<double>(file_size) * 1.05) + found;
        platform::ReserveLarge(records_, records_.size() + expected);
    }

    // The names as the one rule of the text files decodes them
    // (platform::DecodeCp949OrUtf8): bytes of any other encoding than plain
    // ASCII, code page 949 or UTF-8 throughout are decoded a line at a time
    // by that rule; false for those. Neither a byte of a code page 949 pair
    // nor one of a UTF-8 sequence is a line end, a blank, a digit, a sign, a
    // point or "|", so every field splits, and every number reads, the same
    // in the bytes as in their text.
    bool TakeEncoding() {
        if (marked_) return utf8_;
        if (ascii_ || !cp949_) return ascii_ || utf8_;
        for (size_t i = first_record_; i < records_.size(); ++i) {
            std::string& name = records_[i].Name;
            if (!IsPlainAscii(name)) name = platform::Cp949ToUtf8(name);
        }
        return true;
    }

    // The file read again whole, decoded by the rule of the text files, and
    // its lines parsed in one block.
    void ReadDecodedWhole() {
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(first_record_), records_.end());
        log_.Problems.erase(log_.Problems.begin() + static_cast<std::ptrdiff_t>(first_problem_),
                            log_.Problems.end());
        lines_ = 0;
        any_text_ = false;
        const std::string text = platform::DecodeCp949OrUtf8(datatext::ReadDataBytes(path_, name_));
        ParseBlock(text, 0);
    }

    void NoteEmpty() { log_.Problems.push_back(name_ + "에 궤도 요소가 없습니다"); }

    const std::filesystem::path& path_;
    const std::string name_;
    LoadLog& log_;
    Parse parse_;
    std::vector<Record>& records_;
    const ElementReading& how_;
    const size_t first_record_;
    const size_t first_problem_;
    long lines_ = 0;  // lines of the file parsed so far
    bool any_text_ = false;
    bool marked_ = false;
    bool ascii_ = true, cp949_ = true, utf8_ = true;
};

// Appends the file's records to `records`.
template <typename Record, typename Parse>
void ReadElementFile(const std::filesystem::path& path, LoadLog& log, Parse parse, std::vector<Record>& records,
                     const ElementReading& how) {
    ElementFileReader<Record, Parse>(path, log, parse, records, how).Read();
}

}  // namespace

std::vector<astro::CometElements> ReadCometFile(const std::filesystem::path& path, LoadLog& log,
                                                const ElementReading& how) {
    std::vector<astro::CometElements> comets;
    ReadElementFile(path, log, ParseCometLine, comets, how);
    return comets;
}

std::vector<astro::AsteroidElements> ReadAsteroidFile(const std::filesystem::path& path, LoadLog& log,
                                                      const ElementReading& how) {
    std::vector<astro::AsteroidElements> asteroids;
    ReadElementFile(path, log, ParseAsteroidLine, asteroids, how);
    return asteroids;
}

void LoadComets(const std::filesystem::path& programDir, LoadLog& log, const ElementReading& how) {
    LoadLog notes;
    // The historical comets, then the current ones read on after them.
    std::vector<astro::CometElements> comets;
    ReadElementFile(programDir / kHistCometFileName, notes, ParseCometLine, comets, how);
    ReadElementFile(programDir / kCometFileName, notes, ParseCometLine, comets, how);

    astro::SmallBodyState& state = astro::SmallBodies();
    state.CometPositions.clear();
    state.CometElementList = std::move(comets);
    log.Problems.insert(log.Problems.end(), notes.Problems.begin(), notes.Problems.end());
}

void LoadAsteroids(const std::filesystem::path& programDir, LoadLog& log, const ElementReading& how) {
    LoadLog notes;
    std::vector<astro::AsteroidElements> asteroids = ReadAsteroidFile(programDir / kAsteroidFileName, notes, how);

    astro::SmallBodyState& state = astro::SmallBodies();
    state.AsteroidPositions.clear();
    state.AsteroidElementList = std::move(asteroids);
    log.Problems.insert(log.Problems.end(), notes.Problems.begin(), notes.Problems.end());
}

}  // namespace skydata
