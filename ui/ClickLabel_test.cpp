// The caption that acts as a button: the keys do what the mouse buttons do,
// the mouse acts as the window asked (on press, or on release over the
// label), the focus comes by Tab and by a click and shows, and assistive
// tools see a button.
#include "ui/ClickLabel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "platform/QtTestApp.h"
#include "ui/KeyTestSupport.h"
#include "ui/ToolControls.h"

namespace ui {
namespace {

// A window with a box, a label that records what it was asked to do, and
// a default button that counts its clicks.
struct LabelWindow : test::DefaultButtonWindow {
    LabelWindow(bool dialog, bool right_action, ClickLabel::ClickOn click_on = ClickLabel::ClickOn::Press)
        : DefaultButtonWindow(dialog) {
        box = Named(new QLineEdit(window.get()), "box");
        layout->addWidget(box);
        label = Named(new ClickLabel(QStringLiteral("■ 밤"), window.get(), click_on), "label");
        layout->addWidget(label);
        label->clicked = [this] { acts.push_back("click"); };
        if (right_action) label->mouse_up = [this](int button) { acts.push_back("up " + std::to_string(button)); };
        AddButtonAndShow();
    }

    void Mouse(QEvent::Type type, Qt::MouseButton which, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(which);
        QMouseEvent event(type, QPointF(at), label->mapToGlobal(QPointF(at)), which, held, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    }

    QLineEdit* box = nullptr;
    ClickLabel* label = nullptr;
    std::vector<std::string> acts;
};

// Each key on a focused label does what its mouse button does there, and
// nothing else in the window: the default button stays still. A key that
// stands for the right button does nothing where that button does nothing.
TEST(ClickLabel, KeysDoWhatTheMouseButtonsDo) {
    const std::vector<std::string> left = {"click", "up 1"}, right = {"up 2"}, none = {};
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool right_action;
        std::vector<std::string> acts;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true, left},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, true, left},
        {"Space", Qt::Key_Space, Qt::NoModifier, true, left},
        {"menu key", Qt::Key_Menu, Qt::NoModifier, true, right},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true, right},
        {"Return, no right action", Qt::Key_Return, Qt::NoModifier, false, {"click"}},
        {"Space, no right action", Qt::Key_Space, Qt::NoModifier, false, {"click"}},
        {"menu key, no right action", Qt::Key_Menu, Qt::NoModifier, false, none},
        {"Shift+F10, no right action", Qt::Key_F10, Qt::ShiftModifier, false, none},
        {"F10 alone", Qt::Key_F10, Qt::NoModifier, true, none},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, true, none},
    };
    for (const bool dialog : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(dialog ? "dialog, " : "tool window, ") + c.name);
            LabelWindow w(dialog, c.right_action);
            w.label->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), w.label);
            platform::PressWindowKey(*w.window, c.key, c.key == Qt::Key_Space ? QStringLiteral(" ") : QString(),
                                     c.modifiers);
            EXPECT_EQ(w.acts, c.acts);
            EXPECT_EQ(w.clicks, 0) << "the default button took the key too";
            EXPECT_TRUE(w.window->isVisible());
        }
    }
}

