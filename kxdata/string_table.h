// KXDATA's string table.
#pragma once

#include <cstdint>
#include <string_view>

namespace kxdata {

enum class Text : uint16_t {
  Yes = 20,
  No,
  Left = 23,
  Right,
  Center,
  AnyCase,
  UpperCase,
  LowerCase,
  System = 40,
  Black,
  White,
  Red,
  Green,
  Blue,
  Yellow,
  Magenta,
  Cyan,
  StringType = 80,
  NumberType,
  DateType,
  TimeType,
  DateTimeType,

  DbmsNotSupported = 101,
  ConversionFailed = 121,

  Period = 300,
  Comma,
  Indent,
  GroupBy,
  All,
  Ascending,
  Where,
  OrderBy,
  Descending,
  Distinct,
  Union,
  Select,
  From,
  Open = 314,
  Close,
  And,
  Null,
  Having,
  HoldLock,

  InvalidArguments = 1151,
  InvalidDefinition,
  ErrorHeading,
  TooManyColumns,
  BindMismatch,
  ColumnMismatch,
  ErrorLimitReached,
};

/// Followed by a NUL and valid for good; empty for an id that the table lacks.
std::string_view TextOf(Text id);

}  // namespace kxdata
