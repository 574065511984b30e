// The chart's mouse: picking under the pointer for the pop-up menu, centring
// on a point, the rubber band with its distance and position angle, user
// lines, the coordinate read-out of the status bar, and dragging the zoom
// slider.
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>

#include <cmath>
#include <cstdio>

#include "chart/ChartState.h"
#include "platform/Colour.h"
#include "platform/Services.h"
#include "skydata/DrawnLine.h"
#include "skydata/Settings.h"
#include "zu/core/ToolWindows.h"
#include "zu/main/ChartWidget.h"
#include "zu/main/Form1.h"
#include "zu/main/MouseReadout.h"
#include "zu/main/Pick.h"
#include "zu/tracks/MarkerWindow.h"

namespace zu {
namespace {

// Colour of every line drawn in line mode, handed to skydata::AddDrawnLine on release.
constexpr auto kUserLineColor = static_cast<std::int32_t>(platform::kYellow);
// The zoom slider runs from 10 to 1900, and its field of view is (1910 − value) / 10 degrees. A
// value of 10 gives 190.0 and a value of 1900 gives 1.0, so moving right zooms in.
constexpr int kSliderMin = 10;
constexpr int kSliderMax = 1900;
constexpr int kSliderTop = 1910;
constexpr double kSliderTenths = 10;

// Maps one Qt button to the handlers' own bit. Any other button gives 0, which matches none of the
// handlers' button tests.
int ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return kMouseLeft;
        case Qt::RightButton: return kMouseRight;
        case Qt::MiddleButton: return kMouseMiddle;
        default: return 0;
    }
}

// Combines the held buttons into bits. The handlers compare with == kMouseLeft, so a left drag
// with another button also held is not treated as a left drag.
int ButtonsOf(Qt::MouseButtons buttons) {
    int held = 0;
    if (buttons.testFlag(Qt::LeftButton)) held |= kMouseLeft;
    if (buttons.testFlag(Qt::RightButton)) held |= kMouseRight;
    if (buttons.testFlag(Qt::MiddleButton)) held |= kMouseMiddle;
    return held;
}

// nearbyint rounds in the current rounding mode, which by default sends halves to even: 2.5 gives
// 2 and 3.5 gives 4. lround then only converts the whole number to long.
long WholePixel(double v) { return std::lround(std::nearbyint(v)); }

// The chart pixel under the pointer. Qt hands a widget the pointer's place
// rounded to whole pixels, which on a screen of more device pixels than
// pixels is the next pixel for every second device pixel; the pointer is on
// the pixel whose device pixels it is on. Its unrounded place in the window
// tells which (an event made up without one gives the place it has).
QPointF PointerPixel(const QWidget& chart, const QMouseEvent& e) {
    const QPointF exact = chart.mapFrom(chart.window(), e.scenePosition());
    const QPointF off = exact - e.position();
    const QPointF at = std::abs(off.x()) <= 0.5 && std::abs(off.y()) <= 0.5 ? exact : e.position();
    // On a screen with two device pixels per pixel, a pointer at 10.5 may arrive as 11. The window
    // place maps to 10.5, so off is −0.5 and within half a pixel, and the floor gives pixel 10.
    return {std::floor(at.x()), std::floor(at.y())};
}

// Formats with one decimal and appends the unit text. snprintf truncates rather than overruns the
// 48-byte buffer.
QString FovLabel(double fov_deg) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", fov_deg);
    return QString::fromUtf8(text) + QString::fromUtf8("도");
}

// Passes the zoom slider's mouse events to the main window.
class SliderMouse final : public QObject {
public:
    // Parenting to the slider ties the filter's lifetime to the slider's.
    SliderMouse(Form1& form, QProgressBar& slider) : QObject(&slider), form_(form) {}

protected:
    // Press, move and release are consumed by returning true, so the progress bar never handles
    // them itself; every other event passes on. Each handler call runs inside form_.Guarded.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                form_.Guarded([&] { form_.ProgressBar1_MouseDown(ButtonOf(mouse->button()), mouse->position().x()); });
                return true;
            }
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                form_.Guarded([&] { form_.ProgressBar1_MouseMove(ButtonsOf(mouse->buttons()), mouse->position().x()); });
                return true;
            }
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                form_.Guarded([&] { form_.ProgressBar1_MouseUp(ButtonOf(mouse->button()), mouse->position().x()); });
                return true;
            }
            default:
                return false;
        }
    }

private:
    Form1& form_;
};

}  // namespace

// Routes the chart's mouse callbacks to the Picture1_ handlers, first turning each pointer place
// into a whole chart pixel. Only a left double-click centres the chart.
void Form1::ConnectChartMouse() {
    Picture1->onMouseDown = [this](QMouseEvent& e) {
        const QPointF at = PointerPixel(*Picture1, e);
        Picture1_MouseDown(ButtonOf(e.button()), at.x(), at.y());
    };
    Picture1->onMouseMove = [this](QMouseEvent& e) {
        const QPointF at = PointerPixel(*Picture1, e);
        Picture1_MouseMove(ButtonsOf(e.buttons()), at.x(), at.y());
    };
    Picture1->onMouseUp = [this](QMouseEvent& e) {
        const QPointF at = PointerPixel(*Picture1, e);
        Picture1_MouseUp(ButtonOf(e.button()), at.x(), at.y());
    };
    Picture1->onDoubleClick = [this](QMouseEvent& e) {
        if (e.button() == Qt::LeftButton) Picture1_DblClick();
    };
    ProgressBar1->installEventFilter(new SliderMouse(*this, *ProgressBar1));
}

