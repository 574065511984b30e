// The calendar window offscreen through the platform doubles: start-up,
// navigation and the year and month fields, the cycles' reference zone, the
// settings panel, the layout, the tabs and pickers, the special-day editor
// and the settings-file commands.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <QShortcut>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "calendar/SettingsFiles.h"
#include "calendar/TimeBase.h"
#include "platform/FocusMark.h"
#include "platform/ImageSurface.h"
#include "platform/QtFakes.h"
#include "platform/QtServices.h"
#include "platform/QtTestApp.h"
#include "platform/Surface.h"
#include "platform/TextFile.h"
#include "ui/ClickLabel.h"
#include "ui/KeyTestSupport.h"
#include "vu/grid/CellText.h"
#include "vu/grid/FitText.h"
#include "vu/grid/MonthPage.h"
#include "vu/grid/PrintedMonth.h"
#include "vu/grid/VuTestSupport.h"
#include "vu/main/Form1.h"
#include "vu/main/VuWidgets.h"

namespace vu {
namespace {

using test::Text;
using test::VuEnv;

std::string Q2S(const QString& s) { return s.toStdString(); }

std::vector<std::string> Items(const QComboBox* combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(Q2S(combo->itemText(i)));
    return items;
}

// The window shown offscreen at its design size, so layout runs as on screen.
// Shown and active (on a display once the window manager has made it so).
std::unique_ptr<Form1> Shown() {
    auto form = std::make_unique<Form1>();
    platform::ShowActive(*form);
    return form;
}

constexpr const char* kYearMessage = "계산할 수 있는 연도는 기원전 10000년부터 서기 32000년까지입니다.";
constexpr const char* kMonthMessage = "월은 1부터 12까지 입력할 수 있습니다.";
constexpr const char* kYearNumberMessage = "연도는 숫자로 입력할 수 있습니다.";
constexpr const char* kMonthNumberMessage = "월은 숫자로 입력할 수 있습니다.";

// ---- Start-up ---------------------------------------------------------------

TEST(VuStartup, WithoutSettingsFileShowsTheClockMonthAndTheDesignTexts) {
    VuEnv p;
    Form1 form;
    EXPECT_EQ(Q2S(form.windowTitle()), "vu 0.1");
    EXPECT_EQ(Q2S(form.Label2_0->text()), "vu 0.1");
    EXPECT_FALSE(form.PicCal[0]->isHidden());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(form.PicCal[static_cast<std::size_t>(i)]->isHidden());
    EXPECT_FALSE(form.Picture1->isHidden());
    EXPECT_EQ(Text(form.txtYR), "CE. 2024");
    EXPECT_EQ(Text(form.txtMN), "3");
    EXPECT_EQ(calendar::Calendar().CalYear, 2024);

    EXPECT_EQ(Items(form.Combo1), (std::vector<std::string>{"매우 높음", "높음", "보통", "낮음"}));
    EXPECT_EQ(Items(form.Combo2), (std::vector<std::string>{"일반", "휴일", "강조", "휴일+강조"}));
    EXPECT_EQ(Items(form.Combo4),
              (std::vector<std::string>{"선택한 기념일 모음만 표시", "선택한 모음+기본 모음", "선택한 모음+기본 모음(휴일)",
                                        "선택한 모음+기본 모음(휴일, 이름)", "모든 모음을 표시"}));
    EXPECT_EQ(Items(form.Combo3), (std::vector<std::string>{"기념일 모음 1[기본]", "기념일 모음 2[사용자 1]",
                                                            "기념일 모음 3[사용자 2]"}));
    EXPECT_EQ(Items(form.cmbTidal), (std::vector<std::string>{"표시 안함(일진 표시)", "일반 표현", "남해안", "서해안"}));
    EXPECT_EQ(form.Combo1->currentIndex(), 3);  // RSP 4 of the defaults shown after the first item
    EXPECT_EQ(form.cmbTidal->currentIndex(), 0);

    EXPECT_EQ(Q2S(form.Label3->text()),
              "*각 모음 별로 366개까지 등록 가능\r\n\r\n*연도 칸을 비워두면 매년 반복되는  기념일로 간주.\r\n\r\n"
              "*D-Day 기능을 쓰려면 연도란에는 'x'를 입력하고 월란에는 계산하려는 기념일의 번호를, 일란에는 몇일 "
              "전(또는 후)으로 할 것인지를 입력하면 됩니다. 예를 들어 신정 100일 후라면 연도란에는 'x', 월란에는 "
              "'2'(신정이 2번일 때), 일란에는 '+100'을 입력하면 됩니다.\r\n"
              "D-Day 기념일끼리 서로 참고하려면 참고하려는 D-Day 기념일이 참고하는 D-Day 기념일보다 작은 번호일 때에 "
              "제대로 동작합니다.");
    // QPlainTextEdit keeps paragraphs; its text joins them with "\n".
    const std::string notes = Q2S(form.Text1->toPlainText());
    EXPECT_EQ(notes.rfind("*vu 0.1 : 0번째 수정판\n*vu 0.1은 공개 프로그램입니다.\n\n"
                          "*이 프로그램은 화면의 해상도가 1024*768 이상일 때 편리하게 쓸 수 있습니다.\n"
                          "*vu 화면에서 마우스 오른쪽 버튼을 누르면 그 날짜에 대한 자세한 정보를 볼 수 있습니다.\n\n"
                          "*음양력 계산의 정확성을 보증할 수 있는 기간은 BC 1350년부터 AD 3000년 사이입니다.\n",
                          0),
              0u);
    for (const char* line : {"*정확성을 보장할 수는 없지만, 계산이 가능한 범위는 BC 10000년~AD 32000년입니다.",
                             "*양력은 1582년 10월 4일까지는 율리우스력, 그 이후는 그레고리력에 따라 표기합니다.",
                             "*계산의 정확성은 입기시각은 ±1분 이내(평균 ±0.5분), 정삭 시간 ±4분 이내(평균 ±1분).",
                             "*해와 달의 위치는 VSOP87과 ELP2000-82의 축약판을 기준으로 계산하였습니다.",
                             "\n\n<참고자료>\n", "\n\n*계산 정밀도에 관하여..\n"}) {
        EXPECT_NE(notes.find(line), std::string::npos) << line;
    }
    // The start-up editor fields and slot.
    EXPECT_EQ(Text(form.txtSD[0]), "2008");
    EXPECT_EQ(Text(form.txtSD[3]), "신정");
    EXPECT_EQ(Q2S(form.lblSD->text()), "001");
    EXPECT_TRUE(p.env.messages.shown.empty());
}

TEST(VuStartup, MenuBarCarriesTheCaptionsAndKeys) {
    VuEnv p;
    Form1 form;
    struct Item {
        QAction* action;
        const char* caption;
        const char* key;
    };
    const Item items[] = {
        {form.mnuSaveHTML, "vu를 HTML 형식으로 저장(&H)", "Ctrl+H"},
        {form.mnuTemplet, "vu를 미리 준비한 형식으로 출력(&T)", "Ctrl+T"},
        {form.mnuSaveBMP, "vu를 그림 파일로 저장(&B)", "Ctrl+B"},
        {form.mnuLoadCFG, "설정파일 불러오기(&O)", "Ctrl+O"},
        {form.mnuSaveCFG, "설정파일 저장하기(&S)", "Ctrl+S"},
        {form.mnuPrint, "vu 인쇄(&P)", "Ctrl+P"},
        {form.mnuDetailView, "자세히 보기(&D)", "Ctrl+I"},
        {form.mnuMoon, "달의 정삭망 시각/식 현상(&M)", "F2"},
        {form.mnuSun24, "24절기 입기 시각(&S)", "F3"},
        {form.mnuOne, "기념일을 한 번에 보기(&O)", "F4"},
        {form.mnuDirectChange, "음력-양력 계산기(&L)", "F5"},
        {form.mnuTrans, "음양력 환산표(&U)", "F6"},
        {form.mnuReset, "vu 설정 초기화(&R)", ""},
        {form.mnuCelSub[0], "기념일 모음 1[기본 모음]", ""},
        {form.mnuCelSub[1], "기념일 모음 2", ""},
        {form.mnuCelSub[2], "기념일 모음 3", ""},
        {form.mnuExit, "종료(&E)", ""},
    };
    for (const Item& item : items) {
        EXPECT_EQ(Q2S(item.action->text()), item.caption);
        EXPECT_EQ(Q2S(item.action->shortcut().toString()), item.key) << item.caption;
    }
    EXPECT_EQ(Q2S(form.mnuMain->title()), "vu(&C)");
    EXPECT_EQ(Q2S(form.mnuInfo->title()), "도구(&T)");
    EXPECT_EQ(Q2S(form.mnuCel->title()), "기념일(&S)");
    EXPECT_EQ(form.mnuMain->actions().size(), 8);  // six commands and two separators
    EXPECT_TRUE(form.mnuCelSub[0]->isChecked());
    EXPECT_FALSE(form.mnuCelSub[1]->isChecked());
    // Tips of the bars and a page tab's caption.
    EXPECT_EQ(Q2S(form.CmdYR[1]->toolTip()), "마우스 오른쪽 단추로 누르면 10년씩 이동합니다.");
    EXPECT_EQ(Q2S(form.CmdMN[0]->toolTip()), "마우스 오른쪽 단추로 누르면 4달씩 이동합니다.");
    EXPECT_EQ(Q2S(form.cmdPrint->toolTip()), "vu를 인쇄합니다.");
    EXPECT_EQ(Q2S(form.cmdInfo[2]->toolTip()), "1년 동안의 기념일을 한 번에 확인합니다.");
    EXPECT_EQ(Q2S(form.cmdTab[1]->text()), "기념일");
    // The outputs are hooks until their module connects them.
    int infos = -1;
    form.Hooks.Info = [&infos](int which) { infos = which; };
    form.mnuSun24->trigger();
    EXPECT_EQ(infos, 1);
    form.cmdInfo[2]->click();
    EXPECT_EQ(infos, 2);
    form.mnuSaveHTML->trigger();  // unset: nothing happens
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// The home page is the documentation installed with the programs; without
// it the user is told where it was looked for.
TEST(VuStartup, HomePageLinkOpensTheInstalledDocumentation) {
    VuEnv p;
    Form1 form;
    EXPECT_NE(Q2S(form.XpLink1->text()).find(">설명서 (README.html)</a>"), std::string::npos);
    EXPECT_EQ(Q2S(form.XpLink1->toolTip()), "클릭하면 홈페이지로 이동합니다.");
    const std::filesystem::path page = p.env.folders.program / "README.html";
    form.XpLink1_Click();
    EXPECT_TRUE(p.env.shell.opened.empty());
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text, "설명서 파일을 찾을 수 없습니다: " + page.string());

    std::ofstream(page) << "<html></html>";
    form.XpLink1_Click();
    EXPECT_EQ(p.env.shell.opened, std::vector<std::string>{page.string()});
    EXPECT_EQ(p.env.messages.shown.size(), 1u);

    // A desktop without a browser: the user is told which file to open.
    p.env.shell.opens = false;
    form.XpLink1_Click();
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text,
              "설명서를 웹 브라우저로 열 수 없습니다. 이 파일을 직접 여십시오:\r\n" + page.string());
    EXPECT_EQ(p.env.messages.shown[1].icon, platform::MsgIcon::Exclamation);
}

// ---- Navigation and the fields ---------------------------------------------------

TEST(VuNavigation, MonthStepsCrossTheYearWithAFullCycle) {
    VuEnv p;
    Form1 form;
    struct Case {
        const char* month;
        bool next;
        int step;
        const char* month_after;
        int year_after;
    };
    const Case cases[] = {
        {"1", false, 1, "12", 2023}, {"2", false, 4, "12", 2023}, {"11", true, 4, "1", 2025},
        {"12", true, 1, "1", 2025},  {"5", true, 4, "9", 2024},   {"5", false, 4, "1", 2024},
    };
    for (const Case& c : cases) {
        calendar::Calendar().CalYear = 2024;
        form.ProcessL();
        form.txtMN->setText(c.month);
        ClearMonthCells(MonthGrid());
        c.next ? form.NextMon(c.step) : form.PrevMon(c.step);
        EXPECT_EQ(Text(form.txtMN), c.month_after) << c.month;
        EXPECT_EQ(calendar::Calendar().CalYear, c.year_after) << c.month;
        EXPECT_EQ(Text(form.txtYR), "CE. " + std::to_string(c.year_after));
        // The grid shows the new month: day 1 sits in the first row.
        bool found = false;
        for (int col = 0; col < 7; ++col) {
            found |= MonthGrid().CellText[static_cast<std::size_t>(col)][0].rfind(
                         std::string(c.month_after) + "월 1일/", 0) == 0;
        }
        EXPECT_TRUE(found) << c.month;
    }
    // December 2023: the lunar months of 2023 were prepared (1 December 2023
    // is lunar 10. 19).
    form.txtMN->setText("1");
    calendar::Calendar().CalYear = 2024;
    form.PrevMon(1);
    EXPECT_EQ(MonthGrid().CellText[5][0], "12월 1일//음력: 10. 19/" + GetIljin(calendar::JulianDay(2023, 12, 1, 12)));
    EXPECT_TRUE(p.env.messages.shown.empty());
}

TEST(VuNavigation, RightButtonStepsTenYearsAndFourMonths) {
    VuEnv p;
    Form1 form;
    form.CmdYR_MouseUp(1, kRightButton);
    EXPECT_EQ(calendar::Calendar().CalYear, 2034);
    form.CmdYR_MouseUp(0, kRightButton);
    form.CmdYR_MouseUp(0, kRightButton);
    EXPECT_EQ(calendar::Calendar().CalYear, 2014);
    form.CmdYR_MouseUp(1, kLeftButton);  // the left button's step is its click
    EXPECT_EQ(calendar::Calendar().CalYear, 2014);
    form.CmdYR_Click(1);
    EXPECT_EQ(calendar::Calendar().CalYear, 2015);
    form.CmdMN_MouseUp(1, kRightButton);
    EXPECT_EQ(Text(form.txtMN), "7");
    form.CmdMN_Click(0);
    EXPECT_EQ(Text(form.txtMN), "6");

    // A real right-button press and release over the graphic button.
    form.show();
    QApplication::processEvents();
    GraphicButton* next_year = form.CmdYR[1];
    const QPointF inside(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, inside, next_year->mapToGlobal(inside), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, next_year->mapToGlobal(inside), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(next_year, &press);
    EXPECT_EQ(calendar::Calendar().CalYear, 2015);  // fires on the release
    QApplication::sendEvent(next_year, &release);
    EXPECT_EQ(calendar::Calendar().CalYear, 2025);
}

TEST(VuNavigation, YearFieldParseAndDisplay) {
    struct Parse {
        const char* text;
        int year;
    };
    for (const Parse& c : {Parse{"BCE. 100", -99}, Parse{"BCE. 1", 0}, Parse{"12.5", 5}, Parse{"BCE 100", kNotAYear},
                           Parse{"-99", -99}, Parse{"CE. 2008", 2008}, Parse{"2008", 2008}, Parse{"BCE.", kNotAYear},
                           Parse{"CE. ", kNotAYear}, Parse{"", kNotAYear}, Parse{"abc", kNotAYear},
                           Parse{"2024년", 2024}}) {
        EXPECT_EQ(ParseYearField(c.text), c.year) << c.text;
    }
    struct Show {
        int year;
        const char* text;
    };
    for (const Show& c : {Show{-99, "BCE. 100"}, Show{0, "BCE. 1"}, Show{1, "CE. 1"}, Show{2008, "CE. 2008"}}) {
        EXPECT_EQ(YearFieldText(c.year), c.text);
    }
    VuEnv p;
    Form1 form;
    form.txtYR->setText("BCE. 100");
    EXPECT_EQ(form.GetYR(), -99);
}

TEST(VuNavigation, FieldsEnterEscapeLeaveAndRefusals) {
    VuEnv p;
    Form1 form;
    form.txtYR_GotFocus();
    EXPECT_EQ(Text(form.txtYR), "2024");
    form.txtYR->setText("1999");
    form.txtYR_KeyPress(27);
    EXPECT_EQ(Text(form.txtYR), "2024");
    form.txtYR->setText("1999");
    form.txtYR_KeyPress(13);
    EXPECT_EQ(calendar::Calendar().CalYear, 1999);
    form.txtYR->setText("BCE. 100");
    form.txtYR_LostFocus();
    EXPECT_EQ(calendar::Calendar().CalYear, -99);
    EXPECT_EQ(Text(form.txtYR), "BCE. 100");
    EXPECT_TRUE(p.env.messages.shown.empty());

    // Beyond the range, letters or nothing: the message, the old year kept.
    for (const char* typed : {"40000", "-10000", "BCE. 10001", "99999999999", "abc", "", "BCE."}) {
        form.txtYR->setText(typed);
        form.txtYR_KeyPress(13);
        EXPECT_EQ(calendar::Calendar().CalYear, -99) << typed;
    }
    form.txtYR->setText("40000");
    form.txtYR_LostFocus();
    EXPECT_EQ(calendar::Calendar().CalYear, -99);
    EXPECT_EQ(Text(form.txtYR), "BCE. 100");
    ASSERT_EQ(p.env.messages.shown.size(), 8u);
    EXPECT_EQ(p.env.messages.shown[0].text, kYearMessage);
    form.txtYR->setText("");
    form.txtYR_LostFocus();
    EXPECT_EQ(calendar::Calendar().CalYear, -99);
    EXPECT_EQ(Text(form.txtYR), "BCE. 100");
    form.txtYR->setText("x");
    form.ApplySetting();
    EXPECT_EQ(calendar::Calendar().CalYear, -99);
    EXPECT_EQ(p.env.messages.shown.size(), 10u);
    ASSERT_FALSE(p.env.messages.shown.empty());
    EXPECT_EQ(p.env.messages.shown[0].title, "vu");

    // Month: 13, 0, text and a fraction are refused; the last month stays.
    p.env.messages.shown.clear();
    form.txtMN->setText("4");
    form.txtMN_KeyPress(13);
    ClearMonthCells(MonthGrid());
    for (const char* typed : {"13", "0", "x", "2.5"}) {
        form.txtMN->setText(typed);
        form.txtMN_KeyPress(13);
        EXPECT_EQ(Text(form.txtMN), "4") << typed;
    }
    form.txtMN->setText("13");
    form.txtMN_LostFocus();
    EXPECT_EQ(p.Messages().size(), 5u);
    ASSERT_FALSE(p.Messages().empty());
    EXPECT_EQ(p.Messages()[0], kMonthMessage);
    // Nothing was drawn for them.
    EXPECT_EQ(MonthGrid().CellJD[0][2], 0);
    form.txtMN->setText("13");
    form.RefreshCalendar();
    EXPECT_EQ(MonthGrid().CellJD[0][2], 0);

    // Steps beyond the range are refused too.
    p.env.messages.shown.clear();
    form.txtYR->setText("32000");
    form.txtMN->setText("12");
    form.txtYR_KeyPress(13);
    form.NextMon(1);
    EXPECT_EQ(calendar::Calendar().CalYear, 32000);
    EXPECT_EQ(Text(form.txtMN), "12");
    EXPECT_FALSE(form.NextYear(1));
    EXPECT_EQ(p.Messages(), (std::vector<std::string>{kYearMessage, kYearMessage}));
}

TEST(VuNavigation, FocusEventsOfTheYearField) {
    VuEnv p;
    Form1 form;
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(form.txtYR, &in);
    EXPECT_EQ(Text(form.txtYR), "2024");
    EXPECT_NE(form.txtYR->styleSheet().indexOf("#FFFF00"), -1);
    form.txtYR->setText("2001");
    // Leaving for another program keeps the typing; a move inside the
    // window applies it.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form.txtYR, &away);
    EXPECT_EQ(Text(form.txtYR), "2001");
    EXPECT_EQ(calendar::Calendar().CalYear, 2024);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.txtYR, &out);
    EXPECT_EQ(Text(form.txtYR), "CE. 2001");
    EXPECT_EQ(calendar::Calendar().CalYear, 2001);
    EXPECT_NE(form.txtYR->styleSheet().indexOf("#FFFFFF"), -1);
    // Keys reach the handlers through the window's filter.
    QApplication::sendEvent(form.txtYR, &in);
    form.txtYR->setText("1950");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.txtYR, &escape);
    EXPECT_EQ(Text(form.txtYR), "2001");
    form.txtYR->setText("1950");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.txtYR, &enter);
    EXPECT_EQ(calendar::Calendar().CalYear, 1950);
}

TEST(VuNavigation, TodayButtonGoesToTheClockMonth) {
    VuEnv p;
    Form1 form;
    form.txtYR->setText("1900");
    form.txtMN->setText("7");
    form.ApplySetting();
    p.env.clock.Set(2025, 11, 2, 8, 0, 0);
    ClearMonthCells(MonthGrid());
    form.Command2_Click();
    EXPECT_EQ(calendar::Calendar().CalYear, 2025);
    EXPECT_EQ(Text(form.txtMN), "11");
    EXPECT_EQ(Text(form.txtYR), "CE. 2025");
    EXPECT_EQ(MonthGrid().CellJD[6][0], calendar::JulianDay(2025, 11, 1, 12));
}

