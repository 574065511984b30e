#include "zu/search/ObjectSearch.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "astro/TextFormat.h"
#include "skydata/ConfigStore.h"

namespace zu {
namespace {

bool Holds(std::string_view candidate, std::string_view query) {
    return candidate.find(query) != std::string_view::npos;
}

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The query as typed, and the form catalogues write a designation in when it
// was typed without its blank ("M31", "NGC224") or with several
// ("NGC  224"): the letters, one blank, the rest. A row matches either.
struct Query {
    std::string typed;
    std::string designation;  // empty when the query is no designation
    std::string prefix;       // the designation's letters ("HR", "HD")
    std::string number;       // what follows them ("7001")

    explicit Query(std::string text) : typed(std::move(text)) {
        std::size_t letters = 0;
        while (letters < typed.size() && IsUpperLetter(typed[letters])) ++letters;
        std::size_t digit = letters;
        while (digit < typed.size() && typed[digit] == ' ') ++digit;
        if (letters == 0 || digit >= typed.size() || !IsDigit(typed[digit])) return;
        prefix = typed.substr(0, letters);
        number = typed.substr(digit);
        const std::string spaced = prefix + " " + number;
        if (spaced != typed) designation = spaced;
    }

    bool In(std::string_view candidate) const {
        return Holds(candidate, typed) || (!designation.empty() && Holds(candidate, designation));
    }
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether `name` is `typed` (upper-cased already), ASCII case and blanks
// aside; a name of blanks only is no name.
bool SameName(std::string_view name, std::string_view typed) {
    std::size_t n = 0, t = 0;
    bool any = false;
    for (;;) {
        while (n < name.size() && IsBlank(name[n])) ++n;
        while (t < typed.size() && IsBlank(typed[t])) ++t;
        if (n == name.size() || t == typed.size()) return any && n == name.size() && t == typed.size();
        if (UpperAsciiChar(name[n]) != typed[t]) return false;
        any = true;
        ++n, ++t;
    }
}

// Whether one of the names `list` holds, `separator` between them, is the
// text typed.
bool NamedInList(std::string_view list, char separator, std::string_view typed) {
    for (;;) {
        const std::size_t end = list.find(separator);
        if (SameName(list.substr(0, end), typed)) return true;
        if (end == std::string_view::npos) return false;
        list.remove_prefix(end + 1);
    }
}

// A part of a body's name that is a number and a name ("1 Ceres"; "1P/Halley",
// a numbered periodic comet): whether the number or the name is `typed`.
bool NumberOrNameNamed(std::string_view part, std::string_view typed) {
    std::size_t end = 0;
    while (end < part.size() && IsBlank(part[end])) ++end;
    const std::size_t first_digit = end;
    while (end < part.size() && IsDigit(part[end])) ++end;
    if (end == first_digit || end == part.size()) return false;
    std::size_t name_at = end;
    if (end + 1 < part.size() && IsUpperLetter(part[end]) && part[end + 1] == '/') {
        ++end;
        name_at = end + 1;
    } else if (!IsBlank(part[end])) {
        return false;
    }
    return SameName(part.substr(0, end), typed) || SameName(part.substr(name_at), typed);
}

// The names of a comet or an asteroid: the whole name; each part in and out
// of its parentheses ("2007 RM314" of "597614 (2007 RM314)", "Hale-Bopp" of
// "C/1995 O1 (Hale-Bopp)"); the number and the name that a name begins with
// ("1 Ceres"). A designation in parentheses is one name, not a number and a
// name ("2007" does not name 2007 RM314).
bool BodyNamed(std::string_view name, std::string_view typed) {
    if (SameName(name, typed)) return true;
    std::size_t at = 0;
    while (at < name.size()) {
        const bool inside = name[at] == '(';
        if (inside) ++at;
        const std::size_t end = name.find(inside ? ')' : '(', at);
        const std::string_view part = name.substr(at, end == std::string_view::npos ? end : end - at);
        if (SameName(part, typed)) return true;
        if (at == 0 && NumberOrNameNamed(part, typed)) return true;
        if (end == std::string_view::npos) break;
        at = inside ? end + 1 : end;
    }
    return false;
}

// The leading number of a text rounded to a whole number (halves to even);
// nullopt outside the range of a 32-bit Long.
std::optional<long> RoundedLeadingNumber(std::string_view text) {
    const double value = std::nearbyint(astro::ParseLeadingNumber(text));
    if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<long>(value);
}

// The same for a catalogue field; fields hold plain digits almost always,
// which are read without the general parser.
std::optional<long> FieldNumber(const std::string& field) {
    if (field.empty()) return std::nullopt;
    long value = 0;
    bool digits_only = field.size() <= 9;
    for (char c : field) {
        if (c < '0' || c > '9') {
            digits_only = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (digits_only) return value;
    return RoundedLeadingNumber(field);
}

// Whether `text` upper-cased equals `upper` (already upper-cased).
bool SameUpperAscii(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (UpperAsciiChar(text[i]) != upper[i]) return false;
    }
    return true;
}

std::string FourDigits(long number) {
    if (number >= 0) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%04ld", number);
        return buffer;
    }
    return astro::FormatDigitPattern(static_cast<double>(number), "0000");
}

void SearchConstellations(const std::vector<skydata::ConstDataRecord>& data, const Query& query, bool upper,
                          bool with_abbreviation, const char* tag, FoundKind kind, std::vector<NameMatch>& out) {
    for (std::size_t row = 0; row < data.size(); ++row) {
        const skydata::ConstDataRecord& c = data[row];
        std::string candidate = c.Name1 + " " + c.Name2;
        if (with_abbreviation) {
            candidate += ' ';
            if (c.Code.size() > 1) candidate.append(c.Code, 1, 3);
        }
        if (query.In(upper ? UpperAscii(candidate) : candidate)) {
            const bool named = SameName(c.Name1, query.typed) || SameName(c.Name2, query.typed) ||
                               (with_abbreviation && c.Code.size() > 1 &&
                                SameName(std::string_view(c.Code).substr(1, 3), query.typed));
            out.push_back({tag + candidate, FoundKey(kind, static_cast<std::int32_t>(row)), named});
        }
    }
}

void SearchBodies(const std::vector<astro::BodyPosition>& bodies, const Query& query, const char* tag,
                  chart::ObjectKey (*key)(int), std::vector<NameMatch>& out) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (!bodies[i].Valid) continue;
        if (query.In(UpperAscii(bodies[i].Name))) {
            out.push_back({tag + bodies[i].Name, key(static_cast<int>(i)), BodyNamed(bodies[i].Name, query.typed)});
        }
    }
}

void SearchStarNames(const std::vector<skydata::StarNameEntry>& names, const Query& query, bool upper,
                     FoundKind kind, std::vector<NameMatch>& out) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string candidate = names[i].Name + " " + names[i].Name2;
        if (query.In(upper ? UpperAscii(candidate) : candidate)) {
            const bool named = SameName(names[i].Name, query.typed) || SameName(names[i].Name2, query.typed);
            out.push_back({"[별이름]" + candidate, FoundKey(kind, static_cast<std::int32_t>(i)), named});
        }
    }
}

}  // namespace

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAsciiChar(c);
    return out;
}

