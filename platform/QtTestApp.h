#pragma once
// The application object the Qt tests need (fonts, widgets, clipboard). Tests
// run with the offscreen platform; created once, on first use.
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

#include "platform/QtServices.h"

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

// How long a test waits for something that is bound to happen (a window
// shown, a thread's work seen) before it takes it as hung: a guard, never a
// measure, far beyond what the slowest build (the sanitizers) on a busy
// machine takes. ctest's TIMEOUT is the guard of last resort.
inline constexpr std::chrono::minutes kHangGuard{2};

// Runs the event loop until `done` holds: true then; false when it still
// does not after kHangGuard, for the caller to fail saying what hung.
inline bool RunEventsUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + kHangGuard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        RunEventsFor(20);
    }
    return true;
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

}  // namespace platform
