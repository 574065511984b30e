// Program commands: chart files saved and opened again, pictures, the
// clipboard, the About message, the home page and exit. Every case drives the
// command through the main window with scripted dialogs.
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "astro/Atmosphere.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/TextFormat.h"
#include "platform/QtLongWork.h"
#include "platform/NowhereLinks.h"
#include "platform/QtTestApp.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "skydata/ConfigStore.h"
#include "skydata/DrawnLine.h"
#include "skydata/MapPoint.h"
#include "skydata/SettingsFaults.h"
#include "skydata/UserCatalogs.h"
#include "ui/About.h"
#include "ui/KeyTestSupport.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/core/Tracks.h"
#include "zu/main/ChartWidget.h"
#include "zu/main/Form1.h"
#include "zu/tracks/MarkerWindow.h"

namespace zu {
namespace {

namespace fs = std::filesystem;

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        S().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
        form = std::make_unique<Form1>();
        form->resize(700, 500);
        form->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        form.reset();
        ResetToolWindows();
    }
    skydata::SettingsSnapshot& S() { return skydata::CurrentSettings(); }
    void Answer(const fs::path& path, int filter_index = 1) {
        p.env.files.answers.push_back(platform::FileChoice{path, filter_index});
    }
    // Every setting a chart file holds, as the text it is written with.
    static std::string ChartSettingsText() {
        skydata::BuildSettingsStore(skydata::SettingsWindowKeys::Excluded);
        std::string text = skydata::ConfigStore().ConfigText;
        skydata::ClearConfig();
        return text;
    }
    // Saves a chart at 0시 whose track (the Sun's, `days` days a day apart)
    // takes long work to compute when the file is opened. The settings it
    // holds, as ChartSettingsText gives them.
    std::string SaveChartWithLongTrack(const fs::path& path, int days) {
        S().CurrentJD = astro::DateToJD(2024, 3, 15, 0, 0, 0);
        skydata::PathState& paths = skydata::PathModule();
        paths.PathBodyList = {"P0"};
        paths.Settings.StartJD = astro::DateToJD(2024, 1, 1, 0, 0, 0);
        paths.Settings.EndJD = paths.Settings.StartJD + days - 1;
        paths.Settings.StepDays = 1;
        S().ViewPath = true;
        // As start-up leaves them: a blank catalogue slot reads back empty.
        skydata::CheckUserCatalogs();
        Answer(path);
        form->Dispatch("mnuSave");
        return ChartSettingsText();
    }
    // Lets the event loop run for about `ms` milliseconds.
    static void RunEventsFor(int ms) {
        for (int i = 0; i < ms / 5; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            QCoreApplication::processEvents();
        }
    }
    std::size_t FilesIn(const fs::path& folder) {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            (void)entry;
            ++count;
        }
        return count;
    }

    test::ProgramEnv p;
    test::TempFolder files;
    std::unique_ptr<Form1> form;
};

