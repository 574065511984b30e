/*
 * Searches the program's sky data for a typed text and gives back tagged result lines, each with a
 * key to its object and a flag saying whether the text is a whole name of that object rather than
 * only a part of one. NameSearch::Find trims and upper-cases the query and builds a Query that
 * also carries the single-blank designation form. Constellations and planets go into the lines
 * before; comets and asteroids are kept only as row lists; star names, bright stars, HD/SAO stars
 * and deep-sky objects go into the lines after. FoundNames numbers those groups as one sequence
 * and builds body lines on demand. NameSearch keeps upper-cased body names, held rows and the last
 * needles between calls, so a query that extends the previous one searches only the earlier hits.
 */
#include "zu/search/ObjectSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "astro/TextFormat.h"
#include "skydata/ConfigStore.h"

namespace zu {
namespace {

// An empty query is found in every candidate, since find of an empty view returns 0.
bool Holds(std::string_view candidate, std::string_view query) {
    return candidate.find(query) != std::string_view::npos;
}

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

constexpr std::string_view kCometTag = "[혜성]";
constexpr std::string_view kAsteroidTag = "[소행성]";
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The query as typed, and the form catalogues write a designation in when it
// was typed without its blank ("M31", "NGC224") or with several
// ("NGC  224"): the letters, one blank, the rest. A row matches either.
struct Query {
    std::string typed;
    std::string designation;  // empty when the query is no designation
    std::string prefix;       // the designation's letters ("HR", "HD")
    std::string number;       // what follows them ("7001")

