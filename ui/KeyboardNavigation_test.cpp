// Return on a list row does what a double click does, and neither the
// window's default button bound to Return nor a dialog's default button
// takes that Return as well; a list reached by Tab starts from a chosen row.
#include "ui/KeyboardNavigation.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "platform/QtTestApp.h"
#include "platform/WindowPlacement.h"
#include "ui/KeyTestSupport.h"
#include "ui/ToolControls.h"

namespace ui {
namespace {

// A window with a list of three rows whose double click counts, and a
// default button that counts its clicks.
struct ListWindow : test::DefaultButtonWindow {
    explicit ListWindow(bool dialog) : DefaultButtonWindow(dialog) {
        list = new QListWidget(window.get());
        list->addItems({"하나", "둘", "셋"});
        layout->addWidget(list);
        ActOnRow(*list, [this] { acted_rows.push_back(list->currentRow()); });
        AddButtonAndShow();
        list->setFocus(Qt::TabFocusReason);
    }
    void DoubleClick(int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QWidget* viewport = list->viewport();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }

    QListWidget* list = nullptr;
    std::vector<int> acted_rows;
};

TEST(ActOnRow, ReturnOnAChosenRowActsOnItAndNothingElse) {
    struct Case {
        const char* name;
        bool dialog;
        int downs;  // Down presses before the key
        int key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> acted_rows;
        int clicks;  // of the default button
    } cases[] = {
        {"tool window, row chosen", false, 2, Qt::Key_Return, Qt::NoModifier, {2}, 0},
        {"tool window, keypad Enter", false, 1, Qt::Key_Enter, Qt::KeypadModifier, {1}, 0},
        {"tool window, no row chosen", false, 0, Qt::Key_Return, Qt::NoModifier, {}, 1},
        {"dialog, row chosen", true, 3, Qt::Key_Return, Qt::NoModifier, {2}, 0},
        {"dialog, no row chosen", true, 0, Qt::Key_Return, Qt::NoModifier, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListWindow w(c.dialog);
        // The focus gives the list a current row (the first), not yet a
        // chosen one; each Down moves one row on and chooses it.
        for (int k = 0; k < c.downs; ++k) platform::PressWindowKey(*w.window, Qt::Key_Down);
        platform::PressWindowKey(*w.window, c.key, {}, c.modifiers);
        EXPECT_EQ(w.acted_rows, c.acted_rows);
        EXPECT_EQ(w.clicks, c.clicks);
        EXPECT_TRUE(w.window->isVisible());
    }
}

TEST(ActOnRow, DoubleClickActsOnTheRowClicked) {
    for (const bool dialog : {false, true}) {
        ListWindow w(dialog);
        w.DoubleClick(2);
        EXPECT_EQ(w.acted_rows, std::vector<int>{2}) << dialog;
        EXPECT_EQ(w.clicks, 0) << dialog;
    }
}

// The keys that move through a list do what a click on the row reached does;
// the list's first current row (its focus, its filling) and the mouse's own
// clicks are not theirs.
TEST(ClickOnKeys, EachMoveByKeysShowsTheRowReached) {
    ListWindow w(false);
    std::vector<int> shown;
    ClickOnKeys(*w.list, [&] {
        shown.push_back(w.list->currentRow());
        EXPECT_TRUE(platform::KeysStayWhereTheyAre::InForce()) << "a window shown here would take the keys";
    });
    for (const int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home})
        platform::PressWindowKey(*w.window, key);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1, 2, 0}));
    EXPECT_FALSE(platform::KeysStayWhereTheyAre::InForce());

    // Filled again: the first row made current is not a move.
    shown.clear();
    w.list->clear();
    w.list->addItems({"가", "나"});
    w.list->setCurrentRow(0);
    EXPECT_TRUE(shown.empty());

    // A press of the mouse on the other row: the window's click handles it.
    platform::ClickWindowAt(*w.list->viewport(), w.list->visualItemRect(w.list->item(1)).center());
    EXPECT_EQ(w.list->currentRow(), 1);
    EXPECT_TRUE(shown.empty());
}

// A list between a text box and the window's button, reached by Tab from
// the box or by Shift+Tab from the button, whose row chosen on the way in
// counts what a click on it shows.
struct TabToListWindow : test::DefaultButtonWindow {
    // `preferred`: the row the window would have chosen first; -1 none.
    explicit TabToListWindow(const QStringList& rows, int preferred = -1) : DefaultButtonWindow(false) {
        box = Named(new QLineEdit(window.get()), "box");
        layout->addWidget(box);
        list = Named(new QListWidget(window.get()), "list");
        list->addItems(rows);
        layout->addWidget(list);
        ChooseRowOnTab(
            *list,
            [this] {
                acted_rows.push_back(list->currentRow());
                EXPECT_TRUE(platform::KeysStayWhereTheyAre::InForce()) << "a window shown here would take the keys";
            },
            [preferred] { return preferred; });
        AddButtonAndShow();
    }
    int ChosenRow() const {
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        return chosen.size() == 1 ? list->row(chosen.front()) : -1;
    }

    QLineEdit* box = nullptr;
    QListWidget* list = nullptr;
    std::vector<int> acted_rows;
};

