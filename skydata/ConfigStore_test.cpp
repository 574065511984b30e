/*
 * Tests the config store through its free functions. Each test puts text into the store, either
 * straight into ConfigStore().ConfigText or through the typed writers, and then checks the typed
 * readers, the number formatters and parsers, the checks on damaged text, and loading and saving
 * files in a temporary folder. The store is reached the same way from every test, so the fixture
 * clears it before and after each one. It also switches off any injected write failure afterwards,
 * so one failed test cannot spoil the next.
 */
#include "skydata/ConfigStore.h"

#include "platform/RunTimeError.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace skydata;

namespace {

// Gives each test an empty store and its own folder, and removes both again afterwards.
class ConfigStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing here as well as in TearDown means a test starts empty even if an earlier test
        // ended abnormally.
        ClearConfig();
        // The process id in the folder name keeps test processes running at the same time out of
        // each other's files.
        dir_ = fs::temp_directory_path() / ("zu_configstore_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ClearConfig();
        // -1 switches off the failure injected by FailedSaveRaisesAndKeepsTheOldFile, even when
        // that test stopped at a failed assertion.
        platform::SetWriteFailureAfterBytesForTest(-1);
        // Owner rights are added back to the folder first so that remove_all can delete whatever a
        // test left inside it.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    // Replaces the store's whole text as it stands, so tests can feed damaged or hand-made text
    // that no writer would produce.
    static void SetText(const std::string& text) { ConfigStore().ConfigText = text; }
    fs::path dir_;
};

// A key that is present with an empty value is a value, not an absence: false, 0 and "" come back
// even though each default differs.
TEST_F(ConfigStoreTest, EmptyValueReadsAsFalseZeroAndEmptyNotAsDefault) {
    SetText("[b][/b]\r\n[d][/d]\r\n[l][/l]\r\n[i][/i]\r\n[s][/s]\r\n[f][/f]\r\n");
    EXPECT_FALSE(ReadConfigBool("b", true));
    EXPECT_EQ(ReadConfigDouble("d", 7), 0);
    EXPECT_EQ(ReadConfigLong("l", 7), 0);
    EXPECT_EQ(ReadConfigInt("i", 7), 0);
    EXPECT_EQ(ReadConfigSingle("f", 7), 0);
    EXPECT_EQ(ReadConfigString("s", "x"), "");
}

// An absent key hands back the default untouched, blanks included, and ReadConfigValue tells
// absence apart with an empty optional.
TEST_F(ConfigStoreTest, AbsentKeyGivesTheDefaultAsGiven) {
    SetText("[other]1[/other]\r\n");
    EXPECT_TRUE(ReadConfigBool("b", true));
    EXPECT_EQ(ReadConfigDouble("d", 7.5), 7.5);
    EXPECT_EQ(ReadConfigLong("l", -3), -3);
    EXPECT_EQ(ReadConfigInt("i", 12), 12);
    EXPECT_EQ(ReadConfigString("s", "  padded  "), "  padded  ");
    EXPECT_FALSE(ReadConfigValue("s").has_value());
}

// Only the word true, in any letter case and with blanks around it, reads as true. "1", "-1" and
// "yes" read as false.
TEST_F(ConfigStoreTest, BooleanForms) {
    struct Case {
        const char* value;
        bool expected;
    };
    const Case cases[] = {{" TRUE ", true}, {"true", true}, {"True", true}, {"1", false},
                          {"-1", false},    {"yes", false}, {"", false},    {"false", false}};
    for (const Case& c : cases) {
        SetText(std::string("[k]") + c.value + "[/k]\r\n");
        // The default passed is the opposite of the expected result, so a reader that fell back to
        // its default would fail the check.
        EXPECT_EQ(ReadConfigBool("k", !c.expected), c.expected) << '"' << c.value << '"';
    }
}

// Whole-number readers round ties to even, so 2.5 gives 2 and 3.5 gives 4. They read only a
// leading number: "12abc" gives 12, "abc" gives 0, and ".5" gives 0 because 0.5 rounds to even.
TEST_F(ConfigStoreTest, WholeNumbersRoundHalvesToEven) {
    struct Case {
        const char* value;
        std::int32_t expected;
    };
    const Case cases[] = {{"2.5", 2},  {"3.5", 4},   {"-2.5", -2}, {"-3.5", -4}, {"2.4999", 2},
                          {" 7", 7},   {"1e3", 1000}, {"abc", 0},   {"12abc", 12}, {".5", 0}};
    for (const Case& c : cases) {
        SetText(std::string("[k]") + c.value + "[/k]\r\n");
        EXPECT_EQ(ReadConfigLong("k", 99), c.expected) << c.value;
        EXPECT_EQ(ReadConfigInt("k", 99), c.expected) << c.value;
    }
}

// A number too large for the reader's type counts as absent and gives the default. 40000 fails
// ReadConfigInt but passes ReadConfigLong. A value too small to represent gives 0, not the
// default.
TEST_F(ConfigStoreTest, NumbersOutOfTheirTypeReadAsAbsent) {
    SetText("[i]40000[/i]\r\n[l]3000000000[/l]\r\n[f]1e39[/f]\r\n[d]1e400[/d]\r\n[tiny]1e-400[/tiny]\r\n");
    EXPECT_EQ(ReadConfigInt("i", 5), 5);
    EXPECT_EQ(ReadConfigLong("i", 5), 40000);
    EXPECT_EQ(ReadConfigLong("l", 5), 5);
    EXPECT_EQ(ReadConfigSingle("f", 5), 5);
    EXPECT_EQ(ReadConfigDouble("d", 5), 5);
    EXPECT_EQ(ReadConfigDouble("tiny", 5), 0);
}

// Keys are matched whole: "[mfont10]" is never taken as an entry of "mfont1", and the prefix
// "mfont" finds nothing.
TEST_F(ConfigStoreTest, KeyWithSuffixNeverMatchesTheShorterKey) {
    ClearConfig();
    WriteConfigString("mfont10", "ten");
    WriteConfigString("mfont1", "one");
    EXPECT_EQ(ReadConfigString("mfont1", ""), "one");
    EXPECT_EQ(ReadConfigString("mfont10", ""), "ten");
    EXPECT_EQ(ReadConfigString("mfont", "none"), "none");
}

// A value holding CR LF pairs reads back whole. The entry written after it checks that the value
// does not run into the next entry.
TEST_F(ConfigStoreTest, MultiLineValueComesBackWhole) {
    const std::string value = "y<; 1<; 2<;a<; 255<; 60<; 1\r\ny<; 3<; 4<;b [x]<; 0<; 60<; 2\r\n";
    WriteConfigString("PointData", value);
    WriteConfigString("DLine", "");
    EXPECT_EQ(ReadConfigString("PointData", ""), value);
}

// Tags of another key inside a value belong to that value. The real entry of lat is still found
// after it.
TEST_F(ConfigStoreTest, ValueHoldingAnotherKeysTagsCannotHijackIt) {
    WriteConfigString("nobsname", "site[lat]99[/lat]");
    WriteConfigDouble("lat", 35.82);
    EXPECT_EQ(ReadConfigString("nobsname", ""), "site[lat]99[/lat]");
    EXPECT_DOUBLE_EQ(ReadConfigDouble("lat", 0), 35.82);
}

// The writer puts a blank after the bracket of the key's own closing tag, so the value reads back
// changed by that one blank rather than cut short.
TEST_F(ConfigStoreTest, ValueHoldingItsOwnClosingTagStillReadsBack) {
    WriteConfigString("nobsname", "a[/nobsname]b");
    WriteConfigDouble("lat", 1);
    EXPECT_EQ(ReadConfigString("nobsname", ""), "a[ /nobsname]b");
    EXPECT_EQ(ReadConfigDouble("lat", 0), 1);
}

// The key's own opening tag inside its value is broken up the same way, with a blank after the
// bracket.
TEST_F(ConfigStoreTest, ValueHoldingItsOwnOpeningTagStillReadsBack) {
    WriteConfigString("nobsname", "a[nobsname]b");
    WriteConfigDouble("lat", 1);
    EXPECT_EQ(ReadConfigString("nobsname", ""), "a[ nobsname]b");
    EXPECT_EQ(ReadConfigDouble("lat", 0), 1);
}

// A line cut off after its opening tag must not pair with the closing tag of a later entry of the
// same key.
TEST_F(ConfigStoreTest, StrayOpeningTagSwallowsNoEntryAfterIt) {
    // A line cut off after its tag, before the real entry of its key.
    for (const char* stray : {"[SD5]\r\n", "[SD5]-10000 :; 3 :;\r\n", "[SD5][SD5]\r\n"}) {
        SetText(std::string(stray) + "[SD1]a[/SD1]\r\n[SD2]b[/SD2]\r\n[SD5]e[/SD5]\r\n[SD6]f[/SD6]\r\n");
        EXPECT_EQ(ReadConfigString("SD1", "-"), "a") << stray;
        EXPECT_EQ(ReadConfigString("SD2", "-"), "b") << stray;
        EXPECT_EQ(ReadConfigString("SD5", "-"), "e") << stray;
        EXPECT_EQ(ReadConfigString("SD6", "-"), "f") << stray;
    }
}

// Blank lines do not count as outside text, but junk, an unclosed last entry or a stray tag line
// does.
TEST_F(ConfigStoreTest, TextOutsideTheEntries) {
    const struct {
        const char* text;
        bool outside;
    } cases[] = {
        {"", false},
        {"\r\n \r\n", false},
        {"[a]1[/a]\r\n[b]2[/b]\r\n\r\n", false},
        {"[a]x [c]y[/c] z[/a]", false},                // tags inside a value are the value's
        {"junk\r\n[a]1[/a]\r\n", true},
        {"[a]1[/a]\r\n[b]2\r\n", true},               // cut off at the end
        {"[a]1[/a]\r\n[SD5]\r\n[b]2[/b]\r\n", true},  // a stray line between
        {"no entry at all", true},
    };
    for (const auto& c : cases) EXPECT_EQ(HasTextOutsideEntries(c.text), c.outside) << c.text;
}

// Text after the last entry that is the start of one more entry of a key
// the file has (cut off), as against anything else there.
TEST_F(ConfigStoreTest, AnEntryCutOffAtTheEnd) {
    // With whole set, the key must equal one of the file's keys. Otherwise it need only be the
    // start of one, as in a tag cut off partway.
    const auto known = [](std::string_view key, bool whole) {
        for (std::string_view k : {"lat", "lon", "name"})
            if (whole ? key == k : k.starts_with(key)) return true;
        return false;
    };
    const struct {
        const char* what;
        const char* text;
        bool cut;
    } cases[] = {
        {"whole", "[lat]1[/lat]\r\n", false},
        {"in the opening tag", "[lat]1[/lat]\r\n[lo", true},
        {"after the opening bracket", "[lat]1[/lat]\r\n[", true},
        {"after the opening tag", "[lat]1[/lat]\r\n[lon]", true},
        {"in the value", "[lat]1[/lat]\r\n[name]Ko", true},
        {"in the closing tag", "[lat]1[/lat]\r\n[name]x[/na", true},
        {"the only entry", "[lat]3", true},
        {"the tag of no key of the file", "[lat]1[/lat]\r\n[foo]bar", false},
        {"a piece of no key of the file", "[lat]1[/lat]\r\n[x", false},
        {"a line after the cut value", "[lat]1[/lat]\r\n[name]x\r\ny", false},
        {"other text", "[lat]1[/lat]\r\njunk", false},
        {"a bracket in a tag's key", "[lat]1[/lat]\r\n[la[t", false},
    };
    // Only a tail that starts an entry of a known key, and is cut anywhere before its closing tag
    // ends, counts as a cut entry. A line after the cut value, an unknown key or a bracket inside
    // the key does not.
    for (const auto& c : cases) EXPECT_EQ(EndsInACutEntry(c.text, known), c.cut) << c.what;
}

// lat has no closing tag and lon's closing tag stands before its opening tag, so both read as
// absent. tz, whose tags sit inside lon's unclosed value, still reads as 9.
TEST_F(ConfigStoreTest, DamagedEntriesReadAsAbsent) {
    // lat lacks its closing tag; lon's closing tag stands before its opening tag.
    SetText("[/lon]\r\n[lat]35\r\n[lon]128[tz]9[/tz]\r\n[name]x[/name]\r\n");
    EXPECT_EQ(ReadConfigDouble("lat", -1), -1);
    EXPECT_EQ(ReadConfigDouble("lon", -1), -1);
    EXPECT_EQ(ReadConfigDouble("tz", -1), 9);
    EXPECT_EQ(ReadConfigString("name", ""), "x");
}

// When a key has two entries, the first one is read.
TEST_F(ConfigStoreTest, FirstEntryOfAKeyWins) {
    SetText("[k]1[/k]\r\n[k]2[/k]\r\n");
    EXPECT_EQ(ReadConfigLong("k", 0), 1);
}

// Many keys, each twice, in short entries (more than the index makes room
// for at first) and under a hold: every key still reads its first value,
// and a key of none reads its default.
TEST_F(ConfigStoreTest, FirstEntryOfEachOfManyKeysWins) {
    // The second pass writes k + kKeys, so reading k shows that the first entry won. Keys are
    // sampled in steps of 997, plus the last key.
    constexpr int kKeys = 20000;
    const auto key_of = [](int k) {
        std::string key = "k";
        key += std::to_string(k);
        return key;
    };
    std::string text;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < kKeys; ++k) {
            text.append("[").append(key_of(k)).append("]").append(std::to_string(k + pass * kKeys));
            text.append("[/").append(key_of(k)).append("]");
        }
    }
    SetText(text);
    for (const bool held : {false, true}) {
        std::optional<ConfigTextUnchanged> hold;
        // The same reads are checked once without a ConfigTextUnchanged hold and once with one
        // alive.
        if (held) hold.emplace();
        for (int k = 0; k < kKeys; k += 997) EXPECT_EQ(ReadConfigLong(key_of(k), -1), k) << k;
        EXPECT_EQ(ReadConfigLong(key_of(kKeys - 1), -1), kKeys - 1);
        // k20000 was never written, and "k", which begins every key, is not itself a key, so both
        // give the default.
        EXPECT_EQ(ReadConfigLong(key_of(kKeys), -1), -1);
        EXPECT_EQ(ReadConfigLong("k", -1), -1);
    }
}

