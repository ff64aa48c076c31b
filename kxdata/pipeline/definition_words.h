// The names that a definition text gives to types.
#pragma once

#include <optional>
#include <string_view>

#include "kernel/ascii.h"
#include "kxcore/keywords.h"
#include "kxdata/pipeline.h"

namespace kxdata {

inline constexpr kxcore::Keyword<DpType> kPipelineTypes[] = {
    {"create", kDpCreate}, {"replace", kDpReplace}, {"refresh", kDpRefresh},
    {"append", kDpAppend}, {"update", kDpUpdate},
};

// "int" stands twice: both types are written so, and it is read as the first.
inline constexpr kxcore::Keyword<DbiDataType> kColumnTypes[] = {
    {"char", kDbiTypeChar},           {"varchar", kDbiTypeVarchar}, {"double", kDbiTypeDouble},
    {"decimal", kDbiTypeDecimal},     {"int", kDbiTypeInt},         {"long", kDbiTypeLong},
    {"datetime", kDbiTypeDateTime},   {"date", kDbiTypeDate},       {"time", kDbiTypeTime},
    {"uint", kDbiTypeUInt},           {"ulong", kDbiTypeULong},     {"real", kDbiTypeReal},
    {"blob", kDbiTypeBlob},           {"string", kDbiTypeString},   {"int", kDbiTypeTinyInt},
    {"timestamp", kDbiTypeTimestamp}, {"money", kDbiTypeMoney},     {"bit", kDbiTypeBit},
};

// Stored definitions spell the last one so.
inline constexpr kxcore::Keyword<DpArgType> kArgumentTypeNames[] = {
    {"Number", kDpArgNumber},
    {"String", kDpArgString},
    {"Date", kDpArgDate},
    {"Time", kDpArgTime},
    {"Datetime", kDpArgDateTime},
    {"Number array", kDpArgNumberArray},
    {"String array", kDpArgStringArray},
    {"Date array", kDpArgDateArray},
    {"Time array", kDpArgTimeArray},
    {"Datatime array", kDpArgDateTimeArray},
};

/// The first value with that name, in any case.
template <typename Value, size_t N>
std::optional<Value> ValueNamed(const kxcore::Keyword<Value> (&table)[N], std::string_view name) {
  for (const auto& [word, value] : table) {
    if (kernel::EqualsIgnoringCase(word, name)) return value;
  }
  return std::nullopt;
}

/// Empty for a value without a name.
template <typename Value, size_t N>
std::string_view NameOf(const kxcore::Keyword<Value> (&table)[N], Value value) {
  const auto* found = std::ranges::find(table, value, &kxcore::Keyword<Value>::token);
  return found == std::end(table) ? std::string_view() : found->word;
}

}  // namespace kxdata
