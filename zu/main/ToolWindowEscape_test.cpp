// Every window the sky chart opens beside itself, opened as the user opens
// it: Escape closes it, and Return on the control it opens with clicks its
// default button, or nothing where it has none.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/KeyTestSupport.h"
#include "zu/almanac/FrmCon.h"
#include "zu/core/ProgramLoad.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/main/Form1.h"
#include "zu/search/FindWindow.h"
#include "zu/search/InfoWindows.h"

namespace zu {
namespace {

struct WindowCase {
    const char* name;     // the window's Qt object name
    const char* command;  // the menu command that opens it
    int index;            // the command's index in its menu array
    // The button Return clicks; none when empty.
    const char* default_button;
    // What the user does in the window before Return, so that the default
    // button has something to do; may be empty.
    std::function<void(QWidget&)> prepare;
};

// A search of close approaches that finds one at once.
void QuickApproaches(QWidget& window) {
    dynamic_cast<FrmCon&>(window).Search = [](const almanac::ApproachRequest& request,
                                              const almanac::PlanetTableSource&, std::vector<double>& times,
                                              std::vector<std::string>& texts, platform::WorkProgress*) {
        times = {request.start_jd, 0};
        texts = {"목성, 토성 접근", ""};
        return almanac::ApproachSearchStatus::Done;
    };
}

// A star found by its number and chosen among the lines found.
void ChooseStar(QWidget& window) {
    auto& find = dynamic_cast<FrmFind&>(window);
    find.txtObjName->setText("7001");
    find.ListFind->setCurrentIndex(find.ListFind->model()->index(0, 0));
}

void ChooseConstellation(QWidget& window) { ASSERT_TRUE(dynamic_cast<FrmCInfo&>(window).ClickNode("EN206")); }

const std::vector<WindowCase>& Cases() {
    static const std::vector<WindowCase> cases = {
        {"FrmFind", "mnuFindConst", 0, "CmdFind", ChooseStar},
        {"FrmFindC", "mnuFindC", 0, "Command1_0", {}},
        {"FrmCInfo", "mnuCinfo", 0, "Command1_0", ChooseConstellation},
        {"FrmCFilter", "mnuCFilter", 0, "Command1", {}},
        // The chart's pop-up menu on a picked object.
        {"FrmInfo", "mnuObjList", 0, "", {}},
        {"FrmPInfo", "mnuSolarsys", 0, "Command1", {}},
        {"FrmObs", "mnuObs", 0, "CmdOK", {}},
        {"FrmSet", "mnuSet", 0, "CmdOK", {}},
        {"FrmTime", "mnuSetTime", 0, "CmdOK", {}},
        {"FrmAni", "mnuAniSet", 0, "CmdOKExt_0", {}},
        {"FrmPath", "mnuTrail", 0, "Command1_0", {}},
        {"FrmPoint", "mnuPoint", 0, "", {}},
        {"FrmDCal", "mnuDayCal", 0, "CmdOK", {}},
        {"Frm24julgi", "mnu24Julgi", 0, "", {}},
        {"FrmMoon", "mnuMoonTime", 0, "Command1", {}},
        {"frmToday", "mnuToday", 0, "", {}},
        {"FrmCon", "mnuFindCon", 0, "CmdFind", QuickApproaches},
        {"FrmLuniSolar", "mnuLuniSolar", 0, "CmdCalc", {}},
        {"FrmPrint", "mnyPrint", 0, "CmdPrint_0", {}},
        // The chart information window.
        {"Form2", "mnuMapInfo", 0, "", {}},
    };
    return cases;
}

class ToolWindowEscape : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToolWindows();
        skydata::CurrentSettings().CurrentJD = astro::DateToJD(2024, 3, 15, 21, 0, 0);
        // The constellations the constellation window lists.
        LoadProgramState(p.env.folders.program);
        form = std::make_unique<Form1>();
        form->resize(800, 600);
        form->show();
        QCoreApplication::processEvents();
        form->PickList[0] = "P4";
        form->Menus->Action("mnuObjList", 0)->setText(QString::fromUtf8("목성"));
    }
    void TearDown() override {
        ResetToolWindows();
        form.reset();
    }

    // The window the case's command opens, shown and active.
    QPointer<QWidget> Open(const WindowCase& c) {
        QAction* item = form->Menus->Action(c.command, c.index);
        if (!item) return nullptr;
        item->setVisible(true);
        item->setEnabled(true);
        const std::size_t before = p.env.windows.shown.size();
        item->trigger();
        if (p.env.windows.shown.size() != before + 1) return nullptr;
        QPointer<QWidget> window = p.env.windows.shown.back().window.data();
        if (window) ui::test::ShowActive(*window);
        return window;
    }

    // Closes what a case left open and lets it go.
    static void CloseLeftOpen(QPointer<QWidget>& window) {
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    test::ProgramEnv p;
    std::unique_ptr<Form1> form;
};

TEST_F(ToolWindowEscape, TheTableHasEveryToolWindow) {
    for (int i = 0; i < kToolWindowCount; ++i) {
        const std::string name = SpecOf(static_cast<ToolWindowId>(i)).name;
        bool found = false;
        for (const WindowCase& c : Cases()) found = found || name == c.name;
        EXPECT_TRUE(found) << name << " has no row";
    }
}

TEST_F(ToolWindowEscape, EscapeClosesEveryWindow) {
    for (const WindowCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> window = Open(c);
        ASSERT_TRUE(window) << c.command << " opened nothing";
        EXPECT_EQ(window->objectName().toStdString(), c.name);
        ASSERT_TRUE(window->isVisible());
        SCOPED_TRACE("focus on " + ui::test::NameOf(QApplication::focusWidget()));
        platform::PressWindowKey(*window, Qt::Key_Escape);
        EXPECT_TRUE(!window || !window->isVisible()) << "still open";
        CloseLeftOpen(window);
    }
}

TEST_F(ToolWindowEscape, ReturnOnTheOpeningFocusClicksTheDefaultButton) {
    for (const WindowCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> window = Open(c);
        ASSERT_TRUE(window) << c.command << " opened nothing";
        QWidget* focus = QApplication::focusWidget();
        SCOPED_TRACE("focus on " + ui::test::NameOf(focus));
        if (c.prepare) c.prepare(*window);
        if (focus) focus->setFocus();
        if (*c.default_button) {
            auto* button = window->findChild<QAbstractButton*>(c.default_button);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled()) << "nothing for the default button to do";
        }
        const std::vector<std::string> clicked = ui::test::ButtonsClickedBy(*window, Qt::Key_Return);
        const std::vector<std::string> expected =
            *c.default_button ? std::vector<std::string>{c.default_button} : std::vector<std::string>{};
        EXPECT_EQ(clicked, expected);
        p.env.messages.shown.clear();
        CloseLeftOpen(window);
    }
}

}  // namespace
}  // namespace zu
