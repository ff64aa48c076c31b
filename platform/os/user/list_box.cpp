/*
 * Shows an ItemList's items in a QListView and turns Qt's selection changes and double clicks into
 * list box notifications. Qt's selection model holds the selection, which is read back on request.
 */
#include "platform/os/user/list_box.h"

#include <algorithm>

#include "platform/os/user/control_classes.h"

namespace user {
namespace {

std::unique_ptr<Peer> MakeListBox(HWND window, const WindowSpec& spec) {
  auto* view = new QListView;
  if ((spec.style & LBS_MULTIPLESEL) != 0) view->setSelectionMode(QListView::MultiSelection);
  return std::make_unique<OpenList>(window, view, view);
}

}  // namespace

OpenList::OpenList(HWND window, QWidget* widget, QListView* view)
    : ItemList(window, widget), view_(view) {
  // Must come before the connection below, since setModel gives the view a new selection model.
  view->setModel(model());
  view->setEditTriggers(QListView::NoEditTriggers);
  view->setUniformItemSizes(true);
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged,
                   [this] { OnSelectionChanged(); });
  QObject::connect(view, &QListView::doubleClicked, [this] { Notify(LBN_DBLCLK); });
}

std::vector<int> OpenList::Selection() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) {
    rows.push_back(index.row());
  }
  // Qt promises no order for selectedIndexes, so the rows are sorted upwards.
  std::ranges::sort(rows);
  return rows;
}

void OpenList::ShowSelection(int index) {
  if (index == kNoItem) {
    view_->selectionModel()->clear();
    return;
  }
  // With multiple selection the row joins those already selected; otherwise it replaces them.
  const bool adds = view_->selectionMode() == QListView::MultiSelection;
  view_->selectionModel()->setCurrentIndex(
      model()->index(index),
      adds ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
  view_->scrollTo(model()->index(index));
}

ClassRecord ListBoxClass() { return {std::string(kListBoxClass), DefWindowProc, MakeListBox}; }

}  // namespace user
