#pragma once
// A list in which several items can be chosen, as the desktop's own lists
// of that kind behave: the arrows and typed letters move the current item
// only; Space or a click chooses it or clears it. (Qt's list of several
// choices toggles every item the typed letters pass over: "161P" typed into
// a list of comets also chose 16P/Brooks.) It shows the rows of any model,
// so a list of 700,000 comets needs no item per row.
#include <QListView>

namespace ui {

class MultiChoiceList final : public QListView {
public:
    explicit MultiChoiceList(QWidget* parent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
};

}  // namespace ui
