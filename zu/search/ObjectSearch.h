#pragma once
// The searches behind the object search window, without any window: the
// free-text name search over every catalogue, and the number lookups in the
// two star catalogues. They read the tables they are given and change
// nothing, so they run per keystroke and in benchmarks.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/OrbitElements.h"
#include "astro/Planets.h"
#include "chart/ObjectKey.h"
#include "skydata/Catalogs.h"
#include "skydata/Constellations.h"
#include "zu/search/UpperNames.h"

namespace zu {

// The catalogues a name search reads. A comet or an asteroid is listed by
// the name of its elements while its place of the moment is valid.
struct SearchSources {
    const skydata::ConstellationState* constellations = nullptr;
    const astro::PlanetTableT* planets = nullptr;
    const std::vector<astro::CometElements>* comet_elements = nullptr;
    const std::vector<astro::BodyPosition>* comets = nullptr;
    const std::vector<astro::AsteroidElements>* asteroid_elements = nullptr;
    const std::vector<astro::BodyPosition>* asteroids = nullptr;
    const skydata::CatalogState* catalogs = nullptr;
};
// The program's own tables.
SearchSources ProgramSearchSources();

// What a line of a search or of a list names. A chart object by its key: a
// planet, comet or asteroid (its row in its table), a deep-sky object, a
// bright star (its zone and place there), a user-catalogue entry. Or a thing
// the chart keys no object for: a constellation of one of the three systems
// (the row of that system's ConstData table), a star of the Eastern or
// Western name list (its row), or the extended-catalogue star of an HD or SAO
// number (the number). The default names nothing.
enum class FoundKind : std::uint8_t {
    ChartObject,
    EasternConstellation,  // 신법 별자리
    OldConstellation,      // 구법 별자리
    WesternConstellation,
    EasternStarName,
    WesternStarName,
    HDStar,
    SAOStar,
};
struct FoundKey {
    FoundKind kind = FoundKind::ChartObject;
    chart::ObjectKey object;  // FoundKind::ChartObject
    std::int32_t number = 0;  // the other kinds: a row or a catalogue number

    FoundKey() = default;
    // A chart object's key stands for the object it names.
    FoundKey(const chart::ObjectKey& key) : object(key) {}
    FoundKey(FoundKind kind_, std::int32_t number_) : kind(kind_), number(number_) {}
    bool operator==(const FoundKey&) const = default;
};

// One line of a search: the text listed and what it names. `named`: the
// text typed is one of the object's names, whole (see FindNameMatches).
struct NameMatch {
    std::string line;
    FoundKey key;
    bool named = false;
};

// Every object whose name text holds the query (the text trimmed and its
// ASCII letters upper-cased), catalogue by catalogue in a fixed order, each
// in table order, each line tagged: "[신법별자리]", "[구법별자리]",
// "[서양별자리]", "[행성]", "[혜성]", "[소행성]", "[별이름]" (Eastern, then
// Western names), "[별]" (bright stars by HR number: the query's leading
// number rounded, as four digits; then the extended-catalogue star of an HD
// or SAO designation), "[DSO]". Western constellations, comets, asteroids,
// Western star names and deep-sky texts are compared upper-cased; Korean
// constellations, planets and Eastern star names as stored. A designation
// typed without its blank, or with several ("M31", "ngc  224", "HR7001"),
// also matches as the catalogues write it ("M 31", "NGC 224"); an HR
// designation looks up its number among the bright stars. Comets and
// asteroids without a computed place are left out. No limit on the lines.
//
// A line is `named` when the text, ASCII case and blanks aside, is one of
// its object's names whole, not a part of one ("M31" names M 31, not the
// asteroid 2007 RM314; "해" the Sun, not 해중). An object's names: a
// constellation's two names and a Western one's abbreviation; a planet's
// name; a comet's or asteroid's whole name, each part in or out of its
// parentheses ("2007 RM314"), and the number and name of "4 Vesta" or
// "1P/Halley"; a star name's two names; "HR 7001", "HD 172167"; a deep-sky
// object's two designations and each of its names ("오리온 성운" of "오리온
// 대성운;오리온 성운").
std::vector<NameMatch> FindNameMatches(std::string_view text, const SearchSources& sources);

// The lines of one search (the lines FindNameMatches gives, in its order),
// with the comets and asteroids kept as their rows in the element lists: a
// line's text, key and naming are made when asked for, so a search that
// finds two million bodies lists them at once.
class FoundNames {
public:
    std::size_t size() const { return before_.size() + comets_.size() + asteroids_.size() + after_.size(); }
    std::string Line(std::size_t line) const;
    FoundKey Key(std::size_t line) const;
    // Whether the text searched for names the line's object (NameMatch::named).
    bool Named(std::size_t line) const;
    // The first line whose object the text searched for names
    // (NameMatch::named); -1 when none does.
    int FirstNamedLine() const;

