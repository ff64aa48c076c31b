// The built-in data with which a graph can be shown before it has any of its own.
#include <array>

#include "kxchart/graph/graph.h"

namespace kxchart {
namespace {

constexpr int kCategoryCount = 5;
constexpr std::string_view kCategoryLabels[kCategoryCount] = {"A", "B", "C", "D", "E"};

struct SampleSeries {
  std::string_view testName;
  std::string_view sampleName;
  std::array<double, kCategoryCount> x;
  std::array<double, kCategoryCount> y;
};

constexpr SampleSeries kSeries[] = {
    {"Unix", "Series 1", {10, 20, 30, 40, 50}, {250, 150, 200, 130, 100}},
    {"Mac", "Series 2", {10, 45, 30, 62, 17}, {500, 450, 300, 200, 175}},
    {"Windows", "Series 3", {82, 52, 12, 61, 32}, {689, 721, 823, 893, 949}},
};

// Each row moves the year and the hour on by one, each category the month and the hour. Row 2,
// category 4 gives 1 June 1997 at hour 14 (8 + 2 + 4). With the time alone, values can repeat: row
// 1, category 0 and row 0, category 1 both give hour 9.
DateTimeValue SampleDateTime(int row, int category, DataType type) {
  constexpr int kFirstYear = 1995;
  constexpr int kFirstHour = 8;
  // The month counts from 0, so the first category falls in February.
  const DateTimeValue value =
      kxcore::MakeDateTime(kFirstYear + row, category + 1, 1, kFirstHour + row + category);
  if (type == DataType::Date) return kxcore::DateOnly(value);
  return type == DataType::Time ? kxcore::TimeOnly(value) : value;
}

// The order of the tests matters. A date or time type decides first, so a value axis of that type
// gets dates and not the y numbers. Any other value axis gets numbers whatever its type; only a
// category axis can end up with the letters.
ValuePtr SampleValue(GraphAxis& axis, int row, int category) {
  TextAttributes& attributes = axis.valueTexts();
  if (IsDateOrTime(axis.dataType())) {
    return GraphValue::CreateDateTime(attributes, SampleDateTime(row, category, axis.dataType()));
  }
  if (axis.axisKind() == AxisKind::Value) {
    return GraphValue::CreateNumber(attributes, kSeries[row].y[category]);
  }
  if (axis.dataType() == DataType::Number) {
    return GraphValue::CreateNumber(attributes, kSeries[row].x[category]);
  }
  return GraphValue::CreateString(attributes, kCategoryLabels[category]);
}

}  // namespace

void Graph::CreateSampleData(SampleMode mode) {
  // Without this the samples would be added behind the series already there.
  if (SeriesCount() > 0) Reset(ResetKind::All);
  const bool isTest = mode == SampleMode::TestData;
  // Test data fills a pie with the first series only and other graphs with all of them.
  const bool hasOneSeries = isTest ? IsPie() : mode == SampleMode::OneSeries;
  for (int row = 0; row < (hasOneSeries ? 1 : std::ssize(kSeries)); ++row) {
    const std::string_view name = isTest ? kSeries[row].testName : kSeries[row].sampleName;
    GraphSeries& series = *SeriesAt(AddSeries(name, 0));
    for (int category = 0; category < kCategoryCount; ++category) {
      // Outside scatter graphs every series uses the x values of row 0, so all of them name the
      // same five categories. With its own row, the second series would bring 45, 62 and 17 as
      // further categories on a number axis.
      series.InsertItemValues(0, SampleValue(categoryAxis_, IsScatter() ? row : 0, category),
                              SampleValue(valueAxis_, row, category));
    }
  }
  sampleMode_ = mode;
}

bool Graph::RegenerateSampleData() {
  if (sampleMode_ == SampleMode::None) return false;
  // The mode goes by value, so the reset inside cannot change it during the call.
  CreateSampleData(sampleMode_);
  return true;
}

}  // namespace kxchart
