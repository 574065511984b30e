// The calendar settings files: defaults of a missing file, the written form,
// write and read back, values out of range, fonts, failed writes, and the
// default file in the user folder.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/ComputedDays.h"
#include "calendar/SettingsFiles.h"
#include "platform/Fakes.h"
#include "platform/TextFile.h"

namespace calendar {
namespace {

namespace fs = std::filesystem;

// Fixture for every test below. Each test gets its own empty folder under the system temp folder.
// It starts with the settings module and the shared config store reset, so no test sees files,
// pending backups or fonts left by another.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test's name, so two runs at once, or two
        // tests, never share files.
        dir_ = fs::temp_directory_path() / ("vu_settings_files_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id and test name may have left, then creates
        // the folder empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Module state is global. Without this, a file read as damaged in one test would still
        // await its backup in the next, or a font list would still be set.
        ResetSettingsFilesState();
        // Several tests check that reads and writes leave ConfigStore().ConfigText empty, so it
        // must start empty.
        skydata::ClearConfig();
    }
    void TearDown() override {
        // Turns injected write failures off again (-1). This also covers a test that ended on a
        // failed assertion between setting and clearing them.
        platform::SetWriteFailureAfterBytesForTest(-1);
        fs::remove_all(dir_);
    }
    fs::path File(const std::string& name) const { return dir_ / name; }
    void WriteRaw(const fs::path& path, const std::string& utf8) {
        // ASSERT_TRUE in a void helper returns from this helper only. The failure is still
        // recorded and the calling test goes on.
        ASSERT_TRUE(platform::WriteTextFile(path, utf8));
    }
    fs::path dir_;
};

// A state with something else than the default in every field.
CalendarState Edited() {
    // Every field differs from the CalendarState defaults the tests rely on (TZ 9, LAT 37.5, LON
    // 128, HCol 0xFFFF00, S1 "3"). A round trip or refused read that dropped or swapped a field
    // therefore shows up in ExpectSameSettings.
    CalendarState state;
    CalendarSettings& s = state.settings;
    // Negative and fractional, inside the range the reads accept: -12 is read as it is, -13 is
    // not.
    s.TZ = -3.5;
    s.RefKR = false;
    s.Islam = true;
    s.RSP = 2;
    s.FH = 1;
    s.Today = false;
    s.ShowRST = true;
    s.Astro = false;
    s.SDay = false;
    // Long fractions check that the written text keeps enough digits for ExpectSameSettings' 1e-12
    // tolerance.
    s.LON = 126.978123456789;
    s.LAT = -37.5666102049208;
    s.MeanSun = s.MeanMoon = s.Jinsak = true;
    s.Auto = s.AutoSize = false;
    s.DT = true;
    s.dTValue = "69.2";
    s.SDCAT = 2;
    s.DispType = 4;
    s.Jan1 = s.BaseJD = true;
    s.Base = 2460310.5;
    s.DispGap = 7;
    // A 24-bit colour; the reads accept up to 0xFFFFFF (16777215) and refuse -1.
    s.HCol = 0x123456;
    s.SDALL = true;
    s.Tidal = 3;
    s.CalcOBSHT = true;
    s.ObsHT = 123.25;
    // S1 to S4 are texts holding numbers. S1 must read as a month: 13 and a 5,000,000-character
    // text both fall back to "3".
    s.S1 = "4";
    s.S2 = "1";
    s.S3 = "10";
    s.S4 = "31";
    // Each style flag is set on exactly one font (bold on 1, italic on 2, underline on 3,
    // strikethrough on 4). Sizes run 8 to 13, so a key written for the wrong font or flag is
    // caught.
    for (int n = 0; n < 6; ++n) {
        CalFontSlot& f = state.fonts[static_cast<std::size_t>(n)];
        f.name = n % 2 ? "굴림" : "NanumGothic";
        f.size = 8 + n;
        f.bold = n == 1;
        f.italic = n == 2;
        f.underline = n == 3;
        f.strikethrough = n == 4;
        // Colours 0, 0x010203, 0x020406 and so on up to 0x050A0F for font 5, each distinct.
        f.colour = 0x010203 * n;
    }
    // Fills the first and last user slots of set 0 (0 and 365) and one slot in each other set. The
    // texts are the form TextToSDay parses, the same form written between a special day's tags.
    auto& sd = state.SDays;
    sd[0][0] = TextToSDay("-10000 :;  1 :;  1 :; F :; F :; 신정 :;  1");
    sd[0][365] = TextToSDay(" 1990 :;  3 :;  15 :; T :; T :; 할머니 생신 :;  3");
    sd[1][12] = TextToSDay("x :;  0 :; -7 :; F :; F :; 일주일 전 :;  2");
    sd[2][200] = TextToSDay("-10000 :;  12 :;  25 :; F :; F :; 성탄절 :;  1");
    return state;
}

// Compares everything a settings file holds. LON and LAT are compared only to 1e-12 because they
// pass through text; everything else is compared exactly.
void ExpectSameSettings(const CalendarState& a, const CalendarState& b) {
    const CalendarSettings &x = a.settings, &y = b.settings;
    EXPECT_EQ(x.TZ, y.TZ);
    EXPECT_EQ(x.RefKR, y.RefKR);
    EXPECT_EQ(x.Islam, y.Islam);
    EXPECT_EQ(x.RSP, y.RSP);
    EXPECT_EQ(x.FH, y.FH);
    EXPECT_EQ(x.Today, y.Today);
    EXPECT_EQ(x.ShowRST, y.ShowRST);
    EXPECT_EQ(x.Astro, y.Astro);
    EXPECT_EQ(x.SDay, y.SDay);
    EXPECT_NEAR(x.LON, y.LON, 1e-12);
    EXPECT_NEAR(x.LAT, y.LAT, 1e-12);
    EXPECT_EQ(x.MeanSun, y.MeanSun);
    EXPECT_EQ(x.MeanMoon, y.MeanMoon);
    EXPECT_EQ(x.Jinsak, y.Jinsak);
    EXPECT_EQ(x.Auto, y.Auto);
    EXPECT_EQ(x.AutoSize, y.AutoSize);
    EXPECT_EQ(x.DT, y.DT);
    EXPECT_EQ(x.dTValue, y.dTValue);
    EXPECT_EQ(x.SDCAT, y.SDCAT);
    EXPECT_EQ(x.DispType, y.DispType);
    EXPECT_EQ(x.Jan1, y.Jan1);
    EXPECT_EQ(x.BaseJD, y.BaseJD);
    EXPECT_EQ(x.Base, y.Base);
    EXPECT_EQ(x.DispGap, y.DispGap);
    EXPECT_EQ(x.HCol, y.HCol);
    EXPECT_EQ(x.SDALL, y.SDALL);
    EXPECT_EQ(x.Tidal, y.Tidal);
    EXPECT_EQ(x.CalcOBSHT, y.CalcOBSHT);
    EXPECT_EQ(x.ObsHT, y.ObsHT);
    EXPECT_EQ(x.S1, y.S1);
    EXPECT_EQ(x.S2, y.S2);
    EXPECT_EQ(x.S3, y.S3);
    EXPECT_EQ(x.S4, y.S4);
    for (std::size_t n = 0; n < 6; ++n) {
        const CalFontSlot &f = a.fonts[n], &g = b.fonts[n];
        EXPECT_EQ(f.name, g.name);
        EXPECT_EQ(f.size, g.size);
        EXPECT_EQ(f.bold, g.bold);
        EXPECT_EQ(f.italic, g.italic);
        EXPECT_EQ(f.underline, g.underline);
        EXPECT_EQ(f.strikethrough, g.strikethrough);
        EXPECT_EQ(f.colour, g.colour);
    }
    // Covers only user slots 0..kSDayUserSlots-1 of the three sets; computed slots above them are
    // not part of a file.
    for (std::size_t set = 0; set < 3; ++set)
        for (std::size_t i = 0; i < kSDayUserSlots; ++i) {
            // A read stores each slot with jd 0 and not unresolved, so the expected record drops
            // whatever the state may have computed for it.
            SDayRecord expected = a.SDays[set][i];
            expected.jd = 0;
            expected.unresolved = false;
            EXPECT_EQ(b.SDays[set][i], expected) << set << " " << i;
        }
}

// Starts from Edited so every field the missing file resets is seen to change back.
TEST_F(SettingsFiles, MissingFileGivesEveryDefault) {
    CalendarState state = Edited();
    // Slot 400 lies past the user slots; a read must leave it alone, as checked below.
    state.SDays[0][400].name = "계산된";  // computed slots are not touched
    // A missing file still resets every field to its default and empties the user slots.
    EXPECT_EQ(ReadSettings(File("none.cal"), state), skydata::ConfigFileStatus::Missing);
    CalendarState defaults;
    defaults.SDays[0][400].name = "계산된";
    ExpectSameSettings(defaults, state);
    EXPECT_EQ(state.fonts[1].size, 25);
    EXPECT_EQ(state.SDays[0][400].name, "계산된");
    // Reading a settings file bypasses the shared config store, leaving nothing in it.
    EXPECT_TRUE(skydata::ConfigStore().ConfigText.empty());
}

TEST_F(SettingsFiles, WrittenFormAndReadBack) {
    // A font name found neither in FontList nor among the platform's substitutes falls back to its
    // default. Listing this name lets the even fonts' name survive the read back.
    ListFonts({"NanumGothic"});
    CalendarState state = Edited();
    // TZ 9 makes the first line checkable: a positive number is written after a space, and a false
    // flag as "false".
    state.settings.TZ = 9;
    ASSERT_TRUE(WriteSettings(File("a.cal"), state));
    EXPECT_TRUE(skydata::ConfigStore().ConfigText.empty());
    const std::string bytes = platform::ReadFileBytes(File("a.cal")).value_or("<none>");
    // rfind(x, 0) == 0 tests that the file begins with x.
    EXPECT_EQ(bytes.rfind("[TZ] 9[/TZ]\r\n[RefKR]false[/RefKR]\r\n", 0), 0u);
    // Korean names are code page 949 bytes.
    EXPECT_NE(bytes.find(platform::Utf8ToCp949("할머니 생신")), std::string::npos);
    EXPECT_EQ(bytes.find("할머니"), std::string::npos);
    // The last entry, its line end and the store's one closing CR LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "[/SDB365]\r\n\r\n");

    // ReadTextFile decodes the file, so the entries compare as UTF-8 text.
    const std::vector<skydata::ConfigEntry> entries =
        skydata::ParseConfigEntries(platform::ReadTextFile(File("a.cal")).value_or("<none>"));
    // The written order: the 33 settings (S1 to S4 sit between DT and dTValue), then seven keys
    // for each font in turn, then SD, SDA and SDB for slot 0, then for slot 1, and so on to 365.
    std::vector<std::string> expected = {
        "TZ",      "RefKR", "Islam", "RSP",      "FH",    "Today", "ShowRST", "Astro",     "SDay",
        "LON",     "LAT",   "MeanSun", "MeanMoon", "Jinsak", "Auto", "AutoSize", "DT",      "S1",
        "S2",      "S3",    "S4",    "dTValue",  "SDCAT", "DispType", "Jan1", "BaseJD",   "Base",
        "DispGap", "HCol",  "SDALL", "Tidal",    "CalcOBSHT", "ObsHT"};
    for (int n = 0; n < 6; ++n)
        for (const char* key : {"CFONT", "CFONT_SIZE", "CFONT_BOLD", "CFONT_IT", "CFONT_UL", "CFONT_ML", "CFONT_COL"})
            expected.push_back(key + std::to_string(n));
    for (int i = 0; i < 366; ++i)
        for (const char* key : {"SD", "SDA", "SDB"}) expected.push_back(key + std::to_string(i));
    ASSERT_EQ(entries.size(), expected.size());
    // 33 settings plus 6 fonts × 7 keys plus 3 sets × 366 slots.
    EXPECT_EQ(entries.size(), 33u + 42u + 1098u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(entries[i].Key, expected[i]) << i;
    // Index 75 is SD0, the first special-day entry. Index 76, SDA0, shows that an empty slot is
    // still written, in this fixed form.
    EXPECT_EQ(entries[33 + 42].Value, "-10000 :;  1 :;  1 :; F :; F :; 신정 :;  1");
    EXPECT_EQ(entries[33 + 42 + 1].Value, "-10000 :; -5 :;  0 :; F :; F :;  :;  0");

    // Reading into a default state means every value checked comes from the file.
    CalendarState back;
    EXPECT_EQ(ReadSettings(File("a.cal"), back), skydata::ConfigFileStatus::Loaded);
    ExpectSameSettings(state, back);
    // A second write gives the same bytes.
    ASSERT_TRUE(WriteSettings(File("b.cal"), back));
    EXPECT_TRUE(platform::ReadFileBytes(File("b.cal")).value_or("<none>") == bytes);
}

// Only some keys are present; the rest take whatever a read gives keys that a file lacks.
TEST_F(SettingsFiles, FontsAndExactKeys) {
    // "[sd12]" is lower case and comes before "[SD12]". Keys match exactly, so only the upper-case
    // entry fills slot 12.
    WriteRaw(File("f.cal"),
             "[ShowRST]true[/ShowRST]\r\n[CFONT0]Comic Mono[/CFONT0]\r\n[CFONT1]굴림[/CFONT1]\r\n"
             "[CFONT2]nanumgothic[/CFONT2]\r\n[sd12] 2000 :;  1 :;  2 :; F :; F :; 소문자 :;  0[/sd12]\r\n"
             "[SD12] 2000 :;  1 :;  3 :; F :; F :; 대문자 :;  0[/SD12]\r\n");
    // Font names are checked against the list as it is at read time, which here is after the file
    // was written.
    ListFonts({"NanumGothic", "DejaVu Sans"});
    CalendarState state;
    ASSERT_EQ(ReadSettings(File("f.cal"), state), skydata::ConfigFileStatus::Loaded);
    const int sizes[] = {16, 20, 10, 10, 10, 10};
    for (std::size_t n = 0; n < 6; ++n) EXPECT_EQ(state.fonts[n].size, sizes[n]) << n;
    // Neither listed nor substituted by the platform, so the font gets the default name.
    EXPECT_EQ(state.fonts[0].name, "돋움");
    EXPECT_EQ(state.fonts[1].name, "굴림");
    // Listed in another case, and kept as the file spells it.
    EXPECT_EQ(state.fonts[2].name, "nanumgothic");  // installed, compared without case
    EXPECT_EQ(state.SDays[0][12].name, "대문자");
    // Not in the list, but a name the platform substitutes.
    EXPECT_TRUE(FontExists("TAHOMA"));
    EXPECT_FALSE(FontExists("Comic Mono"));
}

TEST_F(SettingsFiles, HandEditedValuesOutOfRange) {
    // Each case is one line of entries with no line ends between them, followed by the values the
    // read must give.
    const struct {
        const char* text;
        std::int16_t rsp;
        std::uint8_t sdcat, disp_type;
        std::int16_t tidal, gap;
    } cases[] = {
        {"[RSP]99[/RSP][SDCAT]300[/SDCAT][DispGap]0[/DispGap][SD5]-10000 :; 5 :; 1[/SD5]", 4, 0, 0, 0, 10},
        {"[RSP]0[/RSP][DispType]5[/DispType][Tidal]4[/Tidal][DispGap]-3[/DispGap]", 4, 0, 0, 0, 10},
        {"[RSP]-1[/RSP][SDCAT]-1[/SDCAT][DispType]-1[/DispType][Tidal]-1[/Tidal]", 4, 0, 0, 0, 10},
        {"[RSP] 3[/RSP][SDCAT]2[/SDCAT][DispType]4[/DispType][Tidal]3[/Tidal][DispGap]70000[/DispGap]", 3, 2, 4, 3,
         10},
        {"[RSP]99999999999[/RSP][HCol]1e12[/HCol][SD5]-10000 :; 5 :; 1[/SD5]", 4, 0, 0, 0, 10},
    };
    // Each expected value is either what the case's text holds or the key's default: RSP 4, SDCAT
    // 0, DispType 0, Tidal 0, DispGap 10, HCol 0xFFFF00. Defaults are reached by values out of
    // range, by values too large for the field (SDCAT 300, DispGap 70000, RSP 99999999999), and by
    // keys the case does not hold.
    for (const auto& c : cases) {
        WriteRaw(File("h.cal"), c.text);
        CalendarState state = Edited();
        SettingsReport report;
        ASSERT_EQ(ReadSettings(File("h.cal"), state, &report), skydata::ConfigFileStatus::Loaded) << c.text;
        // Every case holds at least one value out of range, so none reads clean.
        EXPECT_FALSE(report.Clean()) << c.text;
        EXPECT_EQ(state.settings.RSP, c.rsp) << c.text;
        EXPECT_EQ(state.settings.SDCAT, c.sdcat) << c.text;
        EXPECT_EQ(state.settings.DispType, c.disp_type) << c.text;
        EXPECT_EQ(state.settings.Tidal, c.tidal) << c.text;
        EXPECT_EQ(state.settings.DispGap, c.gap) << c.text;
        EXPECT_EQ(state.settings.HCol, 0xFFFF00) << c.text;
        // "-10000 :; 5 :; 1" has too few fields for a special day, so the slot stays empty.
        EXPECT_EQ(state.SDays[0][5], SDayRecord{}) << c.text;
    }
}

TEST_F(SettingsFiles, FailedWriteAndUnreadableFiles) {
    CalendarState state = Edited();
    ASSERT_TRUE(WriteSettings(File("w.cal"), state));
    const std::string before = platform::ReadFileBytes(File("w.cal")).value_or("<none>");
    CalendarState other;
    // The write fails after 500 bytes, well inside the file. Being atomic, it leaves the earlier
    // bytes in place.
    platform::SetWriteFailureAfterBytesForTest(500);
    EXPECT_FALSE(WriteSettings(File("w.cal"), other));
    // Turned off at once so the writes below succeed.
    platform::SetWriteFailureAfterBytesForTest(-1);
    EXPECT_TRUE(platform::ReadFileBytes(File("w.cal")).value_or("<none>") == before);
    EXPECT_TRUE(skydata::ConfigStore().ConfigText.empty());

    // Damaged and unreadable files leave the model as it was.
    WriteRaw(File("junk.cal"), "no entries at all");
    CalendarState kept = Edited();
    // No entry at all gives Damaged, and the state keeps every Edited value.
    EXPECT_EQ(ReadSettings(File("junk.cal"), kept), skydata::ConfigFileStatus::Damaged);
    ExpectSameSettings(Edited(), kept);
    // A folder at the path cannot be read as a file: Unreadable, and the state is again untouched.
    EXPECT_EQ(ReadSettings(dir_, kept), skydata::ConfigFileStatus::Unreadable);
    ExpectSameSettings(Edited(), kept);
}

TEST_F(SettingsFiles, UnresolvedDDaySurvivesWriteAndRead) {
    CalendarState state;
    // An entry that YearSpecialDays marks unresolved for 2024, as checked below.
    state.SDays[0][20] = TextToSDay("x :;  400 :;  5 :; F :; F :; 먼 :;  0");
    // Copied before the computation, so it holds the stored form with jd 0 and unresolved false.
    const SDayRecord stored = state.SDays[0][20];
    YearSpecialDays(2024, state.SDays[0], 0, SpecialDayContext{});
    EXPECT_TRUE(state.SDays[0][20].unresolved);
    // The write must store the entry as read, not what the computation made of it, or the read
    // back would differ from stored.
    ASSERT_TRUE(WriteSettings(File("d.cal"), state));
    CalendarState back;
    ASSERT_EQ(ReadSettings(File("d.cal"), back), skydata::ConfigFileStatus::Loaded);
    EXPECT_EQ(back.SDays[0][20], stored);
}

TEST_F(SettingsFiles, DefaultFileInTheUserFolder) {
    // FakeEnv points the user and program folders into this test's folder; neither subfolder
    // exists yet.
    platform::FakeEnv env("vu");
    env.folders.user = dir_ / "user";
    env.folders.program = dir_ / "program";
    CalendarState state;
    // With no user file and no program copy, the read reports Missing.
    EXPECT_EQ(LoadDefaultConfig(state), skydata::ConfigFileStatus::Missing);
    // The callback stands for the window's panel. It runs before the write, so TZ 8 is what gets
    // saved.
    ASSERT_EQ(SaveDefaultConfig(state, [](CalendarState& s) { s.settings.TZ = 8; }), DefaultConfigSave::Written);
    // The user folder did not exist before; the save creates it.
    EXPECT_TRUE(fs::exists(dir_ / "user" / "CalConfig.cfg"));
    CalendarState back;
    EXPECT_EQ(LoadDefaultConfig(back), skydata::ConfigFileStatus::Loaded);
    EXPECT_EQ(back.settings.TZ, 8);
}

// A CalConfig.cfg kept in a dotfiles folder and linked into the user folder
// is saved where it is and stays a link; a .cal saved over a link replaces
// the link and leaves what it pointed at alone.
TEST_F(SettingsFiles, ALinkedDefaultFileIsWrittenThroughASavedFileReplacesItsLink) {
    platform::FakeEnv env("vu");
    env.folders.user = dir_ / "user";
    env.folders.program = dir_ / "program";
    fs::create_directories(dir_ / "user");
    fs::create_directories(dir_ / "dotfiles");
    CalendarState state;
    ASSERT_TRUE(WriteSettings(dir_ / "dotfiles" / "vu.cfg", state));
    // The link holds a relative path, resolved from the user folder to the dotfiles folder.
    fs::create_symlink("../dotfiles/vu.cfg", dir_ / "user" / "CalConfig.cfg");
    ASSERT_EQ(LoadDefaultConfig(state), skydata::ConfigFileStatus::Loaded);
    // SaveDefaultConfig writes through the link, into the file it points at.
    ASSERT_EQ(SaveDefaultConfig(state, [](CalendarState& s) { s.settings.TZ = 8; }), DefaultConfigSave::Written);
    EXPECT_TRUE(fs::is_symlink(dir_ / "user" / "CalConfig.cfg"));
    // Exactly one entry in the user folder: the link, with no temporary file or backup beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "user"), fs::directory_iterator()), 1);
    CalendarState back;
    ASSERT_EQ(ReadSettings(dir_ / "dotfiles" / "vu.cfg", back), skydata::ConfigFileStatus::Loaded);
    EXPECT_EQ(back.settings.TZ, 8);

    // An absolute link at a .cal name. WriteSettings' default, AtLink::Replace, puts a plain file
    // in place of the link.
    fs::create_symlink(dir_ / "dotfiles" / "vu.cfg", dir_ / "mine.cal");
    state.settings.TZ = 5;
    ASSERT_TRUE(WriteSettings(dir_ / "mine.cal", state));
    EXPECT_FALSE(fs::is_symlink(dir_ / "mine.cal"));
    ASSERT_EQ(ReadSettings(dir_ / "dotfiles" / "vu.cfg", back), skydata::ConfigFileStatus::Loaded);
    // The file the link pointed at still holds TZ 8, not the 5 just written.
    EXPECT_EQ(back.settings.TZ, 8);
}

// ---- Damaged files ----------------------------------------------------------

// The entry written for slot 7 of set 0, which every damaged case below is
// followed by: one bad line costs at most its own key.
constexpr const char* kGoodEntry = "[SD7]-10000 :;  5 :;  5 :; F :; F :; 뒤에 있는 날 :;  1[/SD7]\r\n";

TEST_F(SettingsFiles, ValuesThatDoNotParseOrFitTakeTheirDefaultsAndAreNamed) {
    const CalendarState defaults;
    // Each case gives a line, the key it must default, how the state shows the default, and the
    // caption the message gives the field.
    const struct {
        const char* line;
        const char* key;
        std::function<bool(const CalendarState&)> defaulted;
        const char* field;  // as the message names it
    } cases[] = {
        {"[TZ] 1E+308[/TZ]", "TZ", [&](const CalendarState& s) { return s.settings.TZ == 9; }, "시간대"},
        {"[TZ]nan[/TZ]", "TZ", [&](const CalendarState& s) { return s.settings.TZ == 9; }, "시간대"},
        {"[TZ]abc[/TZ]", "TZ", [&](const CalendarState& s) { return s.settings.TZ == 9; }, "시간대"},
        {"[TZ][/TZ]", "TZ", [&](const CalendarState& s) { return s.settings.TZ == 9; }, "시간대"},
        {"[TZ] 9x[/TZ]", "TZ", [&](const CalendarState& s) { return s.settings.TZ == 9; }, "시간대"},
        {"[TZ]-13[/TZ]", "TZ", [&](const CalendarState& s) { return s.settings.TZ == 9; }, "시간대"},
        {"[FH] 24[/FH]", "FH", [&](const CalendarState& s) { return s.settings.FH == 0; }, "일광시간절약제도 변경 시간"},
        {"[LAT] 99999[/LAT]", "LAT", [&](const CalendarState& s) { return s.settings.LAT == 37.5; }, "위도"},
        {"[LON]-180.5[/LON]", "LON", [&](const CalendarState& s) { return s.settings.LON == 128; }, "경도"},
        {"[ObsHT] 1E+09[/ObsHT]", "ObsHT", [&](const CalendarState& s) { return s.settings.ObsHT == 0; }, "해발고도"},
        {"[Base] 1E+300[/Base]", "Base", [&](const CalendarState& s) { return s.settings.Base == 2451545; }, "기준일"},
        {"[HCol]-1[/HCol]", "HCol", [&](const CalendarState& s) { return s.settings.HCol == 0xFFFF00; }, "강조 배경색"},
        {"[Today]yes[/Today]", "Today", [&](const CalendarState& s) { return s.settings.Today; }, "오늘 날짜 강조"},
        {"[S1] 13[/S1]", "S1", [&](const CalendarState& s) { return s.settings.S1 == "3"; }, "일광시간절약제도 시작 월"},
        {"[S4]x[/S4]", "S4", [&](const CalendarState& s) { return s.settings.S4 == "15"; }, "일광시간절약제도 종료 일"},
        {"[dTValue]abc[/dTValue]", "dTValue", [&](const CalendarState& s) { return s.settings.dTValue == "63"; }, "dT값"},
        {"[CFONT_SIZE1] 100000[/CFONT_SIZE1]", "CFONT_SIZE1",
         [&](const CalendarState& s) { return s.fonts[1].size == 25; }, "날짜 글꼴"},
        {"[CFONT_COL2] 16777216[/CFONT_COL2]", "CFONT_COL2", [&](const CalendarState& s) { return s.fonts[2].colour == 0; }, "강조 글꼴색"},
        {"[SD3]junk[/SD3]", "SD3", [&](const CalendarState& s) { return s.SDays[0][3] == SDayRecord{}; }, "기념일 모음 1 (003)"},
        {"[SDA3]-10000 :;  13 :;  1 :; F :; F :; 13월 :;  1[/SDA3]", "SDA3",
         [&](const CalendarState& s) { return s.SDays[1][3] == SDayRecord{}; }, "기념일 모음 2 (003) 13월"},
        {"[SDB3]-10000 :;  2 :;  40 :; F :; F :; 40일 :;  1[/SDB3]", "SDB3",
         [&](const CalendarState& s) { return s.SDays[2][3] == SDayRecord{}; }, "기념일 모음 3 (003) 40일"},
        {"[SD3]x :; -3 :;  1 :; F :; F :; 먼 :;  0[/SD3]", "SD3",
         [&](const CalendarState& s) { return s.SDays[0][3] == SDayRecord{}; }, "기념일 모음 1 (003) 먼"},
    };
    // Each bad line is followed by kGoodEntry, so the check on slot 7 shows that a bad line costs
    // only its own key.
    for (const auto& c : cases) {
        WriteRaw(File("d.cal"), std::string(c.line) + "\r\n" + kGoodEntry);
        CalendarState state;
        SettingsReport report;
        ASSERT_EQ(ReadSettings(File("d.cal"), state, &report), skydata::ConfigFileStatus::Loaded) << c.line;
        // Exactly one key is defaulted and none is cut. A value that parses but is out of range
        // (TZ 1E+308 or -13, FH 24, LON -180.5) counts the same as one that does not parse.
        EXPECT_EQ(report.defaulted, std::vector<std::string>{c.key}) << c.line;
        EXPECT_TRUE(report.cut.empty()) << c.line;
        EXPECT_TRUE(c.defaulted(state)) << c.line;
        EXPECT_EQ(state.SDays[0][7].name, "뒤에 있는 날") << c.line;
        // The caption stands alone on the "항목:" line, between CR LFs. SDA3, SDB3 and the second
        // SD3 case carry their names after the set and slot; the "junk" entry has none.
        EXPECT_NE(SettingsReadMessage(skydata::ConfigFileStatus::Loaded, report, false)
                      .find("\r\n항목: " + std::string(c.field) + "\r\n"),
                  std::string::npos)
            << c.line;
    }
    // Values at the ends of their ranges, and the forms the writer uses, are
    // read as they are.
    WriteRaw(File("ends.cal"), "[TZ]-12[/TZ][FH] .5[/FH][LAT]-90[/LAT][LON] 180[/LON][Today]TRUE[/Today]"
                               "[CFONT_SIZE0] 100[/CFONT_SIZE0][HCol] 16777215[/HCol][S2] 31[/S2]"
                               "[SD3]x :;  0 :; -7 :; F :; F :; 전 :;  0[/SD3]" + std::string(kGoodEntry));
    // The file above holds values at the very ends the cases leave open: TZ -12, FH .5, LAT -90,
    // LON 180, a flag in upper case, size 100, HCol 0xFFFFFF, S2 31, and a day of -7.
    CalendarState state;
    SettingsReport report;
    ASSERT_EQ(ReadSettings(File("ends.cal"), state, &report), skydata::ConfigFileStatus::Loaded);
    // On failure, the count of defaulted keys is printed.
    EXPECT_TRUE(report.Clean()) << report.defaulted.size();
    EXPECT_EQ(state.settings.TZ, -12);
    EXPECT_EQ(state.settings.FH, 0.5);
    EXPECT_EQ(state.settings.LAT, -90);
    EXPECT_EQ(state.settings.LON, 180);
    EXPECT_EQ(state.fonts[0].size, 100);
    EXPECT_EQ(state.settings.HCol, 0xFFFFFF);
    EXPECT_EQ(state.SDays[0][3].day, -7);
}

TEST_F(SettingsFiles, CutStrayAndForeignFiles) {
    // Listing the font lets Edited's names survive the reads; whole is the written file whose
    // bytes are cut below.
    ListFonts({"NanumGothic"});
    ASSERT_TRUE(WriteSettings(File("whole.cal"), Edited()));
    const std::string whole = platform::ReadFileBytes(File("whole.cal")).value_or("<none>");
    // A file cut off inside an entry is refused whole: the keys after the
    // cut would all take their defaults.
    const struct {
        const char* what;
        std::size_t at;
    } cuts[] = {
        {"inside the second entry's closing tag", whole.find("[Islam]") - 3},
        {"inside a tag", whole.find("[SD12]") + 3},
        {"after an opening tag", whole.find("[SDA200]") + 8},
        {"inside a special day's name", whole.find("[SD365]") + 20},
        {"inside the last closing tag", whole.size() - 6},
    };
    // Traced cut positions: the three bytes before "[Islam]" are "]\r\n", so that cut ends in
    // "[/RefKR". "[SD12]" + 3 keeps "[SD". "[SDA200]" + 8 keeps the whole opening tag. The last 13
    // bytes are "[/SDB365]\r\n\r\n", so dropping 6 ends the file in "[/SDB36".
    CalendarState state;
    SettingsReport report;
    // Each cut gives Damaged with cut_off set, an untouched state, and the message that the file's
    // end is cut off.
    for (const auto& c : cuts) {
        ASSERT_TRUE(platform::WriteFileBytesAtomic(File("cut.cal"), whole.substr(0, c.at)));
        CalendarState kept = state;
        ASSERT_EQ(ReadSettings(File("cut.cal"), kept, &report), skydata::ConfigFileStatus::Damaged) << c.what;
        EXPECT_TRUE(report.cut_off) << c.what;
        ExpectSameSettings(state, kept);
        EXPECT_EQ(SettingsReadMessage(skydata::ConfigFileStatus::Damaged, report, false),
                  File("cut.cal").string() + " 파일은 끝이 잘려 있어 vu 설정 파일로 읽을 수 없습니다.")
            << c.what;
    }
    // Cut just after a whole entry, the file reads as one that ends there.
    ASSERT_TRUE(platform::WriteFileBytesAtomic(File("cut.cal"), whole.substr(0, whole.find("[SD1]"))));
    // Cutting at "[SD1]" ends the file after SDB0, the last entry of slot 0. The load is clean: TZ
    // and slot 0 come from the file, and the keys after the cut read as if the file simply lacked
    // them.
    ASSERT_EQ(ReadSettings(File("cut.cal"), state, &report), skydata::ConfigFileStatus::Loaded);
    EXPECT_TRUE(report.Clean());
    EXPECT_EQ(state.settings.TZ, -3.5);
    EXPECT_EQ(state.SDays[0][0].name, "신정");

    // A stray line swallows none of the entries after it.
    WriteRaw(File("stray.cal"), "[SD5]\r\n[SD1]-10000 :;  1 :;  1 :; F :; F :; 하나 :;  1[/SD1]\r\n"
                                "[SD4]-10000 :;  4 :;  4 :; F :; F :; 넷 :;  0[/SD4]\r\n"
                                "[SD5]-10000 :;  5 :;  5 :; F :; F :; 다섯 :;  0[/SD5]\r\n");
    // The first line "[SD5]" opens a tag it never closes. The read marks stray text but still
    // reads SD1, SD4 and the later, complete SD5.
    ASSERT_EQ(ReadSettings(File("stray.cal"), state, &report), skydata::ConfigFileStatus::Loaded);
    EXPECT_TRUE(report.stray_text);
    EXPECT_EQ(state.SDays[0][1].name, "하나");
    EXPECT_EQ(state.SDays[0][4].name, "넷");
    EXPECT_EQ(state.SDays[0][5].name, "다섯");

    // Files holding no key of a settings file leave the state as it was.
    std::string utf16;
    // A zero after each ASCII byte gives that text in UTF-16 little-endian; with the FF FE mark
    // below, it is a UTF-16 file.
    for (char c : std::string("[TZ] 8[/TZ]\r\n[SD0]-10000 :;  1 :;  1 :; F :; F :; x :;  1[/SD0]\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const struct {
        const char* what;
        std::string bytes;
    } foreign[] = {
        {"empty", ""},
        {"blank", " \r\n\r\n"},
        {"unknown key", "[foo]bar[/foo]\r\n"},
        {"sky chart", "[version]1.0[/version]\r\n[lat] 37.5[/lat]\r\n[lon] 127[/lon]\r\n[mfov] 90[/mfov]\r\n"},
        {"utf-16", "\xff\xfe" + utf16},
        {"cut before the first entry", "[TZ] 8"},
        {"a whole file and bytes after it", whole + "\x01\x02\xFF junk [x] more\r\n"},
        {"a whole file and an entry of no settings file cut off", whole + "[foo]ba"},
        {"a whole file and a line of the entry cut off", whole.substr(0, whole.find("[SD3]") + 9) + "\r\nabc"},
        {"entries of no settings file, the last cut off", "[a]b[/a]\r\n[b]c"},
    };
    // None of these is cut_off. Either there is no complete entry of a key a settings file has, or
    // other text follows the last complete entry. Each gives the "not a settings file" message and
    // leaves Edited's values.
    for (const auto& f : foreign) {
        ASSERT_TRUE(platform::WriteFileBytesAtomic(File("f.cal"), f.bytes));
        CalendarState kept = Edited();
        EXPECT_EQ(ReadSettings(File("f.cal"), kept, &report), skydata::ConfigFileStatus::Damaged) << f.what;
        ExpectSameSettings(Edited(), kept);
        EXPECT_FALSE(report.cut_off) << f.what;
        EXPECT_EQ(SettingsReadMessage(skydata::ConfigFileStatus::Damaged, report, false),
                  File("f.cal").string() + " 파일은 vu 설정 파일이 아니어서 읽을 수 없습니다.")
            << f.what;
    }
}

TEST_F(SettingsFiles, OverlongTextsAreCutToTheEditorsLength) {
    // Far longer than kLongestSettingText, yet the Loaded result below shows the file stays under
    // kSettingsFileRefused_bytes.
    const std::string name(5'000'000, 'a');
    // kLongestSettingText + 5 Hangul syllables, each three bytes in UTF-8.
    const std::string hangul = [] {
        std::string t;
        for (std::size_t i = 0; i < kLongestSettingText + 5; ++i) t += "가";
        return t;
    }();
    WriteRaw(File("long.cal"), "[SD2]-10000 :;  1 :;  2 :; F :; F :; " + name + " :;  0[/SD2]\r\n[S1]" + name +
                                   "[/S1]\r\n[CFONT0]" + hangul + "[/CFONT0]\r\n[SDB9]-10000 :;  1 :;  9 :; F :; F :; " +
                                   hangul + " :;  0[/SDB9]\r\n" + kGoodEntry);
    CalendarState state;
    SettingsReport report;
    ASSERT_EQ(ReadSettings(File("long.cal"), state, &report), skydata::ConfigFileStatus::Loaded);
    // Cut to kLongestSettingText characters.
    EXPECT_EQ(state.SDays[0][2].name, std::string(kLongestSettingText, 'a'));
    // Counted in characters, not bytes: kLongestSettingText syllables of three bytes each, none
    // split.
    EXPECT_EQ(state.SDays[2][9].name.size(), 3 * kLongestSettingText);  // whole characters
    EXPECT_EQ(state.SDays[0][7].name, "뒤에 있는 날");
    // S1 is checked as a month, so the long text is defaulted rather than cut, and listed under
    // defaulted.
    EXPECT_EQ(state.settings.S1, "3");  // not a month: its default
    // CFONT0 is listed as cut, but the cut name is no font FontExists knows here, so the font gets
    // its default name.
    EXPECT_EQ(state.fonts[0].name, "돋움");
    EXPECT_EQ(report.defaulted, std::vector<std::string>{"S1"});
    EXPECT_EQ(report.cut, (std::vector<std::string>{"CFONT0", "SD2", "SDB9"}));
    // Each field as the settings page names it, a special day by its name.
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "가";
    // The message names each field once. A special-day name longer than 20 characters shows its
    // first 20 and "…". Because the read needs a backup, the last line names long.cal.bak.
    EXPECT_EQ(SettingsReadMessage(skydata::ConfigFileStatus::Loaded, report, false),
              "설정 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸고 너무 긴 글을 32767자로 잘랐습니다.\r\n" +
                  File("long.cal").string() + "\r\n항목: 일광시간절약제도 시작 월, 요일 표시 글꼴, 기념일 모음 1 (002) " +
                  std::string(20, 'a') + "…, 기념일 모음 3 (009) " + twenty +
                  "…\r\n원래 파일은 이 파일에 저장하기 전에 long.cal.bak 파일로 남겨 둡니다.");
}

TEST_F(SettingsFiles, MessagesOfReadsThatWereNotClean) {
    using skydata::ConfigFileStatus;
    SettingsReport report;
    report.file = File("CalConfig.cfg");
    const std::string name = report.file.string();
    const std::string backup = "\r\n원래 파일은 이 파일에 저장하기 전에 CalConfig.cfg.bak 파일로 남겨 둡니다.";
    // Missing and clean Loaded say nothing, even at start.
    EXPECT_EQ(SettingsReadMessage(ConfigFileStatus::Missing, report, true), "");
    EXPECT_EQ(SettingsReadMessage(ConfigFileStatus::Loaded, report, true), "");
    // Damaged at start: the program starts with the defaults, and the message says the file is
    // left as it is at the end.
    EXPECT_EQ(SettingsReadMessage(ConfigFileStatus::Damaged, report, true),
              "설정 파일(CalConfig.cfg)을 읽을 수 없어 기본 설정으로 시작합니다.\r\n" + name +
                  "\r\n이 파일은 프로그램을 마칠 때 덮어쓰지 않습니다.");
    EXPECT_EQ(SettingsReadMessage(ConfigFileStatus::Unreadable, report, false),
              name + " 파일을 vu 설정 파일로 읽을 수 없습니다.");
    // Stray text alone makes the read unclean, so the backup line is added.
    report.stray_text = true;
    EXPECT_EQ(SettingsReadMessage(ConfigFileStatus::Loaded, report, true),
              "알아볼 수 없는 줄은 건너뛰었습니다.\r\n" + name + backup);
    // Fields by the settings page's names, each once; special days by name.
    report.defaulted = {"TZ", "CFONT0", "CFONT_SIZE0", "SD1", "SDB2"};
    report.entry_names = {{"SD1", "설날"}, {"SDB2", std::string(25, 'b')}};
    EXPECT_EQ(SettingsReadMessage(ConfigFileStatus::Loaded, report, true),
              "설정 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸었습니다. 알아볼 수 없는 줄은 "
              "건너뛰었습니다.\r\n" + name + "\r\n항목: 시간대, 요일 표시 글꼴, 기념일 모음 1 (001) 설날, 기념일 모음 3 "
              "(002) " + std::string(20, 'b') + "…" + backup);
    // Seven more keys make eleven captions; the message lists the first eight and counts the other
    // three ("외 3개").
    for (int i = 3; i < 10; ++i) report.defaulted.push_back("SDA" + std::to_string(i));
    EXPECT_EQ(SettingsReadMessage(ConfigFileStatus::Loaded, report, true),
              "설정 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸었습니다. 알아볼 수 없는 줄은 "
              "건너뛰었습니다.\r\n" + name + "\r\n항목: 시간대, 요일 표시 글꼴, 기념일 모음 1 (001) 설날, 기념일 모음 3 "
              "(002) " + std::string(20, 'b') + "…, 기념일 모음 2 (003), 기념일 모음 2 (004), 기념일 모음 2 (005), "
              "기념일 모음 2 (006) 외 3개" + backup);

    // The encodings: a file whose save changes its bytes (read as UTF-8 and
    // saved in code page 949, read in both, or holding bytes of neither) is
    // kept before the save, and the message says in what it is saved; one
    // saved in the encoding it was read in says nothing.
    using platform::TextEncoding;
    const std::string utf8_read = "UTF-8로 쓰인 글을 UTF-8로 읽었습니다. ";
    const std::string unknown_read = "문자 코드를 알 수 없는 글자는 \xEF\xBF\xBD로 보입니다. ";
    const std::string as_cp949 = "저장할 때에는 파일 전체를 이 프로그램의 문자 코드(CP949)로 저장합니다.";
    const std::string as_utf8 = "코드 페이지 949(CP949)에 없는 글자가 있어 저장할 때에는 파일 전체를 UTF-8로 저장합니다.";
    const struct {
        const char* what;
        platform::TextEncodingFound found;
        TextEncoding written;
        std::string message;  // before the file's name
    } encodings[] = {
        {"code page 949", {true, false, false}, TextEncoding::Cp949, ""},
        {"UTF-8 saved as UTF-8", {false, true, false}, TextEncoding::Utf8, ""},
        {"UTF-8 saved in code page 949", {false, true, false}, TextEncoding::Cp949, utf8_read + as_cp949},
        {"both saved as UTF-8", {true, true, false}, TextEncoding::Utf8, utf8_read + as_utf8},
        {"both saved in code page 949", {true, true, false}, TextEncoding::Cp949, utf8_read + as_cp949},
        {"neither", {true, false, true}, TextEncoding::Utf8, unknown_read + as_utf8},
    };
    SettingsReport encoding;
    encoding.file = report.file;
    // NeedsBackup holds exactly for the cases with a message: a save that changes the encoding, or
    // bytes of neither encoding. A file saved in the encoding it was read in needs no backup.
    for (const auto& e : encodings) {
        encoding.encoding = {e.found, e.written};
        EXPECT_EQ(encoding.NeedsBackup(), !e.message.empty()) << e.what;
        EXPECT_EQ(SettingsReadMessage(ConfigFileStatus::Loaded, encoding, true),
                  e.message.empty() ? "" : e.message + "\r\n" + name + backup)
            << e.what;
    }
    // A read that needs a backup, so the message names the backup file checked below.
    encoding.encoding = {{false, true, false}, TextEncoding::Cp949};

    // The backup named is the one the write will make: never one that holds
    // something else.
    WriteRaw(report.file, "[TZ]x[/TZ]");
    WriteRaw(File("CalConfig.cfg.bak"), "[TZ] 5[/TZ]");
    // .bak holds something else, so the next number is used.
    EXPECT_EQ(skydata::SettingsBackupFile(report.file), File("CalConfig.cfg.bak2"));
    EXPECT_NE(SettingsReadMessage(ConfigFileStatus::Loaded, encoding, true).find("CalConfig.cfg.bak2 파일로"),
              std::string::npos);
    // One that holds the file already serves.
    WriteRaw(File("CalConfig.cfg.bak2"), "[TZ]x[/TZ]");
    WriteRaw(File("CalConfig.cfg.bak4"), "[TZ]x[/TZ]");
    EXPECT_EQ(skydata::SettingsBackupFile(report.file), File("CalConfig.cfg.bak2"));
    // With .bak2 changed again, the first free number, .bak3, is chosen, below the existing .bak4.
    WriteRaw(File("CalConfig.cfg.bak2"), "[TZ] 6[/TZ]");
    EXPECT_EQ(skydata::SettingsBackupFile(report.file), File("CalConfig.cfg.bak3"));
}

TEST_F(SettingsFiles, AFileThatDidNotLoadCleanlyIsKeptBeforeTheFirstWriteOverIt) {
    const std::string damaged = std::string("[TZ]nan[/TZ]\r\n") + kGoodEntry;
    WriteRaw(File("c.cal"), damaged);
    WriteRaw(File("c.cal.bak"), "an older backup");
    const std::string damaged_bytes = platform::ReadFileBytes(File("c.cal")).value_or("<none>");
    CalendarState state;
    // nan is defaulted, so the read is Loaded but not clean, and the file awaits its backup.
    ASSERT_EQ(ReadSettings(File("c.cal"), state), skydata::ConfigFileStatus::Loaded);
    // The first write keeps the damaged file. Since .bak holds other bytes, the copy goes to
    // .bak2.
    ASSERT_TRUE(WriteSettings(File("c.cal"), state));
    // An older backup is never replaced: the file goes to the next number.
    EXPECT_EQ(platform::ReadFileBytes(File("c.cal.bak")).value_or("<none>"), "an older backup");
    EXPECT_EQ(platform::ReadFileBytes(File("c.cal.bak2")).value_or("<none>"), damaged_bytes);
    // Only before the first write: the backup keeps the damaged file.
    state.settings.TZ = 5;
    // The same file by another spelling of its path. No second backup is made, so the file is
    // recognised whatever the spelling.
    ASSERT_TRUE(WriteSettings(dir_ / "." / "c.cal", state));
    EXPECT_EQ(platform::ReadFileBytes(File("c.cal.bak2")).value_or("<none>"), damaged_bytes);
    EXPECT_FALSE(fs::exists(File("c.cal.bak3")));
    CalendarState back;
    SettingsReport report;
    ASSERT_EQ(ReadSettings(File("c.cal"), back, &report), skydata::ConfigFileStatus::Loaded);
    EXPECT_TRUE(report.Clean());
    EXPECT_EQ(back.settings.TZ, 5);
    EXPECT_EQ(back.SDays[0][7].name, "뒤에 있는 날");
    // The same damage again is kept once; other damage gets a number of its own.
    for (const std::string& again : {damaged, std::string("[TZ]x[/TZ]\r\n") + kGoodEntry}) {
        WriteRaw(File("c.cal"), again);
        ASSERT_EQ(ReadSettings(File("c.cal"), back), skydata::ConfigFileStatus::Loaded);
        ASSERT_TRUE(WriteSettings(File("c.cal"), back));
    }
    EXPECT_EQ(platform::ReadFileBytes(File("c.cal.bak")).value_or("<none>"), "an older backup");
    EXPECT_EQ(platform::ReadFileBytes(File("c.cal.bak2")).value_or("<none>"), damaged_bytes);
    EXPECT_EQ(platform::ReadTextFile(File("c.cal.bak3")), std::string("[TZ]x[/TZ]\r\n") + kGoodEntry);
    EXPECT_FALSE(fs::exists(File("c.cal.bak4")));

    // A clean file gets no backup; a file with no key of its own does.
    ASSERT_TRUE(WriteSettings(File("clean.cal"), Edited()));
    ASSERT_EQ(ReadSettings(File("clean.cal"), back), skydata::ConfigFileStatus::Loaded);
    ASSERT_TRUE(WriteSettings(File("clean.cal"), back));
    EXPECT_FALSE(fs::exists(File("clean.cal.bak")));
    WriteRaw(File("foreign.cal"), "[foo]bar[/foo]");
    EXPECT_EQ(ReadSettings(File("foreign.cal"), back), skydata::ConfigFileStatus::Damaged);
    ASSERT_TRUE(WriteSettings(File("foreign.cal"), back));
    EXPECT_EQ(platform::ReadFileBytes(File("foreign.cal.bak")).value_or("<none>"), "[foo]bar[/foo]");

    // A file that cannot be kept is not written over.
    fs::create_directories(File("folder.cal"));
    EXPECT_EQ(ReadSettings(File("folder.cal"), back), skydata::ConfigFileStatus::Unreadable);
    EXPECT_FALSE(WriteSettings(File("folder.cal"), back));
    EXPECT_TRUE(fs::is_directory(File("folder.cal")));
    // The module forgets the files waiting for their backup when reset.
    WriteRaw(File("r.cal"), damaged);
    ASSERT_EQ(ReadSettings(File("r.cal"), back), skydata::ConfigFileStatus::Loaded);
    ResetSettingsFilesState();
    ASSERT_TRUE(WriteSettings(File("r.cal"), back));
    EXPECT_FALSE(fs::exists(File("r.cal.bak")));
}

// A settings file is written in one encoding: code page 949 when it holds
// every value, else UTF-8 (after a byte-order mark) from its first line to
// its last, never code page 949 lines around the bytes of one UTF-8 name.
TEST_F(SettingsFiles, AFileIsWrittenInOneEncoding) {
    // A UTF-8 name that code page 949 cannot hold, as the cases below show.
    const std::string cake = "\xF0\x9F\x8E\x82 생일";
    const auto file_of = [](const std::string& sd0, const std::string& sda1) {
        return "[TZ] 9[/TZ]\r\n[SD0]-10000 :;  1 :;  1 :; F :; F :; " + sd0 + " :;  1[/SD0]\r\n"
               "[SDA1] 2024 :;  3 :;  1 :; F :; F :; " + sda1 + " :;  0[/SDA1]\r\n";
    };
    const std::string as_utf8 = "코드 페이지 949(CP949)에 없는 글자가 있어 저장할 때에는 파일 전체를 UTF-8로 저장합니다.";
    const struct {
        const char* what;
        std::string bytes;
        bool told;  // the read says how the file is saved, and keeps it first
    } cases[] = {
        {"UTF-8, as an editor saves it", file_of("새해 첫날", cake), false},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + file_of("새해 첫날", cake), false},
        {"code page 949 lines around a UTF-8 one",
         platform::Utf8ToCp949(file_of("새해 첫날", "x")).replace(
             platform::Utf8ToCp949(file_of("새해 첫날", "x")).find("x :;"), 1, cake),
         true},
    };
    // Each case resets the module and removes any old backup, so whether a backup appears reflects
    // this case alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::WriteFileBytesAtomic(File("u.cal"), c.bytes));
        ResetSettingsFilesState();
        fs::remove(File("u.cal.bak"));
        CalendarState state;
        SettingsReport report;
        ASSERT_EQ(ReadSettings(File("u.cal"), state, &report), skydata::ConfigFileStatus::Loaded);
        EXPECT_EQ(state.SDays[0][0].name, "새해 첫날");
        EXPECT_EQ(state.SDays[1][1].name, cake);
        // Each case holds a name code page 949 cannot hold, so the save is UTF-8.
        EXPECT_EQ(report.encoding.written, platform::TextEncoding::Utf8);
        // Only the mixed file changes on save; UTF-8, with or without a byte-order mark, is
        // written back as UTF-8.
        EXPECT_EQ(report.NeedsBackup(), c.told);
        const std::string message = SettingsReadMessage(skydata::ConfigFileStatus::Loaded, report, true);
        EXPECT_EQ(message.find(as_utf8) != std::string::npos, c.told) << message;

        ASSERT_TRUE(WriteSettings(File("u.cal"), state));
        const std::string written = platform::ReadFileBytes(File("u.cal")).value_or("<none>");
        // The UTF-8 save begins with a byte-order mark.
        EXPECT_EQ(written.rfind("\xEF\xBB\xBF[TZ] 9[/TZ]\r\n", 0), 0u);
        EXPECT_TRUE(platform::IsUtf8(written));
        EXPECT_NE(written.find("[SD0]-10000 :;  1 :;  1 :; F :; F :; 새해 첫날 :;  1[/SD0]\r\n"), std::string::npos);
        EXPECT_NE(written.find("[SDA1] 2024 :;  3 :;  1 :; F :; F :; " + cake + " :;  0[/SDA1]\r\n"),
                  std::string::npos);
        // No '?' stands in for a character the encoding could not take.
        EXPECT_EQ(written.find('?'), std::string::npos);
        EXPECT_EQ(written.substr(written.size() - 13), "[/SDB365]\r\n\r\n");
        EXPECT_EQ(fs::exists(File("u.cal.bak")), c.told);
        if (c.told) {
            // The backup holds the file's bytes exactly as they were.
            EXPECT_TRUE(platform::ReadFileBytes(File("u.cal.bak")).value_or("<none>") == c.bytes);
        }

        // Read back: the same names without a word, and the same bytes again.
        CalendarState back;
        ASSERT_EQ(ReadSettings(File("u.cal"), back, &report), skydata::ConfigFileStatus::Loaded);
        EXPECT_TRUE(report.Clean());
        EXPECT_EQ(back.SDays[0][0].name, "새해 첫날");
        EXPECT_EQ(back.SDays[1][1].name, cake);
        // A second write of what was read gives the same bytes.
        ASSERT_TRUE(WriteSettings(File("again.cal"), back));
        EXPECT_TRUE(platform::ReadFileBytes(File("again.cal")).value_or("<none>") == written);

        // Without the name code page 949 cannot hold, the file is code page
        // 949 again, whole.
        back.SDays[1][1].name = "생일";
        ASSERT_TRUE(WriteSettings(File("edited.cal"), back));
        const std::string edited = platform::ReadFileBytes(File("edited.cal")).value_or("<none>");
        EXPECT_TRUE(platform::IsCp949(edited));
        EXPECT_EQ(edited.rfind("[TZ] 9[/TZ]\r\n", 0), 0u);
        EXPECT_NE(edited.find(platform::Utf8ToCp949("[SDA1] 2024 :;  3 :;  1 :; F :; F :; 생일 :;  0[/SDA1]")),
                  std::string::npos);
    }
}

// Names are never shown garbled without a word: a file in UTF-8 reads right
// and says it will be saved in code page 949 when that holds it; bytes of
// neither encoding say they are shown as U+FFFD, and the file they are
// saved in (UTF-8, which holds U+FFFD) is kept first.
TEST_F(SettingsFiles, EncodingsOfTheNames) {
    const auto entry = [](const std::string& name) {
        // One TZ entry and one special day carrying the case's name.
        return "[TZ] 8[/TZ]\r\n[SD0]-10000 :;  12 :;  25 :; F :; F :; " + name + " :;  1[/SD0]\r\n";
    };
    const struct {
        const char* what;
        std::string bytes;
        std::string name;
        bool recoded, unknown;
        std::string written;  // the file's start and the name's bytes as saved after the read
    } cases[] = {
        {"code page 949", platform::Utf8ToCp949(entry("기독탄신일")), "기독탄신일", false, false,
         platform::Utf8ToCp949("[TZ] 8[/TZ]\r\n|기독탄신일")},
        {"UTF-8", entry("기독탄신일"), "기독탄신일", true, false, platform::Utf8ToCp949("[TZ] 8[/TZ]\r\n|기독탄신일")},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + entry("기독탄신일"), "기독탄신일", true, false,
         platform::Utf8ToCp949("[TZ] 8[/TZ]\r\n|기독탄신일")},
        {"UTF-8 code page 949 cannot hold", entry("\xF0\x9F\x8E\x84"), "\xF0\x9F\x8E\x84", false, false,
         "\xEF\xBB\xBF[TZ] 8[/TZ]\r\n|\xF0\x9F\x8E\x84"},
        {"neither", entry("caf\xE9"), "caf\xEF\xBF\xBD", false, true, "\xEF\xBB\xBF[TZ] 8[/TZ]\r\n|caf\xEF\xBF\xBD"},
    };
    // Per case: read the bytes, check the name and what the report and message say, then save and
    // check the saved bytes.
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::WriteFileBytesAtomic(File("e.cal"), c.bytes));
        CalendarState state;
        SettingsReport report;
        ASSERT_EQ(ReadSettings(File("e.cal"), state, &report), skydata::ConfigFileStatus::Loaded) << c.what;
        EXPECT_EQ(state.settings.TZ, 8) << c.what;
        EXPECT_EQ(state.SDays[0][0].name, c.name) << c.what;
        EXPECT_FALSE(report.stray_text) << c.what;
        EXPECT_EQ(report.encoding.found.unknown, c.unknown) << c.what;
        // A backup is needed when the save recodes the file (UTF-8 that code page 949 holds) or
        // when it held bytes of neither encoding.
        EXPECT_EQ(report.NeedsBackup(), c.recoded || c.unknown) << c.what;
        const std::string message = SettingsReadMessage(skydata::ConfigFileStatus::Loaded, report, false);
        // The message's first sentence says which of the two applies.
        EXPECT_EQ(message.find("UTF-8로 쓰인 글을 UTF-8로 읽었습니다.") == 0, c.recoded) << c.what;
        EXPECT_EQ(message.find("문자 코드를 알 수 없는 글자는") == 0, c.unknown) << c.what;
        ASSERT_TRUE(WriteSettings(File("w.cal"), state));
        const std::string written = platform::ReadFileBytes(File("w.cal")).value_or("<none>");
        // c.written splits at '|': the part before is the saved file's first bytes, the part after
        // is the name's bytes between its ":; " and " :;".
        const std::string start = c.written.substr(0, c.written.find('|'));
        EXPECT_EQ(written.substr(0, start.size()), start) << c.what;
        EXPECT_NE(written.find(":; " + c.written.substr(start.size() + 1) + " :;"), std::string::npos) << c.what;
    }
}

