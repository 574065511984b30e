#pragma once
// The mark of the keyboard focus. The control that holds the focus gets a
// ring of two lines just outside it: the palette's highlight outside and,
// inside it, black or white, whichever stands out from the background the
// control lies on, so the mark shows on every background (a coloured page,
// the black sky of a colour setting). Where the control meets the edge of
// what holds it, the ring lies just inside the control there. The current
// row of a list that has the focus is framed the same way, against the
// row's own colour. The platform's own style draws its marks faint, some not
// at all, and only once Tab has been pressed in the window: a window opened
// with the focus on a list showed nothing. The application object installs
// both parts: the style (the platform's own, drawing the mark) and the ring
// that follows the focus.
#include <QColor>
#include <QProxyStyle>

class QPainter;
class QRect;
class QWidget;

namespace platform {

class FocusMarkStyle final : public QProxyStyle {
public:
    FocusMarkStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Puts the ring of the focus mark around whichever control takes the focus
// from now on (none while a popup has it or no window of the program is
// active). Call once, after the application object exists.
void FollowFocusWithRing();

// A drawing that is a window's content, not one of its controls (the sky
// chart), takes the focus without the ring.
void LeaveFocusUnmarked(QWidget& content);

// Whether `widget` is the ring that marks the focus, laid over the focused
// control among its siblings (not a control itself).
bool IsFocusRing(const QWidget& widget);

// Paints the focus mark along the inside of `rect`; `background` is the
// colour the inner line must stand out from.
void PaintFocusMark(QPainter& painter, const QRect& rect, const QColor& highlight, const QColor& background);

}  // namespace platform
