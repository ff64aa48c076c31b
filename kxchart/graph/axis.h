#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kxchart/graph/date_time.h"
#include "kxchart/graph/graph_value.h"
#include "kxchart/graph/number_scale.h"

namespace kxchart {

class Graph;

/// The settings of an axis that are stored as they are given.
struct AxisSettings {
  int16_t autoScale = 1;
  double roundTo = 0.0;  ///< Above 0: the unit of automatic scaling, or a count of time units.
  int16_t majorDivisions = 0;  ///< 0 is automatic.
  int16_t minorDivisions = 0;
  int16_t valueType = 0;  ///< Kept for the caller.
  ScaleType scaleType = ScaleType::Linear;
  LineStyle frameLine = LineStyle::Solid;
  LineStyle primaryLine = LineStyle::Solid;  ///< None hides the whole axis.
  LineStyle secondaryLine = LineStyle::None;
  LineStyle majorGridLine = LineStyle::None;
  LineStyle minorGridLine = LineStyle::None;
  LineStyle dropLines = LineStyle::None;
  LineStyle originLine = LineStyle::None;
  TickStyle majorTick = TickStyle::Outside;
  TickStyle minorTick = TickStyle::None;
  int16_t shadeBackEdge = 0;
  int16_t labelEveryN = 0;  ///< 0 labels every tick.
};

/// The device positions of an axis's minimum and maximum; either may be the smaller.
struct AxisEnds {
  int32_t minimum = 0;
  int32_t maximum = 0;
};

/// On which side of the axis line the plot lies.
enum class TickSide { PlotAtLargerPositions = -1, PlotAtSmallerPositions = 1 };

/// Where a tick mark starts and ends, across its axis.
struct TickSpan {
  int32_t start = 0;
  int32_t end = 0;
};

struct TickLabel {
  ValuePtr text;  ///< What the display expression gave; refers to the axis's value texts.

  /// Counts from 1 towards the maximum; it stays 1 for the labels below the first.
  int32_t index = 1;

  /// Major steps from the first label: negative towards the minimum.
  int32_t steps = 0;
};

class GraphAxis final : public AttributeHolder {
 public:
  GraphAxis(Graph& graph, AxisKind kind);
  GraphAxis(Graph& graph, const GraphAxis& source);

  PartKind Kind() const override;
  AxisKind axisKind() const { return kind_; }
  TextKind LabelKind() const;
  TextKind TicksKind() const;

  /// True for the category axis of every graph but a scatter graph.
  bool ListsCategories() const;

  /// True for an axis that is a scale of values, and no list of series or categories.
  bool HasRange() const;

  AxisSettings settings;
  int32_t majorTickLength = 0;  ///< Set by the layout.
  int32_t minorTickLength = 0;

  GraphStringValue& label() { return label_; }
  const GraphStringValue& label() const { return label_; }

  /// The attributes of the tick labels.
  TextAttributes& valueTexts() { return valueTexts_; }

  /// Both act only on texts whose size is automatic.
  void SetFontHeight(int32_t height);
  void ScaleValueFontHeight(double factor);

  /// Aligns the texts and resets the data type, as the graph's family asks.
  void ApplyOrientationDefaults();

  /// The record's texts point into the axis, and are valid until it changes.
  void GetDefinition(AxisDefinition& record) const;

  /// What the record has wrong is left out without a report.
  void SetDefinition(const AxisDefinition& record);

  DataType dataType() const { return dataType_; }
  RoundToUnit roundToUnit() const { return roundToUnit_; }

  /// Whether an axis of this kind, in this graph, can have the type at all.
  bool CanHold(DataType type) const;

  /// A new type removes the data that the axis shows. Default asks for the kind's usual type.
  Result SetDataType(DataType type);

  /// Refuses a unit that the data type does not have.
  Result SetRoundToUnit(RoundToUnit unit);

  // The range. A refusal leaves the axis as it was; the exports document the codes.

  /// Of a number axis.
  double minimum() const { return minimum_; }
  double maximum() const { return maximum_; }

  /// Of a date or time axis; nothing until they are set or scaled.
  const std::optional<DateTimeValue>& minimumDateTime() const { return minimumDateTime_; }
  const std::optional<DateTimeValue>& maximumDateTime() const { return maximumDateTime_; }