TEST_F(FileCommandsTest, SaveAndOpenReproduceEverySettingButTheWindowSize) {
    S().ViewFOV = 17.5;
    S().ViewCoordSys = "e";
    S().ViewCenterX = 83.25;
    S().ViewCenterY = -5.5;
    S().MapRotation = 30;
    S().viewecl = !S().viewecl;
    S().milkyway = !S().milkyway;
    S().vmlimit = 7.5f;
    S().lat = 37.5;
    S().lon = 127.25;
    S().nobsname = "서울";
    S().Temperature = -5;
    S().Pressure = 990;
    S().AirExCoff = 0.4f;
    skydata::AddMapPoint(10, 20, 2, 30, "표지 1", 255);
    skydata::AddDrawnLine(1, 2, 3, 4, 65535, "선");
    skydata::PathModule().Settings.StepDays = 5;
    // As start-up leaves them: a blank catalogue slot reads back empty.
    skydata::CheckUserCatalogs();
    const std::string saved = ChartSettingsText();

    const fs::path path = files.path() / "chart.SKY";
    Answer(path);
    form->Dispatch("mnuSave");
    ASSERT_TRUE(fs::exists(path));
    ASSERT_EQ(p.env.files.requests.size(), 1u);
    const platform::FileRequest& save = p.env.files.requests[0];
    EXPECT_EQ(save.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(save.title, "zu 저장하기");
    EXPECT_EQ(save.filter, "zu 파일(*.SKY)|*.SKY");
    EXPECT_EQ(save.folder, p.documents.path()) << "the program folder may be read-only";
    EXPECT_EQ(save.name, astro::MakeChartFileName(S().CurrentJD, "서울") + ".SKY");
    // The file carries no window size.
    EXPECT_EQ(test::ReadBytes(path).find("[fwidth]"), std::string::npos);

    // Another chart in the meantime, and another window size.
    test::ResetRun();
    S().fwidth = 1500;
    S().fheight = 3000;
    S().fstate = 2;
    form->TrackOn = 1;
    form->TrackKey = "P4";

    Answer(path);
    form->Dispatch("mnuOpen");
    ASSERT_TRUE(p.env.messages.shown.empty()) << p.env.messages.shown[0].text;
    const platform::FileRequest& open = p.env.files.requests[1];
    EXPECT_EQ(open.kind, platform::FileDialogKind::Open);
    EXPECT_EQ(open.title, "zu 불러오기");
    EXPECT_EQ(open.filter, "zu 파일(*.SKY)|*.SKY");
    EXPECT_EQ(open.name, "") << "an open dialog starts without a name";

    EXPECT_EQ(ChartSettingsText(), saved);
    EXPECT_EQ(S().fwidth, 1500);
    EXPECT_EQ(S().fheight, 3000);
    EXPECT_EQ(S().fstate, 2);
    // Opening stops tracking and follows up as start-up does.
    EXPECT_EQ(form->TrackOn, 0);
    EXPECT_EQ(AppState().LocalSiderealTime, astro::CalcLST(S().CurrentJD, 127.25, S().timezone));
    EXPECT_EQ(astro::Atmosphere().RefractionTable, astro::MakeRefractionTable(-5, 990));
    EXPECT_EQ(astro::Atmosphere().ExtinctionTable, astro::MakeExtinctionTable(0.4f));
    EXPECT_EQ(S().ViewFOV, 17.5);
    EXPECT_TRUE(form->windowTitle().contains(QString::fromUtf8("서울")));
}

// The animation and the real-time clock tick while an opened chart's tracks
// are computed: their handlers change nothing then, and the chart takes the
// time and every setting of the file. The chart keeps its last picture and
// title meanwhile, is drawn once the file is applied, and the animation goes
// on from the file's time afterwards.
TEST_F(FileCommandsTest, TimersHoldStillWhileAnOpenedChartsTracksAreComputed) {
    const fs::path path = files.path() / "track.SKY";
    const std::string saved = SaveChartWithLongTrack(path, 1200);
    const double file_jd = S().CurrentJD;

    test::ResetRun();
    InstallPathHooks();
    S().CurrentJD = astro::DateToJD(2024, 6, 1, 12, 0, 0);
    form->SetMapBox();
    const QString title_before = form->windowTitle();
    const QImage picture_before = form->Picture1->Surface().Image().copy();
    int ticks = 0;
    QObject::connect(form->Timer1, &QTimer::timeout, form.get(), [&] { ++ticks; });
    form->Timer1->setInterval(1);
    form->Timer1->start();
    form->Timer3->setInterval(1);
    S().RealTimeMode = false;

    std::int64_t draws_meanwhile = -1;
    QString title_meanwhile;
    bool picture_kept = false;
    p.env.long_work.meanwhile = [&] {
        const std::int64_t draws = AppState().DrawCount;
        // Long enough for both timers to fire, and a resize from the
        // window system.
        form->resize(form->width() + 20, form->height());
        RunEventsFor(25);
        draws_meanwhile = AppState().DrawCount - draws;
        title_meanwhile = form->windowTitle();
        picture_kept = form->Picture1->Surface().Image().copy(picture_before.rect()) == picture_before;
    };
    const std::int64_t draws = AppState().DrawCount;
    Answer(path);
    form->Dispatch("mnuOpen");
    ASSERT_TRUE(p.env.messages.shown.empty()) << p.env.messages.shown[0].text;
    ASSERT_EQ(p.env.long_work.requests.size(), 1u);
    EXPECT_EQ(TrackModule().PathPoints.size(), 1200u);
    EXPECT_GT(ticks, 0) << "no tick was delivered during the work";
    EXPECT_EQ(draws_meanwhile, 0);
    EXPECT_EQ(title_meanwhile.toStdString(), title_before.toStdString());
    EXPECT_TRUE(picture_kept);

    EXPECT_EQ(S().CurrentJD, file_jd);
    EXPECT_EQ(ChartSettingsText(), saved);
    EXPECT_EQ(form->windowTitle().toStdString(), "zu" + astro::DateTimeJDText(file_jd, true, file_jd, S().nobsname));
    EXPECT_EQ(AppState().DrawCount, draws + 1);

    // Once the work is over the held redraw comes at the new size, and the
    // animation steps on from the file's time.
    p.env.long_work.meanwhile = nullptr;
    RunEventsFor(20);
    EXPECT_NE(S().CurrentJD, file_jd);
    form->Timer1->stop();
    RunEventsFor(150);
    EXPECT_EQ(form->Picture1->Surface().Image().size(), form->Picture1->size());
}

// Closing the main window from its frame while an opened chart's tracks are
// computed stops the computation; the program then quits as it always does,
// once the file is applied, storing the settings in force.
TEST_F(FileCommandsTest, ClosingTheMainWindowDuringTheTracksStopsThemAndQuits) {
    const fs::path path = files.path() / "long.SKY";
    constexpr int kDays = 40000;
    SaveChartWithLongTrack(path, kDays);
    test::ResetRun();
    InstallPathHooks();
    platform::Env().long_work = &platform::QtLongWorkService();

    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QCoreApplication::instance()->notify(form->windowHandle(), &close);
    });
    closer.start(0);
    Answer(path);
    form->Dispatch("mnuOpen");
    EXPECT_FALSE(closer.isActive());
    EXPECT_LT(TrackModule().PathPoints.size(), static_cast<std::size_t>(kDays)) << "the work was not stopped";
    EXPECT_EQ(S().CurrentJD, astro::DateToJD(2024, 3, 15, 0, 0, 0)) << "the file is applied";
    EXPECT_TRUE(form->isVisible()) << "closed in the middle of the command";
    const fs::path stored = p.user.path() / "Default.cfg";
    EXPECT_FALSE(fs::exists(stored));

    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(fs::exists(stored));
    char jd[32];
    std::snprintf(jd, sizeof jd, "[jd] %.1f", astro::DateToJD(2024, 3, 15, 0, 0, 0));
    EXPECT_NE(test::ReadBytes(stored).find(jd), std::string::npos) << test::ReadBytes(stored).substr(0, 300);
}

