// Converts between what SQLite stores and the forms in which KXDATA's callers hold values.
// SQLite lets any column hold anything; what cannot be converted without loss is an Error.
#pragma once

#include <sqlite3.h>

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "kxdata/records.h"
#include "kxnumber/decimal.h"

namespace sqlite_driver {

/// Where a caller wants a column of each row, and in which form.
struct FetchTarget {
  int column;
  DbiDataType type;
  int32_t size;  ///< Of a text buffer.
  int16_t scale;
  void* value;
  int32_t* indicator;
  bool onlyText;  ///< A stored column taken for text by its first value; a number does not fit it.
};

/// Copies a column of the statement's current row. False when its value does not fit.
bool FetchValue(sqlite3_stmt* row, const FetchTarget& target);

/// Room for "1995-12-31 23:59:59.999999".
using DateText = std::array<char, 32>;

/// The parts that the value has, in ISO form. The text lies in `room`.
std::string_view FormatDate(const DateTimeValue& value, DateText& room);

/// A value in the form that SQLite keeps it. A text lies elsewhere.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string_view>;

/// What a parameter holds. Its text lies in the parameter's buffer or in `room`.
SqlValue ValueOf(const DpBoundParam& parameter, DateText& room);

/// Returns SQLite's code. The text must last until the statement has run.
int BindValue(sqlite3_stmt* statement, int index, const SqlValue& value);

/// Literals that read back as exactly the value.
std::string LiteralOf(const DateTimeValue& value);
std::string LiteralOf(const DecimalValue& value);
std::string LiteralOf(double value);

}  // namespace sqlite_driver