TEST_F(SettingsFiles, DamagedUserFileStartsFromTheShippedDefaults) {
    platform::FakeEnv env("vu");
    env.folders.user = dir_ / "user";
    env.folders.program = dir_ / "program";
    fs::create_directories(env.folders.user);
    fs::create_directories(env.folders.program);
    // ZU_SOURCE_DIR names the source tree; its data/CalConfig.cfg becomes the program folder's
    // shipped copy.
    fs::copy_file(fs::path(ZU_SOURCE_DIR) / "data" / "CalConfig.cfg", env.folders.program / "CalConfig.cfg");

    // No file of the user's: the shipped one, cleanly.
    CalendarState state;
    SettingsReport report;
    // With no user file, the shipped copy is read cleanly, with the first public holiday in slot
    // 0.
    EXPECT_EQ(LoadDefaultConfig(state, &report), skydata::ConfigFileStatus::Loaded);
    EXPECT_TRUE(report.Clean());
    EXPECT_EQ(state.SDays[0][0].name, "신정");

    // A user's file that cannot be used: the shipped defaults, and the file
    // is kept as CalConfig.cfg.bak at the first save.
    const fs::path user = env.folders.user / "CalConfig.cfg";
    // The length is given because the text holds zero bytes; built from a C string, it would stop
    // at the first zero. Ten bytes: the FF FE mark plus "[TZ]" in UTF-16.
    const std::string utf16("\xff\xfe[\0T\0Z\0]\0", 10);
    ASSERT_TRUE(platform::WriteFileBytesAtomic(user, utf16));
    CalendarState started;
    // Damaged; the report names the user's file, and the state holds the shipped defaults.
    EXPECT_EQ(LoadDefaultConfig(started, &report), skydata::ConfigFileStatus::Damaged);
    EXPECT_EQ(report.file, user);
    EXPECT_EQ(started.SDays[0][0].name, "신정");
    // The end of the run leaves it as it is; the user's own save replaces
    // it, keeping it first, and the end of the run saves again from then on.
    EXPECT_EQ(SaveDefaultConfig(started), DefaultConfigSave::NotOverwritten);
    EXPECT_EQ(platform::ReadFileBytes(user).value_or("<none>"), utf16);
    EXPECT_FALSE(fs::exists(env.folders.user / "CalConfig.cfg.bak"));
    // An explicit WriteSettings is the user's own save. It writes over the file, keeping it as
    // .bak first.
    ASSERT_TRUE(WriteSettings(user, started));
    EXPECT_EQ(platform::ReadFileBytes(env.folders.user / "CalConfig.cfg.bak").value_or("<none>"), utf16);
    // After that save, SaveDefaultConfig writes again.
    EXPECT_EQ(SaveDefaultConfig(started), DefaultConfigSave::Written);
    CalendarState back;
    EXPECT_EQ(LoadDefaultConfig(back, &report), skydata::ConfigFileStatus::Loaded);
    // Slot 13 holds the last of the shipped holidays.
    EXPECT_EQ(back.SDays[0][13].name, "기독탄신일");

    // A reset gives the shipped defaults over the built-in ones.
    CalendarState reset = Edited();
    // From Edited: TZ back to 9, set 0 from the shipped file, and set 1's slot 12 emptied.
    EXPECT_TRUE(LoadShippedDefaults(reset));
    EXPECT_EQ(reset.settings.TZ, 9);
    EXPECT_EQ(reset.SDays[0][1].name, "설날");
    EXPECT_EQ(reset.SDays[1][12], SDayRecord{});
    // Without the program copy, LoadShippedDefaults returns false and gives the built-in defaults
    // alone, so set 0 is empty.
    fs::remove(env.folders.program / "CalConfig.cfg");
    EXPECT_FALSE(LoadShippedDefaults(reset));
    EXPECT_EQ(reset.SDays[0][1], SDayRecord{});
}

