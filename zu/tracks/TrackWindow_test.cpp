// The track dialog: what it shows of the track settings, the range question,
// the label interval and step rules, the selection over the three kinds of
// bodies, and what "적용" and "취소" leave behind.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>

#include "astro/AsteroidPosition.h"
#include "astro/CometPosition.h"
#include "astro/JulianDay.h"
#include "chart/PathLists.h"
#include "platform/QtLongWork.h"
#include "platform/QtTestApp.h"
#include "platform/Services.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/core/Tracks.h"
#include "zu/tracks/TrackWindow.h"

namespace zu {
namespace {

// Midnight of 2008-05-20, the date the fixture's ranges and expected boxes are built on.
const double kMay20 = astro::DateToJD(2008, 5, 20, 0, 0, 0);

class TrackWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = std::make_unique<QWidget>();
        InstallPathHooks();
        // Two named comets give the comet kind two rows; NEOWISE is row 1, and "C1" refers to it.
        astro::SmallBodies().CometElementList.resize(2);
        astro::SmallBodies().CometElementList[0].Name = "1P/Halley";
        astro::SmallBodies().CometElementList[1].Name = "C/2020 F3 (NEOWISE)";
        // The chart stands at 21:00 on May 20, so "날짜 조절" still shows day 20.
        skydata::CurrentSettings().CurrentJD = kMay20 + 0.875;
        skydata::PathSettings& s = Paths().Settings;
        s.StartJD = kMay20;
        // Thirty days after May 20 is June 19, which the end boxes show.
        s.EndJD = kMay20 + 30;
        // Shows as "6" hours and "30" minutes.
        s.Hour = 6.5;
        s.StepDays = 2;
        s.LabelInterval = 4;
        // Checks the name and date boxes; the date box keeps the time box enabled.
        s.LabelFlags = "ND  ";
    }
    void TearDown() override {
        // The tool windows are reset before their owner widget is destroyed.
        ResetToolWindows();
        owner.reset();
    }
    static skydata::PathState& Paths() { return skydata::PathModule(); }
    // Creates or finds the window and shows it; the first show runs Form_Load.
    FrmPath& Open() {
        FrmPath& window = TrackWindow(owner.get());
        ShowToolWindow(ToolWindowId::FrmPath, owner.get());
        return window;
    }
    static void SetDate(const std::array<QLineEdit*, 3>& boxes, const char* y, const char* m, const char* d) {
        boxes[0]->setText(y);
        boxes[1]->setText(m);
        boxes[2]->setText(d);
    }
    static std::vector<int> Selected(const QListView& list) {
        // Walks every row rather than selectedIndexes, so the rows come back in list order.
        std::vector<int> rows;
        for (int i = 0; i < list.model()->rowCount(); ++i) {
            if (list.selectionModel()->isSelected(list.model()->index(i, 0))) rows.push_back(i);
        }
        return rows;
    }
    static int Rows(const QListView& list) { return list.model()->rowCount(); }
    static std::string Line(const QListView& list, int row) {
        return list.model()->index(row, 0).data().toString().toStdString();
    }
    // Chooses the row as a click on it does (the others stay as they are).
    static void Choose(QListView& list, int row) {
        // Select, not ClearAndSelect, so earlier choices are kept the way a multi-choice click
        // keeps them.
        list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);
    }

    test::ProgramEnv p;
    std::unique_ptr<QWidget> owner;
};