// ---- The reference zone of the cycles -----------------------------------------

TEST(VuCycle, KoreanReferenceZoneForTheLunarYearOnly) {
    VuEnv p;
    Form1 form;
    form.txtTZ->setText("5.5");
    struct Case {
        bool ref_kr;
        const char* year;
        double zone;
    };
    for (const Case& c : {Case{true, "1910", 8}, Case{true, "1911", 8}, Case{true, "1912", 9},
                          Case{false, "1910", 5.5}, Case{false, "2024", 5.5}}) {
        form.Check1[0]->setChecked(c.ref_kr);
        form.txtYR->setText(c.year);
        form.txtYR_KeyPress(13);
        EXPECT_EQ(form.PreparedZone(), c.zone) << c.year << c.ref_kr;
        EXPECT_EQ(calendar::Calendar().settings.TZ, 5.5);
    }
    // The year buttons run the same cycle.
    form.Check1[0]->setChecked(true);
    form.txtYR->setText("1912");
    form.txtYR_KeyPress(13);
    form.PrevYear(1);
    EXPECT_EQ(form.PreparedZone(), 8);
    EXPECT_EQ(calendar::Calendar().settings.TZ, 5.5);
}

// The official tables count the days of 1908-1911 in UTC+8 and from 1912 in
// UTC+9, by the moment: the new moon of 1911-12-20 (UT 16:xx) starts month
// 11 on the 20th, and January 1912 goes on counting from that start, whichever
// year the grid shows.
TEST(VuCycle, KoreanRuleOfTheOfficialTables) {
    VuEnv p;
    Form1 form;
    form.Check1[0]->setChecked(true);
    struct Case {
        const char* year;
        const char* month;
        int y, m, d;
        int lunar_month, lunar_day;
    } cases[] = {
        {"1911", "12", 1911, 12, 19, 10, 29},
        {"1911", "12", 1911, 12, 20, 11, 1},
        {"1912", "1", 1912, 1, 1, 11, 13},
        {"1912", "1", 1911, 12, 20, 11, 1},
    };
    for (const Case& c : cases) {
        form.txtYR->setText(c.year);
        form.txtMN->setText(c.month);
        form.ApplySetting();
        std::int16_t ly = 0, leap = 0;
        std::uint8_t lm = 0, ld = 0;
        ASSERT_TRUE(calendar::GetLunarDate(calendar::Calendar().lunar_months, calendar::JulianDay(c.y, c.m, c.d, 12), ly, lm, ld, leap));
        EXPECT_EQ(lm, c.lunar_month) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(ld, c.lunar_day) << c.y << "-" << c.m << "-" << c.d;
    }
}

// ---- The settings panel ------------------------------------------------------------

TEST(VuPanel, SiteAnglesRoundTripExactly) {
    VuEnv p;
    Form1 form;
    for (const double lat : {37.5, -33.25}) {
        calendar::Calendar().settings.LAT = lat;
        form.ShowSettings();
        const bool south = lat < 0;
        EXPECT_EQ(Text(form.txtObs[0]), south ? "33" : "37");
        EXPECT_EQ(Text(form.txtObs[1]), south ? "15" : "30");
        EXPECT_EQ(Text(form.txtObs[2]), "0");
        EXPECT_EQ(form.chkObs[0]->isChecked(), south);
        calendar::Calendar().settings.LAT = 0;
        form.ReadFormSettings();
        EXPECT_EQ(calendar::Calendar().settings.LAT, lat);
    }
    calendar::Calendar().settings.LON = -0.1275;
    form.ShowSettings();
    EXPECT_TRUE(form.chkObs[1]->isChecked());
    EXPECT_EQ(Text(form.txtObs[3]), "0");
    EXPECT_EQ(Text(form.txtObs[4]), "7");
    EXPECT_EQ(Text(form.txtObs[5]), "39");
}

// Every number box shows its value as a user types it: plain decimals, at
// most four, never an exponent, the seconds carried into the minutes when
// they round to 60. Read back untouched, the settings keep their exact
// values (whole-minute longitudes once showed "1.18348e-09" seconds); a box
// the user edits gives its own number.
TEST(VuPanel, NumberBoxesShowTypedNumbersAndKeepUntouchedValues) {
    VuEnv p;
    Form1 form;
    calendar::CalendarSettings& cs = calendar::Calendar().settings;
    struct Angle {
        double lat, lon;
        const char* lat_texts[3];
        const char* lon_texts[3];
    };
    const Angle angles[] = {
        {37.5, 126.966666666667, {"37", "30", "0"}, {"126", "58", "0"}},
        {-33.2551234, -0.1275, {"33", "15", "18.4442"}, {"0", "7", "39"}},
        {37.99999999999, 179.99999, {"38", "0", "0"}, {"179", "59", "59.964"}},
        {1e-12, 128.0000000001, {"0", "0", "0"}, {"128", "0", "0"}},
    };
    for (const Angle& a : angles) {
        cs.LAT = a.lat;
        cs.LON = a.lon;
        form.ShowSettings();
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(Text(form.txtObs[k]), a.lat_texts[k]) << a.lat;
            EXPECT_EQ(Text(form.txtObs[k + 3]), a.lon_texts[k]) << a.lon;
        }
        cs.LAT = cs.LON = 0;
        form.ReadFormSettings();
        EXPECT_EQ(cs.LAT, a.lat);
        EXPECT_EQ(cs.LON, a.lon);
    }
    struct Single {
        QLineEdit* box;
        double calendar::CalendarSettings::*setting;
        double value;
        const char* shown;
    };
    const Single singles[] = {
        {form.txtTZ, &calendar::CalendarSettings::TZ, 9, "9"},
        {form.txtTZ, &calendar::CalendarSettings::TZ, 5.75, "5.75"},
        {form.txtTZ, &calendar::CalendarSettings::TZ, -3.5, "-3.5"},
        {form.txtTZ, &calendar::CalendarSettings::TZ, 9.00000000001, "9"},
        {form.txtTZ, &calendar::CalendarSettings::TZ, 1e-10, "0"},
        {form.txtSummer[4], &calendar::CalendarSettings::FH, 1, "1"},
        {form.txtSummer[4], &calendar::CalendarSettings::FH, -0.00001, "0"},
        {form.txtHT, &calendar::CalendarSettings::ObsHT, 1234.56789, "1234.5679"},
        {form.txtHT, &calendar::CalendarSettings::ObsHT, 2e-7, "0"},
        {form.txtHT, &calendar::CalendarSettings::ObsHT, -999.5, "-999.5"},
    };
    for (const Single& c : singles) {
        cs.*c.setting = c.value;
        form.ShowSettings();
        EXPECT_EQ(Text(c.box), c.shown) << c.value;
        cs.*c.setting = 12345;
        form.ReadFormSettings();
        EXPECT_EQ(cs.*c.setting, c.value);
    }
    cs.DispGap = 32767;
    cs.Base = calendar::JulianDay(-9999, 12, 31, 12);
    form.ShowSettings();
    EXPECT_EQ(Text(form.txtSummer[6]), "32767");
    EXPECT_EQ(Text(form.txtREF[0]) + "/" + Text(form.txtREF[1]) + "/" + Text(form.txtREF[2]), "-9999/12/31");

    // Edited boxes count as typed.
    cs.LON = 126.966666666667;
    cs.TZ = 9.00000000001;
    form.ShowSettings();
    form.txtObs[5]->setText("30");
    form.txtTZ->setText("8");
    form.ReadFormSettings();
    EXPECT_DOUBLE_EQ(cs.LON, 126 + 58.0 / 60 + 30.0 / 3600);
    EXPECT_EQ(cs.TZ, 8);
}

TEST(VuPanel, PanelFieldsSelectTheirWholeTextOnFocus) {
    VuEnv p;
    Form1 form;
    platform::ShowActive(form);
    form.cmdTab_Click(2);
    QApplication::processEvents();
    for (QLineEdit* box : {form.txtObs[1], form.txtREF[0], form.txtSummer[6], form.txtTZ}) {
        box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
        EXPECT_FALSE(box->text().isEmpty());
    }
}

TEST(VuPanel, IntervalTideAndSummerDays) {
    VuEnv p;
    Form1 form;
    calendar::CalendarSettings& cs = calendar::Calendar().settings;
    form.txtSummer[6]->setText("7");
    form.ReadFormSettings();
    EXPECT_EQ(cs.DispGap, 7);
    // No number, or fewer days than one: refused, the last interval stays.
    for (const char* typed : {"", "abc", "7x", "0", "-5", "0.9"}) {
        p.env.messages.shown.clear();
        form.txtSummer[6]->setText(typed);
        form.ReadFormSettings();
        EXPECT_EQ(cs.DispGap, 7) << typed;
        EXPECT_EQ(Text(form.txtSummer[6]), "7") << typed;
        EXPECT_EQ(p.Messages(), std::vector<std::string>{"표시 간격은 1일부터 32767일까지의 수로 입력할 수 있습니다."})
            << typed;
    }
    form.txtSummer[6]->setText("2.9");
    form.ReadFormSettings();
    EXPECT_EQ(cs.DispGap, 2);

    form.cmbTidal->setCurrentIndex(2);
    form.Check1[15]->setChecked(false);
    form.ReadFormSettings();
    EXPECT_EQ(cs.Tidal, 0);
    form.Check1[15]->setChecked(true);
    form.ReadFormSettings();
    EXPECT_EQ(cs.Tidal, 2);
    cs.Tidal = 0;
    form.ShowSettings();
    EXPECT_FALSE(form.Check1[15]->isChecked());

    cs.RSP = 0;
    form.ShowSettings();
    EXPECT_EQ(form.Combo1->currentIndex(), 0);
    EXPECT_EQ(cs.RSP, 1);

    calendar::Calendar().CalYear = 2024;
    form.ReadFormSettings();
    EXPECT_EQ(calendar::Calendar().SummerStartJD, calendar::JulianDay(2024, 3, 15, 12));
    EXPECT_EQ(calendar::Calendar().SummerEndJD, calendar::JulianDay(2024, 9, 15, 12));
    EXPECT_EQ(cs.Base, 2451545);
}

// Each value of the panel is checked where it is typed: out of its range or
// not a number, the message, and the field (with the fields of the same
// value) back at its last good text; the settings keep the good value.
TEST(VuPanel, FieldsRefuseWhatIsOutOfRangeOrNoNumber) {
    VuEnv p;
    Form1 form;
    calendar::CalendarSettings& cs = calendar::Calendar().settings;
    constexpr const char* kLat = "위도는 -90도부터 90도까지 입력할 수 있습니다. 분과 초는 0 이상 60 미만의 수입니다.";
    constexpr const char* kLon = "경도는 -180도부터 180도까지 입력할 수 있습니다. 분과 초는 0 이상 60 미만의 수입니다.";
    constexpr const char* kZone = "시간대는 -12부터 14까지의 수로 입력할 수 있습니다.";
    constexpr const char* kHeight = "해발고도는 -1000m부터 10000m까지의 수로 입력할 수 있습니다.";
    constexpr const char* kBase =
        "기준일은 기원전 10000년부터 서기 32000년까지의 날짜를 연, 월(1~12), 일(1~31)의 수로 입력할 수 있습니다.";
    constexpr const char* kSummer =
        "일광시간절약제도의 시작일과 종료일은 월(1~12)과 일(1~31)의 수로, 변경 시간은 -3부터 3시간까지의 수로 입력할 "
        "수 있습니다.";
    constexpr const char* kDeltaT = "dT값은 -100000000초부터 100000000초까지의 수로 입력할 수 있습니다.";
    constexpr const char* kGap = "표시 간격은 1일부터 32767일까지의 수로 입력할 수 있습니다.";
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* message;  // nullptr: taken
    } cases[] = {
        {form.txtObs[0], "95", kLat},       {form.txtObs[1], "75", kLat},      {form.txtObs[0], "abc", kLat},
        {form.txtObs[0], "90", kLat},  // 90° 30′ is beyond the pole
        {form.txtObs[3], "200", kLon},      {form.txtObs[5], "60", kLon},      {form.txtTZ, "99", kZone},
        {form.txtTZ, "-13", kZone},         {form.txtTZ, "", kZone},           {form.txtHT, "1e9", kHeight},
        {form.txtHT, "높음", kHeight},       {form.txtREF[0], "abc", kBase},    {form.txtREF[1], "13", kBase},
        {form.txtREF[2], "32", kBase},      {form.txtREF[0], "40000", kBase},  {form.txtSummer[0], "13", kSummer},
        {form.txtSummer[3], "x", kSummer},  {form.txtSummer[4], "5", kSummer},
        {form.txtTZ, "5.5", nullptr},       {form.txtTZ, "14", nullptr},       {form.txtObs[0], "-33", nullptr},
        {form.txtHT, "1950", nullptr},      {form.txtREF[0], "-100", nullptr}, {form.txtSummer[4], "0.5", nullptr},
        // Numbers as a settings file holds them, and nothing else.
        {form.txtTZ, "0x5", kZone},         {form.txtTZ, "5,5", kZone},        {form.txtTZ, "1D1", nullptr},
        {form.txtSummer[5], "abc", kDeltaT}, {form.txtSummer[5], "12,5", kDeltaT}, {form.txtSummer[5], "", kDeltaT},
        {form.txtSummer[5], "1e9", kDeltaT}, {form.txtSummer[5], "nan", kDeltaT}, {form.txtSummer[5], "69.2", nullptr},
        {form.txtSummer[5], "-1E+8", nullptr}, {form.txtSummer[6], "0", kGap}, {form.txtSummer[6], "-3", kGap},
        {form.txtSummer[6], "40000", kGap}, {form.txtSummer[6], "x", kGap},  {form.txtSummer[6], "32767", nullptr},
        {form.txtTZ, "14", nullptr},
    };
    for (const Case& c : cases) {
        p.env.messages.shown.clear();
        const std::string before = Text(c.box);
        c.box->setText(QString::fromStdString(c.typed));
        form.ReadFormSettings();
        if (c.message) {
            EXPECT_EQ(p.Messages(), std::vector<std::string>{c.message}) << c.typed;
            EXPECT_EQ(Text(c.box), before) << c.typed;
        } else {
            EXPECT_TRUE(p.env.messages.shown.empty()) << c.typed;
            EXPECT_EQ(Text(c.box), c.typed);
        }
        ASSERT_TRUE(std::isfinite(cs.LAT) && std::fabs(cs.LAT) <= 90) << c.typed;
        ASSERT_TRUE(std::fabs(cs.LON) <= 180 && cs.TZ >= -12 && cs.TZ <= 14) << c.typed;
    }
    EXPECT_EQ(cs.TZ, 14);
    EXPECT_EQ(cs.ObsHT, 1950);
    EXPECT_EQ(cs.dTValue, "-1E+8");
    EXPECT_EQ(cs.DispGap, 32767);
    // The field's own end of editing checks it too, once.
    p.env.messages.shown.clear();
    form.txtTZ->setText("99");
    emit form.txtTZ->editingFinished();
    form.ReadFormSettings();
    EXPECT_EQ(p.Messages(), std::vector<std::string>{kZone});
    EXPECT_EQ(Text(form.txtTZ), "14");
}

// ---- What the panel takes, the settings files give back ----------------------

// A whole panel as the user sets it: the texts of its fields, its boxes and
// lists, and the answers of the font and colour pickers.
struct PanelRow {
    const char* what;
    std::array<const char*, 6> angles;   // latitude then longitude: degrees, minutes, seconds
    bool south, west;
    const char* zone;
    std::array<const char*, 7> summer;   // first month and day, last month and day, offset, dT, interval
    std::array<const char*, 3> base;     // year, month, day
    const char* height;
    bool boxes;                          // every check box on, or every one off
    int precision, display, tide, set;   // list indexes
    platform::FontSpec font;             // the day number's font
    std::uint32_t back, fore;            // the highlight colours
};

void SetPanel(Form1& form, VuEnv& p, const PanelRow& r) {
    const auto set = [](QLineEdit* box, const char* text) { box->setText(QString::fromUtf8(text)); };
    for (std::size_t k = 0; k < 6; ++k) set(form.txtObs[k], r.angles[k]);
    form.chkObs[0]->setChecked(r.south);
    form.chkObs[1]->setChecked(r.west);
    set(form.txtTZ, r.zone);
    for (std::size_t k = 0; k < 7; ++k) set(form.txtSummer[k], r.summer[k]);
    for (std::size_t k = 0; k < 3; ++k) set(form.txtREF[k], r.base[k]);
    set(form.txtHT, r.height);
    for (QCheckBox* box : form.Check1) box->setChecked(r.boxes);
    form.ChkCalcHieght->setChecked(r.boxes);
    form.Combo1->setCurrentIndex(r.precision);
    form.Combo4->setCurrentIndex(r.display);
    form.cmbTidal->setCurrentIndex(r.tide);
    form.Combo3->setCurrentIndex(r.set);
    p.env.fonts.answers.push_back(r.font);
    form.LColor_Click(0);
    p.env.colours.answers = {r.back, r.fore};
    form.Command4_Click(0);
    form.Command4_Click(1);
}

// Numbers agree to the 15 digits a settings file keeps.
void ExpectSameNumber(double a, double b, const std::string& what) {
    EXPECT_NEAR(a, b, 1e-13 * std::max(1.0, std::fabs(a))) << what;
}

void ExpectSameSettings(const calendar::CalendarState& a, const calendar::CalendarState& b, const std::string& what) {
    const calendar::CalendarSettings &x = a.settings, &y = b.settings;
    for (auto number : {&calendar::CalendarSettings::TZ, &calendar::CalendarSettings::FH,
                        &calendar::CalendarSettings::LON, &calendar::CalendarSettings::LAT,
                        &calendar::CalendarSettings::Base, &calendar::CalendarSettings::ObsHT}) {
        ExpectSameNumber(x.*number, y.*number, what);
    }
    for (auto flag : {&calendar::CalendarSettings::RefKR, &calendar::CalendarSettings::Islam,
                      &calendar::CalendarSettings::Today, &calendar::CalendarSettings::ShowRST,
                      &calendar::CalendarSettings::Astro, &calendar::CalendarSettings::SDay,
                      &calendar::CalendarSettings::MeanSun, &calendar::CalendarSettings::MeanMoon,
                      &calendar::CalendarSettings::Jinsak, &calendar::CalendarSettings::Auto,
                      &calendar::CalendarSettings::AutoSize, &calendar::CalendarSettings::DT,
                      &calendar::CalendarSettings::Jan1, &calendar::CalendarSettings::BaseJD,
                      &calendar::CalendarSettings::SDALL, &calendar::CalendarSettings::CalcOBSHT}) {
        EXPECT_EQ(x.*flag, y.*flag) << what;
    }
    for (auto text : {&calendar::CalendarSettings::dTValue, &calendar::CalendarSettings::S1,
                      &calendar::CalendarSettings::S2, &calendar::CalendarSettings::S3,
                      &calendar::CalendarSettings::S4}) {
        EXPECT_EQ(x.*text, y.*text) << what;
    }
    EXPECT_EQ(x.RSP, y.RSP) << what;
    EXPECT_EQ(x.SDCAT, y.SDCAT) << what;
    EXPECT_EQ(x.DispType, y.DispType) << what;
    EXPECT_EQ(x.DispGap, y.DispGap) << what;
    EXPECT_EQ(x.HCol, y.HCol) << what;
    EXPECT_EQ(x.Tidal, y.Tidal) << what;
    for (std::size_t n = 0; n < a.fonts.size(); ++n) {
        const calendar::CalFontSlot &f = a.fonts[n], &g = b.fonts[n];
        EXPECT_TRUE(f.name == g.name && f.size == g.size && f.bold == g.bold && f.italic == g.italic &&
                    f.underline == g.underline && f.strikethrough == g.strikethrough && f.colour == g.colour)
            << what << " font " << n;
    }
}

