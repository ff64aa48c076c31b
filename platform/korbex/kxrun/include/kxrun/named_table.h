#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "kxrun/name_map.h"
#include "kxrun/types.h"

namespace kxrun {

/// The outcome of adding a name to a table.
struct Declared {
  enum class Status : uint8_t { Added, Duplicate, Full };

  Status status = Status::Added;
  MemberIndex index = 0;  ///< Of the new member, or of the one that has the name.

  explicit operator bool() const { return status == Status::Added; }
};

/// Members in the order of their declaration, found by their `name`.
template <typename Member>
class NamedTable {
 public:
  /// Adds `member` unless its name is taken. References into the table do not survive it.
  Declared Declare(Member member, const Limits& limits) {
    if (const auto taken = Find(member.name)) return {Declared::Status::Duplicate, *taken};
    if (members_.size() >= limits.tableEntries) return {Declared::Status::Full};
    const auto index = static_cast<MemberIndex>(members_.size());
    if (index == 0) members_.reserve(kFirstCapacity);
    members_.push_back(std::move(member));
    if (members_.size() > kLongestScan) IndexNewMembers();
    return {Declared::Status::Added, index};
  }

  std::optional<MemberIndex> Find(std::string_view name) const {
    if (members_.size() <= kLongestScan) {
      const auto found = std::ranges::find(members_, name, &Member::name);
      if (found == members_.end()) return std::nullopt;
      return static_cast<MemberIndex>(found - members_.begin());
    }
    const MemberIndex* index = FindIn(*indexes_, name);
    return index ? std::optional(*index) : std::nullopt;
  }

  /// Gives back the room kept for members to come.
  void ShrinkToFit() { members_.shrink_to_fit(); }

  Member& operator[](MemberIndex index) { return members_[index]; }
  const Member& operator[](MemberIndex index) const { return members_[index]; }
  size_t size() const { return members_.size(); }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

 private:
  // Most tables hold the few variables of one routine, for which hashing costs more than it saves.
  static constexpr size_t kFirstCapacity = 4;
  static constexpr size_t kLongestScan = 8;

  void IndexNewMembers() {
    if (!indexes_) indexes_ = std::make_unique<NameMap<MemberIndex>>();
    for (size_t index = indexes_->size(); index < members_.size(); ++index) {
      indexes_->emplace(members_[index].name, static_cast<MemberIndex>(index));
    }
  }

  std::vector<Member> members_;
  std::unique_ptr<NameMap<MemberIndex>> indexes_;  ///< Made for the first member beyond a scan.
};

}  // namespace kxrun