// A chart saved under a name typed without an extension is a ".SKY" file,
// which the open dialog's filter lists; a chart file already at that name is
// replaced only when the user says so ("아니요" is the default).
TEST_F(FileCommandsTest, AChartNamedWithoutAnExtensionIsASkyFile) {
    Answer(files.path() / "mychart");
    form->Dispatch("mnuSave");
    EXPECT_TRUE(fs::is_regular_file(files.path() / "mychart.SKY"));
    EXPECT_FALSE(fs::exists(files.path() / "mychart"));
    EXPECT_TRUE(p.env.messages.shown.empty());

    std::ofstream(files.path() / "mine.SKY") << "[lat] 1[/lat]\r\n";
    Answer(files.path() / "mine");  // Enter on the question
    form->Dispatch("mnuSave");
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text, (files.path() / "mine.SKY").string() + " 파일이 이미 있습니다. 바꾸시겠습니까?");
    EXPECT_EQ(p.env.messages.shown[0].title, "zu 저장하기");
    EXPECT_EQ(p.env.messages.shown[0].default_answer, platform::MsgAnswer::No);
    EXPECT_EQ(test::ReadBytes(files.path() / "mine.SKY"), "[lat] 1[/lat]\r\n");
    ASSERT_EQ(p.env.files.requests.size(), 3u) << "the dialog again at the name kept";
    EXPECT_EQ(p.env.files.requests[2].name, "mine.SKY");

    p.env.messages.answers = {platform::MsgAnswer::Yes};
    Answer(files.path() / "mine");
    form->Dispatch("mnuSave");
    EXPECT_NE(test::ReadBytes(files.path() / "mine.SKY").find("[version]"), std::string::npos);
    EXPECT_EQ(FilesIn(files.path()), 2u);
}

TEST_F(FileCommandsTest, OpeningFollowsTheClockTheZoneAndTheMarkerList) {
    // Saved in real-time mode, with summer time and a stale zone in force.
    const fs::path path = files.path() / "live.SKY";
    test::WriteSettingsFile(path, {{"version", "0.841"},
                                   {"synctime", "true"},
                                   {"jd", " 2451545"},
                                   {"summertime", "true"},
                                   {"timezone2", " 9"},
                                   {"timezone", " 3"},
                                   {"usercatfile0", "/no/such/catalogue.UC"},
                                   {"usercatfile0is", "true"},
                                   {"PointData", "y<; 10<; 20<; mark 1<; 255<; 60<; 1\r\ny<; 30<; 40<; mark 2<; 255<; 60<; 1\r\n"}});
    FrmPoint& markers = MarkerWindow(form.get());
    EXPECT_EQ(markers.List1->count(), 0);
    Answer(path);
    form->Dispatch("mnuOpen");
    ASSERT_TRUE(p.env.messages.shown.empty()) << p.env.messages.shown[0].text;
    // The computer's clock reads 2024-03-15 21:07:45 in its zone +9; the
    // chart takes the minute in the site's summer time (+10).
    EXPECT_EQ(S().CurrentJD, astro::DateToJD(2024, 3, 15, 22, 7, 0));
    EXPECT_TRUE(S().RealTimeMode);
    EXPECT_EQ(S().timezone, 10);
    // The catalogue file is gone: its slot is released and its menu item
    // says so.
    EXPECT_FALSE(S().usercatfile0is);
    EXPECT_FALSE(form->Menus->Action("mnuCustom", 0)->isEnabled());
    ASSERT_EQ(markers.List1->count(), 2);
    EXPECT_EQ(markers.List1->item(1)->text().toStdString(), "(1)mark 2");
}

// The marker manager left on its line list: a chart opened with Ctrl+L
// fills the list with the lines again, and 지우기 on a highlighted line
// removes that line only, the marker stays.
TEST_F(FileCommandsTest, OpeningKeepsTheMarkerManagerOnTheKindChosen) {
    FrmPoint& manager = MarkerWindow(form.get());
    manager.AddPoint(10, 20);
    skydata::AddDrawnLine(1, 2, 3, 4, 255, "A");
    skydata::AddDrawnLine(5, 6, 7, 8, 255, "B");
    const fs::path path = files.path() / "marked.SKY";
    Answer(path);
    form->Dispatch("mnuSave");
    ASSERT_TRUE(fs::exists(path));

    ShowToolWindow(ToolWindowId::FrmPoint, form.get());
    manager.optkind[1]->click();
    ASSERT_FALSE(manager.ListMode);

    ui::test::ShowActive(*form);
    Answer(path);
    platform::PressWindowKey(*form, Qt::Key_L, {}, Qt::ControlModifier);
    ASSERT_TRUE(p.env.messages.shown.empty()) << p.env.messages.shown[0].text;
    ASSERT_TRUE(p.env.files.answers.empty()) << "Ctrl+L opened no chart";

    EXPECT_TRUE(manager.optkind[1]->isChecked());
    EXPECT_EQ(manager.ChkView->text().toStdString(), "선을 화면에 표시");
    ASSERT_EQ(manager.List1->count(), 2);
    EXPECT_EQ(manager.List1->item(0)->text().toStdString(), "(0)A");
    EXPECT_EQ(manager.List1->item(1)->text().toStdString(), "(1)B");
    EXPECT_FALSE(manager.txtDia->isEnabled());

    manager.List1->setCurrentRow(0);
    manager.CmdDel->click();
    const auto& lines = skydata::DrawnLineModule().DrawnLines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, "B");
    const auto& markers = skydata::MapPointModule().MapPoints;
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].Flag, "y");
    ASSERT_EQ(manager.List1->count(), 1);
    EXPECT_EQ(manager.List1->item(0)->text().toStdString(), "(0)B");
}

