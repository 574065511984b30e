// A key that closes an open drop-down is the drop-down's: Return chooses its
// item, Escape closes it, and neither reaches the window's default or cancel
// button, be the window a dialog or a window with key shortcuts. In a closed
// field the keys reach them as before.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/QtTestApp.h"

namespace platform {
namespace {

struct Window {
    std::unique_ptr<QWidget> window;
    QComboBox* combo = nullptr;
    int defaults = 0;  // clicks of the default button
    int cancels = 0;   // clicks of the cancel button
};

void AddControls(Window& w, QPushButton*& ok, QPushButton*& cancel) {
    auto* column = new QVBoxLayout(w.window.get());
    w.combo = new QComboBox;
    w.combo->addItems({"기원후", "기원전"});
    column->addWidget(w.combo);
    ok = new QPushButton("적용");
    cancel = new QPushButton("닫기");
    column->addWidget(ok);
    column->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, [&w] { ++w.defaults; });
    QObject::connect(cancel, &QPushButton::clicked, [&w] {
        ++w.cancels;
        w.window->close();
    });
}

// A dialog: its default button takes Enter, Escape rejects it.
std::unique_ptr<Window> Dialog() {
    auto w = std::make_unique<Window>();
    auto* dialog = new QDialog;
    w->window.reset(dialog);
    QPushButton *ok = nullptr, *cancel = nullptr;
    AddControls(*w, ok, cancel);
    ok->setDefault(true);
    return w;
}

// A window that is no dialog: shortcuts of the window click its buttons.
std::unique_ptr<Window> ShortcutWindow() {
    auto w = std::make_unique<Window>();
    w->window = std::make_unique<QWidget>(nullptr, Qt::Window);
    QPushButton *ok = nullptr, *cancel = nullptr;
    AddControls(*w, ok, cancel);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        QObject::connect(new QShortcut(QKeySequence(key), w->window.get()), &QShortcut::activated, ok,
                         &QPushButton::click);
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), w->window.get()), &QShortcut::activated, cancel,
                     &QPushButton::click);
    return w;
}

struct Kind {
    const char* name;
    std::function<std::unique_ptr<Window>()> make;
};

const std::vector<Kind> kKinds = {{"dialog", Dialog}, {"window with shortcuts", ShortcutWindow}};

std::unique_ptr<Window> Shown(const Kind& kind) {
    EnsureQtApp();
    std::unique_ptr<Window> w = kind.make();
    ShowActive(*w->window);
    w->combo->setFocus();
    QApplication::processEvents();
    return w;
}

void Open(QComboBox& combo) {
    combo.showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(combo.view()->isVisible());
}

TEST(PopupKeys, ReturnInAnOpenDropDownChoosesTheItemOnly) {
    for (const Kind& kind : kKinds) {
        for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto w = Shown(kind);
            Open(*w->combo);
            PressWindowKey(*w->window, Qt::Key_Down);
            PressWindowKey(*w->window, key);
            EXPECT_FALSE(w->combo->view()->isVisible()) << kind.name;
            EXPECT_EQ(w->combo->currentIndex(), 1) << kind.name;
            EXPECT_EQ(w->defaults, 0) << kind.name;
            EXPECT_TRUE(w->window->isVisible()) << kind.name;
            // The next key is the window's again.
            PressWindowKey(*w->window, key);
            EXPECT_EQ(w->defaults, 1) << kind.name;
        }
    }
}

TEST(PopupKeys, EscapeInAnOpenDropDownClosesItOnly) {
    for (const Kind& kind : kKinds) {
        auto w = Shown(kind);
        Open(*w->combo);
        PressWindowKey(*w->window, Qt::Key_Down);
        PressWindowKey(*w->window, Qt::Key_Escape);
        EXPECT_FALSE(w->combo->view()->isVisible()) << kind.name;
        EXPECT_EQ(w->combo->currentIndex(), 0) << kind.name;
        EXPECT_TRUE(w->window->isVisible()) << kind.name;
        EXPECT_EQ(w->cancels, 0) << kind.name;
        EXPECT_EQ(w->defaults, 0) << kind.name;
        PressWindowKey(*w->window, Qt::Key_Escape);
        EXPECT_FALSE(w->window->isVisible()) << kind.name;
    }
}

TEST(PopupKeys, KeysInAClosedFieldReachTheWindow) {
    for (const Kind& kind : kKinds) {
        auto w = Shown(kind);
        PressWindowKey(*w->window, Qt::Key_Return);
        EXPECT_EQ(w->defaults, 1) << kind.name;
        EXPECT_TRUE(w->window->isVisible()) << kind.name;
        PressWindowKey(*w->window, Qt::Key_Escape);
        EXPECT_FALSE(w->window->isVisible()) << kind.name;
    }
}

}  // namespace
}  // namespace platform