// The mouse acts as before the keys came: on the press of the left button,
// or on its release over the label (not once moved off it); every release
// reported by button, over the label or not.
TEST(ClickLabel, MouseActsWhereTheWindowAsked) {
    using ClickOn = ClickLabel::ClickOn;
    const QPoint off(-20, -20);
    struct Case {
        const char* name;
        ClickOn click_on;
        Qt::MouseButton button;
        bool release_over;
        std::vector<std::string> after_press, after_release;
    } cases[] = {
        {"press, left", ClickOn::Press, Qt::LeftButton, true, {"click"}, {"click", "up 1"}},
        {"press, right", ClickOn::Press, Qt::RightButton, true, {}, {"up 2"}},
        {"release, left", ClickOn::Release, Qt::LeftButton, true, {}, {"click", "up 1"}},
        {"release, left let go off the label", ClickOn::Release, Qt::LeftButton, false, {}, {"up 1"}},
        {"release, right", ClickOn::Release, Qt::RightButton, true, {}, {"up 2"}},
        {"release, middle", ClickOn::Release, Qt::MiddleButton, true, {}, {"up 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelWindow w(true, true, c.click_on);
        const QPoint inside = w.label->rect().center();
        w.Mouse(QEvent::MouseButtonPress, c.button, inside);
        EXPECT_EQ(w.acts, c.after_press);
        w.Mouse(QEvent::MouseButtonRelease, c.button, c.release_over ? inside : off);
        EXPECT_EQ(w.acts, c.after_release);
    }
}

// Tab stops on the label in its place among the controls, a click gives it
// the focus too, and the focus shows around it.
TEST(ClickLabel, TakesTheFocusByTabAndClickAndShowsIt) {
    LabelWindow w(true, false);
    w.box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    platform::PressWindowKey(*w.window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.label);
    platform::PressWindowKey(*w.window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.button);

    const platform::FocusShown shown = platform::FocusMarkOf(*w.label);
    EXPECT_GE(shown.changed, shown.needed);

    w.box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    platform::ClickWindowAt(*w.label, w.label->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), w.label);
    EXPECT_EQ(w.acts, std::vector<std::string>{"click"});
}

// Whatever caption and text interaction the window gives the label after
// making it (a link's caption, text a reader may select), Tab still stops on
// it in its place, and Return there does what the left button does: once,
// not again through a link inside the caption.
TEST(ClickLabel, StaysATabStopWhateverTextInteractionItIsGiven) {
    const QString link = QStringLiteral("<a href=\"#\">설명서</a>");
    struct Case {
        const char* name;
        QString caption;
        Qt::TextInteractionFlags flags;
    } cases[] = {
        {"no interaction", QStringLiteral("■ 밤"), Qt::NoTextInteraction},
        {"link, no interaction", link, Qt::NoTextInteraction},
        {"link by the mouse", link, Qt::LinksAccessibleByMouse},
        {"link by the keyboard", link, Qt::LinksAccessibleByKeyboard},
        {"selectable by the mouse", QStringLiteral("■ 밤"), Qt::TextSelectableByMouse},
        {"selectable by the keyboard", QStringLiteral("■ 밤"), Qt::TextSelectableByKeyboard},
        {"text browser", link, Qt::TextBrowserInteraction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelWindow w(true, false);
        w.label->setText(c.caption);
        w.label->setTextInteractionFlags(c.flags);
        QApplication::processEvents();
        ASSERT_TRUE(test::TabTo(*w.box, *w.label));
        platform::PressWindowKey(*w.window, Qt::Key_Return);
        EXPECT_EQ(w.acts, std::vector<std::string>{"click"});
        EXPECT_EQ(w.clicks, 0);
        platform::PressWindowKey(*w.window, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.button);
    }
}

// Assistive tools see a button named by the caption; pressing it there does
// what the left button does, its menu what the right button does, offered
// only where there is one.
TEST(ClickLabel, IsAButtonToAssistiveTools) {
    for (const bool right_action : {true, false}) {
        SCOPED_TRACE(right_action ? "with a right action" : "without");
        LabelWindow w(true, right_action);
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(w.label);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->role(), QAccessible::Button);
        EXPECT_EQ(seen->text(QAccessible::Name), QStringLiteral("■ 밤"));
        EXPECT_TRUE(seen->state().focusable);
        QAccessibleActionInterface* actions = seen->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QStringList names = actions->actionNames();
        EXPECT_TRUE(names.contains(QAccessibleActionInterface::pressAction()));
        EXPECT_EQ(names.contains(QAccessibleActionInterface::showMenuAction()), right_action);
        actions->doAction(QAccessibleActionInterface::pressAction());
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        const std::vector<std::string> expected =
            right_action ? std::vector<std::string>{"click", "up 1", "up 2"} : std::vector<std::string>{"click"};
        EXPECT_EQ(w.acts, expected);
        EXPECT_EQ(w.clicks, 0);
    }
    // A label without a caption is named by what it was given.
    ClickLabel swatch(QString(), nullptr);
    swatch.setAccessibleName(QStringLiteral("색상"));
    QAccessibleInterface* named = QAccessible::queryAccessibleInterface(&swatch);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(QAccessible::Name), QStringLiteral("색상"));
    // A plain label stays what it was.
    QLabel plain(QStringLiteral("설명"));
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(seen, nullptr);
    EXPECT_NE(seen->role(), QAccessible::Button);
}

}  // namespace
}  // namespace ui