// Whatever the panel takes, CalConfig.cfg at the end of a run and a .cal
// file give back at the next start or open: the same values, with no word
// of a damaged value and no backup kept.
TEST(VuPanel, WhatThePanelTakesTheSettingsFilesGiveBack) {
    const PanelRow rows[] = {
        {"plain", {"37", "30", "0", "127", "0", "0"}, false, false, "9", {"3", "15", "9", "15", "1", "63", "10"},
         {"2000", "1", "1"}, "0", false, 3, 0, 0, 0, {"굴림", 25, false, false, false, false}, 0xFFFF00, 0},
        {"lowest", {"90", "0", "0", "180", "0", "0"}, true, true, "-12",
         {"1", "1", "12", "31", "-3", "-100000000", "1"}, {"-9999", "1", "1"}, "-1000", true, 0, 4, 3, 2,
         {"돋움", 1, true, true, true, true}, 0, 0xFFFFFF},
        {"highest", {"0", "0", "0", "0", "0", "0"}, false, false, "14",
         {"12", "31", "1", "1", "3", "100000000", "32767"}, {"32000", "12", "31"}, "10000", false, 1, 2, 1, 1,
         {"Tahoma", 100, false, true, false, true}, 0x123456, 0xFEDCBA},
        {"as typed", {"89", "59", "59.9999", "126", "58", "30.5"}, false, true, " +5.75 ",
         {"+3", "3.0", " 10 ", "04", "0.5", "1.5D+1", "2.9"}, {"2024", "2", "31"}, "1e3", true, 2, 1, 2, 0,
         {"굴림", 11.5, true, false, false, false}, 0x00FF00, 0x0000FF},
        {"fractions", {"33", "15", "0", "0", "0", "0.0001"}, true, false, "-3.5",
         {"10", "4", "4", "5", "-0.5", " 69.2 ", "7"}, {"-100", "6", "15"}, "1234.5678", false, 0, 3, 0, 1,
         {"굴림", 10.5, false, false, true, false}, 1, 2},
        {"tiny dT", {"0", "0", "0", "0", "0", "0"}, false, false, "0", {"3", "15", "9", "15", "0", ".5", "1"},
         {"2024", "3", "15"}, "-0.5", true, 3, 0, 3, 0, {"굴림", 12, false, false, false, false}, 0, 0},
    };
    for (const PanelRow& r : rows) {
        VuEnv p;
        const std::filesystem::path user = p.env.folders.user;
        calendar::CalendarState taken;
        {
            Form1 form;
            SetPanel(form, p, r);
            form.ReadFormSettings();
            EXPECT_TRUE(p.Messages().empty()) << r.what << ": " << (p.Messages().empty() ? "" : p.Messages()[0]);
            taken = calendar::Calendar();
            // A number is taken as the settings file would read its text.
            EXPECT_EQ(taken.settings.TZ, *calendar::SettingNumber(r.zone)) << r.what;
            EXPECT_EQ(taken.settings.ObsHT, *calendar::SettingNumber(r.height)) << r.what;
            p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
            ASSERT_TRUE(form.Form_Unload()) << r.what;
        }
        calendar::CalendarState read;
        calendar::SettingsReport report;
        ASSERT_EQ(calendar::ReadSettings(user / "CalConfig.cfg", read, &report), skydata::ConfigFileStatus::Loaded);
        EXPECT_TRUE(report.Clean()) << r.what;
        ExpectSameSettings(taken, read, std::string(r.what) + ", CalConfig.cfg");

        // The next start: no word, the same panel, nothing kept as a backup
        // at its end.
        p.env.messages.shown.clear();
        Form1 again;
        EXPECT_TRUE(p.Messages().empty()) << r.what << ": " << (p.Messages().empty() ? "" : p.Messages()[0]);
        again.ReadFormSettings();
        ExpectSameSettings(taken, calendar::Calendar(), std::string(r.what) + ", next start");
        p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
        ASSERT_TRUE(again.Form_Unload());
        for (const auto& entry : std::filesystem::directory_iterator(user)) {
            EXPECT_EQ(entry.path().filename().string().find(".bak"), std::string::npos) << r.what;
        }

        // A .cal file, opened over the defaults.
        const std::filesystem::path cal = p.folder / "panel.cal";
        p.env.files.answers.push_back(platform::FileChoice{cal, 1});
        again.SaveConfig();
        again.DefaultConfig();
        p.env.messages.shown.clear();
        p.env.files.answers.push_back(platform::FileChoice{cal, 1});
        again.OpenConfig();
        EXPECT_TRUE(p.Messages().empty()) << r.what << ": " << (p.Messages().empty() ? "" : p.Messages()[0]);
        again.ReadFormSettings();
        ExpectSameSettings(taken, calendar::Calendar(), std::string(r.what) + ", .cal");
    }
}

// Summer time across New Year (a southern summer): the year's days from the
// first date on and up to the last date.
TEST(VuPanel, SummerTimeAcrossNewYear) {
    VuEnv p;
    Form1 form;
    const std::array<const char*, 5> typed = {"10", "4", "4", "5", "1"};
    for (int i = 0; i < 5; ++i) form.txtSummer[static_cast<std::size_t>(i)]->setText(typed[static_cast<std::size_t>(i)]);
    form.txtTZ->setText("10");
    form.ApplySetting();
    EXPECT_TRUE(p.env.messages.shown.empty());
    struct Day {
        int month, day;
        double zone;
    };
    for (const Day& d : {Day{1, 10, 11}, Day{4, 5, 11}, Day{4, 6, 10}, Day{10, 3, 10}, Day{10, 4, 11}, Day{12, 31, 11}}) {
        EXPECT_EQ(calendar::ZoneInForce(calendar::Calendar(), calendar::JulianDay(2024, d.month, d.day, 12)), d.zone) << d.month << "/" << d.day;
    }
}

// ---- Layout ----------------------------------------------------------------------

TEST(VuLayout, TooSmallWindowIsSetBackOnce) {
    // The window manager's resizes stand for the user's drag: on a desktop
    // it answers the setting back in its own time, and openbox stops the
    // drag at the least size.
    ZU_SKIP_UNLESS_OFFSCREEN("where a resize of the window takes effect at once");
    VuEnv p;
    auto form = Shown();
    EXPECT_EQ(form->minimumSize(), QSize(500, 400)) << "a window manager that honours it stops a drag there";
    // A drag of the corner below the least size, one resize per step of the
    // mouse, under a window manager that lets it: one message once the drag
    // has ended, and the window set back.
    p.env.messages.shown.clear();
    for (const QSize step : {QSize(499, 400), QSize(480, 380), QSize(450, 350), QSize(430, 330)}) {
        platform::ResizeAsWindowManager(*form, step);
        EXPECT_EQ(form->size(), step);
    }
    platform::RunEventsUntil([&] { return !p.env.messages.shown.empty() && form->size() == QSize(501, 401); });
    ASSERT_EQ(p.Messages(), std::vector<std::string>{"창의 크기가 너무 작습니다. 좀 더 크게 조절해 주세요."});
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Critical);
}

// A message box that, while it is up, lets the user do something to the
// window (a resize by the window manager) before 확인 is pressed.
class MessageBoxMeanwhile final : public platform::MessageBox {
public:
    platform::MsgAnswer Show(const platform::Message& message) override {
        shown.push_back(message.text);
        if (meanwhile) std::exchange(meanwhile, nullptr)();
        return platform::MsgAnswer::Ok;
    }
    std::vector<std::string> shown;
    std::function<void()> meanwhile;
};

// The least size told to the window manager is the size the window takes
// for what it shows: it grows with the rise and set lines and with a wider
// font, and falls back without them. A window of that size draws every day
// cell's lines and brings no message; only one smaller than it (under a
// window manager that lets it) does, and 확인 then sets back only the sides
// still short of the least size when it is pressed: a size the user made
// while the message was up stays.
TEST(VuLayout, LeastSizeToldIsTheSizeAccepted) {
    ZU_SKIP_UNLESS_OFFSCREEN("where the window manager's resizes may go below the least size");
    VuEnv p;
    auto form = Shown();
    const std::string too_small = "창의 크기가 너무 작습니다. 좀 더 크게 조절해 주세요.";
    const auto cells_fit = [&form] {
        platform::ImageSurface scratch(1, 1);
        const CellBox needed = LeastGridFor(LeastDayCell(scratch, calendar::Calendar()));
        return form->Grid->width() >= needed.width && form->Grid->height() >= needed.height;
    };
    // A size is judged once the window manager's run of resizes has ended.
    const auto settle = [] { platform::RunEventsFor(600); };
    const QSize plain = form->minimumSize();
    EXPECT_EQ(plain, QSize(500, 400));
    form->Check1[3]->setChecked(true);  // rise and set
    form->ApplySetting();
    const QSize with_times = form->minimumSize();
    EXPECT_GT(with_times.height(), plain.height());
    EXPECT_EQ(form->size(), QSize(1024, 740));
    // A wider bold font for the Moon line asks for wider cells.
    const calendar::CalFontSlot& slot = calendar::Calendar().fonts[5];
    const platform::FontSpec moon_font{slot.name, static_cast<double>(slot.size), slot.bold, slot.italic, false, false};
    p.env.fonts.answers.push_back(platform::FontSpec{"궁서", 12, true, false, false, false});
    form->LColor_Click(4);
    form->ApplySetting();
    const QSize least = form->minimumSize();
    EXPECT_GT(least.width(), with_times.width());
    EXPECT_GE(least.height(), with_times.height());
    EXPECT_TRUE(p.Messages().empty());

    // The least size itself, and every size the window manager could allow
    // (none smaller): no message, and every line of the cells fits.
    for (const QSize size : {least, least + QSize(10, 10), least + QSize(0, 300)}) {
        platform::ResizeAsWindowManager(*form, size);
        settle();
        EXPECT_EQ(form->size(), size);
        EXPECT_TRUE(cells_fit()) << size.width() << "x" << size.height();
    }
    EXPECT_TRUE(p.Messages().empty());

    // Below it by a pixel either way: the message once, and set back to it.
    for (const QSize size : {least - QSize(1, 0), least - QSize(0, 1), QSize(510, 410)}) {
        p.env.messages.shown.clear();
        platform::ResizeAsWindowManager(*form, size);
        platform::RunEventsUntil([&] { return !p.Messages().empty() && form->size() == least; });
        settle();
        EXPECT_EQ(p.Messages(), std::vector<std::string>{too_small});
        EXPECT_EQ(form->size(), least);
    }

    // While the message is up the user makes the window larger than it
    // needs: 확인 leaves it so. Made wide enough but still too low, only its
    // height is set back, to the least.
    MessageBoxMeanwhile box;
    platform::Env().messages = &box;
    const struct {
        QSize meanwhile, after;
    } cases[] = {{QSize(900, 700), QSize(900, 700)}, {QSize(800, 300), QSize(800, least.height())}};
    for (const auto& c : cases) {
        box.shown.clear();
        box.meanwhile = [&form, &c] { platform::ResizeAsWindowManager(*form, c.meanwhile); };
        platform::ResizeAsWindowManager(*form, QSize(480, 380));
        platform::RunEventsUntil([&] { return !box.shown.empty(); });
        settle();
        EXPECT_EQ(box.shown, std::vector<std::string>{too_small});
        EXPECT_EQ(form->size(), c.after);
    }
    platform::Env().messages = &p.env.messages;
    p.env.messages.shown.clear();

    // Without the rise and set lines and the wide font the least size falls
    // back, and a window of it is accepted.
    p.env.fonts.answers.push_back(moon_font);
    form->LColor_Click(4);
    form->Check1[3]->setChecked(false);
    form->ApplySetting();
    EXPECT_EQ(form->minimumSize(), plain);
    platform::ResizeAsWindowManager(*form, plain);
    settle();
    EXPECT_EQ(form->size(), plain);
    EXPECT_TRUE(cells_fit());
    EXPECT_TRUE(p.Messages().empty());
}

TEST(VuLayout, PagesFollowTheClientArea) {
    VuEnv p;
    auto form = Shown();
    form->resize(900, 650);
    QApplication::processEvents();
    const int sw = form->Client->width(), sh = form->Client->height();
    const int bar = form->Picture1->height();
    EXPECT_EQ(bar, 49);
    EXPECT_EQ(form->PicCal[0]->geometry(), QRect(5, bar + 10, sw - 10, sh - 35 - bar));
    EXPECT_EQ(form->PicCal[2]->geometry(), QRect(5, 5, sw - 10, sh - 30));
    EXPECT_EQ(form->Picture1->geometry(), QRect(5, 5, sw - 10, bar));
    EXPECT_EQ(form->ListSD->y(), form->Combo3->y() + form->Combo3->height() + 10);
    EXPECT_EQ(form->Frame2[1]->y() + form->Frame2[1]->height(), form->PicCal[1]->height() - 10);
    EXPECT_EQ(form->Label1_52->x() + form->Label1_52->width(), sw - 4);
    // The grid was redrawn at the new size.
    EXPECT_EQ(form->Grid->Surface().PixelWidth(), sw - 10);
    EXPECT_EQ(MonthGrid().CellText[5][0].rfind("3월 1일/", 0), 0u);

    // Minimised: nothing is laid out.
    form->showMinimized();
    QApplication::processEvents();
    const QRect before = form->PicCal[0]->geometry();
    p.env.messages.shown.clear();
    form->Form_Resize();
    EXPECT_EQ(form->PicCal[0]->geometry(), before);
    EXPECT_TRUE(p.env.messages.shown.empty());
}

std::filesystem::path ShippedCalConfig() { return std::filesystem::path(ZU_SOURCE_DIR) / "data" / "CalConfig.cfg"; }

// At the least size the window allows, with the rise and set lines and
// without, each day cell shows every line it has whole (on one line, or on
// two between words), in its band: the day label, the lunar line, the Sun
// and Moon lines and the legend's five texts; only a special-day line too
// long for what is left of its cell is cut, with the ellipsis. Where the
// Sun and Moon lines ask for more room than 501 x 401 gives, the least size
// the window manager is told grows to it and the window with it, silently;
// the user's smallest window is that size, with no message. Only a window
// manager that lets the window be made smaller still brings the message,
// once, and the window back to the least size.
TEST(VuLayout, SmallestWindowShowsEveryLineOfTheCells) {
    VuEnv p;
    std::filesystem::copy_file(ShippedCalConfig(), p.env.folders.program / "CalConfig.cfg");
    auto form = Shown();
    // On a real display the window manager answers a resize later: each
    // step waits for the size it leads to.
    form->resize(501, 401);
    platform::RunEventsUntil([&] { return form->size() == QSize(501, 401); });
    const std::string too_small = "창의 크기가 너무 작습니다. 좀 더 크게 조절해 주세요.";
    struct Case {
        bool rise_set;
        int tidal;
        int year, month;
    } cases[] = {
        {false, 0, 2027, 9}, {true, 0, 2027, 9}, {true, 0, 2024, 3}, {true, 3, 2027, 9}, {false, 1, 2024, 3},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.rise_set ? "rise and set" : "without") + " tide " + std::to_string(c.tidal) +
                                 " " + std::to_string(c.year) + "-" + std::to_string(c.month);
        SCOPED_TRACE(what);
        p.env.messages.shown.clear();
        form->Check1[3]->setChecked(c.rise_set);
        form->Check1[15]->setChecked(c.tidal != 0);
        form->cmbTidal->setCurrentIndex(c.tidal);
        form->txtYR->setText(QString::number(c.year));
        form->txtMN->setText(QString::number(c.month));
        form->ApplySetting();
        // The grid the day cells of these settings need.
        platform::ImageSurface scratch(1, 1);
        const CellBox needed = LeastGridFor(LeastDayCell(scratch, calendar::Calendar()));
        const auto cells_fit = [&] { return form->Grid->width() >= needed.width && form->Grid->height() >= needed.height; };
        platform::RunEventsUntil(cells_fit);
        EXPECT_TRUE(p.Messages().empty());
        // The user's smallest window: the least size told, where the cells
        // fit, without a word.
        const QSize least = form->minimumSize().expandedTo(QSize(501, 401));
        form->resize(501, 401);
        platform::RunEventsUntil([&] { return form->size() == least; });
        EXPECT_TRUE(cells_fit());
        EXPECT_TRUE(p.Messages().empty());
        const bool grows = least != QSize(501, 401);
        // Five lines at 6 points need more than 501 x 401 gives.
        if (c.rise_set) {
            EXPECT_TRUE(grows);
            EXPECT_GT(least.height(), 401);
        }
        // Dragged below the least size by a window manager that lets it:
        // set back, with one message. (One that honours the window's least
        // size stops the drag at 500 x 400, as openbox does.)
        if (platform::OnOffscreenPlatform()) {
            p.env.messages.shown.clear();
            platform::ResizeAsWindowManager(*form, QSize(499, 400));
            platform::RunEventsUntil([&] { return !p.Messages().empty() && form->size() == least; });
            EXPECT_EQ(p.Messages(), std::vector<std::string>{too_small});
        }

        test::BandSurface pic(form->Grid->width(), form->Grid->height());
        MonthCells cells;
        ASSERT_TRUE(DrawCalendar(pic, calendar::Calendar(), c.year, c.month, calendar::JulianDay(2024, 3, 15, 12), cells));
        std::vector<std::string> printed;
        for (const test::BandSurface::Printed& text : pic.printed) {
            printed.push_back(text.line);
            EXPECT_TRUE(text.band.adjusted(-0.5, -0.5, 0.5, 0.5).contains(text.text)) << text.line;
            EXPECT_GE(text.size_pt, kSmallestFont) << text.line;
        }
        const std::array<std::string, 5> legend = LegendTexts(calendar::Calendar().settings);
        const int bands = CellBandCount(c.rise_set);
        for (int band = 0; band < bands; ++band)
            EXPECT_TRUE(test::ShownWhole(printed, legend[static_cast<std::size_t>(band)])) << legend[static_cast<std::size_t>(band)];
        const MonthFrame frame = MonthFrameOf(c.year, c.month);
        for (double jd = frame.first_jd; jd <= frame.last_jd; jd += 1) {
            const DayLines day = MonthDayLines(calendar::Calendar(), frame, jd);
            for (int band = 0; band < bands; ++band) {
                const std::string& line = day.lines[static_cast<std::size_t>(band)];
                if (band != 1 && !line.empty()) {
                    EXPECT_TRUE(test::ShownWhole(printed, line)) << line;
                }
            }
        }
        for (std::size_t k = 0; k < 7; ++k) {
            for (std::size_t r = 0; r < 6; ++r) EXPECT_EQ(cells.CellTip[k][r], cells.CellText[k][r]);
        }
    }
}

// With the shipped special days, every special-day text of a month is shown
// whole at the first-start size and at the smallest window: shrunk, split
// at a blank and shrunk on down to 6 points where it must, taking room from
// the day label where its band is too low; every text lies in its band and
// above the grid's last line. Where a band does not hold its text (the
// smallest windows, the user's long names of 20 and 60 syllables marked as
// holidays), the text is set smaller and then shown by its units (the day
// labels keep their size): each holiday, solar term and event with its hour
// whole or left out, the user's names cut or left out first, every one left
// out marked by an ellipsis.
TEST(VuLayout, SpecialDayTextsAreShownWholeOrByTheirUnits) {
    VuEnv p;
    std::filesystem::copy_file(ShippedCalConfig(), p.env.folders.program / "CalConfig.cfg");
    auto form = Shown();
    const QSize first_start = form->size();
    const std::string name20 = "가나다라마바사아자차카타파하거너더러머버";
    const std::string name60 = name20 + "서어저처커터퍼허고노도로모보소오조초코토포호구누두루무부수우주추쿠투푸후그느드르";
    ASSERT_EQ(platform::CharacterCount(name60), 60u);
    calendar::Calendar().SDays[0][20] = calendar::TextToSDay("-10000 :;  10 :;  2 :; F :; F :; " + name20 + " :;  1");
    calendar::Calendar().SDays[0][21] = calendar::TextToSDay("-10000 :;  10 :;  31 :; F :; F :; " + name60 + " :;  3");
    struct Case {
        QSize window;
        int year, month;
        bool islamic_and_counts;
        bool may_cut = false;
    } cases[] = {
        {first_start, 2027, 9, false},
        {QSize(501, 401), 2027, 9, false, true},
        // 수성 동방최대이각(07시) of the 25th holds one line at 6 points, its
        // margins kept, from this width on.
        {QSize(650, 480), 2027, 9, false},
        {first_start, 2008, 1, false},
        {first_start, 2008, 2, true},
        {QSize(501, 401), 2008, 2, true, true},
        {first_start, 2026, 12, true},
        {QSize(585, 484), 2027, 3, false, true},
        {QSize(585, 484), 2029, 10, false, true},
        {QSize(1024, 740), 2029, 10, false, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()) + " " +
                                 std::to_string(c.year) + "-" + std::to_string(c.month);
        SCOPED_TRACE(what);
        form->resize(c.window);
        QApplication::processEvents();
        ASSERT_EQ(form->size(), c.window);
        form->Check1[1]->setChecked(c.islamic_and_counts);
        form->Check1[12]->setChecked(c.islamic_and_counts);
        form->txtYR->setText(QString::number(c.year));
        form->txtMN->setText(QString::number(c.month));
        form->ApplySetting();
        test::BandSurface pic(form->Grid->width(), form->Grid->height());
        MonthCells cells;
        ASSERT_TRUE(DrawCalendar(pic, calendar::Calendar(), c.year, c.month, calendar::JulianDay(2024, 3, 15, 12), cells));
        const double bottom = form->Grid->height() - 2.0;
        for (const test::BandSurface::Printed& text : pic.printed) {
            EXPECT_TRUE(text.band.adjusted(-0.5, -0.5, 0.5, 0.5).contains(text.text)) << text.line;
            EXPECT_LT(text.band.bottom(), bottom) << text.line;
            if (!c.may_cut) {
                EXPECT_EQ(text.line.find(kEllipsis), std::string::npos) << text.line;
            }
        }
        const std::map<double, std::string> shown = test::SpecialLinesShown(pic, calendar::Calendar(), c.year, c.month, false);
        const MonthFrame frame = MonthFrameOf(c.year, c.month);
        int specials = 0;
        for (double jd = frame.first_jd; jd <= frame.last_jd; jd += 1) {
            const DayLines day = MonthDayLines(calendar::Calendar(), frame, jd);
            if (day.lines[1].empty()) continue;
            ++specials;
            ASSERT_EQ(shown.count(jd), 1u) << day.lines[1];
            const std::string& line = shown.at(jd);
            if (c.may_cut) {
                EXPECT_TRUE(test::ShownByUnits(line, day.lines[1], day.own_names)) << line << " for " << day.lines[1];
            } else {
                EXPECT_EQ(line, day.lines[1]);
            }
        }
        EXPECT_GT(specials, 5);
    }
    EXPECT_TRUE(p.Messages().empty());
}

