// The main window without data files: redraw texts and statistics, menu and
// toolbar state, layout, keys, wheel, timers and the guard around handlers.
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "astro/JulianDay.h"
#include "chart/ChartState.h"
#include "platform/RunTimeError.h"
#include "zu/core/TestSupport.h"
#include "zu/main/ChartWidget.h"
#include "zu/main/Form1.h"
#include "zu/main/MainWindowTestSupport.h"
#include "zu/main/InfoWindow.h"
#include "zu/main/RedrawTexts.h"

namespace zu {
namespace {

// Each test builds its own test environment and main window; the date is fixed first, so every
// test starts from the same evening.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The date is set before the window is made, so whatever the window reads or draws while
        // opening already uses this fixed time, which the clock tests below compare against.
        skydata::CurrentSettings().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
        form = test::ShownMainWindow();
    }
    // The settings are one shared object. A value written through S() is what the next FormSet,
    // SetMapBox or key handler reads, and this fixture restores nothing afterwards.
    skydata::SettingsSnapshot& S() { return skydata::CurrentSettings(); }
    // Items of one menu group share a name and are told apart by index, as with the two "mnuSN"
    // items or the five "mnuPlaName" items checked below.
    QAction* Menu(const char* name, int index = 0) { return form->Menus->Action(name, index); }
    QAction* ViewButton(int number) { return form->Bars->ViewItem(number); }
    // Sent with sendEvent, the press is handled before the call returns, so the next line can
    // check the settings; no key release follows.
    void Key(int qt_key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qt_key, modifiers);
        QCoreApplication::sendEvent(form.get(), &press);
    }
    // Qt counts wheel turns in eighths of a degree, one notch being 120. The event sits at the
    // widget's centre, in local and global coordinates, with no pixel delta, so only the angle
    // delta drives the zoom.
    void Wheel(QWidget* target, int delta) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    }

    test::ProgramEnv p;
    // Members are destroyed in reverse order, so the window goes before the test environment it
    // was made in.
    std::unique_ptr<Form1> form;
};

// The expected texts show one decimal for 60, 5 or 190 and two for 1.25.
TEST(RedrawTexts, FieldOfViewPanel) {
    const std::pair<double, const char*> rows[] = {
        {60, "시야: 60.0°"}, {1.25, "시야: 1.25°"}, {120, "시야: 120.0°"}, {5, "시야: 5.0°"}, {190, "시야: 190.0°"}};
    for (const auto& [fov, text] : rows) EXPECT_EQ(FovStatusText(fov), text) << fov;
}

// The rows fit 1910 minus ten times the field of view, held between 10 and 1900: 60 gives 1310 and
// 40 gives 1510, while 1 and 0.5 both stop at 1900 and 190 and 250 both stop at 10.
TEST(RedrawTexts, ZoomIndicator) {
    const std::pair<double, int> rows[] = {{60, 1310}, {190, 10}, {0.5, 1900}, {1, 1900}, {250, 10}, {40, 1510}};
    for (const auto& [fov, value] : rows) EXPECT_EQ(ZoomIndicatorValue(fov), value) << fov;
}

TEST_F(Form1Test, RedrawWritesPanelsCaptionIndicatorAndStatistics) {
    // With the test tick stepping 7 ms, one redraw is expected to add exactly 7 to DrawTimeTotal
    // and 1 to DrawCount.
    p.env.tick.step_ms = 7;
    const std::int64_t count = AppState().DrawCount;
    const std::int64_t total = AppState().DrawTimeTotal;
    S().ViewFOV = 1.25;
    form->SetMapBox();
    EXPECT_EQ(form->Panel(3).toStdString(), "시야: 1.25°");
    // The drawing replaced "zu 그리는 중..." with its limiting magnitude.
    EXPECT_TRUE(form->Panel(4).endsWith(QString::fromUtf8(")")));
    // 1.25° gives 1910 − 12.5 = 1897.5, shown as 1898, by the same rule as the ZoomIndicator rows.
    EXPECT_EQ(form->ProgressBar1->value(), 1898);
    EXPECT_TRUE(form->windowTitle().startsWith("zu - "));
    EXPECT_TRUE(form->windowTitle().contains(QString::fromUtf8("고령")));
    EXPECT_EQ(AppState().DrawCount, count + 1);
    EXPECT_EQ(AppState().DrawTimeTotal, total + 7);
    S().ViewFOV = 60;
    form->SetMapBox();
    EXPECT_EQ(form->ProgressBar1->value(), 1310);
}

