// Every stop of Tab in zu's tool windows shows where the focus is, the
// focus a window opens with too, and no stop is a label, unless the label
// acts as a button and tells assistive tools so. Wherever the focus goes,
// in these windows and in the main window, no container of the window
// (splitter, stack, layout, tool bar) gains a child.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "platform/QtTestApp.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/main/MainWindowTestSupport.h"
#include "zu/core/ProgramLoad.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"

namespace zu {
namespace {

std::string Name(const QWidget* w) {
    const QString name = w->objectName();
    return name.isEmpty() ? std::string(w->metaObject()->className()) : name.toStdString();
}

// A caption or a help text, which Tab passes over; a label that acts as a
// button is a control.
bool IsText(QWidget* w) {
    if (!qobject_cast<QLabel*>(w)) return false;
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(w);
    return !seen || seen->role() != QAccessible::Button;
}

TEST(FocusStops, EveryToolWindow) {
    test::ProgramEnv p;
    RecordingChartHost host;
    test::WriteSettingsFile(p.user.path() / "Default.cfg", {{"synctime", "false"}, {"jd", " 2460390.375"}});
    LoadProgramState(p.env.folders.program);
    auto owner = std::make_unique<QWidget>();
    owner->show();
    for (int n = 0; n < kToolWindowCount; ++n) {
        const auto id = static_cast<ToolWindowId>(n);
        const std::string window_name = SpecOf(id).name;
        ResetToolWindows();
        QWidget& window = ShowToolWindow(id, owner.get());
        platform::ShowActive(window);
        const std::vector<platform::ContainerHolding> held = platform::ContainersOf(window);
        QWidget* opening = QApplication::focusWidget();
        ASSERT_NE(opening, nullptr) << window_name;
        const platform::FocusShown opened = platform::FocusMarkOf(*opening);
        EXPECT_GE(opened.changed, opened.needed) << window_name << " opens on " << Name(opening);
        for (QWidget* stop : platform::TabRound(*opening)) {
            const std::string where = window_name + ": " + Name(stop);
            EXPECT_FALSE(IsText(stop)) << where;
            const platform::FocusShown shown = platform::FocusMarkOf(*stop);
            EXPECT_GE(shown.changed, shown.needed) << where;
            EXPECT_EQ(platform::ContainersGrown(held, window), std::vector<std::string>()) << where;
        }
        // Closed, hidden or gone as its kind is, it takes what it holds along.
        QPointer<QWidget> closing = &window;
        window.close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (closing) {
            EXPECT_EQ(platform::ContainersGrown(held, *closing), std::vector<std::string>()) << window_name;
        }
    }
    ResetToolWindows();
}

// The main window: Tab once round (the chart takes the focus unmarked), its
// tool bars and layouts keep what they hold; then it closes.
TEST(FocusStops, TheMainWindowKeepsItsContainers) {
    test::ProgramEnv p;
    auto form = test::ShownMainWindow();
    const std::vector<platform::ContainerHolding> held = platform::ContainersOf(*form);
    form->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> stops = platform::TabRound(*form);
    EXPECT_FALSE(stops.empty());
    for (QWidget* stop : stops)
        EXPECT_EQ(platform::ContainersGrown(held, *form), std::vector<std::string>()) << Name(stop);
    form->close();
    platform::TakeBackApplicationExit();
    EXPECT_EQ(platform::ContainersGrown(held, *form), std::vector<std::string>());
}

}  // namespace
}  // namespace zu
