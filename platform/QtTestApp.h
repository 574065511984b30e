#pragma once
// The application object the Qt tests need (fonts, widgets, clipboard). Tests
// run with the offscreen platform unless QT_QPA_PLATFORM names another;
// created once, on first use, in the home the program's main gave it
// (platform/TestMain.cpp), where Qt keeps what it remembers.
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QImage>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QString>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/QtServices.h"
#include "platform/WindowPlacement.h"

// Qt's entry for a key as the window system delivers it (exported by Qt GUI
// for its test library): the shortcut question first (to the focus widget,
// or to an open popup's), the window's shortcuts, then the key itself.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autorep, ushort count);
// Its entry for a mouse event likewise: the application knows the button is
// down, and a press gives the focus as a real click does.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers modifiers, int timestamp);

namespace platform {

inline void EnsureQtApp() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "platform_test";
    static char* argv[] = {name, nullptr};
    new Application(argc, argv);
}

// Runs the event loop for `ms` milliseconds: layouts, timers and paint events
// happen as they would on screen.
inline void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Presses and releases `key` in the window of `widget` as a person at the
// keyboard does; `text` is what the key types, if anything.
inline void PressWindowKey(QWidget& widget, int key, const QString& text = {},
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = widget.window()->windowHandle();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(window, type, key, modifiers, text, false, 1);
    QApplication::processEvents();
}

// Clicks the left button at `at` (in `widget`'s coordinates) in the window of
// `widget` as a person at the mouse does. Each click is a single one: its
// time stamp lies a minute after the last click's, so two clicks at one
// place (a test repeated, or shuffled after another) never read as a double
// click.
inline void ClickWindowAt(QWidget& widget, QPoint at) {
    static int stamp_ms = 0;
    stamp_ms += 60000;
    QWidget* window = widget.window();
    const QPointF local(widget.mapTo(window, at));
    const QPointF global = window->mapToGlobal(local);
    qt_handleMouseEvent(window->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, stamp_ms);
    qt_handleMouseEvent(window->windowHandle(), local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, stamp_ms + 1);
    QApplication::processEvents();
}

// Types `text` into the window of `widget`, one key per character (letters,
// digits and punctuation of the plain keyboard).
inline void TypeWindowText(QWidget& widget, const QString& text) {
    for (const QChar c : text) PressWindowKey(widget, c.toUpper().unicode(), QString(c));
}

// Runs the event loop until `done` holds. What a test waits for is bound to
// happen (a window shown, framed or active, a thread's work seen); a wait
// that never ends is a hang, which ctest's TIMEOUT ends and reports beside
// the test's name. No wait here looks at the clock, so a slow or busy machine
// only waits longer.
inline void RunEventsUntil(const std::function<bool()>& done) {
    while (!done()) RunEventsFor(20);
}

// Whether the tests run on the offscreen platform, which they are written
// for: there a window shown is at once exposed, active and where it was put,
// and keeps the size it was given. On a desktop (QT_QPA_PLATFORM=xcb) the
// window manager decides all of these, in its own time.
inline bool OnOffscreenPlatform() {
    EnsureQtApp();
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Skips the running test (a gtest test body or SetUp) where the tests run on
// another platform than the offscreen one, saying what it needs that only
// that platform gives.
#define ZU_SKIP_UNLESS_OFFSCREEN(needs)                                                                    \
    do {                                                                                                   \
        if (!::platform::OnOffscreenPlatform()) GTEST_SKIP() << "needs the offscreen platform, " << needs; \
    } while (false)

// Shows the window of `widget` (if hidden) and makes it the active window, as
// a person's click on its title does, then waits until it is active and
// exposed: at once on the offscreen platform, in the window manager's time
// on a desktop.
inline void ShowActive(QWidget& widget) {
    QWidget& window = *widget.window();
    if (!window.isVisible()) window.show();
    const auto ask = [&window] {
        window.raise();
        window.activateWindow();
        QApplication::processEvents();
    };
    const auto active = [&window] {
        return window.isActiveWindow() && window.windowHandle() && window.windowHandle()->isExposed();
    };
    ask();
    // Asked again while it is not: on a busy desktop a window activated just
    // before may take the keys back after the request (its own activation
    // heard late), and the window manager answers a request once.
    RunEventsUntil([&] {
        if (active()) return true;
        ask();
        return active();
    });
}

// Makes `target` the control that takes the keys and waits until it does: its window active and exposed, the focus in
// it. On a desktop the window manager hands the keys on in its own time, and
// a window activated just before may still take them back (its activation
// heard late); a key sent then would go to no shortcut of the window. The
// last look is taken with no event run after it, so a key sent at once
// reaches `target` in its active window.
inline void TakeKeys(QWidget& target) {
    QWidget& window = *target.window();
    const auto active = [&window] {
        return window.isActiveWindow() && window.windowHandle() && window.windowHandle()->isExposed();
    };
    RunEventsUntil([&] {
        if (!active()) ShowActive(target);
        if (QApplication::focusWidget() != &target) target.setFocus();
        QApplication::processEvents();
        return active() && QApplication::focusWidget() == &target;
    });
}

// Waits until the window of `widget` is on the screen where the window
// system put it: on a desktop once the window manager has framed and shown
// it (until then Qt knows neither the frame nor where the manager puts the
// window), which may be wholly under other windows. The frame is read from
// the window system (platform::FrameOf): the one QWidget keeps may still be
// a step of framing.
inline void WaitFramed(QWidget& widget) {
    QWidget& window = *widget.window();
    const bool offscreen = OnOffscreenPlatform();
    RunEventsUntil([&window, offscreen] {
        if (offscreen) return window.isVisible();
        return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed() &&
               FrameOf(window) != window.geometry();
    });
}

// Waits until the window of `widget`, asked to be maximised, fills the free
// area of its screen: at once on the offscreen platform, once the window
// manager has maximised it on a desktop (its border may then lie past the
// screen's edges).
inline void WaitMaximized(QWidget& widget) {
    QWidget& window = *widget.window();
    RunEventsUntil([&window] {
        return window.isMaximized() && window.screen() &&
               window.frameGeometry().contains(window.screen()->availableGeometry());
    });
}

// Resizes the window of `widget` as one step of a drag of its edge by the
// window manager does: the window system's size, which the widget's own
// least size does not bound (a window manager that ignores it lets the drag
// go below). On the offscreen platform the size comes back at once.
inline void ResizeAsWindowManager(QWidget& widget, QSize size) {
    widget.window()->windowHandle()->resize(size);
    QApplication::processEvents();
}

// Takes back an end of the program that the code under test asked for
// (QCoreApplication::exit or quit) while no application loop ran: it would
// end every event loop started afterwards at once. The application loop,
// run and ended here, clears it.
inline void TakeBackApplicationExit() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Distinct colours in the picture (every second pixel of every second row):
// an empty or unpainted window has one or two.
inline int Colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
    }
    return static_cast<int>(seen.size());
}

