#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "kernel/ascii.h"
#include "platform/korbex/kxgrid/value.h"

namespace kxgrid {

/// Lengths are in thousandths of an inch.
inline constexpr int kUnitsPerInch = 1000;

struct Column : ColumnDescription {
  int width = kUnitsPerInch;
  bool displayOnly = false;
  std::span<const std::string_view> valueNames;  ///< What is shown for the numbers from 1 on.
};

/// The index of the column or field with that case-blind name.
template <typename Items>
std::optional<size_t> FindByName(const Items& items, std::string_view name) {
  for (size_t index = 0; index < items.size(); ++index) {
    if (kernel::EqualsIgnoringCase(items[index].name, name)) return index;
  }
  return std::nullopt;
}

}  // namespace kxgrid
