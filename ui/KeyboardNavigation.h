#pragma once
// The keyboard's way through the windows of both programs: Tab in the order
// a reader takes, a list reached by Tab starting from a chosen row, Return
// on a list row doing what a double click on it does, and the keys that
// move through a list showing what a click shows.
#include <QAbstractItemView>
#include <QWidget>

#include <functional>
#include <vector>

namespace ui {

// Tab takes `controls` one after the other, in the order given; controls
// not named keep their places around them. A hidden or disabled control is
// passed over while it is so.
void ChainTabOrder(const std::vector<QWidget*>& controls);

// A double click on a row of `view`, and Return or Enter while its current
// row is chosen, run `act` (inside the handler guard). That Return is the
// list's own: the window's default button does not take it too. Without a
// chosen row Return goes on to the window as before.
void ActOnRow(QAbstractItemView& view, std::function<void()> act);

// The row of a view that its window would have chosen first (a row of the
// view's top level); -1 or a row the view does not have: none.
using PreferredRow = std::function<int()>;

// When `view` is reached by Tab or Shift+Tab with no row chosen, it chooses
// the row `preferred` gives, else its current row, the first when none is
// current, as the desktop's own lists do: the arrows go on from there and
// Return acts on it at once (Qt would only mark the first row as current, so
// Down chose the second). Then `act`, when given, runs (inside the handler
// guard) as a click on the row does, the keys staying in the list; a list
// whose window acts on every change of its current row needs none. A click,
// or a row already chosen, is left as it is.
void ChooseRowOnTab(QAbstractItemView& view, std::function<void()> act = {}, PreferredRow preferred = {});

// Return or Enter in `box`, a text box that fills `view`, with no row of
// `view` chosen first chooses one as Tab into the view does (ChooseRowOnTab,
// `act` and `preferred` as there); the key then goes on to the window, whose
// default button acts on that row. An empty view chooses nothing, runs
// `nothing` when given (inside the handler guard; once or twice for one
// press, so it only shows what is so), and the key goes on as before.
void ChooseRowOnReturn(QWidget& box, QAbstractItemView& view, std::function<void()> act = {},
                       PreferredRow preferred = {}, std::function<void()> nothing = {});

// When the current row of `view` moves from one row to another while no
// mouse button is down (the arrows, Home, End, Page Up and Down, typing), run
// `act` (inside the handler guard), as a click on the new row does; a window
// it shows comes in front and the keys stay in the list. A mouse button's
// own click, and the first row made current where there was none (the view's
// focus, a list being filled), are left to the window; the list reached by
// Tab with nothing chosen chooses a row and runs `act` (ChooseRowOnTab).
void ClickOnKeys(QAbstractItemView& view, std::function<void()> act);

}  // namespace ui
