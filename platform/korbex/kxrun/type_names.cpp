#include <algorithm>
#include <span>

#include "kxrun/type_queries.h"
#include "kxrun/types.h"

namespace kxrun {
namespace {

struct TypeWord {
  std::string_view word;
  Type type;
};

/// The first word of each type is the one that messages use.
constexpr TypeWord kTypeWords[] = {
    {"int", Type::Int},
    {"long", Type::Long},
    {"string", Type::String},
    {"integer", Type::Int},
    {"boolean", Type::Boolean},
    {"real", Type::Real},
    {"double", Type::Double},
    {"decimal", Type::Decimal},
    {"any", Type::Any},
    {"uint", Type::UInt},
    {"ulong", Type::ULong},
    {"blob", Type::Blob},
    {"date", Type::Date},
    {"time", Type::Time},
    {"datetime", Type::DateTime},
    {"char", Type::Char},
    {"placeholder", Type::Placeholder},
    {"objecthandle", Type::Handle},
};

/// Types that no declaration can name.
constexpr TypeWord kHiddenTypeWords[] = {
    {"none", Type::Untyped},
    {"cursor", Type::Cursor},
    {"procedure", Type::Procedure},
};

constexpr std::string_view kUndeterminedName = "undetermined";

std::string_view WordFor(std::span<const TypeWord> words, Type type) {
  const auto found = std::ranges::find(words, type, &TypeWord::type);
  return found == words.end() ? std::string_view() : found->word;
}

}  // namespace

std::optional<Type> FindBuiltInType(std::string_view name) {
  const auto found = std::ranges::find(kTypeWords, name, &TypeWord::word);
  return found == std::end(kTypeWords) ? std::nullopt : std::optional(found->type);
}

std::string_view NameOf(RunObject& run, TypeRef type) {
  const ClassRecord* record =
      OriginOf(type.type) == TypeOrigin::System ? &run.SystemRecord() : type.record;
  std::string_view name = record ? record->NameOf(type.type) : std::string_view();
  if (name.empty()) name = WordFor(kTypeWords, type.type);
  if (name.empty()) name = WordFor(kHiddenTypeWords, type.type);
  return name.empty() ? kUndeterminedName : name;
}

}  // namespace kxrun
