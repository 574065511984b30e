#include "skydata/UserCatalogs.h"

#include "platform/TextFile.h"
#include "skydata/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace skydata;

namespace {

class UserCatalogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zu_usercat_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        catalogs_[1] = ParseCustomCatalogText(
            "<Header>\r\nCoordinate=a\r\n</Header>\r\n<ObjectList>\r\n"
            "str,1,1,zero\r\nstr,2,2,one\r\nstr,3,3,two\r\nstr,40,50,three\r\n"
            "star,10,20,1,0.5,-0.25,A0,Vega-like\r\nnst,30,40,5,10,gc,NGC 1\r\n"
            "rect,5,6,1,1,box\r\n</ObjectList>");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    std::array<CustomCatalog, 2> catalogs_;
};

TEST_F(UserCatalogsTest, FourthTextLabelOfCatalogTwo) {
    const auto obj = LookupUserCatObject("(UC2_Ch:0003)", catalogs_);
    ASSERT_TRUE(obj.has_value());
    EXPECT_EQ(obj->Slot, 2);
    EXPECT_EQ(obj->Index, 3);
    EXPECT_EQ(obj->RA, 40);
    EXPECT_EQ(obj->Dec, 50);
    EXPECT_EQ(obj->Name, "three");
    EXPECT_EQ(obj->CoordKind, "a");
    EXPECT_FALSE(obj->HasProperMotion);
}

TEST_F(UserCatalogsTest, StarsAndNonstellarObjectsAreAlwaysEquatorial) {
    const auto star = LookupUserCatObject("(UC2_St:0000)", catalogs_);
    ASSERT_TRUE(star.has_value());
    EXPECT_EQ(star->CoordKind, "e");
    EXPECT_TRUE(star->HasProperMotion);
    EXPECT_FLOAT_EQ(star->PmRA, 0.5f);
    EXPECT_FLOAT_EQ(star->PmDec, -0.25f);
    EXPECT_EQ(star->Name, "Vega-like");
    const auto nst = LookupUserCatObject("(UC2_Nb:0000)", catalogs_);
    ASSERT_TRUE(nst.has_value());
    EXPECT_EQ(nst->CoordKind, "e");
    EXPECT_EQ(nst->Name, "NGC 1");
    const auto shape = LookupUserCatObject("(UC2_S3:0000)", catalogs_);
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->Name, "box");
    EXPECT_EQ(shape->CoordKind, "a");
}

TEST_F(UserCatalogsTest, MalformedKeysAreNotFound) {
    const char* keys[] = {"(UC2_Ch:0004)", "(UC1_Ch:0000)", "(UC3_Ch:0000)", "(UC0_Ch:0000)", "(UCx_Ch:0000)",
                          "(UC2_Zz:0000)", "(UC2_S6:0000)", "(UC2_S0:0000)", "(UC2_Ch:00a1)", "(UC2_Ch:)",
                          "(UC2_Ch:0000",  "UC2_Ch:0000)",  "(UC2-Ch:0000)", "(UC2_Ch-0000)", "",
                          "(UC2_Ch:-001)", "(UC2_Ch:99999999999999999999)", "(UC2_S1:0000)"};
    for (const char* key : keys) EXPECT_FALSE(LookupUserCatObject(key, catalogs_).has_value()) << key;
    EXPECT_TRUE(LookupUserCatObject("(UC2_Ch:3)", catalogs_).has_value());
}

TEST_F(UserCatalogsTest, CheckLoadsExistingFilesAndClearsVanishedOnes) {
    const fs::path file = dir_ / "a.UC";
    ASSERT_TRUE(platform::WriteTextFile(
        file, "<Header>\r\nCatalog Name=하나\r\n</Header>\r\n<ObjectList>\r\ncl,1,2\r\n</ObjectList>\r\n"));
    SettingsSnapshot settings;
    settings.usercatfile0 = " " + file.string() + " ";
    settings.usercatfile0is = true;
    settings.usercatfile1 = (dir_ / "deleted.UC").string();
    settings.usercatfile1is = true;
    EXPECT_EQ(CheckUserCatalogs(settings, catalogs_), "");  // nothing refused, nothing to tell
    EXPECT_EQ(catalogs_[0].Name, "하나");
    EXPECT_EQ(catalogs_[0].Count[kCatCircle], 1);
    EXPECT_TRUE(settings.usercatfile0is);
    // The vanished file's slot is unassigned and emptied, not left with the old objects.
    EXPECT_FALSE(settings.usercatfile1is);
    EXPECT_EQ(settings.usercatfile1, "");
    EXPECT_EQ(catalogs_[1].Count, (std::array<std::int32_t, kCatKindCount>{}));
    EXPECT_FALSE(LookupUserCatObject("(UC2_Ch:0000)", catalogs_).has_value());

    // A blank path counts as no file.
    settings.usercatfile0 = "   ";
    CheckUserCatalogs(settings, catalogs_);
    EXPECT_FALSE(settings.usercatfile0is);
    EXPECT_EQ(catalogs_[0].Count[kCatCircle], 0);
}

