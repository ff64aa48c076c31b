// The exports of "kxchart/axes.h".
#include "kxchart/graph/api/frame.h"

using namespace kxchart;

namespace {

/// For the setters that mark the graph changed, as most do, whatever they answer.
template <typename Body>
Result ChangeAxis(HGRAPH graph, int16_t axis, Body body) {
  return OnAxis(graph, axis, [&](GraphAxis& a) {
    // The mark is set before the body runs, so a setter that is then refused still leaves the
    // graph marked. It sits inside the lambda because nothing in ChangeAxis itself looks at the
    // handle before this dereference.
    graph->MarkChanged();
    return body(a);
  });
}

// The member pointer picks the field, and Setting is deduced from it, so one template serves
// numbers of different types. No range is checked here: whatever the caller passes is stored.
template <typename Setting, typename Value>
Result Set(HGRAPH graph, int16_t axis, Setting AxisSettings::*setting, Value value) {
  // The braces refuse a narrowing conversion at compile time, so a field too small for the
  // argument's type does not build. The lambda returns nothing, so the answer does not depend on
  // the value.
  return ChangeAxis(graph, axis, [&](GraphAxis& a) { a.settings.*setting = Setting{value}; });
}

// The setting itself is the answer, with no separate status. Reading goes through OnAxis and not
// ChangeAxis, so it does not mark the graph.
template <typename Setting>
int16_t Get(HGRAPH graph, int16_t axis, Setting AxisSettings::*setting) {
  return OnAxis<int16_t>(graph, axis, [&](GraphAxis& a) { return a.settings.*setting; });
}

// While allowDataTypeChange is 0, each request is answered with kBadArgument and the axis is left
// alone, even when the type asked for is the one it already has. Otherwise the axis decides, and
// its answer is passed on.
Result SetDataType(HGRAPH graph, int16_t axis, int16_t type) {
  return OnAxis(graph, axis, [&](GraphAxis& a) {
    return graph->settings().allowDataTypeChange != 0 ? a.SetDataType(DataType{type})
                                                      : kBadArgument;
  });
}

// The type goes out through the pointer, which leaves the answer free for a status. TypesOf and
// WhyRefused ignore that status and give their variables a default first.
Result GetDataType(HGRAPH graph, int16_t axis, int16_t* type) {
  return OnAxis(graph, axis, [&](GraphAxis& a) { Required(type) = CodeOf(a.dataType()); });
}

// An axis without the bound answers kNotFound before `out` is looked at, so the caller's variable
// keeps its old content and must not be read as a date.
Result ReportBound(const std::optional<DateTimeValue>& bound, DateTimeValue* out) {
  if (!bound) return kNotFound;
  Required(out) = *bound;
  return kDone;
}

}  // namespace

// The graph is marked before the definition pointer is examined, as in the other setters built on
// ChangeAxis.
int32_t BGR_SETAXISVALUES(HGRAPH graph, int16_t axis, const AxisDefinition* definition) {
  return ChangeAxis(graph, axis, [&](GraphAxis& a) { a.SetDefinition(Required(definition)); });
}

int32_t BGR_GETAXISVALUES(HGRAPH graph, int16_t axis, AxisDefinition* definition) {
  return OnAxis(graph, axis, [&](GraphAxis& a) { a.GetDefinition(Required(definition)); });
}

// The text is set through the graph, with the axis as an argument, and not on the axis directly.
// Nothing is marked at this level.
int32_t BGR_SETAXISLABEL(HGRAPH graph, int16_t axis, const char* text) {
  return OnAxis(graph, axis, [&](GraphAxis& a) { graph->SetAxisLabelText(a, RequiredText(text)); });
}

// The address points into the label's own string, so it holds only until that string is changed or
// destroyed. Copy the text before setting the label again.
const char* BGR_GETAXISLABEL(HGRAPH graph, int16_t axis) {
  return OnAxis<const char*>(graph, axis, [](GraphAxis& a) { return a.label().text().c_str(); });
}

