// The values of retrieval arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kxdata/pipeline/records.h"

namespace kxdata {

inline bool IsArray(DpArgType type) { return type % 2 == 0; }

DpValueKind ValueKindOf(DpArgType type);

/// Turns what the user typed into a value; an empty text is null. False for a text that is no date
/// where one is wanted; what the value then holds is still to be freed.
bool ConvertTypedValue(Pool pool, DpArgType type, std::string_view text, DpArgValue& value);

/// Frees a list whose values ConvertTypedValue made. Null is ignored.
void FreeArgumentValues(DpArgValues* values);

/// `sql` with literals in place of each :name outside quotes and comments. Nothing when a name is
/// not declared or has no value that can be written.
std::optional<std::string> SubstituteArguments(DbiContext& source, std::string_view sql,
                                               const DpArgList* arguments,
                                               const DpArgValues* values);

}  // namespace kxdata
