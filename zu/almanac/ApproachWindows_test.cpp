// The close-approach and tonight's sky windows driven as a user would,
// offscreen with scripted services at the default site (35.82 N, 128.46 E,
// zone 9), checked against the astronomy-engine tables of almanac/testdata.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <array>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "almanac/ApproachFixtures.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "zu/almanac/FrmCon.h"
#include "zu/almanac/FrmDCal.h"
#include "zu/almanac/FrmToday.h"
#include "zu/almanac/WindowSupport.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"

namespace zu {
namespace {

using platform::MsgAnswer;
using almanac::test::FixtureRow;

// Shorthand for the live settings snapshot. Tests write CurrentJD, lat and RealTimeMode through it
// before building a window, because the expectations below depend on those values when the window
// opens.
skydata::SettingsSnapshot& S() { return skydata::CurrentSettings(); }

// Returns the widget's text as a std::string, so EXPECT_EQ can compare it with the UTF-8 literals
// in the tests.
std::string Text(const QLabel* label) { return U(label->text()); }
std::string Text(const QLineEdit* box) { return U(box->text()); }

// Collects every row's text in list order; an empty list gives an empty vector. Tests use it to
// snapshot the list before a search and compare it afterwards.
std::vector<std::string> Lines(const QListWidget& list) {
    std::vector<std::string> lines;
    for (int row = 0; row < list.count(); ++row) lines.push_back(U(list.item(row)->text()));
    return lines;
}

// Gives the first row whose text begins with start, or -1 when none does. Callers assert the
// result is at least 0 before selecting that row.
int RowStarting(const QListWidget& list, const std::string& start) {
    for (int row = 0; row < list.count(); ++row)
        if (U(list.item(row)->text()).starts_with(start)) return row;
    return -1;
}

// Scans the named fixture for the row with this day and event and converts its local column to a
// Julian day. With no match it records a non-fatal failure naming the day and event and returns 0,
// so the comparison that follows fails but the test keeps running.
double FixtureTime(const char* file, const char* day, const char* event) {
    for (const FixtureRow& row : almanac::test::ReadFixture(file))
        if (row.at("day") == day && row.at("event") == event) return almanac::test::LocalJD(row.at("local"));
    ADD_FAILURE() << day << " " << event;
    return 0;
}

// Tool windows are reset both before and after each test, so ShowToolWindow in one test never
// finds a window left open by another.
class ApproachWindows : public ::testing::Test {
protected:
    void SetUp() override { zu::ResetToolWindows(); }
    void TearDown() override { zu::ResetToolWindows(); }
    // Scripted environment that tests inspect and pre-load: shown windows and messages, queued
    // message answers, the clipboard, and long-work requests with their totals, progress and
    // cancel point.
    zu::test::ProgramEnv p;
};

// Writes year, month and day into TxtStart[0..2] and TxtEnd[0..2]; fields[k] and fields[3 + k] are
// the same component of start and end. The reference-time boxes are left as they were.
void SetPeriod(FrmCon& w, int y0, int m0, int d0, int y1, int m1, int d1) {
    const int fields[6] = {y0, m0, d0, y1, m1, d1};
    for (int k = 0; k < 3; ++k) {
        w.TxtStart[k]->setText(QString::number(fields[k]));
        w.TxtEnd[k]->setText(QString::number(fields[3 + k]));
    }
}

// ---- The close-approach window ---------------------------------------------

TEST_F(ApproachWindows, CloseApproachWindowLoadsAroundTheChartDate) {
    // The chart date is 2020-12-20, and the period shown on opening runs from ten days before it
    // (12-10) to fifty days after it (11 days to 12-31, 31 to 01-31, 8 more to 02-08).
    S().CurrentJD = astro::DateToJD(2020, 12, 20, 12, 0, 0);
    QWidget& window = zu::ShowToolWindow(zu::ToolWindowId::FrmCon, nullptr);
    auto& w = dynamic_cast<FrmCon&>(window);
    EXPECT_EQ(U(w.windowTitle()), "행성 접근 탐색기");
    // Asserted rather than expected so that shown[0] is never read from an empty list.
    ASSERT_FALSE(p.env.windows.shown.empty());
    EXPECT_FALSE(p.env.windows.shown[0].modal);
    EXPECT_EQ(U(w.Frame1->title()), "탐색 설정");
    const char* expected[] = {"2020", "12", "10", "2021", "2", "8"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Text(w.TxtStart[k]), expected[k]);
        EXPECT_EQ(Text(w.TxtEnd[k]), expected[3 + k]);
    }
    // The reference time reads 12:00, the same hour as the chart date set above.
    EXPECT_EQ(Text(w.TxtTime[0]), "12");
    EXPECT_EQ(Text(w.TxtTime[1]), "00");
    EXPECT_EQ(Text(w.TxtInt), "1");
    // The defaults are a count of 4, a width of 60 and a pair limit of 3. The tooltips state the
    // ranges 3–6, 1–120 and 0.5–5, and the clamping test enforces these.
    EXPECT_EQ(Text(w.txtPN), "4");
    EXPECT_EQ(Text(w.txtAngDist), "60");
    EXPECT_EQ(Text(w.txtAngDist2), "3");
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_EQ(U(w.txtPN->toolTip()), "3에서 6 사이의 숫자를 입력할 수 있습니다.");
    EXPECT_EQ(U(w.txtAngDist->toolTip()), "1~120도 사이의 값을 입력할 수 있습니다.");
    EXPECT_EQ(U(w.txtAngDist2->toolTip()), "0.5에서 5도 사이의 값을 입력할 수 있습니다.");
    EXPECT_EQ(U(w.cmdCopy->toolTip()), "클립보드에 내용을 복사합니다.");
    EXPECT_EQ(U(w.CmdFind->text()), "찾기");
    EXPECT_EQ(U(w.CmdCancel->text()), "닫기");
    EXPECT_TRUE(w.List1->count() == 0);
}

TEST_F(ApproachWindows, FindListsTheGreatConjunction) {
    S().CurrentJD = astro::DateToJD(2020, 12, 20, 12, 0, 0);
    // Computing the shared planet tables at the chart date records the obliquity that is compared
    // again after the search and copy.
    astro::CalcPlanets(S().CurrentJD);
    const double obliquity = astro::Planets().Obliquity;
    FrmCon w;
    SetPeriod(w, 2020, 12, 15, 2020, 12, 29);
    w.CmdFind->click();
    EXPECT_TRUE(p.env.messages.shown.empty());
    // The row is checked twice: by its start, and then as an exact whole line, trailing space
    // included.
    EXPECT_GE(RowStarting(*w.List1, "2020년 12월 22일    목성, 토성 접근(각거리: 0.10도) "), 0);
    const std::vector<std::string> lines = Lines(*w.List1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2020년 12월 22일    목성, 토성 접근(각거리: 0.10도) "),
              lines.end());
    // Times always has one entry more than the rows listed. The scripted searches below end their
    // results with a 0 time and an empty text, and a result made of only that entry lists no rows.
    EXPECT_EQ(static_cast<std::size_t>(w.List1->count()) + 1, w.Times.size());

    // The copy is a heading line followed by every listed row, each line ended with CRLF.
    w.cmdCopy->click();
    std::string copied = "행성 접근 현상\r\n";
    for (const std::string& line : lines) copied += line + "\r\n";
    EXPECT_EQ(p.env.clipboard.text, copied);
    // The search computed its own tables.
    EXPECT_EQ(astro::Planets().Obliquity, obliquity);
}

// Search is replaced by a lambda that records the request and returns one empty entry, so every
// click completes as Done. Only the values the window hands over are checked.
TEST_F(ApproachWindows, FindClampsWhatItHandsTheSearch) {
    S().CurrentJD = astro::DateToJD(2020, 12, 20, 12, 0, 0);
    FrmCon w;
    almanac::ApproachRequest seen;
    w.Search = [&seen](const almanac::ApproachRequest& r, const almanac::PlanetTableSource&, std::vector<double>& times,
                       std::vector<std::string>& texts, platform::WorkProgress*) {
        seen = r;
        times.assign(1, 0);
        texts.assign(1, "");
        return almanac::ApproachSearchStatus::Done;
    };
    struct Case {
        QLineEdit* box;
        const char* text;
        // A pointer to member lets one table of cases check several request fields.
        double almanac::ApproachRequest::*field;
        double expected;
    };
    const Case doubles[] = {
        {w.txtAngDist, "0", &almanac::ApproachRequest::width_deg, 1},      {w.txtAngDist, "200", &almanac::ApproachRequest::width_deg, 120},
        {w.txtAngDist, "45.5", &almanac::ApproachRequest::width_deg, 45.5}, {w.txtAngDist2, "10", &almanac::ApproachRequest::pair_limit_deg, 5},
        {w.txtAngDist2, "0.1", &almanac::ApproachRequest::pair_limit_deg, 0.5}, {w.txtAngDist2, "x", &almanac::ApproachRequest::pair_limit_deg, 0.5},
        {w.TxtInt, "0", &almanac::ApproachRequest::step_days, 1},          {w.TxtInt, "7", &almanac::ApproachRequest::step_days, 7},
    };
    // Cases traced: width 0→1, 200→120, 45.5 kept; pair limit 10→5, 0.1→0.5, and the unparsable
    // "x" also gives 0.5; step 0→1, 7 kept.
    for (const Case& c : doubles) {
        SCOPED_TRACE(c.text);
        // The box is restored after each case, so the next case runs with the other fields at
        // their defaults.
        const QString kept = c.box->text();
        c.box->setText(Q(c.text));
        w.CmdFind->click();
        EXPECT_EQ(seen.*c.field, c.expected);
        c.box->setText(kept);
    }
    const struct {
        const char* text;
        int count;
    } counts[] = {{"abc", 3}, {"9", 6}, {"2", 3}, {"4.6", 5}, {"3.5", 4}, {" 5개", 5}};
    // Non-numbers give 3 and values above 6 give 6. Fractions round (4.6→5, 3.5→4), and a leading
    // space or trailing text after the digits still reads the number. txtPN is not restored and
    // keeps " 5개".
    for (const auto& c : counts) {
        SCOPED_TRACE(c.text);
        w.txtPN->setText(Q(c.text));
        w.CmdFind->click();
        EXPECT_EQ(seen.min_count, c.count);
    }
    // The period at the reference time, and the boxes.
    w.TxtTime[0]->setText("21");
    // The period boxes still hold their opening values (12-10 to 02-08). The reference time 21:30
    // is folded into the hour argument as 21.5 with zero minutes.
    w.TxtTime[1]->setText("30");
    // Check1 feeds gathering and Check2 feeds pairs: only the first is cleared, so gathering is
    // false and pairs stays true.
    w.Check1->setChecked(false);
    w.CmdFind->click();
    EXPECT_EQ(seen.start_jd, astro::DateToJD(2020, 12, 10, 21.5, 0, 0));
    EXPECT_EQ(seen.end_jd, astro::DateToJD(2021, 2, 8, 21.5, 0, 0));
    EXPECT_FALSE(seen.gathering);
    EXPECT_TRUE(seen.pairs);
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// A refused search (a period over five years, a start after the end) did
// nothing: the rows of the search before are listed again, and only while
// there are none does the window ask for the period to be checked.
TEST_F(ApproachWindows, ARefusedSearchListsTheRowsBeforeAgain) {
    // The five-year message appears for every over-long period. The period-check message appears
    // only in the two first-search cases, and a reversed period after listed rows shows nothing at
    // all.
    S().CurrentJD = astro::DateToJD(2020, 12, 20, 12, 0, 0);
    const std::string five_years = "탐색 기간은 5년 이내로 해 주세요.";
    const std::string check = "탐색 기간을 확인한 후 다시 찾기 단추를 눌러주세요.";
    enum class Before { NoSearch, Rows, NothingFound };
    struct Case {
        const char* name;
        Before before;
        bool over_five_years;  // else the start after the end
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"over five years, first search", Before::NoSearch, true, {five_years, check}},
        {"start after end, first search", Before::NoSearch, false, {check}},
        {"over five years after rows", Before::Rows, true, {five_years}},
        {"start after end after rows", Before::Rows, false, {}},
        {"over five years after a search that found nothing", Before::NothingFound, true, {five_years}},
    };
    // Scripted results place the conjunction at 03:00 on 2020-12-22, with a second row one day
    // later.
    const double conjunction = astro::DateToJD(2020, 12, 22, 3, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.env.messages.shown.clear();
        FrmCon w;
        // Counts calls to Search. It ends at 1 when a search ran before and at 0 otherwise, which
        // shows a refused period never reaches Search.
        int searches = 0;
        w.Search = [&](const almanac::ApproachRequest&, const almanac::PlanetTableSource&, std::vector<double>& times,
                       std::vector<std::string>& texts, platform::WorkProgress*) {
            ++searches;
            // Two rows plus the trailing empty entry. For NothingFound, only the trailing entry
            // remains, so the list stays empty.
            times = {conjunction, conjunction + 1, 0};
            texts = {"목성, 토성 접근(각거리: 0.10도) ", "목성, 토성 접근(각거리: 0.14도) ", ""};
            if (c.before == Before::NothingFound) {
                times = {0};
                texts = {""};
            }
            return almanac::ApproachSearchStatus::Done;
        };
        if (c.before != Before::NoSearch) {
            SetPeriod(w, 2020, 12, 20, 2020, 12, 23);
            w.CmdFind->click();
        }
        const std::vector<std::string> before = Lines(*w.List1);
        const std::vector<double> times = w.Times;
        ASSERT_EQ(before.size(), c.before == Before::Rows ? 2u : 0u);

        // The period from 2016-01-01 to 2021-01-02 is just past the five-year limit; the reversed
        // one starts a day after its end.
        if (c.over_five_years)
            SetPeriod(w, 2016, 1, 1, 2021, 1, 2);  // 1828 days
        else
            SetPeriod(w, 2020, 12, 24, 2020, 12, 23);
        w.CmdFind->click();
        EXPECT_EQ(searches, c.before == Before::NoSearch ? 0 : 1);
        std::vector<std::string> texts;
        for (const platform::Message& m : p.env.messages.shown) texts.push_back(m.text);
        EXPECT_EQ(texts, c.messages);
        // The period-check message has its own title and a Critical icon; the five-year message
        // uses "zu" and Exclamation.
        for (const platform::Message& m : p.env.messages.shown) {
            const bool ours = m.text == check;
            EXPECT_EQ(m.title, ours ? "행성 현상 탐색 오류" : "zu");
            EXPECT_EQ(m.icon, ours ? platform::MsgIcon::Critical : platform::MsgIcon::Exclamation);
        }
        EXPECT_EQ(Lines(*w.List1), before);
        EXPECT_EQ(w.Times, times);

        // The rows listed again are the rows a double click moves the chart to.
        p.env.messages.shown.clear();
        // With an empty list, count() - 1 is -1, which clears the selection. The queued No answers
        // the question only when one is asked, and one is asked only when a row is selected.
        w.List1->setCurrentRow(w.List1->count() - 1);
        p.env.messages.answers.push_back(MsgAnswer::No);
        w.List1_DblClick();
        EXPECT_EQ(p.env.messages.shown.size(), c.before == Before::Rows ? 1u : 0u);
    }
}

// A real search over four days lists rows first. With both kinds unticked, a reversed period and
// an over-long one both leave the list as it was and show no message.
TEST_F(ApproachWindows, FindWithNeitherKindTickedDoesNothing) {
    S().CurrentJD = astro::DateToJD(2020, 12, 20, 12, 0, 0);
    FrmCon w;
    SetPeriod(w, 2020, 12, 20, 2020, 12, 23);
    w.CmdFind->click();
    const int rows = w.List1->count();
    ASSERT_GT(rows, 0);
    w.Check1->setChecked(false);
    w.Check2->setChecked(false);
    for (const auto& period : {std::array{2020, 12, 24, 2020, 12, 23}, std::array{2016, 1, 1, 2021, 1, 2}}) {
        SetPeriod(w, period[0], period[1], period[2], period[3], period[4], period[5]);
        w.CmdFind->click();
        EXPECT_EQ(w.List1->count(), rows);
        EXPECT_TRUE(p.env.messages.shown.empty());
    }
}

// The search runs as long work; stopped, it leaves the list and the rows of
// the search before.
TEST_F(ApproachWindows, AStoppedSearchKeepsTheListBefore) {
    S().CurrentJD = astro::DateToJD(2020, 12, 20, 12, 0, 0);
    FrmCon w;
    SetPeriod(w, 2020, 12, 15, 2020, 12, 29);
    w.CmdFind->click();
    const std::vector<std::string> before = Lines(*w.List1);
    const std::vector<double> times = w.Times;
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(p.env.long_work.requests.size(), 1u);
    EXPECT_EQ(p.env.long_work.requests[0].title, "행성 접근 탐색기");
    EXPECT_EQ(p.env.long_work.requests[0].text, "행성 접근 현상을 찾고 있습니다...");
    // The total of 16 is the days from 12-14 through 12-29 inclusive, at the default step of one
    // day; done equal to the total shows the search ran to its end.
    EXPECT_EQ(p.env.long_work.totals[0], 16u);  // a day before the start to the end
    EXPECT_EQ(p.env.long_work.done[0], 16u);

    // Five years, stopped a month in.
    SetPeriod(w, 2020, 1, 1, 2024, 12, 31);
    // The scripted long work stops after 30 units. done[1] being 30 confirms the stop, and the
    // list and Times stay those of the first search.
    p.env.long_work.cancel_after = {std::size_t{30}};
    w.CmdFind->click();
    ASSERT_EQ(p.env.long_work.requests.size(), 2u);
    EXPECT_EQ(p.env.long_work.done[1], 30u);
    EXPECT_EQ(Lines(*w.List1), before);
    EXPECT_EQ(w.Times, times);
    EXPECT_TRUE(p.env.messages.shown.empty());

    // A refused period asks for no work and keeps the rows.
    SetPeriod(w, 2016, 1, 1, 2021, 1, 2);
    // The refused period creates no second long-work request. It shows only the five-year message,
    // because rows are already listed.
    w.CmdFind->click();
    EXPECT_EQ(p.env.long_work.requests.size(), 2u);
    EXPECT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(Lines(*w.List1), before);
}

// Years typed far outside any ephemeris end the search with some answer;
// nothing hangs or fails.
TEST_F(ApproachWindows, RemoteYearsFinish) {
    S().CurrentJD = astro::DateToJD(2020, 12, 20, 12, 0, 0);
    FrmCon w;
    // The years include values beyond int range and a floating exponent. Each is written to both
    // the start and the end, with January 1 and January 3 as the days.
    for (const char* year : {"99999999999", "-99999999999", "1e300"}) {
        SCOPED_TRACE(year);
        for (int k = 0; k < 2; ++k) {
            (k == 0 ? w.TxtStart : w.TxtEnd)[0]->setText(year);
            (k == 0 ? w.TxtStart : w.TxtEnd)[1]->setText("1");
            (k == 0 ? w.TxtStart : w.TxtEnd)[2]->setText(k == 0 ? "1" : "3");
        }
        w.CmdFind->click();
        // This bound is loose; the test mainly requires that the click returns.
        EXPECT_LE(w.List1->count(), 5 * 16);
    }
}

TEST_F(ApproachWindows, DoubleClickMovesTheChartToTheEvent) {
    // The recording host logs chart calls, so the test can show a declined move makes none.
    // RealTimeMode is set so a confirmed move can be seen to clear it.
    zu::RecordingChartHost host;
    S().CurrentJD = astro::DateToJD(2022, 6, 20, 12, 0, 0);
    S().RealTimeMode = true;
    QWidget& window = zu::ShowToolWindow(zu::ToolWindowId::FrmCon, nullptr);
    auto& w = dynamic_cast<FrmCon&>(window);
    SetPeriod(w, 2022, 6, 24, 2022, 6, 24);
    // A width of 120 lets the six-body morning gathering be found.
    w.txtAngDist->setText("120");
    w.CmdFind->click();

    // No selection: nothing is asked.
    w.List1->setCurrentRow(-1);
    w.List1_DblClick();
    EXPECT_TRUE(p.env.messages.shown.empty());

    // The morning gathering row; its instant matches the fixture sunrise of that day within one
    // minute (1/1440 day).
    const int morning = RowStarting(*w.List1, "2022년 6월 24일    (황경106도이내6개-새벽)달, 수성, 금성, 화성, 목성, 토성");
    ASSERT_GE(morning, 0);
    w.List1->setCurrentRow(morning);
    // Answering No leaves the chart untouched: one question, no host call, and real-time mode
    // still on.
    p.env.messages.answers.push_back(MsgAnswer::No);
    w.List1_DblClick();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text,
              "zu의 시간을 (황경106도이내6개-새벽)달, 수성, 금성, 화성, 목성, 토성이 일어나는 시각으로 바꾸시겠습니까?");
    EXPECT_EQ(p.env.messages.shown[0].title, "zu");
    EXPECT_EQ(p.env.messages.shown[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Question);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(S().RealTimeMode);

    // Answering Yes sets the chart time and clears real-time mode. The sidereal time is recomputed
    // from the new JD, lon and timezone, there is one host call, and the window stays visible once
    // events are processed.
    p.env.messages.answers.push_back(MsgAnswer::Yes);
    w.List1_DblClick();
    EXPECT_NEAR(S().CurrentJD, FixtureTime("tonight_events.csv", "2022-06-24", "sunrise"), 1.0 / 1440);
    EXPECT_FALSE(S().RealTimeMode);
    EXPECT_EQ(zu::AppState().LocalSiderealTime, astro::CalcLST(S().CurrentJD, S().lon, S().timezone));
    EXPECT_EQ(host.calls.size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());

    // A pair goes to its own instant.
    const int pair = RowStarting(*w.List1, "2022년 6월 2");
    int pair_row = -1;
    for (int row = 0; row < w.List1->count(); ++row)
        if (U(w.List1->item(row)->text()).find("접근") != std::string::npos) pair_row = row;
    ASSERT_GE(pair, 0);
    ASSERT_GE(pair_row, 0);
    w.List1->setCurrentRow(pair_row);
    p.env.messages.answers.push_back(MsgAnswer::Yes);
    w.List1_DblClick();
    EXPECT_EQ(S().CurrentJD, w.Times[static_cast<std::size_t>(pair_row)]);
}

// At latitude 80 with pairs unticked, the morning gathering moves the chart to 12:00 of its day,
// not to a sunrise time.
TEST_F(ApproachWindows, MorningGroupUnderTheMidnightSunKeepsItsScanInstant) {
    S().CurrentJD = astro::DateToJD(2022, 6, 20, 12, 0, 0);
    S().lat = 80;
    FrmCon w;
    SetPeriod(w, 2022, 6, 24, 2022, 6, 24);
    w.txtAngDist->setText("120");
    w.Check2->setChecked(false);
    w.CmdFind->click();
    const int row = RowStarting(*w.List1, "2022년 6월 24일    (황경106도이내6개-새벽)");
    ASSERT_GE(row, 0);
    w.List1->setCurrentRow(row);
    p.env.messages.answers.push_back(MsgAnswer::Yes);
    w.List1_DblClick();
    EXPECT_EQ(S().CurrentJD, astro::DateToJD(2022, 6, 24, 12, 0, 0));
}

// ---- Tonight's sky ------------------------------------------------------------

// Minutes after midnight of a "05시 10분     해 뜸" line.
double LineMinutes(const std::string& line) {
    // The line must start with a two-digit hour, 시, a two-digit minute and 분, followed by five
    // spaces; otherwise -1 is returned. For example, "05시 10분     해 뜸" gives 5·60+10 = 310.
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("^(\\d\\d)시 (\\d\\d)분     "))) return -1;
    return std::stod(m[1]) * 60 + std::stod(m[2]);
}

