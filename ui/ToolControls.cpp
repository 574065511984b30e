/*
 * Helpers that convert text between UTF-8 std::string and QString, name controls, format and read
 * numbers in boxes, and attach small behaviours to widgets. Each behaviour is an event filter or
 * QShortcut parented to the widget it serves, so it is created with new and destroyed with that
 * widget; the caller keeps nothing. Apart from EscapeCloser, the filters return false, so the
 * watched widget still gets every event.
 */
#include "ui/ToolControls.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <utility>

#include "astro/TextFormat.h"

#include "platform/Guard.h"
#include "skydata/ConfigStore.h"

namespace ui {
namespace {

class SelectAllFilter final : public QObject {
public:
    explicit SelectAllFilter(QLineEdit& box) : QObject(&box), box_(box) { box.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            box_.selectAll();
            // A mouse press places the cursor after the focus arrived; the
            // selection is made again once the press is handled.
            QPointer<QLineEdit> box(&box_);
            // The widget as timer context drops the call if the box is destroyed first; the
            // QPointer checks again when it runs.
            QTimer::singleShot(0, &box_, [box] {
                if (box) box->selectAll();
            });
        }
        // False lets the box handle its own focus event after the selection.
        return false;
    }

private:
    QLineEdit& box_;
};

class LostFocusFilter final : public QObject {
public:
    LostFocusFilter(QWidget& control, std::function<void()> handler)
        : QObject(&control), handler_(std::move(handler)) {
        control.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // On every FocusOut, the handler runs through platform::Guard.
        if (event->type() == QEvent::FocusOut) platform::Guard(handler_);
        return false;
    }

private:
    std::function<void()> handler_;
};

// Sees the key presses that reach the window itself: those its controls
// left unused.
class EscapeCloser final : public QObject {
public:
    explicit EscapeCloser(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Only an unmodified Escape closes; Shift+Esc and the like pass on.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        // close() sends a close event that the window may ignore; returning true consumes the key
        // either way.
        window_.close();
        return true;
    }

private:
    QWidget& window_;
};

}  // namespace

QString QText(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string StdText(const QString& text) { return text.toUtf8().toStdString(); }

QString IndexedName(const char* name, int index) { return QString::fromUtf8(name) + '_' + QString::number(index); }

// Parented to the box, so it needs no delete.
void SelectAllOnFocus(QLineEdit& box) { new SelectAllFilter(box); }

void BindEnterAndEscape(QWidget& window, QAbstractButton* enter, QAbstractButton* escape) {
    if (enter) {
        enter->setProperty("default", true);
        // Both the main Return key and the keypad Enter.
        for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(key), &window);
            // The button as context ends the connection when the button is destroyed. Enter needs
            // the button to be enabled and visible; Escape below needs it only to be enabled.
            QObject::connect(shortcut, &QShortcut::activated, enter, [enter] {
                if (enter->isEnabled() && enter->isVisible()) enter->click();
            });
        }
    }
    if (escape) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        QObject::connect(shortcut, &QShortcut::activated, escape, [escape] {
            if (escape->isEnabled()) escape->click();
        });
    }
}

void CloseOnEscape(QWidget& window) {
    // A QDialog is skipped, since it handles Escape itself.
    if (!qobject_cast<QDialog*>(&window)) new EscapeCloser(window);
}

// The box must not be null.
double BoxNumber(const QLineEdit* box) { return astro::ParseLeadingNumber(StdText(box->text())); }

QString BoxText(double value) { return QText(astro::TrimBlanks(skydata::FormatPlainNumber(value))); }

QString BoxTextSingle(float value) { return QText(astro::TrimBlanks(skydata::FormatPlainNumberSingle(value))); }

QHBoxLayout* StepButtonRow(std::initializer_list<QPushButton*> steps, std::initializer_list<QPushButton*> others) {
    auto* row = new QHBoxLayout;
    for (QPushButton* button : steps) row->addWidget(button);
    row->addStretch();
    for (QPushButton* button : others) row->addWidget(button);
    // An empty `others` leaves the row with no default button.
    if (others.size() > 0) (*(others.end() - 1))->setDefault(true);
    return row;
}

void OnLostFocus(QWidget& control, std::function<void()> handler) { new LostFocusFilter(control, std::move(handler)); }

}  // namespace ui
