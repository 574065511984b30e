/*
 * Exercises loading and saving of chart files and of "Default.cfg" on real files in a temporary
 * folder named after the process. The fixture resets every global module before and after each
 * test, fixes "today" through the TodayJD hook, and records each message as "title|text" so that
 * tests can compare whole message lists. The tests cover round trips, version rules, range repair,
 * damaged and overlong values with their notices, numbered backups, links and special files at the
 * settings name, and files refused as no settings file. ResetAll must run before a test sets
 * values, because it replaces the hooks and clears the recorded messages.
 */
#include "skydata/Settings.h"

#include "astro/JulianDay.h"
#include "platform/Fakes.h"
#include "platform/RunTimeError.h"
#include "platform/TextFile.h"
#include "skydata/ConfigStore.h"
#include "skydata/DrawnLine.h"
#include "skydata/MapPoint.h"
#include "skydata/PathBodies.h"
#include "skydata/SettingsFaults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;
using namespace skydata;

namespace {

// 2008-05-20 0 h local time (Meeus ch. 7: JD 2454606.5).
constexpr double kToday = 2454606.5;

// Fixture shared by every test here. Each test gets a clean folder and freshly reset module state,
// so values set by one test cannot leak into the next.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        // The process id keeps concurrent runs of this binary apart. Within one run, TearDown
        // removes the folder, so each test finds it empty.
        dir_ = fs::temp_directory_path() / ("zu_settings_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Resetting again on the way out leaves no hook pointing at this fixture's messages_ once
        // the fixture object is gone.
        ResetAll();
        fs::remove_all(dir_);
    }
    void ResetAll() {
        ResetSettingsModule();
        ResetMapPointModule();
        ResetDrawnLineModule();
        ResetPathModule();
        ResetStartupTables();
        ClearConfig();
        // The hooks are set after every module reset, so the fixed day and the message capture are
        // what each test starts with.
        SettingsHooks& hooks = SettingsModule().Hooks;
        // A fixed day makes every default derived from today exact: CurrentJD, and the track's
        // start and end (today and today + 30).
        hooks.TodayJD = [] { return kToday; };
        hooks.ShowMessage = [this](const std::string& title, const std::string& text) {
            messages_.push_back(title + "|" + text);
        };
        // Clearing comes last, so a ResetAll in the middle of a test also drops the messages of
        // its earlier steps.
        messages_.clear();
    }
    void WriteFile(const std::string& name, const std::string& utf8) {
        ASSERT_TRUE(platform::WriteTextFile(dir_ / name, utf8));
    }
    // An unreadable file reads as "?", which differs from any expected text, so the test fails on
    // a comparison instead of on an empty optional.
    std::string FileText(const std::string& name) { return platform::ReadTextFile(dir_ / name).value_or("?"); }
    // Loads text as "Default.cfg" of a fresh folder over the values
    // change_in_force sets: key alone is damaged, takes its default and is
    // named by caption in the message, and the file's bytes (returned) are
    // kept as "Default.cfg.bak" by the first write.
    std::optional<std::string> LoadDamagedDefaultFile(const std::string& text, const std::string& key,
                                                      const std::string& caption,
                                                      const std::function<void()>& change_in_force,
                                                      const std::function<bool()>& has_default) {
        // The folder is rebuilt for each call, so no earlier backup exists and the first backup
        // name, "Default.cfg.bak", is the one expected below.
        ResetAll();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteFile("Default.cfg", text);
        // These are the file's bytes as they lie on disk, read before any load or save, and the
        // backup must match them byte for byte.
        std::optional<std::string> bytes = platform::ReadFileBytes(dir_ / "Default.cfg");
        // The in-force values are changed after the reset and before the load. A default seen
        // afterwards then proves that the damaged key was reset, not merely left as it was.
        change_in_force();
        EXPECT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Loaded);
        EXPECT_TRUE(has_default());
        // The undamaged longitude in the same file must still load, so one bad key does not spoil
        // the rest.
        EXPECT_EQ(CurrentSettings().lon, 127);
        EXPECT_EQ(SettingsModule().DamagedKeys, std::vector<std::string>{key});
        EXPECT_EQ(messages_, std::vector<std::string>{
                                 "zu|설정 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸었습니다.\r\n" +
                                 platform::FullName(dir_ / "Default.cfg") + "\r\n항목: " + caption +
                                 "\r\n원래 파일은 이 파일에 저장하기 전에 Default.cfg.bak 파일로 남겨 둡니다."});
        // Loading only names the backup. Nothing is written until the save that follows.
        EXPECT_FALSE(fs::exists(dir_ / "Default.cfg.bak"));
        EXPECT_TRUE(SaveDefaultSettings(dir_));
        // Compared as a truth: a failure would print megabytes.
        EXPECT_TRUE(platform::ReadFileBytes(dir_ / "Default.cfg.bak") == bytes);
        return bytes;
    }
    fs::path dir_;
    std::vector<std::string> messages_;
};

// Gives every setting a value other than its default.
void ChangeEverySetting() {
    SettingsSnapshot& s = CurrentSettings();
    s.fwidth = 9000;
    s.fheight = 6000;
    s.fstate = 2;
    s.ViewCenterX = 123.25;
    s.ViewCenterY = -12.5;
    s.ViewFOV = 95.5;
    s.ViewCoordSys = "e";
    s.MapRotation = 33.3;
    s.lon = -127.5;
    s.lat = -33.9;
    s.timezone = -2.5;
    s.timezone2 = -3.5;
    s.nobsname = "보현산 천문대";
    s.summertime = true;
    s.RealTimeMode = true;
    s.CurrentJD = 2451545.25;
    s.drawhorizon = false;
    s.viewalt = true;
    s.viewequ = false;
    s.viewecl = false;
    s.viewgalequ = false;
    s.milkyway = true;
    s.showground = false;
    s.spotstar = true;
    s.viewspt = true;
    s.viewstar = false;
    s.vmlimit = 7.25;
    s.sf = 1.3f;
    s.viewsn = true;
    s.viewbayer = false;
    s.viewbayerlimit = 4.1f;
    s.viewflam = true;
    s.viewnamelimit = 2.2f;
    s.viewstarname1 = true;
    s.viewstarname2 = false;
    s.drawnonstellar = false;
    s.vmnonstellar = 11.3f;
    s.viewconstline = false;
    s.viewconstlinee = true;
    s.viewoldmap = true;
    s.boldline = true;
    s.viewcboundary = true;
    s.viewconstname = false;
    s.viewconstnamee = true;
    s.viewoldmapname = true;
    s.viewcname = true;
    s.cpolar = true;
    s.ipsoodo = true;
    s.oldequ = 2;
    s.viewconstar = 1;
    s.viewplanet = false;
    s.psystem = false;
    s.drawcomet = false;
    s.drawasteroid = false;
    s.cometlimit = 10.7f;
    s.asteroidlimit = 12.1f;
    s.viewshadow = true;
    s.CenterCross = true;
    s.calcprecession = false;
    s.calcpropermotion = false;
    s.viewcmark = true;
    s.viewccircle = true;
    s.findcolor = 255;
    s.fcircle00 = "2.5";
    s.fcircle01 = "F:파인더";
    s.fcircle10 = "0.5";
    s.fcircle11 = "T:망원경 [시야]";
    s.liveskycolor = true;
    s.inmoonlight = true;
    s.underhorizon = 1;
    s.groundcol = 1234567;
    s.juchon = false;
    s.rotateang = 2.5;
    s.starnamelang = 2;
    s.StarAutoMag = true;
    s.PNameLang = 4;
    s.AtmoEff = false;
    s.ShowToolBar = false;
    s.TransPlanet = true;
    s.MagControl = -0.7f;
    s.drawcuscat0 = true;
    s.drawcuscat1 = true;
    s.usercatfile0 = "/home/별/하나.UC";
    s.usercatfile1 = "/tmp/two.UC";
    s.usercatfile0is = true;
    s.usercatfile1is = true;
    s.fsetstr = {std::string("E100N200"), std::string("AOriAUMa"), std::string(""), std::string("AOri")};
    s.AirEx = true;
    s.AirExCoff = 0.35f;
    s.UserDeltaT = true;
    s.DeltaT = 65.5;
    s.Refraction = false;
    s.Pressure = 990.5;
    s.Temperature = -10;
    s.DSONAME = 3;
    s.ViewS2kLimit = 8.4f;
    s.S2kName = 1;
    s.MirrorHorizon = true;
    s.MirrorVertical = true;
    s.LimitCometDisp = false;
    s.LimitCometRange = 100.5;
    s.ViewPath = false;
    s.MapRefreshRate = 30;

    StyleTables& t = StartupTables().Styles;
    for (int i = 0; i < kLineColorCount; ++i) t.LineColorTable[i] = 1000 + i;
    for (int i = 0; i < kLayerStyleCount; ++i) {
        t.LayerStyle[i] = FontStyle{"맑은 고딕", 10 + i, 2000 + i, true, true};
    }
    for (int i = 0; i < kGridFontCount; ++i) t.GridFontTable[i] = FontStyle{"Arial", 20 + i, 0, true, true};
    for (int i = 0; i < kTwilightColorCount; ++i) t.TwilightColors[i] = 3000 + i;
    for (int i = 0; i < kSpectralColorCount; ++i) t.SpectralColors[i] = 4000 + i;

    AddMapPoint(10.5, 20.25, 3, 45, "표지 1", 255);
    // The name holds "<;", the field separator of the point list. The round-trip test expects it
    // back as "a< ;b", so the separator inside a name does not survive unchanged.
    AddMapPoint(200, -30, 5, 0.28f, "a<;b", 65280);
    AddDrawnLine(1, 2, 3, 4, 16711680, "선 하나");

    PathSettings& p = PathModule().Settings;
    p = PathSettings{2451000.5, 2451100.5, 21.5, 3, 6, 4, 1, "ND  ", true, false, true};
    // These two body names are checked after reloading the chart file.
    PathModule().PathBodyList = {"P4", "P8"};
}

