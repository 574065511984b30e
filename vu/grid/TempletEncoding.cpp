#include "vu/grid/TempletEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string_view>
#include <utility>

#include "platform/TextFile.h"

namespace vu {
namespace {

// How far into a template its charset declaration is looked for: it stands
// in the head of an HTML page or the first line of an XML document.
constexpr std::size_t kDeclarationReach = 4096;

bool DeclaresUtf8(const std::string& text) {
    std::string head = text.substr(0, kDeclarationReach);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::regex kDeclaration(R"((charset|encoding)\s*=\s*["']?\s*utf-?8\b)");
    return std::regex_search(head, kDeclaration);
}

}  // namespace

DecodedTemplet DecodeTemplet(const std::string& bytes) {
    DecodedTemplet d;
    platform::TextEncodingFound found;
    d.text = platform::DecodeCp949OrUtf8(bytes, &found);
    if (platform::IsAscii(bytes)) {
        d.encoding = DeclaresUtf8(bytes) ? TempletEncoding::Utf8 : TempletEncoding::Cp949;
    } else if (!found.cp949 && !found.unknown) {
        // Read as UTF-8 throughout (or a mark before ASCII alone).
        d.encoding = found.marked ? TempletEncoding::Utf8WithMark : TempletEncoding::Utf8;
    }
    return d;
}

EncodedTemplet EncodeTempletResult(const std::string& utf8, TempletEncoding encoding, bool markup) {
    EncodedTemplet r;
    if (encoding == TempletEncoding::Utf8) {
        r.bytes = utf8;
        return r;
    }
    if (encoding == TempletEncoding::Utf8WithMark) {
        r.bytes = std::string(platform::kByteOrderMark) + utf8;
        return r;
    }
    if (std::optional<std::string> held = platform::Cp949IfHeld(utf8)) {
        r.bytes = std::move(*held);
        return r;
    }
    // Each character asked once: a result holds few distinct ones.
    std::map<std::string, bool> fits;
    std::string escaped;
    escaped.reserve(utf8.size() + 64);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [length, code_point] = platform::Utf8CharacterAt(std::string_view(utf8).substr(i));
        // A byte that starts no character is left to the conversion's "?".
        const std::string character = utf8.substr(i, std::max<std::size_t>(length, 1));
        i += character.size();
        if (length <= 1) {
            escaped += character;
            continue;
        }
        auto known = fits.find(character);
        if (known == fits.end()) {
            known = fits.emplace(character, platform::FitsCp949(character)).first;
            if (!known->second) r.unwritable.push_back(character);
        }
        escaped += known->second ? character : "&#" + std::to_string(static_cast<std::uint32_t>(code_point)) + ";";
    }
    if (!markup && !r.unwritable.empty()) return r;
    r.unwritable.clear();
    r.bytes = platform::Utf8ToCp949(escaped);
    return r;
}

}  // namespace vu
