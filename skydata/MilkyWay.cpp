/*
 * Reads two plain-text chart data files from the program directory into point records. The Milky
 * Way reader turns blank-separated lines into direction vectors with a byte flag; each line holds
 * RA in hours, Dec in degrees and the flag. The boundary reader takes fixed columns and a trailing
 * abbreviation, and starts a new polygon whenever the abbreviation changes. It repeats each
 * polygon's first point to close it. Both readers skip damaged lines, report them by line number
 * through LoadLog and go on.
 */
#include "skydata/MilkyWay.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "skydata/DataText.h"

namespace skydata {

namespace dt = datatext;

namespace {

// Splits at single spaces and drops the empty pieces, so a run of spaces acts as one separator:
// "6.0   0.0 1" gives three fields.
std::vector<std::string_view> SplitAtBlanks(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::string_view field : dt::SplitFields(dt::Trim(line), ' ')) {
        if (!field.empty()) fields.push_back(field);
    }
    return fields;
}

}  // namespace

std::vector<MilkyWayPointRecord> ReadMilkyWayFile(const std::filesystem::path& path,
                                                  const std::string& displayName, LoadLog& log) {
    const std::string text = dt::ReadDataText(path, displayName);
    std::vector<MilkyWayPointRecord> points;
    long lineNumber = 0;
    for (std::string_view line : dt::SplitLines(text)) {
        // Blank lines are counted too, so a reported number is the line's place in the file.
        ++lineNumber;
        if (dt::Trim(line).empty()) continue;
        const auto f = SplitAtBlanks(line);
        const auto ra_h = f.size() >= 3 ? dt::LeadingNumber(f[0]) : std::nullopt;
        const auto dec = f.size() >= 3 ? dt::LeadingNumber(f[1]) : std::nullopt;
        const auto flag = f.size() >= 3 ? dt::LeadingNumber(f[2]) : std::nullopt;
        // Only the first three fields are read and any further ones are ignored. The RA bound
        // rejects huge or infinite hour values before they are scaled to degrees.
        if (!ra_h || !dec || !flag || *dec < -90.0 || *dec > 90.0 || std::fabs(*ra_h) > 1e6) {
            log.MalformedLine(displayName, lineNumber);
            continue;
        }
        // Rounding is half to even, so 2.5 gives 2. A rounded flag outside 0..255 would not fit
        // the uint8 field.
        const double flagValue = dt::RoundHalfEven(*flag);
        if (flagValue < 0.0 || flagValue > 255.0) {
            log.MalformedLine(displayName, lineNumber);
            continue;
        }
        const astro::DirectionVector v = astro::DirectionOf(*ra_h * astro::kDegreesPerHour, *dec);
        points.push_back({v.x, v.y, v.z, static_cast<std::uint8_t>(flagValue), 0});
    }
    return points;
}

std::vector<MilkyWayPointRecord> LoadMilkyWay(const std::filesystem::path& programDir,
                                              LoadLog& log) {
    return ReadMilkyWayFile(programDir / "milkyway.dat", "milkyway.dat", log);
}

std::vector<BoundaryPointRecord> ReadBoundaryFile(const std::filesystem::path& path,
                                                  const std::string& displayName, LoadLog& log) {
    const std::string text = dt::ReadDataText(path, displayName);
    std::vector<BoundaryPointRecord> points;
    std::string previous;          // abbreviation of the polygon being read
    BoundaryPointRecord first;     // its first point, repeated to close it
    long lineNumber = 0;
    for (std::string_view line : dt::SplitLines(text)) {
        ++lineNumber;
        const std::string_view trimmed = dt::Trim(line);
        if (trimmed.empty()) continue;
        // Only trailing blanks are cut, so columns count from the start of the untrimmed line: RA
        // sits in characters 0..7 and Dec in 9..17.
        std::string_view right = line;
        while (!right.empty() && (right.back() == ' ' || right.back() == '\t')) right.remove_suffix(1);
        const auto ra_h = right.size() >= 19 ? dt::LeadingNumber(right.substr(0, 8)) : std::nullopt;
        const auto dec = right.size() >= 19 ? dt::LeadingNumber(right.substr(9, 9)) : std::nullopt;
        // The abbreviation is the last four characters, trimmed: " And" gives "And", while "Ser1"
        // stays "Ser1". A line shorter than 19 characters gives no fields and is reported.
        const std::string abbreviation(right.size() >= 19 ? dt::Trim(right.substr(right.size() - 4))
                                                          : std::string_view());
        if (!ra_h || !dec || abbreviation.empty() || *dec < -90.0 || *dec > 90.0 ||
            std::fabs(*ra_h) > 1e6) {
            log.MalformedLine(displayName, lineNumber);
            continue;
        }
        BoundaryPointRecord p;
        p.RA_deg = *ra_h * astro::kDegreesPerHour;
        p.Dec_deg = *dec;
        // Code keeps three characters, so "Ser1" and "Ser2" share the code "Ser". The full
        // abbreviation compared below still tells their polygons apart.
        p.Code = abbreviation.substr(0, 3);
        if (abbreviation != previous) {
            // Closes the previous polygon with a copy of its first point, whose NewPolygon is 0. A
            // damaged line leaves previous untouched, so a polygon runs on across it.
            if (!previous.empty()) points.push_back(first);
            p.NewPolygon = 1;
            first = p;
            first.NewPolygon = 0;
            previous = abbreviation;
        }
        points.push_back(p);
    }
    // Closes the last polygon. A file with no good line gives no points.
    if (!previous.empty()) points.push_back(first);
    return points;
}

std::vector<BoundaryPointRecord> LoadConstBounds(const std::filesystem::path& programDir,
                                                 LoadLog& log) {
    return ReadBoundaryFile(programDir / "bound.dat", "bound.dat", log);
}

}  // namespace skydata
