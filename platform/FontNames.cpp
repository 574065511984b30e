/*
 * Tells whether a stored font name is installed: listed, or among the substituted names, with
 * ASCII case ignored.
 */
#include "platform/FontNames.h"

#include <algorithm>

namespace platform {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
    // Only A to Z are folded; other bytes, such as UTF-8 Korean, must match exactly, and names of
    // unequal length never match.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool FontInstalled(std::string_view name, const std::vector<std::string>& installed) {
    const auto same = [name](std::string_view family) { return SameNoCase(name, family); };
    return std::any_of(kSubstitutedFontNames.begin(), kSubstitutedFontNames.end(), same) ||
           std::any_of(installed.begin(), installed.end(), same);
}

}  // namespace platform
