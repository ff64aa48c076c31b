#pragma once

#include <concepts>
#include <limits>
#include <utility>

namespace kernel {

/// The value, or the nearest one that `To` can hold.
template <std::integral To, std::integral From>
constexpr To Saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if (std::cmp_less(value, Limits::min())) return Limits::min();
  if (std::cmp_greater(value, Limits::max())) return Limits::max();
  return static_cast<To>(value);
}

/// The value truncated toward zero, or the nearest one that `To` can hold. NaN gives 0.
template <std::integral To, std::floating_point From>
constexpr To Saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if (value <= static_cast<From>(Limits::min())) return Limits::min();
  if (value >= static_cast<From>(Limits::max())) return Limits::max();
  return value < std::numeric_limits<From>::infinity() ? static_cast<To>(value) : To{0};
}

}  // namespace kernel