// A long special-day text takes the larger of the sizes at which it fits its
// band on one line and on two: at the first-start size the text of
// 2027-05-28 stands on two lines, larger than one line could show it; that
// of 2027-09-25, too tall for two lines, and the shorter ones stand on one,
// as large as the band's width lets them be.
TEST(VuLayout, CellTextsTakeTheLargerOfOneLineAndTwo) {
    VuEnv p;
    std::filesystem::copy_file(ShippedCalConfig(), p.env.folders.program / "CalConfig.cfg");
    auto form = Shown();
    ASSERT_EQ(form->size(), QSize(1024, 740));
    const struct {
        int year, month, day;
        const char* text;
        int lines;
    } cases[] = {
        {2027, 5, 28, "수성 동방최대이각(19시), 하현(23시)", 2},
        {2027, 9, 25, "수성 동방최대이각(07시)", 1},
        {2027, 9, 16, "추석, 보름(08시)", 1},
        {2027, 5, 5, "어린이날", 1},
    };
    const calendar::CalFontSlot& slot = calendar::Calendar().fonts[2];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        form->txtYR->setText(QString::number(c.year));
        form->txtMN->setText(QString::number(c.month));
        form->ApplySetting();
        const MonthFrame frame = MonthFrameOf(c.year, c.month);
        ASSERT_EQ(MonthDayLines(calendar::Calendar(), frame, calendar::JulianDay(c.year, c.month, c.day, 12)).lines[1],
                  c.text);
        test::BandSurface pic(form->Grid->width(), form->Grid->height());
        MonthCells cells;
        ASSERT_TRUE(DrawCalendar(pic, calendar::Calendar(), c.year, c.month, calendar::JulianDay(2024, 3, 15, 12), cells));
        std::vector<test::BandSurface::Printed> shown;
        for (std::size_t i = 0; i < pic.printed.size() && shown.empty(); ++i) {
            if (pic.printed[i].line == c.text) shown = {pic.printed[i]};
            if (i + 1 < pic.printed.size() && test::AreTwoLinesOf(pic.printed[i].line, pic.printed[i + 1].line, c.text))
                shown = {pic.printed[i], pic.printed[i + 1]};
        }
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.lines));
        // The largest size one line of the band's room (its width less the
        // margins) could take.
        platform::ImageSurface metrics(1, 1);
        metrics.SetScaleMode(platform::Scale::Pixels);
        SetCellFont(metrics, calendar::Calendar(), 2);
        const double one_line_pt = slot.size * LineRoom(kScreenFit, shown[0].band.width()) / metrics.TextWidth(c.text);
        if (c.lines == 2) {
            EXPECT_GT(shown[0].size_pt, one_line_pt);
        } else {
            // As large as the band's width lets one line be.
            EXPECT_LE(shown[0].size_pt, slot.size);
            EXPECT_GE(shown[0].size_pt, std::min<double>(slot.size, one_line_pt) - 1);
        }
    }
}

// The sizes each kind of cell line was drawn at: the day labels, lunar
// dates, Sun and Moon lines of the month's days (bands 0, 2, 3, 4).
std::array<std::set<double>, 5> SizesOfEachKind(const test::BandSurface& pic, int year, int month) {
    std::array<std::set<std::string>, 5> lines;
    const MonthFrame frame = MonthFrameOf(year, month);
    for (double jd = frame.first_jd; jd <= frame.last_jd; jd += 1) {
        const DayLines day = MonthDayLines(calendar::Calendar(), frame, jd);
        for (const std::size_t band : {0u, 2u, 3u, 4u}) lines[band].insert(day.lines[band]);
    }
    std::array<std::set<double>, 5> sizes;
    for (const test::BandSurface::Printed& text : pic.printed)
        for (const std::size_t band : {0u, 2u, 3u, 4u})
            if (lines[band].count(text.line) != 0) sizes[band].insert(text.size_pt);
    return sizes;
}

// In a calendar the day labels, lunar dates, Sun and Moon lines each keep
// one size throughout the month, whatever the special days beside them: at
// the smallest window with rise and set, with a two-line special day on the
// 7th, and at the first-start size with long special-day names; on the
// screen and on paper. Only the special-day texts may differ.
TEST(VuLayout, EachKindOfLineKeepsOneSizeThroughTheMonth) {
    VuEnv p;
    auto form = Shown();
    ASSERT_EQ(form->size(), QSize(1024, 740));
    form->Check1[3]->setChecked(true);  // rise and set
    const struct {
        int day;
        const char* name;
    } specials[] = {
        {1, "대한민국 임시정부 수립을 기념하는 모임의 날"},
        {7, "아주 아주 긴 이름의 기념일이 들어 있는 날"},
        {8, "우리 가족 모두가 함께 모이는 특별한 날"},
        {25, "오래된 친구들과 다시 만나기로 약속한 날"},
    };
    for (std::size_t i = 0; i < std::size(specials); ++i) {
        calendar::SDayRecord& r = calendar::Calendar().SDays[0][i];
        r = calendar::SDayRecord{};
        r.year = 2027;
        r.month = 9;
        r.day = static_cast<std::int16_t>(specials[i].day);
        r.jd = calendar::JulianDay(2027, 9, specials[i].day, 12);
        r.name = specials[i].name;
    }
    form->txtYR->setText("2027");
    form->txtMN->setText("9");
    form->ApplySetting();
    const auto expect_one_size = [](const std::array<std::set<double>, 5>& sizes, const std::string& what) {
        for (const std::size_t band : {0u, 2u, 3u, 4u}) {
            std::string list;
            for (const double size : sizes[band]) list += std::to_string(size) + " ";
            EXPECT_EQ(sizes[band].size(), 1u) << what << ", band " << band << ": " << list;
        }
    };
    for (const bool smallest : {false, true}) {
        const std::string what = smallest ? "the smallest window" : "1024x740";
        if (smallest) {
            // Stopped, without a word, at the least window for these cells.
            platform::ImageSurface scratch(1, 1);
            const CellBox needed = LeastGridFor(LeastDayCell(scratch, calendar::Calendar()));
            form->resize(501, 401);
            platform::RunEventsUntil([&] { return form->size() == form->minimumSize().expandedTo(QSize(501, 401)); });
            EXPECT_GE(form->Grid->width(), needed.width);
            EXPECT_GE(form->Grid->height(), needed.height);
            EXPECT_TRUE(p.Messages().empty());
            EXPECT_LT(form->width(), 640) << what;
        }
        test::BandSurface pic(form->Grid->width(), form->Grid->height());
        MonthCells cells;
        ASSERT_TRUE(DrawCalendar(pic, calendar::Calendar(), 2027, 9, calendar::JulianDay(2024, 3, 15, 12), cells));
        expect_one_size(SizesOfEachKind(pic, 2027, 9), what + " on the screen");
        for (const test::BandSurface::Printed& text : pic.printed)
            EXPECT_TRUE(text.band.adjusted(-0.5, -0.5, 0.5, 0.5).contains(text.text)) << text.line << " " << what;
    }
    test::BandSurface page(2100, 2970);
    PrintCalendar(page, calendar::Calendar(), 2027, 9);
    expect_one_size(SizesOfEachKind(page, 2027, 9), "on paper");
}

// At the smallest size no control of the top bar lies over another: the
// output and tool buttons go to a second row; wide again, one row.
TEST(VuLayout, TopBarControlsNeverOverlap) {
    VuEnv p;
    auto form = Shown();
    const auto overlaps = [&form] {
        std::vector<QRect> boxes;
        // The ring of the focus mark lies over the focused control.
        for (QWidget* w : form->Picture1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && !platform::IsFocusRing(*w)) boxes.push_back(w->geometry());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].intersects(boxes[j])) return true;
        for (const QRect& r : boxes)
            if (r.right() >= form->Picture1->width() || r.bottom() >= form->Picture1->height()) return true;
        return false;
    };
    for (const QSize size : {QSize(501, 401), QSize(1024, 740), QSize(501, 401)}) {
        form->resize(size);
        QApplication::processEvents();
        EXPECT_FALSE(overlaps()) << size.width();
        EXPECT_EQ(form->PicCal[0]->y(), form->Picture1->height() + 10);
    }
    EXPECT_GT(form->CmdHTML->y(), form->CmdYR[0]->y());
    form->resize(1024, 740);
    QApplication::processEvents();
    EXPECT_EQ(form->CmdHTML->y(), form->CmdYR[0]->y());
    EXPECT_EQ(form->Picture1->height(), 49);
}

// PageUp and PageDown step a month, with Ctrl a year; Home goes to the
// clock's month. Only while the grid page is shown.
TEST(VuNavigation, PageKeysAndHome) {
    VuEnv p;
    auto form = Shown();
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        int year, month;
    } keys[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 2024, 4}, {Qt::Key_PageUp, Qt::NoModifier, 2024, 3},
        {Qt::Key_PageUp, Qt::NoModifier, 2024, 2},   {Qt::Key_PageDown, Qt::ControlModifier, 2025, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, 2024, 2}, {Qt::Key_PageUp, Qt::ControlModifier, 2023, 2},
        {Qt::Key_Home, Qt::NoModifier, 2024, 3},
    };
    const auto press = [&form](int key, Qt::KeyboardModifiers modifiers) {
        const QKeySequence sequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
        int found = 0;
        for (QShortcut* shortcut : form->findChildren<QShortcut*>()) {
            if (shortcut->key() != sequence) continue;
            ++found;
            if (shortcut->isEnabled()) emit shortcut->activated();
        }
        EXPECT_EQ(found, 1) << sequence.toString().toStdString();
    };
    for (const Key& k : keys) {
        press(k.key, k.modifiers);
        EXPECT_EQ(calendar::Calendar().CalYear, k.year) << k.key;
        EXPECT_EQ(Text(form->txtMN), std::to_string(k.month)) << k.key;
    }
    form->cmdTab_Click(2);
    press(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(Text(form->txtMN), "3");
    form->cmdTab_Click(0);
    press(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(Text(form->txtMN), "4");
}

// A key pressed and released as the user would.
void Key(Form1& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(form.windowHandle(), type, key, modifiers, text, false, 1);
    QApplication::processEvents();
}

void ClickGrid(Form1& form) {
    platform::ClickWindowAt(*form.Grid, form.Grid->rect().center());
}

// What a user reads or works on a page: the scroll areas' own parts, the
// grid's picture and empty labels aside.
bool IsControl(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           (label && !label->text().isEmpty());
}

// The height a control needs: its text's for a width (a wrapping label, a
// group holding one), its smallest sensible one otherwise.
int LeastHeight(const QWidget* w) {
    if (const QLayout* layout = w->layout())
        return layout->hasHeightForWidth() ? layout->totalMinimumHeightForWidth(w->width())
                                           : layout->totalMinimumSize().height();
    return w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
}

// The scroll area a control scrolls in, if any.
QScrollArea* ScrollingIn(const QWidget* w) {
    for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() && area->widget()->isAncestorOf(w))
            return area;
    return nullptr;
}

// At the smallest window every page is usable: each control at least as
// high as it needs, none over another, each inside its page or inside what
// scrolls there; a page that scrolls does so only downwards, and Tab reaches
// every control of it, each scrolled into view when it takes the focus. At
// the design size nothing scrolls and the settings keep their two columns.
TEST(VuLayout, EveryPageIsUsableAtTheSmallestSize) {
    VuEnv p;
    auto form = Shown();
    form->resize(501, 401);
    QApplication::processEvents();
    ASSERT_EQ(form->size(), QSize(501, 401));
    platform::ShowActive(*form);
    for (int tab = 0; tab < 4; ++tab) {
        form->cmdTab_Click(tab);
        QApplication::processEvents();
        QWidget* page = form->PicCal[static_cast<std::size_t>(tab)];
        std::vector<QWidget*> roots = {page};
        if (tab == 0) roots.push_back(form->Picture1);
        std::vector<QWidget*> focusable;
        for (QWidget* root : roots) {
            for (QWidget* w : root->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(root)) continue;
                const std::string name = w->objectName().toStdString() + " on page " + std::to_string(tab);
                const bool control = IsControl(w);
                if (control) {
                    EXPECT_GE(w->height(), LeastHeight(w)) << name;
                    const QScrollArea* area = ScrollingIn(w);
                    const QWidget* inside = area ? area->widget() : root;
                    EXPECT_TRUE(inside->rect().contains(QRect(w->mapTo(inside, QPoint(0, 0)), w->size()))) << name;
                    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) focusable.push_back(w);
                }
                if (!control && !w->layout()) continue;
                for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (other == w || !other->isVisibleTo(root) || (!IsControl(other) && !other->layout())) continue;
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << name << " and " << other->objectName().toStdString();
                }
            }
        }
        if (tab != 1 && tab != 2) continue;
        QScrollArea* scroll = tab == 1 ? form->DaysScroll : form->SettingsScroll;
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << tab;
        // The list ends at the bottom of the view, all of it seen at once.
        if (tab == 1) {
            EXPECT_EQ(form->ListSD->y() + form->ListSD->height(), scroll->viewport()->height() - 10);
        }
        if (tab == 2) {
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        }
        // Tab once round the whole window.
        std::set<QWidget*> reached;
        for (int step = 0; step < 200; ++step) {
            Key(*form, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr);
            if (!page->isAncestorOf(now)) continue;
            reached.insert(now);
            if (!scroll->widget()->isAncestorOf(now)) continue;
            const QWidget* view = scroll->viewport();
            EXPECT_TRUE(view->rect().contains(QRect(now->mapTo(view, QPoint(0, 0)), now->size())))
                << now->objectName().toStdString();
        }
        for (QWidget* w : focusable) EXPECT_TRUE(reached.count(w)) << w->objectName().toStdString();
        // Given the focus otherwise (a click, the program), each comes into view too.
        const QWidget* view = scroll->viewport();
        for (QWidget* w : focusable) {
            if (!scroll->widget()->isAncestorOf(w)) continue;
            scroll->horizontalScrollBar()->setValue(0);
            scroll->verticalScrollBar()->setValue(0);
            form->cmdTab[3]->setFocus();  // away first, so the focus changes
            w->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            EXPECT_TRUE(view->rect().contains(QRect(w->mapTo(view, QPoint(0, 0)), w->size())))
                << w->objectName().toStdString();
        }
    }

    form->resize(1024, 740);
    QApplication::processEvents();
    for (int tab : {1, 2}) {
        form->cmdTab_Click(tab);
        QApplication::processEvents();
        const QScrollArea* scroll = tab == 1 ? form->DaysScroll : form->SettingsScroll;
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << tab;
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << tab;
    }
    const QGroupBox* site = form->findChild<QGroupBox*>("Frame1_0");
    const QGroupBox* display = form->findChild<QGroupBox*>("Frame1_2");
    ASSERT_TRUE(site && display);
    EXPECT_EQ(display->y(), site->y());
    EXPECT_GT(display->x(), site->x());
}

// From the first moment (the year field holds the focus), from the year and
// month fields and after a click on the grid, PageUp PageUp Home comes back
// to the clock's month; while the user types in a field, the keys stay there.
TEST(VuNavigation, MonthKeysWhateverHasTheFocus) {
    VuEnv p;
    auto form = Shown();
    platform::ShowActive(*form);
    const auto there_and_back = [&form](const char* where) {
        Key(*form, Qt::Key_PageUp);
        Key(*form, Qt::Key_PageUp);
        EXPECT_EQ(Text(form->txtMN), "1") << where;
        Key(*form, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(calendar::Calendar().CalYear, 2023) << where;
        Key(*form, Qt::Key_Home);
        EXPECT_EQ(Text(form->txtMN), "3") << where;
        EXPECT_EQ(calendar::Calendar().CalYear, 2024) << where;
    };
    EXPECT_EQ(QApplication::focusWidget(), form->txtYR);
    there_and_back("start");
    form->txtMN->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    there_and_back("month field");
    form->txtYR->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    there_and_back("year field");
    ClickGrid(*form);
    EXPECT_EQ(QApplication::focusWidget(), form->Grid);
    there_and_back("grid");
    form->CmdHTML->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->CmdHTML);
    there_and_back("a button of the top bar");

    // Typing a year: Home goes to the field's start, PageUp does nothing;
    // once entered, the keys move the month again.
    form->txtYR->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    form->txtYR->selectAll();
    for (const char digit : std::string("2023")) Key(*form, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(digit));
    EXPECT_EQ(Text(form->txtYR), "2023");
    Key(*form, Qt::Key_Home);
    EXPECT_EQ(form->txtYR->cursorPosition(), 0);
    Key(*form, Qt::Key_PageUp);
    EXPECT_EQ(Text(form->txtMN), "3");
    EXPECT_EQ(calendar::Calendar().CalYear, 2024);
    Key(*form, Qt::Key_Return);
    EXPECT_EQ(calendar::Calendar().CalYear, 2023);
    Key(*form, Qt::Key_Home);
    EXPECT_EQ(calendar::Calendar().CalYear, 2024);
    EXPECT_EQ(Text(form->txtMN), "3");
    // In the month field likewise.
    form->txtMN->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    form->txtMN->selectAll();
    Key(*form, Qt::Key_7, Qt::NoModifier, "7");
    Key(*form, Qt::Key_PageDown);
    Key(*form, Qt::Key_Home);
    EXPECT_EQ(Text(form->txtMN), "7");
    EXPECT_EQ(form->txtMN->cursorPosition(), 0);
}

// Whether the grid shows month `month` of `year`.
bool GridShows(int year, int month) {
    const double first = calendar::JulianDay(year, month, 1, 12);
    for (const auto& column : MonthGrid().CellJD)
        for (const double jd : column)
            if (jd == first) return true;
    return false;
}

// The year field that has the focus takes a typed year in place of the
// shown one, however it got the focus: at start (the window's activation),
// after 오늘 by click or key, after the message of a refused year (the box
// takes the focus from the window and gives it back), after a year entered,
// after a step to another month and back on the grid page from another.
TEST(VuNavigation, ATypedYearReplacesTheShownOneWhereverTheFocusCameFrom) {
    VuEnv p;
    auto form = Shown();
    platform::ShowActive(*form);
    ASSERT_EQ(QApplication::focusWidget(), form->txtYR);
    const auto type = [&form](const std::string& digits) {
        for (const char d : digits) Key(*form, Qt::Key_0 + (d - '0'), Qt::NoModifier, QString(QChar(d)));
        Key(*form, Qt::Key_Return);
    };
    const auto away_and_back = [&form] {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(form->txtYR, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(form->txtYR, &in);
    };
    struct Step {
        const char* before;
        std::function<void()> act;
        const char* year;
    };
    const Step steps[] = {
        {"start", [] {}, "2030"},
        {"오늘 clicked", [&form] { form->Command2->click(); }, "2031"},
        {"Home", [&form] { Key(*form, Qt::Key_Home); }, "2032"},
        {"a refused year",
         [&] {
             type("40000");
             away_and_back();
         },
         "2033"},
        {"a year entered", [] {}, "2034"},
        {"another month", [&form] { Key(*form, Qt::Key_PageUp); }, "2035"},
        {"another page and back",
         [&form] {
             form->cmdTab[2]->click();
             form->cmdTab[0]->click();
             QApplication::processEvents();
         },
         "2036"},
    };
    for (const Step& step : steps) {
        EXPECT_NE(form->txtYR->styleSheet().indexOf("#FFFF00"), -1) << step.before;
        EXPECT_EQ(form->txtYR->selectedText(), form->txtYR->text()) << step.before;
        step.act();
        EXPECT_EQ(form->txtYR->selectedText().toStdString(), std::to_string(calendar::Calendar().CalYear))
            << step.before;
        type(step.year);
        EXPECT_EQ(Text(form->txtYR), step.year) << step.before;
        EXPECT_EQ(calendar::Calendar().CalYear, std::stoi(step.year)) << step.before;
        EXPECT_TRUE(GridShows(std::stoi(step.year), form->ShownMonth())) << step.before;
    }
    EXPECT_EQ(p.Messages(), std::vector<std::string>{kYearMessage});
}

// What is typed into a date field and the one message that refuses it.
struct RefusedEntry {
    const char* typed;
    const char* message;
};

// Each entry typed into `field`, reached by the keys with its text selected,
// and entered by Return, then each by leaving the field with Tab: the
// entry's message is told, then `stays(by_tab)` checks what is shown.
template <class Stays>
void EnterRefused(VuEnv& p, Form1& form, QLineEdit* field, const std::vector<RefusedEntry>& entries,
                  const Stays& stays) {
    for (const bool by_tab : {false, true}) {
        for (const RefusedEntry& c : entries) {
            SCOPED_TRACE(std::string(by_tab ? "Tab, " : "Return, ") + "typed \"" + c.typed + "\"");
            field->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), field);
            p.env.messages.shown.clear();
            field->selectAll();
            Key(form, Qt::Key_Backspace);
            platform::TypeWindowText(form, QString::fromUtf8(c.typed));
            EXPECT_EQ(Text(field), c.typed);
            Key(form, by_tab ? Qt::Key_Tab : Qt::Key_Return);
            EXPECT_EQ(p.Messages(), std::vector<std::string>{c.message});
            stays(by_tab);
        }
    }
}

