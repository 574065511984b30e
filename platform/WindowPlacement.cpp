#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/PageWheel.h"

namespace platform {
namespace {

// How long after showing a window the placement of the window system is
// still corrected: long enough for it to frame and place the window, short
// enough that a move by the user is never undone.
constexpr int kSettleTime_ms = 1000;
// How long a window not yet framed by the window manager is waited for.
constexpr int kLongestFraming_ms = 10000;
constexpr const char* kGuardName = "SettlingGuard";
constexpr const char* kScrollName = "ScreenScroll";

// Upper-left corners nearer than this across and down read as one point: the
// later window hides the earlier one.
constexpr int kApart_px = 16;
// The step of a cascade: a title bar and a little more, so each earlier
// window keeps its caption in sight.
constexpr int kCascadeStep_px = 2 * kApart_px;

// The title-bar buttons Qt gives a plain window that names none.
constexpr Qt::WindowFlags kPlainWindowButtons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

// A size grown by `extra` where it is bounded.
int GrownBound(int bound, int extra) { return bound >= QWIDGETSIZE_MAX - extra ? QWIDGETSIZE_MAX : bound + extra; }

// Whether a window is maximised or full-screen.
bool FillsTheScreen(const QWidget& window) {
    return (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

// The frame margins last read of a window framed as windows open (neither
// maximised nor full-screen): a window manager frames a maximised window
// more thinly (without its side and bottom borders), so its margins are no
// guess for a new window's.
QMargins& OpeningFrameMargins() {
    static QMargins margins;
    return margins;
}

// None for a window that does not exist on the screen yet, or that an X
// window manager has not yet shown: it frames a window as it maps it, and
// before then Qt takes the whole screen for the window's frame. Read from
// the window system each time: the frame that QWidget keeps is the one it
// had at the window's last move, which may be a step of framing.
// The margins of a window framed as windows open are kept
// (OpeningFrameMargins).
QMargins FrameMarginsOf(const QWidget& widget) {
    const QWindow* handle = widget.testAttribute(Qt::WA_WState_Created) ? widget.windowHandle() : nullptr;
    if (!handle) return QMargins();
    if (!handle->isExposed() && QGuiApplication::platformName() == QLatin1String("xcb")) return QMargins();
    const QMargins margins = handle->frameMargins();
    if (!margins.isNull() && !FillsTheScreen(widget)) OpeningFrameMargins() = margins;
    return margins;
}

// The window's frame margins; before the window system has framed it, the
// owner's (the same window system frames both alike), or, for an owner that
// fills the screen, those of the last window seen framed as windows open
// when there was one.
QMargins ExpectedFrameMargins(const QWidget& window, const QWidget* owner) {
    const QMargins own = FrameMarginsOf(window);
    if (!own.isNull() || !owner) return own;
    const QWidget* framed = owner->window();
    if (!framed->isVisible()) return own;
    const QMargins owners = FrameMarginsOf(*framed);
    if (FillsTheScreen(*framed) && !OpeningFrameMargins().isNull()) {
        const QMargins& opening = OpeningFrameMargins();
        return QMargins(std::max(owners.left(), opening.left()), std::max(owners.top(), opening.top()),
                        std::max(owners.right(), opening.right()), std::max(owners.bottom(), opening.bottom()));
    }
    return owners;
}

// The upper-left corner of the window's frame with `margins`. A window not
// yet created stands where its frame will (Qt takes a move for the frame's
// then).
QPoint FrameCorner(const QWidget& window, const QMargins& margins) {
    if (!window.testAttribute(Qt::WA_WState_Created)) return window.pos();
    return window.geometry().topLeft() - QPoint(margins.left(), margins.top());
}

// Re-applies KeepOnScreen whenever the window moves or changes size, and
// when the window system first shows it, until it shows the window framed
// (or, for a window system that frames nothing, for its first moments on the
// screen), then removes itself. What the window system reports before it
// shows the window framed are steps of placing it (a window manager may
// reparent the window into a frame made at the screen's corner first), not
// where the window goes: taken for a place, they would move it there.
class SettlingGuard final : public QObject {
public:
    SettlingGuard(QWidget& window, const QWidget* owner) : QObject(&window), window_(window), owner_(owner) {
        setObjectName(kGuardName);
        window.installEventFilter(this);
        if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
        QTimer::singleShot(kSettleTime_ms, this, [this] { EndOnceFramed(); });
    }
    // An X window manager slow to frame the window (a busy desktop) frames
    // it after the settling time: the guard waits for that, up to
    // kLongestFraming_ms, since nobody can have moved a window not yet
    // framed.
    void EndOnceFramed() {
        waited_ms_ += kSettleTime_ms;
        const bool framed = !FrameMarginsOf(window_).isNull();
        if (framed || waited_ms_ >= kLongestFraming_ms || QGuiApplication::platformName() != QLatin1String("xcb")) {
            deleteLater();
            return;
        }
        QTimer::singleShot(kSettleTime_ms, this, [this] { EndOnceFramed(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool placing = watched == &window_
                                 ? type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show
                                 : type == QEvent::Expose;
        if (busy_ || !placing) return false;
        const QWindow* handle = window_.windowHandle();
        const bool shown = handle && handle->isExposed();
        if (event->spontaneous() && !shown) return false;
        busy_ = true;
        KeepOnScreen(window_, owner_);
        if (shown && !FrameMarginsOf(window_).isNull()) deleteLater();
        busy_ = false;
        return false;
    }

private:
    QWidget& window_;
    QPointer<const QWidget> owner_;
    bool busy_ = false;
    int waited_ms_ = 0;
};

// The top rows of a frame read as its title bar, and the width of it that
// stays in sight of a window the others lie on: enough to see a little of
// its caption and to take hold of it.
constexpr int kTitleBand_px = kApart_px;
constexpr int kTitlePiece_px = kCascadeStep_px;

QRect TitleBand(const QRect& frame) {
    return QRect(frame.left(), frame.top(), frame.width(), std::min(kTitleBand_px, frame.height()));
}

// The spans [left, right) across that `frame` hides of `band`, added to `spans`.
void AddHiddenSpan(const QRect& band, const QRect& frame, std::vector<std::pair<int, int>>& spans) {
    if (!band.intersects(frame)) return;
    spans.emplace_back(std::max(band.left(), frame.left()), std::min(band.right(), frame.right()) + 1);
}

// True when the spans leave a piece of the band kTitlePiece_px wide (all of
// a narrower band) uncovered.
bool ShowsPiece(const QRect& band, std::vector<std::pair<int, int>> spans) {
    const int need = std::min(kTitlePiece_px, band.width());
    std::sort(spans.begin(), spans.end());
    int free_from = band.left();
    for (const auto& [left, right] : spans) {
        if (left - free_from >= need) return true;
        free_from = std::max(free_from, right);
    }
    return band.right() + 1 - free_from >= need;
}

// The open windows, lowest first, as a new one that opens above them all
// sees them.
class OpenStack {
public:
    // The title bars of `titled` count; the corners of `open`.
    OpenStack(const std::vector<QRect>& titled, const std::vector<QRect>& open, const QRect& owner)
        : titled_(titled), open_(open), owner_(owner) {
        for (std::size_t i = 0; i < titled_.size(); ++i) {
            const QRect band = TitleBand(titled_[i]);
            std::vector<std::pair<int, int>> spans;
            for (std::size_t j = i + 1; j < titled_.size(); ++j) AddHiddenSpan(band, titled_[j], spans);
            shown_.push_back(ShowsPiece(band, spans));
            hidden_.push_back(std::move(spans));
        }
    }
    // No open window has its upper-left corner near `corner`.
    bool Apart(const QPoint& corner) const {
        return std::none_of(open_.begin(), open_.end(), [&corner](const QRect& other) {
            return std::abs(other.left() - corner.x()) < kApart_px && std::abs(other.top() - corner.y()) < kApart_px;
        });
    }
    // Every window that shows a piece of its title bar still shows one with
    // `frame` above it.
    bool KeepsTitles(const QRect& frame) const {
        for (std::size_t i = 0; i < titled_.size(); ++i) {
            if (!shown_[i]) continue;
            const QRect band = TitleBand(titled_[i]);
            std::vector<std::pair<int, int>> spans = hidden_[i];
            AddHiddenSpan(band, frame, spans);
            if (!ShowsPiece(band, spans)) return false;
        }
        return true;
    }
    // How much of the title bars of the open windows, the owner's aside,
    // `frame` lies on (px across).
    int TitleCover(const QRect& frame) const {
        int cover = 0;
        for (const QRect& other : titled_) {
            if (other == owner_) continue;
            const QRect on = TitleBand(other).intersected(frame);
            if (!on.isEmpty()) cover += on.width();
        }
        return cover;
    }

private:
    std::vector<QRect> titled_;
    std::vector<QRect> open_;
    QRect owner_;
    std::vector<bool> shown_;
    std::vector<std::vector<std::pair<int, int>>> hidden_;
};

// The order in which ShowOnScreen last showed (and raised) a window: a later
// one lies above.
constexpr const char* kShownOrderName = "shownOrder";

qulonglong ShownOrder(const QWidget& window) { return window.property(kShownOrderName).toULongLong(); }

// The windows open on the screen, `window` aside; pop-ups, tips and splash
// screens are not windows a user arranges.
std::vector<const QWidget*> OpenWindows(const QWidget& window) {
    std::vector<const QWidget*> windows;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || other->isMinimized()) continue;
        const Qt::WindowType type = other->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) continue;
        windows.push_back(other);
    }
    return windows;
}

// Their frames, lowest first: those this file has shown in the order it
// showed them, above the rest (the main window).
std::vector<QRect> OpenFrames(const QWidget& window) {
    std::vector<const QWidget*> windows = OpenWindows(window);
    std::stable_sort(windows.begin(), windows.end(),
                     [](const QWidget* a, const QWidget* b) { return ShownOrder(*a) < ShownOrder(*b); });
    std::vector<QRect> frames;
    for (const QWidget* other : windows) frames.push_back(FrameOf(*other));
    return frames;
}

// Marks `window` as the one shown last, above the others open.
void MarkShownLast(QWidget& window) {
    qulonglong last = 0;
    for (const QWidget* other : OpenWindows(window)) last = std::max(last, ShownOrder(*other));
    window.setProperty(kShownOrderName, last + 1);
}

// Gives an owned window that has no position of its own the one a window
// system would: centred on the owner when modal (as a dialog opens), else a
// step down and to the right of the owner's corner, and apart from the
// windows already open.
void PlaceNearOwner(QWidget& window, const QWidget* owner) {
    if (!owner || !window.isWindow() || window.isVisible() || window.testAttribute(Qt::WA_Moved)) return;
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect area = ScreenAreaFor(window, owner);
    if (area.isEmpty()) return;
    const QMargins margins = ExpectedFrameMargins(window, owner);
    const QSize frame_size = window.size().grownBy(margins);
    const QRect owner_frame = FrameOf(*owner->window());
    QPoint wanted = owner_frame.topLeft() + QPoint(kCascadeStep_px, kCascadeStep_px);
    const bool modal = window.windowModality() != Qt::NonModal;
    if (modal) {
        QRect centred(QPoint(), frame_size);
        centred.moveCenter(owner_frame.center());
        wanted = centred.topLeft();
    }
    MoveFrameTo(window, FreeCorner(wanted, frame_size, area, OpenFrames(window), owner_frame, !modal), owner);
}

}  // namespace

QPoint FreeCorner(const QPoint& wanted, const QSize& frame_size, const QRect& area, const std::vector<QRect>& open,
                  const QRect& owner, bool keep_titles) {
    if (area.isEmpty()) return wanted;
    const QSize size = frame_size.boundedTo(area.size());
    const QPoint pulled_in = FrameInside(QRect(wanted, size), area).topLeft();
    const auto fits = [&area, &size](const QPoint& corner) { return area.contains(QRect(corner, size)); };
    const QPoint step(kCascadeStep_px, kCascadeStep_px);

    // The cascade from the wanted place, as far as it fits.
    std::vector<QPoint> cascade;
    for (QPoint corner = wanted; fits(corner); corner += step) cascade.push_back(corner);
    // Where it starts again: the wanted place pulled inside, then cascades
    // from the area's upper-left corner, the next ones a step to the right
    // of it and then a step below it.
    std::vector<QPoint> restart;
    if (!fits(wanted)) restart.push_back(pulled_in);
    const auto add_cascade = [&](QPoint corner) {
        for (; fits(corner); corner += step) restart.push_back(corner);
    };
    for (QPoint origin = area.topLeft(); fits(origin); origin.rx() += kCascadeStep_px) add_cascade(origin);
    for (QPoint origin = area.topLeft() + QPoint(0, kCascadeStep_px); fits(origin); origin.ry() += kCascadeStep_px)
        add_cascade(origin);
    // Every place a half step apart, for a crowded screen.
    std::vector<QPoint> anywhere;
    for (int top = area.top(); fits(QPoint(area.left(), top)); top += kApart_px) {
        for (QPoint corner(area.left(), top); fits(corner); corner.rx() += kApart_px) anywhere.push_back(corner);
    }

    const OpenStack stack(keep_titles ? open : std::vector<QRect>(), open, owner);
    for (const QPoint& corner : cascade) {
        if (stack.Apart(corner) && stack.KeepsTitles(QRect(corner, size))) return corner;
    }
    for (const QPoint& corner : restart) {
        if (stack.Apart(corner) && stack.TitleCover(QRect(corner, size)) == 0) return corner;
    }
    // No place lies clear of the title bars: the one that lies on the least
    // of them, keeping a piece of each in sight if it can.
    for (const bool keep_each_title : {true, false}) {
        std::optional<QPoint> best;
        int best_cover = 0;
        for (const std::vector<QPoint>* places : {&restart, &anywhere, &cascade}) {
            for (const QPoint& corner : *places) {
                const QRect frame(corner, size);
                if (!stack.Apart(corner) || (keep_each_title && !stack.KeepsTitles(frame))) continue;
                const int cover = stack.TitleCover(frame);
                if (!best || cover < best_cover) {
                    best = corner;
                    best_cover = cover;
                }
            }
        }
        if (best) return *best;
    }
    return pulled_in;
}

void MakeOwned(QWidget& window, QWidget* owner) {
    if (!owner) return;
    Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowType type = window.windowType();
    if (type == Qt::Widget || type == Qt::Window) {
        if (!(flags & (kPlainWindowButtons | Qt::CustomizeWindowHint))) flags |= kPlainWindowButtons;
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    }
    if (window.parentWidget() != owner || flags != window.windowFlags()) window.setParent(owner, flags);
}

bool ScrollWhenLarger(QWidget& window, const QSize& room) {
    if (room.isEmpty()) return false;
    if (QLayout* layout = window.layout()) layout->activate();
    const QSize smallest = window.minimumSize();
    if (smallest.width() <= room.width() && smallest.height() <= room.height()) return false;
    if (window.findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly)) return false;
    // The size it would have opened with: a laid-out window not sized by
    // the program takes its layout's.
    const bool sized = window.testAttribute(Qt::WA_Resized) || !window.layout();
    const QSize designed = (sized ? window.size() : window.sizeHint()).expandedTo(smallest);
    const QSize largest = window.maximumSize();

    auto* content = new QWidget;
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (QLayout* layout = window.layout()) {
        content->setLayout(layout);
    } else {
        content->setMinimumSize(smallest);
        content->resize(designed);
    }
    // In their order, so they stack as before; the ones the layout took have
    // moved already.
    for (QWidget* control : controls) {
        if (control->isWindow() || control->parentWidget() != &window) continue;
        const QRect at = control->geometry();
        control->setParent(content);
        control->setGeometry(at);
    }
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(kScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // The area only carries the controls: Tab goes from one to the next, and
    // the wheel over them scrolls.
    scroll->setFocusPolicy(Qt::NoFocus);
    WheelScrollsPage(*scroll);
    auto* fill = new QVBoxLayout(&window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    scroll->show();

    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    window.setMinimumSize(0, 0);
    window.setMaximumSize(GrownBound(largest.width(), bar), GrownBound(largest.height(), bar));
    // A side that is cut gets a scroll bar, which takes room across it.
    QSize size = designed;
    if (size.height() > room.height()) size.rwidth() += bar;
    if (size.width() > room.width()) size.rheight() += bar;
    window.resize(size.boundedTo(room));
    return true;
}

QRect FrameInside(const QRect& frame, const QRect& area) {
    if (area.isEmpty()) return frame;
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    const int left = std::clamp(frame.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(frame.top(), area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

QRect ScreenAreaFor(const QWidget& window, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect FrameOf(const QWidget& window) {
    if (!window.testAttribute(Qt::WA_WState_Created)) return window.frameGeometry();
    return window.geometry().marginsAdded(FrameMarginsOf(window));
}

QRect ExpectedFrame(const QWidget& window, const QWidget* owner) {
    const QMargins margins = ExpectedFrameMargins(window, owner);
    return QRect(FrameCorner(window, margins), window.size().grownBy(margins));
}

void MoveFrameTo(QWidget& window, const QPoint& corner, const QWidget* owner) {
    // Before the window exists on the screen Qt takes a move for the
    // frame's; afterwards it moves the window by the frame it keeps, which
    // on X, until the window manager has framed the window, is the whole
    // screen. Its client area is put where it goes instead.
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        window.move(corner);
        return;
    }
    const QMargins margins = ExpectedFrameMargins(window, owner);
    const bool sized = window.testAttribute(Qt::WA_Resized);
    window.setGeometry(QRect(corner + QPoint(margins.left(), margins.top()), window.size()));
    window.setAttribute(Qt::WA_Resized, sized);
}

void KeepOnScreen(QWidget& window, const QWidget* owner) { KeepInArea(window, owner, ScreenAreaFor(window, owner)); }

void KeepInArea(QWidget& window, const QWidget* owner, const QRect& area) {
    if (!window.isWindow() || (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    if (area.isEmpty()) return;
    // A window the program has not sized opens with the size its contents
    // ask for, which showing it would give it: that size is kept within
    // bounds, not the default one of a window never shown.
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized)) {
        window.adjustSize();
        window.setAttribute(Qt::WA_Resized, false);
    }
    const QMargins margins = ExpectedFrameMargins(window, owner);
    if (owner) ScrollWhenLarger(window, area.size().shrunkBy(margins));
    const QRect frame(FrameCorner(window, margins), window.size().grownBy(margins));
    const QRect inside = FrameInside(frame, area);
    if (inside.size() != frame.size()) window.resize(inside.size().shrunkBy(margins));
    // A window that has no position yet is placed by the window system (or a
    // dialog over its owner); only its size is kept within bounds before then.
    if (inside.topLeft() != frame.topLeft() && (window.isVisible() || window.testAttribute(Qt::WA_Moved)))
        MoveFrameTo(window, inside.topLeft(), owner);
}

void ShowOnScreen(QWidget& window, const QWidget* owner) {
    KeepOnScreen(window, owner);
    PlaceNearOwner(window, owner);
    MarkShownLast(window);
    window.show();
    KeepOnScreen(window, owner);
    // Framed already (or on a window system that frames at once): done.
    if (!FrameMarginsOf(window).isNull()) return;
    if (!window.findChild<QObject*>(kGuardName, Qt::FindDirectChildrenOnly)) new SettlingGuard(window, owner);
}

namespace {
// How many KeysStayWhereTheyAre live (the scopes nest).
int keys_stay_scopes = 0;
}  // namespace

KeysStayWhereTheyAre::KeysStayWhereTheyAre() { ++keys_stay_scopes; }
KeysStayWhereTheyAre::~KeysStayWhereTheyAre() { --keys_stay_scopes; }
bool KeysStayWhereTheyAre::InForce() { return keys_stay_scopes > 0; }

void ShowInFront(QWidget& window, const QWidget* owner) {
    const bool keys_stay = KeysStayWhereTheyAre::InForce();
    // Where the window system gives the keys to the shown window all the
    // same, they are given back to the window that had them.
    const QPointer<QWidget> holder = keys_stay ? QApplication::activeWindow() : nullptr;
    const bool quiet = window.testAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_ShowWithoutActivating, quiet || keys_stay);
    ShowOnScreen(window, owner);
    window.raise();
    window.setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    if (!keys_stay) {
        window.activateWindow();
    } else if (holder && holder != &window) {
        holder->activateWindow();
    }
}

}  // namespace platform