// This is the switch that SetDataType tests. It belongs to the whole graph, so one call opens or
// closes the series, category and value setters together.
int32_t BGR_SETALLOWDATATYPECHANGE(HGRAPH graph, int16_t flag) {
  return OnGraph(graph, [&](Graph& g) { g.AllowDataTypeChange(flag); });
}

// Needs a nonzero BGR_SETALLOWDATATYPECHANGE beforehand, as do the category and value setters,
// because all three go through SetDataType.
int32_t BGR_SETSERIESDATATYPE(HGRAPH graph, int16_t type) {
  return SetDataType(graph, BGR_AXIS_SERIES, type);
}

int32_t BGR_GETSERIESDATATYPE(HGRAPH graph, int16_t* type) {
  return GetDataType(graph, BGR_AXIS_SERIES, type);
}

int32_t BGR_SETCATEGORYDATATYPE(HGRAPH graph, int16_t type) {
  return SetDataType(graph, BGR_AXIS_CATEGORY, type);
}

// Importing one row into a scratch graph and then calling this is how TypesOf learns what type the
// import gives a category.
int32_t BGR_GETCATEGORYDATATYPE(HGRAPH graph, int16_t* type) {
  return GetDataType(graph, BGR_AXIS_CATEGORY, type);
}

int32_t BGR_SETVALUEDATATYPE(HGRAPH graph, int16_t type) {
  return SetDataType(graph, BGR_AXIS_VALUE, type);
}

int32_t BGR_GETVALUEDATATYPE(HGRAPH graph, int16_t* type) {
  return GetDataType(graph, BGR_AXIS_VALUE, type);
}

// This is more than a question. AcceptDataType may replace sample series to make room for a new
// type, as StoreRunValues notes, so ask only when the graph's present data can be lost. WhyRefused
// asks only while no line has been taken, and counts 1 as a yes.
int16_t BGR_VALIDITEMDATATYPE(HGRAPH graph, int16_t axis, int16_t type) {
  return OnGraph<int16_t>(
      graph, [&](Graph& g) { return g.AcceptDataType(AxisKind{axis}, DataType{type}); });
}

// SetMinimum gives its own verdict, which is passed on; a refused minimum still leaves the graph
// marked.
int32_t BGR_SETAXISMINVAL(HGRAPH graph, int16_t axis, const double* minimum) {
  return ChangeAxis(graph, axis, [&](GraphAxis& a) { return a.SetMinimum(Required(minimum)); });
}

// The number is the whole answer, so a caller has no separate status to tell a failed call from a
// real minimum.
double BGR_GETAXISMINVAL(HGRAPH graph, int16_t axis) {
  return OnAxis<double>(graph, axis, [](GraphAxis& a) { return a.minimum(); });
}

int32_t BGR_SETAXISMAXVAL(HGRAPH graph, int16_t axis, const double* maximum) {
  return ChangeAxis(graph, axis, [&](GraphAxis& a) { return a.SetMaximum(Required(maximum)); });
}

double BGR_GETAXISMAXVAL(HGRAPH graph, int16_t axis) {
  return OnAxis<double>(graph, axis, [](GraphAxis& a) { return a.maximum(); });
}

// Both bounds reach the axis in one call, so it can weigh them as a pair. Moving from 0..10 to
// 20..30 with two single calls, minimum first, would pass through 20..10.
int32_t BGR_SETAXISMINMAXVAL(HGRAPH graph, int16_t axis, const double* minimum,
                             const double* maximum) {
  return ChangeAxis(
      graph, axis, [&](GraphAxis& a) { return a.SetMinMax(Required(minimum), Required(maximum)); });
}

// The texts go to the axis unconverted; reading them as bounds is the work of SetMinMaxText.
int32_t BGR_SETAXISMINMAXVALSTRING(HGRAPH graph, int16_t axis, const char* minimum,
                                   const char* maximum) {
  return ChangeAxis(graph, axis, [&](GraphAxis& a) {
    return a.SetMinMaxText(RequiredText(minimum), RequiredText(maximum));
  });
}

