#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "kxchart/graph/graph_value.h"
#include "kxchart/graph/ptr_array.h"

namespace kxchart {

class Graph;

/// How a series, or one item of it, is marked and joined.
struct MarkStyle {
  Symbol symbol = Symbol::AsSeries;
  LineStyle lineType = LineStyle::AsSeries;
  std::optional<ColorSet> lineColors;  ///< Nothing: lines take the ordinary colours.
};

/// What series and items have in common.
class DataPart : public AttributeHolder {
 public:
  static constexpr Result kNoSuchBitmap = -2;

  MarkStyle marks;

  /// Never given to another part, so a scene can tell whether what it drew still exists.
  uint64_t serial() const { return serial_; }

  /// Stores the code, even when no bitmap has it.
  Result SetSymbol(Symbol symbol);

  /// The first call gives the part line colours of its own.
  Result SetLineColor(ColorValue color);

 protected:
  DataPart(const Pool& pool, const ColorSet& colors);

 private:
  uint64_t serial_;
};

/// One data point. It shares the colours of its series until it is given its own.
class GraphItem final : public DataPart {
 public:
  static constexpr int32_t kMaxExplodePercent = 500;

  GraphItem(const Pool& pool, const ColorSet& seriesColors);

  /// Looks like `source`, and has no values yet.
  GraphItem(const Pool& pool, const ColorSet& seriesColors, const GraphItem& source);

  PartKind Kind() const override { return PartKind::Item; }

  bool IsNull() const { return x_ == nullptr && y_ == nullptr; }

  /// Either may be null. The items of a category graph need no x value.
  const GraphValue* x() const { return x_.get(); }
  const GraphValue* y() const { return y_.get(); }

  int32_t explodePercent = 0;

 private:
  friend class GraphSeries;  // It keeps the sum of its items' values.

  ValuePtr x_;
  ValuePtr y_;
};

/// The name without the prefix that asks for an overlay series.
std::string_view WithoutOverlayPrefix(std::string_view name);

/// A named list of items. Item n belongs to category n, except in a scatter graph, where each item
/// has an x value. Every change marks the graph changed.
class GraphSeries final : public DataPart {
 public:
  GraphSeries(const Pool& pool, Graph& graph, std::string_view name);
  GraphSeries(const Pool& pool, Graph& graph, const GraphSeries& source);

  PartKind Kind() const override { return PartKind::Series; }

  /// The name identifies the series; the label, at first the same text, is what is shown.
  const PoolString& name() const { return name_; }
  const GraphStringValue& label() const { return label_; }
  void SetName(std::string_view name);
  void SetLabel(std::string_view text);

  /// Non-zero when the series is drawn as a line over a bar, column or area graph.
  int16_t overlay() const { return overlay_; }
  bool IsOverlay() const { return overlay_ != 0; }

  /// kUnchanged, and no overlay, in the families that have none. `position` is the series' own.
  Result SetOverlay(int16_t overlay, int32_t position);

  /// The line type and symbol that the graph's family gives to the series at this position.
  void ApplyTypeDefaults(int32_t position);

  /// The palette colours of this position, and the type defaults.
  void ApplyDefaultColors(int32_t position);

  int32_t ItemCount() const { return items_.GetCount(); }

  /// Null for a position that was never set or lies outside the list.
  GraphItem* ItemAt(int32_t position) const { return items_.GetAt(position); }

  /// Null also for a null item.
  const GraphItem* PresentItem(int32_t position) const;

  /// The item's value as a number: its position when it is no number, 0 when there is none.
  double ValueNumber(int32_t position) const;

  /// The item's own setting, or else the series'; NoSuchItem where there is no item.
  Symbol ItemSymbolCode(int32_t position) const;
  LineStyle ItemLineType(int32_t position) const;

  const ColorSet& LineColorSet() const;

  /// The first there is of: the item's line colours, its own colours, the series' line colours.
  const ColorSet& ItemLineColorSet(int32_t position) const;

  /// The colours of an existing item. A pie slice in the colour of its series takes the palette
  /// colour of its position, and that colour's shade.
  ColorSet ItemColorSet(int32_t position) const;

  /// The first of equal values; null when there is none. Values that are no numbers count as not
  /// negative.
  const GraphValue* MinValue() const;
  const GraphValue* MaxValue() const;
  const GraphValue* MinNonNegativeValue() const;
  const GraphValue* MinXValue() const;
  const GraphValue* MaxXValue() const;
  const GraphValue* MinNonNegativeXValue() const;

  /// Sums of the value numbers.
  double Total() const;
  double SumPositiveValues() const;

  /// These store an item, and answer with its position or kBadArgument. Position 0 asks for the
  /// place of the item's category, or else for the end. In a category graph `x` and `label` name
  /// the category: inserting adds one that is unknown, while setting relabels the one at
  /// `position`.
  Result InsertItemValues(int32_t position, ValuePtr x, ValuePtr y);
  Result SetItemValues(int32_t position, ValuePtr x, ValuePtr y);
  Result InsertItem(int32_t position, double value, std::string_view label);
  Result SetItem(int32_t position, double value, std::string_view label);

  /// The same with an x value in every family, leaving the categories alone.
  Result InsertPoint(int32_t position, double x, double y);
  Result SetPoint(int32_t position, double x, double y);

  Result SetItemNull(int32_t position);
  Result DeleteItem(int32_t position);
  void DeleteAllItems();

  /// For the category list, which keeps the items in step with the categories.
  void InsertEmptyItem(int32_t position);
  void RemoveItemSlot(int32_t position);
  void PermuteItems(std::span<const int32_t> sources);

 private:
  /// Makes the item when there is none. A null `x` keeps the item's x value.
  Result Store(int32_t position, ValuePtr x, ValuePtr y);
  Result InsertAndStore(int32_t position, ValuePtr x, ValuePtr y);
  int32_t PositionOrEnd(int32_t position) const;
  void ItemsChanged();

  Graph& graph_;
  PoolString name_;
  GraphStringValue label_;
  int16_t overlay_ = 0;
  PtrArray<GraphItem> items_;
  mutable std::optional<double> total_;  ///< Every label of a pie asks for it.
};

}  // namespace kxchart
