// Values as texts that read back as the same values.
#pragma once

#include <optional>
#include <string>

#include "kxdata/pipeline/fetch_block.h"

namespace kxdata {

class ValueFormats {
 public:
  ValueFormats();

  /// Always with "." as the separator. The second uses an exponent for a large number.
  std::string GeneralText(double number) const { return Formatted(general_, number); }
  std::string NumberText(double number) const;

  /// A value that is not null, as a person would read and edit it.
  std::string CellText(Value value) const;

 private:
  std::string Formatted(const std::string& format, double number) const;

  std::string general_;
  std::string exponent_;
  std::string dateTime_;
  std::string date_;
  std::string time_;
  char separator_;
};

/// The DBMS's literal. Nothing, and an error in the context, when the driver has none.
std::optional<std::string> DateLiteralOf(DbiContext& context, const DateTimeValue& value);

/// Writes values into the statements for one destination.
class LiteralWriter {
 public:
  LiteralWriter(DbiContext& destination, const ValueFormats& formats, bool driverWritesDecimals)
      : destination_(destination), formats_(formats), driverWritesDecimals_(driverWritesDecimals) {}

  /// A value for a column of that type. Nothing, and an error in the destination, when the driver
  /// has no literal for it.
  std::optional<std::string> Literal(Value value, DbiDataType columnType) const;

 private:
  DbiContext& destination_;
  const ValueFormats& formats_;
  bool driverWritesDecimals_;
};

}  // namespace kxdata
