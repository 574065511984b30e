#pragma once
// The keyboard's way through the windows of both programs: Tab in the order
// a reader takes, and Return on a list row doing what a double click on it
// does.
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

}  // namespace ui