// Reads follow each replacement of the text and each clear.
TEST_F(ConfigStoreTest, IndexFollowsChangesOfTheText) {
    SetText("[k]1[/k]\r\n");
    EXPECT_EQ(ReadConfigLong("k", 0), 1);
    SetText("[k]2[/k]\r\n");
    EXPECT_EQ(ReadConfigLong("k", 0), 2);
    ClearConfig();
    EXPECT_EQ(ReadConfigLong("k", 0), 0);
}

// Numbers are written with a blank in place of a plus sign and bools as true or false. A Single is
// written as the Double text of the float, so 0.28f shows its binary tail and still reads back as
// exactly 0.28f.
TEST_F(ConfigStoreTest, WritersProduceThePlainNumberText) {
    WriteConfigDouble("mfov", 60);
    WriteConfigDouble("lon", -127.5);
    WriteConfigBool("viewstar", true);
    WriteConfigBool("viewalt", false);
    WriteConfigSingle("AirExCoff", 0.28f);
    WriteConfigLong("findcolor", 65535);
    WriteConfigInt("oldequ", -2);
    EXPECT_EQ(ConfigStore().ConfigText,
              "[mfov] 60[/mfov]\r\n[lon]-127.5[/lon]\r\n[viewstar]true[/viewstar]\r\n[viewalt]false[/viewalt]\r\n"
              "[AirExCoff] .280000001192093[/AirExCoff]\r\n[findcolor] 65535[/findcolor]\r\n[oldequ]-2[/oldequ]\r\n");
    EXPECT_EQ(ReadConfigSingle("AirExCoff", 0), 0.28f);
}

