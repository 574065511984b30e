#pragma once
// The names the system knows its font families by, from fontconfig. Qt lists
// each family once, by its name in the language of the locale the program
// started in ("나눔고딕" under Korean, "NanumGothic" under any other); a name
// stored under another locale, or typed in a file, is one of the others.
#include <string>
#include <vector>

namespace platform {

// Every name of every installed family, in every language fontconfig lists
// ("NanumGothic" and "나눔고딕"), sorted and without repeats. Empty when
// fontconfig cannot list the fonts.
std::vector<std::string> FontconfigFamilyNames();

}  // namespace platform
