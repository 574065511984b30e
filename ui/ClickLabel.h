#pragma once
// A caption that acts as a button: a coloured mark or a sample of a font
// that the mouse clicks to act on. The keyboard reaches it too: Tab and a
// click give it the focus (the application's focus ring marks it), Return,
// Enter and Space do what the left button does, and the context-menu key or
// Shift+F10 what the right button does, where it does something. Assistive
// tools are told it is a button, named by its caption or by the accessible
// name it was given. Its caption is no text to select and its links none to
// follow on their own (the whole label acts) unless the window asks for it,
// and whatever the window asks, the label stays a Tab stop.
#include <QLabel>
#include <QString>

#include <functional>

namespace ui {

class ClickLabel final : public QLabel {
public:
    // When the left button acts: as it goes down, or as it comes up over
    // the label (moving off the label before letting go cancels the click).
    enum class ClickOn { Press, Release };
    // The buttons as `mouse_up` names them.
    static constexpr int kNoButton = 0, kLeftButton = 1, kRightButton = 2;

    ClickLabel(const QString& text, QWidget* parent, ClickOn click_on = ClickOn::Press);

    // The left button's action.
    std::function<void()> clicked;
    // Every mouse button let go, over the label or not, by button. The
    // keys that stand for a button come here too: the left button's after
    // `clicked`, the right button's only while this is set (a label without
    // it has no right-button action).
    std::function<void(int button)> mouse_up;

    // Does what the left button, or the right button, does; the keys and
    // assistive tools act through these.
    void ActAsLeftButton();
    void ActAsRightButton();
    bool HasRightButtonAction() const { return static_cast<bool>(mouse_up); }

    // QLabel's, keeping the label a Tab stop: QLabel's own sets the focus
    // policy from the flags (none for no interaction, a click for
    // selectable text), which would drop a button out of the Tab round.
    // (Not virtual in QLabel: windows keep their labels as ClickLabel.)
    void setTextInteractionFlags(Qt::TextInteractionFlags flags);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    ClickOn click_on_;
};

}  // namespace ui
