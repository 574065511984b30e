#pragma once
// Small helpers for the controls of the tool windows. Every control carries
// its design name as Qt object name, an indexed control (a control array)
// as name "_" index, so tests and screenshots find it by that name:
// Option1(0) is "Option1_0", TxtNLon(2) "TxtNLon_2".
#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class QHBoxLayout;
class QPushButton;

namespace ui {

// Texts between the program (UTF-8 std::string) and the controls.
QString QText(std::string_view utf8);
std::string StdText(const QString& text);

// The number typed into a box by the leading-number rule (0 when there is
// none).
double BoxNumber(const QLineEdit* box);
// The text a box is given for a number: its plain form without blanks
// (".5", "-3", "1E+20"), 15 significant digits; a Single's, 7.
QString BoxText(double value);
QString BoxTextSingle(float value);

// "Option1_0" for ("Option1", 0).
QString IndexedName(const char* name, int index);

// Gives the control its design name and returns it.
template <class Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}
template <class Control>
Control* Named(Control* control, const char* name, int index) {
    control->setObjectName(IndexedName(name, index));
    return control;
}

// The control of `window` with that design name (and index); nullptr when
// there is none of that type.
template <class Control>
Control* FindControl(const QWidget& window, const char* name) {
    return window.findChild<Control*>(QString::fromUtf8(name));
}
template <class Control>
Control* FindControl(const QWidget& window, const char* name, int index) {
    return window.findChild<Control*>(IndexedName(name, index));
}

// Selects the whole text of the box whenever it gets the focus (by key or
// by mouse), so typing replaces it.
void SelectAllOnFocus(QLineEdit& box);

// The default and cancel buttons of a tool window that is not a QDialog:
// Enter (either key) anywhere in the window clicks `enter` when it is
// enabled, Esc clicks `escape`. Either may be nullptr.
void BindEnterAndEscape(QWidget& window, QAbstractButton* enter, QAbstractButton* escape);
// Escape closes a tool window that is not a QDialog as Escape rejects a
// dialog: the key goes first to the control with the focus (an open
// drop-down keeps its own) and to a cancel button bound above, and what
// none of them takes closes the window through close(), so a window that
// asks before closing asks. A QDialog keeps its own Escape.
void CloseOnEscape(QWidget& window);
// The bottom row of a tool dialog that steps through dates or years: the
// step buttons at the left, the others at the right in their order. The last
// of the others becomes the default, so that Return closes the window: a
// dialog without a default of its own would take its first button, a step.
QHBoxLayout* StepButtonRow(std::initializer_list<QPushButton*> steps, std::initializer_list<QPushButton*> others);
// Runs `handler` (inside the handler guard) whenever the control loses the
// focus.
void OnLostFocus(QWidget& control, std::function<void()> handler);

}  // namespace ui
