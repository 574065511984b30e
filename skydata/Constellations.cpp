/*
 * Loads constellation data from files in a program folder and answers questions about it. The
 * files are binary line records, fixed-column label lines, comma-separated rows of names and
 * numbers, and a table of sky areas. Bad records and lines are reported to the LoadLog and
 * skipped, so loading continues. Labels, lines and boundary points are tied to their data rows by
 * the first four characters of their codes (CodeKey). The label text and visibility flags are
 * filled in from those rows by the Build and Apply functions. The position table is searched to
 * find which constellation contains a point, and that code is then named from the data rows.
 */
#include "skydata/Constellations.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/TextFormat.h"
#include "skydata/DataText.h"

namespace skydata {

namespace dt = datatext;

namespace {

// Each record holds an RA and Dec pair of little-endian int16 values at offsets 0 and 2 and
// another at 4 and 6, then a four-byte code at offset 8.
constexpr int kLineRecordBytes = 12;
// With these units, a raw RA of 1000 is 15 degrees and a raw Dec of 9000 is 90 degrees.
constexpr double kLineRaUnit_deg = 0.015;
constexpr double kLineDecUnit_deg = 0.01;

ConstellationState g_constellations;

// A text field with blanks and one pair of enclosing double quotes removed
// (list-input files may quote their texts).
std::string_view Unquote(std::string_view s) {
    s = dt::Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// Puts a blank before the number, so 12 becomes " 12".
std::string PlainNumberText(int value) {
    std::string text(" ");
    text += std::to_string(value);
    return text;
}

// Any letter other than W or E selects the files ending in O.
const char* SystemSuffix(char system) {
    switch (system) {
        case 'W': return "W";
        case 'E': return "E";
        default: return "O";
    }
}

}  // namespace

const std::array<std::string_view, 2 * kSkyDistrictCount> SkyDistricts = {
    "자미원", "태미원", "천시원",
    "각", "항", "저", "방", "심", "미", "기",
    "두", "우", "녀", "허", "위", "실", "벽",
    "규", "루", "위", "묘", "필", "자", "삼",
    "정", "귀", "류", "성", "장", "익", "진",
    "紫微垣", "太微垣", "天市垣",
    "角", "亢", "저", "房", "心", "尾", "箕",
    "斗", "牛", "女", "虛", "危", "室", "壁",
    "奎", "婁", "胃", "昴", "畢", "자", "\xEF\xA5\xAB",  // U+F96B
    "井", "鬼", "柳", "星", "張", "翼", "軫"};

ConstellationState& Constellations() { return g_constellations; }

void ResetConstellations() { g_constellations = ConstellationState(); }

// substr clamps at the end, so a code shorter than four characters is compared whole.
std::string_view CodeKey(std::string_view code) { return code.substr(0, 4); }

std::vector<ConstLineRecord> LoadConstLines(const std::filesystem::path& path,
                                            const std::string& displayName, LoadLog& log) {
    const std::string bytes = dt::ReadDataBytes(path, displayName);
    // Bytes after the last full record are not read as a record; they are only reported.
    const std::size_t count = bytes.size() / kLineRecordBytes;
    std::vector<ConstLineRecord> lines;
    lines.reserve(count);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t n = 0; n < count; ++n) {
        const unsigned char* p = data + n * kLineRecordBytes;
        ConstLineRecord line;
        const double dec1 = dt::ReadInt16LE(p + 2) * kLineDecUnit_deg;
        const double dec2 = dt::ReadInt16LE(p + 6) * kLineDecUnit_deg;
        line.Code = dt::TrimmedRecordText(p + 8, 4);
        // A record with a declination beyond ±90 degrees or a blank code is reported with its
        // 1-based number and dropped.
        if (std::fabs(dec1) > 90.0 || std::fabs(dec2) > 90.0 || line.Code.empty()) {
            log.MalformedRecord(displayName, static_cast<long>(n + 1));
            continue;
        }
        const auto a = astro::DirectionOf(dt::ReadInt16LE(p) * kLineRaUnit_deg, dec1);
        const auto b = astro::DirectionOf(dt::ReadInt16LE(p + 4) * kLineRaUnit_deg, dec2);
        line.x1 = a.x, line.y1 = a.y, line.z1 = a.z;
        line.x2 = b.x, line.y2 = b.y, line.z2 = b.z;
        lines.push_back(std::move(line));
    }
    if (bytes.size() % kLineRecordBytes != 0) {
        log.TrailingPartialRecord(displayName, static_cast<long>(bytes.size() % kLineRecordBytes));
    }
    return lines;
}

std::vector<ConstLabelRecord> LoadConstLabels(const std::filesystem::path& path,
                                              const std::string& displayName, LoadLog& log) {
    const std::string text = dt::ReadDataText(path, displayName);
    std::vector<ConstLabelRecord> labels;
    long lineNumber = 0;
    for (std::string_view line : dt::SplitLines(text)) {
        ++lineNumber;
        if (dt::Trim(line).empty()) continue;
        // The columns are fixed: code in 0–4, RA in hours in 5–10, Dec in degrees in 11–17. A line
        // too short for a column has no value there.
        const std::string_view code = dt::Trim(line.substr(0, 5));
        const std::optional<double> ra_h =
            line.size() > 5 ? dt::LeadingNumber(line.substr(5, 6)) : std::nullopt;
        const std::optional<double> dec_deg =
            line.size() > 11 ? dt::LeadingNumber(line.substr(11, 7)) : std::nullopt;
        // A missing declination becomes 999, so the range check below rejects the line.
        const double decValue = dec_deg.value_or(999.0);
        if (code.empty() || !ra_h || decValue < -90.0 || decValue > 90.0) {
            log.MalformedLine(displayName, lineNumber);
            continue;
        }
        // RA is converted from hours to degrees to radians, and the unit direction is scaled by
        // kVectorLength and stored as floats.
        const double ra = *ra_h * astro::kDegreesPerHour * astro::kDegToRad, d = decValue * astro::kDegToRad;
        ConstLabelRecord label;
        label.x = static_cast<float>(astro::kVectorLength * std::cos(d) * std::cos(ra));
        label.y = static_cast<float>(astro::kVectorLength * std::cos(d) * std::sin(ra));
        label.z = static_cast<float>(astro::kVectorLength * std::sin(d));
        label.Code = std::string(code);
        labels.push_back(std::move(label));
    }
    return labels;
}

std::vector<ConstDataRecord> LoadConstData(const std::filesystem::path& path,
                                           const std::string& displayName, LoadLog& log) {
    const std::string text = dt::ReadDataText(path, displayName);
    std::vector<ConstDataRecord> data;
    long lineNumber = 0;
    for (std::string_view line : dt::SplitLines(text)) {
        ++lineNumber;
        if (dt::Trim(line).empty()) continue;
        const auto f = dt::SplitFields(line, ',');
        // A row needs at least four fields. Since number is only set when it has them, reading
        // f[1] and f[2] below stays within the fields.
        const auto number = f.size() >= 4 ? dt::LeadingNumber(Unquote(f[3])) : std::nullopt;
        // The number must be a whole value from 0 to 255 to fit the uint8_t Number.
        if (!number || *number < 0 || *number > 255 || *number != std::floor(*number) ||
            Unquote(f[0]).empty()) {
            log.MalformedLine(displayName, lineNumber);
            continue;
        }
        ConstDataRecord row;
        row.Code = std::string(Unquote(f[0]));
        row.Name1 = std::string(Unquote(f[1]));
        row.Name2 = std::string(Unquote(f[2]));
        row.Number = static_cast<std::uint8_t>(*number);
        data.push_back(std::move(row));
    }
    return data;
}

ConstPosTable LoadConstPosTable(const std::filesystem::path& programDir, LoadLog& log) {
    const std::string displayName = "pos_data.dat";
    const std::string text = dt::ReadDataText(programDir / displayName, displayName);
    ConstPosTable table;
    long lineNumber = 0;
    for (std::string_view line : dt::SplitLines(text)) {
        ++lineNumber;
        // Blanks, commas and tabs all separate tokens, and a run of them counts as one, so empty
        // fields disappear.
        std::vector<std::string_view> tokens;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\t')) ++i;
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != ',' && line[i] != '\t') ++i;
            if (i > start) tokens.push_back(line.substr(start, i - start));
        }
        if (tokens.empty()) continue;
        // A non-blank line with any count of tokens other than four is reported as malformed.
        const auto raLow = tokens.size() == 4 ? dt::LeadingNumber(tokens[0]) : std::nullopt;
        const auto raHigh = tokens.size() == 4 ? dt::LeadingNumber(tokens[1]) : std::nullopt;
        const auto decLow = tokens.size() == 4 ? dt::LeadingNumber(tokens[2]) : std::nullopt;
        const std::string_view code = tokens.size() == 4 ? Unquote(tokens[3]) : std::string_view();
        if (!raLow || !raHigh || !decLow || code.empty() || std::fabs(*raLow) > 1e6 ||
            std::fabs(*raHigh) > 1e6 || std::fabs(*decLow) > 1e6) {
            log.MalformedLine(displayName, lineNumber);
            continue;
        }
        // The four vectors grow together, one element per accepted line, so the same index refers
        // to one row in each. RA is stored in degrees.
        table.RALow_deg.push_back(static_cast<float>(*raLow * astro::kDegreesPerHour));
        table.RAHigh_deg.push_back(static_cast<float>(*raHigh * astro::kDegreesPerHour));
        table.DecLow_deg.push_back(static_cast<float>(*decLow));
        table.Code.emplace_back(code);
    }
    return table;
}

