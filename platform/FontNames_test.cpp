#include "platform/FontNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A name counts when it is listed or substituted when drawn; the case of
// Latin letters does not matter, any other difference does.
TEST(FontNames, InstalledMeansListedOrSubstituted) {
    const std::vector<std::string> installed = {"DejaVu Sans", "NanumGothic"};
    struct Case {
        const char* name;
        bool installed;
    } cases[] = {
        {"DejaVu Sans", true},  {"dejavu SANS", true}, {"NanumGothic", true}, {"굴림", true},
        {"굴림체", true},        {"돋움", true},         {"tahoma", true},       {"NoSuchFont", false},
        {"DejaVu", false},      {"DejaVu Sans ", false}, {"", false},         {"돋움체", false},
        {"나눔고딕", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontInstalled(c.name, installed), c.installed);
    }
    // With nothing listed only the substituted names count.
    EXPECT_TRUE(FontInstalled("Tahoma", {}));
    EXPECT_FALSE(FontInstalled("DejaVu Sans", {}));
}

}  // namespace
}  // namespace platform