    // "NGC224" gives prefix "NGC", number "224" and designation "NGC 224"; "NGC  224" gives the
    // same. "NGC 224" already has the spaced form, so designation stays empty while prefix and
    // number are still set, which the HR and HD/SAO branches of Find rely on. "31" (no letters) or
    // "M" (no digit) returns with all three empty.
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
    // The texts a name holds to match.
    std::vector<std::string> Needles() const {
        std::vector<std::string> needles{typed};
        if (!designation.empty()) needles.push_back(designation);
        return needles;
    }
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether `name` is `typed` (upper-cased already), ASCII case and blanks
// aside; a name of blanks only is no name.
bool SameName(std::string_view name, std::string_view typed) {
    std::size_t n = 0, t = 0;
    bool any = false;
    // Blanks are skipped everywhere, not only at the ends, so "ngc 224" names "NGC224" and so does
    // "N GC224". Only both texts running out together, after at least one compared character,
    // counts as the same name.
    for (;;) {
        while (n < name.size() && IsBlank(name[n])) ++n;
        while (t < typed.size() && IsBlank(typed[t])) ++t;
        if (n == name.size() || t == typed.size()) return any && n == name.size() && t == typed.size();
        if (astro::UpperAsciiChar(name[n]) != typed[t]) return false;
        any = true;
        ++n, ++t;
    }
}

// Whether one of the names `list` holds, `separator` between them, is the
// text typed.
bool NamedInList(std::string_view list, char separator, std::string_view typed) {
    for (;;) {
        // Once no separator is left, end is npos and substr(0, npos) takes the rest, so the last
        // entry is still tested before false is returned.
        const std::size_t end = list.find(separator);
        if (SameName(list.substr(0, end), typed)) return true;
        if (end == std::string_view::npos) return false;
        list.remove_prefix(end + 1);
    }
}

// A part of a body's name that is a number and a name ("1 Ceres"; "1P/Halley",
// a numbered periodic comet): whether the number or the name is `typed`.
bool NumberOrNameNamed(std::string_view part, std::string_view typed) {
    // "1 Ceres": digits end at 1, a blank follows, so number "1" and name " Ceres" (its blank
    // skipped by SameName) are each tested. "1P/Halley": the letter and slash move end to 2 and
    // name_at to 3, testing "1P" and "Halley". No leading digits, or digits running to the end of
    // the part, returns false.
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
        // "C/1995 O1 (Hale-Bopp)": the first part is "C/1995 O1 " up to the '('; then inside turns
        // on, the part is "Hale-Bopp" up to ')', and at moves past it.
        const bool inside = name[at] == '(';
        if (inside) ++at;
        const std::size_t end = name.find(inside ? ')' : '(', at);
        const std::string_view part = name.substr(at, end == std::string_view::npos ? end : end - at);
        if (SameName(part, typed)) return true;
        // Only the part before any parenthesis is split into number and name; for "597614 (2007
        // RM314)" the first part gives "597614", while "2007 RM314" is tested only whole.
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
    // The negated range test also turns away NaN, which compares false both ways.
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
    // At most nine digits keep the accumulated value below one billion, inside 32 bits; longer
    // fields or any non-digit go to the general parser, which applies the 32-bit range itself.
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
        if (astro::UpperAsciiChar(text[i]) != upper[i]) return false;
    }
    return true;
}

// Zero-pads to at least four digits, so the containment test in Find acts as an exact comparison
// for numbers of up to four digits: query 7 gives "0007", which HR 7 gives and HR 17 ("0017") does
// not hold.
std::string FourDigits(long number) {
    if (number >= 0) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%04ld", number);
        return buffer;
    }
    return astro::FormatDigitPattern(static_cast<double>(number), "0000");
}

// With upper set, only the matching text is upper-cased; the stored line keeps the original case.
// The key carries the row index within data.
void SearchConstellations(const std::vector<skydata::ConstDataRecord>& data, const Query& query, bool upper,
                          bool with_abbreviation, const char* tag, FoundKind kind, std::vector<NameMatch>& out) {
    for (std::size_t row = 0; row < data.size(); ++row) {
        const skydata::ConstDataRecord& c = data[row];
        std::string candidate = c.Name1 + " " + c.Name2;
        if (with_abbreviation) {
            candidate += ' ';
            // Takes up to three characters of Code from its second onward.
            if (c.Code.size() > 1) candidate.append(c.Code, 1, 3);
        }
        if (query.In(upper ? astro::UpperAscii(candidate) : candidate)) {
            // Each field is compared on its own, so a query spanning Name1 and Name2 is found but
            // not named.
            const bool named = SameName(c.Name1, query.typed) || SameName(c.Name2, query.typed) ||
                               (with_abbreviation && c.Code.size() > 1 &&
                                SameName(std::string_view(c.Code).substr(1, 3), query.typed));
            out.push_back({tag + candidate, FoundKey(kind, static_cast<std::int32_t>(row)), named});
        }
    }
}

// Same shape as the constellation search, without an abbreviation; the key is the entry's index in
// names.
void SearchStarNames(const std::vector<skydata::StarNameEntry>& names, const Query& query, bool upper,
                     FoundKind kind, std::vector<NameMatch>& out) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string candidate = names[i].Name + " " + names[i].Name2;
        if (query.In(upper ? astro::UpperAscii(candidate) : candidate)) {
            const bool named = SameName(names[i].Name, query.typed) || SameName(names[i].Name2, query.typed);
            out.push_back({"[별이름]" + candidate, FoundKey(kind, static_cast<std::int32_t>(i)), named});
        }
    }
}

}  // namespace

// The sources are pointers into program-wide state, so they are only as valid as that state.
SearchSources ProgramSearchSources() {
    SearchSources sources;
    sources.constellations = &skydata::Constellations();
    sources.planets = &astro::Planets().PlanetTable;
    const astro::SmallBodyState& bodies = astro::SmallBodies();
    sources.comet_elements = &bodies.CometElementList;
    sources.comets = &bodies.CometPositions;
    sources.asteroid_elements = &bodies.AsteroidElementList;
    sources.asteroids = &bodies.AsteroidPositions;
    sources.catalogs = &skydata::Catalogs();
    return sources;
}

std::vector<NameMatch> FindNameMatches(std::string_view text, const SearchSources& sources) {
    // Each call builds its own NameSearch and discards it, so the state it keeps between searches
    // is not reused here.
    const FoundNames found = NameSearch(sources).Find(text);
    std::vector<NameMatch> out;
    out.reserve(found.size());
    for (std::size_t line = 0; line < found.size(); ++line)
        out.push_back({found.Line(line), found.Key(line), found.Named(line)});
    return out;
}

// ---- The lines found -------------------------------------------------------

