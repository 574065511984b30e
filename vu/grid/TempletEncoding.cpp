#include "vu/grid/TempletEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <regex>

#include "platform/TextFile.h"

namespace vu {
namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
// How far into a template its charset declaration is looked for: it stands
// in the head of an HTML page or the first line of an XML document.
constexpr std::size_t kDeclarationReach = 4096;

bool IsAscii(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool DeclaresUtf8(const std::string& text) {
    std::string head = text.substr(0, kDeclarationReach);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::regex kDeclaration(R"((charset|encoding)\s*=\s*["']?\s*utf-?8\b)");
    return std::regex_search(head, kDeclaration);
}

std::size_t CharacterBytes(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

std::uint32_t CodePoint(const std::string& character) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(character[i])); };
    switch (character.size()) {
        case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        case 4: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
        default: return byte(0);
    }
}

}  // namespace

DecodedTemplet DecodeTemplet(const std::string& bytes) {
    DecodedTemplet d;
    d.text = platform::DecodeCp949OrUtf8(bytes);
    if (IsAscii(bytes)) {
        d.encoding = DeclaresUtf8(bytes) ? TempletEncoding::Utf8 : TempletEncoding::Cp949;
    } else if (d.text == bytes) {
        d.encoding = TempletEncoding::Utf8;
    } else if (bytes.rfind(kByteOrderMark, 0) == 0 && bytes.compare(3, std::string::npos, d.text) == 0) {
        d.encoding = TempletEncoding::Utf8WithMark;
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
        r.bytes = kByteOrderMark + utf8;
        return r;
    }
    if (platform::FitsCp949(utf8)) {
        r.bytes = platform::Utf8ToCp949(utf8);
        return r;
    }
    // Each character asked once: a result holds few distinct ones.
    std::map<std::string, bool> fits;
    std::string escaped;
    escaped.reserve(utf8.size() + 64);
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = std::min(CharacterBytes(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string character = utf8.substr(i, length);
        i += length;
        if (length == 1) {
            escaped += character;
            continue;
        }
        auto known = fits.find(character);
        if (known == fits.end()) {
            known = fits.emplace(character, platform::FitsCp949(character)).first;
            if (!known->second) r.unwritable.push_back(character);
        }
        escaped += known->second ? character : "&#" + std::to_string(CodePoint(character)) + ";";
    }
    if (!markup && !r.unwritable.empty()) return r;
    r.unwritable.clear();
    r.bytes = platform::Utf8ToCp949(escaped);
    return r;
}

}  // namespace vu
