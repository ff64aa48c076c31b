/*
 * Keeps the visits in one bounded vector and marks two places in it, the shown entry and the
 * furthest that going forward may reach. A step through the history is planned first, its visit is
 * then pushed, which moves both marks to the end, and finishing the step puts them back among the
 * older entries.
 */
#include "zorvan/app/page_history.h"

#include <algorithm>
#include <utility>

namespace zorvan {

const HistoryEntry* PageHistory::FindPath(std::string_view path) const {
  const auto found = std::ranges::find(entries_, path, &HistoryEntry::path);
  return found != entries_.end() ? &*found : nullptr;
}

const HistoryEntry* PageHistory::FindAddress(std::string_view address) const {
  const auto found = std::ranges::find(entries_, address, &HistoryEntry::address);
  return found != entries_.end() ? &*found : nullptr;
}

std::optional<std::string> PageHistory::Push(HistoryEntry entry) {
  std::optional<std::string> forgotten;
  if (count() == kCapacity) {
    // Moved out before the erase, so that the search below sees just the entries that stay.
    std::string address = std::move(entries_[1].address);
    entries_.erase(entries_.begin() + 1);
    if (!address.empty() && FindAddress(address) == nullptr) forgotten = std::move(address);
  }
  entries_.push_back(std::move(entry));
  current_ = last_ = count() - 1;
  return forgotten;
}

PageHistory::Step PageHistory::PlanStep(int index) const {
  return {(*this)[index], index, last_, count() == kCapacity};
}

void PageHistory::FinishStep(const Step& step, bool pushed) {
  // Pushing onto a full log erased entry 1, and the later ones moved down: index 5 becomes 4,
  // while 0 stays.
  const auto follow = [shifted = pushed && step.wasFull](int index) {
    return shifted && index > 1 ? index - 1 : index;
  };
  current_ = follow(step.index);
  last_ = follow(step.last);
}

template <typename Value>
void PageHistory::Record(Value HistoryEntry::*field, Value value) {
  // In an empty log the body never runs, so the lookup of the current entry cannot throw.
  for (HistoryEntry& entry : entries_) {
    if (entry.path == (*this)[current_].path) entry.*field = value;
  }
}

void PageHistory::RecordScrollPosition(int percent) {
  Record(&HistoryEntry::scrollPosition, percent);
}

void PageHistory::RecordPageHeight(int32_t height) { Record(&HistoryEntry::pageHeight, height); }

void PageHistory::Restart(std::optional<HistoryEntry> entry) {
  entries_.clear();
  if (entry) entries_.push_back(std::move(*entry));
  current_ = last_ = 0;
}

}  // namespace zorvan
