// Start-up with the real data of the program folder: the load order's
// consequences, the stop on a missing file, the splash timer and the window
// state kept from one run to the next.
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "astro/JulianDay.h"
#include "chart/PathLists.h"
#include "orbsolve/OrbsolveLoader.h"
#include "platform/Fakes.h"
#include "platform/ImageSurface.h"
#include "platform/QtTestApp.h"
#include "platform/RunTimeError.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "skydata/Catalogs.h"
#include "skydata/PathBodies.h"
#include "skydata/Settings.h"
#include "skydata/SettingsFaults.h"
#include "skydata/StartupTables.h"
#include "skydata/UserCatalogs.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/core/Tracks.h"
#include "zu/main/ChartWidget.h"
#include "zu/main/Form1.h"
#include "zu/dialogs/SiteWindow.h"
#include "zu/main/Startup.h"

namespace zu {
namespace {

using test::ProgramEnv;

// Counts the paint events a widget receives while it lasts.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget& widget) : watched(&widget) { watched->installEventFilter(this); }
    ~PaintCounter() override {
        if (watched) watched->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    QPointer<QWidget> watched;
    int count = 0;
};

// A program folder with every data entry of the real one except `left_out`.
// Links every data file but `left_out`, which may lie in a folder ("bsc/bsc05.dat").
void LinkDataExcept(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& left_out) {
    const std::size_t slash = left_out.find('/');
    const std::string folder = slash == std::string::npos ? "" : left_out.substr(0, slash);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (name == left_out) continue;
        if (name == folder) {
            std::filesystem::create_directory(to / name);
            LinkDataExcept(entry.path(), to / name, left_out.substr(slash + 1));
            continue;
        }
        std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), to / name);
    }
}

TEST(Startup, RealDataReachesTheMainWindowAndDrawsOnce) {
    ProgramEnv p;
    // A file from an earlier run: summer time with the standard zone 9 and a
    // stale zone in force; real-time mode.
    test::WriteSettingsFile(p.user.path() / "Default.cfg",
                            {{"summertime", "true"},
                             {"timezone2", " 9"},
                             {"timezone", " 3"},
                             {"synctime", "true"},
                             // Hand-edited: names no item of "행성 이름표".
                             {"PNameLang", " 9"}});
    std::unique_ptr<Form1> form(InitProgram(nullptr));
    ASSERT_NE(form, nullptr) << (p.env.messages.shown.empty() ? "" : p.env.messages.shown[0].text);
    // The hand-edited value is named; the menu then checks its default.
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_NE(p.env.messages.shown[0].text.find("\r\n항목: 행성 이름표\r\n"), std::string::npos);

    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const MainState& state = AppState();
    EXPECT_EQ(s.timezone, 10);
    EXPECT_EQ(state.TimeStep, 1.0 / 24);
    EXPECT_EQ(state.CustomStep, 30.0 / 1440);
    EXPECT_EQ(state.EventStepCode, -160);
    EXPECT_EQ(state.EventStepOffset, 0);
    // The computer's clock read 21:07:45 in its zone +9; the site keeps
    // summer time (+10), and start-up takes the minute without seconds.
    EXPECT_EQ(s.CurrentJD, astro::DateToJD(2024, 3, 15, 22, 7, 0));
    EXPECT_GT(skydata::Catalogs().BscStar[0].size() + skydata::Catalogs().BscStar[3].size(), 0u);
    EXPECT_FALSE(skydata::Constellations().E.Lines.empty());

    // Showing the window drew the chart: the window's own first layout.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(state.DrawCount, 1);
    EXPECT_TRUE(form->windowTitle().startsWith("zu - "));
    EXPECT_GT(chart::ScreenObjectCount(), 0u);
    int planet_names_checked = 0;
    for (int i = 0; i < 5; ++i) planet_names_checked += form->Menus->Action("mnuPlaName", i)->isChecked() ? 1 : 0;
    EXPECT_EQ(planet_names_checked, 1);
    EXPECT_EQ(s.PNameLang, 1);
}

// Stored tracks that take long are not computed by the load: the chart
// comes first, then their computation with its progress; stopped, the chart
// stays without them, and the bodies stay in the settings.
TEST(Startup, StoredLongTracksComeAfterTheFirstChart) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "let run");
        ProgramEnv p;
        char start[32], end[32];
        std::snprintf(start, sizeof start, " %.1f", astro::DateToJD(2024, 1, 1, 0, 0, 0));
        std::snprintf(end, sizeof end, " %.1f", astro::DateToJD(2025, 8, 22, 0, 0, 0));
        test::WriteSettingsFile(p.user.path() / "Default.cfg", {{"SetPath1", start},
                                                                {"SetPath2", end},
                                                                {"SetPath4", " 1"},
                                                                {"PathObj", "P0\r\nP3\r\n"},
                                                                {"ViewPath", "true"}});
        if (stop) p.env.long_work.cancel_after = {std::size_t{20}};
        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(p.env.long_work.requests.size(), 1u);
        EXPECT_EQ(p.env.long_work.requests[0].title, "궤적 그리기");
        EXPECT_FALSE(TrackModule().Pending);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(TrackModule().PathPoints.size(), stop ? 0u : 2u * 600u);
        EXPECT_EQ(chart::PathLists().PathVectors.size(), stop ? 0u : 2u * 600u);
        // The first chart, and one more with the tracks.
        EXPECT_EQ(AppState().DrawCount, stop ? 1 : 2);
        EXPECT_EQ(skydata::PathModule().PathBodyList, (std::vector<std::string>{"P0", "P3"}));
    }
}

