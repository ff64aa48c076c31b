#pragma once

// The functions and events that are built into the run-time engine, by their lower-case names.

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxrun/types.h"

namespace kxsysfn {

struct BuiltInFunction {
  uint16_t index = 0;
  kxrun::Type returnType = kxrun::Type::Untyped;  ///< A built-in or a system type.
};

/// A system function, or a function of a system class.
std::optional<BuiltInFunction> FindFunction(std::string_view name);

/// The token of a system event, which an event declaration may name.
std::optional<uint16_t> FindEventToken(std::string_view name);

}  // namespace kxsysfn