TEST_F(Form1Test, StarVectorsFollowTheYearOnlyWithProperMotion) {
    // One bright star with a large proper motion; a marker in its vector
    // shows whether a redraw recomputed it.
    skydata::BscStarRecord star;
    star.HR = 1;
    star.RA_deg = 10;
    star.Dec_deg = 80;
    star.PmRA_arcsecPerYear = 5;
    // The star goes into zone 0 alone, and the zone's last index is set to 0 to match that single
    // entry.
    skydata::Catalogs().BscStar[0].push_back(star);
    skydata::Catalogs().BscZoneLastIndex[0] = 0;
    // A reference into the stored record: the marker written here and read later shows whether a
    // redraw wrote the vector again. The vector gets no more elements, so the reference stays
    // valid.
    auto& x = skydata::Catalogs().BscStar[0][0].x;
    const double marker = 12345;

    for (bool proper_motion : {true, false}) {
        S().calcpropermotion = proper_motion;
        // The two times lie two hours apart across the turn of the year, so the second redraw is
        // the first of a new year while little else changes.
        S().CurrentJD = astro::DateToJD(2023, 12, 31, 23, 0, 0);
        form->SetMapBox();
        x = marker;
        S().CurrentJD = astro::DateToJD(2024, 1, 1, 1, 0, 0);
        form->SetMapBox();
        // Only with proper motion on may the new year's first redraw replace the marker.
        EXPECT_EQ(x != marker, proper_motion) << "first redraw of the new year";
        x = marker;
        // Two more redraws in the same year must leave the marker in place either way.
        form->SetMapBox();
        form->SetMapBox();
        EXPECT_EQ(x, marker) << "later redraws of the same year";
    }
}

TEST_F(Form1Test, RefreshRateSetsTheRealTimeTimer) {
    // Rates outside 1 to 60 seconds, here 0 and 61, fall back to 10 s; 1, 33 and 60 are kept, and
    // each is multiplied by 1000 into the interval in ms.
    const std::pair<int, int> rows[] = {{0, 10000}, {61, 10000}, {33, 33000}, {60, 60000}, {1, 1000}};
    for (const auto& [rate, interval] : rows) {
        S().MapRefreshRate = rate;
        form->FormSet();
        EXPECT_EQ(form->Timer3->interval(), interval) << rate;
        // FormSet also writes the fallback back into the setting, so 61 reads as 10 afterwards.
        EXPECT_EQ(S().MapRefreshRate, interval / 1000);
    }
    EXPECT_TRUE(form->Timer3->isActive());
}

