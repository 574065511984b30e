#pragma once
// Which stored font names count as installed. Qt-free: the settings of both
// programs check the names they read against a list of installed families
// that the Qt side hands them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Names the programs store and draw with that no system need have: the
// drawing side maps each of them to an installed family
// (InstallFontSubstitutes), so they always count as installed.
inline constexpr std::array<std::string_view, 4> kSubstitutedFontNames = {"굴림", "굴림체", "돋움", "Tahoma"};

// True when `name` is one of `installed` or of kSubstitutedFontNames,
// compared without regard to ASCII case.
bool FontInstalled(std::string_view name, const std::vector<std::string>& installed);

}  // namespace platform