SearchSources ProgramSearchSources() {
    SearchSources sources;
    sources.constellations = &skydata::Constellations();
    sources.planets = &astro::Planets().PlanetTable;
    sources.comets = &astro::SmallBodies().CometPositions;
    sources.asteroids = &astro::SmallBodies().AsteroidPositions;
    sources.catalogs = &skydata::Catalogs();
    return sources;
}

std::vector<NameMatch> FindNameMatches(std::string_view text, const SearchSources& sources) {
    const Query query(UpperAscii(astro::TrimBlanks(text)));
    std::vector<NameMatch> out;
    if (const skydata::ConstellationState* c = sources.constellations) {
        SearchConstellations(c->E.Data, query, false, false, "[신법별자리]", FoundKind::EasternConstellation, out);
        SearchConstellations(c->O.Data, query, false, false, "[구법별자리]", FoundKind::OldConstellation, out);
        SearchConstellations(c->W.Data, query, true, true, "[서양별자리]", FoundKind::WesternConstellation, out);
    }
    if (sources.planets) {
        for (std::size_t i = 0; i < sources.planets->size(); ++i) {
            const std::string& name = (*sources.planets)[i].Name;
            if (query.In(name)) {
                out.push_back({"[행성]" + name, chart::PlanetKey(static_cast<int>(i)), SameName(name, query.typed)});
            }
        }
    }
    if (sources.comets) SearchBodies(*sources.comets, query, "[혜성]", chart::CometKey, out);
    if (sources.asteroids) SearchBodies(*sources.asteroids, query, "[소행성]", chart::AsteroidKey, out);
    const skydata::CatalogState* catalogs = sources.catalogs;
    if (!catalogs) return out;
    SearchStarNames(catalogs->EastStarNames, query, false, FoundKind::EasternStarName, out);
    SearchStarNames(catalogs->WestStarNames, query, true, FoundKind::WesternStarName, out);

    // Bright stars by the query's number, or by the number of an HR
    // designation.
    const std::optional<long> number = RoundedLeadingNumber(query.prefix == "HR" ? query.number : query.typed);
    if (number) {
        const std::string wanted = FourDigits(*number);
        for (int zone = 0; zone < skydata::kStarZoneCount; ++zone) {
            const auto& stars = catalogs->BscStar[static_cast<std::size_t>(zone)];
            const int last = catalogs->BscZoneLastIndex[static_cast<std::size_t>(zone)];
            for (int i = 0; i <= last && i < static_cast<int>(stars.size()); ++i) {
                const int hr = stars[static_cast<std::size_t>(i)].HR;
                if (!Holds(FourDigits(hr), wanted)) continue;
                const std::string hr_text = skydata::FormatPlainNumber(hr);
                out.push_back(
                    {"[별]HR" + hr_text, chart::BrightStarKey(zone, i), SameName("HR" + hr_text, query.typed)});
            }
        }
    }
    // An HD or SAO designation: the star of the extended catalogue that
    // carries that number.
    if (query.prefix == "HD" || query.prefix == "SAO") {
        const bool hd = query.prefix == "HD";
        if (FindSky2000Star(*catalogs, query.number, hd ? S2kField::HD : S2kField::SAO)) {
            const long number = RoundedLeadingNumber(query.number).value_or(0);
            const std::string number_text = skydata::FormatPlainNumber(static_cast<double>(number));
            out.push_back({"[별]" + query.prefix + number_text,
                           FoundKey(hd ? FoundKind::HDStar : FoundKind::SAOStar, static_cast<std::int32_t>(number)),
                           SameName(query.prefix + number_text, query.typed)});
        }
    }

    const auto& dso = catalogs->DeepSkyObject;
    for (std::size_t row = 0; row < dso.size(); ++row) {
        const skydata::DeepSkyObjectRecord& d = dso[row];
        const std::string candidate = astro::TrimBlanks(d.ID1) + "   " + astro::TrimBlanks(d.ID2) + " " +
                                      astro::TrimBlanks(d.Name1) + "  " + astro::TrimBlanks(d.Name2);
        if (query.In(UpperAscii(candidate))) {
            const bool named = SameName(d.ID1, query.typed) || SameName(d.ID2, query.typed) ||
                               NamedInList(d.Name1, ';', query.typed) || NamedInList(d.Name2, ';', query.typed);
            out.push_back({"[DSO]" + candidate, chart::DeepSkyKey(static_cast<int>(row)), named});
        }
    }
    return out;
}