std::optional<FoundNames::BodyLine> FoundNames::BodyAt(std::size_t line) const {
    if (line < before_.size()) return std::nullopt;
    line -= before_.size();
    if (line < comets_.size()) return BodyLine{true, kCometTag, comets_[line]};
    line -= comets_.size();
    if (line < asteroids_.size()) return BodyLine{false, kAsteroidTag, asteroids_[line]};
    return std::nullopt;
}

// nullptr for body lines and for lines past the end; callers then try BodyAt.
const NameMatch* FoundNames::OwnLine(std::size_t line) const {
    if (line < before_.size()) return &before_[line];
    const std::size_t bodies = comets_.size() + asteroids_.size();
    line -= before_.size();
    if (line < bodies) return nullptr;
    line -= bodies;
    return line < after_.size() ? &after_[line] : nullptr;
}

std::string_view FoundNames::BodyName(const BodyLine& body) const {
    const auto name = [&body](const auto* elements) -> std::string_view {
        // A missing element list or a row beyond it gives an empty name, so such a line reads as
        // its tag alone.
        if (!elements || body.row >= elements->size()) return {};
        return (*elements)[body.row].Name;
    };
    return body.comet ? name(comet_elements_) : name(asteroid_elements_);
}

std::string FoundNames::Line(std::size_t line) const {
    if (const NameMatch* own = OwnLine(line)) return own->line;
    const auto body = BodyAt(line);
    if (!body) return {};
    std::string text(body->tag);
    text += BodyName(*body);
    return text;
}

FoundKey FoundNames::Key(std::size_t line) const {
    if (const NameMatch* own = OwnLine(line)) return own->key;
    const auto body = BodyAt(line);
    if (!body) return {};
    const int row = static_cast<int>(body->row);
    // The key uses the body's row in the full element list, not its position among the lines
    // found.
    return body->comet ? chart::CometKey(row) : chart::AsteroidKey(row);
}

bool FoundNames::Named(std::size_t line) const {
    if (const NameMatch* own = OwnLine(line)) return own->named;
    const auto body = BodyAt(line);
    // Body lines are not flagged while searching; the flag is worked out here against typed_, the
    // trimmed upper-cased query.
    return body && BodyNamed(BodyName(*body), typed_);
}

int FoundNames::FirstNamedLine() const {
    // Scans in line order, so constellation and planet lines come first; -1 when no line is named.
    for (std::size_t line = 0; line < size(); ++line) {
        if (Named(line)) return static_cast<int>(line);
    }
    return -1;
}

// ---- The search ----------------------------------------------------------

NameSearch::NameSearch(const SearchSources& sources, UpperNames comet_names, UpperNames asteroid_names)
    : sources_(sources) {
    comets_.names = std::move(comet_names);
    asteroids_.names = std::move(asteroid_names);
}

// The rows of a kind's placed bodies whose names hold the needles. The names
// are upper-cased once for the list (again should its length change); when
// every needle holds one of the last search's, only the rows that held those
// can hold these.
template <class Elements>
std::vector<std::uint32_t> NameSearch::RowsFound(Kind& kind, const std::vector<Elements>* elements,
                                                 const std::vector<astro::BodyPosition>* places,
                                                 const std::vector<std::string>& needles, bool narrow) {
    if (!elements || !places) return {};
    // The held rows index the old list, so after a rebuild they cannot narrow this search.
    if (kind.names.size() != elements->size()) {
        kind.names = UpperNamesOf(*elements, [](std::size_t, const std::string&) {});
        narrow = false;
    }
    // Rows near the whole list are gone through faster in the block.
    if (kind.holding.size() > kind.names.size() / 2) narrow = false;
    // holding keeps every row whose name holds the needles, placed or not, so later narrowing
    // never loses a row that gains a valid position.
    kind.holding = kind.names.RowsHolding(needles, narrow ? &kind.holding : nullptr);
    std::vector<std::uint32_t> placed;
    placed.reserve(kind.holding.size());
    for (const std::uint32_t row : kind.holding) {
        // Only rows with a valid position are reported; a row beyond the position list is dropped.
        if (row < places->size() && (*places)[row].Valid) placed.push_back(row);
    }
    return placed;
}