TEST(Startup, StepDefaultsAreNotTakenFromTheFile) {
    ProgramEnv p;
    AppState().TimeStep = 5;
    AppState().EventStepCode = -150;
    AppState().DrawCount = 12;
    test::WriteSettingsFile(p.user.path() / "Default.cfg", {{"synctime", "false"}, {"jd", " 2451545"}});
    LoadProgramState(p.env.folders.program);
    EXPECT_EQ(AppState().TimeStep, 1.0 / 24);
    EXPECT_EQ(AppState().EventStepCode, -160);
    EXPECT_EQ(AppState().DrawCount, 0);
    EXPECT_EQ(skydata::CurrentSettings().CurrentJD, 2451545);
    EXPECT_EQ(skydata::CurrentSettings().timezone, 9);
}

TEST(Startup, MissingOrDamagedDataFileStopsWithItsNameAndWritesNothing) {
    struct Row {
        const char* name;
        const char* file;
        std::optional<std::string> content;  // nullopt: the file is missing
    };
    // A line record of "clineE.dat" is 12 bytes: two points and a code; this
    // one has no code, and 5 bytes of a next record trail it.
    const Row rows[] = {
        {"missing constellation lines", "clineE.dat", std::nullopt},
        {"damaged constellation lines", "clineE.dat", std::string(12, '\0') + "\x01\x02\x03\x04\x05"},
        {"missing deep-sky table", "dso.dat", std::nullopt},
        {"zero-byte Western constellation data", "ConstDataW.dat", ""},
        {"blank Western constellation data", "ConstDataW.dat", " \r\n\r\n"},
        {"zero-byte bright-star zone", "bsc/bsc05.dat", ""},
        {"zero-byte extended-catalogue zone", "sky2000/s2k10.dat", ""},
        {"zero-byte deep-sky table", "dso.dat", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramEnv p;
        test::TempFolder program;
        LinkDataExcept(p.env.folders.program, program.path(), row.file);
        if (row.content) std::ofstream(program.path() / row.file, std::ios::binary) << *row.content;
        p.env.folders.program = program.path();

        // First start of a user without settings: none are created.
        EXPECT_EQ(InitProgram(nullptr), nullptr);
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        EXPECT_NE(p.env.messages.shown[0].text.find(row.file), std::string::npos) << p.env.messages.shown[0].text;
        EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Critical);
        EXPECT_FALSE(std::filesystem::exists(p.user.path() / "Default.cfg"));

        // A user with settings: the file is left exactly as it was.
        test::WriteSettingsFile(p.user.path() / "Default.cfg", {{"mfov", " 30"}});
        const std::string before = test::ReadBytes(p.user.path() / "Default.cfg");
        EXPECT_EQ(InitProgram(nullptr), nullptr);
        EXPECT_EQ(test::ReadBytes(p.user.path() / "Default.cfg"), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.user.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(Startup, MissingOrbitSolverStopsWithItsNameAndWritesNothing) {
    ProgramEnv p;
    orbsolve::ResetOrbsolveBinding("liborbsolve-gone.so");
    EXPECT_EQ(InitProgram(nullptr), nullptr);
    orbsolve::ResetOrbsolveBinding();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_NE(p.env.messages.shown[0].text.find("liborbsolve-gone.so"), std::string::npos)
        << p.env.messages.shown[0].text;
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_FALSE(std::filesystem::exists(p.user.path() / "Default.cfg"));
}

TEST(Startup, SplashTimerFiresOnceEvenWhenLoadingIsSlow) {
    ProgramEnv p;
    int calls = 0;
    frmSplash splash([&] {
        ++calls;
        // Longer than the timer's interval.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(splash.width(), 459);
    EXPECT_EQ(splash.height(), 300);
    // However busy the machine, the first call comes; then three more
    // intervals pass without a second one.
    platform::RunEventsUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    platform::RunEventsFor(600);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(splash.Timer1->isActive());
}

// The program's entry reads the tables while the splash waits: the main
// window comes up from that load, and a load error (thrown on the helper
// thread) is shown by the splash's timer with the file's name like any other,
// with no window. Where the system refuses the helper thread, the timer loads
// with the same outcome.
TEST(Startup, MainLoadsBesideTheSplashAndReportsItsErrors) {
    const struct {
        const char* name;
        bool thread_refused;
        const char* missing;  // a data file left out; empty: none
    } rows[] = {
        {"loaded beside the splash", false, ""},
        {"load error beside the splash", false, "dso.dat"},
        {"no thread: loaded by the timer", true, ""},
        {"no thread: load error by the timer", true, "dso.dat"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramEnv p;
        test::TempFolder program;
        const std::string missing = row.missing;
        if (!missing.empty()) {
            LinkDataExcept(p.env.folders.program, program.path(), missing);
            p.env.folders.program = program.path();
        }
        std::optional<platform::RefusedThreadStart> refuse;
        if (row.thread_refused) refuse.emplace(1);
        ASSERT_TRUE(Main());
        if (refuse) {
            EXPECT_EQ(refuse->Tried(), 1u);
        }
        platform::RunEventsUntil([&] { return Form1::Instance() || !p.env.messages.shown.empty(); });
        if (missing.empty()) {
            EXPECT_NE(Form1::Instance(), nullptr);
            EXPECT_TRUE(p.env.messages.shown.empty());
            EXPECT_FALSE(skydata::Catalogs().BscStar[0].empty());
        } else {
            ASSERT_EQ(p.env.messages.shown.size(), 1u);
            EXPECT_NE(p.env.messages.shown[0].text.find(missing), std::string::npos) << p.env.messages.shown[0].text;
            EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Critical);
            EXPECT_EQ(Form1::Instance(), nullptr);
            // The program was asked to end.
            platform::TakeBackApplicationExit();
        }
        ReleaseWindows();
        EXPECT_EQ(Form1::Instance(), nullptr);
    }
    // The failed start asked the application to end, which makes every later
    // event loop of the thread return at once; a run of the application's own
    // loop clears that for the tests after this one.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}

// A load that takes long keeps the splash on the screen and painted: its
// timer ticks on while the load runs and takes it when it is over, and the
// main window comes then. The settings load is held at its question for
// today's date until the splash has been painted again and three ticks have
// passed.
TEST(Startup, TheSplashStaysPaintedWhileTheLoadRuns) {
    ProgramEnv p;
    std::mutex lock;
    std::condition_variable changed;
    bool held = false, released = false;
    skydata::SettingsModule().Hooks.TodayJD = [&] {
        std::unique_lock<std::mutex> guard(lock);
        held = true;
        changed.notify_all();
        // Only a guard against a hang should the splash never come back.
        changed.wait_for(guard, std::chrono::minutes(2), [&] { return released; });
        return astro::DateToJD(2024, 3, 15, 0, 0, 0);
    };
    const auto release = [&] {
        {
            const std::lock_guard<std::mutex> guard(lock);
            released = true;
        }
        changed.notify_all();
    };
    ASSERT_TRUE(Main());
    platform::RunEventsUntil([&] {
        const std::lock_guard<std::mutex> guard(lock);
        return held;
    });
    QPointer<QWidget> splash;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "frmSplash") splash = window;
    std::optional<PaintCounter> paints;
    if (splash) paints.emplace(*splash);
    platform::RunEventsFor(600);
    EXPECT_EQ(Form1::Instance(), nullptr) << "the chart came before the load was over";
    EXPECT_TRUE(splash && splash->isVisible()) << "the splash went before the load was over";
    if (splash) {
        splash->update();
        platform::RunEventsUntil([&] { return paints->count > 0 || !splash; });
    }
    EXPECT_TRUE(paints && paints->count > 0) << "the splash was not painted while the load ran";
    release();
    platform::RunEventsUntil([] { return Form1::Instance() != nullptr; });
    EXPECT_TRUE(p.env.messages.shown.empty());
    ReleaseWindows();
    skydata::SettingsModule().Hooks.TodayJD = nullptr;
}

// A load that takes long says on the splash what it is reading: held at the
// settings' question for today's date, the splash says it reads
// "Default.cfg", painted under its picture; the main window comes once the
// load is over.
TEST(Startup, TheSplashSaysWhatTheLoadIsReading) {
    ProgramEnv p;
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
    skydata::SettingsModule().Hooks.TodayJD = [&] {
        std::unique_lock<std::mutex> guard(lock);
        // Only a guard against a hang should the splash never say it.
        changed.wait_for(guard, std::chrono::minutes(2), [&] { return released; });
        return astro::DateToJD(2024, 3, 15, 0, 0, 0);
    };
    ASSERT_TRUE(Main());
    QPointer<frmSplash> splash;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = dynamic_cast<frmSplash*>(window)) splash = shown;
    ASSERT_TRUE(splash);
    // The splash may first say a file read before the settings (on a slow
    // build its timer ticks while the element files are read); the load is
    // held at the settings, so their line comes and stays. Should it never
    // come, the hold's guard ends the load and the window comes instead.
    const QString reading_settings = QString::fromUtf8("Default.cfg 읽는 중...");
    platform::RunEventsUntil(
        [&] { return !splash || splash->StatusLine() == reading_settings || Form1::Instance() != nullptr; });
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->StatusLine(), reading_settings);
    const QImage painted = splash->grab().toImage();
    {
        const std::lock_guard<std::mutex> guard(lock);
        released = true;
    }
    changed.notify_all();
    platform::RunEventsUntil([] { return Form1::Instance() != nullptr; });
    EXPECT_TRUE(LoadStatusText().empty());
    // The line is drawn on the dark ground at the foot of the picture.
    int light = 0;
    for (int y = painted.height() - 30; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) light += qGray(painted.pixel(x, y)) > 150 ? 1 : 0;
    EXPECT_GT(light, 20);
    ReleaseWindows();
    skydata::SettingsModule().Hooks.TodayJD = nullptr;
}

// The program lists the installed fonts before its settings load: a label
// font that is not installed is "굴림" from the first chart on, while an
// installed family, by any of its names whichever one the locale lists, and
// the names the drawing substitutes stay.
TEST(Startup, FontsNotInstalledAreGulimFromTheFirstLoad) {
    ProgramEnv p;
    const std::vector<std::string> families = platform::InstalledFontFamilies();
    ASSERT_FALSE(families.empty());
    const std::string& installed = families.front();
    // A family of several foundries is listed as "Family [foundry]"; its bare
    // name is installed too (none such: the first family again).
    std::string bare = installed;
    for (const std::string& family : families)
        if (const std::size_t foundry = family.find(" ["); foundry != std::string::npos) {
            bare = family.substr(0, foundry);
            break;
        }
    const std::string dotum = platform::Utf8ToCp949("돋움");
    // A family stored by either of its names, whichever one the locale lists.
    const std::string nanum_gothic = platform::Utf8ToCp949("나눔고딕");
    const std::string nanum_myeongjo = platform::Utf8ToCp949("나눔명조");
    test::WriteSettingsFile(p.user.path() / "Default.cfg", {{"mfont0size", " 10"},
                                                            {"mfont0name", "NoSuchFont"},
                                                            {"mfont1name", dotum.c_str()},
                                                            {"mfont2name", "Tahoma"},
                                                            {"mfont3name", installed.c_str()},
                                                            {"mfont4name", bare.c_str()},
                                                            {"mfont5name", "NanumGothic"},
                                                            {"mfont6name", nanum_gothic.c_str()},
                                                            {"mfont7name", "NanumMyeongjo"},
                                                            {"mfont8name", nanum_myeongjo.c_str()},
                                                            {"GridFont0name", "NoSuchFont"},
                                                            {"GridFont1name", dotum.c_str()},
                                                            {"GridFont2name", installed.c_str()}});
    ASSERT_TRUE(Main());
    platform::RunEventsUntil([] { return Form1::Instance() != nullptr; });
    const skydata::StyleTables& styles = skydata::StartupTables().Styles;
    const std::string layer[] = {"굴림", "돋움", "Tahoma", installed, bare, "NanumGothic", "나눔고딕", "NanumMyeongjo",
                                 "나눔명조"};
    for (std::size_t i = 0; i < std::size(layer); ++i) EXPECT_EQ(styles.LayerStyle[i].FontName, layer[i]) << i;
    const std::string grid[] = {"굴림", "돋움", installed};
    for (std::size_t i = 0; i < std::size(grid); ++i) EXPECT_EQ(styles.GridFontTable[i].FontName, grid[i]) << i;
    ReleaseWindows();
    skydata::SettingsModule().Hooks.ListFonts = nullptr;
}

// A start clears the user folder of what saves killed half way left beside
// the program's own files, and of nothing else.
TEST(Startup, LeftoversOfKilledSavesGoAtStart) {
    ProgramEnv p;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    struct Case {
        const char* name;
        bool swept;
    } cases[] = {
        {"Default.cfg.zu-save-Ab12Cd", true},     {"Default.cfg.bak.zu-save-Ab12Cd", true},
        {"PathCache.dat.zu-save-Ab12Cd", true},   {"local.txt.zu-save-Ab12Cd", true},
        {"CalConfig.cfg.zu-save-Ab12Cd", false},  {"Default.cfg.tmp42", false},
        {"notes.zu-save", false},                  {"Default.cfg~", false},
    };
    for (const Case& c : cases) {
        std::ofstream(p.user.path() / c.name) << "x";
        std::filesystem::last_write_time(p.user.path() / c.name, old);
    }
    ASSERT_TRUE(Main());
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(p.user.path() / c.name), !c.swept) << c.name;
    platform::RunEventsUntil([] { return Form1::Instance() != nullptr; });
    ReleaseWindows();
}

// A splash picture that is missing, or a named pipe or a folder in its
// place, is reported by name, and what stands there by its full name; the
// pipe is never opened (it would wait for a writer).
TEST(Startup, MissingSplashPictureIsReportedByName) {
    for (const char* what : {"missing", "pipe", "folder"}) {
        SCOPED_TRACE(what);
        ProgramEnv p;
        test::TempFolder empty;
        p.env.folders.program = empty.path();
        const std::filesystem::path splash_file = empty.path() / "splash.dat";
        if (std::string(what) == "pipe") {
            ASSERT_EQ(::mkfifo(splash_file.c_str(), 0600), 0);
        }
        if (std::string(what) == "folder") std::filesystem::create_directory(splash_file);
        try {
            frmSplash splash([] {});
            ADD_FAILURE() << "no error";
        } catch (const platform::RunTimeError& error) {
            const std::string said = error.what();
            EXPECT_EQ(said.rfind("데이터 파일을 읽을 수 없습니다: splash.dat", 0), 0u) << said;
            const std::string kind = platform::NotOrdinaryFileSentence(splash_file, platform::FileUse::Read);
            EXPECT_EQ(said.find(kind), kind.empty() ? 0u : said.find("\r\n") + 2) << said;
            EXPECT_EQ(kind.empty(), std::string(what) == "missing");
        }
    }
}

TEST(Startup, WindowStateSurvivesTheNextStart) {
    ProgramEnv p;
    {
        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        platform::WaitFramed(*form);
        form->resize(700, 500);
        form->showMaximized();
        platform::WaitMaximized(*form);
        form->close();
    }
    const std::filesystem::path file = p.user.path() / "Default.cfg";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string text = test::ReadBytes(file);
    EXPECT_NE(text.find("[fstate] 2[/fstate]"), std::string::npos) << text.substr(0, 200);
    // Written whole, through a temporary file that is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.user.path()), std::filesystem::directory_iterator()),
              1);

    test::ResetRun();
    std::unique_ptr<Form1> next(InitProgram(nullptr));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(skydata::CurrentSettings().fstate, 2);
    EXPECT_TRUE(next->isMaximized());
}

// A "Default.cfg" of junk numbers beside an empty list of map points gives
// no setting: the start says so with every default, naming the file, and
// closing keeps the user's file as it was.
TEST(Startup, ADefaultCfgOfJunkIsReportedAndKept) {
    ProgramEnv p;
    const std::filesystem::path file = p.user.path() / "Default.cfg";
    const std::string junk =
        "[mcenterx]abc[/mcenterx]\r\n[lat]x[/lat]\r\n[jd]1E+400[/jd]\r\n[PointData][/PointData]\r\n";
    std::ofstream(file, std::ios::binary) << junk;
    {
        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        EXPECT_EQ(p.env.messages.shown[0].text,
                  "설정 파일(Default.cfg)을 읽을 수 없어 기본 설정으로 시작합니다.\r\n" + platform::FullName(file) +
                      "\r\n이 파일은 프로그램을 마칠 때 덮어쓰지 않습니다.");
        EXPECT_EQ(skydata::CurrentSettings().lat, 35.82);
        form->close();
    }
    EXPECT_EQ(test::ReadBytes(file), junk);
}

// A "Default.cfg" whose latitude a user broke: the start names the setting
// and the file and draws for the first-start latitude; the damaged file is
// kept as "Default.cfg.bak" before quitting writes over it.
TEST(Startup, ADamagedValueInDefaultCfgIsNamedAndTheFileKept) {
    ProgramEnv p;
    const std::filesystem::path file = p.user.path() / "Default.cfg";
    {
        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        skydata::CurrentSettings().lat = 37.5;
        form->close();
    }
    std::string damaged = test::ReadBytes(file);
    const std::size_t at = damaged.find("[lat] 37.5[/lat]");
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, 16, "[lat] x[/lat]");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;

    test::ResetRun();
    p.env.messages.shown.clear();
    {
        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        EXPECT_EQ(p.env.messages.shown[0].text,
                  "설정 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸었습니다.\r\n" +
                      platform::FullName(file) +
                      "\r\n항목: 위도\r\n원래 파일은 이 파일에 저장하기 전에 Default.cfg.bak 파일로 남겨 둡니다.");
        EXPECT_EQ(skydata::CurrentSettings().lat, 35.82);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".bak"));
        form->close();
    }
    EXPECT_EQ(test::ReadBytes(file.string() + ".bak"), damaged);
    EXPECT_NE(test::ReadBytes(file).find("[lat] 35.82[/lat]"), std::string::npos);
}