TEST_F(SettingsTest, FirstStartWithoutAFile) {
    // Every filter starts as "x". If the hook were never called, "x" would remain and the check
    // below would fail, so it proves the load applied unset filters.
    ConstFilterTexts applied = {std::string("x"), std::string("x"), std::string("x"), std::string("x")};
    SettingsModule().Hooks.ApplyConstFilters = [&](const ConstFilterTexts& f) { applied = f; };
    EXPECT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Missing);
    const SettingsSnapshot& s = CurrentSettings();
    EXPECT_EQ(s.nobsname, "고령");
    EXPECT_EQ(s.lon, 128.46);
    EXPECT_EQ(s.lat, 35.82);
    EXPECT_EQ(s.timezone, 9);
    EXPECT_EQ(s.CurrentJD, kToday);
    EXPECT_EQ(s.ViewFOV, 60);
    EXPECT_EQ(s.ViewCenterX, 0);
    EXPECT_EQ(s.ViewCenterY, 28.5);
    EXPECT_EQ(s.ViewCoordSys, "a");
    EXPECT_TRUE(s.viewconstline);
    EXPECT_TRUE(s.viewconstname);
    EXPECT_EQ(s.fwidth, 8145);
    EXPECT_EQ(s.fheight, 7800);
    // No filter key: every constellation is shown.
    for (const auto& f : applied) EXPECT_FALSE(f.has_value());
    EXPECT_EQ(PathModule().Settings.StartJD, kToday);
    // With no file, the track spans 30 days from the fixed today.
    EXPECT_EQ(PathModule().Settings.EndJD, kToday + 30);
    EXPECT_EQ(PathModule().Settings.LabelFlags, "    ");
    EXPECT_TRUE(s.ViewPath);
    EXPECT_TRUE(messages_.empty());
    // No file was read, so the config store holds no text.
    EXPECT_TRUE(ConfigStore().ConfigText.empty());
}