// A CalConfig.cfg that did not load is never written over by the end of a
// run, however often the program starts with it, and no backup of it is made
// or replaced.
TEST_F(SettingsFiles, ACalConfigThatDidNotLoadIsLeftAsItIsAtTheEnd) {
    platform::FakeEnv env("vu");
    env.folders.user = dir_ / "user";
    env.folders.program = dir_ / "program";
    fs::create_directories(env.folders.user);
    fs::create_directories(env.folders.program);
    const fs::path user = env.folders.user / "CalConfig.cfg";
    const fs::path backup = env.folders.user / "CalConfig.cfg.bak";
    ASSERT_TRUE(WriteSettings(File("whole.cfg"), Edited()));
    const std::string whole = platform::ReadFileBytes(File("whole.cfg")).value_or("<none>");
    std::string utf16 = "\xff\xfe";
    // Each of the first 300 bytes followed by a zero, after the FF FE mark.
    for (char c : whole.substr(0, 300)) utf16 += std::string{c, '\0'};
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"UTF-16", utf16},
        {"foreign", "[foo]bar[/foo]"},
        {"sky chart", "[version]1.0[/version]\r\n[lat] 37.5[/lat]\r\n[mfov] 90[/mfov]\r\n"},
        {"cut off", whole.substr(0, whole.size() / 2)},
    };
    for (const auto& c : cases) {
        // The older backup is rewritten for each case, so any change to it would show.
        ASSERT_TRUE(platform::WriteFileBytesAtomic(user, c.bytes));
        ASSERT_TRUE(platform::WriteFileBytesAtomic(backup, "the user's older settings"));
        // Two starts in a row: the second must treat the file just as the first did.
        for (int start = 1; start <= 2; ++start) {
            CalendarState state;
            SettingsReport report;
            ASSERT_EQ(LoadDefaultConfig(state, &report), skydata::ConfigFileStatus::Damaged) << c.what;
            EXPECT_EQ(SettingsReadMessage(skydata::ConfigFileStatus::Damaged, report, true),
                      "설정 파일(CalConfig.cfg)을 읽을 수 없어 기본 설정으로 시작합니다.\r\n" + user.string() +
                          "\r\n이 파일은 프로그램을 마칠 때 덮어쓰지 않습니다.")
                << c.what;
            state.settings.TZ = 3;
            // The end of the run changes nothing. The file's bytes, the older .bak and the absence
            // of .bak2 are all checked.
            EXPECT_EQ(SaveDefaultConfig(state), DefaultConfigSave::NotOverwritten) << c.what;
            EXPECT_TRUE(platform::ReadFileBytes(user).value_or("<none>") == c.bytes) << c.what << " " << start;
            EXPECT_EQ(platform::ReadFileBytes(backup).value_or("<none>"), "the user's older settings") << c.what;
            EXPECT_FALSE(fs::exists(env.folders.user / "CalConfig.cfg.bak2")) << c.what;
        }
    }
    // A file that loaded is saved as ever.
    ASSERT_TRUE(platform::WriteFileBytesAtomic(user, whole));
    CalendarState state;
    ASSERT_EQ(LoadDefaultConfig(state), skydata::ConfigFileStatus::Loaded);
    state.settings.TZ = 3;
    EXPECT_EQ(SaveDefaultConfig(state), DefaultConfigSave::Written);
    CalendarState back;
    ASSERT_EQ(ReadSettings(user, back), skydata::ConfigFileStatus::Loaded);
    EXPECT_EQ(back.settings.TZ, 3);
}