    // A comet's or an asteroid's line: its tag and the body's row in its
    // list; nullopt for a line of another catalogue.
    struct BodyLine {
        bool comet = false;
        std::string_view tag;
        std::uint32_t row = 0;
    };
    std::optional<BodyLine> BodyAt(std::size_t line) const;

private:
    friend class NameSearch;
    std::string_view BodyName(const BodyLine& body) const;
    // The line of a short catalogue; nullptr for a body's.
    const NameMatch* OwnLine(std::size_t line) const;

    std::string typed_;  // the query, trimmed and upper-cased
    std::vector<NameMatch> before_;  // constellations and planets
    std::vector<std::uint32_t> comets_, asteroids_;
    std::vector<NameMatch> after_;   // star names, stars, deep-sky objects
    const std::vector<astro::CometElements>* comet_elements_ = nullptr;
    const std::vector<astro::AsteroidElements>* asteroid_elements_ = nullptr;
};

// The name search of one window over the sources it was made with: the
// names of the comets and asteroids are upper-cased once (again for a list
// that has grown or shrunk since), and a text that holds the text searched
// before (a letter typed on) is looked for among the bodies found for that
// only. Which bodies have a place is read at each search.
class NameSearch {
public:
    // The lists' names upper-cased may be given, made beforehand.
    explicit NameSearch(const SearchSources& sources, UpperNames comet_names = {}, UpperNames asteroid_names = {});
    FoundNames Find(std::string_view text);

private:
    // The rows of one kind whose names hold the needles, placed or not, kept
    // for the next search.
    struct Kind {
        UpperNames names;
        std::vector<std::uint32_t> holding;
    };
    template <class Elements>
    std::vector<std::uint32_t> RowsFound(Kind& kind, const std::vector<Elements>* elements,
                                         const std::vector<astro::BodyPosition>* places,
                                         const std::vector<std::string>& needles, bool narrow);

    SearchSources sources_;
    Kind comets_, asteroids_;
    std::vector<std::string> needles_;  // those of the last search
};

// The first named line of `matches`; -1 when none is.
int FirstNamedLine(const std::vector<NameMatch>& matches);

// A star found in a zone of a catalogue.
struct StarHit {
    int zone = 0;
    int index = 0;
};

// The first bright star with that HR number, zones 0..29 in order.
std::optional<StarHit> LocateHRStar(const skydata::CatalogState& catalogs, int hr);

// Fields of the extended catalogue a number is typed for.
enum class S2kField { Catalogue = 0, HD = 1, SAO = 2 };

// The last record of the extended catalogue, zones 0..29 in order, whose
// field matches the typed text. HD and SAO: the leading number of the text,
// rounded, equals that of the field; a number of 0 or less, or an empty
// field, never matches. Catalogue number ("H" + HIP or "T" + running number):
// the trimmed text equals the record's number, letters in any case; an empty
// text matches nothing.
std::optional<StarHit> FindSky2000Star(const skydata::CatalogState& catalogs, std::string_view text,
                                       S2kField field);

}  // namespace zu