TEST_F(FileCommandsTest, CancelledOrUnusableFilesChangeNothing) {
    const fs::path damaged = files.path() / "damaged.SKY";
    std::ofstream(damaged) << "this is not a chart file\r\n[mfov] 20\r\n";
    const fs::path missing = files.path() / "missing.SKY";
    // Empty, blank and cut off in the middle of an entry: each would put
    // every setting (or every later one) back to its default.
    const fs::path empty = files.path() / "empty.SKY";
    std::ofstream(empty) << "";
    const fs::path blank = files.path() / "blank.SKY";
    std::ofstream(blank) << " \r\n\r\n";
    const fs::path cut = files.path() / "cut.SKY";
    std::ofstream(cut) << "[version]0.841[/version]\r\n[mfov] 20[/mfov]\r\n[lat] 3";
    // A picture given the chart's extension: bytes, no entry.
    const fs::path picture = files.path() / "picture.SKY";
    std::ofstream(picture, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20);
    S().ViewFOV = 42;
    skydata::AddMapPoint(1, 2, 1, 60, "표지 1", 255);
    form->TrackOn = 1;
    form->TrackKey = "P0";
    const std::string before = ChartSettingsText();

    form->Dispatch("mnuOpen");  // cancelled
    EXPECT_TRUE(p.env.messages.shown.empty());
    // Each says why it gave nothing.
    const struct {
        fs::path path;
        std::string said;
    } unusable[] = {
        {damaged, damaged.string() + " 파일은 zu 파일이 아니어서 읽을 수 없습니다."},
        {picture, picture.string() + " 파일은 zu 파일이 아니어서 읽을 수 없습니다."},
        {missing, "zu 파일을 찾을 수 없습니다: " + missing.string()},
        {empty, empty.string() + " 파일은 비어 있어 zu 파일로 읽을 수 없습니다."},
        {blank, blank.string() + " 파일은 비어 있어 zu 파일로 읽을 수 없습니다."},
        {cut, cut.string() + " 파일은 끝이 잘려 있어 zu 파일로 읽을 수 없습니다."},
    };
    for (const auto& [path, said] : unusable) {
        p.env.messages.shown.clear();
        Answer(path);
        form->Dispatch("mnuOpen");
        ASSERT_EQ(p.env.messages.shown.size(), 1u) << path;
        EXPECT_EQ(p.env.messages.shown[0].text, said);
        EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Critical);
    }
    EXPECT_EQ(ChartSettingsText(), before);
    EXPECT_EQ(form->TrackOn, 1);
    EXPECT_FALSE(fs::exists(missing));

    // What is there and no ordinary file is said for what it is; a pipe is
    // never waited on.
    const fs::path pipe = files.path() / "pipe.SKY";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path folder = files.path() / "folder.SKY";
    fs::create_directories(folder);
    const fs::path device = files.path() / "device.SKY";
    fs::create_symlink("/dev/null", device);
    for (const fs::path& path : {pipe, folder, device}) {
        p.env.messages.shown.clear();
        Answer(path);
        form->Dispatch("mnuOpen");
        ASSERT_EQ(p.env.messages.shown.size(), 1u) << path;
        const std::string why = platform::NotOrdinaryFileSentence(path, platform::FileUse::Read);
        EXPECT_NE(why.find("보통 파일이 아니라"), std::string::npos) << why;
        EXPECT_EQ(p.env.messages.shown[0].text, why);
        EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Critical);
    }
    EXPECT_EQ(ChartSettingsText(), before);
}

// A chart file or a picture saved at a name that is, or links to (through
// a chain of links too), a named pipe, a folder or a device stand-in made in
// the test's folder is refused without the question before a file is
// replaced, says what stands there right after the failure, and leaves it
// as it was.
TEST_F(FileCommandsTest, SavesRefuseWhatIsNotAnOrdinaryFileAndSayWhy) {
    const fs::path pipe = files.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(files.path() / "folder" / "inside");
    const fs::path device = files.path() / "device";
    const bool device_made = ::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    if (!device_made) std::printf("(no device stand-in: mknod needs the superuser)\n");
    for (const char* extension : {".SKY", ".PNG"}) {
        const std::string command = std::string(extension) == ".SKY" ? "mnuSave" : "mnuPSave";
        const std::string failure = command == "mnuSave" ? "zu 파일을 저장할 수 없습니다: " : "그림 파일을 저장할 수 없습니다: ";
        const fs::path to_pipe = files.path() / (std::string("to-pipe") + extension);
        const fs::path to_to_pipe = files.path() / (std::string("to-to-pipe") + extension);
        const fs::path to_folder = files.path() / (std::string("to-folder") + extension);
        const fs::path to_device = files.path() / (std::string("to-device") + extension);
        const fs::path own_pipe = files.path() / (std::string("pipe") + extension);
        fs::create_symlink(pipe, to_pipe);
        fs::create_symlink(to_pipe.filename(), to_to_pipe);
        fs::create_symlink(files.path() / "folder", to_folder);
        if (device_made) fs::create_symlink(device, to_device);
        ASSERT_EQ(::mkfifo(own_pipe.c_str(), 0600), 0);
        std::vector<fs::path> names = {to_pipe, to_to_pipe, to_folder, own_pipe};
        if (device_made) names.push_back(to_device);
        for (const fs::path& name : names) {
            SCOPED_TRACE(command + " at " + name.string());
            p.env.messages.shown.clear();
            p.env.messages.answers.assign(2, platform::MsgAnswer::Yes);
            Answer(name);
            form->Dispatch(command);
            p.env.messages.answers.clear();
            ASSERT_EQ(p.env.messages.shown.size(), 1u) << "no question before the refusal";
            const std::string& said = p.env.messages.shown.back().text;
            const std::string why = platform::NotOrdinaryFileSentence(name, platform::FileUse::Save);
            ASSERT_FALSE(why.empty());
            EXPECT_EQ(said, failure + name.string() + "\r\n" + why);
        }
        EXPECT_TRUE(fs::is_symlink(to_pipe));
        EXPECT_TRUE(fs::is_symlink(to_to_pipe));
        EXPECT_EQ(fs::read_symlink(to_folder), files.path() / "folder");
        EXPECT_EQ(fs::symlink_status(own_pipe).type(), fs::file_type::fifo);
    }
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty(files.path() / "folder" / "inside"));
    if (device_made) {
        EXPECT_EQ(fs::symlink_status(device).type(), fs::file_type::character);
    }
}