TEST_F(Form1Test, ChecksAndButtonsFollowTheSettings) {
    S().viewoldmap = true;
    S().viewconstlinee = false;
    S().viewalt = true;
    S().viewequ = false;
    S().starnamelang = 0;
    form->FormSet();
    EXPECT_TRUE(ViewButton(26)->isChecked());
    EXPECT_EQ(ViewButton(26)->objectName(), "econold");
    EXPECT_TRUE(Menu("mnuChunsang")->isChecked());
    EXPECT_FALSE(Menu("mnuEConLine")->isChecked());
    EXPECT_FALSE(ViewButton(24)->isChecked());
    EXPECT_TRUE(Menu("mnuAlt")->isChecked());
    EXPECT_TRUE(ViewButton(1)->isChecked());
    EXPECT_FALSE(ViewButton(2)->isChecked());
    // With language 0 both star-name items are checked: FormSet checks item 0 for languages 0 or 1
    // and item 1 for any language but 1, so language 2 below leaves only item 1.
    EXPECT_TRUE(Menu("mnuSN", 0)->isChecked());
    EXPECT_TRUE(Menu("mnuSN", 1)->isChecked());

    S().starnamelang = 2;
    S().oldequ = 1;
    form->FormSet();
    EXPECT_FALSE(Menu("mnuSN", 0)->isChecked());
    EXPECT_TRUE(Menu("mnuSN", 1)->isChecked());
    EXPECT_TRUE(Menu("mnuOldEqu")->isChecked());
    S().oldequ = 3;
    form->FormSet();
    // 3 is outside 0 to 2, so FormSet leaves both items as the previous call set them: the first
    // stays checked and the second clear.
    EXPECT_TRUE(Menu("mnuOldEqu")->isChecked());
    EXPECT_FALSE(Menu("mnuIpsoo")->isChecked());
}

TEST_F(Form1Test, RadioGroupsCheckOneItemAndIgnoreAValueOutOfRange) {
    S().PNameLang = 2;
    S().DSONAME = 3;
    form->FormSet();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Menu("mnuPlaName", i)->isChecked(), i == 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Menu("mnuDSOName", i)->isChecked(), i == 3);

    // 7 lies past the five planet-name items and -1 before the first label item, so no index
    // matches and each group ends unchecked.
    S().PNameLang = 7;
    S().S2kName = -1;
    S().viewcname = true;
    EXPECT_NO_THROW(form->FormSet());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Menu("mnuPlaName", i)->isChecked());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Menu("mnuS2kLabel", i)->isChecked());
    // The groups after it were still set.
    EXPECT_TRUE(Menu("mnuEConNameH")->isChecked());
    EXPECT_FALSE(Menu("mnuEConName")->isChecked());
}

TEST_F(Form1Test, UserCatalogueItems) {
    S().usercatfile0is = false;
    S().usercatfile1is = true;
    S().drawcuscat1 = true;
    skydata::UserCatalogModule().Catalogs[1].Name = "변광성";
    form->FormSet();
    // Catalogue slot 0 has no file, so it keeps the bare caption and is disabled; slot 1 gets ": "
    // and the catalogue's name, and is enabled.
    EXPECT_EQ(Menu("mnuCustom", 0)->text().toStdString(), "사용자 정의 목록");
    EXPECT_FALSE(Menu("mnuCustom", 0)->isEnabled());
    EXPECT_EQ(Menu("mnuCustom", 1)->text().toStdString(), "사용자 정의 목록: 변광성");
    EXPECT_TRUE(Menu("mnuCustom", 1)->isEnabled());
    EXPECT_TRUE(Menu("mnuCustom", 1)->isChecked());
}

TEST_F(Form1Test, ClickingAMenuOrButtonLeavesItsMarkToTheCommand) {
    int runs = 0;
    // A counting command replaces the one for mnuAlt, so the test sees runs without any setting
    // changing.
    form->Commands.Add("mnuAlt", [&](Form1&, int) { ++runs; });
    const bool before = Menu("mnuAlt")->isChecked();
    // Qt toggles a checkable action when it is triggered; the mark is expected back at its old
    // value, so setting it is left to the command and the next FormSet.
    Menu("mnuAlt")->trigger();
    EXPECT_EQ(Menu("mnuAlt")->isChecked(), before);
    // Button 1 runs the same command as mnuAlt, so its trigger is the second run.
    ViewButton(1)->trigger();
    EXPECT_EQ(ViewButton(1)->isChecked(), before);
    EXPECT_EQ(runs, 2);
    // Button keys are compared with their letter case.
    form->TbView_ButtonClick("Alt");
    EXPECT_EQ(runs, 2);
    // A command that does not exist yet does nothing.
    EXPECT_NO_THROW(Menu("mnuOpen")->trigger());
}