// A year typed as something that is no number is told so, one beyond the
// computable range is told the range; either way the shown year stays,
// entered by Return or by leaving the field with Tab.
TEST(VuNavigation, ARefusedYearIsToldWhyByReturnAndByTab) {
    VuEnv p;
    auto form = Shown();
    platform::ShowActive(*form);
    EnterRefused(p, *form, form->txtYR,
                 {
                     {"abc", kYearNumberMessage},        {"", kYearNumberMessage},
                     {"BCE.", kYearNumberMessage},       {"x2024", kYearNumberMessage},
                     {"40000", kYearMessage},            {"-10000", kYearMessage},
                     {"BCE. 10001", kYearMessage},       {"99999999999", kYearMessage},
                 },
                 [&](bool by_tab) {
                     EXPECT_EQ(calendar::Calendar().CalYear, 2024);
                     EXPECT_EQ(Text(form->txtYR), by_tab ? "CE. 2024" : "2024");
                     EXPECT_TRUE(GridShows(2024, 3));
                 });
}

// The month field likewise: what is no number is told so, a number outside
// 1 to 12 (or not whole) is told the range; the shown month stays.
TEST(VuNavigation, ARefusedMonthIsToldWhyByReturnAndByTab) {
    VuEnv p;
    auto form = Shown();
    platform::ShowActive(*form);
    EnterRefused(p, *form, form->txtMN,
                 {
                     {"abc", kMonthNumberMessage}, {"", kMonthNumberMessage}, {"x4", kMonthNumberMessage},
                     {"월", kMonthNumberMessage},  {"13", kMonthMessage},      {"0", kMonthMessage},
                     {"2.5", kMonthMessage},       {"-4", kMonthMessage},
                 },
                 [&](bool) {
                     EXPECT_EQ(Text(form->txtMN), "3");
                     EXPECT_TRUE(GridShows(2024, 3));
                 });
}

// ---- Keyboard paths and the wheel ----------------------------------------------

// One notch of the wheel over the middle of `at`, turned towards the user
// (down the page, on to the next item) or away.
void WheelNotch(QWidget& at, bool down = true) {
    const QPointF local = QRectF(at.rect()).center();
    QWheelEvent wheel(local, at.mapToGlobal(local), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&at, &wheel);
}

// The controls Tab reaches once round the window, from the control after
// the last page button to that button.
std::vector<QWidget*> TabRound(Form1& form) {
    form.cmdTab[3]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    std::string fault;
    std::vector<QWidget*> chain = ui::test::TabRound(form, fault);
    EXPECT_FALSE(chain.empty()) << fault;
    return chain;
}

// On every page, at the smallest size and at the design size, Tab visits
// every control that can take the focus once: group after group in the order
// they are read (one column, then the next), each group's controls left to
// right and top to bottom, then the page buttons.
TEST(VuKeys, TabVisitsEveryControlOnceInReadingOrder) {
    VuEnv p;
    auto form = Shown();
    platform::ShowActive(*form);
    const std::vector<std::vector<const char*>> groups = {
        {"Picture1", "PicBottom"},
        {"DaysSurface", "Frame2_0", "PicBottom"},
        {"Frame1_0", "Frame1_1", "Frame1_4", "Frame1_2", "Frame1_3", "FileRow", "PicBottom"},
        {"PicCal_3", "PicBottom"},
    };
    for (const QSize size : {QSize(501, 401), QSize(1024, 740)}) {
        form->resize(size);
        QApplication::processEvents();
        for (int tab = 0; tab < 4; ++tab) {
            SCOPED_TRACE("page " + std::to_string(tab) + " at " + std::to_string(size.width()));
            form->cmdTab_Click(tab);
            QApplication::processEvents();
            std::vector<QWidget*> sections;
            for (const char* name : groups[static_cast<std::size_t>(tab)]) {
                sections.push_back(form->findChild<QWidget*>(name));
                ASSERT_NE(sections.back(), nullptr) << name;
            }
            const auto section_of = [&sections](const QWidget* w) -> QWidget* {
                for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
                    if (std::find(sections.begin(), sections.end(), up) != sections.end()) return const_cast<QWidget*>(up);
                return nullptr;
            };
            const std::vector<QWidget*> chain = TabRound(*form);
            std::vector<std::string> seen_groups;
            for (std::size_t i = 0; i < chain.size(); ++i) {
                QWidget* w = chain[i];
                const std::string name = w->objectName().toStdString();
                EXPECT_EQ(std::count(chain.begin(), chain.end(), w), 1) << name;
                QWidget* section = section_of(w);
                ASSERT_NE(section, nullptr) << name << " lies in no group of the page";
                const std::string group = section->objectName().toStdString();
                if (seen_groups.empty() || seen_groups.back() != group) seen_groups.push_back(group);
                if (i == 0 || section_of(chain[i - 1]) != section) continue;
                const QRect before(chain[i - 1]->mapTo(section, QPoint(0, 0)), chain[i - 1]->size());
                const QRect here(w->mapTo(section, QPoint(0, 0)), w->size());
                EXPECT_TRUE(ui::test::ReadAfter(before, here))
                    << chain[i - 1]->objectName().toStdString() << " then " << name;
            }
            EXPECT_EQ(seen_groups, std::vector<std::string>(groups[static_cast<std::size_t>(tab)].begin(),
                                                           groups[static_cast<std::size_t>(tab)].end()));
            for (QWidget* section : sections) {
                for (QWidget* w : section->findChildren<QWidget*>()) {
                    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                        continue;
                    EXPECT_EQ(std::count(chain.begin(), chain.end(), w), 1)
                        << w->objectName().toStdString() << " is not reached";
                }
            }
        }
    }
}

// With the focus, the buttons of both bars, the samples, the push buttons
// and the link are pressed by Space and by Enter.
TEST(VuKeys, SpaceAndEnterPressButtonsPageButtonsSamplesAndTheLink) {
    VuEnv p;
    auto form = Shown();
    platform::ShowActive(*form);
    int html = 0, info = -1;
    form->Hooks.SaveHtml = [&html] { ++html; };
    form->Hooks.Info = [&info](int which) { info = which; };
    const auto month = [&form] { return Text(form->txtMN); };
    const auto year = [] { return static_cast<int>(calendar::Calendar().CalYear); };
    const auto shown = [&form](int page) { return form->PicCal[static_cast<std::size_t>(page)]->isVisible(); };
    const auto font_title = [&p] { return p.env.fonts.requests.empty() ? std::string("-") : p.env.fonts.requests.back().title; };
    struct Press {
        const char* name;
        QWidget* control;
        int key;
        std::function<bool()> done;
    };
    const Press presses[] = {
        {"next month", form->CmdMN[1], Qt::Key_Return, [&] { return month() == "4"; }},
        {"previous month", form->CmdMN[0], Qt::Key_Space, [&] { return month() == "3"; }},
        {"next year", form->CmdYR[1], Qt::Key_Enter, [&] { return year() == 2025; }},
        {"previous year", form->CmdYR[0], Qt::Key_Space, [&] { return year() == 2024; }},
        {"HTML", form->CmdHTML, Qt::Key_Return, [&] { return html == 1; }},
        {"special days of the year", form->cmdInfo[2], Qt::Key_Space, [&] { return info == 2; }},
        {"settings page", form->cmdTab[2], Qt::Key_Return, [&] { return shown(2) && !shown(0); }},
        {"weekday sample", form->LBColor, Qt::Key_Return,
         [&] { return p.env.fonts.requests.size() == 1 && font_title() == "글꼴 설정"; }},
        {"moon sample", form->LColor[4], Qt::Key_Space,
         [&] { return p.env.fonts.requests.size() == 2 && font_title() == "글꼴 설정"; }},
        {"emphasis colour", form->Command4[0], Qt::Key_Return,
         [&] { return !p.env.colours.requests.empty() && p.env.colours.requests.back().title == "강조 색상 설정-배경"; }},
        {"notes page", form->cmdTab[3], Qt::Key_Space, [&] { return shown(3) && !shown(2); }},
        {"home page link", form->XpLink1, Qt::Key_Return, [&] { return p.env.messages.shown.size() == 1; }},
        {"month page", form->cmdTab[0], Qt::Key_Return, [&] { return shown(0) && !shown(3); }},
    };
    for (const Press& press : presses) {
        press.control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), press.control) << press.name;
        Key(*form, press.key, Qt::NoModifier, press.key == Qt::Key_Space ? QString(" ") : QString());
        EXPECT_TRUE(press.done()) << press.name;
    }
    EXPECT_EQ(p.env.fonts.requests.size(), 2u);
}

// At the smallest size the settings page scrolls: the wheel over any of its
// combo boxes, and over those of the special-day page, scrolls the page and
// changes no setting. A combo box given the focus takes the wheel.
TEST(VuWheel, WheelOverAComboBoxScrollsThePageUntilItHasTheFocus) {
    VuEnv p;
    auto form = Shown();
    form->resize(501, 401);
    platform::ShowActive(*form);
    const calendar::CalendarSettings& cs = calendar::Calendar().settings;
    struct Row {
        const char* name;
        int page;
        QComboBox* combo;
        std::function<int()> setting;
    };
    const Row rows[] = {
        {"rise and set precision", 2, form->Combo1, [&cs] { return static_cast<int>(cs.RSP); }},
        {"special days shown", 2, form->Combo4, [&cs] { return static_cast<int>(cs.DispType); }},
        {"tide names", 2, form->cmbTidal, [&cs] { return static_cast<int>(cs.Tidal); }},
        {"special-day set", 1, form->Combo3, [&cs] { return static_cast<int>(cs.SDCAT); }},
        {"kind of the special day", 1, form->Combo2, [&form] { return form->Combo2->currentIndex(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form->cmdTab_Click(row.page);
        QApplication::processEvents();
        form->cmdTab[row.page]->setFocus(Qt::TabFocusReason);
        QScrollArea* page = row.page == 1 ? form->DaysScroll : form->SettingsScroll;
        QScrollBar* bar = page->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        form->ApplySetting();
        const int index = row.combo->currentIndex(), setting = row.setting();
        for (int notch = 0; notch < 3; ++notch) {
            bar->setValue(0);
            WheelNotch(*row.combo);
            EXPECT_GT(bar->value(), 0);
        }
        form->ApplySetting();
        EXPECT_EQ(row.combo->currentIndex(), index);
        EXPECT_EQ(row.setting(), setting);

        row.combo->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        const int scrolled = bar->value();
        const bool last = index + 1 == row.combo->count();
        WheelNotch(*row.combo, !last);
        EXPECT_EQ(row.combo->currentIndex(), last ? index - 1 : index + 1);
        EXPECT_EQ(bar->value(), scrolled);
        row.combo->setCurrentIndex(index);
    }
}

// ---- Tabs, set chooser and pickers ----------------------------------------------------

TEST(VuTabs, GridTabRedrawsAndSpecialDayTabLoadsSlotZero) {
    VuEnv p;
    Form1 form;
    ClearMonthCells(MonthGrid());
    form.cmdTab_Click(0);
    EXPECT_EQ(MonthGrid().CellText[5][0].rfind("3월 1일/", 0), 0u);
    EXPECT_FALSE(form.Picture1->isHidden());

    calendar::SDayRecord holiday;
    holiday.year = calendar::EveryYear;
    holiday.month = 1;
    holiday.day = 1;
    holiday.name = "신정";
    holiday.kind = 1;
    calendar::Calendar().SDays[0][0] = holiday;
    form.cmdTab_Click(1);
    EXPECT_FALSE(form.PicCal[1]->isHidden());
    EXPECT_TRUE(form.PicCal[0]->isHidden());
    EXPECT_TRUE(form.Picture1->isHidden());
    EXPECT_EQ(form.ListSD->count(), 366);
    EXPECT_EQ(Q2S(form.ListSD->item(0)->text()), "(000) 신정-1월 1일");
    EXPECT_EQ(Q2S(form.lblSD->text()), "000");
    EXPECT_EQ(Text(form.txtSD[0]), "");
    EXPECT_EQ(Text(form.txtSD[3]), "신정");
    EXPECT_EQ(form.Combo2->currentIndex(), 1);

    form.cmdTab_Click(2);
    EXPECT_FALSE(form.PicCal[2]->isHidden());
    form.cmdTab_Click(3);
    EXPECT_FALSE(form.PicCal[3]->isHidden());
    EXPECT_TRUE(form.PicCal[2]->isHidden());
}

// A click on a page button takes the focus from the page button that had
// it, and its mark shows where the user acted: on the button itself, or on
// what its page hands the focus to (the year field, the special-day list).
TEST(VuTabs, AClickOnAPageButtonTakesTheFocus) {
    VuEnv p;
    auto form = Shown();
    platform::ShowActive(*form);
    const struct {
        int from, to;
        QWidget* focus;
    } cases[] = {
        {0, 2, form->cmdTab[2]}, {2, 3, form->cmdTab[3]}, {3, 1, form->ListSD},
        {1, 0, form->txtYR},     {3, 2, form->cmdTab[2]}, {2, 0, form->txtYR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from page " + std::to_string(c.from) + " to page " + std::to_string(c.to));
        form->cmdTab_Click(c.from);
        QApplication::processEvents();
        GraphicButton& from = *form->cmdTab[static_cast<std::size_t>(c.from)];
        GraphicButton& to = *form->cmdTab[static_cast<std::size_t>(c.to)];
        // Reached by Tab, as a reader marks it.
        from.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &from);
        platform::ClickWindowAt(to, to.rect().center());
        EXPECT_TRUE(form->PicCal[static_cast<std::size_t>(c.to)]->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << ui::test::NameOf(QApplication::focusWidget());
        EXPECT_FALSE(from.hasFocus());
        if (c.focus == &to) {
            const platform::FocusShown shown = platform::FocusMarkOf(to);
            EXPECT_GE(shown.changed, shown.needed);
        }
    }
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// A special day named at length (here 30,000 syllables, as a large
// CalConfig.cfg holds them) is listed by the beginning of its name, "…" and
// its date, the line short enough to lay out at once; chosen, its name field
// holds the whole name, and 고치기 stores it unchanged.
TEST(VuTabs, ALongNameIsListedByItsBeginningAndEditedWhole) {
    VuEnv p;
    auto form = Shown();
    std::string name;
    for (int k = 0; k < 30000; ++k) name += k % 2 ? "가" : "나";
    calendar::SDayRecord& day = calendar::Calendar().SDays[0][4];
    day.year = calendar::EveryYear;
    day.month = 7;
    day.day = 17;
    day.name = name;
    form->cmdTab[1]->click();
    ASSERT_FALSE(form->PicCal[1]->isHidden());
    std::string shown;
    for (int k = 0; k < 100; ++k) shown += k % 2 ? "가" : "나";
    EXPECT_EQ(Q2S(form->ListSD->item(4)->text()), "(004) " + shown + "…-7월 17일");
    form->ListSD->setCurrentRow(4);
    EXPECT_EQ(Q2S(form->txtSD[3]->text()), name);
    form->CmdSD->click();
    EXPECT_EQ(calendar::Calendar().SDays[0][4].name, name);
    EXPECT_EQ(Q2S(form->ListSD->item(4)->text()), "(004) " + shown + "…-7월 17일");
}

TEST(VuTabs, SetChooserMovesTheMenuCheckWithoutRedraw) {
    VuEnv p;
    Form1 form;
    calendar::Calendar().SDays[2][0].month = 5;
    calendar::Calendar().SDays[2][0].day = 8;
    calendar::Calendar().SDays[2][0].name = "어버이날";
    ClearMonthCells(MonthGrid());
    form.Combo3->setCurrentIndex(2);
    EXPECT_EQ(calendar::Calendar().settings.SDCAT, 2);
    EXPECT_FALSE(form.mnuCelSub[0]->isChecked());
    EXPECT_FALSE(form.mnuCelSub[1]->isChecked());
    EXPECT_TRUE(form.mnuCelSub[2]->isChecked());
    EXPECT_EQ(Q2S(form.ListSD->item(0)->text()), "(000) 어버이날-5월 8일");
    EXPECT_EQ(MonthGrid().CellJD[5][0], 0);  // not redrawn

    // The menu does the same and redraws.
    form.mnuCelSub[1]->trigger();
    EXPECT_EQ(calendar::Calendar().settings.SDCAT, 1);
    EXPECT_EQ(form.Combo3->currentIndex(), 1);
    EXPECT_TRUE(form.mnuCelSub[1]->isChecked());
    EXPECT_FALSE(form.mnuCelSub[2]->isChecked());
    EXPECT_EQ(Q2S(form.ListSD->item(0)->text()), "(000) 지정된 내용 없음");
    EXPECT_NE(MonthGrid().CellJD[5][0], 0);
}

TEST(VuTabs, FontAndColourPickers) {
    VuEnv p;
    Form1 form;
    calendar::CalFontSlot& slot = calendar::Calendar().fonts[1];
    const std::int32_t colour = slot.colour = 0x123456;
    struct Case {
        double size;
        int stored;
    };
    for (const Case& c : {Case{10.5, 10}, Case{11.5, 12}, Case{14, 14}}) {
        platform::FontSpec chosen{"굴림", c.size, true, false, false, false};
        p.env.fonts.answers.push_back(chosen);
        form.LColor_Click(0);
        EXPECT_EQ(slot.size, c.stored);
        EXPECT_EQ(slot.name, "굴림");
        EXPECT_TRUE(slot.bold);
        EXPECT_EQ(slot.colour, colour);
        EXPECT_EQ(form.LColor[0]->font().pointSizeF(), c.size);
    }
    ASSERT_FALSE(p.env.fonts.requests.empty());
    EXPECT_EQ(p.env.fonts.requests.back().title, "글꼴 설정");
    EXPECT_EQ(p.env.fonts.requests.back().initial.size_pt, 12);
    const calendar::CalFontSlot before = slot;
    form.LColor_Click(0);  // cancelled
    EXPECT_EQ(slot.size, before.size);
    EXPECT_EQ(slot.name, before.name);
    p.env.fonts.answers.push_back(platform::FontSpec{"돋움", 18, false, true, false, false});
    form.LBColor_Click();
    EXPECT_EQ(calendar::Calendar().fonts[0].size, 18);
    EXPECT_TRUE(calendar::Calendar().fonts[0].italic);
    EXPECT_EQ(p.env.fonts.requests.back().title, "글꼴 설정");

    p.env.colours.answers.push_back(platform::Rgb(10, 20, 30));
    form.Command4_Click(0);
    EXPECT_EQ(calendar::Calendar().settings.HCol, static_cast<std::int32_t>(platform::Rgb(10, 20, 30)));
    EXPECT_EQ(form.LColor[1]->palette().color(QPalette::Window), QColor(10, 20, 30));
    ASSERT_FALSE(p.env.colours.requests.empty());
    EXPECT_EQ(p.env.colours.requests.back().title, "강조 색상 설정-배경");
    EXPECT_EQ(p.env.colours.requests.back().initial, 0xFFFF00u);
    p.env.colours.answers.push_back(platform::Rgb(200, 0, 0));
    form.Command4_Click(1);
    EXPECT_EQ(calendar::Calendar().fonts[2].colour, static_cast<std::int32_t>(platform::Rgb(200, 0, 0)));
    EXPECT_EQ(form.LColor[1]->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_EQ(p.env.colours.requests.back().title, "강조 색상 설정-글꼴");
    form.Command4_Click(0);  // cancelled
    EXPECT_EQ(calendar::Calendar().settings.HCol, static_cast<std::int32_t>(platform::Rgb(10, 20, 30)));
}

// ---- The special-day editor -------------------------------------------------------

class VuEditor : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<Form1>();
        form_->cmdTab_Click(1);
    }
    // Types the fields into slot n and stores them.
    void Store(int n, const char* year, const char* month, const char* day, const char* name, bool lunar = false) {
        form_->ListSD->setCurrentRow(n);
        form_->txtSD[0]->setText(QString::fromUtf8(year));
        form_->txtSD[1]->setText(QString::fromUtf8(month));
        form_->txtSD[2]->setText(QString::fromUtf8(day));
        form_->txtSD[3]->setText(QString::fromUtf8(name));
        form_->Check2[0]->setChecked(lunar);
        form_->Check2[1]->setChecked(false);
        form_->Combo2->setCurrentIndex(2);
        form_->CmdSD_Click();
    }
    calendar::SDayRecord& Slot(int set, int n) { return calendar::Calendar().SDays[static_cast<std::size_t>(set)][static_cast<std::size_t>(n)]; }

    VuEnv p_;
    std::unique_ptr<Form1> form_;
};

TEST_F(VuEditor, StoresEveryYearDDayAndTrimmedNames) {
    Store(3, "", "2", "29", " 설날 ");
    EXPECT_EQ(Slot(0, 3).year, calendar::EveryYear);
    EXPECT_EQ(Slot(0, 3).month, 2);
    EXPECT_EQ(Slot(0, 3).name, "설날");
    EXPECT_EQ(Slot(0, 3).kind, 2);
    EXPECT_EQ(Q2S(form_->ListSD->item(3)->text()), "(003) 설날-2월 29일");
    EXPECT_EQ(form_->ListSD->currentRow(), 3);
    Store(4, "X", "2", "+100", "백일");
    EXPECT_EQ(Slot(0, 4).year, calendar::DDayYear);
    EXPECT_EQ(Slot(0, 4).day, 100);
    EXPECT_EQ(Text(form_->txtSD[0]), "x");  // reloaded from the slot
    Store(5, "2024", "2", "29", "윤일");
    EXPECT_EQ(Slot(0, 5).year, 2024);
    Store(6, "1500", "2", "29", "율리우스 윤일");
    EXPECT_EQ(Slot(0, 6).year, 1500);
    Store(7, "", "12", "30", "음력 그믐", true);
    EXPECT_TRUE(Slot(0, 7).lunar);
    EXPECT_TRUE(p_.env.messages.shown.empty());
}

TEST_F(VuEditor, RefusesNamesAndDatesTheFilesCannotHold) {
    Store(8, "", "5", "5", "어린이날");
    const calendar::SDayRecord kept = Slot(0, 8);
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        const char* name;
        bool lunar;
        const char* message;
    };
    // The message names what the name holds that cannot be used, then the rule.
    const auto name = [](const std::string& found) {
        return "기념일 이름에 쓸 수 없는 글자가 있습니다: " + found +
               "\r\n기념일 이름에는 ':;'(쌍점 다음 쌍반점), '[', ']'와 줄 바꿈을 쓸 수 없습니다.";
    };
    const std::string colons = name("':;'"), brackets = name("'[', ']'"), line_break = name("줄 바꿈"),
                      all = name("':;', ']', '[', 줄 바꿈");
    const char* kDate = "날짜를 바르게 입력해 주세요.";
    const Case cases[] = {
        {"", "5", "5", "a:;b", false, colons.c_str()},     {"", "5", "5", "[x]", false, brackets.c_str()},
        {"", "5", "5", "줄\n바꿈", false, line_break.c_str()}, {"", "5", "5", "a]:;[\r\n😀]😀", false, all.c_str()},
        {"", "13", "1", "a", false, kDate},        {"", "0", "1", "a", false, kDate},
        {"", "4", "31", "a", false, kDate},        {"2023", "2", "29", "a", false, kDate},
        {"1900", "2", "29", "a", false, kDate},    {"", "1", "0", "a", false, kDate},
        {"", "13", "1", "a", true, kDate},         {"", "1", "31", "a", true, kDate},
        {"x", "366", "10", "a", false, kDate},     {"40000", "1", "1", "a", false, kDate},
        {"", "70000", "1", "a", false, kDate},     {"x", "2", "99999", "a", false, kDate},
        {"", "", "", "a", false, kDate},
    };
    for (const Case& c : cases) {
        p_.env.messages.shown.clear();
        Store(8, c.year, c.month, c.day, c.name, c.lunar);
        EXPECT_EQ(p_.Messages(), std::vector<std::string>{c.message}) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(Slot(0, 8), kept) << c.name;
    }
}

// A leap month belongs to a lunar date: 윤달 is off and cleared while 음력 is.
TEST_F(VuEditor, LeapMonthOnlyWithALunarDate) {
    QCheckBox* lunar = form_->Check2[0];
    QCheckBox* leap = form_->Check2[1];
    EXPECT_FALSE(lunar->isChecked());
    EXPECT_FALSE(leap->isEnabled());
    lunar->setChecked(true);
    EXPECT_TRUE(leap->isEnabled());
    leap->setChecked(true);
    lunar->setChecked(false);
    EXPECT_FALSE(leap->isChecked());
    EXPECT_FALSE(leap->isEnabled());

    // What reaches the slot, whatever the boxes were set to (a leap box
    // ticked behind a cleared lunar one, a file's solar leap entry).
    struct Case {
        bool lunar, leap;
        bool stored_leap;
        const char* line;
    } cases[] = {
        {true, true, true, "(009) 단오-(음)5월 5일(윤)"},
        {true, false, false, "(009) 단오-(음)5월 5일"},
        {false, true, false, "(009) 단오-5월 5일"},
    };
    for (const Case& c : cases) {
        form_->ListSD->setCurrentRow(9);
        form_->txtSD[0]->clear();
        form_->txtSD[1]->setText("5");
        form_->txtSD[2]->setText("5");
        form_->txtSD[3]->setText(QString::fromUtf8("단오"));
        lunar->setChecked(c.lunar);
        leap->setChecked(c.leap);
        form_->CmdSD_Click();
        EXPECT_EQ(Slot(0, 9).leap, c.stored_leap) << c.line;
        EXPECT_EQ(Q2S(form_->ListSD->item(9)->text()), c.line);
        EXPECT_EQ(leap->isChecked(), c.stored_leap) << c.line;
        EXPECT_EQ(leap->isEnabled(), c.lunar) << c.line;
    }
    Slot(0, 10) = calendar::TextToSDay("-10000 :;  6 :;  10 :; F :; T :; 유두 :;  0");
    ASSERT_TRUE(Slot(0, 10).leap);
    form_->ListSD->setCurrentRow(10);
    EXPECT_FALSE(leap->isChecked());
    EXPECT_FALSE(leap->isEnabled());
    form_->CmdSD_Click();
    EXPECT_FALSE(Slot(0, 10).leap);
    EXPECT_TRUE(p_.env.messages.shown.empty());
}

TEST_F(VuEditor, EmptyingAsksAndTouchesOnlyTheActiveSet) {
    for (int set = 0; set < 3; ++set) {
        Slot(set, 5).month = 6;
        Slot(set, 5).day = 6;
        Slot(set, 5).name = "현충일";
    }
    form_->Combo3->setCurrentIndex(2);
    form_->ListSD->setCurrentRow(5);
    EXPECT_EQ(Text(form_->txtSD[3]), "현충일");
    p_.env.messages.answers.push_back(platform::MsgAnswer::No);
    form_->CmdCL_Click();
    EXPECT_EQ(Slot(2, 5).name, "현충일");
    EXPECT_EQ(Text(form_->txtSD[3]), "현충일");
    ASSERT_EQ(p_.env.messages.shown.size(), 1u);
    EXPECT_EQ(p_.env.messages.shown[0].text, "설정된 기념일을 지우시겠습니까?");
    EXPECT_EQ(p_.env.messages.shown[0].buttons, platform::MsgButtons::YesNo);
    p_.env.messages.answers.push_back(platform::MsgAnswer::Yes);
    form_->CmdCL_Click();
    EXPECT_EQ(Slot(2, 5), calendar::SDayRecord{});
    EXPECT_EQ(Slot(0, 5).name, "현충일");
    EXPECT_EQ(Slot(1, 5).name, "현충일");
    EXPECT_EQ(Text(form_->txtSD[3]), "");
    EXPECT_EQ(Q2S(form_->ListSD->item(5)->text()), "(005) 지정된 내용 없음");
}

// The load message names a field by the words the settings page shows it with.
TEST(VuPanel, FileMessagesNameTheFieldsAsThePanelDoes) {
    VuEnv p;
    Form1 form;
    std::vector<std::string> texts;
    for (QWidget* page : {form.PicCal[1], form.PicCal[2]}) {
        for (const QLabel* w : page->findChildren<QLabel*>()) texts.push_back(Q2S(w->text()));
        for (const QAbstractButton* w : page->findChildren<QAbstractButton*>()) texts.push_back(Q2S(w->text()));
        for (const QGroupBox* w : page->findChildren<QGroupBox*>()) texts.push_back(Q2S(w->title()));
        for (const QComboBox* w : page->findChildren<QComboBox*>())
            for (const std::string& item : Items(w)) texts.push_back(item);
    }
    // A caption, or a label of it with a colon, a unit or a number after it.
    const auto shown = [&](const std::string& words) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return text == words || (text.rfind(words, 0) == 0 && std::string(":( ").find(text[words.size()]) !=
                                                                       std::string::npos);
        });
    };
    for (const char* key : {"TZ", "RefKR", "Islam", "RSP", "Today", "ShowRST", "Astro", "SDay", "LON", "LAT",
                            "MeanSun", "MeanMoon", "Jinsak", "Auto", "AutoSize", "DT", "SDCAT", "DispType", "Jan1",
                            "BaseJD", "Base", "DispGap", "HCol", "SDALL", "Tidal", "CalcOBSHT", "ObsHT",
                            "CFONT_COL2"}) {
        EXPECT_TRUE(shown(calendar::SettingCaption(key))) << key << " " << calendar::SettingCaption(key);
    }
    // Fields inside a group: the group's title and the field's label.
    EXPECT_TRUE(shown("일광시간절약제도") && shown("변경 시간") && shown("시작") && shown("종료"));
    EXPECT_EQ(calendar::SettingCaption("FH"), "일광시간절약제도 변경 시간");
    EXPECT_EQ(calendar::SettingCaption("S1"), "일광시간절약제도 시작 월");
    EXPECT_EQ(calendar::SettingCaption("S4"), "일광시간절약제도 종료 일");
    EXPECT_EQ(Q2S(form.Check1[11]->text()).rfind(calendar::SettingCaption("dTValue"), 0), 0u);
    EXPECT_EQ(calendar::SettingCaption("CFONT_SIZE0"), Q2S(form.LBColor->text()) + " 글꼴");
    const char* kSevenths[3] = {"SD7", "SDA7", "SDB7"};
    for (int set = 0; set < 3; ++set) {
        const std::string caption = calendar::SettingCaption(kSevenths[set]);  // "기념일 모음 1 (007)"
        const std::string set_words = caption.substr(0, caption.size() - std::string(" (007)").size());
        EXPECT_EQ(Q2S(form.Combo3->itemText(set)).rfind(set_words + "[", 0), 0u) << caption;
    }
}