int FirstNamedLine(const std::vector<NameMatch>& matches) {
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i].named) return static_cast<int>(i);
    }
    return -1;
}

std::optional<StarHit> LocateHRStar(const skydata::CatalogState& catalogs, int hr) {
    for (int zone = 0; zone < skydata::kStarZoneCount; ++zone) {
        const auto& stars = catalogs.BscStar[static_cast<std::size_t>(zone)];
        const int last = catalogs.BscZoneLastIndex[static_cast<std::size_t>(zone)];
        for (int i = 0; i <= last && i < static_cast<int>(stars.size()); ++i) {
            if (stars[static_cast<std::size_t>(i)].HR == hr) return StarHit{zone, i};
        }
    }
    return std::nullopt;
}

std::optional<StarHit> FindSky2000Star(const skydata::CatalogState& catalogs, std::string_view text,
                                       S2kField field) {
    std::optional<StarHit> hit;
    std::optional<long> number;
    std::string wanted;
    if (field == S2kField::Catalogue) {
        wanted = UpperAscii(astro::TrimBlanks(text));
        if (wanted.empty()) return std::nullopt;
    } else {
        number = RoundedLeadingNumber(text);
        if (!number || *number <= 0) return std::nullopt;
    }
    for (int zone = 0; zone < skydata::kStarZoneCount; ++zone) {
        const auto& stars = catalogs.S2kStar[static_cast<std::size_t>(zone)];
        const int last = catalogs.S2kZoneLastIndex[static_cast<std::size_t>(zone)];
        for (int i = 0; i <= last && i < static_cast<int>(stars.size()); ++i) {
            const skydata::S2kStarRecord& star = stars[static_cast<std::size_t>(i)];
            bool match = false;
            switch (field) {
                case S2kField::Catalogue:
                    match = SameUpperAscii(star.Id, wanted);
                    break;
                case S2kField::HD: match = FieldNumber(star.HD) == number; break;
                case S2kField::SAO: match = FieldNumber(star.SAO) == number; break;
            }
            if (match) hit = StarHit{zone, i};
        }
    }
    return hit;
}

}  // namespace zu