TEST_F(Form1Test, ToolbarsHoldEveryButtonInOrder) {
    const auto main = form->Bars->Keys(ToolbarId::Main);
    const auto view = form->Bars->Keys(ToolbarId::View);
    const auto move = form->Bars->Keys(ToolbarId::Move);
    EXPECT_EQ(main.front(), "copen");
    EXPECT_EQ(main.back(), "info");
    // Thirty view buttons, numbered 1 to 30 for ViewButton; the rows spot-check numbers against
    // keys.
    EXPECT_EQ(view.size(), 30u);
    const std::pair<int, const char*> numbered[] = {{1, "alt"},     {5, "milky"},   {14, "deepsky"},
                                                    {17, "planet"}, {23, "bnd"},    {27, "ecnameold"},
                                                    {30, "ecconfig"}};
    for (const auto& [number, key] : numbered) EXPECT_EQ(ViewButton(number)->objectName().toStdString(), key);
    EXPECT_EQ(move.front(), "north");
    EXPECT_EQ(move.back(), "config");
    EXPECT_EQ(form->Bars->Button(ToolbarId::Move, "minush")->toolTip().toStdString(), "-1 시간 구간");
    EXPECT_EQ(form->Bars->Button(ToolbarId::Main, "today")->toolTip().toStdString(), "오늘의 천문현상");
}

TEST_F(Form1Test, MenuCaptionsAndShortcuts) {
    struct Row {
        const char* name;
        int index;
        const char* caption;
        const char* shortcut;
    };
    // The index picks one item of a group, as with "mnuDirect" 4. An empty shortcut means the item
    // has none, since an empty QKeySequence prints as an empty string.
    const Row rows[] = {{"mnuOpen", 0, "zu 열기(&L)", "Ctrl+L"},
                        {"mnuPSave", 0, "그림으로 저장(&S)", "Ctrl+Y"},
                        {"mnuZooms", 1, "축소(&U)", "Shift+Del"},
                        {"mnuNotRot", 0, "zu 회전 취소", "Alt+Backspace"},
                        {"mnuDirect", 4, "천정(&Z)", "Ctrl+Z"},
                        {"mnuStar", 0, "별 그리기", "Ctrl+F11"},
                        {"mnuTimeControll", 5, "-1 분", "F8"},
                        {"mnuInverse", 0, "역행(&I)", "Ctrl+Ins"},
                        {"mnuInterval", 12, "일출몰/박명 시간에 맞추기", ""},
                        {"mnuToday", 0, "오늘의 천문 현상(&A)", "F2"},
                        {"mnuCFilter", 0, "별자리 설정", "Ctrl+C"},
                        {"mnuSpcTime", 10, "자정(24 시 = 익일 0 시)", ""},
                        {"mnuTrack", 0, "좌표 고정", ""}};
    for (const Row& row : rows) {
        QAction* action = Menu(row.name, row.index);
        // ASSERT stops the row on a missing item before the lines below would use a null action.
        ASSERT_NE(action, nullptr) << row.name;
        EXPECT_EQ(action->text().toStdString(), row.caption);
        EXPECT_EQ(action->shortcut().toString().toStdString(), row.shortcut) << row.name;
    }
    EXPECT_TRUE(Menu("mnuInterval", 3)->isChecked());
    EXPECT_NE(form->Menus->Menu("mnuMRight"), nullptr);
    EXPECT_NE(form->Menus->Menu("mnuAni"), nullptr);
}

TEST_F(Form1Test, EveryMenuItemRunsACommand) {
    // The separator and the submenu of the pop-up carry no command.
    const std::set<std::string> without = {"mnusperate", "mnuObjTime"};
    // Each action is keyed by name and index, and only the name is looked up among the commands,
    // so one command serves a whole group.
    for (const auto& [id, action] : form->Menus->Actions()) {
        if (without.count(id.first)) continue;
        EXPECT_TRUE(form->Commands.Has(id.first)) << id.first << " " << id.second;
    }
}