// ---- Settings files and closing ----------------------------------------------------------

TEST(VuFiles, OpenMissingDamagedAndValidFiles) {
    VuEnv p;
    Form1 form;
    calendar::Calendar().SDays[0][0].month = 1;
    calendar::Calendar().SDays[0][0].day = 1;
    calendar::Calendar().SDays[0][0].name = "신정";
    const calendar::CalendarSettings settings_before = calendar::Calendar().settings;

    p.env.files.answers.push_back(platform::FileChoice{p.folder / "없는파일.cal", 1});
    form.OpenConfig();
    EXPECT_EQ(p.Messages(), std::vector<std::string>{"파일이 없습니다."});
    ASSERT_FALSE(p.env.files.requests.empty());
    EXPECT_EQ(p.env.files.requests[0].title, "vu 설정 파일 불러오기");
    EXPECT_EQ(p.env.files.requests[0].filter, "vu 설정 문서(*.cal)|*.cal|모든 형식(*.*)|*.*");
    EXPECT_EQ(p.env.files.requests[0].name, "") << "an open dialog starts without a name";
    EXPECT_EQ(p.env.files.requests[0].folder, p.env.folders.documents);
    EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "신정");

    // A link that leads nowhere says why.
    const std::filesystem::path loop = p.folder / "loop.cal";
    std::filesystem::create_symlink("loop.cal", loop);
    p.env.messages.shown.clear();
    p.env.files.answers.push_back(platform::FileChoice{loop, 1});
    form.OpenConfig();
    EXPECT_EQ(p.Messages(), std::vector<std::string>{loop.string() + "은(는) 링크가 고리를 이루어 가리키는 곳이 없어 읽을 수 "
                                                                    "없습니다."});
    EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "신정");

    const std::filesystem::path damaged = p.folder / "damaged.cal";
    std::ofstream(damaged) << "this is no settings file";
    p.env.messages.shown.clear();
    p.env.files.answers.push_back(platform::FileChoice{damaged, 1});
    form.OpenConfig();
    EXPECT_EQ(p.Messages(), std::vector<std::string>{damaged.string() + " 파일은 vu 설정 파일이 아니어서 읽을 수 없습니다."});
    ASSERT_FALSE(p.env.messages.shown.empty());
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "신정");
    EXPECT_EQ(calendar::Calendar().settings.TZ, settings_before.TZ);

    // A valid file written from other settings and sets.
    calendar::CalendarState other;
    other.settings.TZ = 8;
    other.settings.LAT = -33.25;
    other.settings.SDCAT = 1;
    other.settings.ShowRST = true;
    other.SDays[1][2].month = 12;
    other.SDays[1][2].day = 25;
    other.SDays[1][2].name = "성탄절";
    const std::filesystem::path valid = p.folder / "other.cal";
    ASSERT_TRUE(calendar::WriteSettings(valid, other));
    p.env.messages.shown.clear();
    p.env.files.answers.push_back(platform::FileChoice{valid, 1});
    form.OpenConfig();
    EXPECT_TRUE(p.env.messages.shown.empty());
    EXPECT_EQ(calendar::Calendar().settings.TZ, 8);
    EXPECT_EQ(calendar::Calendar().settings.LAT, -33.25);
    EXPECT_EQ(calendar::Calendar().SDays[0][0].month, calendar::NoMonth);
    EXPECT_EQ(calendar::Calendar().SDays[1][2].name, "성탄절");
    EXPECT_EQ(form.Combo3->currentIndex(), 1);
    EXPECT_TRUE(form.mnuCelSub[1]->isChecked());
    EXPECT_EQ(Text(form.txtTZ), "8");
    EXPECT_TRUE(form.chkObs[0]->isChecked());
    EXPECT_TRUE(form.Check1[3]->isChecked());
    EXPECT_EQ(Q2S(form.ListSD->item(2)->text()), "(002) 성탄절-12월 25일");
    // Redrawn with the file's settings: Christmas in the grid of December.
    form.txtMN->setText("12");
    form.ApplySetting();
    bool christmas = false;
    for (const auto& column : MonthGrid().CellText)
        for (const std::string& cell : column) christmas |= cell.find("성탄절") != std::string::npos;
    EXPECT_TRUE(christmas);

    // Cancelling the dialog changes nothing.
    form.OpenConfig();
    EXPECT_EQ(calendar::Calendar().settings.TZ, 8);
}

// A settings file opened by Ctrl+O that is there and no ordinary file (a
// named pipe, never waited on, a folder, a link to a device) is said for
// what it is, and changes nothing.
TEST(VuFiles, OpenSaysWhatIsNoOrdinaryFile) {
    namespace fs = std::filesystem;
    VuEnv p;
    Form1 form;
    calendar::Calendar().settings.TZ = 8;
    form.ShowSettings();  // Ctrl+O applies the panel's settings after the open
    const fs::path pipe = p.folder / "pipe.cal";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path folder = p.folder / "folder.cal";
    fs::create_directories(folder);
    const fs::path device = p.folder / "device.cal";
    fs::create_symlink("/dev/null", device);
    for (const fs::path& path : {pipe, folder, device}) {
        SCOPED_TRACE(path.string());
        p.env.messages.shown.clear();
        p.env.files.answers.push_back(platform::FileChoice{path, 1});
        form.mnuLoadCFG->trigger();
        const std::string why = platform::NotOrdinaryFileSentence(path, platform::FileUse::Read);
        EXPECT_NE(why.find("보통 파일이 아니라"), std::string::npos) << why;
        EXPECT_EQ(p.Messages(), std::vector<std::string>{why});
        EXPECT_EQ(calendar::Calendar().settings.TZ, 8);
    }
}

TEST(VuFiles, SaveReportsTheFullNameAndReadsBack) {
    VuEnv p;
    Form1 form;
    form.txtTZ->setText("7");
    calendar::Calendar().SDays[2][9].month = 3;
    calendar::Calendar().SDays[2][9].day = 1;
    calendar::Calendar().SDays[2][9].name = "삼일절";
    const std::filesystem::path file = p.folder / "saved.cal";
    p.env.files.answers.push_back(platform::FileChoice{file, 1});
    form.SaveConfig();
    EXPECT_EQ(p.Messages(), std::vector<std::string>{"vu 설정 파일을 " + file.string() + " 파일로 저장했습니다."});
    ASSERT_FALSE(p.env.messages.shown.empty() || p.env.files.requests.empty());
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(p.env.files.requests[0].name, "vu설정.cal");
    EXPECT_EQ(p.env.files.requests[0].title, "vu 설정 파일 저장하기");
    // The documents folder first, then the folder the last settings file went to.
    EXPECT_EQ(p.env.files.requests[0].folder, p.env.folders.documents);
    form.SaveConfig();
    ASSERT_EQ(p.env.files.requests.size(), 2u);
    EXPECT_EQ(p.env.files.requests[1].folder, p.folder);
    calendar::CalendarState back;
    ASSERT_EQ(calendar::ReadSettings(file, back), skydata::ConfigFileStatus::Loaded);
    EXPECT_EQ(back.settings.TZ, 7);
    EXPECT_EQ(back.SDays[2][9].name, "삼일절");
}

// Ctrl+S with a name typed without an extension, whichever filter is in
// force, saves a ".cal" file, which Ctrl+O's filter lists.
TEST(VuFiles, ASettingsNameTypedWithoutAnExtensionIsACalFile) {
    VuEnv p;
    Form1 form;
    form.txtTZ->setText("7");
    for (const int filter_index : {1, 2}) {
        p.env.messages.shown.clear();
        const std::string typed = "mysettings" + std::to_string(filter_index);
        p.env.files.answers.push_back(platform::FileChoice{p.folder / typed, filter_index});
        form.SaveConfig();
        const std::filesystem::path saved = p.folder / (typed + ".cal");
        EXPECT_EQ(p.Messages(), std::vector<std::string>{"vu 설정 파일을 " + saved.string() + " 파일로 저장했습니다."});
        EXPECT_FALSE(std::filesystem::exists(p.folder / typed));
        calendar::CalendarState back;
        ASSERT_EQ(calendar::ReadSettings(saved, back), skydata::ConfigFileStatus::Loaded);
        EXPECT_EQ(back.settings.TZ, 7);
    }
}

TEST(VuFiles, ResetGivesEveryDefaultWithoutReadingAFile) {
    VuEnv p;
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(p.folder);
    // A file "x" holding other settings in the current folder is not read.
    {
        calendar::CalendarState other;
        other.settings.TZ = 3;
        ASSERT_TRUE(calendar::WriteSettings(p.folder / "x", other));
    }
    {
        Form1 form;
        form.txtTZ->setText("5");
        form.Check1[4]->setChecked(false);
        calendar::Calendar().SDays[1][1].month = 1;
        calendar::Calendar().fonts[3].size = 30;
        p.env.messages.answers.push_back(platform::MsgAnswer::No);
        form.mnuReset_Click();
        EXPECT_EQ(Text(form.txtTZ), "5");
        p.env.clock.Set(2030, 6, 1, 0, 0, 0);
        p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
        form.mnuReset_Click();
        ASSERT_EQ(p.env.messages.shown.size(), 2u);
        EXPECT_EQ(p.env.messages.shown[1].text,
                  "설정을 초기화하면 기념일도 모두 지워집니다. 초기화를 계속 하시겠습니까?");
        EXPECT_EQ(calendar::Calendar().settings.TZ, 9);
        EXPECT_TRUE(calendar::Calendar().settings.Astro);
        EXPECT_EQ(calendar::Calendar().fonts[3].size, 11);
        EXPECT_EQ(calendar::Calendar().SDays[1][1].month, calendar::NoMonth);
        EXPECT_EQ(Text(form.txtTZ), "9");
        EXPECT_TRUE(form.Check1[4]->isChecked());
        EXPECT_EQ(calendar::Calendar().CalYear, 2030);
        EXPECT_EQ(Text(form.txtMN), "6");
    }
    std::filesystem::current_path(cwd);
}

