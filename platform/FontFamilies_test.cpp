#include "platform/FontFamilies.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/FontNames.h"
#include "platform/ImageSurface.h"
#include "platform/QtTestApp.h"

namespace platform {
namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A family counts as installed under each of its names, whichever of them Qt
// lists in the locale of the run (the build runs this under a Korean and a
// C locale too): a name the user chose under another language, or typed in a
// file, is kept. A name no family has still is not installed.
TEST(InstalledFontNames, EveryNameOfAFamilyCountsInAnyLocale) {
    EnsureQtApp();
    const std::vector<std::string> installed = InstalledFontFamilies();
    const std::vector<std::string> fontconfig = FontconfigFamilyNames();
    struct Case {
        const char* name;
        bool installed;
    } cases[] = {
        {"NanumGothic", true},   {"나눔고딕", true},   {"NanumMyeongjo", true}, {"나눔명조", true},
        {"NanumGothicCoding", true}, {"나눔고딕코딩", true}, {"DejaVu Sans", true}, {"DejaVu Serif", true},
        {"nanumgothic", true},   {"NoSuchFont", false}, {"나눔", false},        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontInstalled(c.name, installed), c.installed);
    }
    // Qt names the Nanum family once, in one language; fontconfig in both.
    const QStringList qt = QFontDatabase::families();
    EXPECT_NE(qt.contains(QStringLiteral("NanumGothic")), qt.contains(QString::fromUtf8("나눔고딕")));
    EXPECT_TRUE(Listed(fontconfig, "NanumGothic"));
    EXPECT_TRUE(Listed(fontconfig, "나눔고딕"));
    EXPECT_TRUE(std::is_sorted(fontconfig.begin(), fontconfig.end()));
    EXPECT_EQ(std::adjacent_find(fontconfig.begin(), fontconfig.end()), fontconfig.end());
}

}  // namespace
}  // namespace platform
