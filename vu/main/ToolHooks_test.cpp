// The main window's commands that open the tool windows, and the month
// grid's mouse, offscreen through the seams (FakeQtEnv("vu")).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "calendar/CalendarState.h"
#include "calendar/TimeBase.h"
#include "platform/QtFakes.h"
#include "platform/QtTestApp.h"
#include "platform/WindowPlacement.h"
#include "ui/KeyTestSupport.h"
#include "ui/ToolControls.h"
#include "ui/WrappedText.h"
#include "vu/grid/MonthGrid.h"
#include "vu/grid/MonthPage.h"
#include "vu/grid/VuTestSupport.h"
#include "vu/main/Form1.h"
#include "vu/main/ToolHooks.h"
#include "vu/main/VuWidgets.h"
#include "vu/windows/Form2.h"
#include "vu/windows/Form3.h"
#include "vu/windows/Frm24julgi.h"
#include "vu/windows/FrmDCal.h"
#include "vu/windows/FrmMoon.h"
#include "vu/windows/FrmOne.h"

namespace vu {
namespace {

class ToolHooks : public ::testing::Test {
protected:
    void SetUp() override {
        platform::EnsureQtApp();
        calendar::ResetCalendarState();
        env.clock.Set(2024, 3, 15, 12, 0, 0);
        form = std::make_unique<Form1>();
        ConnectToolWindows(*form);
        form->resize(900, 700);
        form->show();
        form->txtYR->setText("CE. 2024");
        form->txtMN->setText("3");
        form->ApplySetting();
    }
    void TearDown() override {
        form.reset();
        calendar::ResetCalendarState();
    }

    template <class Window>
    Window* LastShown() {
        if (env.windows.shown.empty()) return nullptr;
        const auto& shown = env.windows.shown.back();
        EXPECT_TRUE(shown.modal);
        EXPECT_EQ(shown.owner, form.get());
        return dynamic_cast<Window*>(shown.window.data());
    }