// Takes the first row ending in five spaces plus the name and longer than the name. With no match
// it returns -1, which the midnight-sun test relies on.
double EventMinutes(const QListWidget& list, const std::string& name) {
    for (int row = 0; row < list.count(); ++row) {
        const std::string line = U(list.item(row)->text());
        if (line.size() > name.size() && line.ends_with("     " + name)) return LineMinutes(line);
    }
    return -1;
}

TEST_F(ApproachWindows, TonightOfMidsummer) {
    S().CurrentJD = astro::DateToJD(2008, 6, 21, 20, 0, 0);
    astro::CalcPlanets(S().CurrentJD);
    const double obliquity = astro::Planets().Obliquity;
    QWidget& window = zu::ShowToolWindow(zu::ToolWindowId::frmToday, nullptr);
    auto& w = dynamic_cast<frmToday&>(window);
    EXPECT_EQ(U(w.windowTitle()), "오늘의 천문 현상");
    ASSERT_FALSE(p.env.windows.shown.empty());
    EXPECT_FALSE(p.env.windows.shown[0].modal);
    EXPECT_EQ(Text(w.Label1[0]), "2008년 6월 21일");
    EXPECT_EQ(U(w.TabStrip1->tabText(0)), "오늘의 천문 현상");
    EXPECT_EQ(U(w.TabStrip1->tabText(1)), "별 보기 좋은 때");
    EXPECT_TRUE(w.Frame1[0]->isVisible());
    EXPECT_FALSE(w.Frame1[1]->isVisible());

    const std::vector<std::string> lines = Lines(*w.List1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "05시 10분     해 뜸"), lines.end());
    // Rows must run in time order within one day, that is, below 1440 minutes.
    double previous = -1;
    for (const std::string& line : lines) {
        const double minutes = LineMinutes(line);
        EXPECT_GE(minutes, previous) << line;
        EXPECT_LT(minutes, 24 * 60) << line;
        previous = minutes;
    }
    const double midnight = astro::DateToJD(2008, 6, 21, 0, 0, 0);
    const struct {
        const char* name;
        const char* event;
        double tolerance_min;  // the reference's, and the rounding to a minute
    } cases[] = {
        {"천문 박명 시작", "astronomical_dawn", 1.5}, {"해 뜸", "sunrise", 1.5},   {"해 짐", "sunset", 1.5},
        {"천문 박명 종료", "astronomical_dusk", 1.5}, {"달 짐", "moonset", 3.5},   {"달 뜸", "moonrise", 3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference is the fixture's local JD minus midnight, times 1440 minutes. The
        // tolerance is 1.5 minutes for the Sun's events and 3.5 for the Moon's.
        const double reference = (FixtureTime("tonight_events.csv", "2008-06-21", c.event) - midnight) * 1440;
        EXPECT_NEAR(EventMinutes(*w.List1, c.name), reference, c.tolerance_min);
    }
    // Building the window left the shared planet tables as they were computed at the chart date.
    EXPECT_EQ(astro::Planets().Obliquity, obliquity);

    w.cmdCopy->click();
    // The copy's heading is the date label rather than a fixed title.
    std::string copied = "2008년 6월 21일\r\n";
    for (const std::string& line : lines) copied += line + "\r\n";
    EXPECT_EQ(p.env.clipboard.text, copied);

    w.TabStrip1->setCurrentIndex(1);
    EXPECT_FALSE(w.Frame1[0]->isVisible());
    EXPECT_TRUE(w.Frame1[1]->isVisible());
}