// Non-negative values start with a blank and negative ones with a minus sign; -0 prints as " 0"
// and a leading zero is dropped. Up to 15 significant digits are shown, so 1/3 prints 15 threes.
// Exponent form is used from 1E-05 down and from 1E+15 up, with at least two exponent digits.
TEST_F(ConfigStoreTest, PlainNumberTextForms) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, " 0"},
        {-0.0, " 0"},
        {1, " 1"},
        {-1, "-1"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {128.46, " 128.46"},
        {2460000.5, " 2460000.5"},
        {1826.25, " 1826.25"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-0.000012345, "-1.2345E-05"},
        {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
        {1.5e20, " 1.5E+20"},
        {1.0 / 3.0, " .333333333333333"},
        {2.0 / 3.0, " .666666666666667"},
        {1e300, " 1E+300"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatPlainNumber(c.value), c.text) << c.value;
}

// Singles get seven significant digits, so 12345678 becomes " 1.234568E+07".
TEST_F(ConfigStoreTest, PlainNumberTextOfASingleHasSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.03f, " .03"},   {8.1f, " 8.1"},          {-1.46f, "-1.46"},   {0, " 0"},
                          {1234567.f, " 1234567"}, {12345678.f, " 1.234568E+07"}, {1e-5f, " 1E-05"},
                          {0.28f, " .28"},   {-0.3f, "-.3"}};
    for (const Case& c : cases) EXPECT_EQ(FormatPlainNumberSingle(c.value), c.text) << c.value;
    // The Double text of the same Single shows the float's binary tail.
    EXPECT_EQ(FormatPlainNumber(0.03f), " .0299999993294477");
}