// Texts longer than any field takes in "Default.cfg" (a hand edit, a broken
// disk): the start names the text's setting, takes its default, keeps the
// file before writing over it and writes none of the text back; the longest
// site name the site window takes is kept, and the title shows as much of it
// as a title can. One character too many shows the bound (how long a
// "Default.cfg" with a text of megabytes takes to load is measured in bench/).
TEST(Startup, OverlongTextsInDefaultCfgAreNamedAndTheTitleStaysShort) {
    std::string longest_name;
    for (std::size_t i = 0; i < skydata::kLongestFieldText_chars; ++i) longest_name += "별";
    const std::string over(skydata::kLongestFieldText_chars + 1, 'x');
    // Found in whatever holds the text or a part of it.
    const std::string piece(100, 'x');
    struct Row {
        const char* key;
        std::string value;
        const char* caption;  // nullptr: kept without a word
    };
    const Row rows[] = {
        {"nobsname", over, "관측지 이름"},
        {"fcircle11", "T:" + over, "탐색원 2 이름"},
        {"mfont0name", over, "서양별자리 이름 글꼴"},
        {"PointData", "y<; 10<; 20<;" + over + "<; 255<; 60<; 1\r\n", "표지"},
        {"ChartFolder", over, "zu 파일 폴더"},
        {"nobsname", longest_name, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " of " + std::to_string(row.value.size()) + " bytes");
        ProgramEnv p;
        const std::filesystem::path file = p.user.path() / "Default.cfg";
        ASSERT_TRUE(platform::WriteTextFile(
            file, std::string("[lat] 37.5[/lat]\r\n[") + row.key + "]" + row.value + "[/" + row.key + "]\r\n"));
        const std::string bytes = test::ReadBytes(file);
        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(skydata::CurrentSettings().lat, 37.5);
        EXPECT_LE(form->windowTitle().size(), static_cast<qsizetype>(platform::kLongestWindowTitle_chars));
        if (row.caption) {
            ASSERT_EQ(p.env.messages.shown.size(), 1u);
            EXPECT_NE(p.env.messages.shown[0].text.find(std::string("\r\n항목: ") + row.caption + "\r\n"),
                      std::string::npos)
                << p.env.messages.shown[0].text;
            EXPECT_EQ(p.env.messages.shown[0].text.find(piece), std::string::npos);
            EXPECT_TRUE(form->windowTitle().contains(QString::fromUtf8("고령")));
        } else {
            EXPECT_TRUE(p.env.messages.shown.empty());
            EXPECT_EQ(skydata::CurrentSettings().nobsname, longest_name);
            EXPECT_TRUE(form->windowTitle().endsWith(QString::fromUtf8("별\xE2\x80\xA6")));
        }
        form->close();
        form.reset();
        if (row.caption) {
            EXPECT_TRUE(test::ReadBytes(file.string() + ".bak") == bytes);
            EXPECT_EQ(test::ReadBytes(file).find(piece), std::string::npos) << "the text was written back";
        }
        EXPECT_LT(std::filesystem::file_size(file), 200'000u);
    }
}

// A "Default.cfg" a text editor saved as UTF-8 (iconv -f cp949 -t utf-8):
// the start shows the site's name as written, says the file will be saved
// in code page 949 and keeps it first; the end writes it so, the name
// unchanged. A name code page 949 cannot hold keeps the file UTF-8, whole,
// without a word.
TEST(Startup, ADefaultCfgSavedAsUtf8KeepsItsSiteNameAndIsSavedInOneEncoding) {
    std::string cp949;
    {
        ProgramEnv p;
        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        form->close();
        form.reset();
        cp949 = test::ReadBytes(p.user.path() / "Default.cfg");
    }
    const std::string site_entry = "[nobsname]고령[/nobsname]";
    ASSERT_NE(cp949.find(platform::Utf8ToCp949(site_entry)), std::string::npos);
    const std::string utf8 = platform::Cp949ToUtf8(cp949);
    const std::string telescope = "고령 \xF0\x9F\x94\xAD";
    std::string utf8_telescope = utf8;
    utf8_telescope.replace(utf8_telescope.find(site_entry), site_entry.size(), "[nobsname]" + telescope + "[/nobsname]");
    const std::string bom = "\xEF\xBB\xBF";
    const std::string as_cp949 = "UTF-8로 쓰인 글을 UTF-8로 읽었습니다. 저장할 때에는 파일 전체를 이 프로그램의 문자 "
                                 "코드(CP949)로 저장합니다.";
    const struct {
        const char* what;
        std::string bytes;
        std::string site;
        std::string told;  // the first sentence of the start's notice; "" for none
        std::string written;
    } cases[] = {
        {"code page 949", cp949, "고령", "", cp949},
        {"UTF-8 as an editor saves it", utf8, "고령", as_cp949, cp949},
        {"UTF-8 with a byte-order mark", bom + utf8, "고령", as_cp949, cp949},
        {"UTF-8 with a name code page 949 cannot hold", utf8_telescope, telescope, "", bom + utf8_telescope},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramEnv p;
        const std::filesystem::path file = p.user.path() / "Default.cfg";
        std::ofstream(file, std::ios::binary) << c.bytes;
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            test::ResetRun();
            p.env.messages.shown.clear();
            std::unique_ptr<Form1> form(InitProgram(nullptr));
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(skydata::CurrentSettings().nobsname, c.site);
            EXPECT_TRUE(form->windowTitle().endsWith(QString::fromStdString(c.site))) << form->windowTitle().toStdString();
            if (start == 1 && !c.told.empty()) {
                ASSERT_EQ(p.env.messages.shown.size(), 1u);
                EXPECT_EQ(p.env.messages.shown[0].text, c.told + "\r\n" + platform::FullName(file) +
                                                            "\r\n원래 파일은 이 파일에 저장하기 전에 Default.cfg.bak "
                                                            "파일로 남겨 둡니다.");
            } else {
                EXPECT_TRUE(p.env.messages.shown.empty());
            }
            form->close();
            form.reset();
            EXPECT_TRUE(test::ReadBytes(file) == c.written);
            EXPECT_EQ(std::filesystem::exists(file.string() + ".bak"), !c.told.empty());
            if (!c.told.empty()) {
                EXPECT_TRUE(test::ReadBytes(file.string() + ".bak") == c.bytes);
            }
        }
    }
}

