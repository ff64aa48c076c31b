/*
 * Files each record twice: under its key for lookups, and in one overall vector that gives Count
 * and iteration their insertion order.
 */
#include "kxcore/hash.h"

void KxHash::Insert(std::string_view key, void* record) {
  byKey_[std::pmr::string(key)].push_back(record);
  records_.push_back(record);
}

std::span<void* const> KxHash::FindAll(std::string_view key) const {
  const auto found = byKey_.find(key);
  if (found == byKey_.end()) return {};
  return found->second;
}

void* KxHash::Find(std::string_view key) const {
  const std::span<void* const> records = FindAll(key);
  return records.empty() ? nullptr : records.front();
}