// A chart file (Ctrl+R) or a picture (Ctrl+Y, a name typed without the
// format's extension too) saved at a name that is a link with no file at its
// end (a link to itself, one into a folder that is not there) asks about the
// link for what it is, not about a file: "아니요" keeps the link and writes
// nothing, "예" puts the saved file in the link's place and makes nothing
// where it led.
TEST_F(FileCommandsTest, SavesAskAboutALinkWithNoFileForWhatItIs) {
    ui::test::ShowActive(*form);
    using platform::MsgAnswer;
    const fs::path missing = files.path() / "missing";
    const struct {
        const char* what;
        int key;
        const char* typed;
        const char* link;
    } saves[] = {
        {"Ctrl+R", Qt::Key_R, "chart.SKY", "chart.SKY"},
        {"Ctrl+Y", Qt::Key_Y, "picture.bmp", "picture.bmp"},
        {"Ctrl+Y, the extension added", Qt::Key_Y, "typed", "typed.BMP"},
    };
    for (const auto& save : saves) {
        const fs::path link = files.path() / save.link;
        for (const auto& [kind, target, question] : platform::test::NowhereLinks(link, missing)) {
            for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
                SCOPED_TRACE(std::string(save.what) + ", a link " + kind + (answer == MsgAnswer::Yes ? ", 예" : ", 아니요"));
                fs::remove(link);
                fs::create_symlink(target, link);
                p.env.messages.shown.clear();
                p.env.messages.answers = {answer};
                // Kept: the dialog comes again, and is cancelled.
                Answer(files.path() / save.typed, 1);
                p.env.files.answers.push_back(std::nullopt);
                platform::PressWindowKey(*form, save.key, {}, Qt::ControlModifier);
                ASSERT_EQ(p.env.messages.shown.size(), 1u);
                EXPECT_EQ(p.env.messages.shown[0].text, question);
                EXPECT_EQ(p.env.messages.shown[0].default_answer, MsgAnswer::No);
                if (answer == MsgAnswer::No) {
                    EXPECT_TRUE(fs::is_symlink(link));
                } else {
                    EXPECT_EQ(fs::symlink_status(link).type(), fs::file_type::regular);
                    EXPECT_GT(fs::file_size(link), 0u);
                }
                EXPECT_FALSE(fs::exists(missing));
                p.env.files.answers.clear();
            }
        }
    }
}

// A chart file with values it cannot use (a latitude of letters, a switch
// that is no switch, a colour out of range) opens with their defaults for
// those settings and the rest of the file, names them once the chart is
// drawn, and leaves the file as it is.
TEST_F(FileCommandsTest, DamagedValuesOfAChartFileTakeTheirDefaultsAndAreNamed) {
    const fs::path path = files.path() / "damaged.SKY";
    const std::string text = "[version]0.841[/version]\r\n[mfov] 20[/mfov]\r\n[lat] x[/lat]\r\n"
                             "[viewstar]1[/viewstar]\r\n[groundcol] 2E+7[/groundcol]\r\n";
    std::ofstream(path, std::ios::binary) << text;
    S().lat = 10;
    S().viewstar = false;
    S().groundcol = 5;
    Answer(path);
    form->Dispatch("mnuOpen");
    EXPECT_EQ(S().ViewFOV, 20);
    EXPECT_EQ(S().lat, 35.82);
    EXPECT_TRUE(S().viewstar);
    EXPECT_EQ(S().groundcol, 16384);
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text, "zu 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸었습니다.\r\n" +
                                                 platform::FullName(path) +
                                                 "\r\n항목: 위도, 별 그리기, 지면 색\r\n이 파일은 바꾸지 않습니다.");
    EXPECT_EQ(p.env.messages.shown[0].title, "zu 불러오기");
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(test::ReadBytes(path), text);
    EXPECT_EQ(FilesIn(files.path()), 1u);

    // A chart without damage opens without a word.
    p.env.messages.shown.clear();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "[mfov] 30[/mfov]\r\n[lat] 37.5abc[/lat]\r\n";
    Answer(path);
    form->Dispatch("mnuOpen");
    EXPECT_EQ(S().lat, 37.5);
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// A chart file with bytes of neither code page 949 nor UTF-8 (a name saved
// in yet another encoding) opens with U+FFFD for them, says so with the
// values it could not use, and is left as it is.
TEST_F(FileCommandsTest, BytesOfNeitherEncodingInAChartFileAreToldAndTheFileLeft) {
    const fs::path path = files.path() / "latin1.SKY";
    const std::string text = "[version]0.841[/version]\r\n[nobsname]Caf\xE9[/nobsname]\r\n[lat] 37.5[/lat]\r\n";
    const std::string unknown = "문자 코드를 알 수 없는 글자는 \xEF\xBF\xBD로 보입니다.";
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"neither", text, unknown + "\r\n" + platform::FullName(path) + "\r\n이 파일은 바꾸지 않습니다."},
        {"neither, and a value it cannot use", text + "[mfov] x[/mfov]\r\n",
         "zu 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸었습니다. " + unknown + "\r\n" +
             platform::FullName(path) + "\r\n항목: 시야\r\n이 파일은 바꾸지 않습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        p.env.messages.shown.clear();
        Answer(path);
        form->Dispatch("mnuOpen");
        EXPECT_EQ(S().nobsname, "Caf\xEF\xBF\xBD");
        EXPECT_EQ(S().lat, 37.5);
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        EXPECT_EQ(p.env.messages.shown[0].text, c.message);
        EXPECT_EQ(test::ReadBytes(path), c.bytes);
        EXPECT_EQ(FilesIn(files.path()), 1u);
    }
}

