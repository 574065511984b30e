// The texts of the constellation information window.
#include "platform/TextFile.h"
#include "zu/core/ConstInfoText.h"
#include "zu/core/ProgramLoad.h"
#include "zu/core/TestSupport.h"

namespace zu {
namespace {

// One file text serves every row. It has a header after leading blanks, a code headed twice, a
// short header and a last line without CR LF.
TEST(ConstInfoText, CommentSections) {
    const std::string file =
        "before any section\r\n"
        "#N206 직녀\r\n"
        "첫 줄\r\n"
        "   들여 쓴 줄\r\n"
        "\r\n"
        "#P1xx\r\n"
        "자미원\r\n"
        "  #N207\r\n"
        "다른 별자리\r\n"
        "#N206\r\n"
        "나중 줄\r\n"
        "#N20\r\n"
        "짧은 머리\r\n"
        "#ECxx\r\n"
        "마지막 줄";
    struct Row {
        const char* name;
        const char* code;
        const char* comment;
    };
    // Trace for "N206": the first section's three lines (the empty one included) and the later
    // "#N206" section's line are joined, each followed by CR LF. "before any section" precedes
    // every header and never appears.
    const Row rows[] = {
        {"a repeated code is appended in file order, blanks and empty lines kept", "N206",
         "첫 줄\r\n   들여 쓴 줄\r\n\r\n나중 줄\r\n"},
        {"the next header ends a section, even an indented one", "P1xx", "자미원\r\n"},
        {"a header after leading blanks", "N207", "다른 별자리\r\n"},
        {"only the first four characters of the code count", "N2061", "첫 줄\r\n   들여 쓴 줄\r\n\r\n나중 줄\r\n"},
        {"a short header matches no code of four", "N20x", "설명 없음"},
        {"the last line without a line end", "ECxx", "마지막 줄\r\n"},
        {"a code without a section", "W7xx", "설명 없음"},
    };
    for (const Row& row : rows) EXPECT_EQ(ConstCommentOfText(file, row.code), row.comment) << row.name;

    test::TempFolder folder;
    // Before the file is written the path does not exist, so the read gives kNoComment. After
    // writing, the same path yields the P1xx section.
    EXPECT_EQ(ReadConstComment(folder.path() / "concmt.txt", "N206"), "설명 없음");
    ASSERT_TRUE(platform::WriteTextFile(folder.path() / "concmt.txt", file));
    EXPECT_EQ(ReadConstComment(folder.path() / "concmt.txt", "P1xx"), "자미원\r\n");
}

// Root keys, district keys and constellation keys each map to their section code. Checks on the
// district table: index 3 is E1, and 10 is N1 because E has seven districts.
TEST(ConstInfoText, NodesAndCommentCodes) {
    const std::pair<const char*, const char*> codes[] = {
        {"EConst", "ECxx"}, {"OConst", "OCxx"}, {"EE1", "E1xx"}, {"OP2", "P2xx"}, {"EN206", "N206"}, {"OS701", "S701"},
    };
    for (const auto& [key, code] : codes) EXPECT_EQ(ConstCommentCode(key), code) << key;
    EXPECT_FALSE(IsConstellationNode("EConst"));
    EXPECT_FALSE(IsConstellationNode("OW3"));
    EXPECT_TRUE(IsConstellationNode("EN206"));

    const auto& districts = SkyDistrictCodes();
    EXPECT_EQ(districts[0], "P1");
    EXPECT_EQ(districts[3], "E1");
    EXPECT_EQ(districts[9], "E7");
    EXPECT_EQ(districts[10], "N1");
    EXPECT_EQ(districts[30], "S7");
    EXPECT_EQ(SkyDistrictIndex("W1"), 17);
    EXPECT_EQ(SkyDistrictIndex("X1"), std::nullopt);
    EXPECT_EQ(SkyDistrictText(0), "자미원(紫微垣)");
    EXPECT_EQ(SkyDistrictText(3), "각(角)");

    EXPECT_EQ(MemberRowHR("01 직녀(織女)/ HR 7001"), 7001);
    EXPECT_EQ(MemberRowHR("no number"), std::nullopt);
}

// Loads the real program data from the program folder and checks constellation N206 against it.
// The test expects nine members in zone, then index order. HR 7001 is expected at zone 9, index
// 213, both from the member rows and from the HR search.
TEST(ConstInfoText, VegaConstellationFromRealData) {
    test::ProgramEnv p;
    LoadProgramState(p.env.folders.program);
    const auto& catalogs = skydata::Catalogs();
    const auto members = MemberStars(catalogs, "N206");
    ASSERT_EQ(members.size(), 9u);
    // The first member has no east name, so nothing stands between its "00 " number and "/ HR".
    EXPECT_EQ(members[0].text, "00 / HR 6872");
    EXPECT_EQ(members[2].text, "01 직녀(織女)/ HR 7001");
    EXPECT_EQ(members[2].zone, 9);
    EXPECT_EQ(members[2].index, 213);
    // Each row must come strictly after the one before: a higher zone, or the same zone and a
    // higher index.
    for (std::size_t i = 1; i < members.size(); ++i)
        EXPECT_TRUE(members[i - 1].zone < members[i].zone ||
                    (members[i - 1].zone == members[i].zone && members[i - 1].index < members[i].index));
    const auto slot = FindBrightStarByHR(catalogs, 7001);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->zone, 9);
    EXPECT_EQ(slot->index, 213);
    // HR 0 matches no star.
    EXPECT_EQ(FindBrightStarByHR(catalogs, 0), std::nullopt);

    const auto& c = skydata::Constellations();
    EXPECT_EQ(CorrespondenceText(c.O.Data, "N206"), "천상열차분야지도의 별자리 중 직녀(織女) 별자리에 해당합니다.");
    EXPECT_EQ(CorrespondenceText(c.O.Data, "ZZZZ"),
              "천상열차분야지도의 별자리 중 이 별자리에 대응하는 별자리는 없습니다.");
    // The real comment file has a section for N206.
    EXPECT_NE(ReadConstComment(p.env.folders.program / "concmt.txt", "N206"), "설명 없음");
}

}  // namespace
}  // namespace zu
