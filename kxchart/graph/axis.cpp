// The settings of an axis: its defaults, its data type and its definition record.
#include "kxchart/graph/axis.h"

#include "kernel/ascii.h"
#include "kernel/saturate.h"
#include "kxchart/graph/graph.h"

namespace kxchart {
namespace {

// Builds an axis with the defaults of its kind, decides which data types and units it can take,
// and converts it to and from a flat definition record. A table indexed by AxisKind gives the
// matching part, text and reset codes, and the graph's family decides which way the axis runs. The
// data type governs the rest: changing it removes the data shown and resets the unit, so unit and
// range have to be set after it.
constexpr double kDefaultMaximum = 100.0;

// What belongs to one kind of axis. `data` names what Graph::Reset removes when the data type of
// that axis changes.
struct KindTraits {
  PartKind part;
  TextKind label;
  TextKind ticks;
  ResetKind data;
};

// In the order of AxisKind.
constexpr KindTraits kKindTraits[] = {
    {PartKind::SeriesAxis, TextKind::SeriesLabel, TextKind::SeriesTicks, ResetKind::Series},
    {PartKind::CategoryAxis, TextKind::CategoryLabel, TextKind::CategoryTicks,
     ResetKind::Categories},
    {PartKind::ValueAxis, TextKind::ValueLabel, TextKind::ValueTicks, ResetKind::Items},
};

struct Orientation {
  VerticalAlignment labelVertical;
  // Ends up in lfEscapement, which Windows counts in tenths of a degree.
  int16_t labelEscapement;
  Alignment ticks;
};

constexpr Orientation kIntoDepth{
    VerticalAlignment::Top, 0, {HorizontalAlignment::Left, VerticalAlignment::Baseline}};
constexpr Orientation kAcross{
    VerticalAlignment::Top, 0, {HorizontalAlignment::Center, VerticalAlignment::Top}};
constexpr Orientation kUpright{VerticalAlignment::Baseline,
                               kQuarterTurn,
                               {HorizontalAlignment::Right, VerticalAlignment::Baseline}};

// A series axis runs into the depth in every family. Of the other two one stands upright: the
// category axis in the bar family, the value axis elsewhere. In a bar graph the value axis thus
// gets kAcross.
const Orientation& OrientationOf(AxisKind kind, GraphFamily family) {
  if (kind == AxisKind::Series) return kIntoDepth;
  const AxisKind upright = family == GraphFamily::Bar ? AxisKind::Category : AxisKind::Value;
  return kind == upright ? kUpright : kAcross;
}

bool HasUnit(DataType type, RoundToUnit unit) {
  switch (type) {
    case DataType::String: return unit == RoundToUnit::TextDefault;
    case DataType::Number: return unit == RoundToUnit::Units;
    case DataType::DateTime: return IsTimeUnit(unit);
    // Relies on the order of the enumerators: time units up to and including Days belong to dates,
    // and those after it to times. DateTime takes both groups.
    case DataType::Date: return IsTimeUnit(unit) && unit <= RoundToUnit::Days;
    case DataType::Time: return IsTimeUnit(unit) && unit > RoundToUnit::Days;
    default: return false;
  }
}

// The unit that a new data type starts with; dates and times start with Default.
RoundToUnit UsualUnitOf(DataType type) {
  if (type == DataType::String) return RoundToUnit::TextDefault;
  return type == DataType::Number ? RoundToUnit::Units : RoundToUnit::Default;
}

/// Copies the plain settings, which have the same names in the axis and in its record.
template <typename To, typename From>
void CopySettings(To& to, const From& from) {
  // The cast lets one list serve both directions, since the axis has enumerations where the record
  // may have plain codes.
  const auto copy = []<typename Field>(Field& field, auto value) {
    field = static_cast<Field>(value);
  };
  // A setting that gets no line in this list is lost both when a definition is read and when it is
  // applied.
  copy(to.autoScale, from.autoScale);
  copy(to.roundTo, from.roundTo);
  copy(to.majorDivisions, from.majorDivisions);
  copy(to.minorDivisions, from.minorDivisions);
  copy(to.valueType, from.valueType);
  copy(to.scaleType, from.scaleType);
  copy(to.frameLine, from.frameLine);
  copy(to.primaryLine, from.primaryLine);
  copy(to.secondaryLine, from.secondaryLine);
  copy(to.majorGridLine, from.majorGridLine);
  copy(to.minorGridLine, from.minorGridLine);
  copy(to.dropLines, from.dropLines);
  copy(to.originLine, from.originLine);
  copy(to.majorTick, from.majorTick);
  copy(to.minorTick, from.minorTick);
  copy(to.shadeBackEdge, from.shadeBackEdge);
  copy(to.labelEveryN, from.labelEveryN);
}

}  // namespace

GraphAxis::GraphAxis(Graph& graph, AxisKind kind)
    : AttributeHolder(graph.pool(), graph.colors()),
      graph_(graph),
      kind_(kind),
      valueTexts_(pool(), graph.graphTexts()),
      label_(pool(), graph.graphTexts(), "") {
  // Has to come before the orientation defaults, which write into the label's attributes; these
  // started out as the graph's own texts.
  label_.OwnAttributes();
  ApplyOrientationDefaults();
  if (kind == AxisKind::Category) settings.shadeBackEdge = 1;
  // ApplyOrientationDefaults does this only for the category axis of a scatter graph, so the value
  // axis needs its own call.
  if (kind == AxisKind::Value) ApplyNumberDefaults();
}

// Copies an axis into another graph, with texts allocated from that graph's pool. Tick lengths,
// steps and divisions in use are not taken over; they start from their defaults until layout and
// scaling set them again.
GraphAxis::GraphAxis(Graph& graph, const GraphAxis& source)
    : AttributeHolder(graph.pool(), source.colors()),
      settings(source.settings),
      graph_(graph),
      kind_(source.kind_),
      valueTexts_(pool(), source.valueTexts_),
      label_(pool(), source.label_.attributes(), source.label_.text()),
      dataType_(source.dataType_),
      roundToUnit_(source.roundToUnit_),
      minimum_(source.minimum_),
      maximum_(source.maximum_),
      minimumDateTime_(source.minimumDateTime_),
      maximumDateTime_(source.maximumDateTime_) {
  label_.OwnAttributes();
}

PartKind GraphAxis::Kind() const { return kKindTraits[CodeOf(kind_)].part; }
TextKind GraphAxis::LabelKind() const { return kKindTraits[CodeOf(kind_)].label; }
TextKind GraphAxis::TicksKind() const { return kKindTraits[CodeOf(kind_)].ticks; }

// In a scatter graph the category axis is a scale of values, which is why HasRange builds on this
// test.
bool GraphAxis::ListsCategories() const {
  return kind_ == AxisKind::Category && !graph_.IsScatter();
}

bool GraphAxis::HasRange() const { return kind_ != AxisKind::Series && !ListsCategories(); }

void GraphAxis::SetFontHeight(int32_t height) {
  label_.attributes().SetAutoHeight(height);
  valueTexts_.SetAutoHeight(height);
}

void GraphAxis::ScaleValueFontHeight(double factor) {
  // Adding 0.5 rounds to the nearest height: 10 scaled by 1.26 is 12.6, then 13.1, and ends as 13.
  valueTexts_.SetAutoHeight(kernel::Saturate<int32_t>(valueTexts_.font.lfHeight * factor + 0.5));
}

void GraphAxis::ApplyOrientationDefaults() {
  const Orientation& orientation = OrientationOf(kind_, graph_.family());
  TextAttributes& labelTexts = label_.attributes();
  labelTexts.horizontal = HorizontalAlignment::Center;
  labelTexts.vertical = orientation.labelVertical;
  labelTexts.font.lfEscapement = orientation.labelEscapement;
  valueTexts_.horizontal = orientation.ticks.horizontal;
  valueTexts_.vertical = orientation.ticks.vertical;

  // Assigned directly and not through SetDataType, which would remove data and generate samples
  // again.
  dataType_ = ResolveDataType(DataType::Default);
  valueTexts_.SetDataType(dataType_);
  if (kind_ == AxisKind::Category && graph_.IsScatter()) ApplyNumberDefaults();
}

// Leaves the minimum alone, so a new axis runs from 0 to 100. Setting majorDivisions to 0 makes
// the divisions automatic.
void GraphAxis::ApplyNumberDefaults() {
  maximum_ = kDefaultMaximum;
  settings.majorDivisions = 0;
  settings.originLine = LineStyle::Solid;
}

void GraphAxis::GetDefinition(AxisDefinition& record) const {
  CopySettings(record, settings);
  // A range is reported only if it was set by hand and fits the data type. An automatic axis that
  // currently runs from 0 to 100 reports 0 and 0.
  const bool hasNumbers = settings.autoScale == 0 && dataType_ == DataType::Number;
  const bool hasDateTimes = settings.autoScale == 0 && IsDateOrTime(dataType_);
  record.minimum = hasNumbers ? minimum_ : 0.0;
  record.maximum = hasNumbers ? maximum_ : 0.0;
  // Even with a range set by hand a bound may have no value yet; the record then gets an empty
  // DateTimeValue.
  record.minimumDateTime = hasDateTimes && minimumDateTime_ ? *minimumDateTime_ : DateTimeValue{};
  record.maximumDateTime = hasDateTimes && maximumDateTime_ ? *maximumDateTime_ : DateTimeValue{};
  record.dataType = CodeOf(dataType_);
  record.roundToUnit = CodeOf(roundToUnit_);
  record.label = label_.text().c_str();
  label_.attributes().GetDisplayAttributes(record.labelText);
  valueTexts_.GetDisplayAttributes(record.valueTexts);
}

// The order of the steps matters. Settings come first because SetRangeFrom reads autoScale, and
// the type precedes the unit because SetDataType replaces the unit and SetRoundToUnit checks
// against the type.
void GraphAxis::SetDefinition(const AxisDefinition& record) {
  CopySettings(settings, record);
  SetDataType(DataType{record.dataType});
  SetRoundToUnit(RoundToUnit{record.roundToUnit});
  SetRangeFrom(record);
  graph_.SetAxisLabelText(*this, kernel::View(record.label));
  // Uses the type that the axis now has, which differs from the record's if that was refused or
  // was Default.
  valueTexts_.SetDisplayAttributes(record.valueTexts, dataType_);
  label_.attributes().SetDisplayAttributes(record.labelText, DataType::String);
}

void GraphAxis::SetRangeFrom(const AxisDefinition& record) {
  // Both kinds of range are cleared first, so no bound of an earlier type survives, even when the
  // new range is refused or scaling is automatic.
  minimum_ = maximum_ = 0.0;
  minimumDateTime_ = maximumDateTime_ = std::nullopt;
  if (settings.autoScale != 0) return;
  const DataType type = ResolveDataType(DataType{record.dataType});
  if (type == DataType::Number) SetMinMax(record.minimum, record.maximum);
  if (IsDateOrTime(type)) SetMinMaxDateTime(record.minimumDateTime, record.maximumDateTime);
}

// Default becomes Number on an axis with a range and String on one that lists series or
// categories.
DataType GraphAxis::ResolveDataType(DataType type) const {
  if (type != DataType::Default) return type;
  return HasRange() ? DataType::Number : DataType::String;
}

bool GraphAxis::CanHold(DataType type) const {
  if (kind_ == AxisKind::Series) return type == DataType::String;
  // The value axis of a pie or stacked graph takes numbers only.
  if (kind_ == AxisKind::Value && (graph_.IsPie() || graph_.IsStacked())) {
    return type == DataType::Number;
  }
  // Text suits only an axis that lists categories; such an axis can also take numbers, dates and
  // times.
  return type != DataType::String || ListsCategories();
}

Result GraphAxis::SetDataType(DataType type) {
  type = ResolveDataType(type);
  // Tested before anything is removed, so asking again for the present type keeps the data.
  // Default counts as the present type if it resolves to it.
  if (type == dataType_) return kUnchanged;
  if (!CanHold(type)) return kBadArgument;
  // The old values go while the old type is still in place, and only after CanHold has agreed.
  graph_.Reset(kKindTraits[CodeOf(kind_)].data);
  dataType_ = type;
  roundToUnit_ = UsualUnitOf(type);
  valueTexts_.SetDataType(type);
  // Comes last so that the samples are made for the new type and unit.
  graph_.RegenerateSampleData();
  return kDone;
}

Result GraphAxis::SetRoundToUnit(RoundToUnit unit) {
  // Default is let through before HasUnit is asked, so it is accepted for every data type. A
  // refused unit leaves the present one in place.
  if (unit != RoundToUnit::Default && !HasUnit(dataType_, unit)) return kBadArgument;
  roundToUnit_ = unit;
  return kDone;
}

}  // namespace kxchart
