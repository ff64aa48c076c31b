#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kxdata/context.h"

namespace kxdata {

/// The SQL for a select description, on one line. Nothing, and kDbiConversionFailed in the context,
/// when it cannot be converted.
std::optional<std::string> DescriptionToSql(DbiContext& context, std::string_view description);

}  // namespace kxdata