// Parsing skips leading blanks and tabs, takes D as an exponent letter and stops at the first
// character that does not fit. An exponent with no digits is ignored, so "1e" gives 1.
// ParsePlainNumber gives no value on overflow but gives 0 on underflow.
TEST_F(ConfigStoreTest, PlainNumberParse) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{" 60", 60},         {"-127.5", -127.5}, {" .280000001192093", 0.280000001192093},
                          {"1E-05", 1e-5},     {"1.5D+3", 1500},    {"+4", 4},
                          {"  \t12x", 12},     {"1e", 1},           {"1e+", 1},
                          {"-", 0},            {".", 0},            {"", 0},
                          {"abc", 0},          {"3.", 3},           {"0.000e999", 0},
                          {"1,5", 1},          {"1 2", 1}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(PlainNumberOrZero(c.text), c.value) << c.text;
    EXPECT_FALSE(ParsePlainNumber("1e309").has_value());
    EXPECT_FALSE(ParsePlainNumber("-99999999999999999999e300").has_value());
    EXPECT_EQ(ParsePlainNumber("0.0001e-330").value(), 0);
}

// Whole numbers are what the store writes; the rest is text the readers
// take as 0 or as absent.
TEST_F(ConfigStoreTest, WholePlainNumbers) {
    // A whole plain number may have blanks or CR LF around it, but any other trailing text, hex
    // notation, a doubled sign, an exponent with no digits or an overflow makes it not whole.
    for (const char* text : {" 60", "-127.5", " .28", "1E-05", "1.5D+3", "+4", "3.", "\r\n 12 \t", "0.000e999"}) {
        EXPECT_TRUE(IsWholePlainNumber(text)) << text;
    }
    for (const char* text : {"abc", "x", "", " ", "-", ".", "1e", "1e+", "12x", "1,5", "1 2", "1E+400", "-1e309",
                             "0x10", "--1"}) {
        EXPECT_FALSE(IsWholePlainNumber(text)) << text;
    }
}