// Every text file a user hands the chart, in code page 949, in UTF-8 and in
// UTF-8 with a byte-order mark, gives the same values: the settings (the
// title's site and the user catalogue they name), that catalogue, the site
// list of the site window and a chart file opened with Ctrl+L.
TEST(Startup, TextFilesInEitherEncodingGiveTheSameValues) {
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> encode;
        bool told;  // the start says Default.cfg will be saved in code page 949
    } encodings[] = {
        {"code page 949", [](const std::string& text) { return platform::Utf8ToCp949(text); }, false},
        {"UTF-8", [](const std::string& text) { return text; }, true},
        {"UTF-8 with a byte-order mark", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }, true},
    };
    for (const auto& e : encodings) {
        SCOPED_TRACE(e.what);
        ProgramEnv p;
        const std::filesystem::path folder = p.user.path();
        const std::filesystem::path catalogue = folder / "내 목록.UC";
        const std::filesystem::path chart = folder / "제주.SKY";
        const auto write = [&](const std::filesystem::path& path, const std::string& text) {
            std::ofstream(path, std::ios::binary) << e.encode(text);
        };
        write(folder / "Default.cfg", "[nobsname]서울 관측소[/nobsname]\r\n[lat] 37.5[/lat]\r\n[usercatfile0]" +
                                          catalogue.string() +
                                          "[/usercatfile0]\r\n[usercatfile0is]true[/usercatfile0is]\r\n");
        write(catalogue, "<Header>\r\nCatalog Name=내 목록\r\n</Header>\r\n<ObjectList>\r\n"
                         "star,10,20,3,0,0,G2,견우성,은하수 서쪽\r\n</ObjectList>\r\n");
        write(folder / "local.txt", "부산 천문대; 129.1; 35.2; 9;1013; 15; 0; 6\r\n");
        write(chart, "[version]0.841[/version]\r\n[nobsname]제주[/nobsname]\r\n[lat] 33.5[/lat]\r\n");

        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(skydata::CurrentSettings().nobsname, "서울 관측소");
        EXPECT_EQ(skydata::CurrentSettings().lat, 37.5);
        EXPECT_TRUE(form->windowTitle().endsWith(QString::fromUtf8("서울 관측소")));
        EXPECT_EQ(skydata::CurrentSettings().usercatfile0, catalogue.string());
        const skydata::CustomCatalog& loaded = skydata::UserCatalogModule().Catalogs[0];
        EXPECT_EQ(loaded.Name, "내 목록");
        ASSERT_EQ(loaded.Stars.size(), 1u);
        EXPECT_EQ(loaded.Stars[0].Name, "견우성");
        EXPECT_EQ(loaded.Stars[0].Comment, "은하수 서쪽");
        EXPECT_EQ(p.env.messages.shown.size(), e.told ? 1u : 0u);

        auto& sites = static_cast<FrmObs&>(ShowToolWindow(ToolWindowId::FrmObs, form.get()));
        ASSERT_EQ(sites.ListedSites().size(), 1u);
        EXPECT_EQ(sites.ListedSites()[0]->Name, "부산 천문대");
        sites.close();

        p.env.messages.shown.clear();
        p.env.files.answers.push_back(platform::FileChoice{chart, 1});
        form->Dispatch("mnuOpen");
        EXPECT_TRUE(p.env.files.answers.empty());
        EXPECT_EQ(skydata::CurrentSettings().nobsname, "제주");
        EXPECT_EQ(skydata::CurrentSettings().lat, 33.5);
        EXPECT_TRUE(form->windowTitle().endsWith(QString::fromUtf8("제주")));
        EXPECT_TRUE(p.env.messages.shown.empty());
        ResetToolWindows();
        form->close();
    }
}