// A file larger than any settings file can be is refused by its size, as
// any other file that is no settings file, before it is read: here a whole
// settings file at the end of a hole (a sparse file, no disk taken), which
// read whole would load with stray text before its entries. At start-up it
// is left as it is at the end.
TEST_F(SettingsFiles, AFileLargerThanAnySettingsFileIsRefusedByItsSize) {
    platform::FakeEnv env("vu");
    env.folders.user = dir_ / "user";
    env.folders.program = dir_ / "program";
    fs::create_directories(env.folders.user);
    fs::create_directories(env.folders.program);
    ASSERT_TRUE(WriteSettings(File("whole.cal"), Edited()));
    const std::string whole = platform::ReadFileBytes(File("whole.cal")).value_or("<none>");
    // kCalConfigFile in the user folder, so the start-up read meets the same oversized file.
    const fs::path user = env.folders.user / kCalConfigFile;
    for (const fs::path& file : {File("large.cal"), user}) {
        {
            // The stream's scope ends before file_size is called, so its bytes are written out and
            // the file closed.
            std::ofstream out(file, std::ios::binary);
            // Seeking to limit + 1 − whole.size() and then writing whole ends the file exactly one
            // byte over kSettingsFileRefused_bytes. The bytes before it are a hole that reads as
            // zeros.
            out.seekp(static_cast<std::streamoff>(kSettingsFileRefused_bytes + 1 - whole.size()));
            out.write(whole.data(), static_cast<std::streamsize>(whole.size()));
        }
        ASSERT_EQ(fs::file_size(file), kSettingsFileRefused_bytes + 1);
    }
    CalendarState state;
    SettingsReport report;
    // Refused by its size like any other file that is no settings file, and the state keeps its
    // defaults.
    EXPECT_EQ(ReadSettings(File("large.cal"), state, &report), skydata::ConfigFileStatus::Damaged);
    ExpectSameSettings(CalendarState{}, state);
    EXPECT_EQ(SettingsReadMessage(skydata::ConfigFileStatus::Damaged, report, false),
              File("large.cal").string() + " 파일은 vu 설정 파일이 아니어서 읽을 수 없습니다.");

    // No program copy exists here, so the start has the built-in defaults alone.
    ASSERT_EQ(LoadDefaultConfig(state, &report), skydata::ConfigFileStatus::Damaged);
    ExpectSameSettings(CalendarState{}, state);
    EXPECT_EQ(SettingsReadMessage(skydata::ConfigFileStatus::Damaged, report, true),
              "설정 파일(CalConfig.cfg)을 읽을 수 없어 기본 설정으로 시작합니다.\r\n" + user.string() +
                  "\r\n이 파일은 프로그램을 마칠 때 덮어쓰지 않습니다.");
    state.settings.TZ = 3;
    EXPECT_EQ(SaveDefaultConfig(state), DefaultConfigSave::NotOverwritten);
    // The size is unchanged and no backup was made, so the end of the run left the file alone.
    EXPECT_EQ(fs::file_size(user), kSettingsFileRefused_bytes + 1);
    EXPECT_FALSE(fs::exists(env.folders.user / "CalConfig.cfg.bak"));
}