ConstellationSystem LoadConstellationSystem(const std::filesystem::path& programDir,
                                            char system, LoadLog& log) {
    const std::string suffix = SystemSuffix(system);
    ConstellationSystem result;
    const std::string lines = "cline" + suffix + ".dat";
    const std::string labels = "clabel" + suffix + ".dat";
    const std::string data = "ConstData" + suffix + ".dat";
    result.Lines = LoadConstLines(programDir / lines, lines, log);
    result.Labels = LoadConstLabels(programDir / labels, labels, log);
    result.Data = LoadConstData(programDir / data, data, log);
    return result;
}

// Every data row is scanned for each label, and a later matching row overwrites an earlier one. A
// label with no matching row keeps its current text.
void BuildConstLabels(std::vector<ConstLabelRecord>& labels,
                      const std::vector<ConstDataRecord>& data, bool secondName) {
    for (ConstLabelRecord& label : labels) {
        for (const ConstDataRecord& row : data) {
            if (CodeKey(row.Code) != CodeKey(label.Code)) continue;
            label.Text = secondName ? row.Name2 : row.Name1;
            if (row.Number != 0) label.Text += PlainNumberText(row.Number);
        }
    }
}

// Joins the code keys of the rows whose chosen flag is set, one after another, with no separator.
std::string GetConstFilter(const std::vector<ConstDataRecord>& data, bool boundary) {
    std::string filter;
    for (const ConstDataRecord& row : data) {
        if ((boundary ? row.ShowBoundary : row.ShowFigure) != 0) filter += CodeKey(row.Code);
    }
    return filter;
}