// Lets the window settle for `settle_ms`, then saves its picture as `file` for
// a person to look at; returns its distinct colours, 0 when it could not be
// taken or saved.
inline int KeepWindowPicture(QWidget& window, const QString& file, int settle_ms = 200) {
    RunEventsFor(settle_ms);
    const QImage shot = window.grab().toImage();
    if (shot.isNull() || !shot.save(file)) return 0;
    return Colours(shot);
}

// Pixels of `area` that changed between the two pictures as a person sees
// at a glance: a colour channel moved by more than a third of its range.
inline int SeenChanges(const QImage& before, const QImage& after, const QRect& area) {
    constexpr int kSeenChange = 96;
    const QRect inside = area.intersected(before.rect()).intersected(after.rect());
    int changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
            const int change = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                         std::abs(qBlue(a) - qBlue(b))});
            if (change > kSeenChange) ++changed;
        }
    }
    return changed;
}

// The controls that Tab visits in the window of `widget`, from the one after
// the focus, once round (at most `most`).
inline std::vector<QWidget*> TabRound(QWidget& widget, int most = 300) {
    std::vector<QWidget*> stops;
    for (int step = 0; step < most; ++step) {
        PressWindowKey(widget, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || (!stops.empty() && now == stops.front())) break;
        stops.push_back(now);
    }
    return stops;
}

// How the focus shows on a control of a shown window: the pixels that change
// visibly when it takes the focus from nowhere, counted where it and the
// ring of the focus frame around it are seen, and the least a mark all
// round makes there (the width and height seen together).
struct FocusShown {
    int changed = 0;
    int needed = 0;
};
inline FocusShown FocusMarkOf(QWidget& control) {
    constexpr int kRing = 2;
    QWidget& window = *control.window();
    const QRect seen = control.visibleRegion().boundingRect();
    const QRect area = QRect(control.mapTo(&window, seen.topLeft()), seen.size()).adjusted(-kRing, -kRing, kRing, kRing);
    control.clearFocus();
    QApplication::processEvents();
    const QImage without = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    control.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage with = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return {SeenChanges(without, with, area), seen.width() + seen.height()};
}

// What each container of a window holds: a splitter's panes, a stack's
// pages, a layout's items, a tool bar's buttons, a tab bar's tabs, a button
// box's buttons. Qt's containers take some new children as their own (a
// splitter makes each a pane); nothing the programs lay over a control
// (the focus mark) may become one.
struct ContainerHolding {
    QPointer<QObject> container;
    std::string name;  // its class and object name, to say which
    int count = 0;
};
inline std::vector<ContainerHolding> ContainersOf(QWidget& window) {
    std::vector<ContainerHolding> held;
    const auto add = [&held](QObject* container, int count) {
        const QString name = container->objectName();
        held.push_back({container,
                        std::string(container->metaObject()->className()) + (name.isEmpty() ? "" : " " + name.toStdString()),
                        count});
    };
    QList<QObject*> all = window.findChildren<QObject*>();
    all.prepend(&window);
    for (QObject* object : all) {
        if (auto* splitter = qobject_cast<QSplitter*>(object)) add(splitter, splitter->count());
        if (auto* stack = qobject_cast<QStackedWidget*>(object)) add(stack, stack->count());
        if (auto* layout = qobject_cast<QLayout*>(object)) add(layout, layout->count());
        if (auto* bar = qobject_cast<QToolBar*>(object)) add(bar, static_cast<int>(bar->actions().size()));
        if (auto* tabs = qobject_cast<QTabBar*>(object)) add(tabs, tabs->count());
        if (auto* box = qobject_cast<QDialogButtonBox*>(object)) add(box, static_cast<int>(box->buttons().size()));
    }
    return held;
}

// The containers of `window` that hold more now than in `before` (taken by
// ContainersOf), each said with what it held and holds.
inline std::vector<std::string> ContainersGrown(const std::vector<ContainerHolding>& before, QWidget& window) {
    std::vector<std::string> grown;
    const std::vector<ContainerHolding> now = ContainersOf(window);
    for (const ContainerHolding& then : before) {
        for (const ContainerHolding& held : now)
            if (then.container && held.container == then.container && held.count > then.count)
                grown.push_back(then.name + ": " + std::to_string(then.count) + " -> " + std::to_string(held.count));
    }
    return grown;
}

}  // namespace platform
