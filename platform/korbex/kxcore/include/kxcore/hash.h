#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kxcore/pool.h"

/// Records found by an exact name, as they pass between libraries and drivers. Several records may
/// have one key. The table does not own them. Growing it throws std::bad_alloc when the pool
/// cannot.
struct KxHash {
 public:
  /// Lives in `pool` until Destroy, or until the pool is dropped.
  static KxHash* Create(kxcore::Pool pool) { return pool.New<KxHash>(pool); }

  /// Frees the table and leaves its records. Null is ignored.
  static void Destroy(KxHash* hash) { kxcore::Delete(hash); }

  explicit KxHash(kxcore::Pool pool) : records_(pool.Resource()), byKey_(pool.Resource()) {}

  size_t Count() const { return records_.size(); }

  /// The key is copied.
  void Insert(std::string_view key, void* record);

  /// The records of a key in the order of their insertion, valid until the next Insert.
  std::span<void* const> FindAll(std::string_view key) const;

  /// The first record of a key, or null.
  void* Find(std::string_view key) const;

  /// All records, in the order of their insertion.
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

 private:
  struct KeyHash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  using Records = std::pmr::vector<void*>;

  Records records_;
  std::pmr::unordered_map<std::pmr::string, Records, KeyHash, std::equal_to<>> byKey_;
};

namespace kxcore {

using Hash = KxHash;

}  // namespace kxcore