// x spreads 24 hours from noon across the width, so hour 11 (23:00) falls at 11/24 of it; y is a
// fraction of the height. The pixel is returned as a platform colour.
platform::Colour PixelAt(PictureBox& picture, double hour_after_noon, double height_fraction) {
    const QImage& image = picture.Surface().Image();
    const int x = static_cast<int>(hour_after_noon / 24 * image.width());
    const int y = static_cast<int>(height_fraction * image.height());
    const QRgb c = image.pixel(x, y);
    return platform::Rgb(qRed(c), qGreen(c), qBlue(c));
}

TEST_F(ApproachWindows, DarkNightDiagramAndSummary) {
    S().CurrentJD = astro::DateToJD(2008, 7, 2, 12, 0, 0);
    frmToday w;
    EXPECT_EQ(Text(w.Label1[3]), "오늘 21시 35분무렵부터 내일 03시 25분무렵까지 별을 보기 적당합니다.");
    // At mid height, 23:00 is black and 13:00 is yellow. Near the top and bottom (10% and 90%),
    // 13:00 is grey.
    EXPECT_EQ(PixelAt(*w.Picture1, 11, 0.5), platform::Rgb(0, 0, 0));      // 23:00
    EXPECT_EQ(PixelAt(*w.Picture1, 1, 0.5), platform::Rgb(255, 255, 0));   // 13:00, the Moon up
    EXPECT_EQ(PixelAt(*w.Picture1, 1, 0.1), platform::Rgb(120, 120, 120));
    EXPECT_EQ(PixelAt(*w.Picture1, 1, 0.9), platform::Rgb(120, 120, 120));
    const char* axis[] = {"오늘 낮 12시", "오늘 밤 24시", "내일 낮12시", "18시", "06시"};
    const int labels[] = {4, 5, 6, 7, 8};
    // The axis captions sit in Label1[4] to Label1[8], in the order shown.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Text(w.Label1[labels[k]]), axis[k]);
}