    platform::FakeQtEnv env{"vu"};
    std::unique_ptr<Form1> form;
};

TEST_F(ToolHooks, MenuKeysOpenTheFiveWindowsModally) {
    struct Case {
        const char* key;
        std::function<bool(QWidget*)> is;
    } cases[] = {
        {"F2", [](QWidget* w) { return dynamic_cast<FrmMoon*>(w) != nullptr; }},
        {"F3", [](QWidget* w) { return dynamic_cast<Frm24julgi*>(w) != nullptr; }},
        {"F4", [](QWidget* w) { return dynamic_cast<FrmOne*>(w) != nullptr; }},
        {"F5", [](QWidget* w) { return dynamic_cast<Form2*>(w) != nullptr; }},
        {"F6", [](QWidget* w) { return dynamic_cast<Form3*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        QAction* action = nullptr;
        for (QAction* a : form->findChildren<QAction*>())
            if (a->shortcut() == QKeySequence(c.key)) action = a;
        ASSERT_NE(action, nullptr) << c.key;
        const std::size_t before = env.windows.shown.size();
        action->trigger();
        ASSERT_EQ(env.windows.shown.size(), before + 1) << c.key;
        QWidget* window = LastShown<QWidget>();
        ASSERT_NE(window, nullptr) << c.key;
        EXPECT_TRUE(c.is(window)) << c.key;
        window->close();
    }
    // The Moon window opens on the displayed month.
    form->mnuMoon->trigger();
    auto* moon = LastShown<FrmMoon>();
    ASSERT_NE(moon, nullptr);
    EXPECT_NE(ui::StdText(moon->LbTime[0]->text()).find("2024년 3월 10일"), std::string::npos);
}

// Each window, the day details too, opens as a dialog window whose
// transient parent is the main window's: what keeps it above the main window,
// and minimised with it, under X11 window managers.
TEST_F(ToolHooks, EveryWindowOpensAsATransientChildOfTheMainWindow) {
    for (const char* key : {"F2", "F3", "F4", "F5", "F6", "Ctrl+I"}) {
        SCOPED_TRACE(key);
        QAction* action = nullptr;
        for (QAction* a : form->findChildren<QAction*>())
            if (a->shortcut() == QKeySequence(key)) action = a;
        ASSERT_NE(action, nullptr);
        action->trigger();
        QWidget* window = LastShown<QWidget>();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->parentWidget(), form.get());
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), form->windowHandle());
        window->close();
    }
}

// Each window opened by its key: Escape closes it, and Return on the
// control it opens with clicks its default button; where that is 닫기 or
// 확인, Return closes the window as Escape does.
TEST_F(ToolHooks, EscapeClosesEveryWindowAndReturnClicksItsDefaultButton) {
    struct Case {
        const char* key;
        const char* default_button;
        bool closes;  // Return closes the window
    } cases[] = {
        {"F2", "Command1", true},  {"F3", "CmdExit", true}, {"F4", "CmdOK", true},
        {"F5", "CmdCalc", false},  {"F6", "Command1", true}, {"Ctrl+I", "CmdOK", true},
    };
    const auto open = [this](const QKeySequence& key) -> QPointer<QWidget> {
        // The main window has the keys again, as a window system gives them
        // back when a dialog closes.
        ui::test::ShowActive(*form);
        const std::size_t before = env.windows.shown.size();
        platform::PressWindowKey(*form, key[0].key(), {}, key[0].keyboardModifiers());
        if (env.windows.shown.size() != before + 1) return nullptr;
        QPointer<QWidget> window = LastShown<QWidget>();
        if (window) ui::test::ShowActive(*window);
        return window;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QPointer<QWidget> window = open(QKeySequence(c.key));
        ASSERT_TRUE(window);
        platform::PressWindowKey(*window, Qt::Key_Escape);
        EXPECT_TRUE(!window || !window->isVisible()) << "Escape left it open";

        window = open(QKeySequence(c.key));
        ASSERT_TRUE(window);
        SCOPED_TRACE(std::string("focus on ") + ui::test::NameOf(QApplication::focusWidget()));
        const std::vector<std::string> clicked = ui::test::ButtonsClickedBy(*window, Qt::Key_Return);
        EXPECT_EQ(clicked, std::vector<std::string>{c.default_button});
        EXPECT_EQ(!window || !window->isVisible(), c.closes);
        EXPECT_TRUE(env.messages.shown.empty());
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ToolHooks, InfoButtonsOpenMoonTermsAndSpecialDays) {
    for (int i = 0; i < 3; ++i) {
        auto* button = ui::FindControl<QToolButton>(*form, "cmdInfo", i);
        ASSERT_NE(button, nullptr) << i;
        button->click();
        ASSERT_EQ(env.windows.shown.size(), static_cast<std::size_t>(i + 1));
    }
    EXPECT_NE(dynamic_cast<FrmMoon*>(env.windows.shown[0].window.data()), nullptr);
    EXPECT_NE(dynamic_cast<Frm24julgi*>(env.windows.shown[1].window.data()), nullptr);
    EXPECT_NE(dynamic_cast<FrmOne*>(env.windows.shown[2].window.data()), nullptr);
}

TEST_F(ToolHooks, DetailViewShowsTodayOrTheWednesdayOfTheSecondRow) {
    // The clock's day (2024-03-15) is in the shown month.
    form->mnuDetailView->trigger();
    auto* details = LastShown<FrmDCal>();
    ASSERT_NE(details, nullptr);
    EXPECT_DOUBLE_EQ(DetailJD(), calendar::JulianDay(2024, 3, 15, 12));
    EXPECT_EQ(ui::StdText(details->LblDay[0]->text()), "서력 기원후 2024년 3월 15일 금요일");
    // Another month: the Wednesday of its second row.
    for (const auto& [month, day] : {std::pair{"4", 10}, std::pair{"2", 7}}) {
        form->txtMN->setText(month);
        form->ApplySetting();
        form->mnuDetailView->trigger();
        EXPECT_DOUBLE_EQ(DetailJD(), calendar::JulianDay(2024, std::atoi(month), day, 12)) << month;
    }
}

// The table window of another year leaves the grid's lunar dates alone, on
// a resize too, and its closing draws the grid afresh.
TEST_F(ToolHooks, TableOfAnotherYearKeepsTheGridsLunarDates) {
    form->mnuTrans->trigger();
    auto* table = LastShown<Form3>();
    ASSERT_NE(table, nullptr);
    table->Option1[0]->click();
    table->Command2[1]->click();
    form->resize(950, 720);
    QCoreApplication::processEvents();
    EXPECT_NE(MonthGrid().CellText[5][0].find("음력: 1."), std::string::npos) << MonthGrid().CellText[5][0];
    ClearMonthCells(MonthGrid());
    table->close();
    EXPECT_NE(MonthGrid().CellText[5][0].find("음력: 1."), std::string::npos) << MonthGrid().CellText[5][0];
}

void Release(QWidget& grid, QPoint at, Qt::MouseButton button) {
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(at), grid.mapToGlobal(QPointF(at)), button, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &event);
}

void Move(QWidget& grid, QPoint at) {
    QMouseEvent event(QEvent::MouseMove, QPointF(at), grid.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &event);
}

TEST_F(ToolHooks, GridMouseTipsAndRightClick) {
    QWidget& grid = *form->Grid;
    const int w = grid.width(), h = grid.height();
    const int cell_w = w / 7, cell_h = (h - 30) / 6;
    const auto centre = [&](int column, int row) { return QPoint(column * cell_w + cell_w / 2, 30 + row * cell_h + cell_h / 2); };
    const MonthCells& cells = MonthGrid();

    // March 2024 starts on a Friday: the cells before it are empty.
    ASSERT_TRUE(cells.CellText[0][0].empty());
    Release(grid, centre(0, 0), Qt::RightButton);
    EXPECT_TRUE(env.windows.shown.empty());

    Move(grid, centre(5, 0));
    EXPECT_EQ(ui::StdText(grid.toolTip()), cells.CellText[5][0]);
    Move(grid, QPoint(5 * cell_w + 3, 10));  // over the weekday header: the first row's tip
    EXPECT_EQ(ui::StdText(grid.toolTip()), cells.CellText[5][0]);

    Release(grid, centre(5, 0), Qt::LeftButton);
    EXPECT_TRUE(env.windows.shown.empty());
    Release(grid, centre(5, 0), Qt::RightButton);
    ASSERT_NE(LastShown<FrmDCal>(), nullptr);
    EXPECT_DOUBLE_EQ(DetailJD(), calendar::JulianDay(2024, 3, 1, 12));

    // The right margin counts as the last column.
    Release(grid, QPoint(w - 1, 30 + cell_h + cell_h / 2), Qt::RightButton);
    EXPECT_DOUBLE_EQ(DetailJD(), cells.CellJD[6][1]);
}

// The Moon setting or rising within seconds of midnight at 서울 (2028-06-29
// and 30), Singapore (2029-07-17 and 18) and New York in summer time
// (2029-09-01 and 02), and rising twice on 2028-06-13 at Tromsø (00:00:46
// and 23:41:55), the site typed in the panel: the day cells and the day's
// details (a right click on the cell) say the event on one day only, the
// later, as its "00:00" and never as the day before's "24:00"; at Tromsø the
// day shows its later rise, and the day before its own.
TEST_F(ToolHooks, AnEventAtMidnightIsSaidOnOneDayInTheCellsAndTheDetails) {
    struct Case {
        const char* where;
        const char* lat[3];
        const char* lon[3];
        bool west;
        const char* zone;
        int year, month, day;  // the day before the midnight
        bool rise;
        // The Moon's time on the day before and on the day after.
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"서울", {"37", "34", "12"}, {"126", "58", "48"}, false, "9", 2028, 6, 29, false, "--:--", "00:00"},
        {"Singapore", {"1", "21", "0"}, {"103", "49", "12"}, false, "8", 2029, 7, 17, false, "--:--", "00:00"},
        {"New York", {"40", "42", "46.08"}, {"74", "0", "21.6"}, true, "-4", 2029, 9, 1, true, "--:--", "00:00"},
        {"Tromsø", {"69", "39", "0"}, {"18", "57", "36"}, false, "1", 2028, 6, 12, true, "00:24", "23:42"},
    };
    QWidget& grid = *form->Grid;
    const int cell_w = grid.width() / 7, cell_h = (grid.height() - 30) / 6;
    const std::regex moon_line("(\\d\\d:\\d\\d|--:--)/(\\d\\d:\\d\\d|--:--)\\(\\d+%\\)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        for (int k = 0; k < 3; ++k) {
            form->txtObs[static_cast<std::size_t>(k)]->setText(QString::fromUtf8(c.lat[k]));
            form->txtObs[static_cast<std::size_t>(3 + k)]->setText(QString::fromUtf8(c.lon[k]));
        }
        form->chkObs[0]->setChecked(false);
        form->chkObs[1]->setChecked(c.west);
        form->txtTZ->setText(c.zone);
        form->Check1[3]->setChecked(true);  // rise and set shown
        form->txtYR->setText(QString::number(c.year));
        form->txtMN->setText(QString::number(c.month));
        form->ApplySetting();
        for (const int d : {0, 1}) {
            const std::string expected = d == 0 ? c.before : c.after;
            SCOPED_TRACE(d == 0 ? "the day before" : "the day after");
            const double noon = calendar::JulianDay(c.year, c.month, c.day + d, 12);
            int column = -1, row = -1;
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 6; ++j)
                    if (MonthGrid().CellJD[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == noon) column = i, row = j;
            ASSERT_GE(column, 0);
            // The cell's Moon line, as the grid draws it.
            const std::string moon_cell = MonthDayLines(calendar::Calendar(), MonthFrameOf(c.year, c.month), noon).lines[4];
            std::smatch m;
            ASSERT_TRUE(std::regex_match(moon_cell, m, moon_line)) << moon_cell;
            EXPECT_EQ(m[c.rise ? 1 : 2].str(), expected) << moon_cell;
            test::BandSurface pic(grid.width(), grid.height());
            MonthCells drawn;
            ASSERT_TRUE(DrawCalendar(pic, calendar::Calendar(), c.year, c.month, noon, drawn));
            std::vector<std::string> printed;
            for (const test::BandSurface::Printed& text : pic.printed) printed.push_back(text.line);
            EXPECT_TRUE(test::ShownWhole(printed, moon_cell)) << moon_cell;

            Release(grid, QPoint(column * cell_w + cell_w / 2, 30 + row * cell_h + cell_h / 2), Qt::RightButton);
            auto* details = LastShown<FrmDCal>();
            ASSERT_NE(details, nullptr);
            EXPECT_DOUBLE_EQ(DetailJD(), noon);
            const std::string moon = ui::StdText(details->LblDay[7]->text());
            EXPECT_NE(moon.find(std::string(c.rise ? "뜸: " : "짐: ") + expected), std::string::npos) << moon;
            details->close();
        }
    }
}

