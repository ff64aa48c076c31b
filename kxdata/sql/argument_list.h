#pragma once

#include <algorithm>
#include <span>

#include "driver_kit/blocks.h"

namespace kxdata {

inline constexpr size_t kMaxArguments = 32767;

/// The declared arguments; none for a null list.
inline std::span<const DpArgument> ArgumentsOf(const DpArgList* list) {
  if (!list) return {};
  return {list->arguments, list->count};
}

/// A list with room for `capacity` arguments; there are at most kMaxArguments.
inline DpArgList* NewArgumentList(Pool pool, std::span<const DpArgument> arguments,
                                  size_t capacity) {
  auto* list =
      static_cast<DpArgList*>(NewBlock(pool, sizeof(DpArgList) + capacity * sizeof(DpArgument)));
  list->capacity = static_cast<uint16_t>(capacity);
  list->count = static_cast<uint16_t>(arguments.size());
  std::ranges::copy(arguments, &list->arguments[0]);
  return list;
}

}  // namespace kxdata
