#include "zu/core/SiteList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "astro/AstroConstants.h"
#include "astro/TextFormat.h"
#include "platform/Memory.h"
#include "platform/TextFile.h"
#include "skydata/ConfigStore.h"
#include "skydata/SettingsFaults.h"

namespace zu {
namespace {

// Longitudes and latitudes of this size or more do not fit the window's
// degree fields (they would show as another angle).
constexpr double kShowableDeg = astro::kDegreesPerTurn;

// A field of single precision; nullopt when its value has no single form.
std::optional<float> FieldSingle(std::string_view field) {
    const double value = astro::ParseLeadingNumber(field);
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(value);
}

// True when a name is longer than the window's name field takes: no one
// typed it there, and the list and the field would stall on it.
bool OverlongName(std::string_view name) {
    return platform::LongerThanCharacters(name, skydata::kLongestFieldText_chars);
}

// Progress is told, and a stop looked for, after about this many bytes.
constexpr std::size_t kProgressStep_bytes = 1 << 20;

// The lines; none once `progress` is stopped.
std::vector<SiteLine> ParseLines(const std::string& text, const std::vector<std::size_t>& unreadable,
                                 skydata::LoadLog* skipped, const std::string& file_name,
                                 platform::WorkProgress* progress = nullptr) {
    std::vector<SiteLine> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    platform::PreferLargePages(lines.data(), lines.capacity() * sizeof(SiteLine));
    const std::string_view all = text;
    auto next_unreadable = unreadable.begin();
    std::vector<std::string_view> fields;
    long number = 0;
    bool is_unreadable = false;
    // A line with bytes of neither encoding is noted as such, listed or not.
    const auto note = [&](void (skydata::LoadLog::*problem)(const std::string&, long)) {
        if (skipped) (skipped->*(is_unreadable ? &skydata::LoadLog::UnreadableLine : problem))(file_name, number);
    };
    const auto keep_verbatim = [&](std::string_view raw, void (skydata::LoadLog::*problem)(const std::string&, long)) {
        SiteLine& entry = lines.emplace_back();
        entry.Verbatim = raw;
        note(problem);
    };
    std::size_t told = 0;
    for (std::size_t start = 0; start <= all.size();) {
        if (progress && start - told >= kProgressStep_bytes) {
            progress->Advance(start - told);
            told = start;
            if (progress->Cancelled()) return {};
        }
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view raw = all.substr(start, end - start);
        start = end + 1;
        ++number;
        is_unreadable = next_unreadable != unreadable.end() && *next_unreadable == static_cast<std::size_t>(number);
        if (is_unreadable) ++next_unreadable;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = astro::TrimBlanksView(raw);
        if (line.empty()) continue;
        fields.clear();
        for (std::size_t from = 0;;) {
            const std::size_t semi = line.find(';', from);
            fields.push_back(line.substr(from, semi == std::string_view::npos ? std::string_view::npos : semi - from));
            if (semi == std::string_view::npos) break;
            from = semi + 1;
        }
        if (fields.size() != 4 && fields.size() < 8) {
            keep_verbatim(raw, &skydata::LoadLog::MalformedLine);
            continue;
        }
        // Zone, then pressure, temperature and the two carried numbers.
        const std::size_t singles = fields.size() >= 8 ? 5 : 1;
        std::optional<float> value[5];
        bool fits = true;
        for (std::size_t k = 0; k < singles; ++k) {
            value[k] = FieldSingle(fields[3 + k]);
            if (!value[k]) fits = false;
        }
        const double lon = astro::ParseLeadingNumber(fields[1]);
        const double lat = astro::ParseLeadingNumber(fields[2]);
        if (!fits || !(std::fabs(lon) < kShowableDeg) || !(std::fabs(lat) < kShowableDeg) ||
            OverlongName(fields[0])) {
            keep_verbatim(raw, &skydata::LoadLog::OutOfRangeLine);
            continue;
        }
        if (is_unreadable) note(&skydata::LoadLog::UnreadableLine);
        SiteLine& entry = lines.emplace_back();
        entry.IsSite = true;
        ObsSite& site = entry.Site;
        site.Name = fields[0];
        site.Longitude = lon;
        site.Latitude = lat;
        site.TimeZone = *value[0];
        if (singles == 5) {
            site.Pressure = *value[1];
            site.Temperature = *value[2];
            site.Extra1 = *value[3];
            site.Extra2 = *value[4];
        }
    }
    return lines;
}

}  // namespace

std::vector<SiteLine> ParseSiteLines(const std::string& text, skydata::LoadLog* skipped, const std::string& file_name) {
    return ParseLines(text, platform::FindUnreadableLines(text).numbers, skipped, file_name);
}

SiteListRead ReadSiteList(const std::string& bytes, skydata::LoadLog& skipped, platform::WorkProgress* progress,
                          const std::string& file_name) {
    if (progress) progress->SetTotal(bytes.size());
    // Neither byte of a code page 949 pair nor any byte of a UTF-8 sequence
    // is a line feed: the lines of the bytes are the lines of their text.
    const platform::UnreadableLines unreadable = platform::FindUnreadableLines(bytes);
    SiteListRead read;
    if (unreadable.Mostly()) {
        read.refused = true;
        for (const std::size_t number : unreadable.numbers) skipped.UnreadableLine(file_name, static_cast<long>(number));
        return read;
    }
    skydata::LoadLog noted;
    read.lines = ParseLines(platform::DecodeCp949OrUtf8(bytes, &read.read_as), unreadable.numbers, &noted, file_name,
                            progress);
    read.cancelled = progress && progress->Cancelled();
    if (!read.cancelled) skipped.Problems.insert(skipped.Problems.end(), noted.Problems.begin(), noted.Problems.end());
    return read;
}

std::string FormatSiteLines(const std::vector<SiteLine>& lines) {
    std::string text;
    for (const SiteLine& line : lines) {
        if (line.Removed) continue;
        if (!line.IsSite) {
            text += line.Verbatim;
        } else {
            const ObsSite& s = line.Site;
            text += s.Name;
            text += ';' + skydata::FormatPlainNumber(s.Longitude);
            text += ';' + skydata::FormatPlainNumber(s.Latitude);
            text += ';' + skydata::FormatPlainNumberSingle(s.TimeZone);
            text += ';' + astro::TrimBlanks(skydata::FormatPlainNumberSingle(s.Pressure));
            text += ';' + skydata::FormatPlainNumberSingle(s.Temperature);
            text += ';' + skydata::FormatPlainNumberSingle(s.Extra1);
            text += ';' + skydata::FormatPlainNumberSingle(s.Extra2);
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace zu
