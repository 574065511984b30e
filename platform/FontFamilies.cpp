/*
 * Asks fontconfig for every installed font and gathers each family name it gives, in every
 * language, into one sorted list without repeats.
 */
#include "platform/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace platform {

std::vector<std::string> FontconfigFamilyNames() {
    std::vector<std::string> names;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> any(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> family(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                            FcObjectSetDestroy);
    // If either the pattern or the object set cannot be built, the result is an empty list, as it
    // is when the listing below fails.
    if (!any || !family) return names;
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, any.get(), family.get()),
                                                                        FcFontSetDestroy);
    if (!fonts) return names;
    for (int i = 0; i < fonts->nfont; ++i) {
        // A family lists its names one per language, each at its own index.
        FcChar8* name = nullptr;
        // Index k counts up until fontconfig has no name at that index, so a family with two names
        // adds two entries.
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k)
            names.emplace_back(reinterpret_cast<const char*>(name));
    }
    // Several fonts of one family give the same name; sorting puts these side by side so that
    // unique drops them.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace platform
