/*
 * Loads the deep-sky catalogue dso.dat into CatalogState. Each non-blank line holds thirteen or
 * more '|'-separated fields and becomes one DeepSkyObjectRecord. A line that fails to parse is
 * reported to the LoadLog with its file line number, and the load carries on. ComputeDsoVectors is
 * a separate, later pass that fills each record's x, y and z from its RA and declination, so it
 * has to run after LoadDeepSky.
 */
#include "skydata/DeepSky.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "skydata/DataText.h"

namespace skydata {

namespace dt = datatext;

namespace {

// Fields beyond the thirteenth are ignored; fewer make the line malformed.
constexpr std::size_t kDsoFieldCount = 13;

bool ParseDsoLine(std::string_view line, DeepSkyObjectRecord& o) {
    const auto f = dt::SplitFields(line, '|');
    if (f.size() < kDsoFieldCount) return false;
    const auto ra_h = dt::LeadingNumber(f[4]);
    const auto dec = dt::LeadingNumber(f[5]);
    const auto mag = dt::LeadingNumber(f[7]);
    const auto size1 = dt::LeadingNumber(f[8]);
    // Only the minor size uses the lenient parse: an empty or non-numeric field gives 0, which
    // later means the same as the major size.
    const double size2 = dt::Val(f[9]);
    // Values far outside any sky quantity cannot come from a sound catalogue
    // (and would not fit the single-precision fields).
    const auto plausible = [](const std::optional<double>& v) {
        return v && std::fabs(*v) < 1e6;
    };
    if (!plausible(ra_h) || !plausible(dec) || !plausible(mag) || !plausible(size1) ||
        !plausible(size2) || *dec < -90.0 || *dec > 90.0) {
        return false;
    }
    // A blank position angle stays 0. Otherwise it must parse and fit in int16, and then it is
    // rounded with halves going to even, so 2.5 gives 2 and 3.5 gives 4.
    std::int16_t pa = 0;
    if (!dt::Trim(f[12]).empty()) {
        const auto value = dt::LeadingNumber(f[12]);
        if (!value || std::fabs(*value) > 32767.0) return false;
        pa = static_cast<std::int16_t>(dt::RoundHalfEven(*value));
    }
    o.ID1 = std::string(dt::Trim(f[0]));
    o.ID2 = std::string(dt::Trim(f[1]));
    o.Name1 = std::string(dt::Trim(f[2]));
    o.Name2 = std::string(dt::Trim(f[3]));
    // The file gives RA in hours, so 0.71231 h becomes 10.68465 degrees.
    o.RA_deg = static_cast<float>(*ra_h * astro::kDegreesPerHour);
    o.Dec_deg = static_cast<float>(*dec);
    o.Type = std::string(dt::Trim(f[6]));
    o.Mag = static_cast<float>(*mag);
    o.Size1_arcmin = static_cast<float>(*size1);
    o.Size2_arcmin = size2 == 0.0 ? o.Size1_arcmin : static_cast<float>(size2);
    o.Desc1 = std::string(f[10]);
    o.Desc2 = std::string(f[11]);
    o.PA_deg = pa;
    return true;
}

}  // namespace

std::vector<DeepSkyObjectRecord> ReadDeepSkyFile(const std::filesystem::path& path,
                                                 const std::string& displayName, LoadLog& log) {
    const std::string text = dt::ReadDataText(path, displayName);
    const std::vector<std::string_view> lines = dt::SplitLines(text);
    std::vector<DeepSkyObjectRecord> objects;
    objects.reserve(lines.size());  // at most one object a line, held for the whole run
    // Blank lines are counted too, so a reported number matches the line in the file.
    long lineNumber = 0;
    for (std::string_view line : lines) {
        ++lineNumber;
        if (dt::Trim(line).empty()) continue;
        DeepSkyObjectRecord o;
        if (ParseDsoLine(line, o)) {
            objects.push_back(std::move(o));
        } else {
            log.MalformedLine(displayName, lineNumber);
        }
    }
    return objects;
}

void LoadDeepSky(CatalogState& state, const std::filesystem::path& programDir, LoadLog& log) {
    // A read failure throws before the assignment and leaves the previous list in place.
    state.DeepSkyObject = ReadDeepSkyFile(programDir / "dso.dat", "dso.dat", log);
}

void ComputeDsoVectors(CatalogState& state) {
    for (DeepSkyObjectRecord& o : state.DeepSkyObject) {
        const astro::DirectionVector v = astro::DirectionOf(o.RA_deg, o.Dec_deg);
        o.x = v.x;
        o.y = v.y;
        o.z = v.z;
    }
}

}  // namespace skydata
