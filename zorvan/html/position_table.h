#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "zorvan/html/coordinates.h"

namespace zorvan {

/// A finished line, measured from the corner of the area that it was laid out in.
struct LinePosition {
  int32_t lineEnd = 0;
  int32_t lineHeight = 0;  ///< With the leading.
  int32_t belowText = 0;   ///< The room that images take below the text.
  int32_t lineTop = 0;
  uint32_t block = 0;  ///< How many forced breaks come before it; wrapping does not count.
};

/// The lines of a page or a cell, which layout records for the painter.
class PositionTable {
 public:
  void Clear() { lines_.clear(); }

  /// Neither the top nor the block may be less than that of the line before.
  void AppendLine(const LinePosition& line) { lines_.push_back(line); }

  /// The first line whose top is within 3 of `y`, or null.
  const LinePosition* FindLine(Coord y) const;

  /// The first line of a block, or null when it has none.
  const LinePosition* FindBlock(uint32_t block) const;

  std::span<const LinePosition> lines() const { return lines_; }

 private:
  std::vector<LinePosition> lines_;
};

}  // namespace zorvan