TEST_F(Form1Test, AChartAreaWithoutPixelsIsNotDrawn) {
    for (const QSize size : {QSize(0, 300), QSize(300, 0), QSize(0, 0)}) {
        form->Picture1->setGeometry(0, 0, size.width(), size.height());
        // What the last drawing left: a drawing would replace it.
        chart::Chart().ScreenObjects = {{5, 6, chart::PlanetKey(3)}};
        const std::int64_t count = AppState().DrawCount;
        S().ViewFOV = 30;
        form->SetMapBox();
        // The planted object surviving alone shows that no drawing ran for this size.
        ASSERT_EQ(chart::Chart().ScreenObjects.size(), 1u) << size.width() << "x" << size.height();
        EXPECT_EQ(chart::Chart().ScreenObjects[0].X, 5);
        // The rest of the redraw goes on.
        EXPECT_EQ(AppState().DrawCount, count + 1);
        EXPECT_EQ(form->Panel(3).toStdString(), "시야: 30.0°");
        EXPECT_EQ(form->ProgressBar1->value(), 1610);
    }
}

TEST_F(Form1Test, ChartStartsBelowAndRightOfTheToolbars) {
    S().ShowToolBar = true;
    form->Form_Resize();
    // The move toolbar runs down the left, so the chart starts at its width, and two main-toolbar
    // heights down from the top.
    EXPECT_EQ(form->Picture1->x(), form->Bars->TbMove->width());
    EXPECT_EQ(form->Picture1->y(), 2 * form->Bars->TbMain->height());
    EXPECT_GT(form->Picture1->y(), 0);
    EXPECT_EQ(form->Picture1->x() + form->Picture1->width(), form->Client()->width());
    EXPECT_TRUE(form->Picture2->isVisible());

    S().ShowToolBar = false;
    form->Form_Resize();
    // Without toolbars, the chart fills the whole client area and the indicator is hidden with
    // them.
    EXPECT_EQ(form->Picture1->pos(), QPoint(0, 0));
    EXPECT_EQ(form->Picture1->size(), form->Client()->size());
    EXPECT_FALSE(form->Bars->TbMain->isVisible());
    EXPECT_FALSE(form->Picture2->isVisible());
}

TEST_F(Form1Test, ZoomIndicatorNeverCoversAViewButton) {
    S().ShowToolBar = true;
    // A window made as small as the designed 543 x 520 is too narrow for the
    // whole view toolbar.
    for (const QSize size : {QSize(543, 520), QSize(1400, 650), QSize(700, 500)}) {
        form->resize(size);
        // Processing events lets the window take its new size before Form_Resize reads it.
        QCoreApplication::processEvents();
        form->Form_Resize();
        QToolBar* view = form->Bars->TbView;
        const QRect indicator = form->Picture2->geometry();
        EXPECT_TRUE(form->Picture2->isVisible());
        EXPECT_LE(indicator.right(), form->Client()->width()) << size.width();
        int shown_buttons = 0;
        for (int number = 1; number <= form->Bars->ViewItemCount(); ++number) {
            // A button moved into the toolbar's extension menu has no visible widget, so it cannot
            // be covered and is skipped.
            QWidget* button = view->widgetForAction(form->Bars->ViewItem(number));
            if (!button || !button->isVisible()) continue;
            ++shown_buttons;
            // Button geometry is relative to the toolbar; adding the toolbar's position brings it
            // into the same client coordinates as the indicator.
            const QRect on_client = button->geometry().translated(view->pos());
            EXPECT_FALSE(on_client.intersects(indicator)) << size.width() << " button " << number;
        }
        // More than five buttons must still show, so the check cannot pass by having every button
        // hidden.
        EXPECT_GT(shown_buttons, 5) << size.width();
    }
}