TEST_F(SettingsFiles, CaptionsOfTheKeys) {
    const struct {
        const char* key;
        const char* caption;
    } cases[] = {
        {"TZ", "시간대"},
        {"LAT", "위도"},
        {"RSP", "출몰시각 계산 정밀도"},
        {"SDCAT", "기념일 모음"},
        {"CFONT0", "요일 표시 글꼴"},
        {"CFONT_ML5", "월출몰 글꼴"},
        {"CFONT_COL1", "날짜 글꼴색"},
        {"CFONT_COL2", "강조 글꼴색"},
        {"SD0", "기념일 모음 1 (000)"},
        {"SDA12", "기념일 모음 2 (012)"},
        {"SDB365", "기념일 모음 3 (365)"},
        {"SD366", ""},
        {"SD012", ""},
        {"CFONT6", ""},
        {"tz", ""},
        {"version", ""},
    };
    // Keys match exactly: lower case, a slot past 365, a zero-padded slot number and a seventh
    // font all give "".
    for (const auto& c : cases) EXPECT_EQ(SettingCaption(c.key), c.caption) << c.key;
    // Every key a settings file holds has one.
    skydata::ClearConfig();
    CalendarState state;
    ASSERT_TRUE(WriteSettings(File("all.cal"), state));
    std::size_t keys = 0;
    const std::string text = platform::ReadTextFile(File("all.cal")).value_or("<none>");
    for (const skydata::ConfigEntry& entry : skydata::ParseConfigEntries(text)) {
        EXPECT_NE(SettingCaption(entry.Key), "") << entry.Key;
        ++keys;
    }
    // Each of the 1173 written keys has a caption.
    EXPECT_EQ(keys, 33u + 6 * 7 + 3 * 366);
}

