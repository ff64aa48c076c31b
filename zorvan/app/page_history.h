#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

struct HistoryEntry {
  std::string path;
  std::string title;
  std::string address;
  int scrollPosition = 0;  ///< In percent of the page's height.
  int32_t pageHeight = 1;
};

/// A log of visits. Going back and forward appends the revisited page too, while `current` and
/// `last` walk over the older entries.
class PageHistory {
 public:
  static constexpr int kCapacity = 24;

  /// Where a step back or forward leads, taken before the visit that it causes is logged.
  struct Step {
    HistoryEntry entry;
    int index = 0;
    int last = 0;
    bool wasFull = false;
  };

  int count() const { return static_cast<int>(entries_.size()); }
  int current() const { return current_; }
  int last() const { return last_; }
  const HistoryEntry& operator[](int index) const {
    return entries_.at(static_cast<size_t>(index));
  }

  bool CanGoBack() const { return count() > 1 && current_ > 0; }
  bool CanGoForward() const { return current_ < last_; }

  /// The first entry with exactly that path or address, or null.
  const HistoryEntry* FindPath(std::string_view path) const;
  const HistoryEntry* FindAddress(std::string_view address) const;

  /// Logs a visit. A full log drops its second entry, since the first is the start page; its
  /// address is returned unless another entry has it too.
  std::optional<std::string> Push(HistoryEntry entry);

  Step PlanStep(int index) const;
  void FinishStep(const Step& step, bool pushed);

  /// Each goes to the current entry, and to every other with the same path.
  void RecordScrollPosition(int percent);
  void RecordPageHeight(int32_t height);

  /// Leaves only this entry, or none.
  void Restart(std::optional<HistoryEntry> entry = std::nullopt);

 private:
  template <typename Value>
  void Record(Value HistoryEntry::*field, Value value);

  std::vector<HistoryEntry> entries_;
  int current_ = 0;
  int last_ = 0;  ///< The highest index that going forward may reach.
};

}  // namespace zorvan