TEST_F(ApproachWindows, MidnightSunHasNoDarkSky) {
    S().CurrentJD = astro::DateToJD(2008, 6, 21, 12, 0, 0);
    S().lat = 78;
    frmToday w;
    const QImage& image = w.Picture1->Surface().Image();
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) ASSERT_NE(image.pixel(x, y) & 0xffffff, 0u) << x << " " << y;
    EXPECT_EQ(Text(w.Label1[3]), "오늘 밤과 내일 새벽에는 별을 보기에는 하늘이 밝습니다.");
    // The Sun neither rises nor sets: no such lines.
    EXPECT_EQ(EventMinutes(*w.List1, "해 뜸"), -1);
    EXPECT_EQ(EventMinutes(*w.List1, "해 짐"), -1);
}

TEST_F(ApproachWindows, TonightStepsDaysAndMovesTheChart) {
    zu::RecordingChartHost host;
    const double base = astro::DateToJD(2008, 6, 21, 20, 0, 0);
    S().CurrentJD = base;
    S().RealTimeMode = true;
    QWidget& window = zu::ShowToolWindow(zu::ToolWindowId::frmToday, nullptr);
    auto& w = dynamic_cast<frmToday&>(window);
    // Each press of cmdNavi[1] steps one day forward, so two presses go from 06-21 to 06-23.
    w.cmdNavi[1]->click();
    w.cmdNavi[1]->click();
    EXPECT_EQ(Text(w.Label1[0]), "2008년 6월 23일");

    w.List1->setCurrentRow(-1);
    w.List1_DblClick();
    EXPECT_TRUE(p.env.messages.shown.empty());

    const int row = RowStarting(*w.List1, "05시 1");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(U(w.List1->item(row)->text()).ends_with("해 뜸"));
    w.List1->setCurrentRow(row);
    p.env.messages.answers.push_back(MsgAnswer::No);
    w.List1_DblClick();
    // A No answer leaves the chart exactly at base.
    EXPECT_EQ(S().CurrentJD, base);
    p.env.messages.answers.push_back(MsgAnswer::Yes);
    w.List1_DblClick();
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text, "zu의 시간을 해 뜸이 일어나는 시각으로 바꾸시겠습니까?");
    EXPECT_EQ(p.env.messages.shown[1].icon, platform::MsgIcon::Question);
    double sunrise = -1;
    for (const almanac::TonightEvent& e : w.Slots)
        if (e.text == "해 뜸") sunrise = e.time;
    // The move lands at RoundToHalf of the chart JD plus the two stepped days, plus the sunrise
    // slot's time.
    EXPECT_EQ(S().CurrentJD, astro::RoundToHalf(base + 2) + sunrise);
    EXPECT_FALSE(S().RealTimeMode);
    EXPECT_EQ(zu::AppState().LocalSiderealTime, astro::CalcLST(S().CurrentJD, S().lon, S().timezone));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());

    // One live window: opening again raises it with its day.
    w.cmdNavi[0]->click();
    QWidget& again = zu::ShowToolWindow(zu::ToolWindowId::frmToday, nullptr);
    EXPECT_EQ(&again, &window);
    EXPECT_EQ(Text(dynamic_cast<frmToday&>(again).Label1[0]), "2008년 6월 22일");
    again.close();
    // After close and event processing, no window of this id is registered any longer, so the next
    // ShowToolWindow builds a new one.
    QCoreApplication::processEvents();
    EXPECT_EQ(zu::FindToolWindow(zu::ToolWindowId::frmToday), nullptr);
    // After closing, the next opening starts from the chart's day, which
    // the double click moved.
    QWidget& fresh = zu::ShowToolWindow(zu::ToolWindowId::frmToday, nullptr);
    EXPECT_EQ(Text(dynamic_cast<frmToday&>(fresh).Label1[0]), "2008년 6월 23일");
}