TEST_F(ConfigStoreTest, NumbersRoundTripThroughTheirText) {
    const double doubles[] = {128.46, -35.82, 2460000.5, 1e-7, 6.02214076e23, 0.1, -1826.25, 1013.25};
    // Fifteen digits do not always give back the exact double, so EXPECT_DOUBLE_EQ allows a few
    // units in the last place. The Single values must come back exactly.
    for (double d : doubles) EXPECT_DOUBLE_EQ(PlainNumberOrZero(FormatPlainNumber(d)), d) << d;
    const float singles[] = {0.28f, 8.5f, 3.0f, 1e-3f, 7.1f, -0.3f, 123456.7f};
    for (float f : singles) EXPECT_EQ(static_cast<float>(PlainNumberOrZero(FormatPlainNumber(f))), f) << f;
}

// A missing file leaves the store holding a single blank, so every read gives its default.
TEST_F(ConfigStoreTest, MissingFileGivesOneBlankAndDefaults) {
    SetText("[k]1[/k]\r\n");
    EXPECT_EQ(LoadConfigFile(dir_ / "none.cfg"), ConfigFileStatus::Missing);
    EXPECT_EQ(ConfigStore().ConfigText, " ");
    EXPECT_EQ(ReadConfigLong("k", 5), 5);
}