// At the size a first start opens with, no toolbar button waits in an
// extension menu, the zoom indicator covers none, and the field of view and
// the magnitude limit (or the work in progress) show whole in the status bar.
TEST_F(Form1Test, TheFirstStartSizeShowsEveryButtonAndTheWholeStatus) {
    S().ShowToolBar = true;
    // The window is asked for its own size, which must be wider than the designed 543 pixels that
    // the previous test found too narrow.
    const QSize size = form->SizeShowingEveryButton();
    EXPECT_GT(size.width(), 543);
    form->resize(size);
    QCoreApplication::processEvents();
    // If the window system does not grant the size, the checks below would test another layout, so
    // the test stops.
    ASSERT_EQ(form->size(), size);
    const QRect indicator = form->Picture2->geometry();
    const std::pair<ToolbarId, QToolBar*> bars[] = {{ToolbarId::Main, form->Bars->TbMain},
                                                    {ToolbarId::View, form->Bars->TbView},
                                                    {ToolbarId::Move, form->Bars->TbMove}};
    for (const auto& [id, bar] : bars) {
        for (const std::string& key : form->Bars->Keys(id)) {
            if (key == "-") continue;
            QWidget* button = bar->widgetForAction(form->Bars->Button(id, key));
            ASSERT_NE(button, nullptr) << key;
            EXPECT_TRUE(button->isVisible()) << bar->objectName().toStdString() << " " << key;
            if (id == ToolbarId::View) {
                EXPECT_FALSE(button->geometry().translated(bar->pos()).intersects(indicator)) << key;
            }
        }
    }
    EXPECT_LE(indicator.right(), form->Client()->width());

    form->SetMapBox();
    // The empty text keeps what the redraw wrote to panel 4. The second pass writes the longer
    // progress text, and both must fit.
    for (const QString& text : {QString(), QString::fromUtf8("세차운동 및 고유운동 계산 중...")}) {
        if (!text.isEmpty()) form->SetPanel(4, text);
        QCoreApplication::processEvents();
        for (const char* name : {"StBarPanel3", "StBarPanel4"}) {
            const QLabel* panel = form->findChild<QLabel*>(name);
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->text().isEmpty()) << name;
            // The label's content width must hold the text's whole advance, so no part is cut at
            // the panel's edge.
            EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
                << name << " " << panel->text().toStdString();
        }
    }
}

TEST(StoredWindowSize, UnusableSizesFallBackAndHugeOnesFitTheScreen) {
    const QSize screen(1280, 800);
    struct Row {
        std::int32_t fwidth, fheight;
        QSize available, expected;
    };
    // Stored values are divided by 15 into pixels: 9600 x 7200 gives 640 x 480, which fits. 9600 x
    // 1500 gives a height of 100 and 15 gives a width of 1, and these fall back as negative or
    // zero values do. 30000 x 9000 gives 2000 x 600, cut to the screen's 1280 width. With an empty
    // free area nothing is cut, so 2147483647 / 15 = 143165576 remains.
    const Row rows[] = {
        {9600, 7200, screen, {640, 480}},
        {8145, 7800, screen, {543, 520}},
        // Designed size for what no window can use.
        {-100, 7800, screen, {543, 520}},
        {0, 0, screen, {543, 520}},
        {15, 7800, screen, {543, 520}},
        {9600, 1500, screen, {543, 520}},
        // Cut to the free area of the screen.
        {2147483647, 2147483647, screen, {1280, 800}},
        {30000, 9000, screen, {1280, 600}},
        {2147483647, 9000, QSize(), {143165576, 600}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StoredWindowSize(row.fwidth, row.fheight, row.available), row.expected)
            << row.fwidth << " x " << row.fheight;
    }
}

TEST_F(Form1Test, AStoredSizeBeyondTheScreenOpensWithinIt) {
    // A chart surface of the stored 143165576 x 143165576 pixels cannot be
    // allocated.
    S().fstate = 0;
    // The largest 32-bit values, which as pixels would be 143165576 each.
    S().fwidth = 2147483647;
    S().fheight = 2147483647;
    // A second window, apart from the fixture's, opens from the stored state alone:
    // ApplyStoredWindowState reads it before ShowAsStored shows the window.
    Form1 other;
    other.ApplyStoredWindowState();
    other.ShowAsStored();
    QCoreApplication::processEvents();
    // The frame too: title bar and borders come on top of the stored size.
    // On a desktop the frame is known once the window manager has framed
    // the window, and read from the window system (Qt's record of it may be
    // a step of framing).
    platform::WaitFramed(other);
    const QRect frame = platform::FrameOf(other);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.width() << " x " << frame.height();
    // The chart keeps a nonzero width inside the shrunken window.
    EXPECT_GT(other.Picture1->width(), 0);
}