// Each window as the user sees it, kept as "almanac-<name>.png" in the program
// folder; under an X server (QT_QPA_PLATFORM=xcb, see tools/screenshot.sh) the
// windows are drawn by it.
TEST_F(ApproachWindows, Screenshots) {
    // Each window is resized to its contents and events are processed before grab, so layout and
    // painting are finished. The dark-sky tab is captured after switching tabs, and its width must
    // exceed 300.
    S().CurrentJD = astro::DateToJD(2022, 5, 20, 21, 0, 0);
    QWidget& con = zu::ShowToolWindow(zu::ToolWindowId::FrmCon, nullptr);
    SetPeriod(dynamic_cast<FrmCon&>(con), 2022, 4, 20, 2022, 6, 30);
    dynamic_cast<FrmCon&>(con).CmdFind->click();
    con.adjustSize();
    QCoreApplication::processEvents();
    EXPECT_TRUE(con.grab().save(QString("almanac-FrmCon.png")));

    S().CurrentJD = astro::DateToJD(2008, 7, 2, 21, 0, 0);
    QWidget& today = zu::ShowToolWindow(zu::ToolWindowId::frmToday, nullptr);
    today.adjustSize();
    QCoreApplication::processEvents();
    EXPECT_TRUE(today.grab().save(QString("almanac-frmToday.png")));
    dynamic_cast<frmToday&>(today).TabStrip1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QImage shot = today.grab().toImage();
    EXPECT_GT(shot.width(), 300);
    EXPECT_TRUE(shot.save(QString("almanac-frmToday-dark.png")));
}

}  // namespace
}  // namespace zu
