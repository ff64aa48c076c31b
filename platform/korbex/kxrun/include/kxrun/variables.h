#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kxrun/constant_pool.h"
#include "kxrun/heap_optional.h"
#include "kxrun/named_table.h"
#include "kxrun/static_value.h"
#include "kxrun/types.h"

namespace kxrun {

enum class TemplateArgumentKind : uint16_t {
  Variable,        ///< A variable, "this" or "parent".
  AttributeName,   ///< *NAME
  Subscripts,      ///< *ARGS
  SubscriptCount,  ///< *NARGS
  Value,           ///< *VALUE
};

struct TemplateArgument {
  DataOffset name = kNoReference;  ///< Of a `Variable`.
  TemplateArgumentKind kind = TemplateArgumentKind::Variable;
  uint16_t unused = 0;
};
static_assert(sizeof(TemplateArgument) == 8);

enum class TemplateRole : uint16_t { Get, Set, IndexedGet, IndexedSet, Call };

/// Says which function stands for one use of an indirect attribute, and what it is given.
struct AccessorTemplate {
  DataOffset function = kNoReference;  ///< Its name; none when that use is not allowed.
  DataOffset arguments = kNoReference;
  uint16_t argumentCount = 0;
  TemplateRole role = TemplateRole::Get;
};
static_assert(sizeof(AccessorTemplate) == 12);

/// The arguments of a template whose offsets refer to `data`.
std::vector<TemplateArgument> ArgumentsOf(const AccessorTemplate& accessor, const DataArea& data);

/// A variable, an argument or a field. An alias is linked to its global by their common name.
struct Variable {
  std::string name;
  Type type = Type::Untyped;  ///< In the numbering of the record that declares it.
  Descriptor descriptor = {};
  ArrayDescriptor bounds = {};
  uint32_t blobLength = 0;
  ConstantRef statement = kNoReference;  ///< The declaration of a cursor or a procedure.
  bool global = false;                   ///< Other entries see this variable of an object.
  bool readonly = false;                 ///< Fields only.
  bool indirect = false;                 ///< Fields only.
  std::vector<AccessorTemplate> templates = {};
  HeapOptional<StaticValue> initialValue = {};
};

/// The variables of one scope, or the fields of one class.
using VariableTable = NamedTable<Variable>;

}  // namespace kxrun
