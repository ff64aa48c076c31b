#pragma once

#include <QStringListModel>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/user/peer.h"
#include "user/controls.h"

namespace user {

/// What list boxes and combo boxes share: the items, and a model of their texts for Qt's views.
class ItemList : public Peer {
 public:
  struct Item {
    std::string text;
    LPARAM data = 0;
  };

  ItemList(HWND window, QWidget* widget)
      : Peer(window, widget), model_(new QStringListModel(widget)) {}

  int count() const { return static_cast<int>(items_.size()); }

  /// Null for an index without an item.
  const Item* At(int index) const;

  int Add(Item item);
  void Remove(int index);
  void Clear();
  int Select(int index);

  /// In ascending order.
  virtual std::vector<int> Selection() const = 0;

 protected:
  QStringListModel* model() const { return model_; }
  void KeepSorted() { sorted_ = true; }

  /// `index` is an item's, or kNoItem.
  virtual void ShowSelection(int index) = 0;

  /// Runs a change of the model, and takes back what Qt's views do to the selection by themselves.
  virtual void ChangeRows(const std::function<void()>& change) { change(); }

  /// Tells the parent, unless the program itself is making the change.
  void Notify(Notification code) const;

 private:
  void ChangeQuietly(const std::function<void()>& change);

  std::vector<Item> items_;
  QStringListModel* model_;
  bool sorted_ = false;
  bool quiet_ = false;
};

}  // namespace user
