/*
 * Converts between track codes and the `PathObj` text, and holds the track module's shared state.
 * ParseBodyCode is the one reader of a code: SavePathBodies uses it to find the comet or asteroid
 * whose name it writes. LoadPathBodies turns names back into codes through the PathBodyNames
 * lookups kept in the module state. Both directions drop entries that the lookups cannot resolve.
 */
#include "skydata/PathBodies.h"

#include "astro/TextFormat.h"
#include "skydata/ConfigStore.h"

#include <cmath>
#include <limits>
#include <utility>

namespace skydata {

PathBody ParseBodyCode(std::string_view code) {
    PathBody body;
    // An empty code reads as planet 0.
    if (code.empty()) return body;
    switch (code[0]) {
        case 'c': case 'C': body.kind = PathBodyKind::Comet; break;
        case 'a': case 'A': body.kind = PathBodyKind::Asteroid; break;
        default: break;
    }
    // nearbyint follows the current rounding mode, which by default rounds halves to even: "C2.5"
    // gives 2 and "C3.5" gives 4.
    const double value = std::nearbyint(astro::ParseLeadingNumber(code.substr(1)));
    using Limits = std::numeric_limits<std::int32_t>;
    // A value outside int32 becomes -1, and so does a NaN, whose comparisons are false. No list
    // index is -1.
    body.number = value >= Limits::min() && value <= Limits::max() ? static_cast<std::int32_t>(value) : -1;
    return body;
}

std::string BodyCodeText(PathBodyKind kind, std::int32_t number) {
    // The table is indexed by the enum's underlying value, 0 to 2 in declaration order.
    constexpr char kLetters[3] = {'P', 'C', 'A'};
    return kLetters[static_cast<std::size_t>(kind)] + std::to_string(number);
}

PathState& PathModule() {
    static PathState state;
    return state;
}

void ResetPathModule() {
    PathState fresh;
    // The swap leaves the old state in the local, which is destroyed on return. Any hooks and
    // lookups set earlier go with it.
    std::swap(PathModule(), fresh);
}

void ClearPathBodies(std::vector<std::string>& list) { list.assign(1, std::string()); }

bool LoadPathBodies(std::vector<std::string>& list, std::string_view text, const PathBodyNames& names) {
    // A blank text returns before the list is touched, so the current list is kept.
    if (astro::TrimBlanks(text).empty()) return false;
    std::vector<std::string> taken;
    std::size_t start = 0;
    // Only pieces followed by CR LF are read, and text after the last one is never reached.
    for (std::size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", start)) {
        const std::string piece = astro::TrimBlanks(text.substr(start, end - start));
        start = end + 2;
        if (piece.empty()) continue;
        // The name is everything after the prefix letter. Trimming applies to the whole piece, so
        // a blank right after the letter stays part of the name.
        const std::string_view rest = std::string_view(piece).substr(1);
        // Prefix letters are case-sensitive. Only a capital "P" keeps a planet, and only a
        // lower-case "c" or "a" names a comet or asteroid; a piece starting with "C" is skipped.
        if (piece[0] == 'P') {
            taken.push_back(piece);
        } else if (piece[0] == 'c') {
            const auto index = names.CometIndexOf ? names.CometIndexOf(rest) : std::nullopt;
            // A missing lookup, an absent index or a negative index drops the entry.
            if (index && *index >= 0) taken.push_back(BodyCodeText(PathBodyKind::Comet, *index));
        } else if (piece[0] == 'a') {
            const auto index = names.AsteroidIndexOf ? names.AsteroidIndexOf(rest) : std::nullopt;
            if (index && *index >= 0) taken.push_back(BodyCodeText(PathBodyKind::Asteroid, *index));
        }
    }
    const bool any = !taken.empty();
    // Taking nothing still replaces the list, and the one empty entry keeps it from being empty.
    if (!any) taken.emplace_back();
    list = std::move(taken);
    return any;
}

bool LoadPathBodies(std::string_view text) {
    PathState& s = PathModule();
    return LoadPathBodies(s.PathBodyList, text, s.Names);
}

std::string SavePathBodies(const std::vector<std::string>& list, const PathBodyNames& names) {
    std::string text;
    for (const std::string& code : list) {
        if (code.empty()) continue;
        std::optional<std::string> line;
        const PathBody body = ParseBodyCode(code);
        // A planet code, which includes any code with an unrecognised first letter, is written as
        // it stands, for example "P 3".
        if (body.kind == PathBodyKind::Planet) {
            line = code;
        } else {
            const bool comet = body.kind == PathBodyKind::Comet;
            const auto& name_at = comet ? names.CometNameAt : names.AsteroidNameAt;
            if (name_at) {
                // A number with no name drops the entry, such as the -1 from an out-of-range code.
                if (const auto name = name_at(body.number)) line = (comet ? "c" : "a") + *name;
            }
        }
        if (line) {
            text += *line;
            text += "\r\n";
        }
    }
    return text;
}

std::string SavePathBodies() {
    const PathState& s = PathModule();
    return SavePathBodies(s.PathBodyList, s.Names);
}

}  // namespace skydata
