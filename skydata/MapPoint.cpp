/*
 * Keeps the map-point list in one shared module state and converts it to and from its settings
 * text. Adding, clearing and parsing all leave the list with at least one element, and a lone
 * element with an empty Flag stands for an empty list. Serializing writes only elements whose Flag
 * is "y", so that placeholder never reaches the text. The record helpers split text into CR LF
 * records and "<;" fields, join fields back into records and test for overlong text. They are
 * shared with other lists through the header template ParseMarkRecords.
 */
#include "skydata/MapPoint.h"

#include "astro/TextFormat.h"
#include "platform/TextFile.h"
#include "skydata/ConfigStore.h"
#include "skydata/DataText.h"
#include "skydata/DrawnLine.h"
#include "skydata/SettingsFaults.h"

#include <cmath>
#include <limits>

namespace skydata {
namespace {

constexpr std::string_view kFieldSeparator = "<;";
constexpr std::string_view kRecordEnd = "\r\n";

// Rounds the field half to even within the int32 range and returns the fallback when RoundHalfEven
// yields no value.
std::int32_t WholeNumberOr(std::string_view field, std::int32_t fallback) {
    const auto value = RoundHalfEven(PlainNumberOrZero(field), std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    return value ? static_cast<std::int32_t>(*value) : fallback;
}

}  // namespace

std::vector<std::string_view> SplitRecordLines(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Pieces between two CR LFs are kept even when empty ("a\r\n\r\nb" gives "a", "", "b"). Only
    // an unterminated tail is dropped when blank, so "a\r\n  " gives just "a".
    while (start < text.size()) {
        const std::size_t end = text.find(kRecordEnd, start);
        if (end == std::string_view::npos) {
            const std::string_view last = text.substr(start);
            if (!astro::TrimBlanks(last).empty()) pieces.push_back(last);
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + kRecordEnd.size();
    }
    return pieces;
}

std::vector<std::string_view> SplitMarkFields(std::string_view record) {
    return datatext::SplitFields(record, kFieldSeparator);
}

void AppendMarkRecord(std::string& text, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        // The separator goes only between fields: {"y", "1"} gives "y<;1\r\n", and an empty list
        // gives a bare CR LF.
        if (!first) text += kFieldSeparator;
        text += field;
        first = false;
    }
    text += kRecordEnd;
}

bool OverlongMarkText(std::string_view field) {
    return platform::LongerThanCharacters(astro::TrimBlanks(field), kLongestFieldText_chars);
}

bool HoldsOverlongMarkText(std::string_view text, MarkRecordForm form) {
    for (std::string_view record : SplitRecordLines(text)) {
        const std::vector<std::string_view> fields = SplitMarkFields(record);
        // Records too short to hold the text field are not tested, as in ParseMarkRecords, which
        // skips them for being short. So the loader flags just the records the reader drops for
        // their text.
        if (fields.size() >= form.fieldCount && OverlongMarkText(fields[form.textField])) return true;
    }
    return false;
}

MapPointState& MapPointModule() {
    static MapPointState state;
    return state;
}

// Assigning a fresh state brings back the one-placeholder list and sets MapPointsShown to true.
void ResetMapPointModule() { MapPointModule() = MapPointState{}; }

std::string SanitizeMarkName(std::string_view name) { return astro::TrimBlanks(SanitizeLineText(name)); }

void ClearMapPoints(std::vector<MapPoint>& list) { list.assign(1, MapPoint{}); }
void ClearMapPoints() { ClearMapPoints(MapPointModule().MapPoints); }

void AddMapPoint(std::vector<MapPoint>& list, double ra_deg, double dec_deg, std::uint8_t kind, float size_arcmin,
                 std::string_view name, std::int32_t color) {
    MapPoint point;
    point.RA = ra_deg;
    point.Dec = dec_deg;
    point.Kind = kind;
    point.Size = size_arcmin;
    point.Name = SanitizeMarkName(name);
    point.Color = color;
    point.Flag.assign(1, 'y');
    // A list still in its empty form (one element, empty Flag) has its placeholder replaced. So a
    // clear followed by two adds gives two points, not three.
    if (list.size() == 1 && list[0].Flag.empty()) {
        list[0] = std::move(point);
    } else {
        list.push_back(std::move(point));
    }
}

void AddMapPoint(double ra_deg, double dec_deg, std::uint8_t kind, float size_arcmin, std::string_view name,
                 std::int32_t color) {
    AddMapPoint(MapPointModule().MapPoints, ra_deg, dec_deg, kind, size_arcmin, name, color);
}

std::string SerializeMapPoints(const std::vector<MapPoint>& list) {
    std::string text;
    for (const MapPoint& p : list) {
        // Skips the placeholder and any parsed record whose flag is not exactly "y". A list in its
        // empty form therefore yields empty text.
        if (p.Flag != "y") continue;
        // The name is sanitised again because parsed names are only trimmed, and a "<;" or line
        // break in a name would split the record on the next read. The field order must match the
        // indices read in ParseMapPoints.
        AppendMarkRecord(text, {p.Flag, FormatPlainNumber(p.RA), FormatPlainNumber(p.Dec), SanitizeMarkName(p.Name),
                                FormatPlainNumber(p.Color), FormatPlainNumber(static_cast<double>(p.Size)),
                                FormatPlainNumber(p.Kind)});
    }
    return text;
}

std::string SerializeMapPoints() { return SerializeMapPoints(MapPointModule().MapPoints); }

void ParseMapPoints(std::vector<MapPoint>& list, std::string_view text) {
    // Indexing f[0]..f[6] is in range because ParseMarkRecords calls this only for records of at
    // least seven fields (kMapPointForm).
    ParseMarkRecords(list, text, kMapPointForm, [](const std::vector<std::string_view>& f) {
        MapPoint p;
        // The flag is kept as read and not checked. A record with another flag stays in the list
        // but is not written back.
        p.Flag = astro::TrimBlanks(f[0]);
        p.RA = PlainNumberOrZero(f[1]);
        p.Dec = PlainNumberOrZero(f[2]);
        p.Name = astro::TrimBlanks(f[3]);
        p.Color = WholeNumberOr(f[4], 0);
        const double size = PlainNumberOrZero(f[5]);
        // A size beyond float range takes the 60-arcminute default. A NaN does too, since its
        // comparison is false.
        p.Size = std::fabs(size) <= std::numeric_limits<float>::max() ? static_cast<float>(size)
                                                                        : kDefaultMarkerSize_arcmin;
        const std::int32_t kind = WholeNumberOr(f[6], 1);
        // A kind outside 0..5, or one that RoundHalfEven cannot give, becomes 1: "7" and "-1" both
        // read as 1.
        p.Kind = static_cast<std::uint8_t>(kind >= 0 && kind <= 5 ? kind : 1);
        return p;
    });
}

void ParseMapPoints(std::string_view text) { ParseMapPoints(MapPointModule().MapPoints, text); }

}  // namespace skydata
