// Where the registry keeps what it knows about a class.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ole/class_id.h"

namespace ole {

inline constexpr std::string_view kLocalServerKey = "LocalServer";

/// The value of a key below the class's own.
std::optional<std::string> ClassValue(const CLSID& id, std::string_view subKey);

}  // namespace ole
