#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kxrun {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

/// A hash table that is searched with views. Names are compared byte for byte: the compiler has
/// folded them to lower case.
template <typename Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

/// The value stored under `name`, or null.
template <typename Map>
auto* FindIn(Map& map, std::string_view name) {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace kxrun