TEST(ChooseRowOnTab, AListReachedByTabStartsFromAChosenRow) {
    enum class Before { Nothing, Current, Chosen };
    const struct Case {
        const char* name;
        Before before;
        int before_row;
        bool backwards;  // Shift+Tab from the button
        int chosen;      // the row chosen once the list has the focus
        std::vector<int> acted_rows;
        int preferred = -1;  // the row the window would have chosen first
    } cases[] = {
        {"nothing current, Tab", Before::Nothing, -1, false, 0, {0}},
        {"nothing current, Shift+Tab", Before::Nothing, -1, true, 0, {0}},
        {"a current row not chosen", Before::Current, 1, false, 1, {1}},
        {"a row chosen already", Before::Chosen, 1, false, 1, {}},
        {"a preferred row, Tab", Before::Nothing, -1, false, 2, {2}, 2},
        {"a preferred row, Shift+Tab", Before::Nothing, -1, true, 2, {2}, 2},
        {"a preferred row over the current one", Before::Current, 1, false, 2, {2}, 2},
        {"a row chosen already over the preferred one", Before::Chosen, 1, false, 1, {}, 2},
        {"a preferred row the list lacks", Before::Nothing, -1, false, 0, {0}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabToListWindow w({"하나", "둘", "셋", "넷"}, c.preferred);
        if (c.before == Before::Current) w.list->setCurrentRow(c.before_row, QItemSelectionModel::NoUpdate);
        if (c.before == Before::Chosen) w.list->setCurrentRow(c.before_row);
        QWidget* from = c.backwards ? static_cast<QWidget*>(w.button) : w.box;
        from->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        platform::PressWindowKey(*w.window, Qt::Key_Tab, {}, c.backwards ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.list);
        EXPECT_EQ(w.list->currentRow(), c.chosen);
        EXPECT_EQ(w.ChosenRow(), c.chosen);
        EXPECT_EQ(w.acted_rows, c.acted_rows);
        EXPECT_FALSE(platform::KeysStayWhereTheyAre::InForce());

        // The keys go on from the row chosen.
        platform::PressWindowKey(*w.window, Qt::Key_Down);
        EXPECT_EQ(w.ChosenRow(), c.chosen + 1);
    }
}

// The mouse's focus is the click's to handle, and an empty list has no row
// to choose.
TEST(ChooseRowOnTab, NoRowChosenByTheMouseOrInAnEmptyList) {
    TabToListWindow w({"하나", "둘"});
    w.list->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.ChosenRow(), -1);
    EXPECT_TRUE(w.acted_rows.empty());

    TabToListWindow empty({});
    empty.box->setFocus(Qt::OtherFocusReason);
    platform::PressWindowKey(*empty.window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), empty.list);
    EXPECT_EQ(empty.list->currentRow(), -1);
    EXPECT_TRUE(empty.acted_rows.empty());
}

// Return in a text box over a list chooses a row as Tab into the list does,
// before the window's default button acts: a tool window's, bound to Return,
// and a dialog's own. The row the window prefers comes first; an empty list
// tells the window that nothing was there to choose.
TEST(ChooseRowOnReturn, ReturnInTheBoxChoosesARowBeforeTheDefaultButtonActs) {
    enum class Before { Nothing, Current, Chosen };
    constexpr int kNoPreference = -2;
    const struct Case {
        const char* name;
        QStringList rows;
        Before before;
        int before_row;
        int preferred;  // the window's preferred row; kNoPreference: no window's choice
        int chosen;     // the row chosen when the button acts; -1 none
    } cases[] = {
        {"nothing current", {"하나", "둘", "셋"}, Before::Nothing, -1, kNoPreference, 0},
        {"a current row not chosen", {"하나", "둘", "셋"}, Before::Current, 1, kNoPreference, 1},
        {"a row chosen already", {"하나", "둘", "셋"}, Before::Chosen, 2, kNoPreference, 2},
        {"an empty list", {}, Before::Nothing, -1, kNoPreference, -1},
        {"a preferred row", {"하나", "둘", "셋"}, Before::Nothing, -1, 2, 2},
        {"a preferred row over the current one", {"하나", "둘", "셋"}, Before::Current, 1, 2, 2},
        {"a row chosen already over the preferred one", {"하나", "둘", "셋"}, Before::Chosen, 0, 2, 0},
        {"none preferred", {"하나", "둘", "셋"}, Before::Nothing, -1, -1, 0},
        {"a preferred row the list lacks", {"하나", "둘", "셋"}, Before::Nothing, -1, 7, 0},
        {"an empty list, none preferred", {}, Before::Nothing, -1, -1, -1},
    };
    for (const bool dialog : {false, true}) {
        for (const Case& c : cases) {
            for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
                SCOPED_TRACE(std::string(dialog ? "dialog, " : "tool window, ") + c.name +
                             (key == Qt::Key_Enter ? ", Enter" : ", Return"));
                test::DefaultButtonWindow w(dialog);
                auto* box = new QLineEdit(w.window.get());
                w.layout->addWidget(box);
                auto* list = new QListWidget(w.window.get());
                list->addItems(c.rows);
                w.layout->addWidget(list);
                int nothing_there = 0;
                if (c.preferred == kNoPreference) {
                    ChooseRowOnReturn(*box, *list);
                } else {
                    ChooseRowOnReturn(*box, *list, {}, [&c] { return c.preferred; }, [&] { ++nothing_there; });
                }
                if (c.before == Before::Current) list->setCurrentRow(c.before_row, QItemSelectionModel::NoUpdate);
                if (c.before == Before::Chosen) list->setCurrentRow(c.before_row);
                w.AddButtonAndShow();
                std::vector<int> chosen_at_click;
                QObject::connect(w.button, &QPushButton::clicked, [&] {
                    const QList<QListWidgetItem*> chosen = list->selectedItems();
                    chosen_at_click.push_back(chosen.size() == 1 ? list->row(chosen.front()) : -1);
                });
                box->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                platform::PressWindowKey(*w.window, key);
                EXPECT_EQ(chosen_at_click, std::vector<int>{c.chosen});
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(nothing_there > 0, c.preferred != kNoPreference && c.rows.isEmpty()) << nothing_there;
            }
        }
    }
}

}  // namespace
}  // namespace ui
