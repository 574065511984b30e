#include "ui/ClickLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/Guard.h"
#include "ui/ButtonKeys.h"

namespace ui {
namespace {

int ButtonNumber(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return ClickLabel::kLeftButton;
        case Qt::RightButton: return ClickLabel::kRightButton;
        default: return ClickLabel::kNoButton;
    }
}

// What assistive tools see of the label: a button named by its caption,
// pressed as the left button presses it, its menu shown as the right
// button shows it where it has one.
class ClickLabelAccessible final : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        // A name given to the label (a colour swatch has no caption) comes
        // before its caption.
        if (t == QAccessible::Name && Label() && Label()->accessibleName().isEmpty()) return Label()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (Label() && Label()->HasRightButtonAction()) names << showMenuAction();
        return names;
    }
    void doAction(const QString& action) override {
        ClickLabel* label = Label();
        if (!label || !label->isEnabled()) return;
        if (action == pressAction()) label->ActAsLeftButton();
        if (action == showMenuAction()) label->ActAsRightButton();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {QStringLiteral("Space")};
        if (action == showMenuAction()) return {QStringLiteral("Shift+F10")};
        return {};
    }

private:
    ClickLabel* Label() const { return static_cast<ClickLabel*>(widget()); }
};

}  // namespace

ClickLabel::ClickLabel(const QString& text, QWidget* parent, ClickOn click_on)
    : QLabel(text, parent), click_on_(click_on) {
    // A caption link (the home page's) is the label's to act on, not a
    // text control's inside it.
    setTextInteractionFlags(Qt::NoTextInteraction);
    // Qt would describe it as the QLabel it is (it has no meta object of
    // its own to be told apart by), so it is described ahead of any asking,
    // in place of what a question while it was built may have left.
    if (QAccessibleInterface* built = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(built));
    QAccessible::registerAccessibleInterface(new ClickLabelAccessible(this));
}

void ClickLabel::setTextInteractionFlags(Qt::TextInteractionFlags flags) {
    QLabel::setTextInteractionFlags(flags);
    setFocusPolicy(Qt::StrongFocus);
}

void ClickLabel::ActAsLeftButton() {
    if (clicked) platform::Guard(clicked);
    if (mouse_up) platform::Guard([this] { mouse_up(kLeftButton); });
}

void ClickLabel::ActAsRightButton() {
    if (mouse_up) platform::Guard([this] { mouse_up(kRightButton); });
}

bool ClickLabel::event(QEvent* event) {
    // Claimed before the window's shortcuts are tried, so a default button
    // bound to Return stays still while the label has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        const ButtonKey act = ButtonOfKey(static_cast<const QKeyEvent&>(*event));
        if (act == ButtonKey::Left || (act == ButtonKey::Right && HasRightButtonAction())) {
            event->accept();
            return true;
        }
    }
    return QLabel::event(event);
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    const ButtonKey act = ButtonOfKey(*event);
    if (act == ButtonKey::None || (act == ButtonKey::Right && !HasRightButtonAction())) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    // One action for one press, however long the key is held.
    if (event->isAutoRepeat()) return;
    if (act == ButtonKey::Left) {
        ActAsLeftButton();
    } else {
        ActAsRightButton();
    }
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (click_on_ == ClickOn::Press && event->button() == Qt::LeftButton && clicked) platform::Guard(clicked);
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const int button = ButtonNumber(event->button());
    if (click_on_ == ClickOn::Release && button == kLeftButton && clicked &&
        rect().contains(event->position().toPoint()))
        platform::Guard(clicked);
    if (mouse_up) platform::Guard([this, button] { mouse_up(button); });
    QLabel::mouseReleaseEvent(event);
}

bool ClickLabel::focusNextPrevChild(bool next) {
    // One stop, however many links its caption holds: Tab goes on to the
    // next control rather than through the links.
    return QWidget::focusNextPrevChild(next);
}

void ClickLabel::contextMenuEvent(QContextMenuEvent* event) {
    // Where the platform also makes the context-menu key a menu request,
    // the key's press has already acted.
    if (event->reason() == QContextMenuEvent::Keyboard && HasRightButtonAction()) {
        event->accept();
        return;
    }
    QLabel::contextMenuEvent(event);
}

}  // namespace ui