// Reads the trimmed filter four characters at a time; any shorter remainder is ignored. For
// example, "AndOri" sets the flag on the rows keyed And and Ori and clears it on all others.
void SetConstFilter(std::string_view filter, std::vector<ConstDataRecord>& data, bool boundary) {
    const std::string_view text = dt::Trim(filter);
    for (ConstDataRecord& row : data) {
        const std::string_view key = CodeKey(row.Code);
        std::uint8_t shown = 0;
        for (std::size_t i = 0; i + 4 <= text.size(); i += 4) {
            if (text.substr(i, 4) == key) {
                shown = 1;
                break;
            }
        }
        (boundary ? row.ShowBoundary : row.ShowFigure) = shown;
    }
}

void ApplyConstFilter(const std::vector<ConstDataRecord>& data,
                      std::vector<ConstLabelRecord>& labels, std::vector<ConstLineRecord>& lines) {
    // The flags by code, looked up once per line rather than searched for
    // (thousands of lines); the last row with a code wins, as in GetConstName.
    std::unordered_map<std::string_view, std::uint8_t> flags;
    // Only ShowFigure decides the visibility of labels and lines. Items whose code has no row keep
    // their current flag.
    for (const ConstDataRecord& row : data) flags[CodeKey(row.Code)] = row.ShowFigure;
    const auto apply = [&flags](std::string_view code, std::uint8_t& visible) {
        const auto found = flags.find(CodeKey(code));
        if (found != flags.end()) visible = found->second;
    };
    for (ConstLabelRecord& label : labels) apply(label.Code, label.Visible);
    for (ConstLineRecord& line : lines) apply(line.Code, line.Visible);
}

