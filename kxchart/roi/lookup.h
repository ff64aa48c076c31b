#pragma once

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace kxchart::roi {

template <typename Key, typename Value>
using Table = std::initializer_list<std::pair<Key, Value>>;

/// The value that the table gives the key, or else `otherwise`.
template <typename Key, typename Value>
Value Lookup(Key key, std::type_identity_t<Table<Key, Value>> table, Value otherwise) {
  for (const auto& [listed, value] : table) {
    if (listed == key) return value;
  }
  return otherwise;
}

}  // namespace kxchart::roi