TEST_F(TrackWindowTest, LoadShowsTheSettingsInForce) {
    // Rule 4 is "해 뜸", so the hour boxes should come up disabled.
    Paths().Settings.TimeRule = 4;
    Paths().Settings.Reference = 1;
    Paths().Settings.DrawTail = true;
    // Only P3 is a planet; C1 waits in WorkBodyList until the comet kind is shown.
    Paths().PathBodyList = {"P3", "C1"};
    FrmPath& w = Open();
    EXPECT_EQ(w.windowTitle().toStdString(), "태양계 천체의 궤적");
    EXPECT_EQ(w.TxtStart[0]->text().toStdString(), "2008");
    EXPECT_EQ(w.TxtStart[1]->text().toStdString(), "5");
    EXPECT_EQ(w.TxtStart[2]->text().toStdString(), "20");
    EXPECT_EQ(w.TxtEnd[1]->text().toStdString(), "6");
    EXPECT_EQ(w.TxtEnd[2]->text().toStdString(), "19");
    EXPECT_EQ(w.TxtInt->text().toStdString(), "2");
    EXPECT_EQ(w.TxtLabel->text().toStdString(), "4");
    EXPECT_EQ(w.TxtTime[0]->text().toStdString(), "6");
    EXPECT_EQ(w.TxtTime[1]->text().toStdString(), "30");
    // Loaded from the stored rule, not from the 0 that Form_Load set first.
    EXPECT_EQ(w.CmbTime->currentText().toStdString(), "해 뜸");
    EXPECT_FALSE(w.TxtTime[0]->isEnabled());
    EXPECT_EQ(w.CmbRef->currentText().toStdString(), "지평 좌표계");
    EXPECT_TRUE(w.ChkLabel[0]->isChecked());
    EXPECT_TRUE(w.ChkLabel[1]->isChecked());
    EXPECT_FALSE(w.ChkLabel[2]->isChecked());
    EXPECT_TRUE(w.ChkLabel[3]->isEnabled());
    EXPECT_TRUE(w.chkFirst->isChecked());
    EXPECT_TRUE(w.ChkDrawTail->isChecked());
    EXPECT_FALSE(w.ChkSnc->isChecked());
    // The planets, Mars selected: the list row is the code's number.
    ASSERT_EQ(Rows(*w.List1), 10);
    EXPECT_EQ(Line(*w.List1, 3), "화성");
    EXPECT_EQ(Selected(*w.List1), std::vector<int>{3});

    // The time of a label goes with its date; the hour with "사용자 정의".
    w.ChkLabel[1]->click();
    EXPECT_FALSE(w.ChkLabel[3]->isEnabled());
    w.ChkLabel[1]->click();
    EXPECT_TRUE(w.ChkLabel[3]->isEnabled());
    // setCurrentIndex emits no activated signal, so the test calls the handler as a user choice
    // would.
    w.CmbTime->setCurrentIndex(0);
    w.CmbTime_Click();
    EXPECT_TRUE(w.TxtTime[1]->isEnabled());

    // "날짜 조절": the chart date and thirty days after it.
    w.Command3->click();
    EXPECT_EQ(w.TxtStart[2]->text().toStdString(), "20");
    EXPECT_EQ(w.TxtEnd[1]->text().toStdString(), "6");
    EXPECT_EQ(w.TxtEnd[2]->text().toStdString(), "19");
}

// May 20 to 21 with a 2-day step is not longer than one step, so the range question comes up.
TEST_F(TrackWindowTest, AShortRangeIsLengthenedOnYes) {
    RecordingChartHost host;
    Paths().PathBodyList = {"P3"};
    FrmPath& w = Open();
    SetDate(w.TxtStart, "2008", "5", "20");
    SetDate(w.TxtEnd, "2008", "5", "21");
    w.TxtInt->setText("2");
    // The message fake answers the question with Yes.
    p.env.messages.answers = {platform::MsgAnswer::Yes};
    w.Command1[0]->click();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    const platform::Message& m = p.env.messages.shown[0];
    EXPECT_EQ(m.text,
              "시작 날짜와 종료 날짜 사이의 날짜 수가 계산 간격보다 작습니다.\r\n날짜 간격을 자동으로 조절하시겠습니까?");
    EXPECT_EQ(m.title, "궤적 그리기 오류");
    EXPECT_EQ(m.icon, platform::MsgIcon::Question);
    EXPECT_EQ(m.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(Paths().Settings.StartJD, kMay20);
    // Lengthened to three steps: 3 × 2 = 6 days.
    EXPECT_EQ(Paths().Settings.EndJD, kMay20 + 6);
    // Applied: computed, drawn, closed.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ComputePaths", "ProjectPaths", "SetMapBox"}));
    // One planet from May 20 to May 26 every 2 days: 20, 22, 24 and 26, four points.
    EXPECT_EQ(TrackModule().PathPoints.size(), 4u);
    EXPECT_FALSE(w.isVisible());
    // After acceptance the window is no longer registered as a tool window.
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmPath), nullptr);
}