// A file that is there and is no ordinary file (a folder, a named pipe, a
// link to a device), or a link that leads nowhere (to itself, into a folder
// that is not there), empties the slot, keeps its assignment, and is said for
// what it is; a pipe is never waited on. A link to a file that is gone from
// a folder that is there is a file deleted: the slot is let go.
TEST_F(UserCatalogsTest, UnreadableFileEmptiesTheSlot) {
    const fs::path pipe = dir_ / "pipe.UC";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir_ / "device.UC");
    fs::create_symlink("self.UC", dir_ / "self.UC");
    fs::create_symlink(dir_ / "missing" / "a.UC", dir_ / "into-missing.UC");
    struct Case {
        fs::path file;
        const char* kind;
    } cases[] = {{dir_, "폴더여서"},
                 {pipe, "파이프(FIFO)여서"},
                 {dir_ / "device.UC", "/dev/null은(는) 보통 파일이 아니라 장치여서"},
                 {dir_ / "self.UC", "은(는) 링크가 고리를 이루어 가리키는 곳이 없어"},
                 {dir_ / "into-missing.UC", "missing/a.UC의 폴더가 없어"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SettingsSnapshot settings;
        settings.usercatfile1 = c.file.string();
        settings.usercatfile1is = true;
        const std::string notice = CheckUserCatalogs(settings, catalogs_);
        EXPECT_EQ(catalogs_[1].Count[kCatText], 0);
        EXPECT_TRUE(settings.usercatfile1is);
        EXPECT_EQ(settings.usercatfile1, c.file.string());
        EXPECT_EQ(notice, platform::UnreadableNameSentence(c.file) + " 사용자 정의 목록으로 읽지 않았습니다.");
        EXPECT_NE(notice.find(c.kind), std::string::npos) << notice;
    }

    fs::create_symlink("gone.UC", dir_ / "to-gone.UC");
    SettingsSnapshot settings;
    settings.usercatfile1 = (dir_ / "to-gone.UC").string();
    settings.usercatfile1is = true;
    EXPECT_EQ(CheckUserCatalogs(settings, catalogs_), "");
    EXPECT_FALSE(settings.usercatfile1is);
    EXPECT_EQ(settings.usercatfile1, "");
}

// Random bytes of a fixed seed: a file of no kind at all.
std::string RandomBytes(unsigned seed, std::size_t n) {
    std::mt19937 gen(seed);
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(gen() & 0xFF);
    return bytes;
}

// A file that is mostly no text (random bytes, text in UTF-16) is refused and
// said, naming its unreadable lines: the slot keeps its file, and loads
// nothing from it. A catalogue with a few bad lines loads, and names them in
// the order of the file: lines with bytes of neither encoding or a control
// character (read all the same) among the lines refused.
TEST_F(UserCatalogsTest, MostlyUnreadableFilesAreRefusedAndBadLinesNamed) {
    const fs::path random = dir_ / "random.UC", utf16 = dir_ / "utf16.UC", good = dir_ / "good.UC";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(random, RandomBytes(7, 4096)));
    std::string wide;
    for (const char c : std::string("<ObjectList>\r\nstr,1,2,a\r\nstr,3,4,b\r\n</ObjectList>\r\n")) wide += std::string{c, '\0'};
    ASSERT_TRUE(platform::WriteFileBytesAtomic(utf16, wide));
    for (const fs::path& refused : {random, utf16}) {
        SCOPED_TRACE(refused.string());
        SettingsSnapshot settings;
        settings.usercatfile0 = refused.string();
        settings.usercatfile0is = true;
        const std::string notice = CheckUserCatalogs(settings, catalogs_);
        const std::string heading =
            platform::FullName(refused) + " 파일은 대부분 읽을 수 없어 사용자 정의 목록으로 읽지 않았습니다:\r\n" +
            refused.string() + " 1행 읽을 수 없는 글자";
        EXPECT_EQ(notice.rfind(heading, 0), 0u) << notice;
        EXPECT_TRUE(settings.usercatfile0is);
        EXPECT_EQ(settings.usercatfile0, refused.string());
        for (const std::int32_t count : catalogs_[0].Count) EXPECT_EQ(count, 0);
        CustomCatalog untouched = catalogs_[1];
        LoadLog log;
        EXPECT_EQ(LoadCustomCatalog(refused, untouched, log), CustomCatLoadStatus::Refused);
        EXPECT_EQ(untouched.Count[kCatText], catalogs_[1].Count[kCatText]);
        EXPECT_FALSE(ReadCatalogHeader(refused).has_value());
    }

    ASSERT_TRUE(platform::WriteFileBytesAtomic(
        good, "<Header>\r\nCatalog Name=\xB3\xBB \xB8\xF1\xB7\xCF\r\n</Header>\r\n<ObjectList>\r\n"
              "str,1,2,a\x80" "b\r\nstar,0,100\r\nstr,3,4,c\x01" "d\r\nstr,5,6,e\r\n</ObjectList>\r\n"));
    SettingsSnapshot settings;
    settings.usercatfile0 = good.string();
    settings.usercatfile0is = true;
    const std::string notice = CheckUserCatalogs(settings, catalogs_);
    const std::string at = good.string() + " ";
    EXPECT_EQ(notice, std::string(kRefusedLinesNotice) + "\r\n" + at + "5행 읽을 수 없는 글자\r\n" + at +
                          "6행 범위를 벗어난 값\r\n" + at + "7행 읽을 수 없는 글자");
    EXPECT_EQ(catalogs_[0].Name, "내 목록");
    ASSERT_EQ(catalogs_[0].Count[kCatText], 3);
    EXPECT_EQ(catalogs_[0].Texts[0].Text, "a\uFFFDb");
    EXPECT_EQ(catalogs_[0].Texts[2].Text, "e");
}