TEST_F(SettingsFiles, ShippedFileHoldsThePublicHolidaysOfKorea) {
    CalendarState state;
    SettingsReport report;
    ASSERT_EQ(ReadSettings(fs::path(ZU_SOURCE_DIR) / "data" / "CalConfig.cfg", state, &report),
              skydata::ConfigFileStatus::Loaded);
    EXPECT_TRUE(report.Clean());
    // Only the special days: every setting is the default.
    ExpectSameSettings(CalendarState{}, [&] {
        CalendarState settings_only = state;
        for (SDaySet& set : settings_only.SDays) ClearSDaySet(set);
        return settings_only;
    }());
    const struct {
        const char* name;
        int month, day;
        bool lunar;
    } holidays[] = {{"신정", 1, 1, false},    {"설날", 1, 1, true},     {"설날", 1, 2, true},
                    {"삼일절", 3, 1, false},  {"어린이날", 5, 5, false}, {"부처님 오신 날", 4, 8, true},
                    {"현충일", 6, 6, false},  {"광복절", 8, 15, false}, {"추석", 8, 14, true},
                    {"추석", 8, 15, true},    {"추석", 8, 16, true},    {"개천절", 10, 3, false},
                    {"한글날", 10, 9, false}, {"기독탄신일", 12, 25, false}};
    // The fourteen holidays fill slots 0 to 13 in this order. Each recurs every year, is not leap
    // and is of kind kSDayHoliday; the lunar ones are 설날, 부처님 오신 날 and 추석.
    std::size_t slot = 0;
    for (const auto& h : holidays) {
        const SDayRecord& r = state.SDays[0][slot++];
        EXPECT_EQ(r.name, h.name);
        EXPECT_EQ(r.year, EveryYear) << h.name;
        EXPECT_EQ(r.month, h.month) << h.name;
        EXPECT_EQ(r.day, h.day) << h.name;
        EXPECT_EQ(r.lunar, h.lunar) << h.name;
        EXPECT_FALSE(r.leap) << h.name;
        EXPECT_EQ(r.kind, kSDayHoliday) << h.name;
    }
    // Every slot after them is unused.
    for (; slot < kSDayUserSlots; ++slot) EXPECT_FALSE(state.SDays[0][slot].InUse()) << slot;
}

}  // namespace
}  // namespace calendar