TEST_F(TrackWindowTest, AShortRangeRefusedChangesNothing) {
    RecordingChartHost host;
    Paths().PathBodyList = {"P3"};
    const skydata::PathSettings before = Paths().Settings;
    FrmPath& w = Open();
    // A new choice made before the refusal must not reach PathBodyList.
    Choose(*w.List1, 4);
    SetDate(w.TxtStart, "2008", "5", "20");
    SetDate(w.TxtEnd, "2008", "5", "21");
    w.TxtInt->setText("2");
    p.env.messages.answers = {platform::MsgAnswer::No};
    w.Command1[0]->click();
    // The question, then the notice that the dates must be set again.
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text, "시작 날짜 또는 종료 날짜를 새로 설정해 주십시오.");
    EXPECT_EQ(p.env.messages.shown[1].title, "궤적 그리기 오류");
    EXPECT_EQ(p.env.messages.shown[1].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(host.calls.empty());
    // The refusal returns before PathBodyList is written, and its settings match the copy taken
    // before opening.
    EXPECT_EQ(Paths().PathBodyList, std::vector<std::string>{"P3"});
    EXPECT_EQ(Paths().Settings, before);

    // Cancelling after a refusal still changes nothing and computes nothing.
    w.Command1[1]->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Paths().PathBodyList, std::vector<std::string>{"P3"});
    EXPECT_EQ(Paths().Settings, before);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TrackWindowTest, StepsLabelIntervalsAndSwappedDates) {
    FrmPath& w = Open();
    // The start lies after the end, so every case also checks the swap.
    SetDate(w.TxtStart, "2008", "6", "20");
    SetDate(w.TxtEnd, "2008", "5", "1");
    const struct {
        const char* step;
        const char* label;
        double stored_step;
        int stored_label;
    } cases[] = {
        {"2", "5", 2, 4},    {"3", "1", 3, 3},     {"0", "5", 1, 5},         {"-2", "5", 1, 5},
        {"x", "7", 1, 7},    {"2.9", "9", 2, 8},   {"1", "40000", 1, 32767}, {"5", "-12", 5, 5},
        {"1e999", "3", 1, 3},
    };
    // Each case runs ApplyPathDialog directly, without closing the window. Traces: "2.9" becomes 2
    // and 9 becomes 8; "1e999" is infinite, so the step becomes 1.
    for (const auto& c : cases) {
        w.TxtInt->setText(c.step);
        w.TxtLabel->setText(c.label);
        ASSERT_TRUE(w.ApplyPathDialog()) << c.step;
        EXPECT_EQ(Paths().Settings.StepDays, c.stored_step) << c.step << " " << c.label;
        EXPECT_EQ(Paths().Settings.LabelInterval, c.stored_label) << c.step << " " << c.label;
        EXPECT_EQ(Paths().Settings.StartJD, astro::DateToJD(2008, 5, 1, 0, 0, 0));
        EXPECT_EQ(Paths().Settings.EndJD, astro::DateToJD(2008, 6, 20, 0, 0, 0));
    }
    // The span of about fifty days is longer than every step tried, so no question is asked.
    EXPECT_TRUE(p.env.messages.shown.empty());

    // The rest of the boxes.
    w.CmbTime->setCurrentIndex(0);
    w.TxtTime[0]->setText("21");
    w.TxtTime[1]->setText("30");
    w.CmbRef->setCurrentIndex(1);
    w.ChkLabel[0]->setChecked(false);
    w.ChkLabel[2]->setChecked(true);
    w.ChkLabel[3]->setChecked(true);
    w.ChkSnc->setChecked(true);
    w.chkFirst->setChecked(false);
    ASSERT_TRUE(w.ApplyPathDialog());
    const skydata::PathSettings& s = Paths().Settings;
    EXPECT_EQ(s.Hour, 21.5);
    EXPECT_EQ(s.TimeRule, 0);
    EXPECT_EQ(s.Reference, 1);
    // Unchecking the name and checking brightness and time packs the flags as "DMT ".
    EXPECT_EQ(s.LabelFlags, "DMT ");
    EXPECT_TRUE(s.SyncWithChart);
    EXPECT_FALSE(s.LabelFirstOnly);
}