// The reset erases every special day on 예 alone: its question names
// 아니요 the button Return presses and Escape answers 아니요, so a Return
// pressed by habit keeps them. Through the seam (the double answers as
// Return does) and through the real message box, keys pressed in it.
TEST(VuFiles, ResetQuestionKeepsTheSpecialDaysOnReturnAndEscape) {
    VuEnv p;
    Form1 form;
    const auto mark = [] {
        calendar::Calendar().SDays[1][3] = calendar::TextToSDay("-10000 :;  7 :;  7 :; F :; F :; 칠석 :;  1");
    };
    const auto kept = [] { return calendar::Calendar().SDays[1][3].name == "칠석"; };
    mark();
    form.mnuReset->trigger();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    const platform::Message& asked = p.env.messages.shown[0];
    EXPECT_EQ(asked.text, "설정을 초기화하면 기념일도 모두 지워집니다. 초기화를 계속 하시겠습니까?");
    EXPECT_EQ(asked.title, "vu");
    EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(asked.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(platform::DefaultAnswerOf(asked), platform::MsgAnswer::No);
    EXPECT_TRUE(kept());

    // The real box (the environment's doubles put back with it): its
    // default and escape buttons, and what the keys do.
    const platform::Services doubles = platform::Env();
    platform::InstallQtServices("vu");
    platform::MessageBox* const real = platform::Env().messages;
    platform::Env() = doubles;
    platform::Env().messages = real;
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> answer;
        bool erased;
    } cases[] = {
        {"Return", [](QMessageBox& box) { platform::PressWindowKey(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox& box) { platform::PressWindowKey(box, Qt::Key_Escape); }, false},
        {"예 clicked", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mark();
        bool asked_no = false;
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, &c, &asked_no] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            timer->stop();
            timer->deleteLater();
            platform::ShowActive(*box);
            QAbstractButton* no = box->button(QMessageBox::No);
            asked_no = box->defaultButton() == no && box->escapeButton() == no && box->focusWidget() == no;
            c.answer(*box);
        });
        timer->start();
        form.mnuReset->trigger();
        EXPECT_TRUE(asked_no);
        EXPECT_EQ(kept(), !c.erased);
    }
}

TEST(VuFiles, UnloadSavesOnYesOnlyAndAsksWhenTheSaveFails) {
    VuEnv p;
    const std::filesystem::path cfg = p.env.folders.user / "CalConfig.cfg";
    {
        Form1 form;
        p.env.messages.answers.push_back(platform::MsgAnswer::No);
        EXPECT_FALSE(form.Form_Unload());
        EXPECT_FALSE(std::filesystem::exists(cfg));
        ASSERT_FALSE(p.env.messages.shown.empty());
        EXPECT_EQ(p.env.messages.shown[0].text, "vu 프로그램을 종료하시겠습니까?");
        EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Question);

        form.txtTZ->setText("6.5");
        p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
        EXPECT_TRUE(form.Form_Unload());
        ASSERT_TRUE(std::filesystem::exists(cfg));
        calendar::CalendarState back;
        ASSERT_EQ(calendar::ReadSettings(cfg, back), skydata::ConfigFileStatus::Loaded);
        EXPECT_EQ(back.settings.TZ, 6.5);
    }
    // The next start reads it.
    {
        Form1 form;
        EXPECT_EQ(Text(form.txtTZ), "6.5");
    }
    // A user folder that cannot be made: the question, and No keeps the window.
    const std::filesystem::path blocker = p.folder / "blocker";
    std::ofstream(blocker) << "a file, not a folder";
    p.env.folders.user = blocker / "vu";
    Form1 form;
    form.show();
    p.env.messages.shown.clear();
    p.env.messages.answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::No};
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text,
              "설정 파일(CalConfig.cfg)을 저장하지 못했습니다. 저장하지 않고 끝내시겠습니까?");
    p.env.messages.answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};
    form.mnuExit_Click();
    EXPECT_FALSE(form.isVisible());
}

// A font stored by any of its family's names is installed, whichever of them
// the locale of the start lists: the slot keeps it; a name no family has is
// the default 돋움 from the start.
TEST(VuFiles, FontsStoredByAnyOfTheirNamesAreKeptAtStart) {
    VuEnv p;
    const char* names[] = {"NanumGothic", "나눔고딕", "NanumMyeongjo", "나눔명조", "NoSuchFont", "굴림"};
    std::string file;
    for (std::size_t n = 0; n < std::size(names); ++n) {
        const std::string key = "CFONT" + std::to_string(n);
        file += "[" + key + "]" + platform::Utf8ToCp949(names[n]) + "[/" + key + "]\r\n";
    }
    std::ofstream(p.env.folders.user / "CalConfig.cfg", std::ios::binary) << file;
    Form1 form;
    const char* kept[] = {"NanumGothic", "나눔고딕", "NanumMyeongjo", "나눔명조", "돋움", "굴림"};
    for (std::size_t n = 0; n < std::size(kept); ++n) EXPECT_EQ(calendar::Calendar().fonts[n].name, kept[n]) << n;
}

// Underline and strikethrough are no choice of the pickers: a slot keeps the
// ones its file gave it through "확인", in its sample and in the file saved
// at the end, whatever the dialog answers; the dialog is preset with them.
TEST(VuFiles, FontPickersKeepTheSlotsUnderlineAndStrikethrough) {
    VuEnv p;
    std::ofstream(p.env.folders.user / "CalConfig.cfg", std::ios::binary)
        << "[CFONT0]돋움[/CFONT0]\r\n[CFONT_UL0]true[/CFONT_UL0]\r\n[CFONT_ML0]true[/CFONT_ML0]\r\n"
           "[CFONT2]돋움[/CFONT2]\r\n[CFONT_UL2]true[/CFONT_UL2]\r\n[CFONT_ML2]false[/CFONT_ML2]\r\n";
    Form1 form;
    struct Case {
        const char* name;
        std::size_t slot;
        std::function<void()> click;
        QLabel* sample;
        bool underline, strikethrough;
    } cases[] = {
        {"weekday sample", 0, [&] { form.LBColor_Click(); }, form.LBColor, true, true},
        {"special-day sample", 2, [&] { form.LColor_Click(1); }, form.LColor[1], true, false},
        {"date sample", 1, [&] { form.LColor_Click(0); }, form.LColor[0], false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.env.fonts.answers.push_back(platform::FontSpec{"굴림", 13, true, false, !c.underline, !c.strikethrough});
        c.click();
        ASSERT_FALSE(p.env.fonts.requests.empty());
        const platform::FakeFontDialog::Request& asked = p.env.fonts.requests.back();
        EXPECT_EQ(asked.title, "글꼴 설정");
        EXPECT_EQ(asked.initial.underline, c.underline);
        EXPECT_EQ(asked.initial.strikethru, c.strikethrough);
        const calendar::CalFontSlot& slot = calendar::Calendar().fonts[c.slot];
        EXPECT_EQ(slot.name, "굴림");
        EXPECT_EQ(slot.size, 13);
        EXPECT_EQ(slot.underline, c.underline);
        EXPECT_EQ(slot.strikethrough, c.strikethrough);
        EXPECT_EQ(c.sample->font().underline(), c.underline);
        EXPECT_EQ(c.sample->font().strikeOut(), c.strikethrough);
    }
    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
    ASSERT_TRUE(form.Form_Unload());
    calendar::CalendarState saved;
    ASSERT_EQ(calendar::ReadSettings(p.env.folders.user / "CalConfig.cfg", saved), skydata::ConfigFileStatus::Loaded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saved.fonts[c.slot].name, "굴림");
        EXPECT_EQ(saved.fonts[c.slot].underline, c.underline);
        EXPECT_EQ(saved.fonts[c.slot].strikethrough, c.strikethrough);
    }
}

// Every font sample of the settings page, opened in the font seam's own
// dialog and closed with 확인 untouched, leaves its slot as it was, for each
// family of the table in each style: the settings file written afterwards is
// byte for byte the one written before, and the sample shows what it showed.
TEST(VuFiles, FontSamplesClosedUntouchedLeaveTheSlotsAndTheFile) {
    VuEnv p;
    Form1 form;
    platform::UntouchedQtFontDialog untouched;
    platform::Env().fonts = &untouched;
    const std::filesystem::path file = p.folder / "CalConfig.cfg";
    const auto written = [&] {
        EXPECT_TRUE(calendar::WriteSettings(file, calendar::Calendar()));
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::array<QLabel*, 6> samples = {form.LBColor};
    std::copy(form.LColor.begin(), form.LColor.end(), samples.begin() + 1);
    const std::array<std::function<void()>, 6> clicks = {
        [&] { form.LBColor_Click(); },    [&] { form.LColor_Click(0); }, [&] { form.LColor_Click(1); },
        [&] { form.LColor_Click(2); },    [&] { form.LColor_Click(3); }, [&] { form.LColor_Click(4); },
    };
    for (const char* family : platform::kFontTestFamilies) {
        for (const platform::FontTestStyle& kind : platform::kFontTestStyles) {
            SCOPED_TRACE(std::string(family) + ", " + kind.name);
            calendar::CalFontSlots& fonts = calendar::Calendar().fonts;
            // Sizes of each slot its own; the effects in each of their pairings.
            for (std::size_t i = 0; i < fonts.size(); ++i)
                fonts[i] = calendar::CalFontSlot{family, static_cast<std::int32_t>(9 + i), kind.bold, kind.italic,
                                                 i % 2 == 1, i % 4 >= 2, fonts[i].colour};
            form.ShowSettings();
            const calendar::CalFontSlots before = fonts;
            std::array<QFont, 6> shown;
            for (std::size_t i = 0; i < samples.size(); ++i) shown[i] = samples[i]->font();
            const std::string control = written();
            untouched.opened.clear();
            for (const auto& click : clicks) click();
            ASSERT_EQ(untouched.opened.size(), fonts.size());
            for (std::size_t i = 0; i < fonts.size(); ++i) {
                SCOPED_TRACE(i);
                const calendar::CalFontSlot &a = fonts[i], &b = before[i];
                EXPECT_TRUE(a.name == b.name && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
                            a.underline == b.underline && a.strikethrough == b.strikethrough)
                    << a.name << " " << a.size << (a.bold ? " bold" : "") << (a.italic ? " italic" : "");
                EXPECT_EQ(untouched.opened[i].bold, kind.bold) << untouched.opened[i].style;
                EXPECT_EQ(samples[i]->font(), shown[i]);
            }
            EXPECT_EQ(written(), control);
        }
    }
}

// A size the dialog lets through beyond what the settings file keeps is
// taken at the nearest size the file keeps, so the next start reads it back
// without a damage report.
TEST(VuFiles, FontPickerSizesStayWithinWhatTheFileKeeps) {
    VuEnv p;
    Form1 form;
    const struct {
        double picked_pt;
        std::int32_t kept;
        double shown_pt;
    } cases[] = {{0.4, 1, 1}, {200, 100, 100}, {7.5, 8, 7.5}, {100, 100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked_pt);
        p.env.fonts.answers.push_back(platform::FontSpec{"굴림", c.picked_pt, false, false, false, false});
        form.LColor_Click(0);
        EXPECT_EQ(calendar::Calendar().fonts[1].size, c.kept);
        EXPECT_EQ(form.LColor[0]->font().pointSizeF(), c.shown_pt);
    }
    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
    ASSERT_TRUE(form.Form_Unload());
    calendar::CalendarState saved;
    calendar::SettingsReport report;
    ASSERT_EQ(calendar::ReadSettings(p.env.folders.user / "CalConfig.cfg", saved, &report),
              skydata::ConfigFileStatus::Loaded);
    EXPECT_TRUE(report.defaulted.empty());
    EXPECT_EQ(saved.fonts[1].size, 100);
}

// ---- Shipped holidays and damaged settings files ------------------------------


// The grid text of a day of the displayed month ("" when it is not shown).
std::string CellOf(int day) {
    for (const auto& column : MonthGrid().CellText)
        for (const std::string& cell : column) {
            std::string label = " ";
            label += std::to_string(day);
            label += "일/";
            const std::size_t space = cell.find(' ');
            if (space != std::string::npos && cell.compare(space, label.size(), label) == 0) return cell;
        }
    return "";
}

TEST(VuFiles, FirstStartShowsTheShippedHolidaysAndResetRestoresThem) {
    VuEnv p;
    std::filesystem::copy_file(ShippedCalConfig(), p.env.folders.program / "CalConfig.cfg");
    const std::string shipped = platform::ReadFileBytes(p.env.folders.program / "CalConfig.cfg").value_or("<none>");
    p.env.clock.Set(2026, 2, 1, 9, 0, 0);
    Form1 form;
    EXPECT_TRUE(p.Messages().empty());
    form.ApplySetting();
    EXPECT_NE(CellOf(17).find("/설날"), std::string::npos) << CellOf(17);
    EXPECT_NE(CellOf(18).find("설날/"), std::string::npos) << CellOf(18);
    EXPECT_NE(CellOf(16).find("/제석/"), std::string::npos) << CellOf(16);
    form.txtMN->setText("9");
    form.ApplySetting();
    for (int day : {24, 25, 26}) EXPECT_NE(CellOf(day).find("/추석"), std::string::npos) << CellOf(day);
    form.txtMN->setText("12");
    form.ApplySetting();
    EXPECT_NE(CellOf(25).find("/기독탄신일/"), std::string::npos) << CellOf(25);

    // The user's edits go to the user's file; the shipped one never changes.
    calendar::Calendar().SDays[0][0].name = "새해";
    calendar::Calendar().SDays[1][3] = calendar::TextToSDay("-10000 :;  7 :;  7 :; F :; F :; 칠석 :;  0");
    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
    ASSERT_TRUE(form.Form_Unload());
    EXPECT_EQ(platform::ReadFileBytes(p.env.folders.program / "CalConfig.cfg").value_or("<none>"), shipped);
    calendar::CalendarState saved;
    ASSERT_EQ(calendar::ReadSettings(p.env.folders.user / "CalConfig.cfg", saved), skydata::ConfigFileStatus::Loaded);
    EXPECT_EQ(saved.SDays[0][0].name, "새해");

    // The reset restores the shipped holidays and nothing of the user's.
    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
    form.mnuReset_Click();
    EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "신정");
    EXPECT_EQ(calendar::Calendar().SDays[0][13].name, "기독탄신일");
    EXPECT_EQ(calendar::Calendar().SDays[1][3].month, calendar::NoMonth);
    EXPECT_EQ(Q2S(form.ListSD->item(1)->text()), "(001) 설날-(음)1월 1일");
}

// The user's CalConfig.cfg as UTF-16 (another editor's "Unicode"): the
// start says it cannot be read, quitting leaves it byte for byte, and only
// the user's own save replaces it, keeping it as CalConfig.cfg.bak first.
TEST(VuFiles, FirstStartWithAUtf16CalConfigThenQuitLeavesItByteIdentical) {
    calendar::CalendarState edited;
    edited.settings.TZ = 8;
    edited.SDays[0][4] = calendar::TextToSDay("-10000 :;  4 :;  4 :; F :; F :; 내 기념일 :;  1");
    VuEnv p;
    ASSERT_TRUE(calendar::WriteSettings(p.folder / "whole.cfg", edited));
    const std::string whole = platform::ReadFileBytes(p.folder / "whole.cfg").value_or("<none>");
    std::string utf16 = "\xff\xfe";
    for (char c : whole) utf16 += std::string{c, '\0'};
    std::filesystem::copy_file(ShippedCalConfig(), p.env.folders.program / "CalConfig.cfg");
    const std::filesystem::path cfg = p.env.folders.user / "CalConfig.cfg";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(cfg, utf16));
    for (int start = 1; start <= 2; ++start) {
        p.env.messages.shown.clear();
        auto form = Shown();
        EXPECT_EQ(p.Messages(), std::vector<std::string>{"설정 파일(CalConfig.cfg)을 읽을 수 없어 기본 설정으로 "
                                                         "시작합니다.\r\n" + cfg.string() +
                                                         "\r\n이 파일은 프로그램을 마칠 때 덮어쓰지 않습니다."});
        EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "신정");  // the shipped holidays
        form->txtTZ->setText("6");
        p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
        EXPECT_TRUE(form->close());
        ASSERT_FALSE(p.Messages().empty());
        EXPECT_EQ(p.Messages().back(), "vu 프로그램을 종료하시겠습니까?");
        EXPECT_TRUE(platform::ReadFileBytes(cfg).value_or("<none>") == utf16) << start;
        EXPECT_FALSE(std::filesystem::exists(p.env.folders.user / "CalConfig.cfg.bak")) << start;
    }
    // The user saves the settings into it: kept first, then replaced.
    Form1 form;
    p.env.files.answers.push_back(platform::FileChoice{cfg, 1});
    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);  // replace it
    form.SaveConfig();
    EXPECT_TRUE(platform::ReadFileBytes(p.env.folders.user / "CalConfig.cfg.bak").value_or("<none>") == utf16);
    calendar::CalendarState saved;
    ASSERT_EQ(calendar::ReadSettings(cfg, saved), skydata::ConfigFileStatus::Loaded);
    EXPECT_EQ(saved.SDays[0][0].name, "신정");
    // From then on the end of the run saves it again.
    form.txtTZ->setText("5");
    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
    ASSERT_TRUE(form.Form_Unload());
    ASSERT_EQ(calendar::ReadSettings(cfg, saved), skydata::ConfigFileStatus::Loaded);
    EXPECT_EQ(saved.settings.TZ, 5);
}

