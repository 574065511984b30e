// In every tool window whose default button takes Enter, each drop-down
// that is open takes Return as the choice of its item and Escape as closing
// itself: the window stays open, no button of it is pressed, nothing is
// applied.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/QtTestApp.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"

namespace zu {
namespace {

std::string Name(const QWidget& w) { return w.objectName().toStdString(); }

bool HasDefaultButton(const QWidget& window) {
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault()) return true;
    return false;
}

// The drop-downs of the window that can be opened, with the tab that shows
// each (-1: always shown).
struct DropDown {
    std::string name;
    int tab;
};

std::vector<DropDown> DropDowns(QWidget& window) {
    std::vector<DropDown> found;
    std::set<QComboBox*> seen;
    auto collect = [&](int tab) {
        for (QComboBox* combo : window.findChildren<QComboBox*>()) {
            if (seen.count(combo) || !combo->isVisible() || !combo->isEnabled() || combo->count() < 2) continue;
            seen.insert(combo);
            found.push_back({Name(*combo), tab});
        }
    };
    collect(-1);
    if (auto* tabs = window.findChild<QTabBar*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            collect(tab);
        }
    }
    return found;
}

// Makes usable what the window keeps disabled at first: the animation
// window's drop-downs serve the step by sunrise and twilight.
void Prepare(ToolWindowId id, QWidget& window) {
    if (id == ToolWindowId::FrmAni) window.findChild<QRadioButton*>("Option1_1")->click();
    QApplication::processEvents();
}

class DropDownKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        skydata::CurrentSettings().RealTimeMode = false;
        // The print window's printer box lists the printers and a PDF file.
        p.env.printing.printers = {"Office"};
        owner = std::make_unique<QWidget>();
        owner->show();
    }
    void TearDown() override {
        ResetToolWindows();
        owner.reset();
    }

    // The window freshly opened, showing the tab; every click of its
    // buttons counted in `clicks`.
    QWidget& Open(ToolWindowId id, int tab) {
        ResetToolWindows();
        QApplication::processEvents();
        QWidget& window = ShowToolWindow(id, owner.get());
        Prepare(id, window);
        if (tab >= 0) window.findChild<QTabBar*>()->setCurrentIndex(tab);
        platform::ShowActive(window);
        clicks.clear();
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            QObject::connect(button, &QAbstractButton::clicked, &window,
                             [this, name = Name(*button)] { clicks.push_back(name); });
        }
        return window;
    }

    // Opens the drop-down, chooses the next item (the one before at the
    // end) with the arrows and Return, opens it again and leaves it with
    // Escape.
    void CheckDropDown(ToolWindowId id, const DropDown& drop) {
        const std::string window_name = SpecOf(id).name;
        const std::string where = window_name + " " + drop.name;
        QWidget& window = Open(id, drop.tab);
        QPointer<QComboBox> combo = window.findChild<QComboBox*>(QString::fromStdString(drop.name));
        ASSERT_TRUE(combo) << where;
        combo->setFocus();
        const int first = combo->currentIndex();
        const bool down = first + 1 < combo->count();
        const int chosen = down ? first + 1 : first - 1;
        const std::size_t host_calls = host.calls.size();

        // The drop-down opened, an arrow, then `key`: the drop-down closes on
        // `chosen` and the window stays, its buttons untouched.
        const auto press_in_open = [&](int arrow, int key, const char* key_name) {
            combo->showPopup();
            QApplication::processEvents();
            ASSERT_TRUE(combo->view()->isVisible()) << where;
            platform::PressWindowKey(window, arrow);
            platform::PressWindowKey(window, key);
            ASSERT_EQ(FindToolWindow(id), &window) << where << ": " << key_name << " closed the window";
            EXPECT_TRUE(window.isVisible()) << where;
            EXPECT_FALSE(combo->view()->isVisible()) << where;
            EXPECT_EQ(combo->currentIndex(), chosen) << where;
            EXPECT_TRUE(clicks.empty()) << where << ": " << (clicks.empty() ? "" : clicks.front());
        };
        press_in_open(down ? Qt::Key_Down : Qt::Key_Up, Qt::Key_Return, "Return");
        // Choosing an item may redraw nothing and set nothing of the chart.
        for (std::size_t i = host_calls; i < host.calls.size(); ++i)
            EXPECT_NE(host.calls[i], "SetMapBox") << where;
        // Escape leaves the item chosen before the drop-down opened.
        press_in_open(down ? Qt::Key_Up : Qt::Key_Down, Qt::Key_Escape, "Escape");
    }

    test::ProgramEnv p;
    RecordingChartHost host;
    std::unique_ptr<QWidget> owner;
    std::vector<std::string> clicks;
};

TEST_F(DropDownKeysTest, AnOpenDropDownKeepsReturnAndEscape) {
    std::set<std::string> windows_checked;
    for (int n = 0; n < kToolWindowCount; ++n) {
        const auto id = static_cast<ToolWindowId>(n);
        const std::string window_name = SpecOf(id).name;
        QWidget& window = Open(id, -1);
        if (!HasDefaultButton(window)) continue;
        for (const DropDown& drop : DropDowns(window)) {
            CheckDropDown(id, drop);
            windows_checked.insert(window_name);
        }
    }
    // The era of the time window and the hemispheres of the site window
    // among them.
    for (const char* name : {"FrmTime", "FrmObs", "FrmFind", "FrmFindC", "FrmSet", "FrmAni", "FrmPath",
                             "FrmLuniSolar", "FrmPrint"})
        EXPECT_TRUE(windows_checked.count(name)) << name;
}

}  // namespace
}  // namespace zu
