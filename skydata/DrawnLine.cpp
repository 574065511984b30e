/*
 * Keeps the user's drawn sky lines in a vector that is never empty, where one zeroed element
 * stands for "no lines". Add and delete keep that rule, and serialising and building catalogue
 * records both skip the zeroed placeholder. Each operation also has an overload that works on the
 * single module state returned by DrawnLineModule().
 */
#include "skydata/DrawnLine.h"

#include "skydata/ConfigStore.h"
#include "skydata/MapPoint.h"

#include <limits>

namespace skydata {

bool IsEmptyDrawnLine(const DrawnLine& line) {
    // Exact comparison: only a line from 0,0 to 0,0 is empty, while RA1 = 0.0001 already counts as
    // a real line.
    return line.RA1 == 0 && line.Dec1 == 0 && line.RA2 == 0 && line.Dec2 == 0;
}

std::vector<CustomCatLine> DrawnLineRecords(const std::vector<DrawnLine>& list) {
    std::vector<CustomCatLine> records;
    records.reserve(list.size());
    for (const DrawnLine& line : list) {
        // The placeholder of an empty list yields no record, so an empty list gives an empty
        // vector.
        if (IsEmptyDrawnLine(line)) continue;
        records.push_back({line.RA1, line.Dec1, line.RA2, line.Dec2, line.Color});
    }
    return records;
}

DrawnLineState& DrawnLineModule() {
    // Function-local static: one shared state, built on the first call.
    static DrawnLineState state;
    return state;
}

void ResetDrawnLineModule() { DrawnLineModule() = DrawnLineState{}; }

std::string SanitizeLineText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF pair becomes a single blank, so "a\r\nb" gives "a b" rather than "a  b"; the
        // extra ++i skips the LF.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else if (c == '\r' || c == '\n') {
            out += ' ';
        } else if (c == '<' && i + 1 < text.size() && text[i + 1] == ';') {
            // Breaks the field separator, so "x<;y" becomes "x< ;y" and the text cannot split a
            // record.
            out += "< ";
        } else {
            out += c;
        }
    }
    return out;
}

void AddDrawnLine(std::vector<DrawnLine>& list, double ra1_deg, double dec1_deg, double ra2_deg, double dec2_deg,
                  std::int32_t color, std::string_view text) {
    DrawnLine line{ra1_deg, dec1_deg, ra2_deg, dec2_deg, color, SanitizeLineText(text)};
    // Only a list holding just the empty placeholder is replaced in place, otherwise the
    // placeholder would remain before the new line.
    if (list.size() == 1 && IsEmptyDrawnLine(list[0])) {
        list[0] = std::move(line);
    } else {
        list.push_back(std::move(line));
    }
}

void AddDrawnLine(double ra1_deg, double dec1_deg, double ra2_deg, double dec2_deg, std::int32_t color,
                  std::string_view text) {
    AddDrawnLine(DrawnLineModule().DrawnLines, ra1_deg, dec1_deg, ra2_deg, dec2_deg, color, text);
}

void DeleteDrawnLine(std::vector<DrawnLine>& list, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) return;
    // Leaves one zeroed placeholder so the list stays non-empty.
    if (list.size() == 1) {
        list.assign(1, DrawnLine{});
        return;
    }
    list.erase(list.begin() + index);
}

void DeleteDrawnLine(std::int64_t index) { DeleteDrawnLine(DrawnLineModule().DrawnLines, index); }

std::string SerializeDrawnLines(const std::vector<DrawnLine>& list) {
    std::string text;
    for (const DrawnLine& l : list) {
        if (IsEmptyDrawnLine(l)) continue;
        // The text is sanitised again, since Text may have been set without AddDrawnLine.
        AppendMarkRecord(text, {FormatPlainNumber(l.RA1), FormatPlainNumber(l.Dec1), FormatPlainNumber(l.RA2),
                                FormatPlainNumber(l.Dec2), FormatPlainNumber(l.Color), SanitizeLineText(l.Text)});
    }
    return text;
}

std::string SerializeDrawnLines() { return SerializeDrawnLines(DrawnLineModule().DrawnLines); }

void ParseDrawnLines(std::vector<DrawnLine>& list, std::string_view text) {
    ParseMarkRecords(list, text, kDrawnLineForm, [](const std::vector<std::string_view>& f) {
        DrawnLine l;
        l.RA1 = PlainNumberOrZero(f[0]);
        l.Dec1 = PlainNumberOrZero(f[1]);
        l.RA2 = PlainNumberOrZero(f[2]);
        l.Dec2 = PlainNumberOrZero(f[3]);
        // The colour is rounded half to even within int32 (255.5 gives 256), and it becomes 0 when
        // RoundHalfEven yields no value.
        const auto color = RoundHalfEven(PlainNumberOrZero(f[4]), std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
        l.Color = color ? static_cast<std::int32_t>(*color) : 0;
        l.Text = std::string(f[5]);
        return l;
    });
}

void ParseDrawnLines(std::string_view text) { ParseDrawnLines(DrawnLineModule().DrawnLines, text); }

}  // namespace skydata