// A user catalogue the settings name whose file is a link leading nowhere
// (to itself, into a folder that is not there) is said once the chart is up,
// and stays the user's: the settings keep it, and the quit writes it back.
TEST(Startup, ACatalogueLinkLeadingNowhereIsSaidAtStartAndKept) {
    const std::string name = "내 목록.UC";
    const struct {
        const char* kind;
        std::string target;  // in the user folder
        std::string why;     // after the catalogue's full name
    } links[] = {
        {"to itself", name, "은(는) 링크가 고리를 이루어 가리키는 곳이 없어 읽을 수 없습니다."},
        {"into a missing folder", "missing/" + name, "이(가) 가리키는 "},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.kind);
        ProgramEnv p;
        const std::filesystem::path folder = p.user.path();
        const std::filesystem::path catalogue = folder / name;
        std::filesystem::create_symlink(folder / link.target, catalogue);
        const std::string path_entry = "[usercatfile0]" + catalogue.string() + "[/usercatfile0]";
        const std::string assigned_entry = "[usercatfile0is]true[/usercatfile0is]";
        std::ofstream(folder / "Default.cfg", std::ios::binary)
            << platform::Utf8ToCp949(path_entry + "\r\n" + assigned_entry + "\r\n");
        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        const std::string& said = p.env.messages.shown[0].text;
        EXPECT_EQ(said.rfind(platform::FullName(catalogue) + link.why, 0), 0u) << said;
        EXPECT_NE(said.find(" 읽을 수 없습니다. 사용자 정의 목록으로 읽지 않았습니다."), std::string::npos) << said;
        EXPECT_EQ(skydata::CurrentSettings().usercatfile0, catalogue.string());
        EXPECT_TRUE(skydata::CurrentSettings().usercatfile0is);
        form->close();
        form.reset();
        const std::string stored = platform::Cp949ToUtf8(test::ReadBytes(folder / "Default.cfg"));
        EXPECT_NE(stored.find(path_entry), std::string::npos);
        EXPECT_NE(stored.find(assigned_entry), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_symlink(catalogue));
    }
}

