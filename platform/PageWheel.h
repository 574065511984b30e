#pragma once
// The mouse wheel over a page that scrolls moves the page. A control on it
// that reacts to the wheel (a combo box, a number box, a slider) takes the
// wheel only once the user has given it the keyboard focus, by a click or
// Tab, as in desktop programs; the pointer passing over it neither focuses
// nor changes it. So a user who only means to scroll changes no setting.
class QAbstractScrollArea;
class QWidget;

namespace platform {

// Makes the wheel scroll `area` over every control on it, the controls put
// on it later included. Each such control keeps its click and Tab focus and
// loses the wheel's. A wheel over a control of an area nested inside scrolls
// that nearer area.
void WheelScrollsPage(QAbstractScrollArea& area);

// Whether the control is one that the wheel would change.
bool TakesWheel(const QWidget& control);

}  // namespace platform
