/*
 * Turns values into cell texts and into literals for SQL statements. ValueFormats derives its
 * formats once, and its number texts are checked by parsing them back. LiteralWriter asks the
 * destination's driver for date literals and, if told to, for decimal ones; the rest goes through
 * CellText and is quoted where needed. A missing literal comes back as an empty optional with the
 * error left in the context, so callers must test the result before using it.
 */
#include "kxdata/pipeline/value_text.h"

#include <cmath>
#include <limits>

#include "driver_kit/sql_text.h"
#include "kernel/number_text.h"
#include "kernel/profile.h"
#include "kxcore/date_time.h"
#include "kxcore/display_format.h"
#include "kxnumber/decimal.h"

namespace kxdata {
namespace {

using kxcore::FormatKind;

constexpr size_t kMaxNumberLength = 35;

// A format from which nothing exact can be derived is used as it stands.
std::string Derived(FormatKind kind, std::string_view format) {
  return kxcore::DeriveExactFormat(kind, format).value_or(std::string(format));
}

std::string DecimalText(const DecimalValue& value) {
  char text[DECIMAL_TEXT_SIZE];
  CONVDECIMALTOASCII(text, &value);
  return text;
}

std::optional<std::string> AskLiteral(DbiContext& context, DbiRequest request, const void* value) {
  context.parameter3.input = value;
  const char* literal = Ask(context, request).text;
  // The driver's own error is kept. A null answer without an error gets one below, so an empty
  // result comes with a reason in either case.
  if (DBI_ERRORSQL(&context)) return std::nullopt;
  if (literal) return literal;
  SetError(context, kDbiInterfaceError, "The DBMS has no literal for a value.");
  return std::nullopt;
}

/// The parts of a value that a column of that type is given.
DateTimeValue PartsFor(Value value, DbiDataType columnType) {
  const auto date = value.As<DateTimeValue>();
  // A value without a time passes on just year, month and day.
  if (columnType == kDbiTypeDateTime) {
    if (kxcore::HasTime(date)) return date;
    return {.year = date.year, .month = date.month, .day = date.day};
  }
  // A date and time value is cut to what a date or time column holds; for other column types it
  // stays whole. A pure date or time keeps its own kind whatever the column is.
  const DbiDataType kind = value.kind == kDbiTypeDateTime ? columnType : value.kind;
  if (kind == kDbiTypeDate) return kxcore::DateOnly(date);
  return kind == kDbiTypeTime ? kxcore::TimeOnly(date) : date;
}

}  // namespace

ValueFormats::ValueFormats()
    : general_(Derived(FormatKind::Number, "[GENERAL]")),
      exponent_(Derived(FormatKind::Number, "0.0##############e+##0")),
      dateTime_(Derived(FormatKind::DateTime, "[SHORTDATE] [TIME]")),
      date_(Derived(FormatKind::DateTime, "[SHORTDATE]")),
      time_(Derived(FormatKind::DateTime, "[TIME]")),
      separator_(CharAt(kernel::GetProfileString("intl", "sDecimal").value_or("."), 0)) {}

std::string ValueFormats::NumberText(double number) const {
  // 3000000000 is beyond the int32_t limit of 2147483647 and gets the exponent format; 2147483647
  // itself does not.
  const bool isLarge = std::abs(number) > std::numeric_limits<int32_t>::max();
  return Formatted(isLarge ? exponent_ : general_, number);
}

std::string ValueFormats::Formatted(const std::string& format, double number) const {
  // These texts lie beyond the range of a double and stand for the two infinities.
  if (std::isinf(number)) return number > 0 ? "1e999" : "-1e999";
  std::string text = kxcore::FormatNumber(format, number).text;
  if (const size_t at = text.find(separator_); at != std::string::npos) text[at] = '.';
  // A format holds 16 digits, and some doubles need one more.
  const bool exact = text.size() <= kMaxNumberLength && kernel::ParseDouble(text) == number;
  // A text over 35 characters is replaced even if it reads back exactly.
  return exact ? text : kernel::ShortestText(number);
}

std::string ValueFormats::CellText(Value value) const {
  if (value.IsText()) return std::string(value.Text());
  if (value.kind == kDbiTypeDouble) return NumberText(value.As<double>());
  if (value.kind == kDbiTypeDecimal) return DecimalText(value.As<DecimalValue>());
  if (!IsDateType(value.kind)) return {};

  const DateTimeValue date = PartsFor(value, value.kind);
  // A value without a time part is shown as a date, so a date and time at midnight shows no time.
  // One with a time but no date is shown as a time.
  const std::string& format = !kxcore::HasTime(date)  ? date_
                              : kxcore::HasDate(date) ? dateTime_
                                                      : time_;
  return kxcore::FormatDateTime(format, date).text;
}

std::optional<std::string> DateLiteralOf(DbiContext& context, const DateTimeValue& value) {
  return AskLiteral(context, DbiRequest::DateLiteral, &value);
}

std::optional<std::string> LiteralWriter::Literal(Value value, DbiDataType columnType) const {
  if (value.IsNull()) return "NULL";
  if (IsDateType(value.kind)) return DateLiteralOf(destination_, PartsFor(value, columnType));

  const bool columnWantsQuotes = IsTextType(columnType) || IsDateType(columnType);
  if (value.kind == kDbiTypeDecimal && driverWritesDecimals_) {
    const auto decimal = value.As<DecimalValue>();
    const auto text = AskLiteral(destination_, DbiRequest::DecimalLiteral, &decimal);
    // A failed request passes through as an empty result, without quoting.
    return text && columnWantsQuotes ? kernel::Quoted(*text, '\'') : text;
  }
  // Only a plain number may go without quotes; anything else would become part of the statement.
  const std::string text = formats_.CellText(value);
  // The number 12.5 becomes 12.5 for a numeric column and '12.5' for a text or date column; the
  // text abc is quoted even for a numeric column.
  return !columnWantsQuotes && kernel::ParseDouble(text) ? text : kernel::Quoted(text, '\'');
}

}  // namespace kxdata
