// The built-in marks of data points.
#pragma once

#include "gdi/geometry.h"
#include "kernel/types.h"
#include "kxchart/graph/codes.h"

namespace kxchart {

inline constexpr gdi::Size kSymbolSize{16, 16};

/// The symbol of the series at this position; they repeat after the last.
constexpr Symbol SymbolForPosition(int32_t position) {
  return static_cast<Symbol>((position - 1) % CodeOf(Symbol::Last) + 1);
}

/// A new monochrome bitmap, black on white, of a symbol that has one.
HBITMAP LoadSymbolBitmap(Symbol symbol);

}  // namespace kxchart
