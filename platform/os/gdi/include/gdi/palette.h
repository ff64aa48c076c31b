#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "gdi/color.h"

namespace gdi {

/// A logical palette. All devices show true colour, so it only keeps account of colours in use.
class Palette {
 public:
  static constexpr size_t kCapacity = 256;

  /// Appends as many of the colours as there is room for, and returns how many that was.
  size_t Append(std::span<const COLORREF> colors);

  std::span<const COLORREF> entries() const { return entries_; }

 private:
  std::vector<COLORREF> entries_;
};

}  // namespace gdi