TEST_F(Form1Test, KeyQFollowsTheClockWithSeconds) {
    S().RealTimeMode = false;
    // Q switches real time on and takes the test clock's time, which reads 7 min 45 s past the
    // fixed time the fixture set.
    Key(Qt::Key_Q);
    EXPECT_TRUE(S().RealTimeMode);
    EXPECT_EQ(S().CurrentJD, astro::DateToJD(2024, 3, 15, 21, 7, 45));
    p.env.clock.Set(2024, 3, 15, 22, 0, 0);
    // After the test moves the clock on, a second Q only leaves real time: the time stays at what
    // the first press took and does not take the new reading.
    Key(Qt::Key_Q);
    EXPECT_FALSE(S().RealTimeMode);
    EXPECT_EQ(S().CurrentJD, astro::DateToJD(2024, 3, 15, 21, 7, 45));
}

TEST_F(Form1Test, PlusAndMinusKeysZoom) {
    struct Row {
        int key;
        Qt::KeyboardModifiers modifiers;
        double fov;
    };
    // Plus, equal and keypad plus divide the field by 1.5 (60 to 40); minus and keypad minus
    // multiply it by 1.5 (60 to 90); another key, such as A, leaves 60.
    const Row rows[] = {{Qt::Key_Plus, Qt::NoModifier, 40},  {Qt::Key_Equal, Qt::NoModifier, 40},
                        {Qt::Key_Plus, Qt::KeypadModifier, 40}, {Qt::Key_Minus, Qt::NoModifier, 90},
                        {Qt::Key_Minus, Qt::KeypadModifier, 90}, {Qt::Key_A, Qt::NoModifier, 60}};
    for (const Row& row : rows) {
        S().ViewFOV = 60;
        Key(row.key, row.modifiers);
        EXPECT_DOUBLE_EQ(S().ViewFOV, row.fov) << row.key;
    }
}

TEST_F(Form1Test, WheelZoomsOverTheChartOnlyAndByWholeNotches) {
    S().ViewFOV = 60;
    Wheel(form->Picture1, 120);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 40);
    // One notch back out: 40 times 1.5 returns to 60.
    Wheel(form->Picture1, -120);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 60);
    Wheel(form->Bars->TbMain, 120);
    Wheel(form->Bars->TbMove, 120);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 60);
    // Three quarter notches add up to 90 of the 120 a step needs, so nothing happens yet; the
    // fourth completes the notch and zooms once, to 40.
    for (int i = 0; i < 3; ++i) Wheel(form->Picture1, 30);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 60);
    Wheel(form->Picture1, 30);
    EXPECT_DOUBLE_EQ(S().ViewFOV, 40);
}

TEST_F(Form1Test, RealTimeTickActsOnlyInRealTimeMode) {
    const double jd = S().CurrentJD;
    S().RealTimeMode = false;
    form->Timer3_Timer();
    EXPECT_EQ(S().CurrentJD, jd);
    S().RealTimeMode = true;
    const std::int64_t count = AppState().DrawCount;
    form->Timer3_Timer();
    // In real time the tick takes the clock's time, the same 7 min 45 s past the fixed time, and
    // redraws once.
    EXPECT_EQ(S().CurrentJD, astro::DateToJD(2024, 3, 15, 21, 7, 45));
    EXPECT_EQ(AppState().DrawCount, count + 1);
}