// The date setters use OnAxis, so unlike the numeric ones they do not mark the graph here.
int32_t BGR_SETAXISMINVALDATETIME(HGRAPH graph, int16_t axis, const DateTimeValue* minimum) {
  return OnAxis(graph, axis, [&](GraphAxis& a) { return a.SetMinimumDateTime(Required(minimum)); });
}

// An axis with no date minimum gives kNotFound and leaves `minimum` unwritten.
int32_t BGR_GETAXISMINVALDATETIME(HGRAPH graph, int16_t axis, DateTimeValue* minimum) {
  return OnAxis(graph, axis,
                [&](GraphAxis& a) { return ReportBound(a.minimumDateTime(), minimum); });
}

int32_t BGR_SETAXISMAXVALDATETIME(HGRAPH graph, int16_t axis, const DateTimeValue* maximum) {
  return OnAxis(graph, axis, [&](GraphAxis& a) { return a.SetMaximumDateTime(Required(maximum)); });
}

int32_t BGR_GETAXISMAXVALDATETIME(HGRAPH graph, int16_t axis, DateTimeValue* maximum) {
  return OnAxis(graph, axis,
                [&](GraphAxis& a) { return ReportBound(a.maximumDateTime(), maximum); });
}

// As with the numeric pair, one call spares the caller an in-between state where the new minimum
// meets the old maximum.
int32_t BGR_SETAXISMINMAXVALDATETIME(HGRAPH graph, int16_t axis, const DateTimeValue* minimum,
                                     const DateTimeValue* maximum) {
  return OnAxis(graph, axis, [&](GraphAxis& a) {
    return a.SetMinMaxDateTime(Required(minimum), Required(maximum));
  });
}

int32_t BGR_SETAXISROUNDTO(HGRAPH graph, int16_t axis, double roundTo) {
  return Set(graph, axis, &AxisSettings::roundTo, roundTo);
}

// Get is no use here, since its int16_t answer would turn a step of 0.5 into 0.
double BGR_GETAXISROUNDTO(HGRAPH graph, int16_t axis) {
  return OnAxis<double>(graph, axis, [](GraphAxis& a) { return a.settings.roundTo; });
}

// The unit goes through a method of the axis that can refuse it, not straight into a settings
// field as the step does.
int32_t BGR_SETAXISROUNDTOUNIT(HGRAPH graph, int16_t axis, int16_t unit) {
  return OnAxis(graph, axis, [&](GraphAxis& a) { return a.SetRoundToUnit(RoundToUnit{unit}); });
}

int32_t BGR_GETAXISROUNDTOUNIT(HGRAPH graph, int16_t axis, int16_t* unit) {
  return OnAxis(graph, axis, [&](GraphAxis& a) { Required(unit) = CodeOf(a.roundToUnit()); });
}

// Stored directly and not through Set, so the graph is not marked here; 0 and negative numbers are
// kept as they come.
int32_t BGR_SETAXISLABELEVERYN(HGRAPH graph, int16_t axis, int16_t n) {
  return OnAxis(graph, axis, [&](GraphAxis& a) { a.settings.labelEveryN = n; });
}

// Unlike the getters built on Get, this one writes through a pointer and answers with a status.
int32_t BGR_GETAXISLABELEVERYN(HGRAPH graph, int16_t axis, int16_t* n) {
  return OnAxis(graph, axis, [&](GraphAxis& a) { Required(n) = a.settings.labelEveryN; });
}

// The flag is not reduced to 0 or 1 on its way into the field.
int32_t BGR_SETAXISAUTOSCALE(HGRAPH graph, int16_t axis, int16_t flag) {
  return Set(graph, axis, &AxisSettings::autoScale, flag);
}

int16_t BGR_GETAXISAUTOSCALE(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::autoScale);
}

// Neither the sign nor the size of the count is checked at this level.
int32_t BGR_SETAXISMAJORDIVS(HGRAPH graph, int16_t axis, int16_t divisions) {
  return Set(graph, axis, &AxisSettings::majorDivisions, divisions);
}

int16_t BGR_GETAXISMAJORDIVS(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::majorDivisions);
}

