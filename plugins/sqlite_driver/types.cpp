#include "plugins/sqlite_driver/types.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "kernel/number_text.h"
#include "kernel/saturate.h"
#include "plugins/sqlite_driver/database.h"

namespace sqlite_driver {
namespace {

enum class Takes : uint8_t { Nothing, Length, LengthAndScale };

struct TypeInfo {
  Type type;
  std::string_view name;
  DbiDataType dataType;
  int32_t length;  ///< When none is declared.
  Takes takes = Takes::Nothing;
};

/// What the pipeline takes a text without a length to hold.
constexpr int32_t kLongestText = 32766;

/// A caller sets aside a column's whole length for each fetch.
constexpr int32_t kLongestDeclaredLength = 1 << 24;

// The first of a data type is the one that the pipeline picks for it.
constexpr TypeInfo kTypes[] = {
    {Type::Text, "text", kDbiTypeString, kLongestText},
    {Type::Varchar, "varchar", kDbiTypeVarchar, kLongestText, Takes::Length},
    {Type::Char, "char", kDbiTypeChar, kLongestText, Takes::Length},
    {Type::Integer, "integer", kDbiTypeLong, 20},
    {Type::Smallint, "smallint", kDbiTypeInt, 6},
    {Type::Bit, "bit", kDbiTypeBit, 1},
    {Type::Double, "double", kDbiTypeDouble, 24},
    {Type::Real, "real", kDbiTypeReal, 24},
    {Type::Decimal, "decimal", kDbiTypeDecimal, 15, Takes::LengthAndScale},
    {Type::Bigint, "bigint", kDbiTypeDecimal, 20},  // a double could not carry it
    {Type::Date, "date", kDbiTypeDate, 10},
    {Type::Time, "time", kDbiTypeTime, 15},
    {Type::DateTime, "datetime", kDbiTypeDateTime, 26},
    {Type::Blob, "blob", kDbiTypeBlob, kLongestText},
};

struct Spelling {
  std::string_view text;
  Type type;
};

constexpr Spelling kSynonyms[] = {
    {"nvarchar", Type::Varchar}, {"character varying", Type::Varchar},
    {"nchar", Type::Char},       {"character", Type::Char},
    {"tinyint", Type::Smallint}, {"int8", Type::Bigint},
    {"boolean", Type::Bit},      {"bool", Type::Bit},
    {"numeric", Type::Decimal},  {"timestamp", Type::DateTime},
};

// The parts of a name by which SQLite itself decides how a column stores its values, in its order.
constexpr Spelling kAffinities[] = {
    {"int", Type::Integer}, {"char", Type::Varchar}, {"clob", Type::Text},   {"text", Type::Text},
    {"blob", Type::Blob},   {"real", Type::Double},  {"floa", Type::Double}, {"doub", Type::Double},
};

template <typename Value, typename Field>
const TypeInfo* FindType(const Value& value, Field field) {
  const auto* found = std::ranges::find(kTypes, value, field);
  return found == std::end(kTypes) ? nullptr : found;
}

const TypeInfo& InfoOf(Type type) { return *FindType(type, &TypeInfo::type); }

std::optional<Type> TypeNamed(std::string_view name) {
  if (const TypeInfo* info = FindType(name, &TypeInfo::name)) return info->type;
  for (const auto& [text, type] : kSynonyms) {
    if (name == text) return type;
  }
  for (const auto& [text, type] : kAffinities) {
    if (name.find(text) != std::string_view::npos) return type;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ColumnType> ParseDeclaredType(std::string_view declaration) {
  const auto type = TypeNamed(kernel::ToLower(kernel::Trim(kernel::TakeUntil(declaration, '('))));
  if (!type) return std::nullopt;
  const Takes takes = InfoOf(*type).takes;
  if (takes == Takes::Nothing) return ColumnType{*type};

  const int64_t length = kernel::ReadLeadingInteger(kernel::TakeUntil(declaration, ',')).value;
  if (length <= 0) return ColumnType{takes == Takes::Length ? Type::Text : *type};
  const int64_t scale = takes == Takes::Length ? 0 : kernel::ReadLeadingInteger(declaration).value;
  return ColumnType{*type, static_cast<int32_t>(std::min<int64_t>(length, kLongestDeclaredLength)),
                    kernel::Saturate<int16_t>(scale)};
}

void StoreType(const ColumnType& type, DbiColumnBlock& column) {
  const TypeInfo& info = InfoOf(type.type);
  column.dbmsType = static_cast<int16_t>(type.type);
  column.dataType = info.dataType;
  column.length = type.length > 0 ? type.length : info.length;
  column.lengthGiven = type.length > 0 ? kDbiTrue : 0;
  column.precision = static_cast<int16_t>(std::in_range<int16_t>(type.length) ? type.length : 0);
  column.scale = type.scale;
}

std::string DeclarationOf(const DbiColumnBlock& column) {
  const TypeInfo* info = FindType(Type{column.dbmsType}, &TypeInfo::type);
  if (!info) info = FindType(column.dataType, &TypeInfo::dataType);
  if (!info) throw Error(SQLITE_MISMATCH, kernel::Format("column %s has no type", column.name));

  if (info->takes == Takes::Nothing || column.length <= 0) return std::string(info->name);
  return kernel::Format(info->takes == Takes::Length ? "%s(%d)" : "%s(%d,%d)", info->name,
                        column.length, column.scale);
}

KxList* NewTypeList(kxdata::Pool pool) {
  KxList* list = KxList::Create(pool);
  for (const TypeInfo& info : kTypes) {
    auto& entry = kxdata::AppendNew<DbmsTypeEntry>(pool, *list);
    kernel::CopyToField(entry.name, info.name);
    entry.dbmsType = static_cast<int16_t>(info.type);
    entry.dataType = info.dataType;
    entry.takesLength = info.takes != Takes::Nothing;
    entry.takesScale = info.takes == Takes::LengthAndScale;
  }
  return list;
}

}  // namespace sqlite_driver