TEST_F(Form1Test, AnimationTickStepsByTheIntervalInItsDirection) {
    S().RealTimeMode = false;
    const double jd = S().CurrentJD;
    AppState().TimeStep = 1.0 / 24;
    form->Timer1_Timer();
    EXPECT_NEAR(S().CurrentJD, jd + 1.0 / 24, 1e-9);
    // Checking the inverse item reverses the step, so one forward tick and two backward ticks end
    // one hour before the start.
    Menu("mnuInverse")->setChecked(true);
    form->Timer1_Timer();
    form->Timer1_Timer();
    EXPECT_NEAR(S().CurrentJD, jd - 1.0 / 24, 1e-9);
}

TEST_F(Form1Test, MagnitudeButtonsStepTheLimitOffset) {
    S().MagControl = 0;
    form->TbView_ButtonClick("magplus");
    form->TbView_ButtonClick("magplus");
    form->TbView_ButtonClick("magminus");
    // Two steps up and one down leave one step, so each click moves the offset by 0.5.
    EXPECT_FLOAT_EQ(S().MagControl, 0.5f);
}

TEST_F(Form1Test, ATrackedKeyThatNoLongerResolvesEndsTracking) {
    form->TrackOn = 1;
    // The key is expected not to resolve, so the redraw must drop tracking and still count as a
    // drawing.
    form->TrackKey = "C12345";
    const std::int64_t count = AppState().DrawCount;
    form->SetMapBox();
    EXPECT_EQ(form->TrackOn, 0);
    EXPECT_EQ(AppState().DrawCount, count + 1);
}

TEST_F(Form1Test, TrackingCentresOnThePlanet) {
    S().ViewCoordSys = "e";
    form->TrackOn = 1;
    // "P0" is the first entry of the planet table, whose name the info window is expected to show.
    form->TrackKey = "P0";
    form->SetMapBox();
    EXPECT_EQ(form->TrackOn, 1);
    const astro::PlanetRecord& sun = astro::Planets().PlanetTable[0];
    // The centre is expected at the entry's topocentric right ascension and declination, each plus
    // 0.0001, in the equatorial system chosen above.
    EXPECT_NEAR(S().ViewCenterX, sun.TopoRA + 0.0001, 1e-9);
    EXPECT_NEAR(S().ViewCenterY, sun.TopoDec + 0.0001, 1e-9);
    EXPECT_EQ(form->InfoWindow()->findChild<QLabel*>("Label2_7")->text().toStdString(), "해");
}

TEST_F(Form1Test, AnErrorInACommandIsShownAndTheWindowGoesOn) {
    // A command that changed the view and then failed.
    form->Commands.Add("mnuEcl", [](Form1& f, int) {
        f.TrackOn = 1;
        skydata::CurrentSettings().ViewFOV = 5;
        skydata::CurrentSettings().viewecl = !skydata::CurrentSettings().viewecl;
        throw platform::RunTimeError("시험 오류");
    });
    const double fov = S().ViewFOV;
    const bool ecliptic = S().viewecl;
    Menu("mnuEcl")->trigger();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text, "시험 오류");
    // The field of view and the ecliptic switch are expected as they were before the command, with
    // tracking off.
    EXPECT_EQ(S().ViewFOV, fov);
    EXPECT_EQ(S().viewecl, ecliptic);
    EXPECT_EQ(form->TrackOn, 0);
    // A later key still zooms, so the window goes on handling input after the error.
    Key(Qt::Key_Plus);
    EXPECT_LT(S().ViewFOV, fov);
}

TEST_F(Form1Test, ViewDropDownsOpenTheirSubmenusBelowTheButton) {
    // Each drop-down records one pop-up. The first is checked by its first item and the second by
    // its default item.
    form->TbView_ButtonClick("atmoeff");
    form->TbMove_ButtonClick("timecontrol");
    ASSERT_EQ(p.env.popups.shown.size(), 2u);
    EXPECT_EQ(p.env.popups.shown[0].items.front(), "대기 소광 효과");
    EXPECT_EQ(p.env.popups.shown[1].default_item, "지금 시각으로(N)");
}

}  // namespace
}  // namespace zu