// A path in a missing folder, a folder, binary bytes or a file without read permission each leave
// the old text in place.
TEST_F(ConfigStoreTest, UnreadableOrDamagedFileLeavesTheStoreAlone) {
    SetText("[k]1[/k]\r\n");
    EXPECT_EQ(LoadConfigFile(dir_ / "no_such_folder" / "x.cfg"), ConfigFileStatus::Unreadable);
    EXPECT_EQ(LoadConfigFile(dir_), ConfigFileStatus::Unreadable);  // a folder
    // The length is given because the bytes hold NULs, which would end a C string early.
    ASSERT_TRUE(platform::WriteFileBytesAtomic(dir_ / "junk.cfg", std::string("\x89PNG\r\n\x1a\n\0\0[[[", 12)));
    EXPECT_EQ(LoadConfigFile(dir_ / "junk.cfg"), ConfigFileStatus::Damaged);
    // A process running as root ignores permission bits, so the locked-file case runs only for
    // other users.
    if (::geteuid() != 0) {
        ASSERT_TRUE(platform::WriteFileBytesAtomic(dir_ / "locked.cfg", "[k]2[/k]\r\n"));
        fs::permissions(dir_ / "locked.cfg", fs::perms::none);
        EXPECT_EQ(LoadConfigFile(dir_ / "locked.cfg"), ConfigFileStatus::Unreadable);
    }
    EXPECT_EQ(ConfigStore().ConfigText, "[k]1[/k]\r\n");
}

// An empty file loads successfully and replaces the earlier text, so old keys read as their
// defaults.
TEST_F(ConfigStoreTest, EmptyFileIsAnEmptyStore) {
    ASSERT_TRUE(platform::WriteFileBytesAtomic(dir_ / "empty.cfg", ""));
    SetText("[k]1[/k]\r\n");
    EXPECT_EQ(LoadConfigFile(dir_ / "empty.cfg"), ConfigFileStatus::Loaded);
    EXPECT_EQ(ReadConfigLong("k", 5), 5);
}

// Saving converts the text to code page 949 bytes and ends the file with one more CR LF. Loading
// converts the bytes back.
TEST_F(ConfigStoreTest, KoreanTextIsCodePage949OnDiskBothWays) {
    WriteConfigString("nobsname", "고령");
    SaveConfigFile(dir_ / "k.cfg");
    EXPECT_EQ(platform::ReadFileBytes(dir_ / "k.cfg").value_or("<none>"),
              "[nobsname]\xB0\xED\xB7\xC9[/nobsname]\r\n\r\n");
    ClearConfig();
    EXPECT_EQ(LoadConfigFile(dir_ / "k.cfg"), ConfigFileStatus::Loaded);
    EXPECT_EQ(ReadConfigString("nobsname", ""), "고령");
}

TEST_F(ConfigStoreTest, FailedSaveRaisesAndKeepsTheOldFile) {
    WriteConfigString("a", "old");
    SaveConfigFile(dir_ / "s.cfg");
    ClearConfig();
    WriteConfigString("a", "new and longer");
    // The write is made to fail after 4 bytes, partway through the new content.
    platform::SetWriteFailureAfterBytesForTest(4);
    EXPECT_THROW(SaveConfigFile(dir_ / "s.cfg"), platform::RunTimeError);
    platform::SetWriteFailureAfterBytesForTest(-1);
    // After the failed save, the file still holds exactly what the first save wrote.
    EXPECT_EQ(platform::ReadFileBytes(dir_ / "s.cfg").value_or("<none>"), "[a]old[/a]\r\n\r\n");
    EXPECT_THROW(SaveConfigFile(dir_ / "no_such_folder" / "s.cfg"), platform::RunTimeError);
}

