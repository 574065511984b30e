/*
 * Turns an object key into its text and reads such text back. Text gives each kind its own form:
 * for the two star kinds, a letter with zone and index split by a colon; for deep-sky objects,
 * planets, comets and asteroids, a letter and a number; for user-catalogue entries, a
 * parenthesised slot, two-letter code and padded index. ParseObjectKey picks the form by the first
 * character. It passes the parenthesised form to skydata's catalogue key reader and the numbers to
 * WholeNumber, and answers nullopt for any text it does not accept.
 */
#include "chart/ObjectKey.h"

#include <charconv>
#include <cstdio>

#include "skydata/UserCatalogs.h"

namespace chart {

namespace {

std::string UserKeyText(int slot, const char* code, std::int32_t index) {
    char buffer[48];
    // %04d pads the index to at least four digits: slot 2, code Nb and index 7 give (UC2_Nb:0007).
    std::snprintf(buffer, sizeof buffer, "(UC%d_%s:%04d)", slot, code, static_cast<int>(index));
    return buffer;
}

std::string LetterKeyText(char letter, std::int32_t index) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%c%d", letter, static_cast<int>(index));
    return buffer;
}

// A whole decimal number 0..INT32_MAX filling all of `text`.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts no leading spaces or plus sign and reports values past INT32_MAX as an
    // error. A leading minus does parse, so the sign test drops it, and the end test rejects
    // trailing text such as 12a.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// The user-catalogue form is the catalogue's own key (skydata reads it).
std::optional<ObjectKey> ParseUserKey(std::string_view text) {
    const auto key = skydata::ParseUserCatKey(text);
    if (!key) return std::nullopt;
    const auto index = static_cast<std::int32_t>(key->index);
    const std::string_view code = key->code;
    if (code == "St") return UserStarKey(key->slot, index);
    if (code == "Nb") return UserNebulaKey(key->slot, index);
    if (code == "Ch") return UserTextKey(key->slot, index);
    // Shape codes S1 to S5 carry the shape number as their digit, so S3 gives shape 3.
    if (code[0] == 'S' && code[1] >= '1' && code[1] <= '5') return UserShapeKey(key->slot, code[1] - '0', index);
    return std::nullopt;
}

}  // namespace

std::string ObjectKey::Text() const {
    switch (kind) {
        case ObjectKind::Empty: return {};
        case ObjectKind::BrightStar:
        case ObjectKind::ExtraStar: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%c%d:%d", kind == ObjectKind::BrightStar ? 'S' : 'E',
                          static_cast<int>(group), static_cast<int>(index));
            return buffer;
        }
        case ObjectKind::DeepSky: return LetterKeyText('M', index);
        case ObjectKind::Planet: return LetterKeyText('P', index);
        case ObjectKind::Comet: return LetterKeyText('C', index);
        case ObjectKind::Asteroid: return LetterKeyText('A', index);
        case ObjectKind::UserShape: {
            // Only the last decimal digit of shape is written, so shapes 1 to 5 read back through
            // the S1..S5 branch of ParseUserKey.
            const char code[3] = {'S', static_cast<char>('0' + shape % 10), '\0'};
            return UserKeyText(group, code, index);
        }
        case ObjectKind::UserStar: return UserKeyText(group, "St", index);
        case ObjectKind::UserNebula: return UserKeyText(group, "Nb", index);
        case ObjectKind::UserText: return UserKeyText(group, "Ch", index);
        case ObjectKind::Null: return "Null";
    }
    return {};
}

std::optional<ObjectKey> ParseObjectKey(std::string_view text) {
    // Empty text gives the default key, matching the empty text that Text writes for an Empty key.
    if (text.empty()) return ObjectKey{};
    if (text == "Null") return NullKey();
    const char letter = text[0];
    if (letter == '(') return ParseUserKey(text);
    const std::string_view rest = text.substr(1);
    if (letter == 'S' || letter == 'E') {
        const auto colon = rest.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const auto zone = WholeNumber(rest.substr(0, colon));
        const auto index = WholeNumber(rest.substr(colon + 1));
        // Zone and index must both be whole numbers and the zone at most 29: S29:1 parses, while
        // S30:1 and S:5 do not.
        if (!zone || !index || *zone > 29) return std::nullopt;
        return letter == 'S' ? BrightStarKey(*zone, *index) : ExtraStarKey(*zone, *index);
    }
    const auto number = WholeNumber(rest);
    if (!number) return std::nullopt;
    switch (letter) {
        case 'M': return DeepSkyKey(*number);
        case 'P': return PlanetKey(*number);
        case 'C': return CometKey(*number);
        case 'A': return AsteroidKey(*number);
        default: return std::nullopt;
    }
}

}  // namespace chart