// n Hangul syllables without a blank.
std::string Syllables(int n) {
    QString name;
    for (int i = 0; i < n; ++i) name += QChar(0xAC00 + (i * 37) % 11172);
    return name.toStdString();
}

// The tool tip shown now, nullptr when none is.
QWidget* ShownTip() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible()) return window;
    return nullptr;
}

// A special-day name without blanks, of 100 syllables or of the 32,767
// characters a settings file may hold: the cell's tip and the day's details
// stay within the screen's free area, the name wrapped, and scrolled in the
// details when it is longer than they show.
TEST_F(ToolHooks, LongNamesStayOnTheScreen) {
    QWidget& grid = *form->Grid;
    const QRect area = platform::ScreenAreaFor(*form, nullptr);
    ASSERT_FALSE(area.isEmpty());
    const int cell_w = grid.width() / 7, cell_h = (grid.height() - 30) / 6;
    // 20 March 2024, the Wednesday of the fourth row.
    const QPoint day(3 * cell_w + cell_w / 2, 30 + 3 * cell_h + cell_h / 2);
    for (const int length : {100, 32767}) {
        SCOPED_TRACE(length);
        const std::string name = Syllables(length);
        calendar::SDayRecord record;
        record.month = 3;
        record.day = 20;
        record.name = name;
        calendar::Calendar().SDays[0][0] = record;
        form->ApplySetting();
        ASSERT_EQ(MonthGrid().CellJD[3][3], calendar::JulianDay(2024, 3, 20, 12));
        ASSERT_NE(MonthGrid().CellText[3][3].find(name), std::string::npos);

        Move(grid, day);
        const QString tip = grid.toolTip();
        const QFontMetrics tip_metrics(QToolTip::font());
        const QStringList tip_lines = tip.split(QLatin1Char('\n'));
        EXPECT_GE(tip_lines.size(), 2);
        for (const QString& line : tip_lines) EXPECT_LE(tip_metrics.horizontalAdvance(line), area.width());
        QToolTip::showText(grid.mapToGlobal(day), tip, &grid);
        QWidget* shown_tip = ShownTip();
        ASSERT_NE(shown_tip, nullptr);
        EXPECT_TRUE(area.contains(shown_tip->frameGeometry())) << shown_tip->width() << "x" << shown_tip->height();
        // Over the pointer it would close at once.
        EXPECT_FALSE(shown_tip->frameGeometry().contains(grid.mapToGlobal(day)));
        QToolTip::hideText();

        Release(grid, day, Qt::RightButton);
        auto* details = LastShown<FrmDCal>();
        ASSERT_NE(details, nullptr);
        platform::RunEventsFor(50);
        EXPECT_TRUE(area.contains(details->frameGeometry())) << details->width() << "x" << details->height();
        const QRect close_button(details->CmdOK->mapToGlobal(QPoint(0, 0)), details->CmdOK->size());
        EXPECT_TRUE(area.contains(close_button));
        EXPECT_NE(ui::StdText(details->LSD->text()).find(name), std::string::npos);
        const QFontMetrics metrics(details->LSD->font());
        const QStringList lines = details->LSD->Lines();
        EXPECT_GE(lines.size(), 2);
        for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), details->LSD->width());
        if (length == 32767) {
            EXPECT_GT(details->LSDScroller->verticalScrollBar()->maximum(), 0);
        }
        details->close();
    }
}

TEST(CellUnderPointer, HeaderMarginsAndLimits) {
    struct Case {
        int x, y, column, row;
    } cases[] = {{0, 0, 0, 0}, {699, 29, 6, 0}, {100, 30, 1, 0}, {699, 529, 6, 5}, {720, 600, 6, 5}, {-5, -40, 0, 0}};
    for (const Case& c : cases) {
        int column = -1, row = -1;
        CellUnderPointer(c.x, c.y, 700, 530, column, row);
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace vu
