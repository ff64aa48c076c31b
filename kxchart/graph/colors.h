#pragma once

#include <cstdint>

#include "kxchart/graph/codes.h"
#include "kxchart/graph/pool_object.h"
#include "kxchart/records.h"

namespace kxchart {

/// The palette colour of a series or a pie slice; it repeats after 14.
ColorValue DefaultSeriesColor(int32_t position);

/// The colour at half its brightness, with its flags.
constexpr ColorValue ShadeOf(ColorValue color) {
  return (color >> 1 & 0x007F7F7F) | (color & 0xFF000000);
}

constexpr bool IsTransparent(ColorValue color) { return (color & KX_COLOR_TRANSPARENT) != 0; }

/// A colour that follows the system's colour scheme when its flags ask for that.
class GraphColor {
 public:
  GraphColor(ColorValue color = 0) : color_(color) {}

  /// The colour as it is now, with its flags.
  ColorValue Refresh() const { return kxcore::ResolveSystemColor(color_); }

  /// The colour as it was given, which still holds the index of an indexed system colour.
  ColorValue stored() const { return color_; }

  /// kUnchanged when the new colour looks like the present one, else kDone.
  Result SetColor(ColorValue color);

 private:
  ColorValue color_;
};

/// Which colour of a set draws a shape.
enum class FillRole : int16_t { Color, Back, Shade };

/// A plain value: a copy is independent of its source.
struct ColorSet {
  GraphColor color;     ///< Of texts, lines and the faces of shapes.
  GraphColor back;      ///< Of backgrounds, outlines and hatch lines.
  GraphColor shade;     ///< Of the sides of solids.
  int32_t pattern = 0;  ///< 0 is solid; any other n is the hatch n - 1.

  const GraphColor& Of(FillRole role) const;
  GraphColor& Of(FillRole role);

  Result SetFillPattern(int32_t newPattern);
};

/// A part of a graph that has colours: its own, or another's until they are first changed.
class AttributeHolder : public PoolObject {
 public:
  virtual PartKind Kind() const = 0;

  const ColorSet& colors() const { return shared_ != nullptr ? *shared_ : own_; }
  bool OwnsColorSet() const { return shared_ == nullptr; }

  /// The colours for changing; shared ones are copied first.
  ColorSet& OwnColorSet();

  /// Follows `colors` from now on; they must outlive the holder.
  void ShareColorSet(const ColorSet& colors);

 protected:
  AttributeHolder(const Pool& pool, const ColorSet& colors) : PoolObject(pool), own_(colors) {}

 private:
  ColorSet own_;
  const ColorSet* shared_ = nullptr;
};

}  // namespace kxchart
