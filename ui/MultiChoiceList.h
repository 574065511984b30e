#pragma once
// A list in which several items can be chosen, as the desktop's own lists
// of that kind behave: the arrows and typed letters move the current item
// only; Space or a click chooses it or clears it. (Qt's list of several
// choices toggles every item the typed letters pass over: "161P" typed into
// a list of comets also chose 16P/Brooks.)
#include <QListWidget>

namespace ui {

class MultiChoiceList final : public QListWidget {
public:
    explicit MultiChoiceList(QWidget* parent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
};

}  // namespace ui