void ApplyBoundFilter(const std::vector<ConstDataRecord>& westernData,
                      std::vector<BoundaryPointRecord>& points) {
    // By upper-cased code; the last row with a code wins.
    std::unordered_map<std::string, std::uint8_t> shown;
    // Row codes are upper-cased, and point codes get an "A" in front before the lookup, so a point
    // coded "ori" matches a row keyed "aOri" (both become "AORI").
    for (const ConstDataRecord& row : westernData) shown[astro::UpperAscii(CodeKey(row.Code))] = row.ShowBoundary;
    for (BoundaryPointRecord& point : points) {
        std::string key("A");
        key += astro::UpperAscii(point.Code);
        const auto found = shown.find(key);
        if (found != shown.end()) point.Visible = found->second;
    }
}

// The last row matching the code is used. Form 1 gives Name1, form 2 gives Name2, and any other
// form gives "Name1(Name2)". The number follows when asked for and not 0.
std::string GetConstName(const std::vector<ConstDataRecord>& data, std::string_view code,
                         int form, bool withNumber) {
    const ConstDataRecord* found = nullptr;
    for (const ConstDataRecord& row : data) {
        if (CodeKey(row.Code) == CodeKey(code)) found = &row;
    }
    if (found == nullptr) return std::string();
    const std::string number =
        (withNumber && found->Number != 0) ? PlainNumberText(found->Number) : std::string();
    switch (form) {
        case 1: return found->Name1 + number;
        case 2: return found->Name2 + number;
        default: return found->Name1 + "(" + found->Name2 + ")" + number;
    }
}

std::string FindConstellationCodeAt(const ConstPosTable& table, double ra_deg, double dec_deg,
                                    double epoch_jd) {
    // Any non-finite input gives an empty code, before precession is attempted.
    if (!std::isfinite(ra_deg) || !std::isfinite(dec_deg) || !std::isfinite(epoch_jd)) return {};
    double ra = 0, dec = 0;
    // The position is precessed from epoch_jd to kB1875_jd, the frame in which the table's areas
    // are given.
    astro::PrecessByMatrix(epoch_jd, kB1875_jd, ra_deg, dec_deg, ra, dec);
    const float raF = static_cast<float>(ra), decF = static_cast<float>(dec);
    // The first row whose RA band holds the point and whose lower Dec limit lies at or below it
    // wins, so the table's order decides between overlapping areas.
    for (std::size_t i = 0; i < table.Code.size(); ++i) {
        if (table.RALow_deg[i] <= raF && raF < table.RAHigh_deg[i] && decF >= table.DecLow_deg[i]) {
            // The "A" in front gives the code the form that GetConstName compares against the
            // western data rows.
            std::string code("A");
            code += dt::Trim(table.Code[i]);
            return code;
        }
    }
    return {};
}

std::string FindConstellationAt(const ConstPosTable& table,
                                const std::vector<ConstDataRecord>& westernData, double ra_deg,
                                double dec_deg, double epoch_jd) {
    const std::string code = FindConstellationCodeAt(table, ra_deg, dec_deg, epoch_jd);
    // An empty code from the search gives an empty name. Otherwise the full "Name1(Name2)" form
    // with its number is returned.
    return code.empty() ? std::string() : GetConstName(westernData, code, 0, true);
}

}  // namespace skydata