FoundNames NameSearch::Find(std::string_view text) {
    // Eastern constellations and star names are compared as stored below, the western lists and
    // deep-sky rows upper-cased.
    const Query query(astro::UpperAscii(astro::TrimBlanks(text)));
    FoundNames found;
    found.typed_ = query.typed;
    found.comet_elements_ = sources_.comet_elements;
    found.asteroid_elements_ = sources_.asteroid_elements;
    if (const skydata::ConstellationState* c = sources_.constellations) {
        SearchConstellations(c->E.Data, query, false, false, "[신법별자리]", FoundKind::EasternConstellation, found.before_);
        SearchConstellations(c->O.Data, query, false, false, "[구법별자리]", FoundKind::OldConstellation, found.before_);
        SearchConstellations(c->W.Data, query, true, true, "[서양별자리]", FoundKind::WesternConstellation, found.before_);
    }
    if (sources_.planets) {
        for (std::size_t i = 0; i < sources_.planets->size(); ++i) {
            const std::string& name = (*sources_.planets)[i].Name;
            if (query.In(name))
                found.before_.push_back({"[행성]" + name, chart::PlanetKey(static_cast<int>(i)), SameName(name, query.typed)});
        }
    }

    std::vector<std::string> needles = query.Needles();
    // Every text looked for now holds one looked for last.
    const bool narrow = !needles_.empty() && std::all_of(needles.begin(), needles.end(), [this](const std::string& n) {
        return std::any_of(needles_.begin(), needles_.end(), [&n](const std::string& old) { return Holds(n, old); });
    });
    found.comets_ = RowsFound(comets_, sources_.comet_elements, sources_.comets, needles, narrow);
    found.asteroids_ = RowsFound(asteroids_, sources_.asteroid_elements, sources_.asteroids, needles, narrow);
    // Saved only after both kinds have used the old needles.
    needles_ = std::move(needles);

    const skydata::CatalogState* catalogs = sources_.catalogs;
    if (!catalogs) return found;
    std::vector<NameMatch>& out = found.after_;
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
            // A zone is read up to its last index, bounded by the rows actually loaded.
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
        // The star's position is not used; the line and key are built from the query's number, and
        // the key carries that catalogue number rather than a row.
        if (FindSky2000Star(*catalogs, query.number, hd ? S2kField::HD : S2kField::SAO)) {
            // A hit means FindSky2000Star already read a positive number from this same text, so
            // the fallback 0 is not reached here.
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
        // IDs and names are trimmed before joining; the whole line is upper-cased only for
        // matching.
        const std::string candidate = astro::TrimBlanks(d.ID1) + "   " + astro::TrimBlanks(d.ID2) + " " +
                                      astro::TrimBlanks(d.Name1) + "  " + astro::TrimBlanks(d.Name2);
        if (query.In(astro::UpperAscii(candidate))) {
            // Name1 and Name2 hold ';'-separated entries, each of which alone can name the object.
            const bool named = SameName(d.ID1, query.typed) || SameName(d.ID2, query.typed) ||
                               NamedInList(d.Name1, ';', query.typed) || NamedInList(d.Name2, ';', query.typed);
            out.push_back({"[DSO]" + candidate, chart::DeepSkyKey(static_cast<int>(row)), named});
        }
    }
    return found;
}

// The same first-named search over a plain list of matches; -1 when none is named.
int FirstNamedLine(const std::vector<NameMatch>& matches) {
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i].named) return static_cast<int>(i);
    }
    return -1;
}

// Returns the first star with that HR in zone order.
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
    // The scan runs through every zone without stopping, so when several stars match, the last in
    // zone order is returned.
    std::optional<StarHit> hit;
    std::optional<long> number;
    std::string wanted;
    if (field == S2kField::Catalogue) {
        wanted = astro::UpperAscii(astro::TrimBlanks(text));
        // An empty text is refused, so it never matches a star whose Id is empty.
        if (wanted.empty()) return std::nullopt;
    } else {
        number = RoundedLeadingNumber(text);
        // A text with no readable number, zero or a negative number finds nothing.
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
                // An empty field reads as nullopt, which never equals the positive number wanted.
                case S2kField::HD: match = FieldNumber(star.HD) == number; break;
                case S2kField::SAO: match = FieldNumber(star.SAO) == number; break;
            }
            if (match) hit = StarHit{zone, i};
        }
    }
    return hit;
}

}  // namespace zu
