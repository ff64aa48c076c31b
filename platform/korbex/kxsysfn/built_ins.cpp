#include "kxsysfn/built_ins.h"

#include <algorithm>

namespace kxsysfn {
namespace {

using kxrun::Type;

struct Entry {
  std::string_view name;
  Type returnType;
};

// Indexes and tokens are positions in these tables and are stored in the type library, so new
// entries go at the end.

constexpr Entry kFunctions[] = {
    // System functions
    {"open", Type::Int},
    {"opensheet", Type::Int},
    {"openwithparm", Type::Int},
    {"opensheetwithparm", Type::Int},
    {"close", Type::Int},
    {"beep", Type::Untyped},
    {"len", Type::Long},
    {"mid", Type::String},
    {"upper", Type::String},
    {"format", Type::String},
    {"sqrt", Type::Double},
    {"round", Type::Decimal},
    {"max", Type::Any},
    {"isnull", Type::Boolean},
    {"setnull", Type::Untyped},
    {"upperbound", Type::Long},
    {"today", Type::Date},
    {"activewindow", Type::Window},

    // Functions that only system classes have
    {"classname", Type::String},
    {"show", Type::Int},
    {"hide", Type::Int},
    {"move", Type::Int},
};

constexpr std::string_view kEvents[] = {"evt_open",   "evt_close",    "evt_clicked",
                                        "evt_resize", "evt_selected", "evt_idle"};

}  // namespace

std::optional<BuiltInFunction> FindFunction(std::string_view name) {
  const Entry* found = std::ranges::find(kFunctions, name, &Entry::name);
  if (found == std::end(kFunctions)) return std::nullopt;
  return BuiltInFunction{static_cast<uint16_t>(found - kFunctions), found->returnType};
}

std::optional<uint16_t> FindEventToken(std::string_view name) {
  const std::string_view* found = std::ranges::find(kEvents, name);
  if (found == std::end(kEvents)) return std::nullopt;
  return found - kEvents;
}

}  // namespace kxsysfn
