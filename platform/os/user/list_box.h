#pragma once

#include <QListView>

#include "platform/os/user/item_list.h"

namespace user {

/// Items in a list that always shows: a list box, or the lower part of a simple combo box.
class OpenList : public ItemList {
 public:
  /// `view` is `widget`, or lies inside it.
  OpenList(HWND window, QWidget* widget, QListView* view);

  std::vector<int> Selection() const override;

 protected:
  QListView* view() const { return view_; }
  void ShowSelection(int index) override;
  virtual void OnSelectionChanged() { Notify(LBN_SELCHANGE); }

 private:
  QListView* view_;
};

}  // namespace user
