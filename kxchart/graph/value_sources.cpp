// Making graph values from what comes from outside: texts, grid cells and run-time values.
#include "kxchart/graph/date_time.h"
#include "kxchart/graph/graph_value.h"
#include "kxgrid/grid.h"
#include "kxnumber/decimal.h"
#include "kxrun/script_call.h"

namespace kxchart {
namespace {

/// For the types whose data a run-time value only points to.
ValuePtr CreateFromData(TextAttributes& attributes, uint16_t type, const void* data) {
  // Called only in the date and time cases, since for the other types the data is no
  // DateTimeValue.
  const auto dateTime = [data] { return *static_cast<const DateTimeValue*>(data); };
  switch (type) {
    case kRunTypeDouble:
      return GraphValue::CreateNumber(attributes, *static_cast<const double*>(data));
    case kRunTypeDecimal: {
      double number = 0.0;
      CONVDECTODOUBLE(&number, static_cast<const DecimalValue*>(data));
      return GraphValue::CreateNumber(attributes, number);
    }
    case kRunTypeString:
      return GraphValue::CreateString(attributes, static_cast<const char*>(data));
    case kRunTypeDate: return GraphValue::CreateDateTime(attributes, kxcore::DateOnly(dateTime()));
    case kRunTypeTime: return GraphValue::CreateDateTime(attributes, kxcore::TimeOnly(dateTime()));
    case kRunTypeDateTime: return GraphValue::CreateDateTime(attributes, dateTime());
    default: return nullptr;
  }
}

}  // namespace

ValuePtr GraphValue::CreateFromText(TextAttributes& attributes, std::string_view text) {
  constexpr int kLastHourOfDay = 23;
  const std::optional<DateTimeValue> dateTime = ParseAnyDateTime(text, kLastHourOfDay);
  // A time without a date counts only with a colon, so a text such as "12" goes on to be tried as
  // a number, even if it could be read as an hour. The order matters: what is neither becomes a
  // string.
  if (dateTime && (kxcore::HasDate(*dateTime) || text.find(':') != std::string_view::npos)) {
    return CreateDateTime(attributes, *dateTime);
  }
  double number = 0.0;
  if (TextToDouble(number, text) == kDone) return CreateNumber(attributes, number);
  return CreateString(attributes, text);
}

ValuePtr GraphValue::CreateFromGridCell(TextAttributes& attributes, GridCell cell) {
  const auto [grid, row, column] = cell;
  // The type belongs to the column, so all cells of one column give the same kind of value;
  // anything but text and numbers is read as a date or time.
  const std::optional<kxgrid::ValueType> type = kxgrid::GetColumnType(grid, column);
  if (!type) return nullptr;
  switch (*type) {
    case kxgrid::ValueType::Text:
      return CreateString(attributes, kxgrid::GetCellText(grid, row, column).value);
    case kxgrid::ValueType::Number:
      return CreateNumber(attributes, kxgrid::GetCellNumber(grid, row, column).value);
    default: return CreateDateTime(attributes, kxgrid::GetCellDateTime(grid, row, column).value);
  }
}

ValuePtr GraphValue::CreateFromRunTimeValue(TextAttributes& attributes, const RunValue& value) {
  // Null and array values end here, before their content is read. An unsupported type gives a null
  // pointer as well, so a caller that treats null values specially must test for them itself.
  if (kxrun::IsNull(value) || kxrun::IsArray(value)) return nullptr;
  switch (value.type) {
    case kRunTypeInt: return CreateNumber(attributes, value.content.intValue);
    case kRunTypeUInt: return CreateNumber(attributes, value.content.uintValue);
    case kRunTypeLong: return CreateNumber(attributes, value.content.longValue);
    case kRunTypeULong: return CreateNumber(attributes, value.content.ulongValue);
    case kRunTypeReal: return CreateNumber(attributes, value.content.realValue);
    default: break;
  }
  // The number types above lie in the value itself; the remaining ones are reached through a
  // pointer, and without one there is no graph value.
  const void* data = kxrun::ValueData(value);
  return data != nullptr ? CreateFromData(attributes, value.type, data) : nullptr;
}

}  // namespace kxchart