// Lines refused in either slot come back as one notice naming each file and
// line, the first five of them; the rest of each file loads.
TEST_F(UserCatalogsTest, RefusedLinesOfBothSlotsMakeOneNotice) {
    const fs::path one = dir_ / "one.UC", two = dir_ / "two.UC";
    ASSERT_TRUE(platform::WriteTextFile(
        one, "<Header>\r\nCatalog Name=t\r\nCoordinate=e\r\n</Header>\r\n<ObjectList>\r\n"
             "longln,10,20,1E+12,30,1\r\ncl,1,2\r\n</ObjectList>\r\n"));
    std::string many = "<ObjectList>\r\n";
    for (int i = 0; i < 6; ++i) many += "star,0,100\r\n";
    ASSERT_TRUE(platform::WriteTextFile(two, many + "str,1,2,ok\r\n</ObjectList>"));
    SettingsSnapshot settings;
    settings.usercatfile0 = one.string();
    settings.usercatfile1 = two.string();
    settings.usercatfile0is = settings.usercatfile1is = true;
    const std::string notice = CheckUserCatalogs(settings, catalogs_);
    const std::string refused = "행 범위를 벗어난 값";
    EXPECT_EQ(notice, std::string(kRefusedLinesNotice) + "\r\n" + one.string() + " 6" + refused + "\r\n" +
                          two.string() + " 2" + refused + "\r\n" + two.string() + " 3" + refused + "\r\n" +
                          two.string() + " 4" + refused + "\r\n" + two.string() + " 5" + refused +
                          "\r\n외 2건");
    EXPECT_EQ(catalogs_[0].Count[kCatLongLine], 0);
    EXPECT_EQ(catalogs_[0].Count[kCatCircle], 1);
    EXPECT_EQ(catalogs_[1].Count[kCatStar], 0);
    EXPECT_EQ(catalogs_[1].Count[kCatText], 1);
}

// A text cut at load is named in the same notice as the refused lines, and
// the cut entry is found by its key with the name as kept.
TEST_F(UserCatalogsTest, ACutNameIsNamedInTheNoticeWithTheRefusedLines) {
    const fs::path one = dir_ / "long.UC";
    ASSERT_TRUE(platform::WriteTextFile(
        one, "<ObjectList>\r\nnst,10,20,5,10,gx," + std::string(2 * 1000 * 1000, 'G') + ",desc\r\nstar,0,100\r\n"
             "</ObjectList>\r\n"));
    SettingsSnapshot settings;
    settings.usercatfile0 = one.string();
    settings.usercatfile0is = true;
    const std::string notice = CheckUserCatalogs(settings, catalogs_);
    EXPECT_EQ(notice, std::string(kRefusedLinesNotice) + "\r\n" + one.string() +
                          " 2행 1000자가 넘는 글을 1000자로 줄임\r\n" + one.string() + " 3행 범위를 벗어난 값");
    const auto obj = LookupUserCatObject("(UC1_Nb:0000)", catalogs_);
    ASSERT_TRUE(obj.has_value());
    EXPECT_EQ(obj->Name, std::string(kMaxCatText_chars, 'G'));
}

}  // namespace