// Planets 3 and 4 chosen, then comet 1 after a kind change: all three must survive and be stored
// in that order.
TEST_F(TrackWindowTest, SelectionsOfEveryKindAreKeptAndClearedTogether) {
    RecordingChartHost host;
    FrmPath& w = Open();
    Choose(*w.List1, 3);
    Choose(*w.List1, 4);
    // Changing kind folds the planets into WorkBodyList and shows the two comets, none of them
    // chosen.
    w.optkind[1]->click();
    ASSERT_EQ(Rows(*w.List1), 2);
    EXPECT_EQ(Line(*w.List1, 1), "C/2020 F3 (NEOWISE)");
    EXPECT_TRUE(Selected(*w.List1).empty());
    Choose(*w.List1, 1);
    w.Command1[0]->click();
    // Planets first because they were collected first, then the comet kind shown at apply time.
    EXPECT_EQ(Paths().PathBodyList, (std::vector<std::string>{"P3", "P4", "C1"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ComputePaths", "ProjectPaths", "SetMapBox"}));
    // Runs pending events so the accepted window is done with before a new one opens.
    QCoreApplication::processEvents();

    FrmPath& again = Open();
    // A new window reloads the stored list, selecting each kind's rows as it is shown.
    EXPECT_EQ(Selected(*again.List1), (std::vector<int>{3, 4}));
    again.optkind[1]->click();
    EXPECT_EQ(Selected(*again.List1), std::vector<int>{1});
    // "모두 해제" clears every kind, not only comets, so the planets also come back empty.
    again.Command2->click();
    EXPECT_TRUE(Selected(*again.List1).empty());
    again.optkind[0]->click();
    EXPECT_TRUE(Selected(*again.List1).empty());
    // After clearing, only the one empty slot that CompactBodyCodes keeps is left.
    EXPECT_EQ(again.WorkBodyList, std::vector<std::string>{""});
    // Nothing is taken before "적용".
    EXPECT_EQ(Paths().PathBodyList, (std::vector<std::string>{"P3", "P4", "C1"}));
}

// Each kind lists every body of its list in the file's order, in one
// change; the keys reach the body of each row and Space chooses that one,
// which the window keeps by its number when the kind changes.
TEST_F(TrackWindowTest, EachKindListsEveryBodyAndSpaceChoosesTheOneReached) {
    astro::SmallBodyState& bodies = astro::SmallBodies();
    // Forty bodies per kind, enough for End, Up and Down to reach distinct rows.
    constexpr int kBodies = 40;
    bodies.CometElementList.resize(kBodies);
    bodies.AsteroidElementList.resize(kBodies);
    for (int n = 0; n < kBodies; ++n) {
        bodies.CometElementList[static_cast<std::size_t>(n)].Name = "혜성 " + std::to_string(n);
        bodies.AsteroidElementList[static_cast<std::size_t>(n)].Name = std::to_string(n) + " Asteroid";
    }
    FrmPath& w = Open();
    // The window must be active for PressWindowKey to reach the focused list.
    platform::ShowActive(w);
    const struct {
        int kind;
        char letter;
    } kinds[] = {{1, 'C'}, {2, 'A'}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.letter);
        // Counts the model's row changes during the kind change; a refill in one step gives
        // exactly one.
        const test::RowChanges changes(w.List1->model());
        w.optkind[static_cast<std::size_t>(k.kind)]->click();
        EXPECT_EQ(changes.Total(), 1);
        ASSERT_EQ(Rows(*w.List1), kBodies);
        for (int n = 0; n < kBodies; ++n) {
            const std::string name = k.kind == 1 ? bodies.CometElementList[static_cast<std::size_t>(n)].Name
                                                 : bodies.AsteroidElementList[static_cast<std::size_t>(n)].Name;
            EXPECT_EQ(Line(*w.List1, n), name) << n;
        }
        w.List1->setFocus(Qt::TabFocusReason);
        // Starting from row 0, which FillBodyList makes current. Down moves to rows 1 to 3, Space
        // chooses 3, End goes to 39, and Up goes to 38.
        const struct {
            int key;
            int row;
        } moves[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Space, 3},
                     {Qt::Key_End, kBodies - 1}, {Qt::Key_Space, kBodies - 1}, {Qt::Key_Up, kBodies - 2},
                     {Qt::Key_Space, kBodies - 2}};
        for (const auto& move : moves) {
            platform::PressWindowKey(w, move.key, move.key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            EXPECT_EQ(w.List1->currentIndex().row(), move.row);
        }
        // Space chose rows 3, 39 and 38; Selected returns them in list order.
        const std::vector<int> chosen{3, kBodies - 2, kBodies - 1};
        EXPECT_EQ(Selected(*w.List1), chosen);
        // A round trip through the planets collects and restores this kind's rows.
        w.optkind[0]->click();
        w.optkind[static_cast<std::size_t>(k.kind)]->click();
        EXPECT_EQ(Selected(*w.List1), chosen);
    }
    // Comets were collected when the asteroids were shown, and the asteroids when the planets were
    // shown, each kind in row order.
    EXPECT_EQ(w.WorkBodyList, (std::vector<std::string>{"C3", "C38", "C39", "A3", "A38", "A39"}));
}

// The window is created first, so ADDfromMainFirst and ObjID are set before the first show runs
// Form_Load.
TEST_F(TrackWindowTest, APickedCometComesSelectedAndCancelAddsNothing) {
    FrmPath& w = TrackWindow(owner.get());
    w.ADDfromMainFirst = true;
    w.ObjID = "C1";
    ShowToolWindow(ToolWindowId::FrmPath, owner.get());
    // The planets come first after a load, so comet row 1 is not shown yet.
    EXPECT_TRUE(Selected(*w.List1).empty());
    w.optkind[1]->click();
    EXPECT_EQ(Selected(*w.List1), std::vector<int>{1});
    w.Command1[1]->click();
    // Cancel only restores the settings; PathBodyList keeps the one empty slot it held, and no
    // points are computed.
    EXPECT_EQ(Paths().PathBodyList, std::vector<std::string>{""});
    EXPECT_TRUE(TrackModule().PathPoints.empty());
}

// An apply whose long computation stops, the user pressing "취소" or the
// program asked to end under the real seam: the tracks, their settings and
// bodies stay as they were, and the window stays open with what was typed,
// to be applied again.
TEST_F(TrackWindowTest, AStoppedApplyKeepsTheTracksAndTheWindow) {
    // Each row starts from these settings, so the first row's outcome cannot leak into the second.
    const skydata::PathSettings initial = Paths().Settings;
    const struct {
        const char* name;
        bool program_ends;
    } rows[] = {
        {"취소 pressed", false},
        {"the program asked to end", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ResetTrackModule();
        Paths().Settings = initial;
        Paths().PathBodyList = {"P3"};
        // Computed and projected outside the window: May 20 to June 19 every 2 days for P3 gives
        // 16 points.
        ComputePaths(Paths().Settings);
        ProjectPaths(Paths().Settings);
        const std::vector<PathPoint> before = TrackModule().PathPoints;
        const skydata::PathSettings settings_before = Paths().Settings;
        ASSERT_EQ(before.size(), 16u);

        RecordingChartHost host;
        FrmPath& w = Open();
        // Two centuries at a 1-day step for four planets is far beyond the limit, so the user is
        // warned and then stopped.
        SetDate(w.TxtStart, "1900", "9", "1");
        SetDate(w.TxtEnd, "2100", "5", "1");
        w.TxtInt->setText("1");
        // Added to P3, which is already selected from PathBodyList.
        for (int body : {0, 4, 9}) Choose(*w.List1, body);
        // Cleared so that only the warning from this apply is counted.
        p.env.messages.shown.clear();
        if (row.program_ends) {
            // The click handled inside the application's loop, as on screen;
            // the end asked for once the computation runs.
            platform::LongWork* const fake = platform::Env().long_work;
            // The real Qt service replaces the fake for this row and is put back after exec.
            platform::Env().long_work = &platform::QtLongWorkService();
            QTimer ender;
            // Polls every millisecond until the computation is running, then asks the event loop
            // to end once.
            QObject::connect(&ender, &QTimer::timeout, [&] {
                if (!platform::WorkRunning()) return;
                ender.stop();
                QCoreApplication::exit(0);
            });
            // The click runs inside exec, as a click on screen does, and the timer starts just
            // before it.
            QTimer::singleShot(0, [&] {
                ender.start(1);
                w.Command1[0]->click();
            });
            QCoreApplication::exec();
            platform::Env().long_work = fake;
        } else {
            // The fake long-work service is given a cancel_after value, so that service stops the
            // work rather than the test.
            p.env.long_work.cancel_after = {std::size_t{32}};
            w.Command1[0]->click();
            ASSERT_EQ(p.env.long_work.requests.size(), 1u);
        }
        // Warned of the limit first, then stopped while computing.
        ASSERT_EQ(p.env.messages.shown.size(), 1u);
        EXPECT_EQ(p.env.messages.shown[0].title, "궤적 그리기 경고");
        // Stopped after ComputePaths, so projection and the map box never ran.
        EXPECT_EQ(host.calls, std::vector<std::string>{"ComputePaths"});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Paths().Settings, settings_before);
        EXPECT_EQ(Paths().PathBodyList, std::vector<std::string>{"P3"});
        ASSERT_EQ(TrackModule().PathPoints.size(), before.size());
        EXPECT_EQ(TrackModule().PathPoints.back().RA, before.back().RA);
        // The projected path vectors still match the 16 points from before.
        EXPECT_EQ(chart::PathLists().PathVectors.size(), before.size());
        // The window keeps what was typed, so it can be applied again.
        EXPECT_EQ(w.TxtStart[0]->text().toStdString(), "1900");

        // A range within reach, applied: the tracks of the window's bodies.
        SetDate(w.TxtStart, "2008", "5", "20");
        SetDate(w.TxtEnd, "2008", "6", "19");
        // May 20 to June 19 at a 1-day step is 31 days for P0, P3, P4 and P9.
        w.Command1[0]->click();
        EXPECT_EQ(host.calls,
                  (std::vector<std::string>{"ComputePaths", "ComputePaths", "ProjectPaths", "SetMapBox"}));
        EXPECT_FALSE(w.isVisible());
        // The planet kind collected again in row order, with the existing P3 kept in its place.
        EXPECT_EQ(Paths().PathBodyList, (std::vector<std::string>{"P0", "P3", "P4", "P9"}));
        EXPECT_EQ(TrackModule().PathPoints.size(), 4u * 31u);
        // The accepted window is reset before the next row opens a new one.
        ResetToolWindows();
    }
}

// The window's apply is the user asking for tracks: the computation it
// starts may warn of a request over the limit, and no other does.
TEST_F(TrackWindowTest, ApplyIsTheUserAskingForTracks) {
    RecordingChartHost host;
    std::vector<bool> asked;
    // The hook records the flag and clears it, so each computation reports whether it was asked
    // for by the user.
    Paths().Hooks.ComputePaths = [&](const skydata::PathSettings&) {
        asked.push_back(std::exchange(TrackModule().UserAsked, false));
    };
    FrmPath& w = Open();
    // With the fixture's valid range, apply goes straight to ComputePaths and sets the flag once.
    w.Command1[0]->click();
    EXPECT_EQ(asked, std::vector<bool>{true});
}

}  // namespace
}  // namespace zu
