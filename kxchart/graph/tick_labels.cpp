// The labels along an axis, as the expression grid words them.
#include <algorithm>
#include <cmath>

#include "kxchart/graph/graph.h"

namespace kxchart {
namespace {

/// Ends the labels of a step that is tiny beside its range.
constexpr size_t kMostScaleLabels = 32767;

/// The share of a step by which rounding errors may carry a label past the end of the range.
constexpr double kStepTolerance = 1e-9;

}  // namespace

std::vector<TickLabel> GraphAxis::TickLabels() {
  std::vector<TickLabel> labels;
  if (!HasRange()) {
    AddListedTickLabels(labels);
  } else if (dataType_ == DataType::Number) {
    AddNumberTickLabels(labels);
  } else if (IsDateOrTime(dataType_)) {
    AddDateTimeTickLabels(labels);
  }
  return labels;
}

// Words one label from what the grid holds at the moment, so the callers put their values there
// first. The number stored beside the text starts at 1: 3 steps give 4, while 0 and all steps
// below it give 1.
bool GraphAxis::AddTickLabel(std::vector<TickLabel>& labels, int32_t steps) {
  ValuePtr text = graph_.grid().Evaluate(TicksKind());
  if (text == nullptr) return false;
  text->ReferTo(valueTexts_);
  labels.push_back({std::move(text), std::max(steps, 0) + 1, steps});
  return true;
}

bool GraphAxis::AddTickLabel(std::vector<TickLabel>& labels, int32_t steps,
                             const GraphValue& value) {
  graph_.grid().PutAxisValue(kind_, value);
  return labels.size() < kMostScaleLabels && AddTickLabel(labels, steps);
}

void GraphAxis::AddListedTickLabels(std::vector<TickLabel>& labels) {
  const int32_t count = graph_.CountOn(kind_);
  for (int32_t position = 1; position <= count; ++position) {
    graph_.grid().PutValuesOf(kind_, position);
    if (!AddTickLabel(labels, position - 1)) return;
  }
}

void GraphAxis::AddNumberTickLabels(std::vector<TickLabel>& labels) {
  // Written as a negated condition so that a NaN step or bound, for which these comparisons are
  // false, also gives no labels.
  if (!(majorStep_ > 0 && std::isfinite(majorStep_) && minimum_ < maximum_)) return;
  const auto add = [&](int32_t steps, double number) {
    return AddTickLabel(labels, steps, *GraphValue::CreateNumber(graph_.graphTexts(), number));
  };
  const double tolerance = majorStep_ * kStepTolerance;
  // Labels start from 0 or, if the range lacks it, from the bound nearest to it: -20 to 50 gives
  // 0, 10 to 50 gives 10.
  const double first = std::clamp(0.0, minimum_, maximum_);
  if (!add(0, first)) return;

  for (int32_t steps = 1;; ++steps) {
    // Multiplying keeps rounding errors from piling up, and the tolerance saves the last label: on
    // a linear scale from 0 to 0.3 by 0.1, 3 * 0.1 comes out slightly above 0.3.
    const double scaled = ToScale(first) + steps * majorStep_;
    if (scaled - tolerance > ToScale(maximum_) || !add(steps, FromScale(scaled))) break;
  }
  // Entered only when the minimum is below 0. These labels follow the upward ones in the list,
  // which is therefore not sorted by value.
  for (int32_t steps = -1; first > minimum_; --steps) {
    const double number = first + steps * majorStep_;
    if (number + tolerance < minimum_ || !add(steps, number)) break;
  }
}

void GraphAxis::AddDateTimeTickLabels(std::vector<TickLabel>& labels) {
  std::optional<DateTimeValue> tick = minimumDateTime_;
  for (int32_t steps = 0; tick && maximumDateTime_; ++steps) {
    // The minimum is labelled without a look at the maximum's value; with either bound missing
    // there is no label at all.
    if (steps > 0 && CompareDateTimes(*tick, *maximumDateTime_) > 0) return;
    if (!AddTickLabel(labels, steps, *GraphValue::CreateDateTime(graph_.graphTexts(), *tick))) {
      return;
    }
    tick = Advance(*tick, dateTimeStep_);
  }
}

gdi::Size GraphAxis::MeasureTickLabels(DcPair dcs) {
  gdi::Size largest;
  if (settings.primaryLine == LineStyle::None) return largest;
  for (const TickLabel& label : TickLabels()) GrowToFit(largest, *label.text, dcs);
  return largest;
}

std::optional<gdi::Size> GraphAxis::MeasureLabel(DcPair dcs) {
  const ValuePtr text = graph_.grid().Evaluate(LabelKind());
  return text != nullptr ? text->MeasureText(dcs) : std::nullopt;
}

}  // namespace kxchart
