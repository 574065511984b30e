#include "ui/MultiChoiceList.h"

namespace ui {

MultiChoiceList::MultiChoiceList(QWidget* parent) : QListView(parent) { setSelectionMode(MultiSelection); }

QItemSelectionModel::SelectionFlags MultiChoiceList::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
    // The current item moved without a key or a click of its own (the
    // search by typed letters, the program): the choice stays as it is.
    if (!event) return QItemSelectionModel::NoUpdate;
    return QListView::selectionCommand(index, event);
}

}  // namespace ui
