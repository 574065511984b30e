// Shift+F10 asks for the context menu of the control with the keys as the
// Menu key does: a text box opens its own menu, a control with a menu of the
// window's opens that one, a control without a menu opens none. Held down,
// the key asks once; with another modifier it is another key.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/ContextMenuKeys.h"
#include "platform/QtTestApp.h"

namespace platform {
namespace {

// One window per case: a line edit, a text area, a button with no menu and a button whose menu
// comes by signal. Everything is owned by the top-level widget, so a case leaves nothing behind
// for the next one.
struct Window {
    std::unique_ptr<QWidget> window{new QWidget(nullptr, Qt::Window)};
    QLineEdit* box = nullptr;
    QPlainTextEdit* text = nullptr;
    QPushButton* button = nullptr;  // no menu of its own
    QPushButton* custom = nullptr;  // the window's menu, asked for by signal
    QMenu* custom_menu = nullptr;

    Window() {
        auto* column = new QVBoxLayout(window.get());
        box = new QLineEdit(QStringLiteral("M 31"));
        text = new QPlainTextEdit(QStringLiteral("오리온"));
        button = new QPushButton(QStringLiteral("찾기"));
        custom = new QPushButton(QStringLiteral("표지"));
        for (QWidget* w : std::initializer_list<QWidget*>{box, text, button, custom}) column->addWidget(w);
        // CustomContextMenu makes Qt emit customContextMenuRequested in place of a ContextMenu
        // handler. The lambda pops the window's menu up at the request's point, mapped from button
        // coordinates to global ones.
        custom->setContextMenuPolicy(Qt::CustomContextMenu);
        custom_menu = new QMenu(window.get());
        custom_menu->addAction(QStringLiteral("지우기"));
        QObject::connect(custom, &QWidget::customContextMenuRequested, custom_menu,
                         [this](const QPoint& at) { custom_menu->popup(custom->mapToGlobal(at)); });
        ShowActive(*window);
    }
    // Closes any open pop-up so that it does not outlive its window or carry into the next case.
    ~Window() { CloseMenus(); }

    static void CloseMenus() {
        // Each close may leave another pop-up active, so the loop repeats. The bound of four keeps
        // it finite if a close leaves the same widget active; processEvents then lets the closes
        // take effect.
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
        QApplication::processEvents();
    }
};

// The menu open now and the control it belongs to ("" for none).
std::string OpenMenuOwner(const Window& w) {
    const QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return "";
    if (popup == w.custom_menu) return "window";
    // A text area's standard menu may be parented to the area itself or to one of its children,
    // such as its viewport, so both levels are checked.
    const QWidget* parent = popup->parentWidget();
    if (parent == w.box) return "box";
    if (parent && (parent == w.text || parent->parentWidget() == w.text)) return "text";
    // Any menu the cases do not name reads as "other", which matches no expectation.
    return "other";
}

// The Menu key as the window system delivers it where it asks for the menu:
// the request to the window first, then the key.
void PressMenuKeyAsTheWindowSystemDoes(QWidget& widget) {
    // The request goes to the QWindow, not to the widget, as the window system sends it. The
    // window then passes a Keyboard-reason request on to the focused control.
    QWindow* window = widget.window()->windowHandle();
    const QPoint global = QCursor::pos();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, window->mapFromGlobal(global), global);
    QCoreApplication::sendEvent(window, &request);
    PressWindowKey(widget, Qt::Key_Menu);
}

// Each case first records which menu the Menu key opens, checks that against the case, and then
// expects Shift+F10 to open the same one.
TEST(ContextMenuKeys, ShiftF10DoesWhatTheMenuKeyDoes) {
    EnsureQtApp();
    struct Case {
        const char* name;
        std::function<QWidget*(Window&)> control;
        const char* menu;
    };
    const Case cases[] = {
        {"text box", [](Window& w) { return w.box; }, "box"},
        {"text area", [](Window& w) { return w.text; }, "text"},
        {"button without a menu", [](Window& w) { return w.button; }, ""},
        {"button with the window's menu", [](Window& w) { return w.custom; }, "window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        QWidget* control = c.control(w);
        control->setFocus();
        // Stops the case if the control cannot take focus, since the menu it opens would mean
        // nothing.
        ASSERT_EQ(QApplication::focusWidget(), control);
        PressMenuKeyAsTheWindowSystemDoes(*control);
        const std::string by_menu_key = OpenMenuOwner(w);
        EXPECT_EQ(by_menu_key, c.menu);
        Window::CloseMenus();

        // Focus is set again because the pop-up that was just closed may have moved it.
        control->setFocus();
        PressWindowKey(*control, Qt::Key_F10, {}, Qt::ShiftModifier);
        // Compared to the Menu key's result rather than to c.menu, so the two keys must agree even
        // when the first expectation failed.
        EXPECT_EQ(OpenMenuOwner(w), by_menu_key);
        // The box's own menu holds its edit commands.
        if (std::string(c.menu) == "box") {
            const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // QLineEdit's standard actions carry their shortcut after a tab. Matching the native
            // shortcut text finds Select All whatever the language of its label.
            const QString select_all = '\t' + QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText);
            const QList<QAction*> items = menu->actions();
            EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                                    [&](const QAction* item) { return item->text().endsWith(select_all); }));
        }
    }
}