// Something in place of the user's CalConfig.cfg that cannot be read as a
// file (a folder, a named pipe, a device stand-in made in the test's folder,
// a link to one): the start says what stands there, through a link where it
// leads, and goes on with the shipped defaults, and the end leaves it as it
// is without asking about a save.
TEST(VuFiles, ACalConfigThatIsNoFileIsReportedAtStartAndLeftAtTheEnd) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<void(const fs::path& cfg, const fs::path& aside)> make;
        fs::file_type type;  // of what is at the name, followed
    } cases[] = {
        {"folder", [](const fs::path& cfg, const fs::path&) { fs::create_directory(cfg); }, fs::file_type::directory},
        {"link to a folder",
         [](const fs::path& cfg, const fs::path& aside) {
             fs::create_directory(aside);
             fs::create_directory_symlink(aside, cfg);
         },
         fs::file_type::directory},
        {"named pipe", [](const fs::path& cfg, const fs::path&) { ASSERT_EQ(::mkfifo(cfg.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"link to a named pipe",
         [](const fs::path& cfg, const fs::path& aside) {
             ASSERT_EQ(::mkfifo(aside.c_str(), 0600), 0);
             fs::create_symlink(aside, cfg);
         },
         fs::file_type::fifo},
        {"device",
         [](const fs::path& cfg, const fs::path&) { ::mknod(cfg.c_str(), S_IFCHR | 0600, ::makedev(1, 3)); },
         fs::file_type::character},
        {"link to a device",
         [](const fs::path& cfg, const fs::path& aside) {
             if (::mknod(aside.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0) fs::create_symlink(aside, cfg);
         },
         fs::file_type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VuEnv p;
        fs::copy_file(ShippedCalConfig(), p.env.folders.program / "CalConfig.cfg");
        const fs::path cfg = p.env.folders.user / "CalConfig.cfg";
        c.make(cfg, p.folder / "aside");
        if (!fs::exists(fs::symlink_status(cfg))) {
            std::printf("(%s left out: mknod needs the superuser)\n", c.what);
            continue;
        }
        const std::string kind = platform::NotOrdinaryFileSentence(cfg, platform::FileUse::Read);
        ASSERT_FALSE(kind.empty());
        EXPECT_EQ(kind.rfind(cfg.string(), 0), 0u) << kind;
        if (fs::is_symlink(cfg)) {
            EXPECT_NE(kind.find("가리키는 " + (p.folder / "aside").string()), std::string::npos);
        }
        const std::string start = "설정 파일(CalConfig.cfg)을 읽을 수 없어 기본 설정으로 시작합니다.\r\n" + kind +
                                  "\r\n이 파일은 프로그램을 마칠 때 덮어쓰지 않습니다.";
        auto form = Shown();
        EXPECT_EQ(p.Messages(), std::vector<std::string>{start});
        ASSERT_FALSE(p.env.messages.shown.empty());
        EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "신정");  // the shipped holidays
        form->txtTZ->setText("6");
        p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
        EXPECT_TRUE(form->close());
        EXPECT_EQ(p.Messages(), (std::vector<std::string>{start, "vu 프로그램을 종료하시겠습니까?"}));
        EXPECT_EQ(fs::status(cfg).type(), c.type);
        if (c.type == fs::file_type::directory) {
            EXPECT_TRUE(fs::is_empty(cfg));
        }
        EXPECT_FALSE(fs::exists(p.env.folders.user / "CalConfig.cfg.bak"));
    }
}

// A CalConfig.cfg that is a link leading nowhere (to itself, into a folder
// that does not exist) starts as a first start does, with the shipped
// holidays, and says so; the save at the end is tried, and its failure says
// why. Once the folder is there, the end saves through the link.
TEST(VuFiles, ACalConfigLinkThatLeadsNowhereIsSaidAtStartAndAtTheEnd) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        const char* said;
        std::function<void(const fs::path& cfg, const fs::path& aside)> make;
    } cases[] = {
        {"to itself", "은(는) 링크가 고리를 이루어 가리키는 곳이 없어",
         [](const fs::path& cfg, const fs::path&) { fs::create_symlink("CalConfig.cfg", cfg); }},
        {"into a missing folder", "의 폴더가 없어",
         [](const fs::path& cfg, const fs::path& aside) { fs::create_symlink(aside / "CalConfig.cfg", cfg); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VuEnv p;
        fs::copy_file(ShippedCalConfig(), p.env.folders.program / "CalConfig.cfg");
        const fs::path cfg = p.env.folders.user / "CalConfig.cfg";
        const fs::path aside = p.folder / "aside";
        c.make(cfg, aside);
        const std::string read = platform::UnreachableLinkSentence(cfg, platform::FileUse::Read);
        EXPECT_NE(read.find(c.said), std::string::npos) << read;
        auto form = Shown();
        EXPECT_EQ(p.Messages(), std::vector<std::string>{"설정 파일(CalConfig.cfg)의 링크가 가리키는 곳이 없어 기본 설정으로 "
                                                         "시작합니다.\r\n" + read});
        EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "신정");  // the shipped holidays
        // The end: the question, then the failure with its reason; "아니요"
        // keeps the program open.
        p.env.messages.answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::No};
        EXPECT_FALSE(form->Form_Unload());
        ASSERT_EQ(p.Messages().size(), 3u);
        EXPECT_EQ(p.Messages()[2], "설정 파일(CalConfig.cfg)을 저장하지 못했습니다.\r\n" +
                                       platform::UnreachableLinkSentence(cfg, platform::FileUse::Save) +
                                       "\r\n저장하지 않고 끝내시겠습니까?");
        EXPECT_TRUE(fs::is_symlink(cfg));
        if (std::string(c.what) == "into a missing folder") {
            fs::create_directories(aside);
            form->txtTZ->setText("6");
            p.env.messages.answers = {platform::MsgAnswer::Yes};
            EXPECT_TRUE(form->Form_Unload());
            calendar::CalendarState saved;
            ASSERT_EQ(calendar::ReadSettings(aside / "CalConfig.cfg", saved), skydata::ConfigFileStatus::Loaded);
            EXPECT_EQ(saved.settings.TZ, 6);
            EXPECT_TRUE(fs::is_symlink(cfg));
        }
    }
}

// A program folder whose CalConfig.cfg is no ordinary file (a pipe, a folder,
// a link to nowhere) seeds no start: where the user has no CalConfig.cfg of
// their own, vu says so and what stands there, starts with the built-in
// defaults (no public holidays) and, at the end, saves the user's own file.
TEST(VuFiles, AShippedCalConfigThatCannotBeReadIsSaidAtStart) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<void(const fs::path& shipped)> make;
    } cases[] = {
        {"named pipe", [](const fs::path& shipped) { ASSERT_EQ(::mkfifo(shipped.c_str(), 0600), 0); }},
        {"folder", [](const fs::path& shipped) { fs::create_directory(shipped); }},
        {"link to itself", [](const fs::path& shipped) { fs::create_symlink("CalConfig.cfg", shipped); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VuEnv p;
        const fs::path shipped = p.env.folders.program / "CalConfig.cfg";
        c.make(shipped);
        const std::string why = platform::UnreadableNameSentence(shipped);
        ASSERT_EQ(why.rfind(shipped.string(), 0), 0u) << why;
        auto form = Shown();
        EXPECT_EQ(p.Messages(), std::vector<std::string>{"프로그램 폴더의 설정 파일(CalConfig.cfg)을 읽을 수 없어 공휴일 "
                                                         "없이 기본 설정으로 시작합니다.\r\n" + why});
        EXPECT_NE(calendar::Calendar().SDays[0][0].name, "신정");  // no shipped holidays
        form->txtTZ->setText("6");
        p.env.messages.answers = {platform::MsgAnswer::Yes};
        EXPECT_TRUE(form->close());
        calendar::CalendarState saved;
        ASSERT_EQ(calendar::ReadSettings(p.env.folders.user / "CalConfig.cfg", saved), skydata::ConfigFileStatus::Loaded);
        EXPECT_EQ(saved.settings.TZ, 6);
        EXPECT_NE(fs::symlink_status(shipped).type(), fs::file_type::regular);  // left as it stood
    }
    // Nothing in the program folder is a first start, said by nothing.
    VuEnv p;
    auto form = Shown();
    EXPECT_TRUE(p.Messages().empty());
}

TEST(VuFiles, DamagedCalConfigIsReportedAtStartAndLeftOrKeptAtTheEnd) {
    calendar::CalendarState edited;
    edited.settings.TZ = 8;
    edited.SDays[0][4] = calendar::TextToSDay("-10000 :;  4 :;  4 :; F :; F :; 내 기념일 :;  1");
    std::string whole;
    {
        VuEnv p;
        ASSERT_TRUE(calendar::WriteSettings(p.folder / "whole.cfg", edited));
        whole = platform::ReadFileBytes(p.folder / "whole.cfg").value_or("<none>");
    }
    const struct {
        const char* what;
        std::string bytes;
        bool loads;  // with the entries that could be read; else the shipped defaults
        double tz;
    } cases[] = {
        {"empty", "", false, 9},
        {"garbage", "\x01\x02 no settings here", false, 9},
        {"cut off", whole.substr(0, whole.size() / 2), false, 9},
        {"nan", "[TZ]nan[/TZ]\r\n" + whole.substr(whole.find("[RefKR]")), true, 9},
        {"out of range", "[TZ] 1E+308[/TZ]\r\n" + whole.substr(whole.find("[RefKR]")), true, 9},
    };
    for (const auto& c : cases) {
        VuEnv p;
        std::filesystem::copy_file(ShippedCalConfig(), p.env.folders.program / "CalConfig.cfg");
        const std::filesystem::path cfg = p.env.folders.user / "CalConfig.cfg";
        const std::filesystem::path bak = p.env.folders.user / "CalConfig.cfg.bak";
        ASSERT_TRUE(platform::WriteFileBytesAtomic(cfg, c.bytes));
        {
            Form1 form;
            ASSERT_EQ(p.Messages().size(), 1u) << c.what;
            EXPECT_NE(p.Messages()[0].find(cfg.string()), std::string::npos) << c.what;
            EXPECT_NE(p.Messages()[0].find(c.loads ? "CalConfig.cfg.bak 파일로 남겨 둡니다."
                                                   : "이 파일은 프로그램을 마칠 때 덮어쓰지 않습니다."),
                      std::string::npos)
                << c.what;
            EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(calendar::Calendar().SDays[0][4].name, c.loads ? "내 기념일" : "어린이날") << c.what;
            if (!c.loads) {
                EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "신정") << c.what;
            }
            EXPECT_EQ(calendar::Calendar().settings.TZ, c.tz) << c.what;
            p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
            ASSERT_TRUE(form.Form_Unload()) << c.what;
        }
        p.env.messages.shown.clear();
        if (!c.loads) {
            // Left as it was, and said so again at the next start.
            EXPECT_TRUE(platform::ReadFileBytes(cfg).value_or("<none>") == c.bytes) << c.what;
            EXPECT_FALSE(std::filesystem::exists(bak)) << c.what;
            Form1 again;
            EXPECT_EQ(p.Messages().size(), 1u) << c.what;
            continue;
        }
        // Kept as its backup, then saved; the next start reads it without a word.
        EXPECT_TRUE(platform::ReadFileBytes(bak).value_or("<none>") == c.bytes) << c.what;
        Form1 again;
        EXPECT_TRUE(p.Messages().empty()) << c.what;
        EXPECT_EQ(calendar::Calendar().SDays[0][4].name, "내 기념일") << c.what;
    }
}

TEST(VuFiles, OpenRefusesAFileWithoutSettingsAndReportsDamagedValues) {
    VuEnv p;
    Form1 form;
    calendar::Calendar().SDays[1][2] = calendar::TextToSDay("-10000 :;  2 :;  2 :; F :; F :; 둘 :;  0");
    form.txtTZ->setText("7");
    form.ReadFormSettings();
    const calendar::CalendarState before = calendar::Calendar();
    const std::string sky = "[version]1.0[/version]\r\n[mcenterx] 3.5[/mcenterx]\r\n[lat] 37[/lat]\r\n";
    calendar::CalendarState other;
    other.settings.TZ = 3;
    other.SDays[1][2] = calendar::TextToSDay("-10000 :;  3 :;  3 :; F :; F :; 셋 :;  0");
    ASSERT_TRUE(calendar::WriteSettings(p.folder / "whole.cal", other));
    const std::string whole = platform::ReadFileBytes(p.folder / "whole.cal").value_or("<none>");
    const std::string cut = whole.substr(0, whole.find("[SDA2]") + 30);
    const std::filesystem::path refused_file = p.folder / "other.cal";
    const std::string refused = " 파일은 vu 설정 파일이 아니어서 읽을 수 없습니다.";
    const std::string cut_off = " 파일은 끝이 잘려 있어 vu 설정 파일로 읽을 수 없습니다.";
    // Random bytes of a fixed seed, with and without entries of no settings
    // file among them; a whole settings file with bytes after it. Only a
    // settings file that ends inside an entry is cut off.
    std::mt19937 gen(77);
    std::string random;
    for (int i = 0; i < (1 << 20); ++i) random += static_cast<char>(gen() & 0xFF);
    const std::string random_entries =
        random.substr(0, 1000) + "[a]b[/a]" + random.substr(1000, 5000) + "[x]" + random.substr(6000);
    for (const auto& [bytes, message] : std::vector<std::pair<std::string, std::string>>{
             {"", refused},
             {"  \r\n\r\n", refused},
             {"[foo]bar[/foo]", refused},
             {sky, refused},
             {cut, cut_off},
             {random, refused},
             {random_entries, refused},
             {whole + random.substr(0, 4096), refused},
             {whole.substr(0, whole.size() - 20) + random.substr(0, 4096), refused},
             {whole.substr(0, whole.find("[CFONT_SIZE3]") + 6), cut_off},
             {whole.substr(0, whole.find("[SDB9]") + 9) + "\xEC\x83", cut_off}}) {
        ASSERT_TRUE(platform::WriteFileBytesAtomic(refused_file, bytes));
        p.env.messages.shown.clear();
        p.env.files.answers.push_back(platform::FileChoice{refused_file, 1});
        form.OpenConfig();
        EXPECT_EQ(p.Messages(), std::vector<std::string>{refused_file.string() + message}) << bytes.substr(0, 40);
        ASSERT_FALSE(p.env.messages.shown.empty());
        EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(calendar::Calendar().settings.TZ, 7) << bytes.substr(0, 40);
        EXPECT_EQ(calendar::Calendar().SDays[1][2], before.SDays[1][2]) << bytes.substr(0, 40);
        EXPECT_EQ(Text(form.txtTZ), "7") << bytes.substr(0, 40);
    }
    // A file with damaged values loads the rest and names what took its default.
    const std::filesystem::path file = p.folder / "half.cal";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(
        file, "[TZ]abc[/TZ]\r\n[LAT] 99999[/LAT]\r\n[SDA5]-10000 :;  5 :;  5 :; F :; F :; ab :;  0[/SDA5]\r\n"));
    p.env.messages.shown.clear();
    p.env.files.answers.push_back(platform::FileChoice{file, 1});
    form.OpenConfig();
    EXPECT_EQ(p.Messages(), std::vector<std::string>{"설정 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 "
                                                     "바꾸었습니다.\r\n" + file.string() +
                                                     "\r\n항목: 시간대, 위도\r\n원래 파일은 이 파일에 저장하기 전에 "
                                                     "half.cal.bak 파일로 남겨 둡니다."});
    EXPECT_EQ(calendar::Calendar().settings.TZ, 9);
    EXPECT_EQ(calendar::Calendar().settings.LAT, 37.5);
    EXPECT_EQ(calendar::Calendar().SDays[1][5].name, "ab");
    EXPECT_EQ(calendar::Calendar().SDays[1][2].month, calendar::NoMonth);
    // Saving over it (the user says "예") keeps the file first.
    p.env.files.answers.push_back(platform::FileChoice{file, 1});
    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
    form.SaveConfig();
    EXPECT_TRUE(std::filesystem::exists(p.folder / "half.cal.bak"));
    // A save that fails says so.
    const std::filesystem::path nowhere = p.folder / "없는 폴더" / "x.cal";
    p.env.messages.shown.clear();
    p.env.files.answers.push_back(platform::FileChoice{nowhere, 1});
    form.SaveConfig();
    EXPECT_EQ(p.Messages(), std::vector<std::string>{nowhere.string() + " 파일에 vu 설정을 저장하지 못했습니다."});
    ASSERT_FALSE(p.env.messages.shown.empty());
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Critical);
}

// A .cal another editor saved as UTF-8: the names read right, the user is
// told once, and the file is kept before it is saved in code page 949.
TEST(VuFiles, OpenReadsAUtf8FileAndSaysSoOnce) {
    VuEnv p;
    Form1 form;
    const std::filesystem::path file = p.folder / "utf8.cal";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(
        file, "[TZ] 9[/TZ]\r\n[SD0]-10000 :;  12 :;  25 :; F :; F :; 기독탄신일 :;  1[/SD0]\r\n"));
    const std::string original = platform::ReadFileBytes(file).value_or("<none>");
    p.env.files.answers.push_back(platform::FileChoice{file, 1});
    form.OpenConfig();
    EXPECT_EQ(p.Messages(), std::vector<std::string>{"UTF-8로 쓰인 글을 UTF-8로 읽었습니다. 저장할 때에는 파일 "
                                                     "전체를 이 프로그램의 문자 코드(CP949)로 저장합니다.\r\n" +
                                                     file.string() + "\r\n원래 파일은 이 파일에 저장하기 전에 "
                                                     "utf8.cal.bak 파일로 남겨 둡니다."});
    ASSERT_FALSE(p.env.messages.shown.empty());
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "기독탄신일");
    EXPECT_EQ(Q2S(form.ListSD->item(0)->text()), "(000) 기독탄신일-12월 25일");
    form.txtYR->setText("2024");
    form.txtMN->setText("12");
    form.ApplySetting();
    EXPECT_NE(CellOf(25).find("기독탄신일"), std::string::npos) << CellOf(25);
    // Saved over: the original kept, the file in code page 949, read again
    // without a word.
    p.env.files.answers.push_back(platform::FileChoice{file, 1});
    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);  // replace it
    form.SaveConfig();
    EXPECT_TRUE(platform::ReadFileBytes(p.folder / "utf8.cal.bak").value_or("<none>") == original);
    EXPECT_NE(platform::ReadFileBytes(file)->find(platform::Utf8ToCp949("기독탄신일")), std::string::npos);
    p.env.messages.shown.clear();
    p.env.files.answers.push_back(platform::FileChoice{file, 1});
    form.OpenConfig();
    EXPECT_TRUE(p.Messages().empty());
    EXPECT_EQ(calendar::Calendar().SDays[0][0].name, "기독탄신일");
}

// A CalConfig.cfg an editor saved as UTF-8, or one a version of vu wrote in
// code page 949 with a name it could not hold in UTF-8: the start shows the
// names and says in what the file is saved whenever that changes its bytes
// (keeping it first); the end writes the file in one encoding.
TEST(VuFiles, ACalConfigInUtf8IsSavedInOneEncodingAtTheEnd) {
    const std::string cake = "\xF0\x9F\x8E\x82 생일";
    calendar::CalendarState edited;
    edited.settings.TZ = 8;
    edited.SDays[0][4] = calendar::TextToSDay("-10000 :;  4 :;  4 :; F :; F :; 내 기념일 :;  1");
    edited.SDays[1][7] = calendar::TextToSDay("-10000 :;  6 :;  3 :; F :; F :; X :;  0");
    std::string cp949;
    {
        VuEnv p;
        ASSERT_TRUE(calendar::WriteSettings(p.folder / "whole.cfg", edited));
        cp949 = platform::ReadFileBytes(p.folder / "whole.cfg").value_or("<none>");
    }
    const std::string utf8 = platform::Cp949ToUtf8(cp949);
    const auto with_cake = [&cake](std::string text) { return text.replace(text.find(" X :;"), 2, " " + cake); };
    const std::string as_utf8 = "코드 페이지 949(CP949)에 없는 글자가 있어 저장할 때에는 파일 전체를 UTF-8로 저장합니다.";
    const std::string as_cp949 = "저장할 때에는 파일 전체를 이 프로그램의 문자 코드(CP949)로 저장합니다.";
    const struct {
        const char* what;
        std::string bytes;
        std::string name;     // of SDA7
        std::string told;     // "" when the file keeps its encoding
        bool written_utf8;
    } cases[] = {
        {"UTF-8 with a name code page 949 cannot hold", with_cake(utf8), cake, "", true},
        {"code page 949 with that name in UTF-8", with_cake(cp949), cake, as_utf8, true},
        {"UTF-8 that code page 949 holds", utf8, "X", as_cp949, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VuEnv p;
        const std::filesystem::path cfg = p.env.folders.user / "CalConfig.cfg";
        const std::filesystem::path bak = p.env.folders.user / "CalConfig.cfg.bak";
        ASSERT_TRUE(platform::WriteFileBytesAtomic(cfg, c.bytes));
        {
            auto form = Shown();
            if (c.told.empty()) {
                EXPECT_TRUE(p.Messages().empty());
            } else {
                ASSERT_EQ(p.Messages().size(), 1u);
                EXPECT_EQ(p.Messages()[0], "UTF-8로 쓰인 글을 UTF-8로 읽었습니다. " + c.told + "\r\n" + cfg.string() +
                                               "\r\n원래 파일은 이 파일에 저장하기 전에 CalConfig.cfg.bak 파일로 "
                                               "남겨 둡니다.");
            }
            EXPECT_EQ(calendar::Calendar().SDays[0][4].name, "내 기념일");
            EXPECT_EQ(calendar::Calendar().SDays[1][7].name, c.name);
            p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
            EXPECT_TRUE(form->close());
        }
        const std::string written = platform::ReadFileBytes(cfg).value_or("<none>");
        if (c.written_utf8) {
            EXPECT_EQ(written, "\xEF\xBB\xBF" + with_cake(utf8));
        } else {
            EXPECT_EQ(written, cp949);
        }
        EXPECT_EQ(std::filesystem::exists(bak), !c.told.empty());
        if (!c.told.empty()) {
            EXPECT_TRUE(platform::ReadFileBytes(bak).value_or("<none>") == c.bytes);
        }
        // The next start reads it without a word.
        p.env.messages.shown.clear();
        Form1 again;
        EXPECT_TRUE(p.Messages().empty());
        EXPECT_EQ(calendar::Calendar().SDays[1][7].name, c.name);
    }
}

// A name typed with a character code page 949 lacks is taken as typed: the
// end of the run saves CalConfig.cfg in UTF-8, the next start reads it
// without a word, and 고치기 on that entry stores it again unchanged.
TEST(VuFiles, ANameBeyondCodePage949IsTypedSavedAndStoredAgain) {
    const std::string cake = "\xF0\x9F\x8E\x82 생일 \xE2\x80\x94 \xF0\xA0\x80\x80";  // 🎂 생일 — 𠀀
    VuEnv p;
    const std::filesystem::path cfg = p.env.folders.user / "CalConfig.cfg";
    {
        auto form = Shown();
        form->cmdTab_Click(1);
        form->ListSD->setCurrentRow(8);
        form->txtSD[0]->setText("");
        form->txtSD[1]->setText("4");
        form->txtSD[2]->setText("4");
        form->txtSD[3]->setText(QString::fromUtf8(cake));
        form->CmdSD->click();
        EXPECT_TRUE(p.Messages().empty());
        EXPECT_EQ(calendar::Calendar().SDays[0][8].name, cake);
        EXPECT_EQ(Q2S(form->ListSD->item(8)->text()), "(008) " + cake + "-4월 4일");
        p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
        EXPECT_TRUE(form->close());
    }
    const std::string written = platform::ReadFileBytes(cfg).value_or("<none>");
    EXPECT_EQ(written.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(written.find(cake), std::string::npos);
    p.env.messages.shown.clear();
    auto again = Shown();
    EXPECT_TRUE(p.Messages().empty());
    ASSERT_EQ(calendar::Calendar().SDays[0][8].name, cake);
    again->cmdTab_Click(1);
    again->ListSD->setCurrentRow(8);
    EXPECT_EQ(Q2S(again->txtSD[3]->text()), cake);
    again->CmdSD->click();
    EXPECT_TRUE(p.Messages().empty());
    EXPECT_EQ(calendar::Calendar().SDays[0][8].name, cake);
}

}  // namespace
}  // namespace vu