// A chart whose site name or finder label is longer than any field takes
// opens with the default for that text, names it, keeps the running chart's
// title short and leaves the file as it is. One character too many shows the
// bound (how long a chart with a text of megabytes takes to open is measured
// in bench/).
TEST_F(FileCommandsTest, OverlongTextsOfAChartFileAreNamedAndTheTitleStaysShort) {
    const fs::path path = files.path() / "long.SKY";
    const std::string over(skydata::kLongestFieldText_chars + 1, 'x');
    const struct {
        const char* key;
        const char* caption;
    } rows[] = {{"nobsname", "관측지 이름"}, {"fcircle01", "탐색원 1 이름"}, {"usercatfile0", "사용자 정의 목록 1 파일"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const std::string text = std::string("[version]0.841[/version]\r\n[mfov] 20[/mfov]\r\n[") + row.key + "]" +
                                 over + "[/" + row.key + "]\r\n";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        p.env.messages.shown.clear();
        S().nobsname = "서울";
        S().ViewFOV = 60;
        Answer(path);
        form->Dispatch("mnuOpen");
        EXPECT_EQ(S().ViewFOV, 20);
        EXPECT_LT(S().nobsname.size() + S().fcircle01.size() + S().usercatfile0.size(), 100u);
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        EXPECT_EQ(p.env.messages.shown[0].text, "zu 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸었습니다.\r\n" +
                                                     platform::FullName(path) + "\r\n항목: " + row.caption +
                                                     "\r\n이 파일은 바꾸지 않습니다.");
        EXPECT_LE(form->windowTitle().size(), static_cast<qsizetype>(platform::kLongestWindowTitle_chars));
        EXPECT_TRUE(test::ReadBytes(path) == text);
    }
}

// A chart file of junk numbers reads as every key absent: with any text key
// beside them (even an empty list of map points) it would reset the site, the
// view and every layer, and quitting would store that in "Default.cfg". It is
// refused like an empty file; one usable number makes it a chart.
TEST_F(FileCommandsTest, AChartFileOfJunkValuesIsRefusedAndNeverReachesTheSettings) {
    S().ViewFOV = 42;
    S().lat = 37.5;
    S().nobsname = "서울";
    S().viewstar = false;
    const fs::path saved = files.path() / "saved.SKY";
    Answer(saved);
    form->Dispatch("mnuSave");
    const std::string junk = "[version]0.841[/version]\r\n[mcenterx]abc[/mcenterx]\r\n[lat]x[/lat]\r\n"
                             "[jd]1E+400[/jd]\r\n[PointData][/PointData]\r\n";
    struct Row {
        const char* name;
        std::string text;  // empty: the chart saved above
        bool opened;
        double fov;
        const char* named;  // the settings the message of an opened chart names; "" none
    };
    const Row rows[] = {
        {"junk numbers and an empty list of map points", junk, false, 42, ""},
        {"one number among the junk", junk + "[mfov] 20[/mfov]\r\n", true, 20, "시야 중심(방위각, 적경), 위도, 날짜와 시각"},
        {"a chart the program saved", "", true, 42, ""},
        {"junk numbers, texts only", junk + "[nobsname]부산[/nobsname]\r\n[DLine][/DLine]\r\n", false, 42, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path path = row.text.empty() ? saved : files.path() / "chart.SKY";
        if (!row.text.empty()) std::ofstream(path, std::ios::binary) << row.text;
        const std::string before = ChartSettingsText();
        p.env.messages.shown.clear();
        Answer(path);
        form->Dispatch("mnuOpen");
        EXPECT_EQ(S().ViewFOV, row.fov);
        if (row.opened) {
            if (*row.named == '\0') {
                EXPECT_TRUE(p.env.messages.shown.empty());
            } else {
                ASSERT_EQ(p.env.messages.shown.size(), 1u);
                EXPECT_NE(p.env.messages.shown[0].text.find(std::string("\r\n항목: ") + row.named + "\r\n"),
                          std::string::npos)
                    << p.env.messages.shown[0].text;
            }
            continue;
        }
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        EXPECT_EQ(p.env.messages.shown[0].text,
                  path.string() + " 파일에는 쓸 수 있는 zu 설정 값이 하나도 없어 읽을 수 없습니다.");
        EXPECT_EQ(ChartSettingsText(), before);
    }
    EXPECT_EQ(S().nobsname, "서울");
    EXPECT_EQ(S().lat, 37.5);
    EXPECT_FALSE(S().viewstar);

    // Quitting stores the chart in force, not the junk.
    form->Menus->Action("mnuexit")->trigger();
    const std::string stored = test::ReadBytes(p.user.path() / "Default.cfg");
    for (const char* entry : {"[mfov] 42[/mfov]", "[lat] 37.5[/lat]", "[viewstar]false[/viewstar]"}) {
        EXPECT_NE(stored.find(entry), std::string::npos) << entry;
    }
}

// A chart file read whole that names no setting (a version alone, the
// window's size, another program's entries) is said to hold no settings, not
// to be unreadable, and changes nothing.
TEST_F(FileCommandsTest, AChartFileOfNoSettingsIsSaidToHoldNone) {
    S().ViewFOV = 42;
    const std::string before = ChartSettingsText();
    const fs::path path = files.path() / "version.SKY";
    ui::test::ShowActive(*form);
    for (const char* text : {"[version]1[/version]", "[version]0.841[/version]\r\n[fwidth]9000[/fwidth]\r\n",
                             "[Name]x[/Name]\r\n"}) {
        SCOPED_TRACE(text);
        std::ofstream(path, std::ios::binary) << text;
        p.env.messages.shown.clear();
        Answer(path);
        platform::PressWindowKey(*form, Qt::Key_L, QString(), Qt::ControlModifier);
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        EXPECT_EQ(p.env.messages.shown[0].text,
                  "zu 설정이 하나도 없는 파일이어서 차트를 바꾸지 않았습니다: " + path.string());
        EXPECT_EQ(p.env.messages.shown[0].title, "zu 불러오기");
        EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(ChartSettingsText(), before);
    }
}

TEST_F(FileCommandsTest, AChartFileThatCannotBeWrittenIsReportedAndNotLeftHalfWritten) {
    // A file standing where the folder should be: nothing can be written there.
    const fs::path blocker = files.path() / "not a folder";
    std::ofstream(blocker) << "x";
    const fs::path path = blocker / "chart.SKY";
    // And an existing chart file over which the write fails (a folder of that name).
    const fs::path folder_named = files.path() / "taken.SKY";
    fs::create_directory(folder_named);
    for (const fs::path& target : {path, folder_named}) {
        p.env.messages.shown.clear();
        Answer(target);
        form->Dispatch("mnuSave");
        ASSERT_EQ(p.env.messages.shown.size(), 1u) << target;
        EXPECT_NE(p.env.messages.shown[0].text.find(target.string()), std::string::npos);
    }
    EXPECT_EQ(FilesIn(files.path()), 2u);
    EXPECT_TRUE(fs::is_directory(folder_named));

    form->Dispatch("mnuSave");  // cancelled
    EXPECT_EQ(FilesIn(files.path()), 2u);
}

TEST_F(FileCommandsTest, AReadOnlyFolderTakesNoFile) {
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
    const fs::path folder = files.path() / "read-only";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string before = ChartSettingsText();
    Answer(folder / "chart.SKY");
    form->Dispatch("mnuSave");
    Answer(folder / "chart.PNG");
    form->Dispatch("mnuPSave");
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_NE(p.env.messages.shown[0].text.find("chart.SKY"), std::string::npos);
    EXPECT_NE(p.env.messages.shown[1].text.find("chart.PNG"), std::string::npos);
    EXPECT_EQ(FilesIn(folder), 0u);
    EXPECT_EQ(ChartSettingsText(), before);
}

TEST_F(FileCommandsTest, DefaultNamesHoldNoFolderOrControlCharacters) {
    S().nobsname = "서울/강남\\중구:\t역\x01 앞";
    form->Dispatch("mnuSave");
    form->Dispatch("mnuPSave");
    ASSERT_EQ(p.env.files.requests.size(), 2u);
    for (const platform::FileRequest& request : p.env.files.requests) {
        for (const char c : request.name) {
            EXPECT_NE(c, '/');
            EXPECT_NE(c, '\\');
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << request.name;
        }
    }
    ASSERT_GE(p.env.files.requests.size(), 2u);
    EXPECT_EQ(p.env.files.requests[0].name.substr(p.env.files.requests[0].name.size() - 4), ".SKY");
    EXPECT_EQ(p.env.files.requests[1].name, astro::MakeChartFileName(S().CurrentJD, S().nobsname));
}

// Each kind of file keeps the folder it was last used in; a folder gone since,
// or none yet, gives the documents folder, and without that the home folder.
// Never the program folder, which may be read-only once installed.
TEST_F(FileCommandsTest, DialogsOpenInTheLastFolderOfTheirKind) {
    const fs::path charts = files.path() / "charts";
    const fs::path pictures = files.path() / "그림";
    fs::create_directories(charts);
    fs::create_directories(pictures);
    auto folder_of_next = [&](const char* command) {
        const std::size_t before = p.env.files.requests.size();
        form->Dispatch(command);
        EXPECT_EQ(p.env.files.requests.size(), before + 1) << command;
        return p.env.files.requests.empty() ? fs::path() : p.env.files.requests.back().folder;
    };
    Answer(charts / "a.SKY");
    EXPECT_EQ(folder_of_next("mnuSave"), p.documents.path());
    Answer(pictures / "a.PNG");
    EXPECT_EQ(folder_of_next("mnuPSave"), p.documents.path()) << "the chart's folder is not the picture's";
    Answer(charts / "a.SKY");
    EXPECT_EQ(folder_of_next("mnuOpen"), charts);
    EXPECT_EQ(folder_of_next("mnuPSave"), pictures);
    EXPECT_EQ(folder_of_next("mnuSave"), charts) << "a cancelled dialog forgets nothing";
    EXPECT_TRUE(p.env.messages.shown.empty()) << p.env.messages.shown[0].text;

    fs::remove_all(pictures);
    EXPECT_EQ(folder_of_next("mnuPSave"), p.documents.path());
    p.env.folders.documents = files.path() / "Documents";  // named by the system but never made
    p.env.folders.home = files.path();
    EXPECT_EQ(folder_of_next("mnuPSave"), files.path());

    // Kept with the settings of "Default.cfg" for the next start.
    EXPECT_EQ(S().ChartFolder, charts.string());
    form->close();
    EXPECT_NE(test::ReadBytes(p.user.path() / "Default.cfg").find("[ChartFolder]" + charts.string() + "[/ChartFolder]"),
              std::string::npos);
}

TEST_F(FileCommandsTest, PicturesTakeTheFormatOfTheirNameOrFilter) {
    struct Row {
        const char* chosen;
        int filter;
        const char* written;
        const char* magic;
    };
    const Row rows[] = {
        {"a.PNG", 1, "a.PNG", "\x89PNG"}, {"b.png", 2, "b.png", "\x89PNG"}, {"c", 4, "c.PNG", "\x89PNG"},
        {"d.JPG", 1, "d.JPG", "\xFF\xD8\xFF"}, {"e.GIF", 1, "e.GIF", "GIF8"}, {"f.BMP", 4, "f.BMP", "BM"},
        {"g", 1, "g.BMP", "BM"},
    };
    for (const Row& row : rows) {
        Answer(files.path() / row.chosen, row.filter);
        form->Dispatch("mnuPSave");
        const fs::path written = files.path() / row.written;
        ASSERT_TRUE(fs::exists(written)) << row.chosen;
        EXPECT_EQ(test::ReadBytes(written).substr(0, std::string(row.magic).size()), row.magic) << row.chosen;
        const QImage picture(QString::fromStdString(written.string()));
        EXPECT_EQ(picture.size(), form->Picture1->size()) << row.chosen;
    }
    EXPECT_EQ(FilesIn(files.path()), std::size(rows));
    EXPECT_TRUE(p.env.messages.shown.empty());
    ASSERT_FALSE(p.env.files.requests.empty());
    const platform::FileRequest& request = p.env.files.requests[0];
    EXPECT_EQ(request.title, "그림으로 저장");
    EXPECT_EQ(request.filter,
              "윈도우즈 그림 파일(*.BMP)|*.BMP|JPEG 파일(*.JPG)|*.JPG|GIF 파일(*.GIF)|*.GIF|PNG 파일(*.PNG)|*.PNG");
}

TEST_F(FileCommandsTest, PictureCancelAndFailureLeaveNoFile) {
    form->Dispatch("mnuPSave");  // cancelled
    EXPECT_EQ(FilesIn(files.path()), 0u);
    EXPECT_TRUE(p.env.messages.shown.empty());
    Answer(files.path() / "no folder" / "x.PNG");
    form->Dispatch("mnuPSave");
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_NE(p.env.messages.shown[0].text.find("x.PNG"), std::string::npos);
    EXPECT_EQ(FilesIn(files.path()), 0u);
}

TEST_F(FileCommandsTest, AnAddedExtensionAsksBeforeReplacingAFile) {
    const fs::path existing = files.path() / "x.PNG";
    std::ofstream(existing) << "keep";
    p.env.messages.answers.push_back(platform::MsgAnswer::No);
    Answer(files.path() / "x", 4);
    form->Dispatch("mnuPSave");
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(test::ReadBytes(existing), "keep");

    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
    Answer(files.path() / "x", 4);
    form->Dispatch("mnuPSave");
    EXPECT_EQ(test::ReadBytes(existing).substr(0, 4), "\x89PNG");
    EXPECT_EQ(FilesIn(files.path()), 1u);
}

TEST_F(FileCommandsTest, ClipboardGetsTheChartAsDrawn) {
    form->SetMapBox();
    p.env.clipboard.text = "old";
    form->Dispatch("mnuClip");
    EXPECT_EQ(p.env.clipboard.clears, 1);
    EXPECT_TRUE(p.env.clipboard.text.empty());
    EXPECT_EQ(p.env.clipboard.image.size(), form->Picture1->size());
    EXPECT_EQ(p.env.clipboard.image.convertToFormat(QImage::Format_RGB32),
              form->Picture1->Surface().Image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(FileCommandsTest, AboutHomePageAndExit) {
    form->Menus->Action("mnuInfo")->trigger();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    const platform::Message& about = p.env.messages.shown[0];
    EXPECT_EQ(about.title, "zu");
    EXPECT_EQ(about.icon, platform::MsgIcon::Information);
    const std::string head =
        "zu 0.1.0\r\n\r\n이 프로그램은 성경(星鏡)에 그려진 우리 별자리를 \r\n표시해 주는 프로그램입니다.\r\n\r\n"
        "아직 완성되지 않은 프로그램입니다. 많은 제안 기\r\n다리겠습니다.\r\n\r\n";
    EXPECT_EQ(about.text.substr(0, head.size()), head);
    // No made-up address or contact: the documentation page instead.
    const fs::path page = p.env.folders.program / "README.html";
    EXPECT_NE(about.text.find("설명서: " + page.string()), std::string::npos);
    for (const char* invented : {"example.", "@", "http"}) EXPECT_EQ(about.text.find(invented), std::string::npos);

    // The build renders the README next to the executables, as installing
    // puts it in the documentation folder.
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    EXPECT_NE(test::ReadBytes(page).find("<h1>zu · vu · orbsolve</h1>"), std::string::npos);
    form->Menus->Action("mnuHome")->trigger();
    EXPECT_EQ(p.env.shell.opened, std::vector<std::string>{page.string()});
    EXPECT_EQ(p.env.messages.shown.size(), 1u);
    // A desktop without a browser: the user is told which file to open.
    p.env.shell.opens = false;
    form->Menus->Action("mnuHome")->trigger();
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text,
              "설명서를 웹 브라우저로 열 수 없습니다. 이 파일을 직접 여십시오:\r\n" + page.string());
    EXPECT_EQ(p.env.messages.shown[1].icon, platform::MsgIcon::Exclamation);

    // Exit stores the settings as closing the window does.
    S().ViewFOV = 33;
    form->Menus->Action("mnuexit")->trigger();
    EXPECT_FALSE(form->isVisible());
    const fs::path stored = p.user.path() / "Default.cfg";
    ASSERT_TRUE(fs::exists(stored));
    EXPECT_NE(test::ReadBytes(stored).find("[mfov] 33[/mfov]"), std::string::npos);
    EXPECT_NE(test::ReadBytes(stored).find("[fwidth]"), std::string::npos);
}

}  // namespace
}  // namespace zu