void Form1::Picture1_MouseDown(int button, double x_px, double y_px) {
    // Runs for every button, so even a left or middle press empties the picked-object list.
    ClearObjList();
    PressX = x_px;
    PressY = y_px;

    if (button == kMouseRight) {
        // The track item is disabled and its caption reset before ObjMenuSet sees the newly picked
        // keys.
        QAction* track = Menus->Action("mnuTrack");
        track->setEnabled(false);
        track->setText(QString::fromUtf8(kTrackItemCaption));
        // Candidates are picked at the rounded pixel from the objects the last drawing recorded on
        // screen.
        const auto picked = PickCandidates(chart::Chart().ScreenObjects, WholePixel(x_px), WholePixel(y_px));
        for (const std::string& key : picked) AddObjList(key);
        ObjMenuSet();
        const QPoint at = Picture1->mapToGlobal(QPoint(static_cast<int>(WholePixel(x_px)), static_cast<int>(WholePixel(y_px))));
        platform::Env().popups->Popup(*Menus->Menu("mnuMRight"), at.x(), at.y());
    } else if (button == kMouseLeft) {
        const QPoint at(static_cast<int>(WholePixel(x_px)), static_cast<int>(WholePixel(y_px)));
        // Starts a visible zero-length band at the press; MouseMove stretches its end.
        Picture1->SetRubberBand(QLine(at, at), true);
        if (LineMode) {
            // The rounded press is kept so the release can reject a line lying along the press's
            // row or column.
            LinePressX = WholePixel(x_px);
            LinePressY = WholePixel(y_px);
            SetLinePoint(1);
        }
    } else if (button == kMouseMiddle) {
        mnuCenter_Click();
    }
}

void Form1::mnuCenter_Click() {
    skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    double lon = 0, lat = 0;
    // Converts the pixel of the last press, using the current view centre, into sky coordinates.
    // TrackOn is cleared before that place becomes the new centre and the map box is set again.
    chart::ScreenToSky(PressX, PressY, s.ViewCenterX, s.ViewCenterY, lon, lat, false);
    TrackOn = 0;
    s.ViewCenterX = lon;
    s.ViewCenterY = lat;
    SetMapBox();
}

// The first press of the double-click has already stored PressX and PressY, so this centres on
// that press.
void Form1::Picture1_DblClick() { mnuCenter_Click(); }

void Form1::Picture1_MouseMove(int buttons, double x_px, double y_px) {
    // The band stretches only while the left button alone is held.
    const bool band = buttons == kMouseLeft;
    // Read even when not stretching, because its start is the reference point PointerReadout
    // measures from.
    QLine line = Picture1->RubberBand();
    if (band) {
        line.setP2(QPoint(static_cast<int>(WholePixel(x_px)), static_cast<int>(WholePixel(y_px))));
        Picture1->SetRubberBand(line, Picture1->RubberBandVisible());
    }
    const PointerTexts texts = PointerReadout(x_px, y_px, band, line.x1(), line.y1());
    SetPanel(1, QString::fromStdString(texts.panel1));
    // Panel 2 is written only when the readout supplies a text, so otherwise it keeps its old
    // text.
    if (texts.panel2) SetPanel(2, QString::fromStdString(*texts.panel2));
}

void Form1::Picture1_MouseUp(int button, double x_px, double y_px) {
    // Only a left release ends the band; the line is kept but hidden.
    if (button != kMouseLeft) return;
    Picture1->SetRubberBand(Picture1->RubberBand(), false);
    if (!LineMode) return;
    // A release on the press's row or column draws nothing.
    if (WholePixel(x_px) == LinePressX || WholePixel(y_px) == LinePressY) return;
    // The release place is stored in PressX and PressY before SetLinePoint(2), just as the press
    // place was stored before SetLinePoint(1).
    PressX = x_px;
    PressY = y_px;
    SetLinePoint(2);
    // Adds the line from LineStart to LineEnd with an empty label, refreshes the point window's
    // line list, then redraws.
    skydata::AddDrawnLine(LineStart[0], LineStart[1], LineEnd[0], LineEnd[1], kUserLineColor, "");
    static_cast<FrmPoint&>(ToolWindow(ToolWindowId::FrmPoint, this)).RefreshLineList();
    SetMapBox();
}

void Form1::ProgressBar1_MouseDown(int button, double /*x_px*/) {
    if (button != kMouseLeft) return;
    // Shows the field of view in force when the drag begins.
    Label1->setText(FovLabel(skydata::CurrentSettings().ViewFOV));
    Label1->setVisible(true);
}

void Form1::ProgressBar1_MouseMove(int buttons, double x_px) {
    if (buttons != kMouseLeft) return;
    // Width is kept at least 1, so a collapsed bar cannot cause a division by zero.
    const int width = std::max(1, ProgressBar1->width());
    // For a 400-wide bar with x = 200: 200/400·1900 + 10 = 960, which shows (1910 − 960)/10 =
    // 95.0.
    double value = std::nearbyint(x_px / width * kSliderMax + kSliderMin);
    // Written as a negated test so that NaN also falls to the minimum. A pointer left of the bar
    // clamps to 10 and one past its right edge clamps to 1900.
    if (!(value >= kSliderMin)) value = kSliderMin;
    if (value > kSliderMax) value = kSliderMax;
    const int whole = static_cast<int>(value);
    ProgressBar1->setValue(whole);
    Label1->setText(FovLabel((kSliderTop - whole) / kSliderTenths));
}

void Form1::ProgressBar1_MouseUp(int button, double /*x_px*/) {
    if (button != kMouseLeft) return;
    // The bar's value is committed on release. A press without any move commits whatever value the
    // bar already held.
    skydata::CurrentSettings().ViewFOV = (kSliderTop - ProgressBar1->value()) / kSliderTenths;
    Label1->setVisible(false);
    SetMapBox();
}

}  // namespace zu
