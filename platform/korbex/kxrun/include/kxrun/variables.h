#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kxrun/constant_pool.h"
#include "kxrun/name_map.h"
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
  std::optional<StaticValue> initialValue = {};
};

/// The outcome of adding a name to a table.
struct Declared {
  enum class Status : uint8_t { Added, Duplicate, Full };

  Status status = Status::Added;
  MemberIndex index = 0;  ///< Meaningful when added.

  explicit operator bool() const { return status == Status::Added; }
};

/// The variables of one scope, or the fields of one class, in the order of their declaration.
class VariableTable {
 public:
  /// Adds `variable` unless its name is taken. References into the table do not survive it.
  Declared Declare(Variable variable, const Limits& limits);
  std::optional<MemberIndex> Find(std::string_view name) const;

  Variable& operator[](MemberIndex index) { return variables_[index]; }
  const Variable& operator[](MemberIndex index) const { return variables_[index]; }
  size_t size() const { return variables_.size(); }
  auto begin() const { return variables_.begin(); }
  auto end() const { return variables_.end(); }

 private:
  std::vector<Variable> variables_;
  NameMap<MemberIndex> indexes_;
};

}  // namespace kxrun