// A user's first start: the chart opens on today at the site 고령, though
// the computer's clock, kept at UTC+14, has reached the next day, in a window
// that shows every toolbar button as far as the screen allows.
TEST(Startup, FirstStartOpensOnTheSitesDayAtASizeForEveryButton) {
    ProgramEnv p;
    p.env.clock.zone_min = 14 * 60;
    p.env.clock.Set(2024, 3, 16, 2, 30, 0);  // 12:30 UTC on the 15th: 21:30 at 고령
    std::unique_ptr<Form1> form(InitProgram(nullptr));
    ASSERT_NE(form, nullptr);
    platform::WaitFramed(*form);
    EXPECT_EQ(skydata::CurrentSettings().CurrentJD, astro::DateToJD(2024, 3, 15, 0, 0, 0));
    // The frame the window system draws comes on top of the size.
    const QSize frame = form->frameGeometry().size() - form->size();
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size() - frame;
    EXPECT_EQ(form->size(), QSize(543, 520).expandedTo(form->SizeShowingEveryButton()).boundedTo(available));
    form->resize(600, 500);
    platform::RunEventsUntil([&] { return form->size() == QSize(600, 500); });
    form->close();
    form.reset();

    // The next start keeps the user's size.
    test::ResetRun();
    std::unique_ptr<Form1> next(InitProgram(nullptr));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->size(), QSize(600, 500));
}

