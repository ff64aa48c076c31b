#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kxcore/types.h"
#include "kxgrid/definition.h"

namespace kxgrid {

/// A declared retrieval argument. A list has the type of its elements.
struct RetrievalArgument {
  std::string_view name;
  ValueType type;
};

/// Gives the DBMS's literal for a date, a time or a date-time.
using DateLiteralFunction = std::function<std::string(const DateTimeValue&)>;

/// A select that a DBMS can prepare and describe: each `:name` outside quotes and comments becomes
/// a dummy of the argument's type. Names are case-blind. Nothing when one is not declared.
std::optional<std::string> MakeDescribableSelect(std::string_view select,
                                                 std::span<const RetrievalArgument> arguments,
                                                 const DateLiteralFunction& dateLiteral);

}  // namespace kxgrid
