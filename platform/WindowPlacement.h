#pragma once
// Keeps windows wholly on the screen. Positions come from the windows
// themselves (beside or under the main window), from the stored settings or,
// for an owned window without one, from here (near its owner, apart from the
// windows open), and sizes from screens that may have been larger or less
// scaled when they were stored; a window opens with its frame (title
// bar and borders) inside the free area of its owner's screen all the same.
// A tool window keeps above the window that owns it.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace platform {

// `frame` moved, and cut where it is larger, so that it lies wholly inside
// `area`; unchanged when the area is empty.
QRect FrameInside(const QRect& frame, const QRect& area);

// The upper-left corner for a frame of `frame_size` that has no place of its
// own, as a window system would choose it, above the frames of the windows
// `open` (lowest first; `owner` is the new window's owner's, when open).
// The frame lies wholly inside `area` (cut where it is larger), and no open
// window has its corner within 16 px of it across and down. It goes to
// `wanted`, or to the next step of the cascade from there (down and to the
// right) that leaves every open window a piece of its title bar in sight.
// When the cascade has run out of room, it starts again where the frame
// lies on no title bar but the owner's: `wanted` pulled inside the area,
// else a cascade from the area's upper-left corner, then ones beside and
// below it. Failing that, the place that lies on the least of the other
// title bars, keeping a piece of each in sight while any place can; the
// title bar taken for this is the top 16 px of a frame. Without
// `keep_titles` (a modal window, which lies above the windows it blocks only
// for a while) the title bars do not count. Unchanged when the area is
// empty.
QPoint FreeCorner(const QPoint& wanted, const QSize& frame_size, const QRect& area, const std::vector<QRect>& open,
                  const QRect& owner = QRect(), bool keep_titles = true);

// The free area (available geometry) of the screen a window opens on: the
// screen of `owner` when there is one, else the window's own; empty without
// screens.
QRect ScreenAreaFor(const QWidget& window, const QWidget* owner);

// Makes `window` a window of its own owned by `owner` (its parent widget):
// the window system keeps it above the owner's window, minimises it with
// that window and gives it no task-bar entry of its own. X11 window managers
// learn the owner only from the transient-for hint, which Qt gives dialog
// windows alone, so a plain window becomes a dialog window with the title-bar
// buttons it had. Nothing happens without an owner.
void MakeOwned(QWidget& window, QWidget* owner);

// Lets a window whose smallest size (a fixed size, or what its layout needs)
// is larger than `room` (a client size) become smaller: its controls move,
// laid out as they were, onto a scroll area that fills the window, which
// becomes resizable up to its former largest size (with room for the scroll
// bars) and is resized to its former size cut to `room`. The wheel over the
// controls scrolls them (WheelScrollsPage), and the area itself is no stop
// of Tab. True when it did so; a window that fits, or whose controls scroll
// already, is left alone.
bool ScrollWhenLarger(QWidget& window, const QSize& room);

// The window's frame (title bar and borders) as the window system has it;
// its client area before it is framed.
QRect FrameOf(const QWidget& window);

// The frame the window has, or, before the window system has framed it, the
// one it will have where it stands: as thick as its owner's frame (none
// without an owner).
QRect ExpectedFrame(const QWidget& window, const QWidget* owner);

// Moves the window so that its frame (ExpectedFrame) has its upper-left
// corner at `corner`, framed or not.
void MoveFrameTo(QWidget& window, const QPoint& corner, const QWidget* owner);

// Moves the window, and shrinks it where it is larger, so that its frame lies
// wholly inside ScreenAreaFor(window, owner); an owned window that cannot
// shrink far enough gets its scroll area (ScrollWhenLarger) first. A hidden
// window the program has not sized is first given the size its contents ask
// for, as showing it would. A maximised or full-screen window is left to the
// window system. Until the window system has framed the window its frame is
// taken to be as thick as the owner's.
void KeepOnScreen(QWidget& window, const QWidget* owner);
// The same within `area` (empty: the window is left alone).
void KeepInArea(QWidget& window, const QWidget* owner, const QRect& area);

// Shows the window kept on the screen. An owned window that has no position
// of its own is given one first, near its owner, as a window system places a
// new window of the program: a modal one centred on the owner, a modeless
// one in a cascade from the owner's upper-left corner (FreeCorner, the
// windows shown here lying above the others in the order shown). It
// is kept on the screen before it is shown, right after, and once more as
// the window system frames and places it (only until then, or for the first
// moments after showing), so the user or the program can move it anywhere
// afterwards.
void ShowOnScreen(QWidget& window, const QWidget* owner);

// While one lives, a window that WindowShow::ShowOwned shows comes up in
// front without taking the keys from the window that has them: the keys
// moving through a list there, showing what they reach in another window,
// go on moving through the list.
class KeysStayWhereTheyAre {
public:
    KeysStayWhereTheyAre();
    ~KeysStayWhereTheyAre();
    KeysStayWhereTheyAre(const KeysStayWhereTheyAre&) = delete;
    KeysStayWhereTheyAre& operator=(const KeysStayWhereTheyAre&) = delete;

    static bool InForce();
};

// Shows `window` as ShowOnScreen does and brings it in front; it takes the
// keys unless KeysStayWhereTheyAre is in force.
void ShowInFront(QWidget& window, const QWidget* owner);

}  // namespace platform