  Result SetMinimum(double minimum) { return SetMinMax(minimum, maximum_); }
  Result SetMaximum(double maximum) { return SetMinMax(minimum_, maximum); }
  Result SetMinMax(double minimum, double maximum);
  Result SetMinimumDateTime(const DateTimeValue& minimum);
  Result SetMaximumDateTime(const DateTimeValue& maximum);
  Result SetMinMaxDateTime(const DateTimeValue& minimum, const DateTimeValue& maximum);
  Result SetMinimumText(std::string_view text) { return SetBoundText(Bound::Minimum, text); }
  Result SetMaximumText(std::string_view text) { return SetBoundText(Bound::Maximum, text); }
  Result SetMinMaxText(std::string_view minimum, std::string_view maximum);

  /// Empty when the axis has no such bound.
  std::string MinimumText() const { return BoundText(minimum_, minimumDateTime_); }
  std::string MaximumText() const { return BoundText(maximum_, maximumDateTime_); }

  // Scaling.

  /// Settles the steps and divisions, and the range when it is automatic, for data that run from
  /// `smallest` to `largest`. Either may be null.
  void AutoScale(const GraphValue* smallest, const GraphValue* largest);

  int32_t divisionsInUse() const { return divisionsInUse_; }

  double ToScale(double value) const { return kxchart::ToScale(settings.scaleType, value); }
  double FromScale(double scaled) const { return kxchart::FromScale(settings.scaleType, scaled); }

  /// Values beyond the range lie at its ends; a null value lies at the minimum.
  int32_t ValueToPosition(AxisEnds ends, const GraphValue* value) const;
  int32_t NumberToPosition(AxisEnds ends, double number) const;
  double NumberToPositionExact(AxisEnds ends, double number) const;

  /// The position of 0, or of 1 on a logarithmic axis; nothing when that is outside the range.
  /// The origin of a date or time axis is its minimum.
  std::optional<int32_t> OriginPosition(AxisEnds ends) const;
  std::optional<double> OriginPositionExact(AxisEnds ends) const;

  /// The position of the multiple `k`, 2 to 9, within a decade.
  static int32_t LogMinorTickPosition(int32_t start, int32_t end, int k);

  TickSpan MajorTickSpan(int32_t position, TickSide side) const;
  TickSpan MinorTickSpan(int32_t position, TickSide side) const;

  /// The labels of the scaled axis: from the first towards the maximum, then those below the
  /// first. The first is at the minimum, except on a number axis, where it is the value of the
  /// range that is nearest to 0.
  std::vector<TickLabel> TickLabels();

  /// The largest width and the largest height; 0 by 0 for a hidden axis.
  gdi::Size MeasureTickLabels(DcPair dcs);

  /// Of the axis label; nothing when its text is empty.
  std::optional<gdi::Size> MeasureLabel(DcPair dcs);

 private:
  enum class Bound { Minimum, Maximum };

  DataType ResolveDataType(DataType type) const;
  void ApplyNumberDefaults();
  void SetRangeFrom(const AxisDefinition& record);
  Result SetBoundText(Bound bound, std::string_view text);
  std::string BoundText(double number, const std::optional<DateTimeValue>& dateTime) const;

  void AutoScaleNumbers(double smallest, double largest);
  void AutoScaleDateTime(const GraphValue* smallest, const GraphValue* largest);
  void TakeFirstCategory(bool hasData);
  double FractionOf(double number) const;
  bool HoldsOrigin() const;

  bool AddTickLabel(std::vector<TickLabel>& labels, int32_t steps);
  bool AddTickLabel(std::vector<TickLabel>& labels, int32_t steps, const GraphValue& value);
  void AddListedTickLabels(std::vector<TickLabel>& labels);
  void AddNumberTickLabels(std::vector<TickLabel>& labels);
  void AddDateTimeTickLabels(std::vector<TickLabel>& labels);

  Graph& graph_;
  AxisKind kind_;
  TextAttributes valueTexts_;
  GraphStringValue label_;
  DataType dataType_ = DataType::String;
  RoundToUnit roundToUnit_ = RoundToUnit::Default;
  double minimum_ = 0.0;
  double maximum_ = 0.0;
  std::optional<DateTimeValue> minimumDateTime_;
  std::optional<DateTimeValue> maximumDateTime_;

  double majorStep_ = 0.0;  ///< Of a number axis, in scale space.
  DateTimeStep dateTimeStep_;
  int32_t divisionsInUse_ = 0;
};

}  // namespace kxchart