TEST_F(SettingsTest, ChartFileReproducesEveryKeyButTheWindow) {
    // Saved first from the reset state, this file holds every key at its default, to compare with
    // the changed save.
    SaveSettings(dir_ / "defaults.SKY", SettingsWindowKeys::Excluded);
    ChangeEverySetting();
    SaveSettings(dir_ / "a.SKY", SettingsWindowKeys::Excluded);
    const std::string a = FileText("a.SKY");

    // Every entry of the changed snapshot differs from the default one, so a
    // key that did not read back would show in the second save.
    std::map<std::string, std::string> plain;
    for (const ConfigEntry& e : ParseConfigEntries(FileText("defaults.SKY"))) plain[e.Key] = e.Value;
    const std::vector<ConfigEntry> changed = ParseConfigEntries(a);
    // More than 180 entries guards against a save that writes only a few keys, which would pass
    // the comparison loop trivially.
    EXPECT_GT(changed.size(), 180u);
    for (const ConfigEntry& e : changed) {
        if (e.Key == "version") continue;
        const auto it = plain.find(e.Key);
        // Keys that appear only in the changed file, such as the list entries of points and lines,
        // have no default counterpart and are skipped.
        if (it != plain.end()) {
            EXPECT_NE(e.Value, it->second) << e.Key;
        }
    }
    EXPECT_EQ(a.find("[fwidth]"), std::string::npos);

    const SettingsSnapshot before = CurrentSettings();
    ResetAll();
    // A width set before the load must survive it, because chart files are read with the window
    // keys excluded.
    CurrentSettings().fwidth = 5000;
    // Gives the track module a name lookup that finds no comet. The bodies "P4" and "P8" must
    // still read back.
    PathModule().Names.CometIndexOf = [](std::string_view) { return std::nullopt; };
    EXPECT_EQ(LoadSettings(dir_ / "a.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Loaded);
    EXPECT_EQ(CurrentSettings().fwidth, 5000);
    EXPECT_EQ(CurrentSettings().nobsname, "보현산 천문대");
    EXPECT_EQ(CurrentSettings().AirExCoff, 0.35f);
    EXPECT_EQ(CurrentSettings().fsetstr, before.fsetstr);
    EXPECT_EQ(MapPointModule().MapPoints[1].Name, "a< ;b");
    EXPECT_EQ(PathModule().PathBodyList, (std::vector<std::string>{"P4", "P8"}));
    SaveSettings(dir_ / "b.SKY", SettingsWindowKeys::Excluded);
    // Load followed by save reproduces the chart file byte for byte.
    EXPECT_EQ(FileText("b.SKY"), a);
}

TEST_F(SettingsTest, DefaultFileKeepsTheWindowInTwips) {
    CurrentSettings().fwidth = 12000;
    CurrentSettings().fstate = 2;
    ASSERT_TRUE(SaveDefaultSettings(dir_));
    const std::string text = FileText("Default.cfg");
    // An rfind at position 0 tests for a prefix: it returns 0 only when the text begins with this
    // string. So version and the window keys must open the file, in this order.
    EXPECT_EQ(text.rfind("[version]0.841[/version]\r\n[fwidth] 12000[/fwidth]\r\n[fheight] 7800[/fheight]\r\n"
                         "[fstate] 2[/fstate]\r\n[mcenterx] 0[/mcenterx]\r\n",
                         0),
              0u);
    // The file ends with an empty line: the last entry's line end followed by one more.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    ResetAll();
    EXPECT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Loaded);
    EXPECT_EQ(CurrentSettings().fwidth, 12000);
    EXPECT_EQ(CurrentSettings().fstate, 2);
}

// A file without a usable date, and the first start without a file, open on
// today at the site: the date in the site's zone (the standard zone, one hour
// more in summer time), whatever zone the computer keeps.
TEST_F(SettingsTest, MissingDateIsTodayAtTheSite) {
    struct Row {
        const char* name;
        int computer_zone_min;
        int utc_day, utc_hour, utc_minute;  // March 2024
        const char* file;                   // nullptr: no file (first start at 고령, zone 9)
        int site_day;                       // March 2024
    };
    const Row rows[] = {
        {"first start, computer at UTC+14, 21:30 at 고령", 14 * 60, 15, 12, 30, nullptr, 15},
        {"first start, computer at UTC, past midnight at 고령", 0, 15, 15, 30, nullptr, 16},
        {"first start, computer at UTC-10, past midnight at 고령", -10 * 60, 15, 15, 30, nullptr, 16},
        {"site at UTC-5, computer in Korea", 9 * 60, 16, 1, 0, "[timezone2]-5[/timezone2]\r\n", 15},
        {"site at UTC-5 in summer time", 9 * 60, 16, 4, 30,
         "[timezone2]-5[/timezone2]\r\n[summertime]True[/summertime]\r\n", 16},
        {"site at UTC-5 without summer time", 9 * 60, 16, 4, 30, "[timezone2]-5[/timezone2]\r\n", 15},
        {"date out of range", 14 * 60, 15, 12, 30, "[jd]1e12[/jd]\r\n", 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAll();
        // Without the hook, the load takes today from the fake clock of platform::FakeEnv below.
        // Example, row "site at UTC-5 in summer time": 04:30 UTC on the 16th, at -5 + 1 = -4
        // hours, is 00:30 on the 16th at the site. Without summer time it is 23:30 on the 15th.
        SettingsModule().Hooks.TodayJD = nullptr;
        // Removes the previous row's file, so a row without a file really is a first start.
        fs::remove(dir_ / "Default.cfg");
        if (row.file) WriteFile("Default.cfg", row.file);
        platform::FakeEnv env;
        env.clock.zone_min = row.computer_zone_min;
        env.clock.now = platform::ShiftedByMinutes(
            platform::LocalTime{2024, 3, row.utc_day, row.utc_hour, row.utc_minute, 0, 0}, row.computer_zone_min);
        LoadDefaultSettings(dir_);
        EXPECT_EQ(CurrentSettings().CurrentJD, astro::DateToJD(2024, 3, row.site_day, 0, 0, 0));
        // Tracks without dates of their own start on that day.
        EXPECT_EQ(PathModule().Settings.StartJD, CurrentSettings().CurrentJD);
    }
}

// A "Default.cfg" kept in a dotfiles folder and linked into the user folder
// is saved where it is and stays a link; a chart file saved over a link
// replaces the link and leaves what it pointed at alone.
TEST_F(SettingsTest, ALinkedDefaultFileIsWrittenThroughAChartFileReplacesItsLink) {
    fs::create_directories(dir_ / "dotfiles");
    fs::create_directories(dir_ / "user");
    ASSERT_TRUE(platform::WriteTextFile(dir_ / "dotfiles" / "zu.cfg", "[fwidth] 1[/fwidth]\r\n"));
    // A relative target is resolved from the link's own folder, so it reaches dotfiles/zu.cfg.
    fs::create_symlink("../dotfiles/zu.cfg", dir_ / "user" / "Default.cfg");
    CurrentSettings().fwidth = 12000;
    ASSERT_TRUE(SaveDefaultSettings(dir_ / "user"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "user" / "Default.cfg"));
    // The save went through the link into the file it points at.
    EXPECT_NE(FileText("dotfiles/zu.cfg").find("[fwidth] 12000[/fwidth]"), std::string::npos);

    fs::create_symlink(dir_ / "dotfiles" / "zu.cfg", dir_ / "chart.SKY");
    SaveSettings(dir_ / "chart.SKY", SettingsWindowKeys::Excluded);
    // A chart save puts an ordinary file where the link stood.
    EXPECT_FALSE(fs::is_symlink(dir_ / "chart.SKY"));
    // The file the link pointed at still holds the width from the earlier default save.
    EXPECT_NE(FileText("dotfiles/zu.cfg").find("[fwidth] 12000[/fwidth]"), std::string::npos);
    // The chart file leaves out the window keys.
    EXPECT_EQ(FileText("chart.SKY").find("[fwidth]"), std::string::npos);
}

// A "Default.cfg" that is no ordinary file (a named pipe, a folder, a device
// stand-in made in the test's folder, a link to each) starts with the
// defaults, says what stands there, through a link where it leads, and is
// not written at the end. One that is a link leading nowhere (to itself,
// into a folder that does not exist) starts as a first start does and says
// so; the save at the end is tried and fails with its reason, and once the
// folder is there it writes through the link.
TEST_F(SettingsTest, ADefaultFileThatIsNoFileOrALinkToNowhereIsSaidAtStartAndAtTheEnd) {
    const fs::path user = dir_ / "user";
    const fs::path aside = dir_ / "aside";
    const fs::path cfg = user / "Default.cfg";
    enum class End { Left, FailsWithReason };
    struct Row {
        const char* what;
        // make returns false where the special file cannot be created; that row is then skipped
        // with a printed note.
        std::function<bool()> make;  // false: cannot be made here
        const char* said;            // in the second line of the start message
        End end;
    };
    const auto pipe = [](const fs::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; };
    const auto folder = [](const fs::path& at) { return fs::create_directory(at); };
    // The device row needs privileges that the test may lack. Its false return skips the row.
    const auto device = [](const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0; };
    // Makes the special file at "aside" and links the settings name to it, so the message names
    // "aside", where the link leads.
    const auto linked = [&](std::function<bool(const fs::path&)> make) {
        return [=] {
            if (!make(aside)) return false;
            fs::create_symlink(aside, cfg);
            return true;
        };
    };
    const Row rows[] = {
        {"pipe", [&] { return pipe(cfg); }, "은(는) 보통 파일이 아니라 이름 있는 파이프(FIFO)여서 읽을 수 없습니다.", End::Left},
        {"folder", [&] { return folder(cfg); }, "은(는) 보통 파일이 아니라 폴더여서 읽을 수 없습니다.", End::Left},
        {"device", [&] { return device(cfg); }, "은(는) 보통 파일이 아니라 장치여서 읽을 수 없습니다.", End::Left},
        {"link to a pipe", linked(pipe), "aside은(는) 보통 파일이 아니라 이름 있는 파이프(FIFO)여서", End::Left},
        {"link to a folder", linked(folder), "aside은(는) 보통 파일이 아니라 폴더여서", End::Left},
        {"link to a device", linked(device), "aside은(는) 보통 파일이 아니라 장치여서", End::Left},
        {"link to itself",
         [&] {
             // A relative link to its own name forms a loop, so it resolves nowhere.
             fs::create_symlink("Default.cfg", cfg);
             return true;
         },
         "은(는) 링크가 고리를 이루어 가리키는 곳이 없어 읽을 수 없습니다.", End::FailsWithReason},
        {"link into a missing folder",
         [&] {
             // The target's folder does not exist yet. It is created after the loop so that a save
             // can write through this link.
             fs::create_symlink(aside / "Default.cfg", cfg);
             return true;
         },
         "aside/Default.cfg의 폴더가 없어 읽을 수 없습니다.", End::FailsWithReason},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetAll();
        // Each row starts with both folders gone, so the previous row's pipe, folder or link
        // cannot interfere.
        fs::remove_all(user);
        fs::remove_all(aside);
        fs::create_directories(user);
        if (!row.make()) {
            std::printf("(%s left out: mknod needs the superuser)\n", row.what);
            continue;
        }
        // Set to a non-default value so that the check below proves the first-start defaults were
        // loaded.
        CurrentSettings().lat = 10;
        const SettingsLoadStatus status = LoadDefaultSettings(user);
        EXPECT_EQ(CurrentSettings().lat, 35.82) << "the first-start defaults";
        ASSERT_EQ(messages_.size(), 1u);
        const std::string& start = messages_[0];
        if (row.end == End::Left) {
            EXPECT_EQ(start, "zu|설정 파일(Default.cfg)을 읽을 수 없어 기본 설정으로 시작합니다.\r\n" +
                                 platform::NotOrdinaryFileSentence(cfg, platform::FileUse::Read) +
                                 "\r\n이 파일은 프로그램을 마칠 때 덮어쓰지 않습니다.");
            // These rows keep the special file as it is: the save refuses and returns false.
            EXPECT_FALSE(SaveDefaultSettings(user));
        } else {
            // A link leading nowhere loads as a missing file, like a first start, yet it still
            // gets a message.
            EXPECT_EQ(status, SettingsLoadStatus::Missing);
            EXPECT_EQ(start, "zu|설정 파일(Default.cfg)의 링크가 가리키는 곳이 없어 기본 설정으로 시작합니다.\r\n" +
                                 platform::UnreachableLinkSentence(cfg, platform::FileUse::Read));
            // The save at the end is tried and must raise, with the save-time reason in its text.
            // If it returns, the row fails with "saved".
            try {
                SaveDefaultSettings(user);
                ADD_FAILURE() << "saved";
            } catch (const platform::RunTimeError& e) {
                EXPECT_EQ(std::string(e.what()), "설정 파일을 저장할 수 없습니다: " + cfg.string() + "\r\n" +
                                                     platform::UnreachableLinkSentence(cfg, platform::FileUse::Save));
            }
        }
        EXPECT_NE(start.find(platform::FullName(cfg)), std::string::npos) << start;
        EXPECT_NE(start.find(row.said), std::string::npos) << start;
        // symlink_status does not follow the link, so this checks that the name itself, link or
        // special file, was neither removed nor replaced.
        EXPECT_TRUE(fs::exists(fs::symlink_status(cfg)));
        std::error_code ec;
        // is_fifo follows links, so it holds for the pipe and for the link to a pipe only. The
        // error_code overload keeps a link leading nowhere from throwing.
        EXPECT_EQ(fs::is_fifo(cfg, ec), std::string(row.what).find("pipe") != std::string::npos);
    }
    // The missing folder made meanwhile: the end writes through the link.
    fs::create_directories(aside);
    ASSERT_TRUE(SaveDefaultSettings(user));
    EXPECT_TRUE(fs::is_symlink(cfg));
    EXPECT_NE(platform::ReadTextFile(aside / "Default.cfg").value_or("").find("[lat] 35.82[/lat]"), std::string::npos);
}

// The folders of the user's last files live with the window in "Default.cfg":
// a chart file neither carries them nor, when opened, forgets them.
TEST_F(SettingsTest, RememberedFoldersStayInTheDefaultFileOnly) {
    SettingsSnapshot& s = CurrentSettings();
    s.ChartFolder = "/home/별/charts";
    s.PictureFolder = "/home/별/그림";
    s.CatalogFolder = "/srv/lists";
    s.PdfFolder = "/tmp/pdf";
    ASSERT_TRUE(SaveDefaultSettings(dir_));
    SaveSettings(dir_ / "a.SKY", SettingsWindowKeys::Excluded);
    // No key ending in "Folder]" reaches a chart file.
    EXPECT_EQ(FileText("a.SKY").find("Folder]"), std::string::npos);
    EXPECT_NE(FileText("Default.cfg").find("[CatalogFolder]/srv/lists[/CatalogFolder]"), std::string::npos);

    ResetAll();
    EXPECT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Loaded);
    EXPECT_EQ(CurrentSettings().ChartFolder, "/home/별/charts");
    EXPECT_EQ(CurrentSettings().PictureFolder, "/home/별/그림");
    EXPECT_EQ(CurrentSettings().PdfFolder, "/tmp/pdf");
    // Loading a chart file must not clear the folders that "Default.cfg" set.
    EXPECT_EQ(LoadSettings(dir_ / "a.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Loaded);
    EXPECT_EQ(CurrentSettings().CatalogFolder, "/srv/lists");

    // A file written before the folders were kept reads as "none yet".
    ResetAll();
    fs::create_directories(dir_ / "old");
    // Saved from the reset state, where every folder is empty: an empty folder writes no key, as
    // the next check shows.
    ASSERT_TRUE(SaveDefaultSettings(dir_ / "old"));
    EXPECT_EQ(FileText("old/Default.cfg").find("Folder]"), std::string::npos);
    CurrentSettings().PdfFolder = "/left/over";
    EXPECT_EQ(LoadDefaultSettings(dir_ / "old"), SettingsLoadStatus::Loaded);
    // A file without folder keys clears a folder left over in memory, rather than keeping it.
    EXPECT_EQ(CurrentSettings().PdfFolder, "");
}

TEST_F(SettingsTest, KoreanSiteNameIsCodePage949OnDisk) {
    CurrentSettings().nobsname = "소백산";
    SaveSettings(dir_ / "k.SKY", SettingsWindowKeys::Excluded);
    const std::string bytes = platform::ReadFileBytes(dir_ / "k.SKY").value_or("<none>");
    // The name must be on disk as its code page 949 bytes, not as UTF-8. The load below reads it
    // back to the same text.
    EXPECT_NE(bytes.find("[nobsname]\xBC\xD2\xB9\xE9\xBB\xEA[/nobsname]"), std::string::npos);
    ResetAll();
    LoadSettings(dir_ / "k.SKY", SettingsWindowKeys::Excluded);
    EXPECT_EQ(CurrentSettings().nobsname, "소백산");
}

TEST_F(SettingsTest, VersionLogic) {
    // 0.763 without fsetstr3: the Western boundaries follow the figure filter.
    // (A number beside the texts: a file of texts alone is no chart.)
    WriteFile("old.SKY", "[version]0.763[/version]\r\n[fsetstr1]AOriAUMa[/fsetstr1]\r\n[mfov] 60[/mfov]\r\n");
    LoadSettings(dir_ / "old.SKY", SettingsWindowKeys::Excluded);
    EXPECT_EQ(CurrentSettings().fsetstr[3], std::optional<std::string>("AOriAUMa"));
    EXPECT_FALSE(CurrentSettings().fsetstr[0].has_value());
    WriteFile("new.SKY",
              "[version]0.764[/version]\r\n[fsetstr1]AOri[/fsetstr1]\r\n[fsetstr3][/fsetstr3]\r\n[mfov] 60[/mfov]\r\n");
    LoadSettings(dir_ / "new.SKY", SettingsWindowKeys::Excluded);
    EXPECT_EQ(CurrentSettings().fsetstr[3], std::optional<std::string>(""));

    // Old per-point keys alongside a PointData list. Points 0 and 7 have a comment of "y", the
    // second with blanks around it, and point 1 has "n". Which of the two forms is read depends on
    // the version.
    const std::string legacy =
        "[mappoint0cmt]y[/mappoint0cmt]\r\n[mappoint0ra]10.5[/mappoint0ra]\r\n[mappoint0de]-20[/mappoint0de]\r\n"
        "[mappoint0name]001 북극성[/mappoint0name]\r\n[mappoint0shape]3[/mappoint0shape]\r\n"
        "[mappoint1cmt]n[/mappoint1cmt]\r\n[mappoint1ra]50[/mappoint1ra]\r\n"
        "[mappoint7cmt] y [/mappoint7cmt]\r\n[mappoint7size]12[/mappoint7size]\r\n"
        "[PointData]y<; 1<; 2<;new<; 0<; 60<; 1\r\n[/PointData]\r\n";
    WriteFile("808.SKY", "[version]0.808[/version]\r\n" + legacy);
    LoadSettings(dir_ / "808.SKY", SettingsWindowKeys::Excluded);
    const auto& points = MapPointModule().MapPoints;
    // At 0.808 the old keys are read and PointData is ignored. Point 1 ("n") is left out, so 2
    // points remain.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].RA, 10.5);
    EXPECT_EQ(points[0].Dec, -20);
    // The leading "001 " of the stored name is dropped.
    EXPECT_EQ(points[0].Name, "북극성");
    EXPECT_EQ(points[0].Kind, 3);
    // Size and colour absent from the old keys take 60 and 255. Point 7's own size of 12 is kept.
    EXPECT_EQ(points[0].Size, 60);
    EXPECT_EQ(points[0].Color, 255);
    EXPECT_EQ(points[1].Size, 12);

    WriteFile("809.SKY", "[version]0.809[/version]\r\n" + legacy);
    LoadSettings(dir_ / "809.SKY", SettingsWindowKeys::Excluded);
    ASSERT_EQ(MapPointModule().MapPoints.size(), 1u);
    // At 0.809 only the PointData list is read, which gives the single point "new".
    EXPECT_EQ(MapPointModule().MapPoints[0].Name, "new");

    // No version at all counts as 0.705: legacy points and the boundary rule.
    WriteFile("none.SKY", legacy + "[fsetstr1]AAnd[/fsetstr1]\r\n[fsetstr3]ACas[/fsetstr3]\r\n");
    LoadSettings(dir_ / "none.SKY", SettingsWindowKeys::Excluded);
    EXPECT_EQ(MapPointModule().MapPoints.size(), 2u);
    EXPECT_EQ(CurrentSettings().fsetstr[3], std::optional<std::string>("AAnd"));
}

TEST_F(SettingsTest, ValuesOutsideTheirRangesAreRepaired) {
    // Each value is outside its key's range or unreadable: a field of view of 500, a latitude of
    // -100, time zones of 20 and -15, an unknown coordinate letter, a day far past any calendar, a
    // value too large for a double, and style and track entries past their limits.
    WriteFile("wild.SKY",
              "[version]0.841[/version]\r\n[mfov]500[/mfov]\r\n[lat]-100[/lat]\r\n[timezone]20[/timezone]\r\n"
              "[timezone2]-15[/timezone2]\r\n[ref_coord]Q[/ref_coord]\r\n[jd]1e12[/jd]\r\n"
              "[PNameLang]9[/PNameLang]\r\n[DSONAME]7[/DSONAME]\r\n[S2kName]-1[/S2kName]\r\n"
              "[oldequ]5[/oldequ]\r\n[starnamelang]3[/starnamelang]\r\n[MapRefreshRate]0[/MapRefreshRate]\r\n"
              "[mfont3size]200[/mfont3size]\r\n[GridFont1size]1[/GridFont1size]\r\n[SetPath6]12[/SetPath6]\r\n"
              "[SetPath7]300[/SetPath7]\r\n[SetPath8]NDMTX[/SetPath8]\r\n[vmlimit]1e999[/vmlimit]\r\n");
    LoadSettings(dir_ / "wild.SKY", SettingsWindowKeys::Excluded);
    const SettingsSnapshot& s = CurrentSettings();
    EXPECT_EQ(s.ViewFOV, 60);
    EXPECT_EQ(s.lat, 35.82);
    EXPECT_EQ(s.timezone, 9);
    EXPECT_EQ(s.timezone2, 9);
    EXPECT_EQ(s.ViewCoordSys, "a");
    EXPECT_EQ(s.CurrentJD, kToday);
    EXPECT_EQ(s.PNameLang, 1);
    EXPECT_EQ(s.DSONAME, 0);
    EXPECT_EQ(s.S2kName, 3);
    EXPECT_EQ(s.oldequ, 0);
    EXPECT_EQ(s.starnamelang, 0);
    // A refresh rate of 0 becomes 10. The next file shows that 60 is kept.
    EXPECT_EQ(s.MapRefreshRate, 10);
    // 1e999 overflows a double, so the limit takes its default of 5.5.
    EXPECT_EQ(s.vmlimit, 5.5);
    // Font sizes are clamped rather than reset: 200 becomes 72 and 1 becomes 4.
    EXPECT_EQ(StartupTables().Styles.LayerStyle[3].FontSize_pt, 72);
    EXPECT_EQ(StartupTables().Styles.GridFontTable[1].FontSize_pt, 4);
    EXPECT_EQ(PathModule().Settings.TimeRule, 0);
    EXPECT_EQ(PathModule().Settings.Reference, 0);
    // Label flags longer than four characters are cut to four: "NDMTX" becomes "NDMT".
    EXPECT_EQ(PathModule().Settings.LabelFlags, "NDMT");

    WriteFile("lower.SKY", "[ref_coord] E [/ref_coord]\r\n[MapRefreshRate]60[/MapRefreshRate]\r\n");
    LoadSettings(dir_ / "lower.SKY", SettingsWindowKeys::Excluded);
    // Blanks around the coordinate letter are dropped and the letter is lower-cased: " E " reads
    // as "e".
    EXPECT_EQ(CurrentSettings().ViewCoordSys, "e");
    EXPECT_EQ(CurrentSettings().MapRefreshRate, 60);
}

// Huge finite numbers (which once hung the chart's grid and horizon walks) and
// their negatives in every view, site, time, limit and atmosphere key give the
// key's default.
TEST_F(SettingsTest, HugeNumbersTakeTheDefaultOrTheClamp) {
    // A default-built snapshot supplies the expected defaults. The day, whose default is today,
    // uses kToday instead.
    const SettingsSnapshot d;
    struct Key {
        const char* name;
        double SettingsSnapshot::*field;
        double expected_high;  // for the positive huge value
        double expected_low;   // for the negative one
    };
    const Key doubles[] = {
        {"mcenterx", &SettingsSnapshot::ViewCenterX, d.ViewCenterX, d.ViewCenterX},
        {"mcentery", &SettingsSnapshot::ViewCenterY, d.ViewCenterY, d.ViewCenterY},
        {"mfov", &SettingsSnapshot::ViewFOV, d.ViewFOV, d.ViewFOV},
        {"rotatemap", &SettingsSnapshot::MapRotation, d.MapRotation, d.MapRotation},
        {"lon", &SettingsSnapshot::lon, d.lon, d.lon},
        {"lat", &SettingsSnapshot::lat, d.lat, d.lat},
        {"timezone", &SettingsSnapshot::timezone, d.timezone, d.timezone},
        {"timezone2", &SettingsSnapshot::timezone2, d.timezone2, d.timezone2},
        {"jd", &SettingsSnapshot::CurrentJD, kToday, kToday},
        {"vmlimit", &SettingsSnapshot::vmlimit, d.vmlimit, d.vmlimit},
        {"rotateang", &SettingsSnapshot::rotateang, d.rotateang, d.rotateang},
        {"DeltaT", &SettingsSnapshot::DeltaT, d.DeltaT, d.DeltaT},
        {"Pressure", &SettingsSnapshot::Pressure, d.Pressure, d.Pressure},
        {"Temperature", &SettingsSnapshot::Temperature, d.Temperature, d.Temperature},
        {"LimitCometRange", &SettingsSnapshot::LimitCometRange, d.LimitCometRange, d.LimitCometRange},
    };
    struct SingleKey {
        const char* name;
        float SettingsSnapshot::*field;
    };
    const SingleKey singles[] = {
        {"sf", &SettingsSnapshot::sf},
        {"viewbayerlimit", &SettingsSnapshot::viewbayerlimit},
        {"viewnamelimit", &SettingsSnapshot::viewnamelimit},
        {"vmnonstellar", &SettingsSnapshot::vmnonstellar},
        {"cometlimit", &SettingsSnapshot::cometlimit},
        {"asteroidlimit", &SettingsSnapshot::asteroidlimit},
        {"ViewS2kLimit", &SettingsSnapshot::ViewS2kLimit},
        {"MagControl", &SettingsSnapshot::MagControl},
        {"AirExCoff", &SettingsSnapshot::AirExCoff},
    };
    // The last two magnitudes lie near the largest double and the largest float, so conversion to
    // each field's type is checked at its edge.
    for (const char* magnitude : {"1E+16", "1E+25", "1E+308", "3.4E+38"}) {
        for (const char* sign : {"", "-"}) {
            std::string text = "[version]0.841[/version]\r\n";
            const std::string value = std::string(sign) + magnitude;
            const auto entry = [&](std::string_view key) {
                text.append("[").append(key).append("]").append(value).append("[/").append(key).append("]\r\n");
            };
            for (const Key& k : doubles) entry(k.name);
            for (const SingleKey& k : singles) entry(k.name);
            for (const char* k : {"fcircle00", "fcircle10"}) entry(k);
            // A point record with a huge position and size. It must still load as one point with
            // its values bounded, as checked below.
            text += "[PointData]y<;" + value + "<;" + value + "<;far<;255<;" + value + "<;1\r\n[/PointData]\r\n";
            text += "[DLine]" + value + "<;" + value + "<;" + value + "<;" + value + "<;255<;t\r\n[/DLine]\r\n";
            text += "[SetPath1]" + value + "[/SetPath1]\r\n[SetPath2]" + value + "[/SetPath2]\r\n";
            text += "[SetPath3]" + value + "[/SetPath3]\r\n[SetPath4]" + value + "[/SetPath4]\r\n";
            WriteFile("huge.SKY", text);
            ResetAll();
            ASSERT_EQ(LoadSettings(dir_ / "huge.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Loaded);
            const SettingsSnapshot& s = CurrentSettings();
            SCOPED_TRACE(value);
            for (const Key& k : doubles) EXPECT_EQ(s.*k.field, *sign ? k.expected_low : k.expected_high) << k.name;
            for (const SingleKey& k : singles) EXPECT_EQ(s.*k.field, d.*k.field) << k.name;
            EXPECT_EQ(s.fcircle00, d.fcircle00);
            EXPECT_EQ(s.fcircle10, d.fcircle10);
            // The list records survive: their values are brought into range, not dropped.
            ASSERT_EQ(MapPointModule().MapPoints.size(), 1u);
            ASSERT_EQ(DrawnLineModule().DrawnLines.size(), 1u);
            for (const MapPoint& m : MapPointModule().MapPoints) {
                EXPECT_TRUE(m.RA >= 0 && m.RA <= 360 && m.Dec >= -90 && m.Dec <= 90 && m.Size <= 360 * 60);
            }
            for (const DrawnLine& l : DrawnLineModule().DrawnLines) {
                EXPECT_TRUE(std::fabs(l.RA1) <= 360 && std::fabs(l.RA2) <= 360);
                EXPECT_TRUE(std::fabs(l.Dec1) <= 90 && std::fabs(l.Dec2) <= 90);
            }
            const PathSettings& p = PathModule().Settings;
            // Huge track dates, hour and step fall back to today, today + 30, hour 0 and a step of
            // 2.
            EXPECT_EQ(p.StartJD, kToday);
            EXPECT_EQ(p.EndJD, kToday + 30);
            EXPECT_EQ(p.Hour, 0);
            EXPECT_EQ(p.StepDays, 2);
        }
    }
}

// View angles of a typable size are folded; a longitude beyond 180 is damage.
TEST_F(SettingsTest, AnglesOfATypableSizeAreFolded) {
    // Example: -370 folds to 350 (-370 + 720), and 725 folds to 5 (725 - 720). A longitude of 190
    // is out of range and takes its default, and a declination of exactly -90 is a valid edge.
    WriteFile("fold.SKY",
              "[mcenterx]-370[/mcenterx]\r\n[rotatemap]725[/rotatemap]\r\n[lon]190[/lon]\r\n[mcentery]-90[/mcentery]\r\n");
    LoadSettings(dir_ / "fold.SKY", SettingsWindowKeys::Excluded);
    EXPECT_DOUBLE_EQ(CurrentSettings().ViewCenterX, 350);
    EXPECT_DOUBLE_EQ(CurrentSettings().MapRotation, 5);
    EXPECT_DOUBLE_EQ(CurrentSettings().lon, 128.46);
    EXPECT_EQ(CurrentSettings().ViewCenterY, -90);
}

TEST_F(SettingsTest, AbsentStyleKeysKeepTheStylesInUse) {
    StartupTables().Styles.LineColorTable[4] = 777;
    StartupTables().Styles.LayerStyle[2].FontName = "Tahoma";
    StartupTables().Styles.TwilightColors[1] = 5;
    // Only line colour 5 is in the file. Entry 4 keeps its in-force 777, the layer font keeps its
    // name, and twilight colours are reset regardless.
    WriteFile("s.SKY", "[mlinecolor5]42[/mlinecolor5]\r\n");
    LoadSettings(dir_ / "s.SKY", SettingsWindowKeys::Excluded);
    EXPECT_EQ(StartupTables().Styles.LineColorTable[4], 777);
    EXPECT_EQ(StartupTables().Styles.LineColorTable[5], 42);
    EXPECT_EQ(StartupTables().Styles.LayerStyle[2].FontName, "Tahoma");
    // Twilight colours have fixed defaults.
    EXPECT_EQ(StartupTables().Styles.TwilightColors[1], DefaultStyleTables().TwilightColors[1]);
}

// A font that is not installed becomes "굴림"; installed families, in any
// case, and the names the drawing substitutes stay, in the layer styles and
// the grid-label fonts alike.
TEST_F(SettingsTest, FontsNotInstalledBecomeGulim) {
    // The installed fonts are fixed by this hook, so the outcome does not depend on the machine.
    SettingsModule().Hooks.ListFonts = [](bool) { return std::vector<std::string>{"DejaVu Sans", "Arial"}; };
    struct Case {
        const char* table;  // "mfont" (layer styles) or "GridFont"
        int index;
        const char* stored;
        const char* loaded;
    } cases[] = {
        {"mfont", 0, "NoSuchFont", "굴림"},  {"mfont", 1, "돋움", "돋움"},
        {"mfont", 2, "Tahoma", "Tahoma"},    {"mfont", 3, "dejavu sans", "dejavu sans"},
        {"mfont", 4, "굴림체", "굴림체"},     {"mfont", 5, "Arial Black", "굴림"},
        {"GridFont", 0, "NoSuchFont", "굴림"}, {"GridFont", 1, "돋움", "돋움"},
        {"GridFont", 2, "Arial", "Arial"},
    };
    // A chart file holds some number, or it is no settings file.
    std::string text = "[mfont0size]9[/mfont0size]\r\n";
    for (const Case& c : cases) {
        const std::string key = c.table + std::to_string(c.index) + "name";
        text += "[" + key + "]" + c.stored + "[/" + key + "]\r\n";
    }
    WriteFile("f.SKY", text);
    LoadSettings(dir_ / "f.SKY", SettingsWindowKeys::Excluded);
    const StyleTables& styles = StartupTables().Styles;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + std::to_string(c.index));
        const bool layer = std::string_view(c.table) == "mfont";
        const auto i = static_cast<std::size_t>(c.index);
        EXPECT_EQ(layer ? styles.LayerStyle[i].FontName : styles.GridFontTable[i].FontName, c.loaded);
    }
    // The check is case-insensitive, and a family name must match whole: a name that only begins
    // with an installed one is unknown.
    EXPECT_TRUE(FontExists("ARIAL"));
    EXPECT_FALSE(FontExists("Arial Black"));
}

TEST_F(SettingsTest, TracksAreComputedOnlyWhenABodyWasRestored) {
    std::vector<std::string> calls;
    // Records the order of the track calls. Label flags are padded to four characters, so "N"
    // arrives as "N   ".
    PathModule().Hooks.ComputePaths = [&](const PathSettings& p) { calls.push_back("compute " + p.LabelFlags); };
    PathModule().Hooks.ProjectPaths = [&](const PathSettings&) { calls.push_back("project"); };
    WriteFile("p.SKY", "[jd]2451545.5[/jd]\r\n[SetPath8]N[/SetPath8]\r\n[ViewPath]false[/ViewPath]\r\n"
                       "[PathObj]P3\r\n[/PathObj]\r\n");
    LoadSettings(dir_ / "p.SKY", SettingsWindowKeys::Excluded);
    // A body was restored, so the tracks are computed first and projected second.
    EXPECT_EQ(calls, (std::vector<std::string>{"compute N   ", "project"}));
    EXPECT_FALSE(CurrentSettings().ViewPath);
    EXPECT_EQ(PathModule().Settings.StartJD, 2451545.5);
    // The track starts on the file's day and spans 30 days, ending at 2451575.5.
    EXPECT_EQ(PathModule().Settings.EndJD, 2451575.5);

    calls.clear();
    // An unknown body restores nothing. Nothing is computed, and the file's false for ViewPath is
    // not applied: it stays at its default.
    WriteFile("q.SKY", "[ViewPath]false[/ViewPath]\r\n[PathObj]cUnknown\r\n[/PathObj]\r\n");
    LoadSettings(dir_ / "q.SKY", SettingsWindowKeys::Excluded);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(CurrentSettings().ViewPath);
    // The list holds one empty name, not an empty list.
    EXPECT_EQ(PathModule().PathBodyList, (std::vector<std::string>{""}));
}

TEST_F(SettingsTest, FilterTextsComeFromTheConstellationModuleWhenSaving) {
    // While the hook is set, the saved texts are the module's, in order 0 to 3, with an empty text
    // written as an empty entry.
    SettingsModule().Hooks.GetConstFilters = [] {
        return ConstFilterTexts{std::string("E1"), std::string("W1"), std::string(""), std::string("B1")};
    };
    SaveSettings(dir_ / "f.SKY", SettingsWindowKeys::Excluded);
    const std::string text = FileText("f.SKY");
    EXPECT_NE(text.find("[fsetstr0]E1[/fsetstr0]\r\n[fsetstr1]W1[/fsetstr1]\r\n[fsetstr2][/fsetstr2]\r\n"
                        "[fsetstr3]B1[/fsetstr3]"),
              std::string::npos);
    // Without the module a filter never set stays unset in the file.
    SettingsModule().Hooks.GetConstFilters = nullptr;
    // Without the hook the in-memory texts are saved as they are: an unset filter writes no key,
    // while an empty text writes an empty entry.
    CurrentSettings().fsetstr = {std::nullopt, std::string(""), std::nullopt, std::nullopt};
    SaveSettings(dir_ / "g.SKY", SettingsWindowKeys::Excluded);
    const std::string g = FileText("g.SKY");
    EXPECT_EQ(g.find("[fsetstr0]"), std::string::npos);
    EXPECT_NE(g.find("[fsetstr1][/fsetstr1]"), std::string::npos);
    // A set whose data failed to load reports nothing: the text loaded is
    // saved as it was, never an empty "hide all".
    SettingsModule().Hooks.GetConstFilters = [] {
        return ConstFilterTexts{std::string("E1"), std::nullopt, std::string(""), std::nullopt};
    };
    // Where the hook reports nothing for sets 1 and 3, the loaded texts "And Ori" and "Ori" are
    // saved instead.
    CurrentSettings().fsetstr = {std::nullopt, std::string("And Ori"), std::nullopt, std::string("Ori")};
    SaveSettings(dir_ / "h.SKY", SettingsWindowKeys::Excluded);
    const std::string h = FileText("h.SKY");
    EXPECT_NE(h.find("[fsetstr1]And Ori[/fsetstr1]"), std::string::npos);
    EXPECT_NE(h.find("[fsetstr3]Ori[/fsetstr3]"), std::string::npos);
}

TEST_F(SettingsTest, UnreadableChartFileChangesNothing) {
    CurrentSettings().lat = 10;
    AddMapPoint(1, 2, 1, 60, "keep", 0);
    // Binary bytes with no entry at all, so the file counts as damaged.
    const std::string damaged = "\x01\x02 binary junk [[ ]] no entries";
    WriteFile("bad.SKY", damaged);
    EXPECT_EQ(LoadSettings(dir_ / "bad.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Damaged);
    // Passing a folder as the chart file gives Unreadable. Both failures show the same short
    // message and change nothing.
    EXPECT_EQ(LoadSettings(dir_, SettingsWindowKeys::Excluded), SettingsLoadStatus::Unreadable);
    EXPECT_EQ(CurrentSettings().lat, 10);
    EXPECT_EQ(MapPointModule().MapPoints[0].Name, "keep");
    EXPECT_EQ(messages_, (std::vector<std::string>{"zu|파일을 읽을 수 없습니다", "zu|파일을 읽을 수 없습니다"}));
}

// An empty, blank, cut-off or foreign chart file would put every setting (or
// every one after the cut) back to its default: it is refused and changes nothing.
TEST_F(SettingsTest, EmptyCutOffOrForeignChartFileChangesNothing) {
    SaveSettings(dir_ / "whole.SKY", SettingsWindowKeys::Excluded);
    const std::string whole = FileText("whole.SKY");
    // The cut falls 4 characters into "[vmlimit]", inside the tag name. The next case cuts 5
    // characters into the closing tag "[/mcentery]".
    const std::size_t cut = whole.find("[vmlimit]") + 4;
    const std::pair<const char*, std::string> cases[] = {
        {"zero bytes", ""},
        {"blanks and line ends", "  \r\n\t \r\n"},
        {"cut inside an entry", whole.substr(0, cut)},
        {"cut inside a closing tag", whole.substr(0, whole.find("[/mcentery]") + 5)},
        {"only foreign entries", "[Name]x[/Name]\r\n[Comment]y[/Comment]\r\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ResetAll();
        CurrentSettings().lat = 10;
        CurrentSettings().ViewFOV = 33;
        WriteFile("bad.SKY", text);
        EXPECT_EQ(LoadSettings(dir_ / "bad.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Damaged);
        EXPECT_EQ(CurrentSettings().lat, 10);
        EXPECT_EQ(CurrentSettings().ViewFOV, 33);
        EXPECT_EQ(messages_, std::vector<std::string>{"zu|파일을 읽을 수 없습니다"});
    }
    ResetAll();
    // Blank lines after a whole file are harmless: it still loads.
    WriteFile("whole.SKY", whole + "\r\n \r\n");
    EXPECT_EQ(LoadSettings(dir_ / "whole.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Loaded);
}

// A chart file whose values are all junk reads as every key absent and would
// reset every setting, the constellation filters included: it is refused like
// an empty one. Texts prove nothing (any text reads as itself); one usable
// number or switch among the junk makes it a chart.
TEST_F(SettingsTest, ChartFileOfJunkValuesChangesNothing) {
    const std::string junk = "[mcenterx]abc[/mcenterx]\r\n[lat]x[/lat]\r\n[jd]1E+400[/jd]\r\n";
    const std::pair<const char*, std::string> cases[] = {
        {"numbers that are no numbers", junk},
        {"junk numbers and an empty list of map points", junk + "[PointData][/PointData]\r\n"},
        {"junk numbers and a site name", "[lat]x[/lat]\r\n[nobsname]서울[/nobsname]\r\n"},
        {"texts only", "[ref_coord]q[/ref_coord]\r\n[nobsname][/nobsname]\r\n[usercatfile0] [/usercatfile0]\r\n"
                       "[fsetstr1]AOri[/fsetstr1]\r\n[mfont0name]Arial[/mfont0name]\r\n[DLine][/DLine]\r\n"
                       "[PathObj][/PathObj]\r\n[SetPath8]ab[/SetPath8]\r\n[mappoint0cmt]y[/mappoint0cmt]\r\n"},
        {"16-bit keys beyond their type", "[MapRefreshRate]-40000[/MapRefreshRate]\r\n[SetPath5]32768[/SetPath5]\r\n"},
        {"cut numbers and switches", "[mfov]1E[/mfov]\r\n[lon]12,5[/lon]\r\n[viewstar]yes[/viewstar]\r\n"
                                     "[SetPath9]1[/SetPath9]\r\n[ref_coord]q[/ref_coord]\r\n"},
        {"numbers too large for their type", "[PNameLang]1E+10[/PNameLang]\r\n[mfont0size]40000[/mfont0size]\r\n"
                                             "[sf]1E+39[/sf]\r\n[mlinecolor1]3E+9[/mlinecolor1]\r\n"},
        {"a junk first entry hides a good second", "[lat]north[/lat]\r\n[lat]37.5[/lat]\r\n"},
        {"only the version and window keys", "[version]0.841[/version]\r\n[fwidth]9000[/fwidth]\r\n"},
        {"a style key beyond the tables", "[mfont99size]10[/mfont99size]\r\n[mlinecolor11]5[/mlinecolor11]\r\n"},
    };
    // Counts filter applications across all refused files. It must stay 0, so a refused file never
    // touches the constellation filters.
    int applied = 0;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ResetAll();
        SettingsModule().Hooks.ApplyConstFilters = [&](const ConstFilterTexts&) { ++applied; };
        CurrentSettings().lat = 10;
        CurrentSettings().ViewFOV = 33;
        // Set before each load so the checks can show that the filter, the values and the point
        // list were left untouched.
        CurrentSettings().fsetstr[1] = "AOri";
        AddMapPoint(1, 2, 1, 60, "keep", 0);
        WriteFile("junk.SKY", "[version]0.841[/version]\r\n" + text);
        EXPECT_EQ(LoadSettings(dir_ / "junk.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Damaged);
        EXPECT_EQ(CurrentSettings().lat, 10);
        EXPECT_EQ(CurrentSettings().ViewFOV, 33);
        EXPECT_EQ(CurrentSettings().fsetstr[1], std::optional<std::string>("AOri"));
        ASSERT_EQ(MapPointModule().MapPoints.size(), 1u);
        EXPECT_EQ(MapPointModule().MapPoints[0].Name, "keep");
        EXPECT_EQ(messages_, std::vector<std::string>{"zu|파일을 읽을 수 없습니다"});
    }
    EXPECT_EQ(applied, 0);

    const std::pair<const char*, std::string> charts[] = {
        {"one number", "[lat]abc[/lat]\r\n[mfov] 45[/mfov]\r\n"},
        {"one switch", "[jd]1E+400[/jd]\r\n[viewstar]False[/viewstar]\r\n"},
        {"one number among junk and texts", junk + "[PointData][/PointData]\r\n[mfont3size]12[/mfont3size]\r\n"},
        {"the view alone", "[ref_coord] E [/ref_coord]\r\n"},
        {"a number out of range", "[lat]-100[/lat]\r\n"},
    };
    for (const auto& [name, text] : charts) {
        SCOPED_TRACE(name);
        ResetAll();
        WriteFile("chart.SKY", text);
        EXPECT_EQ(LoadSettings(dir_ / "chart.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Loaded);
        EXPECT_TRUE(messages_.empty());
    }
    // The last chart case had only an out-of-range latitude. It took its default, yet the file
    // loaded as a chart, with no message shown.
    EXPECT_EQ(CurrentSettings().lat, 35.82);
}

TEST_F(SettingsTest, DamagedDefaultFileGivesDefaultsAndIsNotOverwritten) {
    // The two cases are a file with no entries and one cut off inside its last entry.
    for (const std::string damaged : {"this is not a settings file", "[lat] 10[/lat]\r\n[lon] 12"}) {
        ResetAll();
        WriteFile("Default.cfg", damaged);
        CurrentSettings().lat = 10;
        EXPECT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Damaged);
        EXPECT_EQ(CurrentSettings().lat, 35.82);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_NE(messages_[0].find("Default.cfg"), std::string::npos);
        // A damaged file is never written over at the end: the save returns false and the text
        // stays exactly as it was.
        EXPECT_FALSE(SaveDefaultSettings(dir_));
        EXPECT_EQ(FileText("Default.cfg"), damaged);
    }
}

// A "Default.cfg" without one usable number or switch would start with every
// default like a damaged one: it is reported and kept for the user, never
// written over at exit. One usable value, the window size too, makes it a
// settings file; a blank one is a first start.
TEST_F(SettingsTest, DefaultFileWithoutAUsableValueIsNotLoadedNorOverwritten) {
    const std::string junk = "[mcenterx]abc[/mcenterx]\r\n[lat]x[/lat]\r\n[jd]1E+400[/jd]\r\n";
    const std::pair<const char*, std::string> refused[] = {
        {"junk numbers and an empty list of map points", junk + "[PointData][/PointData]\r\n"},
        {"foreign entries", "[foo]bar[/foo]\r\n"},
        {"remembered folders and a junk window size",
         "[ChartFolder]/home/me[/ChartFolder]\r\n[fwidth]wide[/fwidth]\r\n[fstate]70000[/fstate]\r\n"},
    };
    for (const auto& [name, text] : refused) {
        SCOPED_TRACE(name);
        ResetAll();
        WriteFile("Default.cfg", text);
        CurrentSettings().lat = 10;
        EXPECT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Damaged);
        EXPECT_EQ(CurrentSettings().lat, 35.82);
        // Folders from a refused file are not taken either.
        EXPECT_EQ(CurrentSettings().ChartFolder, "");
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_NE(messages_[0].find("Default.cfg"), std::string::npos);
        EXPECT_FALSE(SaveDefaultSettings(dir_));
        EXPECT_EQ(FileText("Default.cfg"), text);
    }

    const std::pair<const char*, std::string> loaded[] = {
        {"one number among junk", junk + "[PointData][/PointData]\r\n[lon] 127[/lon]\r\n"},
        {"the window size alone", "[fwidth]9000[/fwidth]\r\n"},
        {"blank", "\r\n"},
    };
    for (const auto& [name, text] : loaded) {
        SCOPED_TRACE(name);
        ResetAll();
        WriteFile("Default.cfg", text);
        EXPECT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Loaded);
        // The junk values around the usable one are named.
        EXPECT_EQ(messages_.size(), text.find("lat") == std::string::npos ? 0u : 1u);
        EXPECT_TRUE(SaveDefaultSettings(dir_));
    }
}

// A "Default.cfg" that is there but cannot be read (here a folder in its
// place): defaults, one notice, and nothing written over it at exit.
TEST_F(SettingsTest, UnreadableDefaultFileGivesDefaultsAndIsNotOverwritten) {
    // The folder is given an entry inside, and the last check shows the folder and its entry
    // survive the save attempt.
    fs::create_directories(dir_ / "Default.cfg" / "inside");
    CurrentSettings().lat = 10;
    EXPECT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Unreadable);
    EXPECT_EQ(CurrentSettings().lat, 35.82);
    EXPECT_EQ(CurrentSettings().nobsname, "고령");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("Default.cfg"), std::string::npos);
    EXPECT_FALSE(SaveDefaultSettings(dir_));
    EXPECT_TRUE(fs::is_directory(dir_ / "Default.cfg" / "inside"));
}

TEST_F(SettingsTest, MissingUserFolderIsAFirstStart) {
    CurrentSettings().lat = 10;
    // A user folder that does not exist yet loads as a first start, without any message.
    EXPECT_EQ(LoadDefaultSettings(dir_ / "not_yet"), SettingsLoadStatus::Missing);
    EXPECT_EQ(CurrentSettings().lat, 35.82);
    EXPECT_TRUE(messages_.empty());
    fs::create_directories(dir_ / "not_yet");
    EXPECT_TRUE(SaveDefaultSettings(dir_ / "not_yet"));
}

TEST_F(SettingsTest, SaveIntoAMissingFolderRaises) {
    EXPECT_THROW(SaveSettings(dir_ / "no" / "x.SKY", SettingsWindowKeys::Excluded), platform::RunTimeError);
    // A save into a missing folder raises instead of returning false.
    EXPECT_THROW(SaveDefaultSettings(dir_ / "no"), platform::RunTimeError);
}

}  // namespace

// A value the file format does not allow (no number at all, NaN, a switch
// other than true or false) or one outside its setting's range is damage: the
// setting takes its first-start default, whatever was in force, and the user
// is told which settings by name. "Default.cfg" is kept as a numbered backup
// before the first write over it; a chart file is never written.
TEST_F(SettingsTest, DamagedValuesTakeTheirDefaultsAndAreNamed) {
    // The default style tables give the values expected for the style keys after damage.
    const StyleTables styles = DefaultStyleTables();
    struct Case {
        const char* key;
        const char* value;
        const char* caption;
        std::function<bool()> has_default;
    };
    const auto lat = [] { return CurrentSettings().lat == 35.82; };
    const auto jd = [] { return CurrentSettings().CurrentJD == kToday; };
    const auto viewstar = [] { return CurrentSettings().viewstar; };
    const auto groundcol = [] { return CurrentSettings().groundcol == 16384; };
    const auto line3 = [&] { return StartupTables().Styles.LineColorTable[3] == styles.LineColorTable[3]; };
    const auto font3 = [&] { return StartupTables().Styles.LayerStyle[3].FontSize_pt == styles.LayerStyle[3].FontSize_pt; };
    const auto grid1 = [&] { return StartupTables().Styles.GridFontTable[1].FontSize_pt == styles.GridFontTable[1].FontSize_pt; };
    // Each case is a value the format does not allow, or one out of range: no number, an empty
    // value, NaN, infinity, values past the latitude limits or the colour range 0 to 16777215, a
    // switch that is not true or false, and font sizes of 0 or 99999.
    const Case cases[] = {
        {"lat", "x", "위도", lat},
        {"lat", "", "위도", lat},
        {"lat", " NaN", "위도", lat},
        {"lat", "inf", "위도", lat},
        {"lat", " 200", "위도", lat},
        {"lat", "-90.5", "위도", lat},
        {"lat", " 1E+400", "위도", lat},
        {"jd", " 1E+300", "날짜와 시각", jd},
        {"viewstar", "x", "별 그리기", viewstar},
        {"viewstar", "", "별 그리기", viewstar},
        {"viewstar", "1", "별 그리기", viewstar},
        {"groundcol", "blue", "지면 색", groundcol},
        {"groundcol", " 16777216", "지면 색", groundcol},
        {"groundcol", "-1", "지면 색", groundcol},
        {"mlinecolor3", "NaN", "황도 색", line3},
        {"mfont3size", " 0", "서양 별이름 글꼴 크기", font3},
        {"mfont3size", "big", "서양 별이름 글꼴 크기", font3},
        {"mfont3size", " 99999", "서양 별이름 글꼴 크기", font3},
        {"GridFont1size", "", "지평좌표 글꼴 크기", grid1},
    };
    // Values other than the defaults, so that a default shows.
    const auto change_in_force = [] {
        CurrentSettings().lat = 10;
        CurrentSettings().CurrentJD = 2451545;
        CurrentSettings().viewstar = false;
        CurrentSettings().groundcol = 7;
        StartupTables().Styles.LineColorTable[3] = 7;
        StartupTables().Styles.LayerStyle[3].FontSize_pt = 30;
        StartupTables().Styles.GridFontTable[1].FontSize_pt = 30;
    };
    for (const Case& c : cases) {
        const std::string entry = std::string("[") + c.key + "]" + c.value + "[/" + c.key + "]\r\n";
        // The longitude gives the file a usable number, so it loads as a settings file and is not
        // refused.
        const std::string text = "[version]0.841[/version]\r\n[lon] 127[/lon]\r\n" + entry;
        SCOPED_TRACE(entry);

        const std::optional<std::string> bytes =
            LoadDamagedDefaultFile(text, c.key, c.caption, change_in_force, c.has_default);
        // The save rewrote the file, so its bytes now differ from those kept in the backup.
        EXPECT_NE(platform::ReadFileBytes(dir_ / "Default.cfg"), bytes);
        // Only the first write keeps a backup.
        ASSERT_TRUE(SaveDefaultSettings(dir_));
        EXPECT_FALSE(fs::exists(dir_ / "Default.cfg.bak2"));

        ResetAll();
        WriteFile("chart.SKY", text);
        change_in_force();
        ASSERT_EQ(LoadSettings(dir_ / "chart.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Loaded);
        EXPECT_TRUE(c.has_default());
        EXPECT_EQ(CurrentSettings().lon, 127);
        EXPECT_EQ(SettingsModule().DamagedKeys, std::vector<std::string>{c.key});
        // For a chart file, the notice comes from LoadedFileNotice and is not shown through the
        // message hook. It ends by saying the file is not changed.
        EXPECT_EQ(LoadedFileNotice(dir_ / "chart.SKY", SettingsModule().DamagedKeys, SettingsModule().LoadedEncoding,
                                   SettingsWindowKeys::Excluded),
                  "zu 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸었습니다.\r\n" +
                      platform::FullName(dir_ / "chart.SKY") + "\r\n항목: " + c.caption + "\r\n이 파일은 바꾸지 않습니다.");
        EXPECT_TRUE(messages_.empty());
        // The chart file stays as written, and no backup of it is made.
        EXPECT_EQ(FileText("chart.SKY"), text);
        EXPECT_FALSE(fs::exists(dir_ / "chart.SKY.bak"));
    }
}

std::string Repeat(std::string_view piece, std::size_t n) {
    std::string text;
    // Reserving the full size avoids repeated growth for the large texts built here. n = 0 gives
    // an empty text.
    text.reserve(piece.size() * n);
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
}

// A text longer than any field of the windows takes was never typed there:
// it is a damaged value like a number out of range. The key takes its
// default and is named, "Default.cfg" is kept before the first write over
// it, a chart file is left as it is; the folders are read from "Default.cfg"
// only; nothing of it is written back. One character too many shows the
// bound (how long a text of megabytes takes to load is measured in bench/).
TEST_F(SettingsTest, OverlongTextsAreDamagedValues) {
    // 32767 copies of a multi-byte character plus "x" make 32768 characters, one past the bound
    // counted in characters. ascii_over is the same length in single bytes. Repeat("AOri", 8192)
    // is 32768 characters too.
    const std::string over = Repeat("가", kLongestFieldText_chars) + "x";
    const std::string ascii_over(kLongestFieldText_chars + 1, 'x');
    const StyleTables styles = DefaultStyleTables();
    struct Case {
        const char* key;
        std::string value;
        const char* caption;
        bool in_chart;
        std::function<bool()> has_default;
    };
    const SettingsSnapshot d;
    const auto name = [&] { return CurrentSettings().nobsname == d.nobsname; };
    const Case cases[] = {
        {"nobsname", ascii_over, "관측지 이름", true, name},
        {"nobsname", over, "관측지 이름", true, name},
        {"fcircle01", over, "탐색원 1 이름", true, [&] { return CurrentSettings().fcircle01 == d.fcircle01; }},
        {"fcircle10", " 1.5" + over, "탐색원 2 크기", true, [&] { return CurrentSettings().fcircle10 == d.fcircle10; }},
        {"usercatfile1", over, "사용자 정의 목록 2 파일", true,
         [&] { return CurrentSettings().usercatfile1 == d.usercatfile1; }},
        {"fsetstr2", Repeat("AOri", 8192), "천상열차분야지도 별자리 선택", true,
         [] { return !CurrentSettings().fsetstr[2]; }},
        {"mfont3name", over, "서양 별이름 글꼴", true,
         [&] { return StartupTables().Styles.LayerStyle[3].FontName == styles.LayerStyle[3].FontName; }},
        {"GridFont1name", ascii_over, "지평좌표 글꼴", true,
         [&] { return StartupTables().Styles.GridFontTable[1].FontName == styles.GridFontTable[1].FontName; }},
        {"PictureFolder", over, "그림 폴더", false, [] { return CurrentSettings().PictureFolder.empty(); }},
    };
    const auto change_in_force = [] {
        SettingsSnapshot& s = CurrentSettings();
        s.nobsname = "서울";
        s.fcircle01 = "F:파인더";
        s.fcircle10 = "2.5";
        s.usercatfile1 = "/tmp/two.UC";
        s.fsetstr[2] = "AOri";
        s.PictureFolder = "/tmp";
        StartupTables().Styles.LayerStyle[3].FontName = "Arial";
        StartupTables().Styles.GridFontTable[1].FontName = "Arial";
    };
    for (const Case& c : cases) {
        const std::string entry = std::string("[") + c.key + "]" + c.value + "[/" + c.key + "]\r\n";
        const std::string text = "[version]0.841[/version]\r\n" + entry + "[lon] 127[/lon]\r\n";
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.value.size()) + " bytes");

        LoadDamagedDefaultFile(text, c.key, c.caption, change_in_force, c.has_default);
        // Shorter than any text past the bound.
        EXPECT_LE(fs::file_size(dir_ / "Default.cfg"), kLongestFieldText_chars);

        ResetAll();
        WriteFile("chart.SKY", text);
        change_in_force();
        ASSERT_EQ(LoadSettings(dir_ / "chart.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Loaded);
        EXPECT_EQ(CurrentSettings().lon, 127);
        if (c.in_chart) {
            EXPECT_TRUE(c.has_default());
            EXPECT_EQ(SettingsModule().DamagedKeys, std::vector<std::string>{c.key});
        } else {
            EXPECT_FALSE(c.has_default());
            EXPECT_TRUE(SettingsModule().DamagedKeys.empty());
        }
        EXPECT_TRUE(messages_.empty());
        // The chart file was written from the same text as the earlier "Default.cfg", so it must
        // equal that file's backup, which shows that the backup holds the original.
        EXPECT_TRUE(platform::ReadFileBytes(dir_ / "chart.SKY") == platform::ReadFileBytes(dir_ / "Default.cfg.bak"));
        EXPECT_FALSE(fs::exists(dir_ / "chart.SKY.bak"));
    }
}

// The longest texts the fields take load as they stand, without a word.
TEST_F(SettingsTest, TextsAsLongAsAFieldTakesAreKept) {
    // Exactly 32767 characters, the bound itself.
    const std::string longest = Repeat("가", kLongestFieldText_chars);
    WriteFile("Default.cfg", "[version]0.841[/version]\r\n[lon] 127[/lon]\r\n[nobsname]" + longest + "[/nobsname]\r\n[fcircle01]" + longest +
                                 "[/fcircle01]\r\n[PointData]y<; 10<; 20<;" + longest + "<; 255<; 60<; 1\r\n[/PointData]\r\n");
    ASSERT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Loaded);
    // Compared as truths: a failure would print the texts whole.
    EXPECT_TRUE(CurrentSettings().nobsname == longest);
    EXPECT_TRUE(CurrentSettings().fcircle01 == longest);
    ASSERT_EQ(MapPointModule().MapPoints.size(), 1u);
    EXPECT_TRUE(MapPointModule().MapPoints[0].Name == longest);
    EXPECT_TRUE(SettingsModule().DamagedKeys.empty());
    EXPECT_TRUE(messages_.empty());
}

// In the lists of map points and drawn lines only the records of an overlong
// name or text are left out; the list is named, the rest of it kept.
TEST_F(SettingsTest, OverlongNamesLeaveOnlyTheirRecordsOut) {
    const std::string over = Repeat("가", kLongestFieldText_chars + 1);
    // The second point and the first line carry an overlong name or text. The records around them
    // must load.
    const std::string text = "[version]0.841[/version]\r\n[lon] 127[/lon]\r\n"
                             "[PointData]y<; 10<; 20<; 하나<; 255<; 60<; 1\r\ny<; 11<; 21<;" + over +
                             "<; 255<; 60<; 1\r\ny<; 12<; 22<; 셋<; 255<; 60<; 1\r\n[/PointData]\r\n"
                             "[DLine] 1<; 2<; 3<; 4<; 255<;" + over + "\r\n 5<; 6<; 7<; 8<; 255<;선\r\n[/DLine]\r\n";
    for (const SettingsWindowKeys window : {SettingsWindowKeys::Included, SettingsWindowKeys::Excluded}) {
        ResetAll();
        WriteFile("file", text);
        ASSERT_EQ(LoadSettings(dir_ / "file", window), SettingsLoadStatus::Loaded);
        const std::vector<MapPoint>& points = MapPointModule().MapPoints;
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0].Name, "하나");
        EXPECT_EQ(points[1].Name, "셋");
        const std::vector<DrawnLine>& lines = DrawnLineModule().DrawnLines;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Text, "선");
        // Both lists are named, in file order, by their keys. The notice shows their captions.
        EXPECT_EQ(SettingsModule().DamagedKeys, (std::vector<std::string>{"PointData", "DLine"}));
        EXPECT_NE(LoadedFileNotice(dir_ / "file", SettingsModule().DamagedKeys, SettingsModule().LoadedEncoding, window)
                      .find("\r\n항목: 표지, 그린 선\r\n"),
                  std::string::npos);
    }
}

// The control: values the format allows, a number followed by other text
// read as that number, give no message and no backup.
TEST_F(SettingsTest, ValidValuesGiveNoMessage) {
    // The control for the damage tests: a number followed by text, a longitude at -180, a switch
    // with blanks and capitals, the largest colour 16777215, colour 0, fractional sizes and
    // indexes, and an angle that folds.
    const std::string text =
        "[lat] 37.5abc[/lat]\r\n[lon]-180[/lon]\r\n[viewstar] TRUE [/viewstar]\r\n[groundcol] 16777215[/groundcol]\r\n"
        "[mlinecolor3] 0[/mlinecolor3]\r\n[mfont3size] 12[/mfont3size]\r\n[GridFont1size] 8.5[/GridFont1size]\r\n"
        "[oldequ] 2.4[/oldequ]\r\n[mcenterx]-370[/mcenterx]\r\n";
    WriteFile("Default.cfg", text);
    ASSERT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Loaded);
    const SettingsSnapshot& s = CurrentSettings();
    EXPECT_EQ(s.lat, 37.5);
    EXPECT_EQ(s.lon, -180);
    EXPECT_TRUE(s.viewstar);
    EXPECT_EQ(s.groundcol, 0xFFFFFF);
    EXPECT_EQ(StartupTables().Styles.LineColorTable[3], 0);
    EXPECT_EQ(StartupTables().Styles.LayerStyle[3].FontSize_pt, 12);
    // Fractional values are cut toward zero: a font size of 8.5 becomes 8, and oldequ 2.4 becomes
    // 2.
    EXPECT_EQ(StartupTables().Styles.GridFontTable[1].FontSize_pt, 8);
    EXPECT_EQ(s.oldequ, 2);
    EXPECT_DOUBLE_EQ(s.ViewCenterX, 350);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(SettingsModule().DamagedKeys.empty());
    ASSERT_TRUE(SaveDefaultSettings(dir_));
    // Without damage, the save writes no backup.
    EXPECT_FALSE(fs::exists(dir_ / "Default.cfg.bak"));

    WriteFile("chart.SKY", text);
    ASSERT_EQ(LoadSettings(dir_ / "chart.SKY", SettingsWindowKeys::Excluded), SettingsLoadStatus::Loaded);
    EXPECT_EQ(CurrentSettings().lat, 37.5);
    EXPECT_TRUE(SettingsModule().DamagedKeys.empty());
    EXPECT_TRUE(messages_.empty());
}

// Several damaged values make one message naming each setting once, in file
// order; a backup name holding other bytes is never replaced: the next
// number is used and named.
TEST_F(SettingsTest, SeveralDamagedValuesMakeOneMessageAndTheBackupIsNeverReplaced) {
    // The first backup name already holds other bytes, so the backup must go to the next number.
    WriteFile("Default.cfg.bak", "an older backup");
    const std::string text = "[lon] 500[/lon]\r\n[lat]x[/lat]\r\n[mfov] 45[/mfov]\r\n[viewstar]yes[/viewstar]\r\n"
                             "[timezone2] 99[/timezone2]\r\n[lat] 37[/lat]\r\n";
    WriteFile("Default.cfg", text);
    ASSERT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Loaded);
    EXPECT_EQ(CurrentSettings().lon, 128.46);
    EXPECT_EQ(CurrentSettings().timezone2, 9);
    EXPECT_EQ(CurrentSettings().ViewFOV, 45);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("\r\n항목: 경도, 위도, 별 그리기, 표준 시간대\r\n"), std::string::npos) << messages_[0];
    EXPECT_NE(messages_[0].find("Default.cfg.bak2 파일로 남겨 둡니다."), std::string::npos) << messages_[0];
    ASSERT_TRUE(SaveDefaultSettings(dir_));
    EXPECT_EQ(FileText("Default.cfg.bak"), "an older backup");
    // The old backup is untouched, and ".bak2" holds the file exactly as loaded.
    EXPECT_EQ(FileText("Default.cfg.bak2"), text);
}

// When the damaged file cannot be kept (here no backup name can be written
// beside it), nothing is written over it.
TEST_F(SettingsTest, ADamagedDefaultFileThatCannotBeKeptIsNotOverwritten) {
    WriteFile("Default.cfg", "[lat]x[/lat]\r\n[lon] 127[/lon]\r\n");
    ASSERT_EQ(LoadDefaultSettings(dir_), SettingsLoadStatus::Loaded);
    // The first name is a folder with an entry inside, and names 2 to 999 are folders too. None is
    // free or holds the file's bytes, so no backup name can be found and the save raises.
    fs::create_directories(dir_ / "Default.cfg.bak" / "inside");
    for (int n = 2; n <= 999; ++n) fs::create_directories(dir_ / ("Default.cfg.bak" + std::to_string(n)));
    EXPECT_THROW(SaveDefaultSettings(dir_), platform::RunTimeError);
    EXPECT_EQ(FileText("Default.cfg"), "[lat]x[/lat]\r\n[lon] 127[/lon]\r\n");
}
