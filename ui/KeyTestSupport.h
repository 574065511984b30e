#pragma once
// The check that Tab takes a reader's way through a window: every control that
// can take the focus visited once, each group box's controls together and,
// inside a group box, each step to the right on the same line or further
// down. The order of columns and of loose controls is each window's own
// (tests list it).
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/QtTestApp.h"
#include "ui/ToolControls.h"

namespace ui::test {

inline std::string NameOf(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("(none)"); }

// The object names of the buttons of `window` that a press of `key`, sent as
// the window system sends it, clicked, in the order they were clicked.
inline std::vector<std::string> ButtonsClickedBy(QWidget& window, int key) {
    std::vector<std::string> clicked;
    QObject recording;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        QObject::connect(button, &QAbstractButton::clicked, &recording,
                         [&clicked, name = button->objectName().toStdString()] { clicked.push_back(name); });
    }
    platform::PressWindowKey(window, key);
    return clicked;
}

// Shows a window and makes it the active window, waiting for it on a desktop.
using platform::ShowActive;

// A window whose default button counts its clicks: a dialog with its own
// default button, or a tool window with Return bound by BindEnterAndEscape.
// The test puts its controls in `layout`, then calls AddButtonAndShow.
struct DefaultButtonWindow {
    explicit DefaultButtonWindow(bool dialog) : dialog(dialog) {
        platform::EnsureQtApp();
        window.reset(dialog ? new QDialog : new QWidget(nullptr, Qt::Window));
        layout = new QVBoxLayout(window.get());
    }

    // The button goes below the controls; the window shows, active.
    void AddButtonAndShow() {
        button = new QPushButton(QStringLiteral("확인"), window.get());
        button->setObjectName("button");
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        if (dialog) {
            button->setDefault(true);
        } else {
            BindEnterAndEscape(*window, button, nullptr);
        }
        ShowActive(*window);
    }

    bool dialog;
    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;
};

// The controls Tab visits, from the one after the focus widget round to
// it; empty with a note in `fault` when the focus leaves the window or Tab
// never comes back.
inline std::vector<QWidget*> TabRound(QWidget& window, std::string& fault) {
    std::vector<QWidget*> chain;
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != &window) {
        fault = "no control of the window has the focus";
        return chain;
    }
    // A bound, so a chain that never comes back fails instead of hanging.
    for (int step = 0; step < 400; ++step) {
        platform::PressWindowKey(window, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now->window() != &window) {
            fault = "Tab left the window after " + NameOf(chain.empty() ? start : chain.back());
            return {};
        }
        chain.push_back(now);
        if (now == start) return chain;
    }
    fault = "Tab never came back to " + NameOf(start);
    return {};
}

// Gives `from` the focus as Tab would, then presses Tab in its window until
// `target` has the focus, as a person reaches a control by the keyboard:
// true then; false when Tab comes back to `from`, leaves the window or never
// comes back without meeting it (a control dropped from the focus chain, or
// one whose focus policy a later call took away).
inline bool TabTo(QWidget& from, QWidget& target) {
    platform::ShowActive(from);
    from.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != &from) return false;
    for (int step = 0; step < 400; ++step) {
        platform::PressWindowKey(from, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == &target) return true;
        if (!now || now == &from || now->window() != from.window()) return false;
    }
    return false;
}

// Whether `b` follows `a` as a reader goes: to its right on the same line
// (the two share more than half the height of the lower one), or lower
// down.
inline bool ReadAfter(const QRect& a, const QRect& b) {
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    const bool same_line = 2 * shared > std::min(a.height(), b.height());
    return same_line ? b.left() > a.left() : b.top() > a.top();
}

// What a Tab stop stands for: the control itself, or for a radio button its
// group (its button group, else the exclusive buttons of its parent), of
// which Qt keeps one button as the stop and moves within by the arrows.
inline const QObject* StopOf(const QWidget* w) {
    const auto* radio = qobject_cast<const QRadioButton*>(w);
    if (!radio) return w;
    if (radio->group()) return radio->group();
    return radio->autoExclusive() ? radio->parentWidget() : w;
}

// The faults of a Tab round through `window`, as texts (none when it is
// right): a control that can take the focus (or a radio group with one)
// visited other than once; a group box left and entered again; inside one
// group box a step back against the reading order. Controls in sub-frames
// of a group box are compared through those frames.
inline std::vector<std::string> ReadingOrderFaults(QWidget& window) {
    std::string fault;
    std::vector<QWidget*> chain = TabRound(window, fault);
    if (chain.empty()) return {fault};

    std::vector<std::string> faults;
    std::map<const QObject*, int> visits;
    std::map<const QObject*, std::string> names;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
        if (!radio && !(w->focusPolicy() & Qt::TabFocus)) continue;
        visits[StopOf(w)] = 0;
        names.emplace(StopOf(w), NameOf(w));
    }
    for (QWidget* w : chain) {
        ++visits[StopOf(w)];
        names.emplace(StopOf(w), NameOf(w));
    }
    for (const auto& [stop, n] : visits)
        if (n != 1) faults.push_back(names[stop] + " visited " + std::to_string(n) + " times");

    const auto ancestors = [&window](QWidget* w) {
        std::vector<QWidget*> up;
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget()) up.insert(up.begin(), p);
        return up;
    };
    const auto group_of = [&](QWidget* w) -> QGroupBox* {
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            if (auto* g = qobject_cast<QGroupBox*>(p)) return g;
        return nullptr;
    };
    // Below the innermost container the two share, the containers (or the
    // controls themselves) that hold each, in window coordinates.
    const auto blocks = [&](QWidget* a, QWidget* b) {
        std::vector<QWidget*> ua = ancestors(a), ub = ancestors(b);
        ua.push_back(a);
        ub.push_back(b);
        std::size_t k = 0;
        while (k < ua.size() && k < ub.size() && ua[k] == ub[k]) ++k;
        QWidget* ba = ua[std::min(k, ua.size() - 1)];
        QWidget* bb = ub[std::min(k, ub.size() - 1)];
        return std::pair<QRect, QRect>{QRect(ba->mapTo(&window, QPoint(0, 0)), ba->size()),
                                       QRect(bb->mapTo(&window, QPoint(0, 0)), bb->size())};
    };
    // The round read from a step between two places that no group box holds
    // both of, so that a group is not cut in two where the round began.
    const auto shared_group = [&](QWidget* a, QWidget* b) {
        for (QWidget* p : ancestors(a))
            if (qobject_cast<QGroupBox*>(p) && p->isAncestorOf(b)) return true;
        return false;
    };
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (!shared_group(chain[(i + chain.size() - 1) % chain.size()], chain[i])) {
            std::rotate(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(i), chain.end());
            break;
        }
    }
    std::vector<QGroupBox*> left;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        QWidget* a = chain[i];
        QWidget* b = chain[i + 1];
        QGroupBox* group = group_of(a);
        if (group && group == group_of(b)) {
            const auto [ra, rb] = blocks(a, b);
            if (!ReadAfter(ra, rb)) faults.push_back(NameOf(a) + " then " + NameOf(b) + " goes back");
        }
        for (QWidget* p : ancestors(a))
            if (auto* g = qobject_cast<QGroupBox*>(p); g && !g->isAncestorOf(b)) left.push_back(g);
        for (QGroupBox* g : left)
            if (g->isAncestorOf(b)) faults.push_back(NameOf(b) + " enters " + NameOf(g) + " again");
    }
    return faults;
}

}  // namespace ui::test