// A file padded with a great many entries of other keys (megabytes of them)
// reads its own entries as a small one does, whether the padding stands
// before, after or around damaged entries: the entries are walked tag by tag
// while each opening tag meets a tag of its key, and over the list of tags
// from the first one that does not.
TEST_F(ConfigStoreTest, APaddedFileReadsAsItsEntriesSay) {
    std::string padding;
    constexpr int kPadding = 200000;
    for (int i = 0; i < kPadding; ++i) {
        const std::string n = std::to_string(i);
        padding += "[note" + n + "] " + n + "[/note" + n + "]\r\n";
    }
    const std::string own = "[lat] 35.5[/lat]\r\n[lon] 128[/lon]\r\n[lat] 1[/lat]\r\n";
    const struct {
        const char* what;
        std::string damaged;  // between the padding and the file's own entries
        std::string tail;
    } cases[] = {
        {"no damage", "", ""},
        {"a stray opening tag", "[SD5]\r\n", ""},
        {"a doubled opening tag", "[SD5][SD5]\r\n", ""},
        {"another key's tags in a value", "[name]a [x]b[/x] c[/name]\r\n", ""},
        {"a closing tag before its opening one", "[/tz]\r\n[tz]9\r\n", "[tz]8[/tz]\r\n"},
    };
    // Each kind of damage is tried both with the padding before the file's own entries and with it
    // after them.
    for (const auto& c : cases) {
        for (const bool padding_first : {true, false}) {
            const std::string text =
                padding_first ? padding + c.damaged + own + c.tail : c.damaged + own + padding + c.tail;
            SetText(text);
            EXPECT_EQ(ReadConfigDouble("lat", 0), 35.5) << c.what;
            EXPECT_EQ(ReadConfigDouble("lon", 0), 128) << c.what;
            EXPECT_EQ(ReadConfigLong("note0", -1), 0) << c.what;
            EXPECT_EQ(ReadConfigLong("note" + std::to_string(kPadding - 1), -1), kPadding - 1) << c.what;
            if (c.damaged.starts_with("[name]")) {
                EXPECT_EQ(ReadConfigString("name", ""), "a [x]b[/x] c") << c.what;
            }
            if (!c.tail.empty()) {
                EXPECT_EQ(ReadConfigLong("tz", 0), 8) << c.what;
            }
            const std::vector<ConfigEntry> entries = ParseConfigEntries(text);
            // The three own entries are lat, lon and lat again. A name entry with tags in its
            // value adds one, and the tail adds a tz entry.
            const std::size_t own_entries = 3 + (c.damaged.starts_with("[name]") ? 1 : 0) + (c.tail.empty() ? 0 : 1);
            EXPECT_EQ(entries.size(), kPadding + own_entries) << c.what;
            // Only the stray tag lines and the closing tag placed before its opening tag leave
            // text outside the entries. Tags inside the name value do not.
            const bool stray = c.damaged.starts_with("[SD5]") || c.damaged.starts_with("[/tz]");
            EXPECT_EQ(HasTextOutsideEntries(text), stray) << c.what;
            EXPECT_FALSE(EndsInsideAnEntry(text)) << c.what;
        }
    }
}

TEST_F(ConfigStoreTest, ParserStaysLinearOnHostileText) {
    // 200 000 opening tags without closing tags, and as many stray brackets.
    std::string text;
    // The 200000 opening tags use only 50 keys, k0 to k49, none of them ever closed, and each is
    // followed by a stray bracket.
    for (int i = 0; i < 200000; ++i) text += "[k" + std::to_string(i % 50) + "]x[";
    text += "[ok]1[/ok]\r\n";
    SetText(text);
    EXPECT_EQ(ReadConfigLong("ok", 0), 1);
    // No entry of k1 is ever closed, so it reads as absent.
    EXPECT_EQ(ReadConfigLong("k1", -1), -1);
}

}  // namespace