// A start whose settings file cannot be used (a folder, a named pipe, a
// device, a file of no settings) takes a first start's defaults, the
// window's size included: wide and tall enough for every toolbar button. It
// says why, and leaves the file as it is.
TEST(Startup, UnusableSettingsOpenAtAFirstStartsSize) {
    const struct {
        const char* kind;
        std::function<bool(const std::filesystem::path&)> make;
    } unusable[] = {
        {"a folder", [](const std::filesystem::path& file) { return std::filesystem::create_directory(file); }},
        {"a named pipe", [](const std::filesystem::path& file) { return ::mkfifo(file.c_str(), 0600) == 0; }},
        {"a link to a device",
         [](const std::filesystem::path& file) {
             std::filesystem::create_symlink("/dev/null", file);
             return true;
         }},
        {"a file of no settings",
         [](const std::filesystem::path& file) {
             std::ofstream(file, std::ios::binary) << "no settings here\r\n";
             return true;
         }},
    };
    for (const auto& u : unusable) {
        SCOPED_TRACE(u.kind);
        ProgramEnv p;
        const std::filesystem::path file = p.user.path() / "Default.cfg";
        ASSERT_TRUE(u.make(file));
        std::unique_ptr<Form1> form(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        platform::WaitFramed(*form);
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        EXPECT_EQ(p.env.messages.shown[0].text, skydata::UnusableAtStartMessage(file));
        const QSize frame = form->frameGeometry().size() - form->size();
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size() - frame;
        EXPECT_EQ(form->size(), QSize(543, 520).expandedTo(form->SizeShowingEveryButton()).boundedTo(available));
        form->close();
    }
}

TEST(Startup, NormalOrMinimisedWindowStoresItsNormalSize) {
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "normal");
        ProgramEnv p;
        {
            std::unique_ptr<Form1> form(InitProgram(nullptr));
            ASSERT_NE(form, nullptr);
            platform::WaitFramed(*form);
            form->resize(640, 480);
            platform::RunEventsUntil([&] { return form->size() == QSize(640, 480); });
            if (minimised) {
                form->showMinimized();
                QCoreApplication::processEvents();
            }
            form->close();
        }
        const std::string text = test::ReadBytes(p.user.path() / "Default.cfg");
        EXPECT_NE(text.find("[fstate] 0[/fstate]"), std::string::npos);
        EXPECT_NE(text.find("[fwidth] 9600[/fwidth]"), std::string::npos);
        EXPECT_NE(text.find("[fheight] 7200[/fheight]"), std::string::npos);
    }
}

}  // namespace
}  // namespace zu
