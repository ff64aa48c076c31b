/*
 * Converts cell values between types and renders them as text. Text is the link between the kinds:
 * it can be parsed as any type, and any value can be formatted as text, but numbers and dates do
 * not convert into each other. The three date types share one alternative of the variant, so a
 * value alone does not tell which of them its column has.
 */
#include "platform/korbex/kxgrid/value.h"

#include "kernel/number_text.h"
#include "kxcore/date_time.h"
#include "kxcore/display_format.h"

namespace kxgrid {
namespace {

using kxcore::DateTextKind;

DateTextKind TextKindOf(ValueType type) {
  if (type == ValueType::Date) return DateTextKind::Date;
  return type == ValueType::Time ? DateTextKind::Time : DateTextKind::DateTime;
}

}  // namespace

Value EmptyValue(ValueType type) {
  if (type == ValueType::Text) return std::string();
  if (type == ValueType::Number) return 0.0;
  return kxcore::kEmptyDateTime;
}

std::optional<Value> Convert(const Value& value, ValueType type) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (type == ValueType::Text) return value;
    if (type == ValueType::Number) return kernel::ParseDouble(*text);
    return kxcore::ParseDateTime(*text, TextKindOf(type));
  }
  if (type == ValueType::Text) return Formatted(value);
  // A date-time keeps the parts that it has, whichever of the three its column is.
  if (std::holds_alternative<DateTimeValue>(value) == IsDateOrTime(type)) return value;
  // A number was asked for as a date, or the reverse. ConvertOrEmpty turns this into the type's
  // empty value.
  return std::nullopt;
}

std::string Formatted(const Value& value, std::string_view format) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return kxcore::FormatText(format, *text).text;
  }
  if (const auto* number = std::get_if<double>(&value)) {
    return kxcore::FormatNumber(format, *number).text;
  }
  return kxcore::FormatDateTime(format, std::get<DateTimeValue>(value)).text;
}

}  // namespace kxgrid
