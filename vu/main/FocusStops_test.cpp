// Every stop of Tab shows where the focus is, and no stop is a label or a
// help text: on each page of the calendar window and in each of its tool
// windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar/CalendarState.h"
#include "calendar/TimeBase.h"
#include "platform/QtTestApp.h"
#include "ui/ClickLabel.h"
#include "ui/KeyTestSupport.h"
#include "vu/grid/VuTestSupport.h"
#include "vu/grid/YearCycle.h"
#include "vu/main/Form1.h"
#include "vu/main/VuWidgets.h"
#include "vu/windows/Form2.h"
#include "vu/windows/Form3.h"
#include "vu/windows/Frm24julgi.h"
#include "vu/windows/FrmDCal.h"
#include "vu/windows/FrmMoon.h"
#include "vu/windows/FrmOne.h"

namespace vu {
namespace {

std::string Name(const QWidget* w) {
    const QString name = w->objectName();
    return name.isEmpty() ? std::string(w->metaObject()->className()) : name.toStdString();
}

// A text that is only read: a label (the home-page link and the font
// samples are buttons that look like labels), or a scroll area showing one
// whole (one with text out of sight is a view the keys scroll).
bool IsLabel(const QWidget* w) {
    if (dynamic_cast<const ui::ClickLabel*>(w)) return false;
    if (qobject_cast<const QLabel*>(w)) return true;
    const auto* area = qobject_cast<const QScrollArea*>(w);
    return area && qobject_cast<const QLabel*>(area->widget()) &&
           area->verticalScrollBar()->maximum() == area->verticalScrollBar()->minimum();
}

// Tab once round the window of `start`: no stop is a label, each shows the
// focus, no container of the window (splitter, stack, layout, tool bar)
// gains a child, and every caption that acts as a button in sight is a
// stop. Returns the stops.
std::vector<QWidget*> CheckTabRound(QWidget& start, const std::string& where) {
    platform::ShowActive(start);
    QWidget& window = *start.window();
    const std::vector<platform::ContainerHolding> held = platform::ContainersOf(window);
    start.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const std::vector<QWidget*> stops = platform::TabRound(start);
    EXPECT_GT(stops.size(), 1u) << where;
    for (QWidget* stop : stops) {
        const std::string name = where + ": " + Name(stop);
        EXPECT_FALSE(IsLabel(stop)) << name;
        const platform::FocusShown shown = platform::FocusMarkOf(*stop);
        EXPECT_GE(shown.changed, shown.needed) << name;
        EXPECT_EQ(platform::ContainersGrown(held, window), std::vector<std::string>()) << name;
    }
    // (A ClickLabel has no meta object of its own: findChildren would take
    // every label for one.)
    for (QLabel* label : start.window()->findChildren<QLabel*>()) {
        auto* caption = dynamic_cast<ui::ClickLabel*>(label);
        if (!caption || !caption->isVisible()) continue;
        EXPECT_NE(std::find(stops.begin(), stops.end(), caption), stops.end())
            << where << ": " << Name(caption) << " is passed over";
    }
    return stops;
}

TEST(VuFocusStops, EveryPageOfTheWindow) {
    test::VuEnv p;
    auto form = std::make_unique<Form1>();
    form->show();
    QApplication::processEvents();
    for (int page = 0; page < 4; ++page) {
        form->cmdTab_Click(page);
        QApplication::processEvents();
        const std::vector<QWidget*> stops = CheckTabRound(*form->cmdTab[static_cast<std::size_t>(page)],
                                                          "page " + std::to_string(page));
        if (page == 1) {
            // The help is read: from the last button of the editor Tab goes
            // on to the page buttons, at any size of the window.
            EXPECT_EQ(std::find(stops.begin(), stops.end(), form->HelpScroll), stops.end());
            const auto sort = std::find(stops.begin(), stops.end(), static_cast<QWidget*>(form->CmdSort));
            ASSERT_NE(sort, stops.end());
            ASSERT_NE(sort + 1, stops.end());
            EXPECT_EQ(*(sort + 1), static_cast<QWidget*>(form->cmdTab[0]));
        }
    }
    // At the smallest size the help scrolls, and is still passed by.
    form->resize(501, 401);
    form->cmdTab_Click(1);
    QApplication::processEvents();
    ASSERT_GT(form->HelpScroll->verticalScrollBar()->maximum(), 0);
    form->CmdSort->setFocus(Qt::TabFocusReason);
    platform::PressWindowKey(*form, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->cmdTab[0]);
}

// Each caption that acts as a button, the home-page link and the font
// samples, is reached by Tab from its page's button through the window's
// own focus chain, and Return there does what a click does.
TEST(VuFocusStops, CaptionButtonsAreReachedByTabAndActOnReturn) {
    test::VuEnv p;
    std::ofstream(p.env.folders.program / "README.html") << "<html></html>";
    auto form = std::make_unique<Form1>();
    form->show();
    QApplication::processEvents();
    const auto opened = [&p] { return p.env.shell.opened.size(); };
    const auto pickers = [&p] { return p.env.fonts.requests.size(); };
    struct Case {
        const char* name;
        int page;
        ui::ClickLabel* caption;
        std::function<std::size_t()> count;  // of what its action does
    };
    std::vector<Case> cases = {
        {"home-page link", 3, form->XpLink1, opened},
        {"weekday sample", 2, form->LBColor, pickers},
    };
    for (ui::ClickLabel* sample : form->LColor) cases.push_back({"sample", 2, sample, pickers});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + Name(c.caption));
        form->cmdTab_Click(c.page);
        QApplication::processEvents();
        const std::size_t before = c.count();
        ASSERT_TRUE(ui::test::TabTo(*form->cmdTab[static_cast<std::size_t>(c.page)], *c.caption));
        platform::PressWindowKey(*form, Qt::Key_Return);
        EXPECT_EQ(c.count(), before + 1);
        EXPECT_TRUE(p.env.messages.shown.empty());
    }
}

TEST(VuFocusStops, EveryToolWindow) {
    test::VuEnv p;
    calendar::CalendarState& state = calendar::Calendar();
    state.CalYear = 2024;
    calendar::UpdateSummerDays(state);
    PrepareDisplayedYear(state, 5);
    DetailJD() = calendar::JulianDay(2024, 5, 3, 12);
    std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> windows;
    windows.emplace_back("day details", std::make_unique<FrmDCal>());
    windows.emplace_back("Moon phases", std::make_unique<FrmMoon>(2024, 4));
    windows.emplace_back("solar terms", std::make_unique<Frm24julgi>());
    windows.emplace_back("converter", std::make_unique<Form2>());
    windows.emplace_back("table", std::make_unique<Form3>(5));
    windows.emplace_back("special days of the year", std::make_unique<FrmOne>(5));
    for (auto& [name, window] : windows) {
        window->show();
        QApplication::processEvents();
        QWidget* first = window->focusWidget() ? window->focusWidget() : window->nextInFocusChain();
        const std::vector<platform::ContainerHolding> held = platform::ContainersOf(*window);
        CheckTabRound(*first, name);
        window->close();
        QApplication::processEvents();
        EXPECT_EQ(platform::ContainersGrown(held, *window), std::vector<std::string>()) << name;
    }
    // Gone with what they hold.
    windows.clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace vu