TEST(ContextMenuKeys, HeldShiftF10AsksOnceAndOtherModifiersMakeOtherKeys) {
    EnsureQtApp();
    {
        Window w;
        w.box->setFocus();
        QWindow* window = w.window->windowHandle();
        // Requests made of a window, wherever they go on to.
        int requests = 0;
        // An application-wide filter that counts ContextMenu events received by window objects.
        // These are requests made of the QWindow, not the copies forwarded to widgets. Returning
        // false lets every event go on.
        struct Counter : QObject {
            int& count;
            explicit Counter(int& c) : count(c) {}
            bool eventFilter(QObject* receiver, QEvent* event) override {
                if (event->type() == QEvent::ContextMenu && receiver->isWindowType()) ++count;
                return false;
            }
        } counter(requests);
        qApp->installEventFilter(&counter);
        // One real press, three auto-repeated presses (the autorepeat flag is true) and a release:
        // only the first press may ask.
        qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier, {}, false, 1);
        for (int i = 0; i < 3; ++i) qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier, {}, true, 1);
        qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_F10, Qt::ShiftModifier, {}, false, 1);
        // Delivers anything still queued before the filter goes and the count is read.
        QApplication::processEvents();
        qApp->removeEventFilter(&counter);
        EXPECT_EQ(requests, 1);
        // The single request still opened the box's own menu.
        EXPECT_EQ(OpenMenuOwner(w), "box");
    }
    struct Other {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    // Near misses: no Shift, an extra Ctrl or Alt, and the neighbouring function key. None of them
    // may open a menu.
    const Other others[] = {
        {"F10 alone", Qt::Key_F10, Qt::NoModifier},
        {"Ctrl+Shift+F10", Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier},
        {"Alt+Shift+F10", Qt::Key_F10, Qt::AltModifier | Qt::ShiftModifier},
        {"Shift+F9", Qt::Key_F9, Qt::ShiftModifier},
    };
    for (const Other& other : others) {
        SCOPED_TRACE(other.name);
        Window w;
        w.box->setFocus();
        PressWindowKey(*w.box, other.key, {}, other.modifiers);
        EXPECT_EQ(OpenMenuOwner(w), "");
    }
}

// Table-driven check of ContextMenuKeyOf on its own. The keypad modifier is ignored, while Shift
// turns the Menu key into None.
TEST(ContextMenuKeys, KeysNamed) {
    struct Row {
        int key;
        Qt::KeyboardModifiers modifiers;
        ContextMenuKey expected;
    };
    const Row rows[] = {
        {Qt::Key_Menu, Qt::NoModifier, ContextMenuKey::MenuKey},
        {Qt::Key_Menu, Qt::KeypadModifier, ContextMenuKey::MenuKey},
        {Qt::Key_Menu, Qt::ShiftModifier, ContextMenuKey::None},
        {Qt::Key_F10, Qt::ShiftModifier, ContextMenuKey::ShiftF10},
        {Qt::Key_F10, Qt::ShiftModifier | Qt::KeypadModifier, ContextMenuKey::ShiftF10},
        {Qt::Key_F10, Qt::NoModifier, ContextMenuKey::None},
        {Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, ContextMenuKey::None},
        {Qt::Key_F9, Qt::ShiftModifier, ContextMenuKey::None},
    };
    for (const Row& row : rows) {
        const QKeyEvent key(QEvent::KeyPress, row.key, row.modifiers);
        // Streaming the key and modifiers names the row that failed.
        EXPECT_EQ(ContextMenuKeyOf(key), row.expected) << row.key << " " << row.modifiers;
    }
}

}  // namespace
}  // namespace platform
