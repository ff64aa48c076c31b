// The column types that the driver offers, and what it makes of the types that a file declares.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "driver_kit/blocks.h"

namespace sqlite_driver {

/// The driver's own type codes.
enum class Type : int16_t {
  Text = 1,
  Varchar,
  Char,
  Integer,
  Smallint,
  Bit,
  Double,
  Real,
  Decimal,
  Bigint,
  Date,
  Time,
  DateTime,
  Blob,
};

struct ColumnType {
  Type type = Type::Text;
  int32_t length = 0;  ///< 0 when none is declared.
  int16_t scale = 0;
};

/// Nothing for a declaration that does not tell what the column holds.
std::optional<ColumnType> ParseDeclaredType(std::string_view declaration);

/// Sets the type fields of a block. Its length leaves no room for a NUL.
void StoreType(const ColumnType& type, DbiColumnBlock& column);

/// The declaration for the type fields of a block.
std::string DeclarationOf(const DbiColumnBlock& column);

/// A list of DbmsTypeEntry.
KxList* NewTypeList(kxdata::Pool pool);

}  // namespace sqlite_driver