int32_t BGR_SETAXISMINORDIVS(HGRAPH graph, int16_t axis, int16_t divisions) {
  return Set(graph, axis, &AxisSettings::minorDivisions, divisions);
}

int16_t BGR_GETAXISMINORDIVS(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::minorDivisions);
}

int32_t BGR_SETAXISSHADEBACKEDGE(HGRAPH graph, int16_t axis, int16_t flag) {
  return Set(graph, axis, &AxisSettings::shadeBackEdge, flag);
}

int16_t BGR_GETAXISSHADEBACKEDGE(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::shadeBackEdge);
}

// This setting is separate from the data type that BGR_SETVALUEDATATYPE changes, and
// allowDataTypeChange does not guard it.
int32_t BGR_SETAXISVALUETYPE(HGRAPH graph, int16_t axis, int16_t type) {
  return Set(graph, axis, &AxisSettings::valueType, type);
}

int16_t BGR_GETAXISVALUETYPE(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::valueType);
}

// Only the field changes. The axis's minimum and maximum are not looked at again here, whatever
// scale is chosen.
int32_t BGR_SETAXISSCALETYPE(HGRAPH graph, int16_t axis, int16_t type) {
  return Set(graph, axis, &AxisSettings::scaleType, type);
}

int16_t BGR_GETAXISSCALETYPE(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::scaleType);
}

int32_t BGR_SETAXISFRAME(HGRAPH graph, int16_t axis, int16_t style) {
  return Set(graph, axis, &AxisSettings::frameLine, style);
}

int16_t BGR_GETAXISFRAME(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::frameLine);
}

int32_t BGR_SETAXISPRIMARYLINE(HGRAPH graph, int16_t axis, int16_t style) {
  return Set(graph, axis, &AxisSettings::primaryLine, style);
}

int16_t BGR_GETAXISPRIMARYLINE(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::primaryLine);
}

int32_t BGR_SETAXISSECONDARYLINE(HGRAPH graph, int16_t axis, int16_t style) {
  return Set(graph, axis, &AxisSettings::secondaryLine, style);
}

int16_t BGR_GETAXISSECONDARYLINE(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::secondaryLine);
}

// Major and minor grid lines are separate fields, so changing one style leaves the other as it
// was.
int32_t BGR_SETAXISMAJORGRIDLINE(HGRAPH graph, int16_t axis, int16_t style) {
  return Set(graph, axis, &AxisSettings::majorGridLine, style);
}

int16_t BGR_GETAXISMAJORGRIDLINE(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::majorGridLine);
}

int32_t BGR_SETAXISMINORGRIDLINE(HGRAPH graph, int16_t axis, int16_t style) {
  return Set(graph, axis, &AxisSettings::minorGridLine, style);
}

int16_t BGR_GETAXISMINORGRIDLINE(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::minorGridLine);
}

int32_t BGR_SETAXISORIGINLINE(HGRAPH graph, int16_t axis, int16_t style) {
  return Set(graph, axis, &AxisSettings::originLine, style);
}

int16_t BGR_GETAXISORIGINLINE(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::originLine);
}

int32_t BGR_SETAXISDROPLINES(HGRAPH graph, int16_t axis, int16_t style) {
  return Set(graph, axis, &AxisSettings::dropLines, style);
}

int16_t BGR_GETAXISDROPLINES(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::dropLines);
}

// Tick styles are stored independently of the division counts, which have setters of their own.
int32_t BGR_SETAXISMAJORTIC(HGRAPH graph, int16_t axis, int16_t style) {
  return Set(graph, axis, &AxisSettings::majorTick, style);
}

int16_t BGR_GETAXISMAJORTIC(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::majorTick);
}

int32_t BGR_SETAXISMINORTIC(HGRAPH graph, int16_t axis, int16_t style) {
  return Set(graph, axis, &AxisSettings::minorTick, style);
}

int16_t BGR_GETAXISMINORTIC(HGRAPH graph, int16_t axis) {
  return Get(graph, axis, &AxisSettings::minorTick);
}
