/*
 * Keeps the items of a list twice, as a vector with texts and data and as a Qt model of the texts,
 * where the same index means the same item. The free functions look up the ItemList behind a
 * handle and answer kNoItem, zero or an empty value when there is none. Changes made by the
 * program run with quiet_ set, so that Notify does not report them to the parent.
 */
#include "platform/os/user/item_list.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "kernel/scope.h"
#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/window_table.h"
#include "user/message_loop.h"

namespace user {
namespace {

const ItemList::Item* FindItemAt(HWND list, int index) {
  const auto* peer = FindPeer<ItemList>(list);
  return peer != nullptr ? peer->At(index) : nullptr;
}

template <typename Predicate>
int Search(HWND list, int after, Predicate matches) {
  const auto* peer = FindPeer<ItemList>(list);
  if (peer == nullptr) return kNoItem;
  // The search wraps round and tries `after` itself last: with 4 items and `after` 2 it visits 3,
  // 0, 1, 2. An index without an item starts at 0.
  const int first = peer->At(after) != nullptr ? after + 1 : 0;
  for (int step = 0; step < peer->count(); ++step) {
    const int index = (first + step) % peer->count();
    if (matches(peer->At(index)->text)) return index;
  }
  return kNoItem;
}

}  // namespace

const ItemList::Item* ItemList::At(int index) const {
  // The pointer leads into the vector, so it must not be kept across Add, Remove or Clear.
  return index >= 0 && index < count() ? &items_[static_cast<size_t>(index)] : nullptr;
}

int ItemList::Add(Item item) {
  const auto before = [](const Item& left, const Item& right) {
    return kernel::CompareIgnoringCase(left.text, right.text) < 0;
  };
  // Equal texts go behind those already there: "APPLE" added to "Apple", "Pear" gets index 1. The
  // search needs the items to be in order already, so KeepSorted must come before the first Add.
  const auto place = sorted_ ? std::ranges::upper_bound(items_, item, before) : items_.end();
  const auto index = static_cast<int>(place - items_.begin());
  ChangeQuietly([&] {
    // Read before the item is moved from.
    const QString shown = gdi::qt::ToQString(item.text);
    items_.insert(place, std::move(item));
    model_->insertRow(index);
    model_->setData(model_->index(index), shown);
  });
  return index;
}

void ItemList::Remove(int index) {
  if (At(index) == nullptr) return;
  // A sole selected item is deselected while its row still exists.
  if (Selection() == std::vector{index}) Select(kNoItem);
  ChangeQuietly([&] {
    items_.erase(items_.begin() + index);
    model_->removeRow(index);
  });
}

void ItemList::Clear() {
  Select(kNoItem);
  ChangeQuietly([this] {
    items_.clear();
    model_->setStringList({});
  });
}

int ItemList::Select(int index) {
  // An index without an item clears the selection.
  if (At(index) == nullptr) index = kNoItem;
  const kernel::ScopedValue guard(quiet_, true);
  ShowSelection(index);
  return index;
}

void ItemList::Notify(Notification code) const {
  if (!quiet_) NotifyParent(window(), code);
}

void ItemList::ChangeQuietly(const std::function<void()>& change) {
  // The guard covers all of ChangeRows, including what an override does to restore the selection.
  const kernel::ScopedValue guard(quiet_, true);
  ChangeRows(change);
}

int AddItem(HWND list, std::string_view text, LPARAM data) {
  auto* peer = FindPeer<ItemList>(list);
  return peer != nullptr ? peer->Add({std::string(text), data}) : kNoItem;
}

void DeleteItem(HWND list, int index) {
  if (auto* peer = FindPeer<ItemList>(list)) peer->Remove(index);
}

void ClearItems(HWND list) {
  if (auto* peer = FindPeer<ItemList>(list)) peer->Clear();
}

int GetItemCount(HWND list) {
  const auto* peer = FindPeer<ItemList>(list);
  return peer != nullptr ? peer->count() : 0;
}

std::string GetItemText(HWND list, int index) {
  const auto* item = FindItemAt(list, index);
  return item != nullptr ? item->text : std::string();
}

std::optional<LPARAM> GetItemData(HWND list, int index) {
  const auto* item = FindItemAt(list, index);
  // An empty optional tells a missing item from one whose data is 0.
  return item != nullptr ? std::optional(item->data) : std::nullopt;
}

int FindItemByPrefix(HWND list, std::string_view prefix, int after) {
  return Search(list, after, [prefix](std::string_view text) {
    return kernel::StartsWithIgnoringCase(text, prefix);
  });
}

int FindItem(HWND list, std::string_view text) {
  // Case counts here, unlike in the prefix search.
  return Search(list, kNoItem, [text](std::string_view candidate) { return candidate == text; });
}

int GetSelectedItem(HWND list) {
  const std::vector<int> selection = GetSelectedItems(list);
  // With several items selected this is the lowest index, as Selection is ascending.
  return selection.empty() ? kNoItem : selection.front();
}

std::vector<int> GetSelectedItems(HWND list) {
  const auto* peer = FindPeer<ItemList>(list);
  return peer != nullptr ? peer->Selection() : std::vector<int>();
}

int SelectItem(HWND list, int index) {
  auto* peer = FindPeer<ItemList>(list);
  return peer != nullptr ? peer->Select(index) : kNoItem;
}

int SelectItemByPrefix(HWND list, std::string_view prefix, int after) {
  const int index = FindItemByPrefix(list, prefix, after);
  // When nothing matches, the old selection stays; passing kNoItem on to SelectItem would clear
  // it.
  return index != kNoItem ? SelectItem(list, index) : kNoItem;
}

}  // namespace user
