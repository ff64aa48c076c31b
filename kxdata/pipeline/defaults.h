// The values that stand in for null in a column that allows none.
#pragma once

#include <optional>
#include <string_view>

#include "kxdata/pipeline/records.h"

namespace kxdata {

/// The initial value that means the moment of writing.
inline constexpr std::string_view kToday = "today";

/// Reads a text as a value of one of the three date types.
std::optional<DateTimeValue> ParseDateOfType(std::string_view text, DbiDataType type);

/// The type class of the source's column in that position; without one, that of `column`.
DbiDataType ClassOfSourceColumn(const DPTABLE* source, size_t index, const DpColumn& column);

/// Gives each column of a destination that allows no nulls its default value.
void MakeDefaults(DPINFO& pipe, DPTABLE& destination, const DPTABLE* source);

}  // namespace kxdata
